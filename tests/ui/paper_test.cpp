// A plotter window's picture on paper, offscreen: "Сохранить график…" and "Печать…" offered only
// for a picture, each kind of file written and read back, the save dialog, a save that fails, and
// printing through a PDF printer, with the caption line under the picture.

#include "app/surface_widget.h"
#include "app/windows.h"
#include "process/process_run.h"
#include "tests/support/scratch_folder.h"
#include "tests/support/ui/controls.h"
#include "tests/support/ui/message_answerer.h"
#include "tests/support/ui/program.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QLocale>
#include <QMessageBox>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QPrinterInfo>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>
#include <QTimer>

#include <csignal>
#include <functional>
#include <initializer_list>
#include <set>
#include <string>
#include <sys/resource.h>
#include <vector>

namespace zorvel
{
namespace
{

using test::surfaceOf;

PlotterWindow &pressed(WindowId id, const QStringList &texts)
{
    PlotterWindow &window = plotterWindow(id);
    window.open();
    test::press(window, texts);
    return window;
}

QAction *actionNamed(QWidget &surface, const QString &text)
{
    for (QAction *action : surface.actions()) {
        if (action->text() == text) {
            return action;
        }
    }
    return nullptr;
}

// What a program prints for these arguments, or a failed test.
QString outputOf(const QString &program, const QStringList &arguments)
{
    std::vector<std::string> all{program.toStdString()};
    for (const QString &argument : arguments) {
        all.push_back(argument.toStdString());
    }
    const ProcessRun run = runProcess(all);
    if (run.status != 0) {
        return QStringLiteral("%1 failed: %2").arg(program, QString::fromStdString(run.err));
    }
    return QString::fromStdString(run.out);
}

// The path of `name` in the scratch folder.
QString pathIn(const test::ScratchFolder &folder, const QString &name)
{
    return QString::fromStdString(folder.file(name.toStdString()));
}

const QString kCaption = QStringLiteral("y = x² \u2212 2x \u2212 3");

// Files in the folder other than `kept`: a temporary file left behind would be one.
QStringList othersIn(const test::ScratchFolder &folder, std::initializer_list<const char *> kept)
{
    std::set<std::string> names = folder.names();
    for (const char *name : kept) {
        names.erase(name);
    }
    QStringList others;
    for (const std::string &name : names) {
        others << QString::fromStdString(name);
    }
    return others;
}

} // namespace

class PaperTest : public QObject
{
    Q_OBJECT

private slots:

    void initTestCase() { test::startProgram(); }

    void cleanup() { test::discardPlotterWindows(); }

    void onlyAPictureCanBeSavedOrPrinted()
    {
        PlotterWindow &window = plotterWindow(WindowId::Constanta);
        window.open();
        SurfaceWidget &surface = *surfaceOf(window);
        QAction *save = actionNamed(surface, QStringLiteral("Сохранить график…"));
        QAction *print = actionNamed(surface, QStringLiteral("Печать…"));
        QVERIFY(save != nullptr && print != nullptr);
        QCOMPARE(save->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_S));
        QCOMPARE(print->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_P));
        const auto offered = [&] { return save->isVisible() && print->isVisible(); };
        QVERIFY(!save->isVisible() && !print->isVisible());

        pressed(WindowId::Constanta, {QStringLiteral("7")});
        QVERIFY(offered());
        // Refused above the range: the message alone, the picture stays.
        pressed(WindowId::Constanta, {QStringLiteral("50")});
        QVERIFY(offered());
        // Refused below it: the surface is cleared first and shows nothing.
        pressed(WindowId::Constanta, {QStringLiteral("-50")});
        QVERIFY(surface.pictureEmpty());
        QVERIFY(!save->isVisible() && !print->isVisible());
    }

    void savesEachKindOfFile()
    {
        test::ScratchFolder folder;
        SurfaceWidget &surface = *surfaceOf(pressed(
            WindowId::Kvadrat, {QStringLiteral("1"), QStringLiteral("-2"), QStringLiteral("-3")}));
        test::MessageAnswerer watcher;
        for (const char *suffix : {"png", "svg", "pdf"}) {
            QVERIFY(surface.savePicture(
                pathIn(folder, QStringLiteral("p.") + QString::fromUtf8(suffix))));
        }
        QVERIFY(watcher.seen().empty());

        // The PNG is the picture on screen, pixel for pixel.
        QCOMPARE(
            QImage(pathIn(folder, QStringLiteral("p.png"))).convertToFormat(QImage::Format_RGB32),
            surface.surface().framed().convertToFormat(QImage::Format_RGB32));
        // The SVG names its picture and holds the labels as text.
        QFile svg(pathIn(folder, QStringLiteral("p.svg")));
        QVERIFY(svg.open(QIODevice::ReadOnly));
        const QString svgText = QString::fromUtf8(svg.readAll());
        QVERIFY(
            svgText.contains(QStringLiteral("<title>") + kCaption + QStringLiteral("</title>")));
        QVERIFY(svgText.count(QStringLiteral("<text")) > 20);
        // The PDF is the page as printed: one A4 page with the caption under the picture.
        const QString info =
            outputOf(QStringLiteral("pdfinfo"), {pathIn(folder, QStringLiteral("p.pdf"))});
        QVERIFY2(info.contains(QStringLiteral("Pages:           1")), qPrintable(info));
        QVERIFY2(info.contains(QStringLiteral("A4")), qPrintable(info));
        const QString text =
            outputOf(QStringLiteral("pdftotext"),
                     {pathIn(folder, QStringLiteral("p.pdf")), QStringLiteral("-")});
        QVERIFY2(text.contains(kCaption), qPrintable(text));
        QCOMPARE(othersIn(folder, {"p.png", "p.svg", "p.pdf"}), QStringList());
    }

    // The desktop's save dialog: a name typed without a suffix takes the one of the type chosen.
    void saveDialogAddsTheSuffixOfTheTypeChosen()
    {
        test::ScratchFolder folder;
        SurfaceWidget &surface = *surfaceOf(pressed(WindowId::Stepen, {QStringLiteral("2")}));
        QTimer answer;
        answer.setInterval(5);
        connect(&answer, &QTimer::timeout, [&] {
            auto *dialog = qobject_cast<QFileDialog *>(QApplication::activeModalWidget());
            if (dialog == nullptr) {
                return;
            }
            answer.stop();
            dialog->selectNameFilter(QStringLiteral("Рисунок SVG (*.svg)"));
            dialog->selectFile(pathIn(folder, QStringLiteral("graph")));
            static_cast<QDialog *>(dialog)->accept();
        });
        answer.start();
        actionNamed(surface, QStringLiteral("Сохранить график…"))->trigger();
        QVERIFY(QFile::exists(pathIn(folder, QStringLiteral("graph.svg"))));
        QCOMPARE(othersIn(folder, {"graph.svg"}), QStringList());
    }

    // The dialog asks before it replaces a file it was named; a suffix added after it asked
    // names another file, so the program asks in its turn, and "Нет" leaves that file as it was.
    void aSuffixAddedToTheNameAsksBeforeReplacingAFile()
    {
        test::ScratchFolder folder;
        SurfaceWidget &surface = *surfaceOf(pressed(WindowId::Stepen, {QStringLiteral("2")}));
        for (const char *name : {"graph.svg", "graph.v2.svg"}) {
            QFile file(pathIn(folder, QString::fromUtf8(name)));
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write("kept");
        }
        const auto contents = [&](const char *name) {
            QFile file(pathIn(folder, QString::fromUtf8(name)));
            return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
        };

        struct Case {
            const char *typed;
            const char *saved;
            QMessageBox::StandardButton answer; // NoButton: no question expected
            bool replaced;
        };

        const Case cases[] = {
            {"graph", "graph.svg", QMessageBox::No, false},
            {"graph.v2", "graph.v2.svg", QMessageBox::No, false},
            {"graph", "graph.svg", QMessageBox::Yes, true},
            {"new", "new.svg", QMessageBox::NoButton, true},
        };
        for (const Case &c : cases) {
            QStringList questions;
            QTimer answer;
            answer.setInterval(5);
            connect(&answer, &QTimer::timeout, [&] {
                QWidget *modal = QApplication::activeModalWidget();
                if (auto *dialog = qobject_cast<QFileDialog *>(modal)) {
                    dialog->selectNameFilter(QStringLiteral("Рисунок SVG (*.svg)"));
                    // The dialog keeps what is typed in a name box that has the focus.
                    if (QWidget *focus = dialog->focusWidget()) {
                        focus->clearFocus();
                    }
                    dialog->selectFile(pathIn(folder, QString::fromUtf8(c.typed)));
                    static_cast<QDialog *>(dialog)->accept();
                } else if (auto *box = qobject_cast<QMessageBox *>(modal)) {
                    questions << box->text();
                    QAbstractButton *button = box->button(c.answer);
                    if (button == nullptr) {
                        button = box->buttons().front();
                    }
                    button->click();
                }
            });
            answer.start();
            actionNamed(surface, QStringLiteral("Сохранить график…"))->trigger();
            answer.stop();
            const bool asked = c.answer != QMessageBox::NoButton;
            QVERIFY2(questions.size() == (asked ? 1 : 0), c.typed);
            if (asked) {
                QVERIFY2(questions.front().contains(QString::fromUtf8(c.saved)),
                         qPrintable(questions.front()));
            }
            QCOMPARE(contents(c.saved) == QByteArray("kept"), !c.replaced);
            QVERIFY(contents(c.saved).size() > 100 || !c.replaced);
        }
        QCOMPARE(othersIn(folder, {"graph.svg", "graph.v2.svg", "new.svg"}), QStringList());
    }

    // The save dialog offers a name made from the caption (the signs a file name cannot hold
    // replaced), in the folder last saved to in the session.
    void saveDialogOffersTheCaptionsName()
    {
        test::ScratchFolder folder;
        const auto save = [&folder](SurfaceWidget &surface, const QString &as) {
            QString offered;
            QTimer answer;
            answer.setInterval(5);
            connect(&answer, &QTimer::timeout, [&] {
                auto *dialog = qobject_cast<QFileDialog *>(QApplication::activeModalWidget());
                if (dialog == nullptr) {
                    return;
                }
                answer.stop();
                offered = dialog->selectedFiles().value(0);
                if (QWidget *focus = dialog->focusWidget()) {
                    focus->clearFocus();
                }
                dialog->selectFile(pathIn(folder, as));
                static_cast<QDialog *>(dialog)->accept();
            });
            answer.start();
            actionNamed(surface, QStringLiteral("Сохранить график…"))->trigger();
            return offered;
        };
        SurfaceWidget &first = *surfaceOf(pressed(WindowId::Constanta, {QStringLiteral("1/2")}));
        QVERIFY(save(first, QStringLiteral("first.png"))
                    .endsWith(QStringLiteral("/y = 1, b = 1 (введено 1_2).png")));
        QVERIFY(QFile::exists(pathIn(folder, QStringLiteral("first.png"))));
        SurfaceWidget &second = *surfaceOf(pressed(
            WindowId::Kvadrat, {QStringLiteral("1"), QStringLiteral("-2"), QStringLiteral("-3")}));
        QCOMPARE(save(second, QStringLiteral("second.png")),
                 pathIn(folder, kCaption + QStringLiteral(".png")));
    }

    // The preview keeps «Вписать в страницу» as it was last set in the session; with no printer
    // installed here, its file goes beside the pictures saved, named after the caption.
    void printPreviewKeepsFitPageForTheSession()
    {
        test::ScratchFolder folder;
        SurfaceWidget &surface = *surfaceOf(pressed(
            WindowId::Kvadrat, {QStringLiteral("1"), QStringLiteral("-2"), QStringLiteral("-3")}));
        QVERIFY(surface.savePicture(pathIn(folder, QStringLiteral("saved.png"))));
        QList<bool> fitted;
        QStringList files;
        bool turnOn = true;
        QTimer answer;
        answer.setInterval(5);
        connect(&answer, &QTimer::timeout, [&] {
            auto *preview = qobject_cast<QPrintPreviewDialog *>(QApplication::activeModalWidget());
            if (preview == nullptr) {
                return;
            }
            auto *fit = preview->findChild<QAction *>(QStringLiteral("fitPage"));
            fitted << fit->isChecked();
            files << preview->printer()->outputFileName();
            fit->setChecked(turnOn);
            preview->reject();
        });
        answer.start();
        QAction *print = actionNamed(surface, QStringLiteral("Печать…"));
        print->trigger();
        print->trigger();
        turnOn = false;
        print->trigger();
        print->trigger();
        QCOMPARE(fitted, QList<bool>({false, true, true, false}));
        if (QPrinterInfo::availablePrinterNames().isEmpty()) {
            QCOMPARE(files.front(), pathIn(folder, kCaption + QStringLiteral(".pdf")));
        }
    }

    void aFailedSaveSaysSoAndLeavesThePreviousFile()
    {
        test::ScratchFolder folder;
        SurfaceWidget &surface = *surfaceOf(pressed(WindowId::Stepen, {QStringLiteral("-3")}));
        const QString good = pathIn(folder, QStringLiteral("good.pdf"));
        {
            QFile file(good);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write("a page saved before");
        }
        const auto failsWithAMessage = [&](const QString &path) {
            test::MessageAnswerer watcher;
            const bool saved = surface.savePicture(path);
            QVERIFY(!saved);
            QCOMPARE(watcher.seen().size(), std::size_t(1));
            QVERIFY(watcher.seen().front().text.startsWith(
                QStringLiteral("Не удалось сохранить график в файл «")));
        };
        failsWithAMessage(pathIn(folder, QStringLiteral("missing/p.png")));
        failsWithAMessage(good + QStringLiteral("/p.png"));
        // A disk with room for 1 KB in any one file: the page does not fit.
        signal(SIGXFSZ, SIG_IGN);
        rlimit saved{};
        getrlimit(RLIMIT_FSIZE, &saved);
        const rlimit small{1024, saved.rlim_max};
        setrlimit(RLIMIT_FSIZE, &small);
        failsWithAMessage(good);
        setrlimit(RLIMIT_FSIZE, &saved);
        QFile file(good);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), QByteArray("a page saved before"));
        QCOMPARE(othersIn(folder, {"good.pdf"}), QStringList());
    }

    void printsThePictureWithItsCaption()
    {
        test::ScratchFolder folder;
        SurfaceWidget &surface = *surfaceOf(pressed(
            WindowId::Kvadrat, {QStringLiteral("1"), QStringLiteral("-2"), QStringLiteral("-3")}));
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(pathIn(folder, QStringLiteral("printed.pdf")));
        surface.printPicture(printer);
        const QString pdf = pathIn(folder, QStringLiteral("printed.pdf"));
        QVERIFY(outputOf(QStringLiteral("pdfinfo"), {pdf}).contains(QStringLiteral("Pages:")));
        const QString text = outputOf(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")});
        QVERIFY2(text.contains(kCaption), qPrintable(text));
        // The tick labels are on the page as text too: -10 stands on every even scale.
        QVERIFY2(text.contains(QStringLiteral("-10")), qPrintable(text));

        // Fitted to the page, the picture is larger, and its caption stands lower on the page.
        const auto captionTop = [&](bool fit) {
            const QString file =
                pathIn(folder, fit ? QStringLiteral("fit.pdf") : QStringLiteral("true.pdf"));
            QPrinter target(QPrinter::HighResolution);
            target.setOutputFormat(QPrinter::PdfFormat);
            target.setOutputFileName(file);
            surface.printPicture(target, fit);
            const QString boxes = outputOf(QStringLiteral("pdftotext"),
                                           {QStringLiteral("-bbox"), file, QStringLiteral("-")});
            const QRegularExpressionMatch word =
                QRegularExpression(QStringLiteral("yMin=\"([0-9.]+)\"[^>]*>x²<")).match(boxes);
            return word.hasMatch() ? word.captured(1).toDouble() : -1.0;
        };
        const double trueSize = captionTop(false);
        const double fitted = captionTop(true);
        QVERIFY(trueSize > 0);
        QVERIFY2(fitted > trueSize * 1.3,
                 qPrintable(QStringLiteral("%1 %2").arg(fitted).arg(trueSize)));

        // "Печать…" shows the preview (here closed at once) and prints nothing by itself.
        QTimer answer;
        answer.setInterval(5);
        bool previewed = false;
        connect(&answer, &QTimer::timeout, [&] {
            auto *preview = qobject_cast<QPrintPreviewDialog *>(QApplication::activeModalWidget());
            if (preview != nullptr) {
                previewed = preview->findChild<QAction *>(QStringLiteral("fitPage")) != nullptr;
                preview->reject();
            }
        });
        answer.start();
        actionNamed(surface, QStringLiteral("Печать…"))->trigger();
        QVERIFY(previewed);
    }

    // The file printer writes its file whole or not at all, as «Сохранить график…» does: on a full
    // disk the file printed before stays as it was and a message says so; the preview writes no
    // file even when the printer has one named.
    void printToAFileIsWholeOrNotAtAll()
    {
        test::ScratchFolder folder;
        SurfaceWidget &surface = *surfaceOf(pressed(WindowId::Stepen, {QStringLiteral("-3")}));
        const QString old = pathIn(folder, QStringLiteral("old.pdf"));
        {
            QFile file(old);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write("a page printed before");
        }
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(old);
        {
            test::MessageAnswerer watcher;
            // A disk with room for 1 KB in any one file: the page does not fit.
            const auto fileSizeSignal = signal(SIGXFSZ, SIG_IGN);
            rlimit saved{};
            getrlimit(RLIMIT_FSIZE, &saved);
            const rlimit small{1024, saved.rlim_max};
            setrlimit(RLIMIT_FSIZE, &small);
            const bool printed = surface.printPicture(printer);
            setrlimit(RLIMIT_FSIZE, &saved);
            signal(SIGXFSZ, fileSizeSignal);
            QVERIFY(!printed);
            QCOMPARE(watcher.seen().size(), std::size_t(1));
            QCOMPARE(watcher.seen().front().text,
                     QStringLiteral("Не удалось сохранить график в файл «%1». Проверьте, что папка "
                                    "существует, доступна для записи и на диске есть место.")
                         .arg(QDir::toNativeSeparators(old)));
        }
        QFile file(old);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), QByteArray("a page printed before"));
        file.close();
        QCOMPARE(othersIn(folder, {"old.pdf"}), QStringList());

        const QString previewed = pathIn(folder, QStringLiteral("previewed.pdf"));
        printer.setOutputFileName(previewed);
        QPrintPreviewWidget preview(&printer);
        connect(&preview, &QPrintPreviewWidget::paintRequested,
                [&surface](QPrinter *target) { surface.printPicture(*target); });
        preview.updatePreview();
        QCOMPARE(preview.pageCount(), 1);
        QVERIFY(!QFile::exists(previewed));

        // With room on the disk the page replaces the file.
        printer.setOutputFileName(old);
        QVERIFY(surface.printPicture(printer));
        const QString info = outputOf(QStringLiteral("pdfinfo"), {old});
        QVERIFY2(info.contains(QStringLiteral("Pages:           1")), qPrintable(info));
        QVERIFY2(info.contains(QStringLiteral("A4")), qPrintable(info));
        QCOMPARE(othersIn(folder, {"old.pdf"}), QStringList());
    }
};

} // namespace zorvel

QTEST_MAIN(zorvel::PaperTest)
#include "paper_test.moc"

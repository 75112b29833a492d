// The windows on a desktop, offscreen: the picture copied to the clipboard by Ctrl+C and by the
// surface's context menu, Qt's own texts in the session's language, the hints of empty entry
// fields, the focus mark on pixels, and what a screen reader is told about every window and
// control and about each press. Run at the screen's own resolution and, with QT_SCALE_FACTOR=2,
// at twice it.

#include "app/begin.h"
#include "app/look.h"
#include "app/qt_translation.h"
#include "app/surface_widget.h"
#include "app/windows.h"
#include "tests/support/ui/message_answerer.h"
#include "tests/support/ui/program.h"

#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QMimeData>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>
#include <QTimer>
#include <QTranslator>

#include <algorithm>
#include <cmath>
#include <memory>

namespace zorvel
{
namespace
{

const QColor kRedPixel(255, 0, 0);

PlotterWindow &shownWindow(WindowId id)
{
    PlotterWindow &window = plotterWindow(id);
    window.open();
    QApplication::setActiveWindow(&window);
    return window;
}

SurfaceWidget *surfaceOf(QWidget &window)
{
    return window.findChild<SurfaceWidget *>(QStringLiteral("Picture1"));
}

// One press of a build button as the user makes it: the texts typed, the button clicked.
void press(PlotterWindow &window, const QStringList &texts, const QString &button)
{
    for (int i = 0; i < texts.size(); ++i) {
        window.findChild<QLineEdit *>(QStringLiteral("Text%1").arg(i + 1))->setText(texts[i]);
    }
    test::MessageAnswerer dismisser;
    QTest::mouseClick(window.findChild<QPushButton *>(button), Qt::LeftButton);
}

int countRed(const QImage &image)
{
    int n = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            n += image.pixelColor(x, y) == kRedPixel ? 1 : 0;
        }
    }
    return n;
}

// The clipboard holds the surface's picture: the control's size in pixels times the device
// pixel ratio of the screen, pixel for pixel what the surface shows.
void verifyClipboardHoldsThePicture(SurfaceWidget &surface)
{
    const QImage copied = QGuiApplication::clipboard()->image();
    QVERIFY(!copied.isNull());
    const int scale = static_cast<int>(std::ceil(qApp->devicePixelRatio()));
    QCOMPARE(surface.surface().scale(), scale);
    QCOMPARE(copied.size(), surface.size() * scale);
    QCOMPARE(copied.convertToFormat(QImage::Format_RGB32),
             surface.surface().framed().convertToFormat(QImage::Format_RGB32));
}

QString accessibleText(QWidget *widget, QAccessible::Text which)
{
    QAccessibleInterface *face = QAccessible::queryAccessibleInterface(widget);
    return face != nullptr ? face->text(which) : QString();
}

// The boxes of the linear, power and quadratic windows are read with the locale's rule, the others
// with the leading-number rule; the tests run in a Russian locale.
bool readByLocale(WindowId id)
{
    return id == WindowId::Linia || id == WindowId::Stepen || id == WindowId::Kvadrat;
}

QString adviceOf(WindowId id)
{
    return readByLocale(id)
               ? QStringLiteral("Дробную часть отделяйте запятой, например 1,5; число с точкой "
                                "не принимается.")
               : QStringLiteral("Дробную часть отделяйте точкой, например 1.5; после запятой "
                                "число не читается.");
}

// The texts of the entries of the context menu that a right click on the widget opens, without
// their shortcuts; the menu is closed unused.
QStringList contextMenuTexts(QWidget *widget)
{
    QStringList entries;
    QTimer::singleShot(50, [&entries] {
        auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
        if (menu == nullptr) {
            return;
        }
        for (QAction *action : menu->actions()) {
            if (!action->isSeparator()) {
                entries << action->text().section(QLatin1Char('\t'), 0, 0);
            }
        }
        menu->close();
    });
    const QPoint at = widget->rect().center();
    QContextMenuEvent event(QContextMenuEvent::Mouse, at, widget->mapToGlobal(at));
    QApplication::sendEvent(widget, &event);
    // An entry field's menu pops up without waiting for the choice.
    (void)QTest::qWaitFor([&entries] { return !entries.isEmpty(); }, 1000);
    return entries;
}

// The relative luminance and the contrast ratio of the accessibility guidelines for the web.
double luminance(const QColor &colour)
{
    const auto channel = [](double c) {
        return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * channel(colour.redF()) + 0.7152 * channel(colour.greenF()) +
           0.0722 * channel(colour.blueF());
}

double contrast(const QColor &a, const QColor &b)
{
    const double la = luminance(a);
    const double lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// The widget as it is painted now, in device pixels.
QImage grabbed(QWidget &widget)
{
    return widget.grab().toImage().convertToFormat(QImage::Format_RGB32);
}

// The focus mark on a control, from two pictures of it, with and without the focus: every pixel
// of a ring `ringPixels` wide along its edge changes, at 3:1 or more, and stands out at 3:1 or
// more from the colour outside the control and from the colour inside the ring; nothing else
// changes unless `insideMayChange`.
void verifyFocusMark(const QImage &focused, const QImage &unfocused, int ringPixels,
                     const QColor &inside, bool insideMayChange)
{
    QCOMPARE(focused.size(), unfocused.size());
    int ring = 0;
    for (int y = 0; y < focused.height(); ++y) {
        for (int x = 0; x < focused.width(); ++x) {
            const bool onRing = x < ringPixels || y < ringPixels ||
                                x >= focused.width() - ringPixels ||
                                y >= focused.height() - ringPixels;
            const QColor now = focused.pixelColor(x, y);
            const QColor before = unfocused.pixelColor(x, y);
            if (!onRing) {
                if (!insideMayChange && now != before) {
                    QFAIL(qPrintable(
                        QStringLiteral("pixel %1,%2 inside the ring changed").arg(x).arg(y)));
                }
                continue;
            }
            ++ring;
            const QString where = QStringLiteral(" at %1,%2").arg(x).arg(y);
            QVERIFY2(contrast(now, before) >= 3.0, qPrintable(QStringLiteral("state") + where));
            QVERIFY2(contrast(now, kWindowBack) >= 3.0,
                     qPrintable(QStringLiteral("outside") + where));
            QVERIFY2(contrast(now, inside) >= 3.0, qPrintable(QStringLiteral("inside") + where));
        }
    }
    QVERIFY(ring > 0);
}

} // namespace

class DesktopTest : public QObject
{
    Q_OBJECT

private slots:

    void initTestCase()
    {
        test::startProgram();
        // Under QT_SCALE_FACTOR the screen has that many device pixels a pixel.
        if (qEnvironmentVariableIsSet("QT_SCALE_FACTOR")) {
            QCOMPARE(qApp->devicePixelRatio(), qEnvironmentVariable("QT_SCALE_FACTOR").toDouble());
        }
    }

    void init() { QGuiApplication::clipboard()->clear(); }

    void cleanup() { test::discardPlotterWindows(); }

    void ctrlCCopiesTheGraph_data()
    {
        QTest::addColumn<QString>("focus");
        QTest::newRow("surface holds the focus") << "Picture1";
        QTest::newRow("after a click on Строить") << "Command1";
        QTest::newRow("return button") << "Command2";
    }

    void ctrlCCopiesTheGraph()
    {
        QFETCH(QString, focus);
        PlotterWindow &window = shownWindow(WindowId::Constanta);
        QVERIFY(QTest::qWaitForWindowActive(&window));
        press(window, {QStringLiteral("7")}, QStringLiteral("Command1"));
        QWidget *holder = window.findChild<QWidget *>(focus);
        holder->setFocus();
        QTest::keyClick(holder, Qt::Key_C, Qt::ControlModifier);
        SurfaceWidget &surface = *surfaceOf(window);
        verifyClipboardHoldsThePicture(surface);
        // The red line of b = 7, not an empty surface: 469 points wide, scale pixels high.
        const int scale = surface.surface().scale();
        QCOMPARE(countRed(QGuiApplication::clipboard()->image()), 469 * scale * scale);
    }

    void ctrlCInAnEntryFieldCopiesItsText()
    {
        PlotterWindow &window = shownWindow(WindowId::Linia);
        QVERIFY(QTest::qWaitForWindowActive(&window));
        press(window, {QStringLiteral("1"), QStringLiteral("2")}, QStringLiteral("Command1"));
        auto *box = window.findChild<QLineEdit *>(QStringLiteral("Text2"));
        box->setFocus();
        box->selectAll();
        QTest::keyClick(box, Qt::Key_C, Qt::ControlModifier);
        QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("2"));
        QVERIFY(!QGuiApplication::clipboard()->mimeData()->hasImage());
    }

    void contextMenuOffersCopyGraph()
    {
        PlotterWindow &window = shownWindow(WindowId::Trigonometr);
        QVERIFY(QTest::qWaitForWindowActive(&window));
        press(window, {QStringLiteral("1")}, QStringLiteral("Command2"));
        SurfaceWidget &surface = *surfaceOf(window);
        QPointer<QMenu> menu;
        QList<QAction *> offered;
        QTimer chooser;
        chooser.setInterval(5);
        connect(&chooser, &QTimer::timeout, [&] {
            auto *shown = qobject_cast<QMenu *>(QApplication::activePopupWidget());
            if (shown == nullptr || !menu.isNull()) {
                return;
            }
            menu = shown;
            offered = shown->actions();
            for (QAction *action : offered) {
                if (action->text() == QStringLiteral("Копировать график")) {
                    shown->setActiveAction(action);
                }
            }
            QTest::keyClick(shown, Qt::Key_Return);
        });
        chooser.start();
        QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(100, 100),
                                surface.mapToGlobal(QPoint(100, 100)));
        QApplication::sendEvent(&surface, &event);
        QTRY_VERIFY(!offered.isEmpty());
        // Every action of the surface is in its menu.
        QCOMPARE(offered, surface.actions());
        QCOMPARE(offered.front()->text(), QStringLiteral("Копировать график"));
        verifyClipboardHoldsThePicture(surface);
        QVERIFY(countRed(QGuiApplication::clipboard()->image()) > 400);
        // A menu that has done its work is not left behind in the window.
        QTRY_VERIFY(menu.isNull());
        QCOMPARE(surface.findChildren<QMenu *>().size(), 0);
    }

    // The window system's close request (a close box, a task bar, a log-out) may come while the
    // picture's context menu is open: the window closes and is discarded, its menu with it.
    void closeRequestWhileTheContextMenuIsOpen()
    {
        PlotterWindow &window = shownWindow(WindowId::Kvadrat);
        QVERIFY(QTest::qWaitForWindowActive(&window));
        const QPointer<PlotterWindow> alive(&window);
        SurfaceWidget &surface = *surfaceOf(window);
        QPointer<QMenu> menu;
        QTimer requester;
        requester.setInterval(5);
        connect(&requester, &QTimer::timeout, [&] {
            auto *shown = qobject_cast<QMenu *>(QApplication::activePopupWidget());
            if (shown == nullptr || !menu.isNull()) {
                return;
            }
            menu = shown;
            // As the platform delivers a close request: to the window's native window.
            QCloseEvent close;
            QApplication::sendEvent(window.windowHandle(), &close);
        });
        requester.start();
        QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(100, 100),
                                surface.mapToGlobal(QPoint(100, 100)));
        QApplication::sendEvent(&surface, &event);
        QTRY_VERIFY(!menu.isNull() || alive.isNull());
        QTRY_VERIFY(alive.isNull());
        QVERIFY(menu.isNull());
        QCOMPARE(QApplication::activePopupWidget(), nullptr);
        QCOMPARE(existingPlotterWindow(WindowId::Kvadrat), nullptr);
    }

    void everySurfaceCopiesItsOwnPicture_data()
    {
        QTest::addColumn<int>("window");
        test::addWindowRows();
    }

    void everySurfaceCopiesItsOwnPicture()
    {
        QFETCH(int, window);
        PlotterWindow &w = shownWindow(static_cast<WindowId>(window));
        SurfaceWidget &surface = *surfaceOf(w);
        // A window just opened has an empty picture: copying is all its menu offers.
        QList<QAction *> actions = surface.actions();
        actions.removeIf([](const QAction *action) { return !action->isVisible(); });
        QCOMPARE(actions.size(), 1);
        QCOMPARE(actions.front()->text(), QStringLiteral("Копировать график"));
        QCOMPARE(actions.front()->shortcut(), QKeySequence(QKeySequence::Copy));
        actions.front()->trigger();
        verifyClipboardHoldsThePicture(surface);
    }

    void everyControlHasAnAccessibleName_data()
    {
        QTest::addColumn<int>("window"); // -1: the main menu
        QTest::newRow("Begin") << -1;
        test::addWindowRows();
    }

    void everyControlHasAnAccessibleName()
    {
        QFETCH(int, window);
        QWidget &w = window < 0 ? static_cast<QWidget &>(begin())
                                : shownWindow(static_cast<WindowId>(window));
        QVERIFY(!accessibleText(&w, QAccessible::Name).isEmpty());
        int controls = 0;
        for (QWidget *child : w.findChildren<QWidget *>()) {
            if (child->objectName().isEmpty()) {
                continue; // the parts Qt builds inside a control
            }
            ++controls;
            QVERIFY2(!accessibleText(child, QAccessible::Name).trimmed().isEmpty(),
                     qPrintable(child->objectName()));
        }
        QVERIFY(controls >= 4);
    }

    void entryFieldsAreNamedByTheirLabels_data()
    {
        QTest::addColumn<int>("window");
        QTest::addColumn<QString>("box");
        QTest::addColumn<QString>("label");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("description");
        const auto row = [](const char *title, WindowId id, const char *box, const char *label,
                            const char *name, const char *description) {
            QTest::newRow(title) << static_cast<int>(id) << QString::fromUtf8(box)
                                 << QString::fromUtf8(label) << QString::fromUtf8(name)
                                 << QString::fromUtf8(description);
        };
        row("constant b", WindowId::Constanta, "Text1", "Label1", "b",
            "Внимание! Программа выполняет построение графика для -38 <= b <= 39");
        row("linear k", WindowId::Linia, "Text1", "Label1", "k",
            "Внимание! Программа выполняет построение графика для -45 < = b < = 46");
        row("linear b", WindowId::Linia, "Text2", "Label2", "b",
            "Внимание! Программа выполняет построение графика для -45 < = b < = 46");
        row("power n", WindowId::Stepen, "Text1", "Label1", "n", "");
        row("quadratic a", WindowId::Kvadrat, "Text1", "Label1", "a", "");
        row("quadratic b", WindowId::Kvadrat, "Text2", "Label2", "b", "");
        row("quadratic c", WindowId::Kvadrat, "Text3", "Label3", "c", "");
        row("exponential a", WindowId::Pokazatel, "Text1", "Label2", "a",
            "Введите число а , принадлежащее промежуткам (0 ; 1) , (1 ; 80]");
        row("logarithmic a", WindowId::Logarifm, "Text1", "Label1", "a",
            "Задайте основание логарифма а, принадлежащее промежуткам (0 ; 1) и от 1 до плюс "
            "бесконечности");
        row("trigonometric k", WindowId::Trigonometr, "Text1", "Label1", "k", "");
    }

    void entryFieldsAreNamedByTheirLabels()
    {
        QFETCH(int, window);
        QFETCH(QString, box);
        QFETCH(QString, label);
        QFETCH(QString, name);
        QFETCH(QString, description);
        PlotterWindow &w = shownWindow(static_cast<WindowId>(window));
        auto *edit = w.findChild<QLineEdit *>(box);
        auto *beside = w.findChild<QLabel *>(label);
        QCOMPARE(accessibleText(edit, QAccessible::Name), name);
        // How to write a fraction in the box, then the window's note on the admitted values.
        const QString advice = adviceOf(static_cast<WindowId>(window));
        QCOMPARE(accessibleText(edit, QAccessible::Description),
                 description.isEmpty() ? advice : advice + QLatin1Char(' ') + description);
        QCOMPARE(beside->buddy(), edit);
        // The label is the field's label for assistive technology too.
        QAccessibleInterface *face = QAccessible::queryAccessibleInterface(edit);
        bool labelled = false;
        for (const auto &[other, relation] : face->relations(QAccessible::Label)) {
            labelled = labelled || other->object() == beside;
        }
        QVERIFY(labelled);
    }

    void surfaceDescribesEachPress_data()
    {
        QTest::addColumn<int>("window");
        QTest::addColumn<QList<QStringList>>("presses"); // button, then the texts
        QTest::addColumn<QString>("description");
        const auto row = [](const char *title, WindowId id, QList<QStringList> presses,
                            const char *description) {
            QTest::newRow(title) << static_cast<int>(id) << presses
                                 << QString::fromUtf8(description);
        };
        const QString build = QStringLiteral("Command1");
        row("constant, middle band", WindowId::Constanta, {{build, QStringLiteral("7")}},
            "График функции y = b, где b = 7. По оси x от -13 до 13, по оси y от -13 до 13.");
        row("constant, upper band", WindowId::Constanta, {{build, QStringLiteral("20")}},
            "График функции y = b, где b = 20. По оси x от -13 до 13, по оси y от 13 до 39.");
        row("constant reads 1,5 as 1", WindowId::Constanta, {{build, QStringLiteral("1,5")}},
            "График функции y = b, где b = 1. По оси x от -13 до 13, по оси y от -13 до 13.");
        row("refusal on a blank surface", WindowId::Constanta, {{build, QStringLiteral("50")}},
            "Поле графика пусто. Сообщение: «Введите число от -38 до 39!»");
        row("refusal over the picture", WindowId::Constanta,
            {{build, QStringLiteral("7")}, {build, QStringLiteral("50")}},
            "График функции y = b, где b = 7. По оси x от -13 до 13, по оси y от -13 до 13. "
            "Сообщение: «Введите число от -38 до 39!»");
        row("refusal after clearing", WindowId::Constanta,
            {{build, QStringLiteral("7")}, {build, QStringLiteral("-50")}},
            "Поле графика пусто. Сообщение: «Введите число от -38 до 39!»");
        row("a refusal, then a picture", WindowId::Constanta,
            {{build, QStringLiteral("50")}, {build, QStringLiteral("-20")}},
            "График функции y = b, где b = -20. По оси x от -13 до 13, по оси y от -39 до -13.");
        row("linear", WindowId::Linia, {{build, QStringLiteral("0,5"), QStringLiteral("3")}},
            "График функции y = kx + b, где k = 0,5, b = 3. По оси x от -13 до 13, по оси y от "
            "-13 до 13.");
        row("linear, unreadable k keeps the picture", WindowId::Linia,
            {{build, QStringLiteral("1"), QStringLiteral("10")},
             {build, QStringLiteral("1.5"), QStringLiteral("10")}},
            "График функции y = kx + b, где k = 1, b = 10. По оси x от -13 до 13, по оси y от "
            "-1 до 25. Сообщение: «Введите число в поле k, например 1,5»");
        row("power, no curve for n = 0", WindowId::Stepen, {{build, QStringLiteral("0")}},
            "Только оси координат, без графика: y = x в степени n, где n = 0. По оси x от -13 "
            "до 13, по оси y от -13 до 13.");
        row("exponential", WindowId::Pokazatel, {{build, QStringLiteral("1.5")}},
            "График функции y = a в степени x, где a = 1,5. По оси x от -5 до 5, по оси y от "
            "-7,59375 до 7,59375.");
        row("logarithmic refusal", WindowId::Logarifm, {{build, QStringLiteral("0")}},
            "Поле графика пусто. Сообщение: «Введите число, принадлежащее указанным "
            "промежуткам!»");
        row("logarithmic", WindowId::Logarifm, {{build, QStringLiteral("2")}},
            "График функции y = логарифм x по основанию a, где a = 2. По оси x от -1 до 12, по "
            "оси y от -13 до 13.");
        row("cosine", WindowId::Trigonometr, {{QStringLiteral("Command2"), QStringLiteral("2")}},
            "График функции y = cos(kx), где k = 2. По оси x от -3,14 до 3,14, по оси y от -2 "
            "до 2.");
        row("tangent after sine", WindowId::Trigonometr,
            {{build, QStringLiteral("1")}, {QStringLiteral("Command3"), QStringLiteral("-1")}},
            "График функции y = tg(kx), где k = -1. По оси x от -3,14 до 3,14, по оси y от -2 "
            "до 2.");
    }

    void surfaceDescribesEachPress()
    {
        QFETCH(int, window);
        QFETCH(QList<QStringList>, presses);
        QFETCH(QString, description);
        PlotterWindow &w = shownWindow(static_cast<WindowId>(window));
        SurfaceWidget *surface = surfaceOf(w);
        QCOMPARE(accessibleText(surface, QAccessible::Name), QStringLiteral("График"));
        QCOMPARE(accessibleText(surface, QAccessible::Description),
                 QStringLiteral("Поле графика пусто."));
        for (const QStringList &p : presses) {
            press(w, p.mid(1), p.front());
        }
        QCOMPARE(accessibleText(surface, QAccessible::Description), description);
    }

    void qtTextsFollowTheSessionsLanguage_data()
    {
        QTest::addColumn<QLocale>("locale");
        QTest::addColumn<bool>("russian");
        QTest::newRow("Russian") << QLocale(QLocale::Russian, QLocale::Russia) << true;
        QTest::newRow("English") << QLocale(QLocale::English, QLocale::UnitedStates) << false;
        // No catalogue for the C locale's language: Qt's texts follow the program's own.
        QTest::newRow("C falls back to Russian") << QLocale::c() << true;
    }

    void qtTextsFollowTheSessionsLanguage()
    {
        QFETCH(QLocale, locale);
        QFETCH(bool, russian);
        const std::unique_ptr<QTranslator> qtTexts = installQtTranslation(locale);
        QVERIFY(qtTexts != nullptr);
        PlotterWindow &window = shownWindow(WindowId::Linia);
        QVERIFY(QTest::qWaitForWindowActive(&window));
        auto *box = window.findChild<QLineEdit *>(QStringLiteral("Text1"));
        box->setText(QStringLiteral("0,5"));
        box->setFocus();
        const QStringList entries = contextMenuTexts(box);
        // Undo, redo, cut, copy, paste, delete, select all.
        QCOMPARE(entries.size(), 7);
        if (!russian) {
            QCOMPARE(entries.front(), QStringLiteral("&Undo"));
            return;
        }
        QCOMPARE(entries.front(), QStringLiteral("&Отменить действие"));
        for (const QString &entry : entries) {
            QVERIFY2(!entry.contains(QRegularExpression(QStringLiteral("[A-Za-z]"))),
                     qPrintable(entry));
        }
    }

    void emptyFieldsShowTheirNotation_data()
    {
        QTest::addColumn<int>("window");
        QTest::addColumn<QString>("example");
        QTest::addColumn<QString>("advice");
        for (WindowId id : kAllWindows) {
            QTest::newRow(std::string(formOf(id).className).c_str())
                << static_cast<int>(id)
                << (readByLocale(id) ? QStringLiteral("1,5") : QStringLiteral("1.5"))
                << adviceOf(id);
        }
    }

    void emptyFieldsShowTheirNotation()
    {
        QFETCH(int, window);
        QFETCH(QString, example);
        QFETCH(QString, advice);
        PlotterWindow &w = shownWindow(static_cast<WindowId>(window));
        const QList<QLineEdit *> boxes = w.findChildren<QLineEdit *>();
        QVERIFY(!boxes.isEmpty());
        for (QLineEdit *box : boxes) {
            QCOMPARE(box->placeholderText(), example);
            QCOMPARE(box->toolTip(), advice);
            QVERIFY(accessibleText(box, QAccessible::Description).startsWith(advice));
        }
        // The example is drawn greyed in the empty box, and goes once something is typed.
        QLineEdit *box = boxes.front();
        const QImage empty = grabbed(*box);
        const QColor text = box->palette().color(QPalette::Text);
        const QColor greyed = box->palette().color(QPalette::PlaceholderText);
        QVERIFY(greyed != text);
        box->setText(QStringLiteral("2"));
        QVERIFY(grabbed(*box) != empty);
        box->clear();
        QCOMPARE(grabbed(*box), empty);
    }

    void windowsAndThePictureHaveTheirRoles_data()
    {
        QTest::addColumn<int>("window"); // -1: the main menu
        QTest::addColumn<QString>("caption");
        QTest::newRow("Begin") << -1 << QStringLiteral("Зорвель");
        for (WindowId id : kAllWindows) {
            const std::string_view caption = formOf(id).caption;
            QTest::newRow(std::string(formOf(id).className).c_str())
                << static_cast<int>(id)
                << QString::fromUtf8(caption.data(), static_cast<qsizetype>(caption.size()));
        }
    }

    void windowsAndThePictureHaveTheirRoles()
    {
        QFETCH(int, window);
        QFETCH(QString, caption);
        QWidget &w = window < 0 ? static_cast<QWidget &>(begin())
                                : shownWindow(static_cast<WindowId>(window));
        QAccessibleInterface *face = QAccessible::queryAccessibleInterface(&w);
        QVERIFY(face != nullptr);
        QCOMPARE(face->role(), QAccessible::Window);
        QCOMPARE(face->text(QAccessible::Name), caption);
        if (window < 0) {
            return;
        }
        QAccessibleInterface *picture = QAccessible::queryAccessibleInterface(surfaceOf(w));
        QCOMPARE(picture->role(), QAccessible::Graphic);
        QCOMPARE(picture->text(QAccessible::Name), QStringLiteral("График"));
        // The picture is one of the window's children for assistive technology.
        QCOMPARE(picture->parent()->object(), &w);
        QVERIFY(face->indexOfChild(picture) >= 0);
    }

    void focusIsMarked_data()
    {
        QTest::addColumn<int>("window");
        test::addWindowRows();
    }

    // The picture has the focus as its window opens; its border turns into the focus mark. A
    // build button and "Вернуться" carry it along their edge.
    void focusIsMarked()
    {
        QFETCH(int, window);
        PlotterWindow &w = shownWindow(static_cast<WindowId>(window));
        QVERIFY(QTest::qWaitForWindowActive(&w));
        SurfaceWidget &surface = *surfaceOf(w);
        auto *build = w.findChild<QPushButton *>(QStringLiteral("Command1"));
        const std::string_view backName =
            test::controlsOf(w.form(), ControlKind::ReturnButton).front()->name;
        auto *back = w.findChild<QPushButton *>(
            QString::fromUtf8(backName.data(), static_cast<qsizetype>(backName.size())));
        QVERIFY(back != nullptr && back->text() == QStringLiteral("Вернуться"));
        QTRY_VERIFY(surface.hasFocus());
        const int ring = kFocusMarkPixels * static_cast<int>(std::ceil(qApp->devicePixelRatio()));
        const QImage surfaceFocused = grabbed(surface);
        const QImage buildPlain = grabbed(*build);
        const QImage backPlain = grabbed(*back);
        build->setFocus(Qt::TabFocusReason);
        QVERIFY(build->hasFocus());
        const QImage buildFocused = grabbed(*build);
        const QImage surfacePlain = grabbed(surface);
        back->setFocus(Qt::MouseFocusReason);
        const QImage backFocused = grabbed(*back);

        const QColor white = surface.surface().pixelColour(0, 0);
        verifyFocusMark(surfaceFocused, surfacePlain, ring, white, false);
        if (QTest::currentTestFailed()) {
            return;
        }
        // Fusion shades a button's face a little differently with the focus.
        verifyFocusMark(buildFocused, buildPlain, ring, kPlotterButtonBack, true);
        if (QTest::currentTestFailed()) {
            return;
        }
        verifyFocusMark(backFocused, backPlain, ring, kPlotterButtonBack, true);
    }

    void menuButtonsMarkTheFocus()
    {
        Begin &menu = begin();
        menu.show();
        QApplication::setActiveWindow(&menu);
        QVERIFY(QTest::qWaitForWindowActive(&menu));
        const QList<QPushButton *> buttons = menu.findChildren<QPushButton *>();
        QPushButton *first = buttons.front();
        QPushButton *second = buttons.at(1);
        first->setFocus();
        const QImage secondPlain = grabbed(*second);
        QTest::keyClick(first, Qt::Key_Tab);
        QVERIFY(second->hasFocus());
        const int ring = kFocusMarkPixels * static_cast<int>(std::ceil(qApp->devicePixelRatio()));
        verifyFocusMark(grabbed(*second), secondPlain, ring, kMenuButtonBack, true);
    }
};

} // namespace zorvel

QTEST_MAIN(zorvel::DesktopTest)
#include "desktop_test.moc"

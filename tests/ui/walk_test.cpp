// The curve read by keys and heard, offscreen: the point that walks the quadratic window's
// parabola (its stops, its label, what is announced), the picture and its files untouched by it,
// the mouse's column at every zoom, «Озвучить график» with no audio output, «Отметить точки»
// and the sentence that tells of all this once in a session.

#include "app/announcer.h"
#include "app/sound_player.h"
#include "app/sound_settings.h"
#include "app/surface_widget.h"
#include "app/windows.h"
#include "app/zoom.h"
#include "paint/qt_text.h"
#include "tests/support/scratch_folder.h"
#include "tests/support/ui/controls.h"
#include "tests/support/ui/message_answerer.h"
#include "tests/support/ui/program.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QDialog>
#include <QFile>
#include <QLabel>
#include <QTest>
#include <QTimer>

#include <cmath>
#include <functional>

namespace zorvel
{
namespace
{

using test::surfaceOf;

const QStringList kParabola{QStringLiteral("1"), QStringLiteral("-2"), QStringLiteral("-3")};

PlotterWindow &shownWindow(WindowId id)
{
    PlotterWindow &window = plotterWindow(id);
    window.open();
    QApplication::setActiveWindow(&window);
    return window;
}

// The quadratic window with y = x² − 2x − 3 drawn, its picture holding the focus.
PlotterWindow &parabolaWindow()
{
    PlotterWindow &window = shownWindow(WindowId::Kvadrat);
    test::press(window, kParabola);
    surfaceOf(window)->setFocus();
    return window;
}

QString announced(PlotterWindow &window)
{
    return window.findChild<Announcer *>()->sentence();
}

QAction *action(SurfaceWidget &surface, const char *name)
{
    return surface.findChild<QAction *>(QString::fromUtf8(name));
}

QByteArray fileBytes(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QImage rgb(const QImage &image)
{
    return image.convertToFormat(QImage::Format_RGB32);
}

// The mouse moved over the widget to `place`, with no button held.
void hover(QWidget &widget, QPoint place)
{
    QMouseEvent move(QEvent::MouseMove, QPointF(place), QPointF(widget.mapToGlobal(place)),
                     Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(&widget, &move);
}

// The widget as it is painted on the screen, the point's overlay included.
QImage shown(SurfaceWidget &surface)
{
    return rgb(surface.grab().toImage());
}

// Opens «Настройка звука…» by its key and, once the dialog is up, hands it to `use`, then
// closes it by Esc.
void withSoundDialog(SurfaceWidget &surface, const std::function<void(QDialog &)> &use)
{
    bool used = false;
    QTimer::singleShot(0, &surface, [&] {
        auto *dialog = qobject_cast<QDialog *>(QApplication::activeModalWidget());
        if (dialog != nullptr && dialog->objectName() == QStringLiteral("SoundChoice")) {
            use(*dialog);
            used = true;
            QTest::keyClick(dialog, Qt::Key_Escape);
        }
    });
    QTest::keyClick(&surface, Qt::Key_L, Qt::ControlModifier | Qt::ShiftModifier);
    QVERIFY(used);
}

} // namespace

class WalkTest final : public QObject
{
    Q_OBJECT

private slots:

    void initTestCase() { test::startProgram(); }

    void cleanup()
    {
        test::discardPlotterWindows();
        setSessionZoom(1.0);
    }

    // First of all, while the session has not told it yet: the first press that draws a curve
    // says how to walk it and hear it; no later press does, in that window or another.
    void theFirstCurveTellsOfTheKeysOnce()
    {
        const QString hint = QStringLiteral(
            "Точку графика можно вести стрелками влево и вправо, когда фокус на графике; "
            "клавиши Ctrl+L дают услышать график.");
        PlotterWindow &window = shownWindow(WindowId::Kvadrat);
        // An empty picture (a refusal) has nothing to walk: not told there.
        {
            test::MessageAnswerer answerer;
            test::press(window, {QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("30")});
        }
        QVERIFY(!announced(window).contains(hint));
        test::press(window, kParabola);
        QVERIFY2(announced(window).endsWith(QStringLiteral(" ") + hint),
                 qPrintable(announced(window)));
        test::press(window, kParabola);
        QVERIFY(!announced(window).contains(hint));
        PlotterWindow &other = shownWindow(WindowId::Linia);
        test::press(other, {QStringLiteral("1"), QStringLiteral("0")});
        QVERIFY(!announced(other).contains(hint));
    }

    // From an edge, a key repeated until the point stops at a key point of that kind, at the
    // coordinates the function has there, its label in the picture and its words announced:
    // the first key point met where the point goes a column or a unit at a time, else after
    // that many stops at the key points between.
    void keysReachTheKeyPoints_data()
    {
        QTest::addColumn<int>("start");
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<QString>("kind");
        QTest::addColumn<double>("x");
        QTest::addColumn<double>("y");
        QTest::addColumn<QString>("label");
        QTest::addColumn<int>("stops"); // -1: any number of steps, no key point met before
        const int none = Qt::NoModifier;
        const int shift = Qt::ShiftModifier;
        const QString zero = QStringLiteral("нуль функции");
        const QString vertex = QStringLiteral("вершина");
        QTest::newRow("→ a column at a time from Home")
            << int(Qt::Key_Home) << int(Qt::Key_Right) << none << zero << -1.0 << 0.0
            << QStringLiteral("x = −1; y = 0") << -1;
        QTest::newRow("Shift+→ a unit at a time from Home")
            << int(Qt::Key_Home) << int(Qt::Key_Right) << shift << zero << -1.0 << 0.0
            << QStringLiteral("x = −1; y = 0") << -1;
        QTest::newRow("← a column at a time from End")
            << int(Qt::Key_End) << int(Qt::Key_Left) << none << zero << 3.0 << 0.0
            << QStringLiteral("x = 3; y = 0") << -1;
        // The zero x = −1 and the point (0; −3) on the y axis come first.
        QTest::newRow("Page Down from Home")
            << int(Qt::Key_Home) << int(Qt::Key_PageDown) << none << vertex << 1.0 << -4.0
            << QStringLiteral("x = 1; y = −4") << 3;
        // The zero x = 3 first.
        QTest::newRow("Page Up from End")
            << int(Qt::Key_End) << int(Qt::Key_PageUp) << none << vertex << 1.0 << -4.0
            << QStringLiteral("x = 1; y = −4") << 2;
        // Without a point, Page Down starts from the left edge.
        QTest::newRow("Page Down with no point shown")
            << int(Qt::Key_PageDown) << int(Qt::Key_PageDown) << none << vertex << 1.0 << -4.0
            << QStringLiteral("x = 1; y = −4") << 2;
    }

    void keysReachTheKeyPoints()
    {
        QFETCH(int, start);
        QFETCH(int, key);
        QFETCH(int, modifiers);
        QFETCH(QString, kind);
        QFETCH(double, x);
        QFETCH(double, y);
        QFETCH(QString, label);
        QFETCH(int, stops);
        PlotterWindow &window = parabolaWindow();
        SurfaceWidget &surface = *surfaceOf(window);
        QVERIFY(surface.hasFocus());
        QTest::keyClick(&surface, Qt::Key(start));
        QVERIFY(surface.walkPoint());
        QCOMPARE(announced(window), qtText(surface.walkPoint()->spoken));
        QStringList heard;
        for (int i = 0; i < 2000 && !announced(window).startsWith(kind); ++i) {
            const std::optional<WalkPoint> before = surface.walkPoint();
            QTest::keyClick(&surface, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
            QVERIFY(surface.walkPoint());
            // Every step moves the point and announces where it stands.
            QVERIFY(surface.walkPoint()->x != before->x);
            QCOMPARE(announced(window), qtText(surface.walkPoint()->spoken));
            heard << announced(window);
        }
        const WalkPoint point = *surface.walkPoint();
        QVERIFY2(announced(window).startsWith(kind + QStringLiteral("; ")),
                 qPrintable(heard.join(u'\n')));
        QCOMPARE(point.x, x);
        QVERIFY(point.y);
        QVERIFY(std::fabs(*point.y - y) < 1e-9);
        QVERIFY(point.inView);
        QCOMPARE(qtText(point.label), label);
        if (stops >= 0) {
            QCOMPARE(heard.size(), stops);
        } else {
            // The first key point met: nothing said before it was one.
            for (qsizetype i = 0; i + 1 < heard.size(); ++i) {
                QVERIFY2(!heard[i].contains(QStringLiteral("вершина")) &&
                             !heard[i].contains(QStringLiteral("нуль функции")),
                         qPrintable(heard[i]));
            }
        }
        // The spoken form says the coordinates in words.
        QVERIFY2(announced(window).contains(QStringLiteral("x равно ")),
                 qPrintable(announced(window)));
    }

    // The point's ordinate is the function of the button pressed, at the x the point stands at,
    // in every kind of window; none where the function has no value.
    void thePointHoldsTheFunctionsValue_data()
    {
        QTest::addColumn<int>("window");
        QTest::addColumn<QStringList>("texts");
        QTest::addColumn<QString>("button");
        QTest::addColumn<int>("function");
        QTest::newRow("parabola") << int(WindowId::Kvadrat) << kParabola
                                  << QStringLiteral("Command1") << 0;
        QTest::newRow("sine") << int(WindowId::Trigonometr) << QStringList{QStringLiteral("1")}
                              << QStringLiteral("Command1") << 1;
        QTest::newRow("cosine") << int(WindowId::Trigonometr) << QStringList{QStringLiteral("1")}
                                << QStringLiteral("Command2") << 2;
        QTest::newRow("logarithm") << int(WindowId::Logarifm) << QStringList{QStringLiteral("2")}
                                   << QStringLiteral("Command1") << 3;
    }

    void thePointHoldsTheFunctionsValue()
    {
        QFETCH(int, window);
        QFETCH(QStringList, texts);
        QFETCH(QString, button);
        QFETCH(int, function);
        const auto value = [function](double x) -> std::optional<double> {
            switch (function) {
            case 0:
                return x * x - 2 * x - 3;
            case 1:
                return std::sin(x);
            case 2:
                return std::cos(x);
            default:
                return x > 0 ? std::optional(std::log2(x)) : std::nullopt;
            }
        };
        PlotterWindow &w = shownWindow(WindowId(window));
        test::press(w, texts, button);
        SurfaceWidget &surface = *surfaceOf(w);
        surface.setFocus();
        QTest::keyClick(&surface, Qt::Key_Home);
        int undefined = 0;
        int defined = 0;
        for (int step = 0; step < 40 && surface.walkPoint(); ++step) {
            const WalkPoint point = *surface.walkPoint();
            const std::optional<double> expected = value(point.x);
            QCOMPARE(point.y.has_value(), expected.has_value());
            if (expected) {
                ++defined;
                QVERIFY2(std::fabs(*point.y - *expected) <
                             1e-5 * std::max(1.0, std::fabs(*expected)),
                         qPrintable(qtText(point.label)));
            } else {
                ++undefined;
                QVERIFY(announced(w).endsWith(QStringLiteral("функция не определена")));
            }
            QTest::keyClick(&surface, Qt::Key_Right, Qt::ShiftModifier);
            if (announced(w) == QStringLiteral("Правый край рисунка.")) {
                break;
            }
        }
        QVERIFY(defined > 0);
        QCOMPARE(undefined > 0, function == 3);
    }

    // Where the point has nowhere to go it stays and the window says why; the parabola's
    // branches leave the view, which is said too; Esc hides the point, and Esc again is the
    // window's.
    void theWalksEdgesAndEsc()
    {
        PlotterWindow &window = parabolaWindow();
        SurfaceWidget &surface = *surfaceOf(window);
        QTest::keyClick(&surface, Qt::Key_Home);
        QVERIFY(announced(window).contains(QStringLiteral("за пределами рисунка")));
        QVERIFY(!surface.walkPoint()->inView);
        const double left = surface.walkPoint()->x;
        QTest::keyClick(&surface, Qt::Key_Left);
        QCOMPARE(announced(window), QStringLiteral("Левый край рисунка."));
        QCOMPARE(surface.walkPoint()->x, left);
        QTest::keyClick(&surface, Qt::Key_End);
        QTest::keyClick(&surface, Qt::Key_Right, Qt::ShiftModifier);
        QCOMPARE(announced(window), QStringLiteral("Правый край рисунка."));
        QTest::keyClick(&surface, Qt::Key_PageDown);
        QCOMPARE(announced(window), QStringLiteral("Правее особых точек нет."));
        QTest::keyClick(&surface, Qt::Key_Escape);
        QVERIFY(!surface.walkPoint());
        QKeyEvent again(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
        QApplication::sendEvent(&surface, &again);
        QVERIFY(!again.isAccepted());
        // A new press hides the point too.
        QTest::keyClick(&surface, Qt::Key_PageDown);
        QVERIFY(surface.walkPoint());
        test::press(window, kParabola);
        QVERIFY(!surface.walkPoint());
    }

    // A picture with no curve has no point to walk: the keys say so and show nothing.
    void anEmptyPictureHasNoPoint()
    {
        PlotterWindow &window = shownWindow(WindowId::Kvadrat);
        SurfaceWidget &surface = *surfaceOf(window);
        surface.setFocus();
        QTest::keyClick(&surface, Qt::Key_Right);
        QVERIFY(!surface.walkPoint());
        QCOMPARE(announced(window),
                 QStringLiteral("На рисунке нет графика: вести по нему точку нельзя."));
    }

    // The point is drawn over the picture on the screen, never into it: the image, what is
    // copied and every file saved are the press's alone while it stands there and after.
    void walkingLeavesThePictureAlone()
    {
        test::ScratchFolder folder;
        PlotterWindow &window = parabolaWindow();
        SurfaceWidget &surface = *surfaceOf(window);
        const auto save = [&](const char *name) {
            const QString path = QString::fromStdString(folder.file(name));
            return surface.savePicture(path) ? fileBytes(path) : QByteArray();
        };
        const QImage image = rgb(surface.surface().framed());
        const QImage screen = shown(surface);
        const QByteArray png = save("before.png");
        const QByteArray svg = save("before.svg");
        QVERIFY(!png.isEmpty() && !svg.isEmpty());
        QTest::keyClick(&surface, Qt::Key_PageDown);
        QTest::keyClick(&surface, Qt::Key_PageDown);
        QVERIFY(surface.walkPoint());
        // On the screen the point and its label are seen …
        QVERIFY(shown(surface) != screen);
        // … and nowhere else.
        QCOMPARE(rgb(surface.surface().framed()), image);
        surface.copyPicture();
        QCOMPARE(rgb(QGuiApplication::clipboard()->image()), image);
        QCOMPARE(save("walked.png"), png);
        QCOMPARE(save("walked.svg"), svg);
        QTest::keyClick(&surface, Qt::Key_Escape);
        QCOMPARE(shown(surface), screen);
    }

    // The mouse's place maps to the column under it at every zoom: hovering over a column shows
    // that column's point, and leaving the picture hides it.
    void theMouseFindsTheColumnAtEveryZoom_data()
    {
        QTest::addColumn<double>("zoom");
        QTest::addColumn<int>("column");
        for (const double zoom : {1.0, 1.5, 2.0, 3.0}) {
            for (const int column : {0, 7, 150, 311}) {
                QTest::addRow("%g ×, column %d", zoom, column) << zoom << column;
            }
        }
    }

    void theMouseFindsTheColumnAtEveryZoom()
    {
        QFETCH(double, zoom);
        QFETCH(int, column);
        PlotterWindow &window = parabolaWindow();
        window.setZoom(zoom);
        SurfaceWidget &surface = *surfaceOf(window);
        const QRect area = surface.contentsRect();
        const int columns = drawingWidthPixels(window.form());
        QCOMPARE(area.width(), zoomedPixels(columns, zoom));
        // The column under the middle of a pixel of the widget.
        const auto columnAt = [&](int pixel) {
            return static_cast<int>((pixel - area.left() + 0.5) * columns / area.width());
        };
        // The widget's pixel whose middle is nearest the column's on the screen.
        const int x =
            area.left() + static_cast<int>(std::floor((column + 0.5) * area.width() / columns));
        hover(surface, QPoint(x, area.center().y()));
        QVERIFY(surface.walkPoint());
        QCOMPARE(surface.walkPoint()->column, column);
        // Once the mouse rests there, the point's words are announced.
        QTRY_COMPARE(announced(window), qtText(surface.walkPoint()->spoken));
        QEvent leave(QEvent::Leave);
        QApplication::sendEvent(&surface, &leave);
        QVERIFY(!surface.walkPoint());
        // A click puts it there and the window announces it; it follows the mouse on, and stays
        // where the mouse leaves it.
        QTest::mouseClick(&surface, Qt::LeftButton, Qt::NoModifier, QPoint(x, area.center().y()));
        QCOMPARE(surface.walkPoint()->column, column);
        QCOMPARE(announced(window), qtText(surface.walkPoint()->spoken));
        const int further = x + zoomedPixels(40, zoom);
        hover(surface, QPoint(further, area.center().y()));
        QCOMPARE(surface.walkPoint()->column, columnAt(further));
        QApplication::sendEvent(&surface, &leave);
        QVERIFY(surface.walkPoint());
        QCOMPARE(surface.walkPoint()->column, columnAt(further));
    }

    // «Озвучить график» by its key: with no audio output a message says so and the window goes
    // on at once; with one the sound plays while the window answers. A picture without a curve
    // has nothing to play and says so under the picture.
    void playingTheCurve()
    {
        PlotterWindow &window = parabolaWindow();
        SurfaceWidget &surface = *surfaceOf(window);
        QCOMPARE(action(surface, "playAction")->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_L));
        {
            test::MessageAnswerer answerer;
            QTest::keyClick(&surface, Qt::Key_L, Qt::ControlModifier);
            if (!SoundPlayer::hasOutput()) {
                QCOMPARE(answerer.seen().size(), std::size_t{1});
                QVERIFY(answerer.seen().front().text.startsWith(
                    QStringLiteral("Звук не воспроизвести: в системе не найдено устройство "
                                   "вывода звука.")));
            } else {
                QVERIFY(answerer.seen().empty());
            }
        }
        // The window answers the keys at once, and Esc stops whatever plays.
        QTest::keyClick(&surface, Qt::Key_PageDown);
        QVERIFY(surface.walkPoint());
        QTest::keyClick(&surface, Qt::Key_Escape);
        QVERIFY(!surface.walkPoint());

        PlotterWindow &empty = shownWindow(WindowId::Linia);
        test::MessageAnswerer answerer;
        surfaceOf(empty)->setFocus();
        QTest::keyClick(surfaceOf(empty), Qt::Key_L, Qt::ControlModifier);
        QVERIFY(answerer.seen().empty());
        QCOMPARE(announced(empty), QStringLiteral("На рисунке нет графика: озвучивать нечего."));
    }

    // «Настройка звука…»: what is chosen there is the session's, for the sweep and the steps of
    // every window, and the dialog opens with it again.
    void theSoundsChoiceIsKeptForTheSession()
    {
        PlotterWindow &window = parabolaWindow();
        SurfaceWidget &surface = *surfaceOf(window);
        const SoundChoice before = sessionSoundChoice();
        QCOMPARE(sessionSoundSettings().speed, 1.0);
        withSoundDialog(surface, [](QDialog &dialog) {
            auto *speed = dialog.findChild<QComboBox *>(QStringLiteral("SoundSpeed"));
            QCOMPARE(speed->currentText(), QStringLiteral("за 3 секунды"));
            speed->setCurrentIndex(speed->findText(QStringLiteral("за 12 секунд")));
            auto *volume = dialog.findChild<QComboBox *>(QStringLiteral("SoundVolume"));
            volume->setCurrentIndex(volume->findText(QStringLiteral("50 %")));
            dialog.findChild<QCheckBox *>(QStringLiteral("StepTones"))->setChecked(false);
            dialog.findChild<QCheckBox *>(QStringLiteral("WholeTicks"))->setChecked(true);
        });
        const SoundSettings chosen = sessionSoundSettings();
        QCOMPARE(chosen.speed, kSlowestSpeed);
        QCOMPARE(chosen.volume, 0.5);
        QVERIFY(chosen.wholeTicks);
        QVERIFY(!sessionSoundChoice().stepTones);
        // Another window's dialog shows the same choice.
        PlotterWindow &other = shownWindow(WindowId::Linia);
        withSoundDialog(*surfaceOf(other), [](QDialog &dialog) {
            QCOMPARE(dialog.findChild<QComboBox *>(QStringLiteral("SoundSpeed"))->currentText(),
                     QStringLiteral("за 12 секунд"));
            QCOMPARE(dialog.findChild<QComboBox *>(QStringLiteral("SoundVolume"))->currentText(),
                     QStringLiteral("50 %"));
            QVERIFY(!dialog.findChild<QCheckBox *>(QStringLiteral("StepTones"))->isChecked());
        });
        sessionSoundChoice() = before;
    }

    // «Отметить точки»: off, the picture is the press's exactly; on, the key points are marked
    // at once and after every later press, on the screen and in the files; off again, the
    // marks are gone.
    void markingTheKeyPoints()
    {
        test::ScratchFolder folder;
        PlotterWindow &window = parabolaWindow();
        SurfaceWidget &surface = *surfaceOf(window);
        QAction *marks = action(surface, "marksAction");
        QVERIFY(marks->isCheckable());
        QVERIFY(!marks->isChecked());
        const QImage plain = rgb(surface.surface().framed());
        const QString svgPath = QString::fromStdString(folder.file("p.svg"));
        QVERIFY(surface.savePicture(svgPath));
        QVERIFY(!QString::fromUtf8(fileBytes(svgPath)).contains(QStringLiteral("(1; −4)")));

        QTest::keyClick(&surface, Qt::Key_M, Qt::ControlModifier);
        QVERIFY(marks->isChecked());
        const QImage marked = rgb(surface.surface().framed());
        QVERIFY(marked != plain);
        QVERIFY(surface.savePicture(svgPath));
        const QString svg = QString::fromUtf8(fileBytes(svgPath));
        for (const char *label : {"(1; −4)", "(−1; 0)", "(3; 0)", "(0; −3)"}) {
            QVERIFY2(svg.contains(QString::fromUtf8(label)), label);
        }
        // A later press is marked too, once: the same picture as marking it after the press.
        test::press(window, kParabola);
        QCOMPARE(rgb(surface.surface().framed()), marked);
        // Drawn again at a new zoom, the marks come with the picture.
        window.setZoom(2.0);
        window.setZoom(1.0);
        QCOMPARE(rgb(surface.surface().framed()), marked);

        QTest::keyClick(&surface, Qt::Key_M, Qt::ControlModifier);
        QVERIFY(!marks->isChecked());
        QCOMPARE(rgb(surface.surface().framed()), plain);
        test::press(window, kParabola);
        QCOMPARE(rgb(surface.surface().framed()), plain);
    }
};

} // namespace zorvel

QTEST_MAIN(zorvel::WalkTest)
#include "walk_test.moc"

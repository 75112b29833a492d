// The windows on a netbook's screen of 1024 × 600 pixels and on a 1920 × 1080 one, offscreen:
// every window and dialog fits it at 1 × and at the largest step the keys reach, a step of the zoom
// that would put a window past the screen is refused with a note under the picture, a session zoom
// too large for the screen opens the windows at the largest step that fits, and copying and saving
// say under the picture that they were done, until a few seconds have passed or the next press.

#include "app/announcer.h"
#include "app/begin.h"
#include "app/help_window.h"
#include "app/properties_window.h"
#include "app/surface_widget.h"
#include "app/windows.h"
#include "app/zoom.h"
#include "tests/support/ui/controls.h"
#include "tests/support/ui/program.h"

#include <QApplication>
#include <QLabel>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>

namespace zorvel
{
namespace
{

// Room for a title bar and a border, which offscreen windows lack.
constexpr int kFramePixels = 32;

PlotterWindow &shownWindow(WindowId id)
{
    PlotterWindow &window = plotterWindow(id);
    window.open();
    QApplication::setActiveWindow(&window);
    return window;
}

// Whether this run's screen is the netbook's.
bool onTheNetbook()
{
    return QGuiApplication::primaryScreen()->availableGeometry().size() == QSize(1024, 600);
}

void verifyFitsTheScreen(const QWidget &window)
{
    const QRect free = window.screen()->availableGeometry();
    QVERIFY2(window.width() + kFramePixels <= free.width() &&
                 window.height() + kFramePixels <= free.height(),
             qPrintable(window.objectName() +
                        QStringLiteral(": %1 × %2").arg(window.width()).arg(window.height())));
}

QLabel &commandNote(PlotterWindow &window)
{
    return *window.findChild<QLabel *>(QStringLiteral("CommandNote"));
}

QString announced(PlotterWindow &window)
{
    return window.findChild<Announcer *>()->sentence();
}

} // namespace

class ScreenTest final : public QObject
{
    Q_OBJECT

private slots:

    void initTestCase() { test::startProgram(); }

    void cleanupTestCase() { destroyAllWindows(); }

    void cleanup()
    {
        test::discardPlotterWindows();
        setSessionZoom(1.0);
        if (HelpWindow *help = existingHelpWindow()) {
            help->close();
        }
    }

    void everyWindowFitsAtOne_data()
    {
        QTest::addColumn<int>("window");
        test::addWindowRows();
    }

    // The plotter window, its properties window beside it and the guide opened from it.
    void everyWindowFitsAtOne()
    {
        QFETCH(int, window);
        PlotterWindow &w = shownWindow(static_cast<WindowId>(window));
        verifyFitsTheScreen(w);
        w.openProperties();
        verifyFitsTheScreen(*w.propertiesWindow());
        openHelp(w);
        verifyFitsTheScreen(*existingHelpWindow());
        verifyFitsTheScreen(mainMenu());
    }

    // On any screen, every window keyed up as far as it goes still fits it, one step more would
    // not, and the refusal says so.
    void theLargestStepFits_data()
    {
        QTest::addColumn<int>("window");
        test::addWindowRows();
    }

    void theLargestStepFits()
    {
        QFETCH(int, window);
        PlotterWindow &w = shownWindow(static_cast<WindowId>(window));
        for (int i = 0; i < 8; ++i) {
            QTest::keyClick(&w, Qt::Key_Equal, Qt::ControlModifier);
        }
        verifyFitsTheScreen(w);
        if (w.zoom() < 3.0) {
            QCOMPARE(commandNote(w).text(),
                     QStringLiteral("Крупнее нельзя: окно не поместится на экране."));
        }
        QCOMPARE(sessionZoom(), w.zoom());
    }

    // No plotter window fits the netbook at 1.25 ×: the step is refused and said, the window and
    // the session stay at 1 ×; a step below 1 × is refused too.
    void aStepPastTheScreenIsRefused()
    {
        if (!onTheNetbook()) {
            QSKIP("the netbook's screen only");
        }
        PlotterWindow &w = shownWindow(WindowId::Kvadrat);
        test::press(w, {QStringLiteral("1"), QStringLiteral("-2"), QStringLiteral("-3")});
        const QSize before = w.size();
        QTest::keyClick(&w, Qt::Key_Equal, Qt::ControlModifier);
        QCOMPARE(w.zoom(), 1.0);
        QCOMPARE(sessionZoom(), 1.0);
        QCOMPARE(w.size(), before);
        QVERIFY(commandNote(w).isVisible());
        QCOMPARE(commandNote(w).text(),
                 QStringLiteral("Крупнее нельзя: окно не поместится на экране."));
        QCOMPARE(announced(w), commandNote(w).text());
        // The note stands under the picture, inside the window.
        QVERIFY(commandNote(w).geometry().top() >= test::surfaceOf(w)->geometry().bottom());
        QVERIFY(w.rect().contains(commandNote(w).geometry()));

        QTest::keyClick(&w, Qt::Key_Minus, Qt::ControlModifier);
        QCOMPARE(w.zoom(), 1.0);
        QCOMPARE(commandNote(w).text(),
                 QStringLiteral("Мельче нельзя: окно уже в обычном размере."));
        // The next press takes the note away.
        test::press(w, {QStringLiteral("1"), QStringLiteral("0"), QStringLiteral("0")});
        QVERIFY(!commandNote(w).isVisible());
    }

    // A zoom the session was started with, too large for this screen, opens the windows at the
    // largest step that fits: here 1 ×.
    void aSessionZoomTooLargeOpensAtTheLargestThatFits()
    {
        if (!onTheNetbook()) {
            QSKIP("the netbook's screen only");
        }
        setSessionZoom(2.0);
        PlotterWindow &w = shownWindow(WindowId::Trigonometr);
        QCOMPARE(w.zoom(), 1.0);
        verifyFitsTheScreen(w);
    }

    // Copying and saving say so under the picture and to a screen reader; the note goes after a
    // few seconds.
    void copyingAndSavingSaySo()
    {
        PlotterWindow &w = shownWindow(WindowId::Kvadrat);
        test::press(w, {QStringLiteral("1"), QStringLiteral("-2"), QStringLiteral("-3")});
        QVERIFY(!commandNote(w).isVisible());
        test::surfaceOf(w)->setFocus();
        QTest::keyClick(test::surfaceOf(w), Qt::Key_C, Qt::ControlModifier);
        QVERIFY(commandNote(w).isVisible());
        QCOMPARE(commandNote(w).text(), QStringLiteral("График скопирован в буфер обмена."));
        QCOMPARE(announced(w), commandNote(w).text());

        QTemporaryDir folder;
        QVERIFY(test::surfaceOf(w)->savePicture(folder.filePath(QStringLiteral("парабола.png"))));
        QCOMPARE(commandNote(w).text(), QStringLiteral("График сохранён в файл «парабола.png»."));
        QCOMPARE(announced(w), commandNote(w).text());
        QTRY_VERIFY_WITH_TIMEOUT(!commandNote(w).isVisible(), 10000);
    }
};

} // namespace zorvel

QTEST_MAIN(zorvel::ScreenTest)
#include "screen_test.moc"

// The windows on a desktop, offscreen: the picture copied to the clipboard by Ctrl+C and by the
// surface's context menu, Qt's own texts in the session's language, the hints of empty entry
// fields, the focus mark on pixels, and what a screen reader is told about every window and
// control and about each press. Run at the screen's own resolution and, with QT_SCALE_FACTOR=2,
// at twice it.

#include "app/announcer.h"
#include "app/begin.h"
#include "app/help_window.h"
#include "app/look.h"
#include "app/qt_translation.h"
#include "app/surface_widget.h"
#include "app/windows.h"
#include "app/zoom.h"
#include "paint/painter_surface.h"
#include "paint/qt_text.h"
#include "tests/support/paint/pixels.h"
#include "tests/support/ui/controls.h"
#include "tests/support/ui/message_answerer.h"
#include "tests/support/ui/program.h"
#include "tests/support/ui/reference_press.h"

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
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTimer>
#include <QTranslator>

#include <algorithm>
#include <cmath>
#include <memory>

namespace zorvel
{
namespace
{

// Opens the window and asks for it to be active. Activation may come later, so tests that send
// keys wait with `qWaitForWindowActive` first: shortcuts work in the active window. The reference
// holds until the window is closed or `cleanup` discards it.
PlotterWindow &shownWindow(WindowId id)
{
    PlotterWindow &window = plotterWindow(id);
    window.open();
    QApplication::setActiveWindow(&window);
    return window;
}

using test::countPixels;
using test::kRedPixel;
using test::press;
using test::surfaceOf;

// The clipboard holds the surface's picture: the control's size in pixels times the device
// pixel ratio of the screen, pixel for pixel what the surface shows.
void verifyClipboardHoldsThePicture(SurfaceWidget &surface)
{
    const QImage copied = QGuiApplication::clipboard()->image();
    QVERIFY(!copied.isNull());
    // The surface draws at a whole scale, so a fractional ratio is rounded up: 1.5 gives 2. The
    // zoom is left out of this reckoning, which makes the helper fit for windows at 1 × alone; the
    // zoom test works out its own scale.
    const int scale = static_cast<int>(std::ceil(qApp->devicePixelRatio()));
    QCOMPARE(surface.surface().scale(), scale);
    QCOMPARE(copied.size(), surface.size() * scale);
    // Both sides are brought to one format, because images of different formats do not compare
    // equal even where their pixels look the same, and the clipboard may hand back another format
    // than it was given.
    QCOMPARE(copied.convertToFormat(QImage::Format_RGB32),
             surface.surface().framed().convertToFormat(QImage::Format_RGB32));
}

// Asks the interface Qt hands to assistive technology, not the widget's own properties, so names
// that come from a label or a caption are seen as a screen reader gets them. A widget without an
// interface gives an empty text, which then fails the caller's comparison instead of ending the
// run on a null pointer.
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

// The expected wording, shared by the tests of the tooltip and of the accessible description. The
// window's own text has to match it word for word, so a change of wording there has to be made
// here too.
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
    // Set before the menu is asked for, since a menu that runs its own event loop would hold
    // `sendEvent` below until it is closed; the timer fires inside that loop. If no menu is open
    // after 50 ms the list stays empty, and the caller's count of entries fails.
    QTimer::singleShot(50, [&entries] {
        auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
        if (menu == nullptr) {
            return;
        }
        for (QAction *action : menu->actions()) {
            if (!action->isSeparator()) {
                // Qt's edit menu puts the shortcut after a tab in the action's text, so the part
                // before the first tab is kept. The ampersand of the mnemonic stays in, as in
                // "&Undo".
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
    // Undoes the screen's gamma so that the channels can be added as amounts of light. Input and
    // output run from 0 to 1; the weights below add up to 1, so white comes out as 1 and black as
    // 0.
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
    // The lighter colour goes on top, so the order of the arguments does not matter and the ratio
    // is at least 1. White against black gives 1.05 / 0.05 = 21; two equal colours give 1, well
    // under the 3 that `verifyFocusMark` asks for.
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// An image's pixels alone, whatever its format and device pixel ratio.
QImage pixelsOf(const QImage &image)
{
    // One format and a ratio of 1 put pictures from a file, from the surface and from a grab of
    // the screen on the same footing, so that `QCOMPARE` on them speaks of pixels alone.
    QImage pixels = image.convertToFormat(QImage::Format_RGB32);
    pixels.setDevicePixelRatio(1.0);
    return pixels;
}

// The widget as it is painted now, in device pixels.
QImage grabbed(QWidget &widget)
{
    // `grab` paints the widget at the moment of the call. A picture with the focus therefore has
    // to be taken while the widget has it, and one without while it is elsewhere; the order of
    // grabs in the focus tests follows from this.
    return widget.grab().toImage().convertToFormat(QImage::Format_RGB32);
}

// The focus mark on a control, from two pictures of it, with and without the focus: every pixel
// of a ring `ringPixels` wide along its edge changes, at 3:1 or more, and stands out at 3:1 or
// more from the colour outside the control and from the colour inside the ring; nothing else
// changes unless `insideMayChange`.
void verifyFocusMark(const QImage &focused, const QImage &unfocused, int ringPixels,
                     const QColor &inside, bool insideMayChange)
{
    // Comes first because the loops below read both pictures at the same coordinates, with the
    // bounds taken from the focused one.
    QCOMPARE(focused.size(), unfocused.size());
    int ring = 0;
    for (int y = 0; y < focused.height(); ++y) {
        for (int x = 0; x < focused.width(); ++x) {
            // True for pixels closer to an edge than the ring is wide. With a ring of 2 on a
            // picture 100 wide, columns 0, 1, 98 and 99 belong to it, and the same number of rows
            // at the top and the bottom.
            const bool onRing = x < ringPixels || y < ringPixels ||
                                x >= focused.width() - ringPixels ||
                                y >= focused.height() - ringPixels;
            const QColor now = focused.pixelColor(x, y);
            const QColor before = unfocused.pixelColor(x, y);
            if (!onRing) {
                // A button's face may be shaded anew with the focus, and its caller lets that
                // pass; for the picture a change in here would mean that the mark covers part of
                // the graph.
                if (!insideMayChange && now != before) {
                    QFAIL(qPrintable(
                        QStringLiteral("pixel %1,%2 inside the ring changed").arg(x).arg(y)));
                }
                continue;
            }
            ++ring;
            const QString where = QStringLiteral(" at %1,%2").arg(x).arg(y);
            // A failed `QVERIFY2` returns from this helper alone, not from the test that called
            // it. Callers with more to check afterwards ask `QTest::currentTestFailed()` for that
            // reason.
            QVERIFY2(contrast(now, before) >= 3.0, qPrintable(QStringLiteral("state") + where));
            QVERIFY2(contrast(now, colourOf(kWindowBack)) >= 3.0,
                     qPrintable(QStringLiteral("outside") + where));
            QVERIFY2(contrast(now, inside) >= 3.0, qPrintable(QStringLiteral("inside") + where));
        }
    }
    // Two null pictures have equal sizes and send the loops round zero times; without this count
    // such a pair, or a ring of width 0, would pass unchecked.
    QVERIFY(ring > 0);
}

// The sentence a notification holds at each of its showings.
class ShowRecorder final : public QObject
{
public:
    // Watches the announcer from construction to destruction. It keeps a reference and the
    // destructor uses it, so the announcer has to outlive the recorder; in the test the window
    // that holds it does, being discarded in `cleanup`.
    explicit ShowRecorder(Announcer &announcer) : m_announcer(announcer)
    {
        announcer.installEventFilter(this);
    }

    ~ShowRecorder() override { m_announcer.removeEventFilter(this); }

    const QStringList &sentences() const { return m_sentences; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // A filter sees the event before the widget does, so the sentence noted is the one set
        // before the showing. Calling `show` on a widget already shown sends no such event: a
        // repeated sentence is recorded again only if the widget was hidden in between.
        if (watched == &m_announcer && event->type() == QEvent::Show) {
            m_sentences << m_announcer.sentence();
        }
        // False lets the event go on to the announcer, which is shown as it would be without the
        // recorder.
        return false;
    }

private:
    Announcer &m_announcer;
    QStringList m_sentences;
};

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
            // Makes sure the factor took effect. Without this a run meant for twice the resolution
            // could quietly repeat the one at the screen's own and pass.
            QCOMPARE(qApp->devicePixelRatio(), qEnvironmentVariable("QT_SCALE_FACTOR").toDouble());
        }
    }

    // A picture left by an earlier run could otherwise pass for the copy of this one, and the
    // tests that expect no image on the clipboard would depend on their order.
    void init() { QGuiApplication::clipboard()->clear(); }

    void cleanup()
    {
        // Runs after a failed test too, so one that stops halfway at 3 × does not enlarge the
        // next. The zoom is set back in two places: the session's, which windows opened later take
        // over, and the main menu's own, since the menu stays from test to test.
        test::discardPlotterWindows();
        setSessionZoom(1.0);
        mainMenu().setZoom(1.0);
    }

    void ctrlCCopiesTheGraph_data()
    {
        // The object name of the control that has the focus as the key is pressed. The shortcut
        // has to reach the picture from the picture itself and from both buttons; an entry field
        // is the exception and has its own test.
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
        // At scale 2 a point is a block of 2 by 2, so the line is 938 pixels long and 2 high: 469
        // * 2 * 2 = 1876. An exact count also shows that neither the border nor the axes are in
        // that red.
        QCOMPARE(countPixels(QGuiApplication::clipboard()->image(), kRedPixel),
                 469 * scale * scale);
    }

    void ctrlCInAnEntryFieldCopiesItsText()
    {
        PlotterWindow &window = shownWindow(WindowId::Linia);
        QVERIFY(QTest::qWaitForWindowActive(&window));
        // The press gives the window a picture that Ctrl+C could copy. On an empty surface the
        // check for no image at the end would hold whatever the field did with the key.
        press(window, {QStringLiteral("1"), QStringLiteral("2")}, QStringLiteral("Command1"));
        auto *box = window.findChild<QLineEdit *>(QStringLiteral("Text2"));
        box->setFocus();
        // A line edit copies its selection, and with nothing selected it would leave the clipboard
        // as it was.
        box->selectAll();
        QTest::keyClick(box, Qt::Key_C, Qt::ControlModifier);
        QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("2"));
        // The clipboard can hold a text and an image at once, so the right text alone does not
        // prove that the picture stayed out.
        QVERIFY(!QGuiApplication::clipboard()->mimeData()->hasImage());
    }

    void contextMenuOffersCopyGraph()
    {
        PlotterWindow &window = shownWindow(WindowId::Trigonometr);
        QVERIFY(QTest::qWaitForWindowActive(&window));
        press(window, {QStringLiteral("1")}, QStringLiteral("Command2"));
        SurfaceWidget &surface = *surfaceOf(window);
        ShowRecorder shows(*window.findChild<Announcer *>());
        QPointer<QMenu> menu;
        QString menuName;
        QList<QAction *> offered;
        QTimer chooser;
        chooser.setInterval(5);
        connect(&chooser, &QTimer::timeout, [&] {
            auto *shown = qobject_cast<QMenu *>(QApplication::activePopupWidget());
            if (shown == nullptr || !menu.isNull()) {
                return;
            }
            menu = shown;
            menuName = shown->accessibleName();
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
        // Every action of the surface is in its menu, named for a screen reader, and its opening
        // is announced with what it offers.
        QCOMPARE(offered, surface.actions());
        QCOMPARE(menuName, QStringLiteral("Меню графика"));
        QTRY_COMPARE(shows.sentences().size(), 2);
        QCOMPARE(shows.sentences(),
                 QStringList({QStringLiteral("Меню графика: Копировать график, Сохранить график…, "
                                             "Печать…, Свойства функции…, Отметить точки, "
                                             "Озвучить график, Настройка звука…, Справка."),
                              QStringLiteral("График скопирован в буфер обмена.")}));
        QCOMPARE(offered.front()->text(), QStringLiteral("Копировать график"));
        verifyClipboardHoldsThePicture(surface);
        QVERIFY(countPixels(QGuiApplication::clipboard()->image(), kRedPixel) > 400);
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
        // A `QPointer` turns null when its object is destroyed. That is how the test sees the
        // window and the menu go without touching either of them afterwards; `window` and
        // `surface` are not used again once the request has been sent.
        const QPointer<PlotterWindow> alive(&window);
        SurfaceWidget &surface = *surfaceOf(window);
        QPointer<QMenu> menu;
        QTimer requester;
        requester.setInterval(5);
        connect(&requester, &QTimer::timeout, [&] {
            auto *shown = qobject_cast<QMenu *>(QApplication::activePopupWidget());
            // Sends the request once, on the first tick that finds the menu open. Later ticks find
            // `menu` set, or no popup once it has gone with the window.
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
        // The menu may be open still, or window and menu may be gone already by the time
        // `sendEvent` returns; either shows that the timer had its turn. The next line then waits
        // for the window's end itself.
        QTRY_VERIFY(!menu.isNull() || alive.isNull());
        QTRY_VERIFY(alive.isNull());
        QVERIFY(menu.isNull());
        QCOMPARE(QApplication::activePopupWidget(), nullptr);
        // Destroying the widget is not enough: the program's record of open windows has to forget
        // it too, or a later lookup would return a window that no longer exists.
        QCOMPARE(existingPlotterWindow(WindowId::Kvadrat), nullptr);
    }

    void everySurfaceCopiesItsOwnPicture_data()
    {
        QTest::addColumn<int>("window");
        test::addWindowRows();
    }

    // A window just opened has an empty picture: it offers none of the picture's three commands,
    // and Ctrl+C there copies nothing; after a press each is offered with its key, and copying
    // puts this window's picture on the clipboard.
    void everySurfaceCopiesItsOwnPicture()
    {
        QFETCH(int, window);
        PlotterWindow &w = shownWindow(static_cast<WindowId>(window));
        QVERIFY(QTest::qWaitForWindowActive(&w));
        SurfaceWidget &surface = *surfaceOf(w);
        const QStringList commands = {QStringLiteral("Копировать график"),
                                      QStringLiteral("Сохранить график…"),
                                      QStringLiteral("Печать…")};
        // Lists the visible ones among the three commands, in the order of the surface's actions.
        // «Справка» is in the same menu whatever the picture shows, so it is passed over here.
        // Called before and after the press, it gives first nothing, then the three in the order
        // of `commands`.
        const auto offered = [&surface, &commands] {
            QStringList shown;
            for (const QAction *action : surface.actions()) {
                if (action->isVisible() && commands.contains(action->text())) {
                    shown << action->text();
                }
            }
            return shown;
        };
        QCOMPARE(offered(), QStringList());
        QTest::keyClick(&surface, Qt::Key_C, Qt::ControlModifier);
        QVERIFY(QGuiApplication::clipboard()->image().isNull());

        // A number every window draws a picture for.
        const QStringList texts(static_cast<qsizetype>(w.form().fields.size()),
                                QStringLiteral("2"));
        press(w, texts, QStringLiteral("Command1"));
        QCOMPARE(offered(), commands);
        // Relies on the copy command being the first of the surface's actions, the same order the
        // comparison above has just confirmed.
        QAction *copy = surface.actions().front();
        QCOMPARE(copy->shortcut(), QKeySequence(QKeySequence::Copy));
        surface.setFocus();
        QTest::keyClick(&surface, Qt::Key_C, Qt::ControlModifier);
        verifyClipboardHoldsThePicture(surface);
        QVERIFY(countPixels(QGuiApplication::clipboard()->image(), kRedPixel) > 0);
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
        QWidget &w = window < 0 ? static_cast<QWidget &>(mainMenu())
                                : shownWindow(static_cast<WindowId>(window));
        QVERIFY(!accessibleText(&w, QAccessible::Name).isEmpty());
        // Counts the controls that were really looked at. The loop passes over unnamed and hidden
        // children, so a window whose controls were not shown would otherwise pass with nothing
        // checked.
        int controls = 0;
        for (QWidget *child : w.findChildren<QWidget *>()) {
            if (child->objectName().isEmpty() || !child->isVisible()) {
                continue; // the parts Qt builds inside a control, and what is not shown now
            }
            ++controls;
            // Trimmed first, because a name made of blanks is as useless to a listener as an empty
            // one.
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
        // The number of the label does not follow that of the box here: `Text1` goes with
        // `Label2`. That is why the label has a column of its own and is not worked out from the
        // box's name.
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
        // How to write a fraction in the box, then the window's label on the admitted values.
        const QString advice = adviceOf(static_cast<WindowId>(window));
        // The window's note follows the advice after one blank. Windows without a note, such as
        // the power one, have an empty column, and then the advice stands alone with no blank left
        // at its end.
        QCOMPARE(accessibleText(edit, QAccessible::Description),
                 description.isEmpty() ? advice : advice + QLatin1Char(' ') + description);
        QCOMPARE(beside->buddy(), edit);
        // The label is the field's label for assistive technology too.
        QAccessibleInterface *face = QAccessible::queryAccessibleInterface(edit);
        bool labelled = false;
        // Each entry pairs another interface with its relation to the field. One entry that leads
        // to the expected label is enough; `labelled ||` keeps a find through the entries that
        // follow it.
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
            "График функции y = b, где b = 7. По оси x от -13 до 13, по оси y от -13 до 13. "
            "Прямая y = 7, параллельная оси x.");
        row("constant, upper band", WindowId::Constanta, {{build, QStringLiteral("20")}},
            "График функции y = b, где b = 20. По оси x от -13 до 13, по оси y от 13 до 39. "
            "Прямая y = 20, параллельная оси x.");
        row("constant reads 1,5 as 1", WindowId::Constanta, {{build, QStringLiteral("1,5")}},
            "График функции y = b, где b = 1. По оси x от -13 до 13, по оси y от -13 до 13. "
            "Прямая y = 1, параллельная оси x. b прочитано как 1: после запятой число не читается; "
            "дробную часть отделяйте точкой "
            "(1.5).");
        row("refusal on a blank surface", WindowId::Constanta, {{build, QStringLiteral("50")}},
            "Поле графика пусто. Сообщение: «Введите число от -38 до 39!»");
        row("refusal over the picture", WindowId::Constanta,
            {{build, QStringLiteral("7")}, {build, QStringLiteral("50")}},
            "График функции y = b, где b = 7. По оси x от -13 до 13, по оси y от -13 до 13. "
            "Прямая y = 7, параллельная оси x. Сообщение: «Введите число от -38 до 39!»");
        row("refusal after clearing", WindowId::Constanta,
            {{build, QStringLiteral("7")}, {build, QStringLiteral("-50")}},
            "Поле графика пусто. Сообщение: «Введите число от -38 до 39!»");
        row("a refusal, then a picture", WindowId::Constanta,
            {{build, QStringLiteral("50")}, {build, QStringLiteral("-20")}},
            "График функции y = b, где b = -20. По оси x от -13 до 13, по оси y от -39 до -13. "
            "Прямая y = минус 20, параллельная оси x.");
        row("linear", WindowId::Linia, {{build, QStringLiteral("0,5"), QStringLiteral("3")}},
            "График функции y = kx + b, где k = 0,5, b = 3. По оси x от -13 до 13, по оси y от "
            "-13 до 13. Возрастает, нуль функции x = минус 6, пересекает ось y в точке 0; 3.");
        row("linear, unreadable k keeps the picture", WindowId::Linia,
            {{build, QStringLiteral("1"), QStringLiteral("10")},
             {build, QStringLiteral("1.5"), QStringLiteral("10")}},
            "График функции y = kx + b, где k = 1, b = 10. По оси x от -13 до 13, по оси y от "
            "-1 до 25. Возрастает, нуль функции x = минус 10, пересекает ось y в точке 0; 10. "
            "Сообщение: «Введите число в поле k, например 1,5»");
        row("power, no curve for n = 0", WindowId::Stepen, {{build, QStringLiteral("0")}},
            "Только оси координат, без графика: y = x в степени n, где n = 0. По оси x от -13 "
            "до 13, по оси y от -13 до 13.");
        row("exponential", WindowId::Pokazatel, {{build, QStringLiteral("1.5")}},
            "График функции y = a в степени x, где a = 1,5. По оси x от -5 до 5, по оси y от "
            "-7,59375 до 7,59375. Возрастает, проходит через точку 0; 1, асимптота y = 0.");
        row("logarithmic refusal", WindowId::Logarifm, {{build, QStringLiteral("0")}},
            "Поле графика пусто. Сообщение: «Введите число, принадлежащее указанным "
            "промежуткам!»");
        row("logarithmic", WindowId::Logarifm, {{build, QStringLiteral("2")}},
            "График функции y = логарифм x по основанию a, где a = 2. По оси x от -1 до 12, по "
            "оси y от -13 до 13. Возрастает, нуль функции x = 1, асимптота x = 0.");
        row("cosine", WindowId::Trigonometr, {{QStringLiteral("Command2"), QStringLiteral("2")}},
            "График функции y = cos(kx), где k = 2. По оси x от -3,14 до 3,14, по оси y от -2 "
            "до 2. Период π, нули x = π/4 + πn/2, наибольшее значение 1, наименьшее минус 1.");
        row("tangent after sine", WindowId::Trigonometr,
            {{build, QStringLiteral("1")}, {QStringLiteral("Command3"), QStringLiteral("-1")}},
            "График функции y = tg(kx), где k = -1. По оси x от -3,14 до 3,14, по оси y от -2 "
            "до 2. Период π, нули x = πn, асимптоты x = π/2 + πn.");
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
            // The first entry is the button and the rest are the texts, in the order of the boxes.
            press(w, p.mid(1), p.front());
        }
        QCOMPARE(accessibleText(surface, QAccessible::Description), description);
    }

    void readingNotesShowBesideThePicture_data()
    {
        QTest::addColumn<int>("window");
        QTest::addColumn<QStringList>("texts");
        QTest::addColumn<QString>("note");
        QTest::addColumn<bool>("message");
        const auto row = [](const char *title, WindowId id, const QStringList &texts,
                            const char *note, bool message) {
            QTest::newRow(title) << static_cast<int>(id) << texts << QString::fromUtf8(note)
                                 << message;
        };
        // The last column says whether the press also ends with a message box. 1 and 2 are
        // admitted values, so the first two rows draw a picture; the 0 read in the last two is
        // refused, so note and message come together.
        row("constant reads 1,5 as 1", WindowId::Constanta, {QStringLiteral("1,5")},
            "b прочитано как 1: после запятой число не читается; дробную часть отделяйте точкой "
            "(1.5).",
            false);
        row("trigonometric, a unit after the number", WindowId::Trigonometr,
            {QStringLiteral("2 рад")}, "k прочитано как 2: знаки после числа не читаются.", false);
        // The note stands beside the message the value read ends the press with.
        row("exponential reads 0,5 as 0", WindowId::Pokazatel, {QStringLiteral("0,5")},
            "a прочитано как 0: после запятой число не читается; дробную часть отделяйте точкой "
            "(1.5).",
            true);
        row("logarithmic, empty box", WindowId::Logarifm, {QString()},
            "a прочитано как 0: поле пустое.", true);
    }

    // After a press, each box not read whole is named in a note in the free part of the window,
    // covering neither the picture nor any control; no box opens for it, and the next press whose
    // boxes are read whole takes it away.
    void readingNotesShowBesideThePicture()
    {
        QFETCH(int, window);
        QFETCH(QStringList, texts);
        QFETCH(QString, note);
        QFETCH(bool, message);
        PlotterWindow &w = shownWindow(static_cast<WindowId>(window));
        QVERIFY(QTest::qWaitForWindowActive(&w));
        auto *shown = w.findChild<QLabel *>(QStringLiteral("ReadingNote"));
        QVERIFY(shown != nullptr);
        // The label exists from the start but is hidden, so finding it is no sign of a note; its
        // visibility is what the test goes by.
        QVERIFY(!shown->isVisible());
        {
            // The boxes are filled and the button clicked by hand instead of through `press`,
            // because the test needs its own answerer to count the message boxes. The answerer
            // stands before the click, since an open box would hold the click until it is
            // answered.
            for (int i = 0; i < texts.size(); ++i) {
                w.findChild<QLineEdit *>(QStringLiteral("Text%1").arg(i + 1))->setText(texts[i]);
            }
            test::MessageAnswerer answerer;
            QTest::mouseClick(w.findChild<QPushButton *>(QStringLiteral("Command1")),
                              Qt::LeftButton);
            QCOMPARE(answerer.seen().size(), message ? 1U : 0U);
        }
        QVERIFY(shown->isVisible());
        QCOMPARE(shown->text(), note);
        QVERIFY(w.rect().contains(shown->geometry()));
        // Direct children alone, because their geometries share the window's coordinates and can
        // be set against the note's. The parts inside a control lie within the control's own
        // rectangle and need no look of their own.
        for (QWidget *control : w.findChildren<QWidget *>(Qt::FindDirectChildrenOnly)) {
            if (control != shown && control->isVisible()) {
                QVERIFY2(!control->geometry().intersects(shown->geometry()),
                         qPrintable(control->objectName()));
            }
        }
        // The whole note fits in its place.
        const QRect needed = QFontMetrics(shown->font())
                                 .boundingRect(QRect(QPoint(), shown->size()),
                                               Qt::TextWordWrap | Qt::AlignLeft, note);
        QVERIFY(shown->rect().contains(needed));
        QCOMPARE(accessibleText(shown, QAccessible::Name), note);

        // 2 is admitted in all the windows of the table and read whole, so the press draws a
        // picture and leaves nothing to note. Each of these windows has a single box, hence the
        // single text.
        press(w, {QStringLiteral("2")}, QStringLiteral("Command1"));
        QVERIFY(!shown->isVisible());
    }

    // After every press the window's notification is shown anew, holding the picture's new
    // sentence, while the focus stays where the press was made: a screen reader speaks a
    // notification as it is shown, wherever the focus is.
    void eachPressIsAnnouncedWithoutMovingTheFocus()
    {
        PlotterWindow &w = shownWindow(WindowId::Constanta);
        QVERIFY(QTest::qWaitForWindowActive(&w));
        auto *announcer = w.findChild<Announcer *>();
        QVERIFY(announcer != nullptr);
        QVERIFY(!announcer->isVisible());
        // Qt tells assistive technology of every showing of a widget (ObjectShow, on AT-SPI the
        // "showing" state set); offscreen there is none to tell, so the showings are counted.
        ShowRecorder shows(*announcer);
        auto *build = w.findChild<QPushButton *>(QStringLiteral("Command1"));
        auto *box = w.findChild<QLineEdit *>(QStringLiteral("Text1"));
        box->setText(QStringLiteral("1,5"));
        build->setFocus();
        QTest::keyClick(build, Qt::Key_Space);
        const QString words = QStringLiteral(
            "График функции y = b, где b = 1. По оси x от -13 до 13, по оси y от -13 до 13. "
            "Прямая y = 1, параллельная оси x.");
        const QString first = words + QStringLiteral(" b прочитано как 1: после запятой число не "
                                                     "читается; дробную часть отделяйте точкой "
                                                     "(1.5).");
        QCOMPARE(QApplication::focusWidget(), build);
        // The same sentence again is announced again.
        QTest::keyClick(build, Qt::Key_Space);
        QCOMPARE(QApplication::focusWidget(), build);
        {
            box->setText(QStringLiteral("50"));
            test::MessageAnswerer answerer;
            QTest::keyClick(build, Qt::Key_Space);
        }
        // 50 is read whole: the picture stays, with its words; the message box that follows says
        // the message as it opens, so the announcement does not say it first.
        const QString refused = words;
        QCOMPARE(shows.sentences(), QStringList({first, first, refused}));
        QVERIFY(accessibleText(surfaceOf(w), QAccessible::Description)
                    .endsWith(QStringLiteral(" Сообщение: «Введите число от -38 до 39!»")));

        QAccessibleInterface *face = QAccessible::queryAccessibleInterface(announcer);
        QCOMPARE(face->role(), QAccessible::Notification);
        QCOMPARE(face->parent()->object(), &w);
        QCOMPARE(face->childCount(), 1);
        QCOMPARE(face->child(0)->role(), QAccessible::StaticText);
        QCOMPARE(face->child(0)->text(QAccessible::Name), refused);
        // It draws nothing and takes no click.
        QVERIFY(announcer->testAttribute(Qt::WA_TransparentForMouseEvents));
        QCOMPARE(announcer->focusPolicy(), Qt::NoFocus);
    }

    // The first time each box takes the focus, from a Tab or a click, its name and description
    // are announced (a screen reader hears nothing of a box's first focus from Qt itself); later
    // visits are left to the screen reader's own reading of the focus.
    void theFirstFocusOfEachBoxIsAnnounced()
    {
        PlotterWindow &w = shownWindow(WindowId::Linia);
        QVERIFY(QTest::qWaitForWindowActive(&w));
        ShowRecorder shows(*w.findChild<Announcer *>());
        auto *k = w.findChild<QLineEdit *>(QStringLiteral("Text1"));
        auto *b = w.findChild<QLineEdit *>(QStringLiteral("Text2"));
        QVERIFY(surfaceOf(w)->hasFocus());
        QTest::keyClick(surfaceOf(w), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), k);
        QTest::keyClick(k, Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), b);
        QTest::keyClick(b, Qt::Key_Backtab);
        QCOMPARE(QApplication::focusWidget(), k);
        QTest::mouseClick(b, Qt::LeftButton);
        QCOMPARE(QApplication::focusWidget(), b);
        QVERIFY(k->accessibleDescription().startsWith(
            QStringLiteral("Дробную часть отделяйте запятой")));
        QCOMPARE(shows.sentences(),
                 QStringList({QStringLiteral("k: ") + k->accessibleDescription(),
                              QStringLiteral("b: ") + b->accessibleDescription()}));
    }

    void helpOpensAtTheWindowsSection_data()
    {
        QTest::addColumn<int>("window"); // -1: the main menu
        QTest::addColumn<QString>("heading");
        QTest::addColumn<QString>("picture"); // one the section shows, if any
        // An empty `picture` skips the image check; the main menu's section has that.
        const auto row = [](const char *title, int window, const char *heading,
                            const char *picture) {
            QTest::newRow(title) << window << QString::fromUtf8(heading)
                                 << QString::fromUtf8(picture);
        };
        const auto id = [](WindowId window) { return static_cast<int>(window); };
        row("Begin", -1, "Запуск и главное меню", "");
        row("Constanta", id(WindowId::Constanta), "Постоянная функция: y = b", "constanta.png");
        row("Linia", id(WindowId::Linia), "Линейная функция: y = kx + b", "linia.png");
        row("Stepen", id(WindowId::Stepen), "Степенная функция: y = xⁿ", "stepen.png");
        row("Kvadrat", id(WindowId::Kvadrat), "Квадратичная функция: y = ax² + bx + c",
            "kvadrat.png");
        row("Pokazatel", id(WindowId::Pokazatel), "Показательная функция: y = aˣ", "pokazatel.png");
        row("Logarifm", id(WindowId::Logarifm), "Логарифмическая функция: y = logₐ x",
            "logarifm.png");
        row("Trigonometr", id(WindowId::Trigonometr),
            "Тригонометрические функции: y = sin kx, y = cos kx, y = tg kx", "trigonometr.png");
    }

    // F1 anywhere in a window (here in its first box, or on the main menu's first button) opens
    // the guide at that window's section, its heading at the top of the view, its picture shown.
    void helpOpensAtTheWindowsSection()
    {
        QFETCH(int, window);
        QFETCH(QString, heading);
        QFETCH(QString, picture);
        QWidget &w = window < 0 ? static_cast<QWidget &>(mainMenu())
                                : shownWindow(static_cast<WindowId>(window));
        // `shownWindow` has already opened and activated a plotter window, but the main menu comes
        // straight from `mainMenu()`, so both are shown and activated here.
        w.show();
        QApplication::setActiveWindow(&w);
        QVERIFY(QTest::qWaitForWindowActive(&w));
        // The main menu has no entry field to press F1 in, so its first button takes that part.
        QWidget *focus = window < 0 ? static_cast<QWidget *>(w.findChild<QPushButton *>())
                                    : w.findChild<QLineEdit *>(QStringLiteral("Text1"));
        focus->setFocus();
        QTest::keyClick(focus, Qt::Key_F1);
        HelpWindow *help = existingHelpWindow();
        QVERIFY(help != nullptr);
        QVERIFY(help->isVisible());
        QCOMPARE(help->windowTitle(), QStringLiteral("Справка — Зорвель"));
        QCOMPARE(QAccessible::queryAccessibleInterface(help)->role(), QAccessible::Window);
        QTextBrowser &guide = help->browser();
        // Opening a section leaves the guide's text cursor in its heading, which makes the
        // cursor's block the place to look. The heading level is asked for as well, so that a link
        // or a line with the same words would not pass for the heading.
        QCOMPARE(guide.textCursor().block().text(), heading);
        QVERIFY(guide.textCursor().block().blockFormat().headingLevel() > 0);
        // The heading stands at the top of the view.
        const QRect place = guide.cursorRect();
        // The heading has to stand in the upper eighth of the view: in a view 400 pixels high,
        // less than 50 from the top. Merely being visible would not do, as the end of the section
        // before could fill the space above it.
        QVERIFY2(place.top() >= 0 && place.top() < guide.viewport()->height() / 8,
                 qPrintable(QString::number(place.top())));
        if (!picture.isEmpty()) {
            // Asks the document for the picture under the name the text uses. A name that cannot
            // be resolved gives a null image, where the reader would see a gap.
            const QVariant image =
                guide.document()->resource(QTextDocument::ImageResource, QUrl(picture));
            QVERIFY2(!image.value<QImage>().isNull(), qPrintable(picture));
        }
        help->close();
    }

    // «Справка» (F1) is in the picture's menu whatever the picture shows; the guide's links to
    // its sections lead there; «О программе» tells the version, the licence and the page.
    // A screen reader is given the guide as a read-only text of many lines whose cursor the arrow
    // keys move: from the heading a section opens at, two lines down is its first paragraph.
    void theGuideIsATextToReadLineByLine()
    {
        PlotterWindow &w = shownWindow(WindowId::Linia);
        openHelp(w);
        QTextBrowser &guide = existingHelpWindow()->browser();
        QAccessibleInterface *face = QAccessible::queryAccessibleInterface(&guide);
        QCOMPARE(face->role(), QAccessible::EditableText);
        QVERIFY(face->state().readOnly);
        QVERIFY(face->state().multiLine);
        QCOMPARE(face->text(QAccessible::Name), QStringLiteral("Руководство пользователя"));
        QAccessibleTextInterface *text = face->textInterface();
        QVERIFY(text != nullptr);
        QCOMPARE(text->characterCount(), guide.document()->characterCount() - 1);
        const auto lineAtCursor = [text] {
            int start = 0;
            int end = 0;
            return text
                ->textAtOffset(text->cursorPosition(), QAccessible::LineBoundary, &start, &end)
                .trimmed();
        };
        QCOMPARE(lineAtCursor(), QStringLiteral("Линейная функция: y = kx + b"));
        guide.setFocus();
        QTest::keyClick(&guide, Qt::Key_Down); // the picture
        QTest::keyClick(&guide, Qt::Key_Down);
        QVERIFY2(lineAtCursor().startsWith(QStringLiteral("Два поля: «k =» (наклон, любое число)")),
                 qPrintable(lineAtCursor()));
        // The reader may move the cursor itself.
        text->setCursorPosition(0);
        QCOMPARE(guide.textCursor().position(), 0);
        QCOMPARE(lineAtCursor(), QStringLiteral("Зорвель: руководство пользователя"));
        existingHelpWindow()->close();
    }

    // The guide as the help window shows it names every build button as the button shows it:
    // no sign of a caption is taken for Markdown's («K*X» stays, not an italic «KX»).
    void helpShowsEveryButtonsCaption()
    {
        openHelp(mainMenu());
        const QString shown = existingHelpWindow()->browser().toPlainText();
        for (WindowId id : kAllWindows) {
            for (const ControlSpec &control : formOf(id).controls) {
                if (control.kind == ControlKind::BuildButton) {
                    const QString quoted =
                        QStringLiteral("«") + qtText(control.text) + QStringLiteral("»");
                    QVERIFY2(shown.contains(quoted), qPrintable(quoted));
                }
            }
        }
        existingHelpWindow()->close();
    }

    void helpFromThePicturesMenuAndAbout()
    {
        PlotterWindow &w = shownWindow(WindowId::Kvadrat);
        QVERIFY(QTest::qWaitForWindowActive(&w));
        QStringList shown;
        for (const QAction *action : surfaceOf(w)->actions()) {
            if (action->isVisible()) {
                shown << action->text();
            }
        }
        QCOMPARE(shown,
                 QStringList({QStringLiteral("Свойства функции…"), QStringLiteral("Отметить точки"),
                              QStringLiteral("Озвучить график"), QStringLiteral("Настройка звука…"),
                              QStringLiteral("Справка")}));
        surfaceOf(w)->actions().back()->trigger();
        QTextBrowser &guide = existingHelpWindow()->browser();
        QCOMPARE(guide.textCursor().block().text(),
                 QStringLiteral("Квадратичная функция: y = ax² + bx + c"));
        emit guide.anchorClicked(QUrl(QStringLiteral("#как-записывать-числа")));
        QCOMPARE(guide.textCursor().block().text(), QStringLiteral("Как записывать числа"));

        const QString about = HelpWindow::aboutText();
        QVERIFY(about.startsWith(QStringLiteral("Зорвель, версия ")));
        QVERIFY(about.contains(QRegularExpression(QStringLiteral("версия \\d+\\.\\d+\\.\\d+\n"))));
        QVERIFY(about.contains(QStringLiteral("GNU General Public License версии 3")));
        QVERIFY(about.contains(QStringLiteral("scripts/web")));
        test::MessageAnswerer answerer;
        QTest::mouseClick(existingHelpWindow()->findChild<QPushButton *>(QStringLiteral("About")),
                          Qt::LeftButton);
        QCOMPARE(answerer.seen().size(), 1U);
        QCOMPARE(answerer.seen().front().text, about);
        existingHelpWindow()->close();
    }

    void zoomRedrawsTheWholeWindow_data()
    {
        QTest::addColumn<int>("window");
        QTest::addColumn<int>("steps"); // presses of Ctrl+«+» from 1 ×
        QTest::addColumn<double>("zoom");
        QTest::addColumn<QStringList>("texts");
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("note"); // said under the picture after the last key
        const auto row = [](const char *title, WindowId id, int steps, double zoom,
                            const QStringList &texts, const char *button, const char *note) {
            QTest::newRow(title) << static_cast<int>(id) << steps << zoom << texts
                                 << QString::fromUtf8(button) << QString::fromUtf8(note);
        };
        row("quadratic at 2", WindowId::Kvadrat, 4, 2.0,
            {QStringLiteral("1"), QStringLiteral("-2"), QStringLiteral("-3")}, "Command1",
            "Размер окна: 2 ×.");
        row("cosine at 3", WindowId::Trigonometr, 6, 3.0, {QStringLiteral("2")}, "Command2",
            "Размер окна: 3 ×.");
        // There is no step beyond 3 ×.
        row("exponential, past the last step", WindowId::Pokazatel, 9, 3.0, {QStringLiteral("1.5")},
            "Command1", "Крупнее нельзя: окно уже в 3 раза крупнее.");
        row("constant at 1.5", WindowId::Constanta, 2, 1.5, {QStringLiteral("7")}, "Command1",
            "Размер окна: 1,5 ×.");
    }

    // Ctrl+«+» enlarges the whole window a step at a time: every control keeps its place and size
    // on the form times the zoom, and the picture is drawn again from its record, at a whole
    // step pixel for pixel the render tool's picture of the same press at --scale, on the
    // clipboard and on the screen. Ctrl+«−» goes back a step and Ctrl+0 to 1 ×; a window
    // opened later opens at the last zoom chosen.
    void zoomRedrawsTheWholeWindow()
    {
        QFETCH(int, window);
        QFETCH(int, steps);
        QFETCH(double, zoom);
        QFETCH(QStringList, texts);
        QFETCH(QString, button);
        const auto id = static_cast<WindowId>(window);
        PlotterWindow &w = shownWindow(id);
        QVERIFY(QTest::qWaitForWindowActive(&w));
        press(w, texts, button);
        SurfaceWidget &surface = *surfaceOf(w);
        surface.setFocus();
        for (int i = 0; i < steps; ++i) {
            QTest::keyClick(&surface, Qt::Key_Equal, Qt::ControlModifier);
        }
        QCOMPARE(w.zoom(), zoom);
        QCOMPARE(sessionZoom(), zoom);
        // Each step is said under the picture and to a screen reader.
        QFETCH(QString, note);
        auto *said = w.findChild<QLabel *>(QStringLiteral("CommandNote"));
        QVERIFY(said != nullptr);
        QVERIFY(said->isVisible());
        QCOMPARE(said->text(), note);
        QCOMPARE(w.findChild<Announcer *>()->sentence(), note);
        const PlotterForm &form = w.form();
        const bool whole = zoom == std::floor(zoom);
        const auto scaled = [zoom](int twips) { return std::lround(twips / 15.0 * zoom); };
        QCOMPARE(w.width(), scaled(form.clientWidthTwips));
        QCOMPARE(w.height(), scaled(form.clientHeightTwips));
        for (const ControlSpec &control : form.controls) {
            QWidget *shown = w.findChild<QWidget *>(QString::fromUtf8(
                control.name.data(), static_cast<qsizetype>(control.name.size())));
            const QRect expected(static_cast<int>(scaled(control.leftTwips)),
                                 static_cast<int>(scaled(control.topTwips)),
                                 static_cast<int>(scaled(control.leftTwips + control.widthTwips) -
                                                  scaled(control.leftTwips)),
                                 static_cast<int>(scaled(control.topTwips + control.heightTwips) -
                                                  scaled(control.topTwips)));
            QCOMPARE(shown->geometry(), expected);
        }
        auto *build = w.findChild<QPushButton *>(button);
        QCOMPARE(build->font().pointSizeF(), 11.25 * zoom);

        const int dpr = static_cast<int>(std::ceil(qApp->devicePixelRatio()));
        const int scale = static_cast<int>(std::ceil(zoom * dpr));
        QCOMPARE(surface.surface().scale(), scale);
        if (whole) {
            QTemporaryDir folder;
            const QString png = folder.filePath(QStringLiteral("picture.png"));
            QStringList arguments = {
                QStringLiteral("--window"),
                QString::fromUtf8(form.className.data(),
                                  static_cast<qsizetype>(form.className.size())),
                QStringLiteral("--button"),
                button,
                QStringLiteral("--locale"),
                QStringLiteral("ru_RU"),
                QStringLiteral("--png"),
                png,
                QStringLiteral("--scale"),
                QString::number(scale)};
            for (int i = 0; i < texts.size(); ++i) {
                arguments << QStringLiteral("--text%1").arg(i + 1) << texts[i];
            }
            QProcess render;
            render.start(QStringLiteral(ZORVEL_RENDER), arguments);
            QVERIFY(render.waitForFinished(30000));
            QCOMPARE(render.exitCode(), 0);
            const QImage drawn = pixelsOf(QImage(png));
            QVERIFY(!drawn.isNull());
            QCOMPARE(pixelsOf(surface.surface().framed()), drawn);
            // On the screen, the drawing area shows the image pixel for pixel.
            const QImage screen = pixelsOf(surface.grab().toImage());
            const QRect area(surface.contentsRect().topLeft() * dpr,
                             surface.contentsRect().size() * dpr);
            QCOMPARE(screen.copy(area), pixelsOf(surface.surface().image()));
        }

        // The guide opens as large.
        QTest::keyClick(&surface, Qt::Key_F1);
        QCOMPARE(existingHelpWindow()->browser().font().pointSizeF(),
                 QApplication::font("QTextBrowser").pointSizeF() * zoom);
        existingHelpWindow()->close();

        // A window opened now opens at the session's zoom.
        PlotterWindow &other =
            shownWindow(id == WindowId::Linia ? WindowId::Stepen : WindowId::Linia);
        QCOMPARE(other.zoom(), zoom);
        QCOMPARE(other.width(), scaled(other.form().clientWidthTwips));
        QApplication::setActiveWindow(&w);
        QVERIFY(QTest::qWaitForWindowActive(&w));
        QTest::keyClick(&surface, Qt::Key_Minus, Qt::ControlModifier);
        QVERIFY(w.zoom() < zoom);
        QTest::keyClick(&surface, Qt::Key_0, Qt::ControlModifier);
        QCOMPARE(w.zoom(), 1.0);
        QCOMPARE(w.size(),
                 QSize(pixelsOf(form.clientWidthTwips), pixelsOf(form.clientHeightTwips)));
        QCOMPARE(surface.surface().scale(), dpr);
        const test::Reference reference = test::referencePress(
            id, build->objectName() == QStringLiteral("Command2") ? 1 : 0,
            [&texts] {
                std::vector<std::string> typed;
                for (const QString &text : texts) {
                    typed.push_back(text.toStdString());
                }
                return typed;
            }(),
            dpr);
        QCOMPARE(pixelsOf(surface.surface().image()), pixelsOf(reference.image));
    }

    // The picture's menu and a message box are as large as the windows at the session's zoom.
    void zoomStepsOfTheCommandLine_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<double>("step"); // 0: refused
        QTest::newRow("2") << QStringLiteral("2") << 2.0;
        QTest::newRow("1.5") << QStringLiteral("1.5") << 1.5;
        QTest::newRow("1,25 with a comma") << QStringLiteral("1,25") << 1.25;
        QTest::newRow("3") << QStringLiteral("3") << 3.0;
        QTest::newRow("no step between") << QStringLiteral("2.2") << 0.0;
        QTest::newRow("beyond the last") << QStringLiteral("4") << 0.0;
        QTest::newRow("a sign after") << QStringLiteral("2x") << 0.0;
        QTest::newRow("empty") << QString() << 0.0;
    }

    // --zoom takes the steps alone, written with a point or a comma.
    void zoomStepsOfTheCommandLine()
    {
        QFETCH(QString, text);
        QFETCH(double, step);
        const std::optional<double> read = zoomStepOf(text.toStdString());
        // A refused text gives no value, and 0.0 stands for that in the table; no accepted row has
        // 0 as its step.
        QCOMPARE(read.value_or(0.0), step);
    }

    void theMenuAndMessageBoxesGoWithTheZoom()
    {
        PlotterWindow &w = shownWindow(WindowId::Constanta);
        QVERIFY(QTest::qWaitForWindowActive(&w));
        SurfaceWidget &surface = *surfaceOf(w);
        for (int i = 0; i < 4; ++i) {
            QTest::keyClick(&surface, Qt::Key_Equal, Qt::ControlModifier);
        }
        QCOMPARE(w.zoom(), 2.0);
        // 50 is beyond the admitted values, the simplest way to make this window open a message
        // box.
        w.findChild<QLineEdit *>(QStringLiteral("Text1"))->setText(QStringLiteral("50"));
        double points = 0;
        QTimer answer;
        // The box is modal and keeps the click below from returning until it is answered, so its
        // font is read from a timer that fires while it is open; the timer then clicks OK. Had no
        // box opened, `points` would still be 0 and the comparison would fail.
        answer.setInterval(5);
        connect(&answer, &QTimer::timeout, [&] {
            if (auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget())) {
                points = box->font().pointSizeF();
                box->button(QMessageBox::Ok)->click();
            }
        });
        answer.start();
        QTest::mouseClick(w.findChild<QPushButton *>(QStringLiteral("Command1")), Qt::LeftButton);
        QCOMPARE(points, QApplication::font("QMessageBox").pointSizeF() * 2);

        double menuPoints = 0;
        QTimer closer;
        // The same way of looking for the menu, which is a popup and not a modal widget, so the
        // timer above does not see it. It is closed without a choice, and the font size is waited
        // for in case the menu opens without holding `sendEvent`.
        closer.setInterval(5);
        connect(&closer, &QTimer::timeout, [&] {
            if (auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget())) {
                menuPoints = menu->font().pointSizeF();
                menu->close();
            }
        });
        closer.start();
        QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(100, 100),
                                surface.mapToGlobal(QPoint(100, 100)));
        QApplication::sendEvent(&surface, &event);
        QTRY_VERIFY(menuPoints > 0);
        QCOMPARE(menuPoints, QApplication::font("QMenu").pointSizeF() * 2);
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
        // Installed before the field's menu is opened, because the entries take their texts when
        // the menu is made. The pointer owns the translator, and a translator leaves the
        // application when it is destroyed, so one row's language does not reach the next.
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
        // A Latin letter in an entry would mean a text the catalogue does not cover. The
        // shortcuts, which have Latin letters of their own, were already cut off by
        // `contextMenuTexts`.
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
            // The class name is copied into a string to get the closing zero that `newRow` needs.
            // The temporary lasts to the end of the statement, long enough for the row to take its
            // name from it.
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
            // Field by field, so that a window with several boxes, such as the quadratic one, has
            // the example in each of them. The description may go on after the advice with the
            // window's own note, hence `startsWith`.
            QCOMPARE(box->placeholderText(), example);
            QCOMPARE(box->toolTip(), advice);
            QVERIFY(accessibleText(box, QAccessible::Description).startsWith(advice));
        }
        // The example is drawn greyed in the empty box, and goes once something is typed.
        QLineEdit *box = boxes.front();
        // Three pictures of the same box: empty, with a 2, and emptied again. The first and last
        // have to be equal, so the example must come back just as it was.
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
        QTest::addColumn<QString>("name");
        QTest::addColumn<QStringList>("buttons"); // the build buttons' names, by buttonIndex
        const auto row = [](const char *title, int window, const char *name,
                            const QStringList &buttons) {
            QTest::newRow(title) << window << QString::fromUtf8(name) << buttons;
        };
        const auto id = [](WindowId window) { return static_cast<int>(window); };
        row("Begin", -1, "Зорвель", {});
        row("Constanta", id(WindowId::Constanta), "График постоянной функции y = b",
            {QStringLiteral("Строить график y = b")});
        row("Linia", id(WindowId::Linia), "График линейной функции y = kx + b",
            {QStringLiteral("Строить график y = kx + b")});
        row("Stepen", id(WindowId::Stepen), "График степенной функции y = x в степени n",
            {QStringLiteral("Строить график y = x в степени n")});
        row("Kvadrat", id(WindowId::Kvadrat),
            "График квадратичной функции y = ax в квадрате + bx + c",
            {QStringLiteral("Строить график y = ax в квадрате + bx + c")});
        row("Pokazatel", id(WindowId::Pokazatel), "График показательной функции y = a в степени x",
            {QStringLiteral("Строить график y = a в степени x")});
        row("Logarifm", id(WindowId::Logarifm),
            "График логарифмической функции y = логарифм x по основанию a",
            {QStringLiteral("Строить график y = логарифм x по основанию a")});
        row("Trigonometr", id(WindowId::Trigonometr),
            "Зорвель тригонометрических функций y = sin(kx), y = cos(kx), y = tg(kx)",
            {QStringLiteral("Строить график y = sin(kx)"),
             QStringLiteral("Строить график y = cos(kx)"),
             QStringLiteral("Строить график y = tg(kx)")});
    }

    // A screen reader is given each window and each build button with its formula in words,
    // while the title bar and the buttons show their captions as they were.
    void windowsAndThePictureHaveTheirRoles()
    {
        QFETCH(int, window);
        QFETCH(QString, name);
        QFETCH(QStringList, buttons);
        QWidget &w = window < 0 ? static_cast<QWidget &>(mainMenu())
                                : shownWindow(static_cast<WindowId>(window));
        QAccessibleInterface *face = QAccessible::queryAccessibleInterface(&w);
        QVERIFY(face != nullptr);
        QCOMPARE(face->role(), QAccessible::Window);
        QCOMPARE(face->text(QAccessible::Name), name);
        if (window < 0) {
            QCOMPARE(w.windowTitle(), name);
            return;
        }
        const PlotterForm &form = formOf(static_cast<WindowId>(window));
        QCOMPARE(w.windowTitle(),
                 QString::fromUtf8(form.title.data(), static_cast<qsizetype>(form.title.size())));
        const std::vector<const ControlSpec *> builds =
            test::controlsOf(form, ControlKind::BuildButton);
        QCOMPARE(builds.size(), static_cast<std::size_t>(buttons.size()));
        for (const ControlSpec *build : builds) {
            auto *button = w.findChild<QPushButton *>(
                QString::fromUtf8(build->name.data(), static_cast<qsizetype>(build->name.size())));
            QAccessibleInterface *spoken = QAccessible::queryAccessibleInterface(button);
            QCOMPARE(spoken->role(), QAccessible::Button);
            QCOMPARE(spoken->text(QAccessible::Name), buttons.at(build->buttonIndex));
            QCOMPARE(button->text(), QString::fromUtf8(build->text.data(),
                                                       static_cast<qsizetype>(build->text.size())));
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
        // Taken from the form because the object name differs between windows: `Command2` is the
        // return button of the constant window but the cosine button of the trigonometric one.
        const std::string_view backName =
            test::controlsOf(w.form(), ControlKind::ReturnButton).front()->name;
        auto *back = w.findChild<QPushButton *>(
            QString::fromUtf8(backName.data(), static_cast<qsizetype>(backName.size())));
        QVERIFY(back != nullptr && back->text() == QStringLiteral("Вернуться"));
        QTRY_VERIFY(surface.hasFocus());
        // The mark's width is given in the widget's pixels and the grabs are in device pixels, so
        // at ratio 2 the ring to look for is twice as wide.
        const int ring = kFocusMarkPixels * static_cast<int>(std::ceil(qApp->devicePixelRatio()));
        // Two moves of the focus give all six pictures. The surface is taken with the focus while
        // both buttons are plain; moving to the build button gives its focused picture and the
        // surface's plain one; the last move gives the return button. Grabbing in another order
        // would catch a control in the wrong state.
        const QImage surfaceFocused = grabbed(surface);
        const QImage buildPlain = grabbed(*build);
        const QImage backPlain = grabbed(*back);
        build->setFocus(Qt::TabFocusReason);
        QVERIFY(build->hasFocus());
        const QImage buildFocused = grabbed(*build);
        const QImage surfacePlain = grabbed(surface);
        // Given as by the mouse, where the build button got the focus as by Tab: the mark has to
        // show whichever way the focus came.
        back->setFocus(Qt::MouseFocusReason);
        const QImage backFocused = grabbed(*back);

        // The colour inside the ring is read from the corner of the drawing area, which is blank
        // here because nothing has been drawn yet.
        const QColor white = surface.surface().pixelColour(0, 0);
        verifyFocusMark(surfaceFocused, surfacePlain, ring, white, false);
        if (QTest::currentTestFailed()) {
            return;
        }
        // Fusion shades a button's face a little differently with the focus.
        verifyFocusMark(buildFocused, buildPlain, ring, colourOf(kPlotterButtonBack), true);
        if (QTest::currentTestFailed()) {
            return;
        }
        verifyFocusMark(backFocused, backPlain, ring, colourOf(kPlotterButtonBack), true);
    }

    // At 2 × the focus mark is twice as wide, on the picture's border and along a button's edge.
    void focusMarkGoesWithTheZoom()
    {
        PlotterWindow &w = shownWindow(WindowId::Linia);
        QVERIFY(QTest::qWaitForWindowActive(&w));
        // Set on the window directly, before the surface takes the focus, so that all the pictures
        // below are taken at the same size.
        w.setZoom(2.0);
        SurfaceWidget &surface = *surfaceOf(w);
        auto *build = w.findChild<QPushButton *>(QStringLiteral("Command1"));
        surface.setFocus();
        QTRY_VERIFY(surface.hasFocus());
        const QImage surfaceFocused = grabbed(surface);
        const QImage buildPlain = grabbed(*build);
        build->setFocus(Qt::TabFocusReason);
        const QImage buildFocused = grabbed(*build);
        const QImage surfacePlain = grabbed(surface);
        // The zoom and the device pixel ratio multiply: at 2 × on a screen of ratio 2 the ring is
        // four times `kFocusMarkPixels` wide.
        const int ring =
            2 * kFocusMarkPixels * static_cast<int>(std::ceil(qApp->devicePixelRatio()));
        verifyFocusMark(surfaceFocused, surfacePlain, ring, surface.surface().pixelColour(0, 0),
                        false);
        if (QTest::currentTestFailed()) {
            return;
        }
        verifyFocusMark(buildFocused, buildPlain, ring, kPlotterButtonBack, true);
    }

    void menuButtonsMarkTheFocus()
    {
        Begin &menu = mainMenu();
        menu.show();
        QApplication::setActiveWindow(&menu);
        QVERIFY(QTest::qWaitForWindowActive(&menu));
        // The buttons come in the order they were made, and the test expects Tab to lead from the
        // first to the second; the check on the focus below fails if the two orders part.
        const QList<QPushButton *> buttons = menu.findChildren<QPushButton *>();
        QPushButton *first = buttons.front();
        QPushButton *second = buttons.at(1);
        first->setFocus();
        // Taken while the first button has the focus, as the plain picture to set against the one
        // after Tab.
        const QImage secondPlain = grabbed(*second);
        QTest::keyClick(first, Qt::Key_Tab);
        QVERIFY(second->hasFocus());
        const int ring = kFocusMarkPixels * static_cast<int>(std::ceil(qApp->devicePixelRatio()));
        verifyFocusMark(grabbed(*second), secondPlain, ring, colourOf(kMenuButtonBack), true);
    }
};

} // namespace zorvel

// Makes the `main` that sets up the application and runs the class. The class has `Q_OBJECT` and
// is defined in a source file, so the code moc writes for it has to be included after it, on the
// next line.
QTEST_MAIN(zorvel::DesktopTest)
#include "desktop_test.moc"

// The shell driven as a user drives it: menu buttons, build buttons, "Вернуться", the close box,
// typed texts and message boxes, on the real windows under the offscreen platform.

#include "app/begin.h"
#include "app/look.h"
#include "app/surface_widget.h"
#include "app/windows.h"
#include "tests/support/paint/pixels.h"
#include "tests/support/ui/message_answerer.h"
#include "tests/support/ui/program.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <functional>

namespace zorvel
{
namespace
{

using test::MessageAnswerer;
using test::SeenMessage;

// Looks only inside the given window, because names such as Text1 recur in several windows. The
// result is null when that window has no such field, and callers that use it at once count on the
// name being right.
QLineEdit *field(QWidget &window, const char *name)
{
    return window.findChild<QLineEdit *>(QString::fromLatin1(name));
}

// Names belong to their window: Command2 in the menu opens the trigonometric window, while
// Command2 in the constant window is the button that hides it. Passing the wrong window finds a
// different button or null.
QPushButton *button(QWidget &window, const char *name)
{
    return window.findChild<QPushButton *>(QString::fromLatin1(name));
}

// How many pixels of the drawing area have the colour.
int countPixels(PlotterWindow &window, const QColor &colour)
{
    // Counts in the surface's own image rather than in a grab of the widget, so what the screen
    // adds around or over the picture is left out.
    return test::countPixels(window.surfaceWidget().surface(), colour);
}

using test::kRedPixel;

} // namespace

// QTest runs the private slots as tests in the order they are declared, feeding each one the rows
// of the slot with the same name plus _data. The tests share one main menu, while the plotter
// windows are dropped between them.
class ShellTest : public QObject
{
    Q_OBJECT

private slots:

    // Runs once, before the first test. No test opens the main menu itself; they all take it from
    // mainMenu() and click it straight away.
    void initTestCase() { test::startProgram(); }

    // Runs after every test and after every data row. Hidden windows keep their texts, picture and
    // place, so without this a later test could start from what an earlier one typed.
    void cleanup() { test::discardPlotterWindows(); }

    // Each row pairs a menu button with the object name of the window it must open and the caption
    // it must show. The button numbers do not follow the order on the screen: Command2 comes last.
    void menuButtonsOpenTheirWindows_data()
    {
        QTest::addColumn<QString>("control");
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("caption");
        QTest::newRow("Command1") << "Command1"
                                  << "Constanta"
                                  << "Постоянная функция";
        QTest::newRow("Command4") << "Command4"
                                  << "Linia"
                                  << "Линейная функция";
        QTest::newRow("Command5") << "Command5"
                                  << "Stepen"
                                  << "Степенная функция";
        QTest::newRow("Command6") << "Command6"
                                  << "Kvadrat"
                                  << "Квадратичная функция";
        QTest::newRow("Command7") << "Command7"
                                  << "Pokazatel"
                                  << "Показательная функция";
        QTest::newRow("Command8") << "Command8"
                                  << "Logarifm"
                                  << "Логарифмическая функция";
        QTest::newRow("Command2 at the bottom") << "Command2"
                                                << "Trigonometr"
                                                << "Тригонометрические функции";
    }

    void menuButtonsOpenTheirWindows()
    {
        QFETCH(QString, control);
        QFETCH(QString, window);
        QFETCH(QString, caption);
        QPushButton *menuButton = mainMenu().findChild<QPushButton *>(control);
        QVERIFY(menuButton != nullptr);
        QCOMPARE(menuButton->text(), caption);
        QTest::mouseClick(menuButton, Qt::LeftButton);
        const std::optional<WindowId> id = windowNamed(window.toStdString());
        QVERIFY(id.has_value());
        // Asked through the lookup that can give null: plotterWindow() returns a reference, so it
        // could not report that the click had opened nothing.
        PlotterWindow *opened = existingPlotterWindow(*id);
        QVERIFY(opened != nullptr);
        QVERIFY(opened->isVisible());
        QCOMPARE(opened->objectName(), window);
    }

    // Pins the menu's layout to the pixel: a changed size, gap or button order has to be changed
    // here as well.
    void mainMenuForm()
    {
        Begin &menu = mainMenu();
        QCOMPARE(menu.windowTitle(), QStringLiteral("Зорвель"));
        QCOMPARE(menu.size(), QSize(585, 520));
        // Equal minimum and maximum sizes mean that the user cannot resize the menu.
        QCOMPARE(menu.minimumSize(), menu.maximumSize());
        const char *order[] = {"Command1", "Command4", "Command5", "Command6",
                               "Command7", "Command8", "Command2"};
        // Top edge of the next button, moved 72 pixels each time: 16, 88, 160 and so on to 448.
        // With a height of 49 the last button ends at 497, inside the form's 520.
        int top = 16;
        QWidget *previous = nullptr;
        for (const char *name : order) {
            QPushButton *b = button(menu, name);
            QVERIFY(b != nullptr);
            QCOMPARE(b->geometry(), QRect(104, top, 369, 49));
            if (previous != nullptr) {
                // The next widget in the chain has to be the next button itself, so even a widget
                // that takes no focus, put between two of them, fails the test.
                QCOMPARE(previous->nextInFocusChain(), b);
            }
            previous = b;
            top += 72;
        }
        // The loop finds only the buttons it names; the count catches an extra one.
        QCOMPARE(menu.findChildren<QPushButton *>().size(), 7);
    }

    void openCreatesOnceAndReuses()
    {
        PlotterWindow &first = plotterWindow(WindowId::Stepen);
        first.open();
        PlotterWindow &second = plotterWindow(WindowId::Stepen);
        second.open();
        QCOMPARE(&first, &second);
        // The window must also be of the class made for this id, not merely some plotter window.
        QVERIFY(dynamic_cast<Stepen *>(&first) != nullptr);
    }

    // A menu click for a window already on the screen must neither redraw it nor clear its fields.
    void openOfAShownWindowKeepsItsPicture()
    {
        PlotterWindow &window = plotterWindow(WindowId::Constanta);
        window.open();
        field(window, "Text1")->setText(QStringLiteral("5"));
        window.press(0);
        const int red = countPixels(window, kRedPixel);
        // Proves that a line was drawn. Without it, an empty picture before and after would
        // compare equal, 0 with 0, and the test would pass for nothing.
        QVERIFY(red > 400);
        QTest::mouseClick(button(mainMenu(), "Command1"), Qt::LeftButton);
        QCOMPARE(countPixels(window, kRedPixel), red);
        QCOMPARE(field(window, "Text1")->text(), QStringLiteral("5"));
    }

    void returnThenOpenKeepsTheTextsAndThePicture()
    {
        PlotterWindow &window = plotterWindow(WindowId::Constanta);
        window.open();
        field(window, "Text1")->setText(QStringLiteral("-20"));
        QTest::mouseClick(button(window, "Command1"), Qt::LeftButton);
        const int red = countPixels(window, kRedPixel);
        // This button only hides the window: the object lives on with its texts and picture, which
        // is why the reference is still good below. The close box, tested further down, destroys
        // it.
        QTest::mouseClick(button(window, "Command2"), Qt::LeftButton);
        QVERIFY(!window.isVisible());
        QTest::mouseClick(button(mainMenu(), "Command1"), Qt::LeftButton);
        // The same address shows that the hidden window was brought back and not replaced by a new
        // one filled alike.
        QCOMPARE(&plotterWindow(WindowId::Constanta), &window);
        QVERIFY(window.isVisible());
        QCOMPARE(field(window, "Text1")->text(), QStringLiteral("-20"));
        QCOMPARE(countPixels(window, kRedPixel), red);
    }

    void returnThenOpenKeepsThePlaceAndTheSize()
    {
        PlotterWindow &window = plotterWindow(WindowId::Logarifm);
        window.open();
        // Place and size both change, each by its own amount, so a window that came back at its
        // first place or in its first size would be noticed.
        const QRect moved(window.x() + 70, window.y() + 40, window.width() + 30,
                          window.height() + 20);
        window.setGeometry(moved);
        QTest::mouseClick(button(window, "Command2"), Qt::LeftButton);
        QVERIFY(!window.isVisible());
        QTest::mouseClick(button(mainMenu(), "Command8"), Qt::LeftButton);
        QVERIFY(window.isVisible());
        QCOMPARE(window.geometry(), moved);
        // Opened again while shown, it stays where it is.
        QTest::mouseClick(button(mainMenu(), "Command8"), Qt::LeftButton);
        QCOMPARE(window.geometry(), moved);
    }

    void closeBoxDiscardsAndOpenCreatesAnew()
    {
        PlotterWindow &window = plotterWindow(WindowId::Constanta);
        window.open();
        field(window, "Text1")->setText(QStringLiteral("3"));
        window.press(0);
        // The guarded pointer turns null when the window is destroyed. The plain reference would
        // dangle, so `window` must not be used after the close.
        QPointer<PlotterWindow> old(&window);
        QVERIFY(window.close());
        // A deletion put off until later waits for the event loop, which does not run inside a
        // test function. Sending the pending deletions by hand makes it happen now.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(old.isNull());
        QTest::mouseClick(button(mainMenu(), "Command1"), Qt::LeftButton);
        // Fetched anew and judged by its empty field and picture, not by its address: the new
        // window may be given the memory of the old one.
        PlotterWindow &fresh = plotterWindow(WindowId::Constanta);
        QVERIFY(fresh.isVisible());
        QVERIFY(field(fresh, "Text1")->text().isEmpty());
        QCOMPARE(countPixels(fresh, kRedPixel), 0);
        // Every pixel of the 469 × 477 drawing area has the corner's colour, so nothing at all is
        // drawn, in red or in any other colour.
        QCOMPARE(countPixels(fresh, fresh.surfaceWidget().surface().pixelColour(0, 0)), 469 * 477);
    }

    void severalWindowsWorkIndependently()
    {
        PlotterWindow &constant = plotterWindow(WindowId::Constanta);
        PlotterWindow &power = plotterWindow(WindowId::Stepen);
        constant.open();
        power.open();
        field(constant, "Text1")->setText(QStringLiteral("1"));
        field(power, "Text1")->setText(QStringLiteral("2"));
        constant.press(0);
        // Counted between the two presses, so that a stroke the second window drew into the first
        // one's picture would change the number.
        const int red = countPixels(constant, kRedPixel);
        power.press(0);
        QCOMPARE(countPixels(constant, kRedPixel), red);
        QCOMPARE(field(constant, "Text1")->text(), QStringLiteral("1"));
        QVERIFY(mainMenu().isVisible());
        QVERIFY(button(mainMenu(), "Command4")->isEnabled());
    }

    void everyFormIsBuiltAsItsData_data()
    {
        QTest::addColumn<int>("window");
        // The column has to be declared before the rows are added, with the name and type that
        // QFETCH asks for below.
        test::addWindowRows();
    }

    void everyFormIsBuiltAsItsData()
    {
        QFETCH(int, window);
        PlotterWindow &w = plotterWindow(static_cast<WindowId>(window));
        w.open();
        const PlotterForm &form = w.form();
        // Text in the form data is passed with its length, since a string view need not end in a
        // zero byte.
        QCOMPARE(w.windowTitle(),
                 QString::fromUtf8(form.title.data(), static_cast<qsizetype>(form.title.size())));
        // There are 1440 twips to an inch and 96 pixels, hence 15 twips to a pixel: 1560 twips
        // give 104 pixels. The division drops any remainder.
        QCOMPARE(w.size(), QSize(form.clientWidthTwips / 15, form.clientHeightTwips / 15));
        for (const ControlSpec &control : form.controls) {
            const QString name =
                QString::fromUtf8(control.name.data(), static_cast<qsizetype>(control.name.size()));
            // Searched as a plain QWidget, so one loop serves every kind of control; the casts
            // below add the checks for buttons and labels.
            QWidget *widget = w.findChild<QWidget *>(name);
            QVERIFY2(widget != nullptr, qPrintable(name));
            QCOMPARE(widget->geometry(), QRect(control.leftTwips / 15, control.topTwips / 15,
                                               control.widthTwips / 15, control.heightTwips / 15));
            if (auto *b = qobject_cast<QPushButton *>(widget)) {
                // In a dialog, a default or auto-default button can be pressed by Enter while the
                // focus is elsewhere; neither property may be set here.
                QVERIFY(!b->isDefault());
                QVERIFY(!b->autoDefault());
                QCOMPARE(b->palette().color(QPalette::Button), QColor(255, 192, 128));
            }
            if (auto *label = qobject_cast<QLabel *>(widget)) {
                // A label shows its text after laidOutText(), so the expected text goes through
                // the same function.
                QCOMPARE(label->text(),
                         laidOutText(QString::fromUtf8(
                             control.text.data(), static_cast<qsizetype>(control.text.size()))));
            }
        }
        QCOMPARE(w.palette().color(QPalette::Window), QColor(255, 255, 128));

        // The focus order: from the surface, the controls that take the focus, as listed.
        QWidget *current = w.findChild<QWidget *>(QStringLiteral("Picture1"));
        QVERIFY(current != nullptr);
        // The focus is checked only while the window is active, because the application's focus
        // widget belongs to the active window; otherwise this line passes.
        QCOMPARE(QApplication::focusWidget() == current || !w.isActiveWindow(), true);
        QStringList order{current->objectName()};
        // The focus chain is a ring that also holds labels and the window itself. The walk ends on
        // returning to the surface and keeps only the visible widgets of this window that Tab can
        // reach.
        for (QWidget *next = current->nextInFocusChain(); next != current;
             next = next->nextInFocusChain()) {
            if ((next->focusPolicy() & Qt::TabFocus) != 0 && next->isVisibleTo(&w) &&
                next->window() == &w && next != &w) {
                order << next->objectName();
            }
        }
        QStringList expected;
        for (std::string_view name : form.focusOrder) {
            expected << QString::fromUtf8(name.data(), static_cast<qsizetype>(name.size()));
        }
        // The walk starts its list with Picture1, so the form's focus order has to begin with it
        // too.
        QCOMPARE(order, expected);
    }

    void refusalShowsTheProgramsMessageBox()
    {
        PlotterWindow &window = plotterWindow(WindowId::Constanta);
        window.open();
        // 50 lies outside the accepted range of -38 to 39; the next test draws 39, its upper end.
        field(window, "Text1")->setText(QStringLiteral("50"));
        // Must exist before the click: the box is shown and answered while the click is still
        // being handled, so its record is ready on the next line.
        MessageAnswerer watcher;
        QTest::mouseClick(button(window, "Command1"), Qt::LeftButton);
        QCOMPARE(watcher.seen().size(), std::size_t(1));
        const SeenMessage &seen = watcher.seen().front();
        QCOMPARE(seen.title, QStringLiteral("Зорвель"));
        QCOMPARE(seen.text, QStringLiteral("Введите число от -38 до 39!"));
        QCOMPARE(seen.buttons, 1);
        QCOMPARE(seen.okText, QStringLiteral("ОК")); // Cyrillic
        QVERIFY(seen.iconless);
        // A refused text stays in the field for the user to correct.
        QCOMPARE(field(window, "Text1")->text(), QStringLiteral("50"));
    }

    void constantLineOnItsRow()
    {
        // b = 39 in the upper band: the red line lies on the top row of the drawing area.
        PlotterWindow &window = plotterWindow(WindowId::Constanta);
        window.open();
        field(window, "Text1")->setText(QStringLiteral("39"));
        window.press(0);
        const ImageSurface &surface = window.surfaceWidget().surface();
        // Samples every 40th column. Row 0 must be red and row 1 must not, so a line one pixel
        // lower or two pixels thick fails.
        for (int x = 0; x < surface.widthPixels(); x += 40) {
            if (x != 234) {
                QCOMPARE(surface.pixelColour(x, 0), kRedPixel);
                QVERIFY(surface.pixelColour(x, 1) != kRedPixel);
            }
        }
    }

    // `box` is the field's object name, while the message names the letter shown to the user:
    // Text3 of the quadratic window is c.
    void unreadableNumberNamesItsFieldAndKeepsThePicture_data()
    {
        QTest::addColumn<int>("window");
        QTest::addColumn<QString>("box");
        QTest::addColumn<QString>("message");
        QTest::newRow("linear k") << static_cast<int>(WindowId::Linia) << "Text1"
                                  << "Введите число в поле k, например 1,5";
        QTest::newRow("linear b") << static_cast<int>(WindowId::Linia) << "Text2"
                                  << "Введите число в поле b, например 1,5";
        QTest::newRow("power n") << static_cast<int>(WindowId::Stepen) << "Text1"
                                 << "Введите число в поле n, например 1,5";
        QTest::newRow("quadratic c") << static_cast<int>(WindowId::Kvadrat) << "Text3"
                                     << "Введите число в поле c, например 1,5";
    }

    void unreadableNumberNamesItsFieldAndKeepsThePicture()
    {
        QFETCH(int, window);
        QFETCH(QString, box);
        QFETCH(QString, message);
        PlotterWindow &w = plotterWindow(static_cast<WindowId>(window));
        w.open();
        // Every field first gets a readable number, so the one spoilt below is the only possible
        // cause of the message.
        for (QLineEdit *edit : w.findChildren<QLineEdit *>()) {
            edit->setText(QStringLiteral("1"));
        }
        // A QImage held by value keeps these pixels even if the surface is painted on afterwards.
        const QImage before = w.surfaceWidget().surface().image();
        QLineEdit *bad = w.findChild<QLineEdit *>(box);
        // Written with a point, which the program does not read as a number: the messages give 1,5
        // with a comma as the example.
        bad->setText(QStringLiteral("1.5"));
        MessageAnswerer watcher;
        w.press(0);
        QCOMPARE(watcher.seen().size(), std::size_t(1));
        QCOMPARE(watcher.seen().front().text, message);
        QCOMPARE(w.surfaceWidget().surface().image(), before);
        QCOMPARE(bad->text(), QStringLiteral("1.5"));
        // The whole text is selected, so the next key typed replaces it.
        QCOMPARE(bad->selectedText(), QStringLiteral("1.5"));
        // Asks the window for its own focus widget, which it remembers even when it is not the
        // active window.
        QCOMPARE(w.focusWidget(), bad);
    }
};

} // namespace zorvel

// Makes the QApplication that widgets need before any test runs. The moc include below it is
// required because a class with Q_OBJECT is defined in a source file, not in a header.
QTEST_MAIN(zorvel::ShellTest)
#include "shell_test.moc"

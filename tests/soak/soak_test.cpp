// The running program under a pupil's hands: one application, a thousand seeded random actions
// across every window (Open from the main menu, typing anything into any box, the build buttons,
// Enter and Esc in a box, "Вернуться", the close box), message boxes dismissed as a user would.
// After every action nothing is left modal, no window exists twice, and every surface shows
// exactly what the core draws for the texts that were pressed; afterwards every window still
// builds a known press, checked on its pixels, and hundreds of message boxes in one window leave
// the live heap as it was.
//
// ZORVEL_SOAK_SEED picks another seed for an exploratory run; a failure names the seed and the
// last actions.

#include "app/begin.h"
#include "app/look.h"
#include "app/message_box.h"
#include "app/surface_widget.h"
#include "app/windows.h"
#include "locale/system_locale.h"
#include "numbers/messages.h"
#include "paint/image_surface.h"
#include "paint/qt_text.h"
#include "plotters/registry.h"
#include "tests/support/paint/pixels.h"
#include "tests/support/ui/message_answerer.h"
#include "tests/support/ui/program.h"
#include "tests/support/ui/reference_press.h"
#include "tests/support/ui/text_maker.h"

#include <QApplication>
#include <QLineEdit>
#include <QMessageBox>
#include <QProxyStyle>
#include <QPushButton>
#include <QScopeGuard>
#include <QTest>
#include <QTimer>

#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <random>
#include <string>
#include <vector>

#ifdef __SANITIZE_ADDRESS__
extern "C" std::size_t __sanitizer_get_current_allocated_bytes();
#else
#include <malloc.h>
#endif

namespace zorvel
{
namespace
{

constexpr int kActions = 1000;
constexpr std::uint32_t kDefaultSeed = 20240606;

using test::controlsOf;
using test::freshSurface;
using test::menuButtonOf;
using test::MessageAnswerer;
using test::Reference;
using test::referencePress;
using test::SeenMessage;
using test::TextMaker;

// The bytes the program holds on the heap now, as its allocator counts them.
std::size_t liveHeapBytes()
{
#ifdef __SANITIZE_ADDRESS__
    return __sanitizer_get_current_allocated_bytes();
#else
    return mallinfo2().uordblks;
#endif
}

// The program's style as a desktop shows it that puts an icon on every dialog button (a plain
// X11 desktop does; the offscreen platform does not).
class ButtonIconStyle final : public QProxyStyle
{
public:
    ButtonIconStyle() : QProxyStyle(QStringLiteral("Fusion")) {}

    int styleHint(StyleHint hint, const QStyleOption *option, const QWidget *widget,
                  QStyleHintReturn *data) const override
    {
        return hint == SH_DialogButtonBox_ButtonsHaveIcons
                   ? 1
                   : QProxyStyle::styleHint(hint, option, widget, data);
    }
};

// What the soak expects of each window: whether it exists and is shown, the texts of its boxes,
// the picture on its surface.
struct WindowModel {
    bool exists = false;
    bool shown = false;
    std::vector<QString> texts;
    QImage image;
};

struct PressTally {
    int pictures = 0;
    int messages = 0;
    int unreadable = 0;
};

} // namespace

class SoakTest : public QObject
{
    Q_OBJECT

private slots:

    void initTestCase() { test::startProgram(); }

    void thousandRandomActions()
    {
        m_seed = kDefaultSeed;
        if (qEnvironmentVariableIsSet("ZORVEL_SOAK_SEED")) {
            m_seed = static_cast<std::uint32_t>(qEnvironmentVariableIntValue("ZORVEL_SOAK_SEED"));
        }
        qInfo("soak seed %u, %d actions", m_seed, kActions);
        m_random.seed(m_seed);
        MessageAnswerer answerer(m_random);
        m_answerer = &answerer;
        TextMaker texts(m_random);

        for (int action = 0; action < kActions; ++action) {
            const QString error = act(action, texts);
            QVERIFY2(error.isEmpty(), qPrintable(failure(error)));
            const QString state = checkEveryWindow();
            QVERIFY2(state.isEmpty(), qPrintable(failure(state)));
        }
        m_answerer = nullptr;

        QString tally;
        for (WindowId id : kAllWindows) {
            const PressTally &t = m_tally[static_cast<std::size_t>(id)];
            tally += QStringLiteral(" %1 %2/%3/%4")
                         .arg(qtText(formOf(id).className))
                         .arg(t.pictures)
                         .arg(t.messages)
                         .arg(t.unreadable);
        }
        qInfo("presses (pictures/messages/unreadable boxes):%s", qPrintable(tally));
        // A soak in which few presses drew or few were refused has tried little; the default seed
        // is one with pictures in every window too (another seed, for exploring, may have none in
        // one window).
        int pictures = 0;
        int messages = 0;
        for (const PressTally &t : m_tally) {
            pictures += t.pictures;
            messages += t.messages;
            QVERIFY2(m_seed != kDefaultSeed || t.pictures >= 3, qPrintable(tally));
        }
        QVERIFY2(pictures >= 50 && messages >= 50, qPrintable(tally));
    }

    void everyWindowStillBuildsAKnownPress_data()
    {
        QTest::addColumn<int>("window");
        QTest::addColumn<QStringList>("texts");
        QTest::addColumn<QString>("button");
        // The coordinate window of the press, worked out from the window's rule.
        QTest::addColumn<QRectF>("coordinates");
        QTest::addColumn<QList<QPointF>>("curvePoints");
        QTest::addColumn<QList<QPointF>>("axisPoints");
        // Constant b = 5 in the middle band: (-13, 13)-(13, -13).
        QTest::newRow("Constanta b=5")
            << static_cast<int>(WindowId::Constanta) << QStringList{QStringLiteral("5")}
            << "Command1" << QRectF(QPointF(-13, 13), QPointF(13, -13))
            << QList<QPointF>{{-10, 5}, {10, 5}} << QList<QPointF>{{-6.5, 0}, {0, 9.5}};
        // y = x, b in the middle band: (-13, 13)-(13, -13).
        QTest::newRow("Linia k=1 b=0")
            << static_cast<int>(WindowId::Linia)
            << QStringList{QStringLiteral("1"), QStringLiteral("0")} << "Command1"
            << QRectF(QPointF(-13, 13), QPointF(13, -13)) << QList<QPointF>{{5, 5}, {-9, -9}}
            << QList<QPointF>{{-6.5, 0}, {0, 9.5}};
        // y = x^2 in the power window's fixed window.
        QTest::newRow("Stepen n=2")
            << static_cast<int>(WindowId::Stepen) << QStringList{QStringLiteral("2")} << "Command1"
            << QRectF(QPointF(-13, 13), QPointF(13, -13)) << QList<QPointF>{{2, 4}, {-3, 9}}
            << QList<QPointF>{{-6.5, 0}, {0, -9.5}};
        // y = x^2 again, as the upward parabola's centre case draws it.
        QTest::newRow("Kvadrat a=1 b=0 c=0")
            << static_cast<int>(WindowId::Kvadrat)
            << QStringList{QStringLiteral("1"), QStringLiteral("0"), QStringLiteral("0")}
            << "Command1" << QRectF(QPointF(-13, 13), QPointF(13, -13))
            << QList<QPointF>{{2, 4}, {-3, 9}} << QList<QPointF>{{-6.5, 0}, {0, -9.5}};
        // y = 2^x: the window reaches a^5 = 32 up and down.
        QTest::newRow("Pokazatel a=2")
            << static_cast<int>(WindowId::Pokazatel) << QStringList{QStringLiteral("2")}
            << "Command1" << QRectF(QPointF(-5, 32), QPointF(5, -32))
            << QList<QPointF>{{3, 8}, {4, 16}} << QList<QPointF>{{0.5, 0}, {0, -16}};
        // y = log2 x in (-1, 13)-(12, -13).
        QTest::newRow("Logarifm a=2")
            << static_cast<int>(WindowId::Logarifm) << QStringList{QStringLiteral("2")}
            << "Command1" << QRectF(QPointF(-1, 13), QPointF(12, -13))
            << QList<QPointF>{{8, 3}, {2, 1}} << QList<QPointF>{{-0.5, 0}, {0, 9.5}};
        // y = sin x in (-3.14, 2)-(3.14, -2).
        QTest::newRow("Trigonometr sin k=1")
            << static_cast<int>(WindowId::Trigonometr) << QStringList{QStringLiteral("1")}
            << "Command1" << QRectF(QPointF(-3.14, 2), QPointF(3.14, -2))
            << QList<QPointF>{{1.5707963, 1}, {-1.5707963, -1}}
            << QList<QPointF>{{-2.355, 0}, {0, 1.5}};
    }

    void everyWindowStillBuildsAKnownPress()
    {
        QFETCH(int, window);
        QFETCH(QStringList, texts);
        QFETCH(QString, button);
        QFETCH(QRectF, coordinates);
        QFETCH(QList<QPointF>, curvePoints);
        QFETCH(QList<QPointF>, axisPoints);
        const auto id = static_cast<WindowId>(window);
        QTest::mouseClick(
            mainMenu().findChild<QPushButton *>(QString::fromLatin1(menuButtonOf(id))),
            Qt::LeftButton);
        PlotterWindow *w = existingPlotterWindow(id);
        QVERIFY(w != nullptr && w->isVisible());
        const PlotterForm &form = w->form();
        for (std::size_t i = 0; i < form.fields.size(); ++i) {
            w->findChild<QLineEdit *>(qtText(form.fields[i].textBox))
                ->setText(texts.at(static_cast<qsizetype>(i)));
        }
        std::mt19937 quiet(1);
        MessageAnswerer answerer(quiet);
        QTest::mouseClick(w->findChild<QPushButton *>(button), Qt::LeftButton);
        QCOMPARE(answerer.seen().size(), std::size_t(0));

        const ImageSurface &surface = w->surfaceWidget().surface();
        const QColor red(test::kRedPixel);
        const QColor fore = systemColour(SystemColour::ButtonText);
        // A point lies on the pixel whose square holds it; one pixel either way is allowed.
        const auto near = [&](QPointF user, const QColor &colour) {
            const double x =
                (user.x() - coordinates.left()) / coordinates.width() * surface.widthPixels();
            const double y =
                (user.y() - coordinates.top()) / coordinates.height() * surface.heightPixels();
            const int column = static_cast<int>(std::floor(x));
            const int row = static_cast<int>(std::floor(y));
            for (int dy = -1; dy <= 1; ++dy) {
                for (int dx = -1; dx <= 1; ++dx) {
                    if (surface.pixelColour(column + dx, row + dy) == colour) {
                        return true;
                    }
                }
            }
            return false;
        };
        for (const QPointF &point : curvePoints) {
            QVERIFY2(near(point, red),
                     qPrintable(
                         QStringLiteral("no red curve at (%1, %2)").arg(point.x()).arg(point.y())));
        }
        for (const QPointF &point : axisPoints) {
            QVERIFY2(
                near(point, fore),
                qPrintable(QStringLiteral("no axis at (%1, %2)").arg(point.x()).arg(point.y())));
        }
    }

    void noWindowIsLeftDuplicatedOrHalfDrawn()
    {
        QVERIFY(QApplication::activeModalWidget() == nullptr);
        for (WindowId id : kAllWindows) {
            int instances = 0;
            for (QWidget *widget : QApplication::topLevelWidgets()) {
                instances += widget->objectName() == qtText(formOf(id).className) ? 1 : 0;
            }
            QVERIFY2(instances <= 1, formOf(id).className.data());
        }
    }

    // Refusal after refusal in one window: every message box, drawn as the screen shows it and
    // answered, is given back whole. Once the first boxes have filled Qt's caches, hundreds more
    // leave the live heap as it was (a box left behind costs about 2 KB). Drawn in the style of
    // a desktop whose dialog buttons have icons, where a box has the most to leave behind.
    void manyMessageBoxesLeaveNothingBehind()
    {
        QApplication::setStyle(new ButtonIconStyle);
        const auto restore = qScopeGuard([] { setUpApplicationLook(); });
        PlotterWindow &w = plotterWindow(WindowId::Constanta);
        w.open();
        w.findChild<QLineEdit *>(QStringLiteral("Text1"))->setText(QStringLiteral("50"));
        auto *build = w.findChild<QPushButton *>(QStringLiteral("Command1"));
        int boxes = 0;
        QTimer answerer;
        answerer.setInterval(0);
        connect(&answerer, &QTimer::timeout, [&boxes] {
            if (auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget())) {
                box->grab();
                ++boxes;
                box->button(QMessageBox::Ok)->click();
            }
        });
        answerer.start();
        const auto refuse = [build](int presses) {
            for (int i = 0; i < presses; ++i) {
                QTest::mouseClick(build, Qt::LeftButton);
            }
        };
        refuse(50);
        const std::size_t before = liveHeapBytes();
        constexpr int kPresses = 400;
        refuse(kPresses);
        const std::size_t after = liveHeapBytes();
        QCOMPARE(boxes, 50 + kPresses);
        qInfo("live heap before and after %d message boxes: %zu and %zu bytes", kPresses, before,
              after);
        constexpr std::size_t kSlackBytes = 64 * 1024;
        QVERIFY2(after < before + kSlackBytes,
                 qPrintable(QStringLiteral("%1 boxes grew the live heap from %2 to %3 bytes")
                                .arg(kPresses)
                                .arg(before)
                                .arg(after)));
    }

private:
    std::size_t pick(std::size_t n)
    {
        return std::uniform_int_distribution<std::size_t>(0, n - 1)(m_random);
    }

    WindowModel &model(WindowId id) { return m_models[static_cast<std::size_t>(id)]; }

    void record(const QString &what)
    {
        m_history.push_back(what);
        if (m_history.size() > 12) {
            m_history.pop_front();
        }
    }

    QString failure(const QString &error) const
    {
        QString text = QStringLiteral("seed %1: %2\nthe last actions:").arg(m_seed).arg(error);
        for (const QString &line : m_history) {
            text += QStringLiteral("\n  ") + line;
        }
        return text;
    }

    std::vector<WindowId> shownWindows()
    {
        std::vector<WindowId> shown;
        for (WindowId id : kAllWindows) {
            if (model(id).shown) {
                shown.push_back(id);
            }
        }
        return shown;
    }

    QString act(int action, TextMaker &texts)
    {
        const std::vector<WindowId> shown = shownWindows();
        const std::size_t roll = pick(100);
        if (shown.empty() || roll < 15) {
            return open(kAllWindows[pick(kAllWindows.size())]);
        }
        const WindowId id = shown[pick(shown.size())];
        if (roll < 37) {
            // 6 is a multiple of every window's number of boxes: each box is as likely.
            return type(id, pick(6), texts.make());
        }
        if (roll < 45) {
            return typeAnExample(id, texts);
        }
        if (roll < 75) {
            return build(id, action);
        }
        if (roll < 85) {
            return keyInABox(id);
        }
        if (roll < 93) {
            return returnToMenu(id);
        }
        return closeBox(id);
    }

    QString open(WindowId id)
    {
        const QString name = qtText(formOf(id).className);
        record(QStringLiteral("Open %1").arg(name));
        WindowModel &m = model(id);
        const bool fresh = !m.exists;
        QTest::mouseClick(
            mainMenu().findChild<QPushButton *>(QString::fromLatin1(menuButtonOf(id))),
            Qt::LeftButton);
        PlotterWindow *w = existingPlotterWindow(id);
        if (w == nullptr || !w->isVisible()) {
            return QStringLiteral("%1 is not shown after Open").arg(name);
        }
        if (fresh) {
            m.exists = true;
            m.texts.assign(formOf(id).fields.size(), QString());
            m.image = freshSurface(formOf(id), w->surfaceWidget().surface().scale()).image();
        }
        m.shown = true;
        return {};
    }

    // A number in every box of the window, as a pupil types a whole example.
    QString typeAnExample(WindowId id, TextMaker &texts)
    {
        for (std::size_t field = 0; field < formOf(id).fields.size(); ++field) {
            const QString error = type(id, field, texts.number());
            if (!error.isEmpty()) {
                return error;
            }
        }
        return {};
    }

    QString type(WindowId id, std::size_t anyField, const QString &text)
    {
        PlotterWindow *w = existingPlotterWindow(id);
        const PlotterForm &form = formOf(id);
        const std::size_t field = anyField % form.fields.size();
        QLineEdit *box = w->findChild<QLineEdit *>(qtText(form.fields[field].textBox));
        WindowModel &m = model(id);
        // Typed key by key where the text is plain ASCII (a test key is a Latin-1 character);
        // anything else arrives as a paste would.
        bool printable = true;
        for (QChar c : text) {
            printable = printable && c.unicode() >= 0x20 && c.unicode() < 0x7f;
        }
        const bool keys = printable && pick(3) == 0;
        const bool append = keys && pick(2) == 0;
        record(QStringLiteral("%1 %2: %3 \"%4\"")
                   .arg(qtText(form.className), qtText(form.fields[field].textBox),
                        keys ? (append ? QStringLiteral("type after") : QStringLiteral("type"))
                             : QStringLiteral("paste"),
                        text));
        if (keys) {
            if (!append) {
                box->clear();
            }
            // Keys replace a selection (the shell selects an unreadable box's text), else they
            // go in at the cursor.
            QString expected = box->text();
            if (text.isEmpty()) {
                // No key at all: the selection stays.
            } else if (box->hasSelectedText()) {
                expected.replace(box->selectionStart(), box->selectedText().size(), text);
            } else {
                expected.insert(box->cursorPosition(), text);
            }
            QTest::keyClicks(box, text);
            m.texts[field] = expected;
        } else {
            box->setText(text);
            m.texts[field] = text;
        }
        if (box->text() != m.texts[field]) {
            return QStringLiteral("the box holds \"%1\" where \"%2\" was typed")
                .arg(box->text(), m.texts[field]);
        }
        return {};
    }

    QString build(WindowId id, int action)
    {
        PlotterWindow *w = existingPlotterWindow(id);
        const PlotterForm &form = formOf(id);
        const std::vector<const ControlSpec *> buttons = controlsOf(form, ControlKind::BuildButton);
        const ControlSpec &button = *buttons[pick(buttons.size())];
        record(QStringLiteral("%1 %2 (action %3)")
                   .arg(qtText(form.className), qtText(button.name))
                   .arg(action));

        std::vector<std::string> typed;
        for (const EntryField &field : form.fields) {
            typed.push_back(w->findChild<QLineEdit *>(qtText(field.textBox))->text().toStdString());
        }
        ImageSurface &surface = w->surfaceWidget().surface();
        const Reference reference = referencePress(id, button.buttonIndex, typed, surface.scale());
        const std::size_t messagesBefore = m_answerer->seen().size();

        QTest::mouseClick(w->findChild<QPushButton *>(qtText(button.name)), Qt::LeftButton);

        if (!m_answerer->stuck().isEmpty()) {
            return QStringLiteral("a message box did not close on %1").arg(m_answerer->stuck());
        }
        const std::size_t shownMessages = m_answerer->seen().size() - messagesBefore;
        if (shownMessages != (reference.result.message ? 1u : 0u)) {
            return QStringLiteral("%1 message boxes where the core says %2")
                .arg(shownMessages)
                .arg(reference.result.message ? 1 : 0);
        }
        if (reference.result.message) {
            const SeenMessage &seen = m_answerer->seen().back();
            const QString expected =
                qtText(messageText(*reference.result.message, systemLocaleFacts()));
            if (seen.title != programTitle() || seen.text != expected) {
                return QStringLiteral("the box \"%1\" said \"%2\" where \"%3\" was due")
                    .arg(seen.title, seen.text, expected);
            }
        } else if (!reference.result.drew) {
            return QStringLiteral("the press ended with neither a picture nor a message");
        }
        PressTally &tally = m_tally[static_cast<std::size_t>(id)];
        tally.pictures += reference.result.drew ? 1 : 0;
        tally.messages += reference.result.message ? 1 : 0;
        tally.unreadable += reference.result.unreadField ? 1 : 0;
        // A press that clears the surface leaves exactly the core's picture; one that does not
        // (a refusal shown over the picture, an unreadable box) leaves the picture as it was.
        WindowModel &m = model(id);
        if (reference.result.cleared) {
            m.image = reference.image;
        }
        if (surface.image() != m.image) {
            return QStringLiteral("the surface is not the picture of the press");
        }
        if (reference.result.unreadField) {
            const auto index = static_cast<std::size_t>(*reference.result.unreadField);
            QWidget *box = w->findChild<QLineEdit *>(qtText(form.fields[index].textBox));
            if (w->focusWidget() != box) {
                return QStringLiteral("the focus is not in the unreadable box");
            }
        }
        if (!w->isVisible()) {
            return QStringLiteral("the window is gone after its press");
        }
        return {};
    }

    QString keyInABox(WindowId id)
    {
        PlotterWindow *w = existingPlotterWindow(id);
        const PlotterForm &form = formOf(id);
        const std::size_t field = pick(form.fields.size());
        static constexpr Qt::Key kKeys[] = {Qt::Key_Return, Qt::Key_Enter, Qt::Key_Escape};
        const Qt::Key key = kKeys[pick(std::size(kKeys))];
        record(QStringLiteral("%1 %2: key %3")
                   .arg(qtText(form.className), qtText(form.fields[field].textBox))
                   .arg(static_cast<int>(key), 0, 16));
        const std::size_t messagesBefore = m_answerer->seen().size();
        QLineEdit *box = w->findChild<QLineEdit *>(qtText(form.fields[field].textBox));
        box->setFocus();
        QTest::keyClick(box, key);
        // No button is a default or cancel button: nothing is pressed, nothing is hidden.
        if (m_answerer->seen().size() != messagesBefore) {
            return QStringLiteral("a key in a box pressed a build button");
        }
        if (!w->isVisible()) {
            return QStringLiteral("a key in a box hid the window");
        }
        return {};
    }

    QString returnToMenu(WindowId id)
    {
        PlotterWindow *w = existingPlotterWindow(id);
        const PlotterForm &form = formOf(id);
        const ControlSpec &button = *controlsOf(form, ControlKind::ReturnButton).front();
        record(
            QStringLiteral("%1 %2 (Вернуться)").arg(qtText(form.className), qtText(button.name)));
        QTest::mouseClick(w->findChild<QPushButton *>(qtText(button.name)), Qt::LeftButton);
        if (w->isVisible() || existingPlotterWindow(id) != w) {
            return QStringLiteral("Вернуться did not hide the window and keep it");
        }
        model(id).shown = false;
        return {};
    }

    QString closeBox(WindowId id)
    {
        PlotterWindow *w = existingPlotterWindow(id);
        record(QStringLiteral("%1 close box").arg(qtText(formOf(id).className)));
        if (!w->close()) {
            return QStringLiteral("the close box did not close the window");
        }
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        if (existingPlotterWindow(id) != nullptr) {
            return QStringLiteral("the closed window still exists");
        }
        model(id) = WindowModel{};
        return {};
    }

    // After every action: nothing modal is left, the main menu is shown, each window exists at
    // most once and shows what the model says: its texts and its picture.
    QString checkEveryWindow()
    {
        if (QApplication::activeModalWidget() != nullptr) {
            return QStringLiteral("a modal window is left open");
        }
        if (!mainMenu().isVisible()) {
            return QStringLiteral("the main menu is gone");
        }
        for (WindowId id : kAllWindows) {
            const QString name = qtText(formOf(id).className);
            int instances = 0;
            for (QWidget *widget : QApplication::topLevelWidgets()) {
                instances += widget->objectName() == name ? 1 : 0;
            }
            const WindowModel &m = model(id);
            PlotterWindow *w = existingPlotterWindow(id);
            if (instances != (m.exists ? 1 : 0) || (w != nullptr) != m.exists) {
                return QStringLiteral("%1 exists %2 times").arg(name).arg(instances);
            }
            if (w == nullptr) {
                continue;
            }
            if (w->isVisible() != m.shown) {
                return QStringLiteral("%1 is %2")
                    .arg(name, m.shown ? QStringLiteral("hidden") : QStringLiteral("shown"));
            }
            const PlotterForm &form = formOf(id);
            for (std::size_t i = 0; i < form.fields.size(); ++i) {
                if (w->findChild<QLineEdit *>(qtText(form.fields[i].textBox))->text() !=
                    m.texts[i]) {
                    return QStringLiteral("%1 lost the text of %2")
                        .arg(name, qtText(form.fields[i].textBox));
                }
            }
            if (w->surfaceWidget().surface().image() != m.image) {
                return QStringLiteral("%1 shows another picture than its last press").arg(name);
            }
        }
        return {};
    }

    std::uint32_t m_seed = kDefaultSeed;
    std::mt19937 m_random;
    MessageAnswerer *m_answerer = nullptr;
    std::array<WindowModel, kAllWindows.size()> m_models;
    std::array<PressTally, kAllWindows.size()> m_tally;
    std::deque<QString> m_history;
};

} // namespace zorvel

QTEST_MAIN(zorvel::SoakTest)
#include "soak_test.moc"

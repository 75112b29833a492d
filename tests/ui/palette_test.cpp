// The windows under the desktop's palettes, offscreen, measured on their pixels: under a dark
// palette (the colours of a common dark scheme), a high-contrast one and the program's own light
// one, every label, button caption, box text and empty box's example of the main menu and of
// every plotter window, and the axes and tick labels of each picture after the window's typical
// press, stand out from the pixels behind them by the contrast the accessibility guidelines ask
// (4.5:1, and 7:1 for high contrast). Under a dark palette the picture is dark with light axes.

#include "app/begin.h"
#include "app/look.h"
#include "app/surface_widget.h"
#include "app/windows.h"
#include "paint/qt_text.h"
#include "plotters/window_unit.h"
#include "tests/support/paint/pixels.h"
#include "tests/support/ui/controls.h"
#include "tests/support/ui/program.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QPushButton>
#include <QTest>

#include <cmath>
#include <map>

namespace zorvel
{
namespace
{

// The contrast of two colours, worked out here from the guidelines' formula.
double measuredContrast(QRgb first, QRgb second)
{
    const auto luminance = [](QRgb colour) {
        const auto part = [](int value) {
            const double c = value / 255.0;
            return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
        };
        return 0.2126 * part(qRed(colour)) + 0.7152 * part(qGreen(colour)) +
               0.0722 * part(qBlue(colour));
    };
    const double a = luminance(first);
    const double b = luminance(second);
    return (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05);
}

// One palette from its colours in the order of QPalette's roles, WindowText to PlaceholderText,
// the same in every colour group.
QPalette paletteOf(const std::vector<QRgb> &colours)
{
    QPalette palette;
    for (std::size_t role = 0; role < colours.size(); ++role) {
        palette.setColor(static_cast<QPalette::ColorRole>(role), QColor::fromRgba(colours[role]));
    }
    return palette;
}

// A dark scheme as a desktop's theme tool ships it: white text on grey-black windows, a white
// highlighted text and button text.
QPalette darkPalette()
{
    return paletteOf({0xffffffff, 0xff424245, 0xff979797, 0xff5e5c5b, 0xff302f2e, 0xff4a4947,
                      0xffffffff, 0xffffffff, 0xffffffff, 0xff3d3d3d, 0xff222020, 0xffe7e4e0,
                      0xff12608a, 0xfff9f9f9, 0xff0986d3, 0xffa70b06, 0xff5c5b5a, 0xffffffff,
                      0xff3f3f36, 0xffffffff, 0x80ffffff});
}

// White on black, with black highlighted text on cyan.
QPalette highContrastPalette()
{
    return paletteOf({0xffffffff, 0xff000000, 0xffffffff, 0xffc0c0c0, 0xff808080, 0xffa0a0a0,
                      0xffffffff, 0xffffffff, 0xffffffff, 0xff000000, 0xff000000, 0xff000000,
                      0xff1aebff, 0xff000000, 0xffffff00, 0xff00ff00, 0xff101010, 0xffffffff,
                      0xff000000, 0xffffffff, 0xffc0c0c0});
}

// The colour most pixels of the part have.
QRgb commonest(const QImage &part)
{
    std::map<QRgb, int> counts;
    for (int y = 0; y < part.height(); ++y) {
        for (int x = 0; x < part.width(); ++x) {
            ++counts[part.pixel(x, y) | 0xff000000U];
        }
    }
    QRgb best = 0;
    int most = -1;
    for (const auto &[colour, count] : counts) {
        if (count > most) {
            best = colour;
            most = count;
        }
    }
    return best;
}

// How many pixels of the part stand out from its commonest colour by `contrast` or more: the
// strokes of a text drawn in a colour that reads on its back.
int pixelsStandingOut(const QImage &part, double contrast)
{
    const QRgb back = commonest(part);
    int count = 0;
    for (int y = 0; y < part.height(); ++y) {
        for (int x = 0; x < part.width(); ++x) {
            if (measuredContrast(part.pixel(x, y), back) >= contrast) {
                ++count;
            }
        }
    }
    return count;
}

// The part of the window's picture where `widget` stands, inside its frame.
QImage partOf(const QImage &shot, const QWidget &widget, int insetPixels)
{
    const qreal ratio = shot.devicePixelRatio();
    const QRect place = QRect(widget.mapTo(widget.window(), QPoint(0, 0)), widget.size())
                            .adjusted(insetPixels, insetPixels, -insetPixels, -insetPixels);
    return shot.copy(QRect((place.topLeft() * ratio), (place.size() * ratio)));
}

// Every text of the window (labels, button captions, box texts) checked on the window's pixels.
void verifyTextsStandOut(QWidget &window, double contrast)
{
    const QImage shot = window.grab().toImage().convertToFormat(QImage::Format_RGB32);
    // A stroke or two of the smallest text, "1" in a box.
    const int fewest = 6;
    for (QLabel *label : window.findChildren<QLabel *>()) {
        if (label->isVisible() && !label->text().isEmpty()) {
            QVERIFY2(pixelsStandingOut(partOf(shot, *label, 0), contrast) >= fewest,
                     qPrintable(label->objectName() + QLatin1Char(' ') + label->text()));
        }
    }
    for (QPushButton *button : window.findChildren<QPushButton *>()) {
        QVERIFY2(pixelsStandingOut(partOf(shot, *button, 4), contrast) >= fewest,
                 qPrintable(button->objectName()));
    }
    for (QLineEdit *box : window.findChildren<QLineEdit *>()) {
        QVERIFY2(pixelsStandingOut(partOf(shot, *box, 3), contrast) >= fewest,
                 qPrintable(box->objectName()));
    }
}

} // namespace

class PaletteTest final : public QObject
{
    Q_OBJECT

private:
    QPalette m_original;

private slots:

    void initTestCase()
    {
        test::startProgram();
        m_original = QApplication::palette();
    }

    void cleanup()
    {
        test::discardPlotterWindows();
        QApplication::setPalette(m_original);
    }

    void cleanupTestCase() { destroyAllWindows(); }

    void everyTextAndThePictureReads_data()
    {
        QTest::addColumn<QPalette>("palette");
        QTest::addColumn<double>("contrast");
        QTest::addColumn<int>("window");
        QTest::addColumn<bool>("darkPicture");
        for (const auto &[name, palette, contrast, dark] :
             {std::tuple{"dark", darkPalette(), 4.5, true},
              std::tuple{"high contrast", highContrastPalette(), 7.0, true},
              std::tuple{"the program's own", m_original, 4.5, false}}) {
            for (WindowId id : kAllWindows) {
                QTest::addRow("%s %s", name, std::string(formOf(id).className).c_str())
                    << palette << contrast << static_cast<int>(id) << dark;
            }
        }
    }

    void everyTextAndThePictureReads()
    {
        QFETCH(QPalette, palette);
        QFETCH(double, contrast);
        QFETCH(int, window);
        QFETCH(bool, darkPicture);
        QApplication::setPalette(palette);
        const auto id = static_cast<WindowId>(window);
        PlotterWindow &w = plotterWindow(id);
        w.open();
        // The empty boxes' examples («1,5»).
        const QImage empty = w.grab().toImage().convertToFormat(QImage::Format_RGB32);
        for (QLineEdit *box : w.findChildren<QLineEdit *>()) {
            QVERIFY(box->text().isEmpty() && !box->placeholderText().isEmpty());
            QVERIFY2(pixelsStandingOut(partOf(empty, *box, 3), contrast) >= 6,
                     qPrintable(box->objectName()));
        }
        QStringList texts;
        for (std::string_view text : unitOf(id).typicalPress.texts) {
            texts << qtText(text);
        }
        test::press(w, texts, qtText(unitOf(id).typicalPress.button));
        verifyTextsStandOut(w, contrast);

        // The picture: its back colour, and its axes and labels in the commonest other colour
        // but the curve's red.
        const QImage picture =
            test::surfaceOf(w)->surface().image().convertToFormat(QImage::Format_RGB32);
        const QRgb back = commonest(picture);
        const QRgb red = QColor(test::kRedPixel).rgb();
        std::map<QRgb, int> others;
        for (int y = 0; y < picture.height(); ++y) {
            for (int x = 0; x < picture.width(); ++x) {
                const QRgb pixel = picture.pixel(x, y);
                if (pixel != back && pixel != red) {
                    ++others[pixel];
                }
            }
        }
        const auto axes = std::max_element(others.begin(), others.end(),
                                           [](auto a, auto b) { return a.second < b.second; });
        QVERIFY(axes != others.end());
        QVERIFY2(
            measuredContrast(axes->first, back) >= contrast,
            qPrintable(QColor(axes->first).name() + QStringLiteral(" on ") + QColor(back).name()));
        // A dark palette's picture is dark, not the form's white; the light one's is white.
        QCOMPARE(qGray(back) < 128, darkPicture);
    }

    void theMainMenuReads_data()
    {
        QTest::addColumn<QPalette>("palette");
        QTest::addColumn<double>("contrast");
        QTest::newRow("dark") << darkPalette() << 4.5;
        QTest::newRow("high contrast") << highContrastPalette() << 7.0;
    }

    void theMainMenuReads()
    {
        QFETCH(QPalette, palette);
        QFETCH(double, contrast);
        QApplication::setPalette(palette);
        mainMenu().show();
        verifyTextsStandOut(mainMenu(), contrast);
    }

    // A palette changed while a window shows its picture: the picture is drawn again in the new
    // palette's colours, with the same points.
    void aPictureFollowsAChangeOfPalette()
    {
        PlotterWindow &w = plotterWindow(WindowId::Kvadrat);
        w.open();
        test::press(w, {QStringLiteral("1"), QStringLiteral("-2"), QStringLiteral("-3")});
        const QImage light = test::surfaceOf(w)->surface().image();
        QCOMPARE(QColor(commonest(light)), QColor(Qt::white));
        QApplication::setPalette(darkPalette());
        QCoreApplication::processEvents();
        const QImage dark = test::surfaceOf(w)->surface().image();
        QCOMPARE(QColor(commonest(dark)), QColor(0x3d, 0x3d, 0x3d));
        QCOMPARE(test::countPixels(dark, test::kRedPixel),
                 test::countPixels(light, test::kRedPixel));
        QApplication::setPalette(m_original);
        QCoreApplication::processEvents();
        QCOMPARE(test::surfaceOf(w)->surface().image(), light);
    }
};

} // namespace zorvel

QTEST_MAIN(zorvel::PaletteTest)
#include "palette_test.moc"

#include "paint/image_surface.h"
#include "tests/support/paint/pixels.h"

#include <QFont>
#include <QGuiApplication>

#include <cmath>
#include <gtest/gtest.h>

namespace zorvel::test
{
namespace
{

// The drawing area of the constant window: 469 x 477 pixels inside its border.
constexpr int kWidth = 469;
constexpr int kHeight = 477;
const QColor kBack(Qt::white);
const QColor kFore(Qt::black);
const QColor kCurve(255, 0, 0);

class ImageSurfaceTest : public ::testing::Test
{
protected:
    ImageSurface surface{kWidth, kHeight, kBack, kFore, QFont()};

    int countColour(const QColor &colour) const { return countPixels(surface, colour); }

    int rowOfLine(int column) const
    {
        for (int y = 0; y < kHeight; ++y) {
            if (surface.pixelColour(column, y) == kFore) {
                return y;
            }
        }
        return -1;
    }
};

TEST_F(ImageSurfaceTest, LineAtTheWindowsTopLiesOnTheTopRow)
{
    surface.Scale(-13, 39, 13, 13);
    surface.Line(-13, 39, 13, 39);
    EXPECT_EQ(rowOfLine(10), 0);
    EXPECT_EQ(rowOfLine(kWidth - 1), 0);
    EXPECT_EQ(countColour(kFore), kWidth);
}

TEST_F(ImageSurfaceTest, LineAtTheWindowsBottomIsCutOff)
{
    surface.Scale(-13, 39, 13, 13);
    surface.Line(-13, 13, 13, 13);
    EXPECT_EQ(countColour(kFore), 0);
}

TEST_F(ImageSurfaceTest, ClsKeepsTheCoordinateWindow)
{
    surface.Scale(-13, 13, 13, -13);
    surface.PSet(5, 5, kRed);
    surface.Cls();
    EXPECT_EQ(countColour(kCurve), 0);
    // The origin of the old window is the centre of the drawing area.
    surface.Line(-13, 0, 13, 0);
    EXPECT_EQ(rowOfLine(100), static_cast<int>(kHeight / 2.0));
}

TEST_F(ImageSurfaceTest, PointSetsOnePixelAndOutsideTheWindowNone)
{
    surface.Scale(-13, 13, 13, -13);
    surface.PSet(0, 0, kRed);
    EXPECT_EQ(countColour(kCurve), 1);
    EXPECT_EQ(surface.pixelColour(static_cast<int>(kWidth / 2.0), static_cast<int>(kHeight / 2.0)),
              kCurve);
    surface.PSet(13.5f, 0, kRed);
    surface.PSet(0, -13, kRed); // the bottom edge itself lies just outside
    surface.PSet(0, 1e30f, kRed);
    EXPECT_EQ(countColour(kCurve), 1);
}

TEST_F(ImageSurfaceTest, FarOffLinesAreClippedNotLost)
{
    surface.Scale(-13, 13, 13, -13);
    // A segment with both ends far beyond the window still crosses it.
    surface.Line(-1e30f, 0, 1e30f, 0);
    EXPECT_EQ(countColour(kFore), kWidth);
}

TEST_F(ImageSurfaceTest, LabelHangsDownAndRightFromTheCurrentPoint)
{
    surface.Scale(-13, 13, 13, -13);
    surface.Line(0, 0, 0, 0); // moves the current point to the centre
    surface.Print(" 8 ");
    int left = kWidth;
    int top = kHeight;
    for (int y = 0; y < kHeight; ++y) {
        for (int x = 0; x < kWidth; ++x) {
            if (surface.pixelColour(x, y) != kBack && !(x == 234 && y == 238)) {
                left = std::min(left, x);
                top = std::min(top, y);
            }
        }
    }
    // The digit stands right of the point by a blank's width, and below it.
    EXPECT_GT(left, 234);
    EXPECT_GE(top, 238);
    EXPECT_LT(top, 238 + 30);
}

TEST_F(ImageSurfaceTest, ScaledSurfaceDrawsBlocksOfDevicePixels)
{
    ImageSurface big(10, 10, kBack, kFore, QFont(), 3);
    big.Scale(0, 10, 10, 0);
    big.PSet(2.5f, 7.5f, kRed); // the pixel (2, 2)
    EXPECT_EQ(big.image().size(), QSize(30, 30));
    for (int y = 6; y < 9; ++y) {
        for (int x = 6; x < 9; ++x) {
            EXPECT_EQ(QColor(big.image().pixel(x, y)), kCurve);
        }
    }
    EXPECT_EQ(QColor(big.image().pixel(9, 6)), kBack);
}

// A copy of the picture taken between two steps keeps its pixels while the surface draws on.
TEST_F(ImageSurfaceTest, ACopyOfThePictureStaysAsItWas)
{
    surface.Scale(-13, 13, 13, -13);
    surface.Line(-13, 0, 13, 0);
    const QImage copy = surface.image();
    const QImage unchanged = copy.copy();
    surface.PSet(5, 5, kRed);
    surface.Line(0, 13, 0, -13);
    surface.Print(" 8 ");
    EXPECT_EQ(copy, unchanged);
    EXPECT_NE(surface.image(), unchanged);
    EXPECT_EQ(countColour(kCurve), 1);
}

// At x = 24.5 of the window 0..49, four pixels wide, the offset is exactly 2: the point lies on
// the left edge of pixel 2, and that pixel's square holds it; a hair to the left it is pixel 1's.
// (The product 24.5 * (4 / 49) falls a hair short of 2, so the surface must not work the offsets
// out that way.)
TEST(ImageSurfaceEdges, PointOnAPixelEdgeFallsOnThePixelBeyondIt)
{
    ImageSurface small(4, 4, kBack, kFore, QFont());
    small.Scale(0, 49, 49, 0);
    small.PSet(24.5f, 24.5f, kRed);
    small.PSet(std::nextafter(24.5f, 0.0f), 36.75f, kRed);
    small.PSet(49, 24.5f, kRed); // the right edge itself lies just outside
    int red = 0;
    for (int y = 0; y < 4; ++y) {
        for (int x = 0; x < 4; ++x) {
            red += small.pixelColour(x, y) == kCurve ? 1 : 0;
        }
    }
    EXPECT_EQ(red, 2);
    EXPECT_EQ(small.pixelColour(2, 2), kCurve);
    EXPECT_EQ(small.pixelColour(1, 1), kCurve);
}

// Three device pixels per pixel: a line, a label and the framed picture stand on the blocks of
// their pixels, as points do.
TEST(ScaledImageSurface, LinesLabelsAndFrameStandOnTheBlocksOfTheirPixels)
{
    constexpr int kScale = 3;
    ImageSurface big(20, 20, kBack, kFore, QFont(), kScale);
    big.Scale(0, 20, 20, 0);
    big.Line(2.5f, 17.5f, 12.5f, 17.5f); // the pixels (2, 2) to (12, 2)
    const QImage &lined = big.image();
    for (int y = 0; y < lined.height(); ++y) {
        for (int x = 0; x < lined.width(); ++x) {
            const bool onLine =
                x >= 2 * kScale && x < 13 * kScale && y >= 2 * kScale && y < 3 * kScale;
            ASSERT_EQ(QColor(lined.pixel(x, y)), onLine ? kFore : kBack) << x << ", " << y;
        }
    }

    big.Cls();
    big.Line(4.5f, 10.5f, 4.5f, 10.5f); // moves the current point to the pixel (4, 9)
    big.Print(" 8 ");
    const QImage &labelled = big.image();
    int left = labelled.width();
    int top = labelled.height();
    for (int y = 0; y < labelled.height(); ++y) {
        for (int x = 0; x < labelled.width(); ++x) {
            if (QColor(labelled.pixel(x, y)) != kBack && !(x / kScale == 4 && y / kScale == 9)) {
                left = std::min(left, x);
                top = std::min(top, y);
            }
        }
    }
    EXPECT_GE(left, 4 * kScale);
    EXPECT_LT(left, 4 * kScale + 10 * kScale);
    EXPECT_GE(top, 9 * kScale);
    EXPECT_LT(top, 9 * kScale + 10 * kScale);

    big.Cls();
    big.PSet(0.5f, 19.5f, kRed); // the pixel (0, 0)
    const QImage frame = big.framed();
    const int border = 2 * kScale;
    EXPECT_EQ(frame.size(), QSize(20 * kScale + 2 * border, 20 * kScale + 2 * border));
    EXPECT_EQ(QColor(frame.pixel(border, border)), kCurve);
    EXPECT_EQ(QColor(frame.pixel(border + kScale - 1, border + kScale - 1)), kCurve);
    EXPECT_EQ(QColor(frame.pixel(border + kScale, border)), kBack);
    // The sunken border: its outer ring one pixel (three device pixels) wide, then its inner ring.
    EXPECT_EQ(QColor(frame.pixel(kScale - 1, border)), QColor(160, 160, 160));
    EXPECT_EQ(QColor(frame.pixel(kScale, border)), QColor(105, 105, 105));
    EXPECT_EQ(QColor(frame.pixel(border - 1, border)), QColor(105, 105, 105));
}

} // namespace
} // namespace zorvel::test

int main(int argc, char **argv)
{
    // The test lister runs this too, without the test's environment.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QGuiApplication application(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}

#include "surface/image_surface.h"

#include <QFont>
#include <QGuiApplication>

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

    int countColour(const QColor &colour) const
    {
        int n = 0;
        for (int y = 0; y < kHeight; ++y) {
            for (int x = 0; x < kWidth; ++x) {
                n += surface.pixelColour(x, y) == colour ? 1 : 0;
            }
        }
        return n;
    }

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

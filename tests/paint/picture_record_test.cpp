// The record of a picture played back, and the device surface that draws it on any paint device:
// both give the image surface's pixels exactly.

#include "paint/image_surface.h"
#include "paint/painter_surface.h"
#include "surface/picture_record.h"
#include "surface/tee_surface.h"

#include <QImage>
#include <QPainter>

#include <functional>
#include <gtest/gtest.h>
#include <vector>

namespace zorvel::test
{
namespace
{

constexpr int kWidth = 120;
constexpr int kHeight = 90;
const QColor kBack(Qt::white);
const QColor kFore(Qt::black);

// Axes, marks with labels, a curve in two runs and single points of two colours, over the
// picture of an earlier window that a Cls wiped.
void drawPresses(PlotSurface &s)
{
    s.Line(15, 15, 900, 600); // in twips, before any Scale
    s.Cls();
    s.Scale(-6, 4, 6, -4);
    s.Line(-6, 0, 6, 0);
    s.Line(0, 4, 0, -4);
    for (int i = -5; i <= 5; ++i) {
        s.Line(static_cast<float>(i), -0.1f, static_cast<float>(i), 0.1f);
        s.Print(std::to_string(i));
    }
    std::vector<CurvePoint> curve;
    for (double x = -6; x <= 6; x += 0.01) {
        curve.push_back({static_cast<float>(x), static_cast<float>(x * x / 4 - 2)});
    }
    s.PSetRun(std::span<const CurvePoint>(curve).first(curve.size() / 2), kRed);
    s.PSetRun(std::span<const CurvePoint>(curve).subspan(curve.size() / 2), kRed);
    s.PSet(1.0f, 1.0f, 0x00FF00u);
    s.PSet(1.0f, 1.0f, kRed); // the last colour of a pixel is the one it shows
    s.PSet(2.0f, 1.0f, 0x00FF00u);
    s.Line(-6, 4, 6, -4); // a diagonal over the points
}

QImage imageOf(const ImageSurface &surface)
{
    QImage image = surface.image().convertToFormat(QImage::Format_RGB32);
    image.setDevicePixelRatio(1.0);
    return image;
}

TEST(PictureOnOtherSurfaces, RecordPlayedBackIsThePicture)
{
    ImageSurface original(kWidth, kHeight, kBack, kFore, QFont());
    PictureRecord record;
    EXPECT_TRUE(record.empty());
    TeeSurface both(original, record);
    drawPresses(both);
    EXPECT_FALSE(record.empty());

    // Played back on a surface that showed something else under another window.
    ImageSurface copy(kWidth, kHeight, kBack, kFore, QFont());
    copy.Scale(0, 0, 1, 1);
    copy.Line(0, 0.5f, 1, 0.5f);
    record.replay(copy);
    EXPECT_TRUE(imageOf(copy) == imageOf(original));

    // A Cls empties the picture and the record, and keeps the window for what follows.
    both.Cls();
    EXPECT_TRUE(record.empty());
    both.Line(-6, 1, 6, 1);
    ImageSurface after(kWidth, kHeight, kBack, kFore, QFont());
    record.replay(after);
    EXPECT_TRUE(imageOf(after) == imageOf(original));
}

TEST(PictureOnOtherSurfaces, DeviceSurfaceOnAnImageDrawsTheImageSurfacesPixels)
{
    ImageSurface expected(kWidth, kHeight, kBack, kFore, QFont());
    drawPresses(expected);
    QImage device(kWidth, kHeight, QImage::Format_RGB32);
    device.fill(Qt::gray);
    {
        QPainter painter(&device);
        DeviceSurface surface(painter, kWidth, kHeight, kBack, kFore, QFont());
        drawPresses(surface);
    }
    const QImage image = imageOf(expected);
    int differing = 0;
    for (int y = 0; y < kHeight; ++y) {
        for (int x = 0; x < kWidth; ++x) {
            if (device.pixel(x, y) != image.pixel(x, y)) {
                ++differing;
                ADD_FAILURE() << x << ", " << y << ": " << std::hex << device.pixel(x, y) << " "
                              << image.pixel(x, y);
            }
        }
    }
    EXPECT_EQ(differing, 0);
}

} // namespace
} // namespace zorvel::test

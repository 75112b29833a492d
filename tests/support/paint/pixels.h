#pragma once

// The pixels of a picture as the tests look at them: the colours of the program's pictures and
// how many pixels of a picture have one.

#include "paint/image_surface.h"

#include <QColor>
#include <QImage>
#include <QRgb>

namespace zorvel::test
{

// The curve's colour, the axes' and labels' colour in the program's look, and white.
constexpr QRgb kRedPixel = qRgb(255, 0, 0);
constexpr QRgb kBlackPixel = qRgb(0, 0, 0);
constexpr QRgb kWhitePixel = qRgb(255, 255, 255);

// How many pixels of the image have the colour (alpha included).
inline int countPixels(const QImage &image, const QColor &colour)
{
    int n = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            n += image.pixelColor(x, y) == colour ? 1 : 0;
        }
    }
    return n;
}

// How many pixels of the surface's drawing area have the colour.
inline int countPixels(const ImageSurface &surface, const QColor &colour)
{
    int n = 0;
    for (int y = 0; y < surface.heightPixels(); ++y) {
        for (int x = 0; x < surface.widthPixels(); ++x) {
            n += surface.pixelColour(x, y) == colour ? 1 : 0;
        }
    }
    return n;
}

} // namespace zorvel::test

#pragma once

// The two floors of each heavy press, written straight in the benchmark with none of the
// program's layers:
// - the ideal-drawing floor computes the same points, maps them to pixels and writes them into
//   the image itself, and draws the same lines and label texts with one QPainter, so that its
//   picture is the program's picture pixel for pixel;
// - the arithmetic floor is the curve runs alone: the accumulation of the abscissa, the ordinate
//   formula and the rounding to single precision, summed so that nothing is optimised away.

#include <QFont>
#include <QImage>

#include <span>
#include <string_view>

namespace zorvel::bench
{

struct PressFloors {
    std::string_view window;
    std::string_view press;
    // The coefficients as the window stores them after reading the typed texts.
    float values[3];
    // Draws the whole press into `image` (the size of the window's drawing area, white before the
    // first press), the labels in `font`.
    void (*ideal)(QImage &image, const QFont &font, const float *values);
    // Returns the sum of every point's coordinates; `points` is set to the number of points.
    double (*arithmetic)(const float *values, long &points);
};

std::span<const PressFloors> pressFloors();

// The floors of the press, or null if none is written for it.
const PressFloors *floorsOf(std::string_view window, std::string_view press);

} // namespace zorvel::bench

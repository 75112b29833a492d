#pragma once

// The two floors of each heavy press, written straight in the benchmark with none of the
// program's layers:
// - the ideal-drawing floor computes the same points, maps them to pixels and writes them into
//   the image itself, and draws the same lines and label texts with one QPainter, so that its
//   picture is the program's picture pixel for pixel;
// - the arithmetic floor is the curve runs alone: the accumulation of the abscissa, the ordinate
//   formula and the rounding to single precision, summed so that nothing is optimised away.
// Each ordinate is the least arithmetic that gives the rule's single-precision ordinate and no
// more (the power window's whole exponents by squaring, with pow only where that could round
// otherwise), so that a press can only come out faster than its floor by doing less work.

#include <QFont>
#include <QImage>

namespace zorvel::bench
{

struct Floors {
    // Draws the whole press into `image` (the size of the window's drawing area), the labels in
    // `font`; `values` are the coefficients as the window stores them.
    void (*ideal)(QImage &image, const QFont &font, const float *values);
    // Returns the sum of every point's coordinates; `points` is set to the number of points.
    double (*arithmetic)(const float *values, long &points);
};

extern const Floors kPowerMinusThreeFloors; // n = -3: two runs either side of 0
extern const Floors kPowerSevenFloors;      // n = 7: one run over -1.5 to 1.5
extern const Floors kLinearFloors;
extern const Floors kExponentialFloors; // 1 < a <= 80
extern const Floors kLogarithmicFloors;
extern const Floors kTangentFloors;
extern const Floors kQuadraticFloors; // the upward parabola's case U1
extern const Floors kConstantFloors;  // the middle band

} // namespace zorvel::bench

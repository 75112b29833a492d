#pragma once

// The drawing vocabulary in which every plotter states its picture: axes, tick marks with their
// labels, tick runs on the window's counter and curve runs of red points. Each step is a fixed
// sequence of PlotSurface operations, so a plotter's picture reads as its rule reads.

#include "surface/label_text.h"
#include "surface/plot_surface.h"
#include "surface/vector_state.h"

#include <cmath>
#include <cstdint>
#include <limits>
#include <span>
#include <string_view>

namespace zorvel
{

// x-axis: Line (p, 0)-(q, 0).
void xAxis(PlotSurface &surface, float p, float q);

// y-axis: Line (0, p)-(0, q).
void yAxis(PlotSurface &surface, float p, float q);

enum class Axis { X, Y };

// The shape of one tick mark at the counter value i. On the x-axis the mark is
// Line (i, first)-(i, second); on the y-axis Line (first, i)-(second, i). The label is printed at
// the mark's second point. The offsets are single-precision values, as the rules write them.
struct MarkShape {
    Axis axis;
    float first;
    float second;
};

// One mark at `at` followed by Print of `label`.
void tickMark(PlotSurface &surface, MarkShape shape, float at, std::string_view label);

// A tick run on a 16-bit counter: tick <- from, then while (step > 0 ? tick <= to : tick >= to)
// a mark at tick labelled with the integer, tick <- tick + step. Both ends are included; a run
// whose start lies beyond its end draws nothing. The counter is the window's own field and is
// left one step beyond the end.
void tickRun(PlotSurface &surface, std::int16_t &tick, std::int16_t from, std::int16_t to, int step,
             MarkShape shape);

// The loop of curveRun below; where `AbscissasFit`, every x is known to round to a finite float.
template <bool AbscissasFit, typename Ordinate>
long curveRunOf(PlotSurface &surface, double from, double to, double step, const Ordinate &ordinate)
{
    constexpr std::size_t kBatch = 512;
    CurvePoint batch[kBatch];
    std::size_t count = 0;
    long points = 0;
    for (double x = from; x <= to; x += step) {
        const double y = ordinate(x);
        const float xSingle = static_cast<float>(x);
        const float ySingle = static_cast<float>(y);
        if ((AbscissasFit || std::isfinite(xSingle)) && std::isfinite(ySingle)) {
            batch[count++] = {xSingle, ySingle};
            ++points;
            if (count == kBatch) {
                surface.PSetRun(batch, kRed);
                count = 0;
            }
        }
    }
    if (count > 0) {
        surface.PSetRun(std::span<const CurvePoint>(batch, count), kRed);
    }
    return points;
}

// A curve run: x <- from in double precision; while x <= to: y <- ordinate(x) in double, then
// PSet (x, y) in red with both coordinates rounded to single precision; x <- x + step, added in
// double precision. Whether the end is plotted follows from the accumulation alone. A point whose
// coordinates are not finite in single precision is left out (it has no place on any surface).
// The surface gets the points in batches (PSetRun). Returns the number of points set.
//
// Where the step is positive every x of the run lies between `from` and `to`; when both are
// within the single-precision range, so is every x, which then rounds to a finite float, and only
// the ordinate is checked.
// Inlined into its caller, so that a run whose ends are constants (every run of the windows)
// chooses its loop when compiled and holds only that one.
template <typename Ordinate>
[[gnu::always_inline]] inline long curveRun(PlotSurface &surface, double from, double to,
                                            double step, Ordinate &&ordinate)
{
    constexpr double kLargestFloat = std::numeric_limits<float>::max();
    const bool abscissasFit =
        step > 0.0 && std::fabs(from) <= kLargestFloat && std::fabs(to) <= kLargestFloat;
    // The axes and labels before the run are Qt's painting on a painter surface.
    clearUpperVectorState();
    // An ordinate that can be given the run's ends (a whole power) works out what they bound.
    if constexpr (requires { ordinate.within(from, to); }) {
        if (abscissasFit) {
            return curveRunOf<true>(surface, from, to, step, ordinate.within(from, to));
        }
    }
    return abscissasFit ? curveRunOf<true>(surface, from, to, step, ordinate)
                        : curveRunOf<false>(surface, from, to, step, ordinate);
}

} // namespace zorvel

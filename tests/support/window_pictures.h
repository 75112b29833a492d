#pragma once

// The windows' pictures before their curves, written out by hand from each window's rule (its
// window, its axes and its tick runs) as the trace shows them, for the tests of the rules and of
// the render tool alike.

#include "tests/support/trace_text.h"

#include <array>
#include <cassert>
#include <string>
#include <vector>

namespace zorvel::test
{

// How a window draws its picture before its curve, in that order: Cls, Scale x1 y1 x2 y2, the
// x-axis from edge to edge (where it has one) and its runs, each x mark the line (i, y1)-(i, y2)
// of `xMark`, then the y-axis from edge to edge and its runs, each y mark the line (x1, i)-(x2, i)
// of `yMark`.
struct AxesPicture {
    std::array<float, 4> window; // x1 y1 x2 y2
    bool xAxis;
    std::vector<MarkRun> xRuns;
    std::array<float, 2> xMark;
    std::vector<MarkRun> yRuns;
    std::array<float, 2> yMark;
};

inline std::string traceOf(const AxesPicture &picture)
{
    const auto [x1, y1, x2, y2] = picture.window;
    std::string t = "Cls\n" + scaleOp(x1, y1, x2, y2);
    if (picture.xAxis) {
        t += lineOp(x1, 0, x2, 0);
        for (const MarkRun &run : picture.xRuns) {
            t += xMarks(run, picture.xMark[0], picture.xMark[1]);
        }
    }
    t += lineOp(0, y1, 0, y2);
    for (const MarkRun &run : picture.yRuns) {
        t += yMarks(run, picture.yMark[0], picture.yMark[1]);
    }
    return t;
}

// The quadratic window's picture for a drawing row of its case tables: both axes from edge to
// edge, x marks (i, -0.1)-(i, 0), y marks (-0.1, i)-(0.1, i).
inline std::string kvadratPicture(const std::array<float, 4> &window,
                                  const std::vector<MarkRun> &xRuns,
                                  const std::vector<MarkRun> &yRuns)
{
    return traceOf({window, true, xRuns, {-0.1f, 0}, yRuns, {-0.1f, 0.1f}});
}

// The constant window's picture in each band of b: 1 the upper (13 < b <= 39), 2 the middle
// (-13 < b <= 13), 3 the lower (-38 <= b <= -13). x from -13 to 13; the middle band alone draws
// the x-axis, its marks (i, -0.1)-(i, 0) from -13 to 12 but 0; y marks (-0.1, i)-(0.1, i) from
// the top to the bottom, 0 among them.
inline std::string constantaPicture(int band)
{
    const std::array<float, 2> xMark{-0.1f, 0};
    const std::array<float, 2> yMark{-0.1f, 0.1f};
    switch (band) {
    case 1:
        return traceOf({{-13, 39, 13, 13}, false, {}, xMark, {{39, 13}}, yMark});
    case 2:
        return traceOf({{-13, 13, 13, -13}, true, {{-13, -1}, {1, 12}}, xMark, {{13, -13}}, yMark});
    case 3:
        return traceOf({{-13, -13, 13, -39}, false, {}, xMark, {{-13, -39}}, yMark});
    default:
        assert(false && "the constant window has bands 1 to 3");
        return {};
    }
}

// The linear window's picture in each band of b (1 to 5; k does not choose the band), from the
// band table: x from -13 to 13, x marks (i, 0.1)-(i, -0.2), y marks (-0.1, i)-(0.2, i).
// Bands 1 and 5 lie wholly above or below y = 0 and draw no x-axis; bands 2 and 4 leave 0 out of
// their x runs, band 3 leaves it out of its y runs.
inline std::string liniaPicture(int band)
{
    const std::array<float, 2> xMark{0.1f, -0.2f};
    const std::array<float, 2> yMark{-0.1f, 0.2f};
    switch (band) {
    case 1: // 21 < b <= 46
        return traceOf({{-13, 46, 13, 20}, false, {}, xMark, {{46, 20}}, yMark});
    case 2: // 8 <= b <= 21
        return traceOf({{-13, 25, 13, -1}, true, {{-13, -1}, {1, 12}}, xMark, {{25, -1}}, yMark});
    case 3: // -8 < b < 8
        return traceOf({{-13, 13, 13, -13}, true, {{-13, 12}}, xMark, {{13, 1}, {-1, -12}}, yMark});
    case 4: // -21 <= b <= -8
        return traceOf({{-13, 1, 13, -25}, true, {{-13, -1}, {1, 12}}, xMark, {{1, -25}}, yMark});
    case 5: // -45 <= b < -21
        return traceOf({{-13, -20, 13, -46}, false, {}, xMark, {{-20, -46}}, yMark});
    default:
        assert(false && "the linear window has bands 1 to 5");
        return {};
    }
}

} // namespace zorvel::test

// Curves' strokes thinned to their straight runs: every point of the stroke stays within the
// tolerance of the polyline drawn, its ends are kept, and a straight or gently bent curve comes
// down to a few points.

#include "paint/straight_runs.h"
#include "tests/support/param_name.h"

#include <QLineF>

#include <algorithm>
#include <cmath>
#include <functional>
#include <gtest/gtest.h>
#include <ostream>

namespace zorvel
{
namespace
{

// The distance from `point` to the segment a-b.
double distanceToSegment(QPointF point, QPointF a, QPointF b)
{
    const QPointF along = b - a;
    const double length = QPointF::dotProduct(along, along);
    const double t =
        length > 0 ? std::clamp(QPointF::dotProduct(point - a, along) / length, 0.0, 1.0) : 0.0;
    const QPointF nearest = a + t * along;
    return std::hypot(point.x() - nearest.x(), point.y() - nearest.y());
}

struct CurveCase {
    const char *name;
    std::function<QPointF(double)> at; // the point at parameter 0 … 1, in pixels
    int points;
    int mostKept; // a bound on the points kept, worked out from the curve's bend
};

void PrintTo(const CurveCase &row, std::ostream *out)
{
    *out << row.name;
}

class StraightRuns : public testing::TestWithParam<CurveCase>
{
};

TEST_P(StraightRuns, KeepEveryPointWithinTheTolerance)
{
    const CurveCase &c = GetParam();
    QPolygonF stroke;
    for (int i = 0; i < c.points; ++i) {
        stroke << c.at(static_cast<double>(i) / (c.points - 1));
    }
    const QPolygonF kept = straightRuns(stroke);
    ASSERT_GE(kept.size(), 2);
    EXPECT_EQ(kept.front(), stroke.front());
    EXPECT_EQ(kept.back(), stroke.back());
    EXPECT_LE(kept.size(), c.mostKept);
    // Each point within the tolerance of the segment drawn over it: the kept points are points of
    // the stroke, in its order, so the segment over a point ends at the next kept one.
    qsizetype next = 1;
    for (const QPointF &point : stroke) {
        EXPECT_LE(distanceToSegment(point, kept[next - 1], kept[next]), kStraightRunPixels + 1e-9)
            << point.x() << ", " << point.y();
        if (point == kept[next] && next + 1 < kept.size()) {
            ++next;
        }
    }
}

// A line is two points. A parabola y = x² / 130 across 360 pixels bends by at most 2 / 130 per
// pixel, so a chord of 3.2 pixels strays 0.02 from it: at most about 360 / 3.2 = 113 runs where
// it is flattest, fewer where it is steep; a sine of amplitude 100 over 360 pixels bends by at
// most 0.03 per pixel: runs of 2.3 pixels at its crests, longer elsewhere. A zigzag of teeth
// 1 pixel wide keeps its 99 corners and its ends; a stroke that runs back over itself keeps its
// turning point.
const CurveCase kCurves[] = {
    {"line", [](double t) { return QPointF(360 * t, 20 + 100 * t); }, 2000, 2},
    {"parabola",
     [](double t) {
         const double x = 360 * t - 180;
         return QPointF(x + 180, x * x / 130);
     },
     3600, 120},
    {"sine", [](double t) { return QPointF(360 * t, 100 * std::sin(t * 2 * 3.14159265)); }, 3600,
     160},
    {"zigzag",
     [](double t) {
         const double x = 100 * t;
         return QPointF(x, std::abs(std::fmod(x, 2.0) - 1.0));
     },
     1001, 101},
    {"backAndForth", [](double t) { return QPointF(t < 0.5 ? 200 * t : 200 * (1 - t), 5); }, 1001,
     3},
};

INSTANTIATE_TEST_SUITE_P(Curves, StraightRuns, testing::ValuesIn(kCurves), test::RowName());

} // namespace
} // namespace zorvel

#include "surface/drawing.h"
#include "surface/trace_surface.h"
#include "tests/support/param_name.h"
#include "tests/support/trace_reader.h"

#include <cmath>
#include <cstdint>
#include <gtest/gtest.h>
#include <span>
#include <string>
#include <vector>

namespace zorvel::test
{
namespace
{

struct RunCase {
    const char *name;
    std::int16_t from;
    std::int16_t to;
    int step;
    std::vector<std::string> labels;
    std::int16_t tickAfter;
};

class TickRuns : public ::testing::TestWithParam<RunCase>
{
};

TEST_P(TickRuns, CountFromStartToEndBothIncluded)
{
    const RunCase &c = GetParam();
    TraceSurface trace;
    std::int16_t tick = 99;
    tickRun(trace, tick, c.from, c.to, c.step, MarkShape{Axis::X, -0.1f, 0.0f});
    const PressTrace ops = pressTraceOf(trace.text());
    EXPECT_EQ(ops.labels(), c.labels);
    EXPECT_EQ(ops.count("Line"), static_cast<int>(c.labels.size()));
    EXPECT_EQ(tick, c.tickAfter);
}

INSTANTIATE_TEST_SUITE_P(
    Runs, TickRuns,
    ::testing::Values(
        RunCase{"up", -2, 1, +1, {"-2 ", "-1 ", " 0 ", " 1 "}, 2},
        RunCase{"down", 2, -1, -1, {" 2 ", " 1 ", " 0 ", "-1 "}, -2},
        RunCase{"single", 5, 5, +1, {" 5 "}, 6}, RunCase{"start_beyond_end_up", -1, -2, +1, {}, -1},
        RunCase{"start_beyond_end_down", -1, 0, -1, {}, -1},
        RunCase{"up_to_the_counters_limit", 32766, 32767, +1, {" 32766 ", " 32767 "}, -32768}),
    RowName());

TEST(TickMarks, XMarkThenLabelAtItsSecondPoint)
{
    TraceSurface trace;
    tickMark(trace, MarkShape{Axis::X, 0.1f, -0.2f}, 3.0f, " 3 ");
    tickMark(trace, MarkShape{Axis::Y, -0.1f, 0.2f}, -4.0f, "-4 ");
    EXPECT_EQ(trace.text(),
              "Line 3 0.1 3 -0.2\nPrint \" 3 \"\nLine -0.1 -4 0.2 -4\nPrint \"-4 \"\n");
}

struct CurveCase {
    const char *name;
    double from;
    double to;
    double step;
    long points;
    float last;
};

class CurveRuns : public ::testing::TestWithParam<CurveCase>
{
};

// Whether a run plots its end follows from accumulating the step, not from the count of steps.
TEST_P(CurveRuns, AccumulatedAbscissaDecidesTheEnd)
{
    const CurveCase &c = GetParam();
    TraceSurface trace;
    const long set = curveRun(trace, c.from, c.to, c.step, [](double x) { return x; });
    const PressTrace ops = pressTraceOf(trace.text());
    const auto points = ops.points();
    EXPECT_EQ(set, c.points);
    ASSERT_EQ(static_cast<long>(points.size()), c.points);
    EXPECT_EQ(points.front()->numbers[0], static_cast<float>(c.from));
    EXPECT_EQ(points.back()->numbers[0], c.last);
    EXPECT_EQ(points.back()->text, "255");
}

INSTANTIATE_TEST_SUITE_P(
    Runs, CurveRuns,
    ::testing::Values(
        CurveCase{"minus13_to_13_step_0_01_plots_its_end", -13, 13, 0.01, 2601, 13.0f},
        CurveCase{"minus13_to_13_step_0_001_plots_its_end", -13, 13, 0.001, 26001, 13.0f},
        CurveCase{"minus5_to_5_step_0_001_stops_one_short", -5, 5, 0.001, 10000, 4.999f},
        CurveCase{"minus25_to_1_step_0_01_stops_one_short", -25, 1, 0.01, 2600, 0.99f}),
    RowName());

TEST(CurveRuns, PointsNotFiniteInSingleAreLeftOut)
{
    TraceSurface trace;
    // 1e39 overflows single precision; the NaN of a negative square root has no value at all.
    const long set = curveRun(trace, -1, 1, 1,
                              [](double x) { return x < 0 ? std::sqrt(x) : (x > 0 ? 1e39 : 2.0); });
    EXPECT_EQ(set, 1);
    EXPECT_EQ(trace.text(), "PSet 0 2 255\n");
}

// A trace surface that also takes the points of a run in batches, as the image surface does.
class BatchedTraceSurface final : public TraceSurface, public PointRunSurface
{
public:
    void PSetRun(std::span<const CurvePoint> points, ColourValue colour) override
    {
        ++batches;
        for (const CurvePoint &point : points) {
            PSet(point.x, point.y, colour);
        }
    }

    int batches = 0;
};

// A surface that takes batches gets exactly the points, in the order and colour, that PSet one by
// one would have set: the long run spans many batches, the short one leaves points out.
TEST(CurveRuns, BatchesHoldTheSamePointsInOrder)
{
    const auto line = [](double x) { return 2 * x + 1; };
    const auto gaps = [](double x) { return x < 0 ? std::sqrt(x) : (x > 0 ? 1e39 : 2.0); };
    TraceSurface single;
    BatchedTraceSurface batched;
    EXPECT_EQ(curveRun(batched, -13, 13, 0.001, line), curveRun(single, -13, 13, 0.001, line));
    EXPECT_EQ(curveRun(batched, -1, 1, 1, gaps), curveRun(single, -1, 1, 1, gaps));
    EXPECT_EQ(batched.text(), single.text());
    EXPECT_GT(batched.batches, 2);
}

} // namespace
} // namespace zorvel::test

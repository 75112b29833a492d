#include "surface/drawing.h"
#include "surface/forwarding_surface.h"
#include "surface/trace_surface.h"
#include "tests/support/param_name.h"
#include "tests/support/trace_reader.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <gtest/gtest.h>
#include <ostream>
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

void PrintTo(const RunCase &row, std::ostream *out)
{
    printRow(out, row.name, {"from", "to", "step", "labels", "tickAfter"}, row.from, row.to,
             row.step, row.labels, row.tickAfter);
}

using TickRuns = ::testing::TestWithParam<RunCase>;

TEST_P(TickRuns, CountFromStartToEndBothIncluded)
{
    const RunCase &c = GetParam();
    TraceSurface trace;
    std::int16_t tick = 99;
    tickRun(trace, tick, c.from, c.to, c.step, MarkShape{Axis::X, -0.1f, 0.0f});
    const ParsedTrace ops = parsedTrace(trace.text());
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

void PrintTo(const CurveCase &row, std::ostream *out)
{
    printRow(out, row.name, {"from", "to", "step", "points", "last"}, row.from, row.to, row.step,
             row.points, row.last);
}

using CurveRuns = ::testing::TestWithParam<CurveCase>;

// Whether a run plots its end follows from accumulating the step, not from the count of steps.
TEST_P(CurveRuns, AccumulatedAbscissaDecidesTheEnd)
{
    const CurveCase &c = GetParam();
    TraceSurface trace;
    const long set = curveRun(trace, c.from, c.to, c.step, [](double x) { return x; });
    const ParsedTrace ops = parsedTrace(trace.text());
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

    // Abscissas beyond single precision: 1e38 and 3e38 round to floats, 5e38 and on do not.
    TraceSurface far;
    EXPECT_EQ(curveRun(far, 1e38, 9e38, 2e38, [](double) { return 1.0; }), 2);
    const ParsedTrace farOps = parsedTrace(far.text());
    EXPECT_EQ(farOps.points().size(), 2u);
}

// Notes the size of every batch of points that reaches the surface it passes them on to.
class BatchSizes final : public ForwardingSurface
{
public:
    using ForwardingSurface::ForwardingSurface;

    void PSetRun(std::span<const CurvePoint> points, ColourValue colour) override
    {
        sizes.push_back(points.size());
        ForwardingSurface::PSetRun(points, colour);
    }

    std::vector<std::size_t> sizes;
};

// A run reaches the surface in full batches and one last short one, holding exactly the points,
// in order and colour, that PSet one by one sets: 26001 points are 50 batches of 512 and one of
// 401; the run with gaps leaves its two points out of its only batch.
TEST(CurveRuns, BatchesHoldTheSamePointsInOrder)
{
    TraceSurface trace;
    BatchSizes batches(trace);
    EXPECT_EQ(curveRun(batches, -13, 13, 0.001, [](double x) { return 2 * x + 1; }), 26001);
    ASSERT_EQ(batches.sizes.size(), 51u);
    EXPECT_EQ(batches.sizes.front(), 512u);
    EXPECT_EQ(batches.sizes.back(), 401u);
    EXPECT_EQ(std::count(trace.text().begin(), trace.text().end(), '\n'), 26001);
    EXPECT_TRUE(trace.text().starts_with("PSet -13 -25 255\nPSet -12.999 -24.998 255\n"));
    EXPECT_TRUE(trace.text().ends_with("PSet 13 27 255\n"));

    TraceSurface gapsTrace;
    BatchSizes gapsBatches(gapsTrace);
    curveRun(gapsBatches, -1, 1, 1,
             [](double x) { return x < 0 ? std::sqrt(x) : (x > 0 ? 1e39 : 2.0); });
    EXPECT_EQ(gapsBatches.sizes, std::vector<std::size_t>{1});
    EXPECT_EQ(gapsTrace.text(), "PSet 0 2 255\n");
}

// The same long press on a trace kept whole and on one handed on in pieces: a curve of some
// hundred thousand points (130001), a label longer than a piece, and the message after them.
void drawLongPress(TraceSurface &trace)
{
    trace.Cls();
    trace.Scale(-13, 13, 13, -13);
    curveRun(trace, -13, 13, 0.0002, [](double x) { return x * x * x; });
    trace.Print(std::string(200000, 'x'));
    trace.Line(-13, 0, 13, 0);
    trace.message("Готово");
}

TEST(TracePieces, TogetherAreTheWholeTraceAndEachIsSmall)
{
    TraceSurface whole;
    drawLongPress(whole);

    std::vector<std::string> pieces;
    TraceSurface handed([&pieces](std::string_view piece) { pieces.emplace_back(piece); });
    drawLongPress(handed);
    handed.flush();

    std::string joined;
    for (const std::string &piece : pieces) {
        joined += piece;
        EXPECT_FALSE(piece.empty());
        // Only a piece with the long label in it is longer than 64 KiB.
        EXPECT_TRUE(piece.size() <= 64 * 1024 || piece.find("xxxx") != std::string::npos);
    }
    EXPECT_GT(pieces.size(), 20u);
    EXPECT_TRUE(joined == whole.text()) << joined.size() << " bytes for " << whole.text().size();
    EXPECT_TRUE(whole.text().ends_with("Line -13 0 13 0\nMessage \"Готово\"\n"));
    EXPECT_EQ(std::count(whole.text().begin(), whole.text().end(), '\n'), 130006);
    EXPECT_TRUE(handed.text().empty());
}

} // namespace
} // namespace zorvel::test

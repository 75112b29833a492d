// The record of a picture replays every operation it took, in order: runs of points longer than
// its blocks, arriving whole or in a curve run's batches, with colours and other operations
// between them.

#include "surface/picture_record.h"
#include "surface/trace_surface.h"
#include "tests/support/param_name.h"

#include <cstddef>
#include <gtest/gtest.h>
#include <ostream>
#include <span>
#include <vector>

namespace zorvel::test
{
namespace
{

// A run of `points` points of one colour handed over in calls of `perCall` points (0: all at
// once), then `after`: a Line, a run of another colour, or a run of the same colour again.
enum class After { Nothing, Line, OtherColour, SameColour };

struct RecordCase {
    const char *name;
    std::size_t points;
    std::size_t perCall;
    After after;
};

void PrintTo(const RecordCase &row, std::ostream *out)
{
    printRow(out, row.name, {"points", "perCall", "after"}, row.points, row.perCall,
             static_cast<int>(row.after));
}

// Distinct points, so that a point lost, repeated or moved shows in the trace.
std::vector<CurvePoint> pointsOf(std::size_t count, float start)
{
    std::vector<CurvePoint> points;
    points.reserve(count);
    for (std::size_t i = 0; i < count; ++i) {
        const float x = start + static_cast<float>(i) * 0.25f;
        points.push_back({x, -x});
    }
    return points;
}

void drawCase(PlotSurface &surface, const RecordCase &c)
{
    surface.Cls();
    surface.Scale(-13, 13, 13, -13);
    const std::vector<CurvePoint> points = pointsOf(c.points, -13);
    const std::span<const CurvePoint> all(points);
    const std::size_t perCall = c.perCall == 0 ? all.size() : c.perCall;
    for (std::size_t at = 0; at < all.size(); at += perCall) {
        surface.PSetRun(all.subspan(at, std::min(perCall, all.size() - at)), kRed);
    }
    const std::vector<CurvePoint> more = pointsOf(20000, 7);
    switch (c.after) {
    case After::Nothing:
        break;
    case After::Line:
        surface.Line(-13, 0, 13, 0);
        surface.PSetRun(more, kRed);
        break;
    case After::OtherColour:
        surface.PSetRun(more, 0x00FF00u);
        break;
    case After::SameColour:
        surface.PSetRun(more, kRed);
        break;
    }
    surface.PSet(1, 2, 0xFF0000u);
    surface.Print("1");
}

using RecordReplays = ::testing::TestWithParam<RecordCase>;

TEST_P(RecordReplays, EveryOperationInOrder)
{
    const RecordCase &c = GetParam();
    TraceSurface direct;
    drawCase(direct, c);
    PictureRecord record;
    drawCase(record, c);
    TraceSurface replayed;
    record.replay(replayed);
    // Compared whole, not printed: the traces run to tens of thousands of lines.
    EXPECT_TRUE(replayed.text() == direct.text())
        << replayed.text().size() << " bytes replayed, " << direct.text().size() << " drawn";
}

// The record's blocks hold 16384 points.
INSTANTIATE_TEST_SUITE_P(
    Runs, RecordReplays,
    ::testing::Values(RecordCase{"short_run", 100, 0, After::Nothing},
                      RecordCase{"one_block_exactly", 16384, 0, After::SameColour},
                      RecordCase{"one_call_over_three_blocks", 40000, 0, After::Line},
                      RecordCase{"batches_across_blocks", 40000, 512, After::OtherColour},
                      RecordCase{"batches_not_dividing_a_block", 50001, 300, After::SameColour},
                      RecordCase{"single_points_over_a_block", 17000, 1, After::Line}),
    RowName());

} // namespace
} // namespace zorvel::test

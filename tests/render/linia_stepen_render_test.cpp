/*
 * Runs zorvel-render with --trace for the Linia and Stepen windows and checks what it prints in
 * two parts. pointsAfter compares the opening picture as text and splits the rest into lines; the
 * two parameterised tests then check how many points there are and the first and last of each run,
 * not the points between. Two further tests compare the whole output of presses answered with a
 * message instead of a curve.
 */
#include "tests/render/run_render.h"
#include "tests/support/param_name.h"
#include "tests/support/window_pictures.h"

#include <gtest/gtest.h>
#include <ostream>
#include <string>
#include <vector>

namespace zorvel::test
{
namespace
{

// The trace's lines after `picture`, which must open it.
std::vector<std::string> pointsAfter(const ProcessRun &run, const std::string &picture)
{
    // These checks do not stop the function. If the output is shorter than the picture, substr
    // compares what there is, the loop is skipped and the result is empty, so callers must check
    // the size before they index it.
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out.substr(0, picture.size()), picture);
    std::vector<std::string> lines;
    std::size_t at = picture.size();
    while (at < run.out.size()) {
        const std::size_t end = run.out.find('\n', at);
        lines.push_back(run.out.substr(at, end - at));
        at = end + 1;
    }
    return lines;
}

struct LiniaRun {
    const char *name;
    const char *k;
    const char *b;
    std::string picture; // every operation before the first point
    const char *firstPoint;
    const char *lastPoint;
};

void PrintTo(const LiniaRun &row, std::ostream *out)
{
    printRow(out, row.name, {"k", "b", "picture", "firstPoint", "lastPoint"}, row.k, row.b,
             row.picture, row.firstPoint, row.lastPoint);
}

using LiniaRender = ::testing::TestWithParam<LiniaRun>;

TEST_P(LiniaRender, TraceIsTheBandsPictureAndItsLine)
{
    const LiniaRun &c = GetParam();
    const ProcessRun run = runRender(
        {"--window", "Linia", "--locale", "ru_RU", "--text1", c.k, "--text2", c.b, "--trace"});
    const std::vector<std::string> points = pointsAfter(run, c.picture);
    // From x = -13 to x = 13 in steps of 0.001 there are 26000 steps, and both ends are plotted. A
    // wrong count must stop the test here, since front() and back() need a point.
    ASSERT_EQ(points.size(), 26001u);
    EXPECT_EQ(points.front(), c.firstPoint);
    EXPECT_EQ(points.back(), c.lastPoint);
}

// The end points follow y = kx + b: band1 has 2·(-13) + 30 = 4 and 2·13 + 30 = 56. Fractions are
// typed with a comma, as the ru_RU locale expects.
INSTANTIATE_TEST_SUITE_P(
    Bands, LiniaRender,
    ::testing::Values(
        LiniaRun{"band1", "2", "30", liniaPicture(1), "PSet -13 4 255", "PSet 13 56 255"},
        LiniaRun{"band2", "-1", "8", liniaPicture(2), "PSet -13 21 255", "PSet 13 -5 255"},
        LiniaRun{"band3", "0,5", "-7,5", liniaPicture(3), "PSet -13 -14 255", "PSet 13 -1 255"},
        LiniaRun{"band4", "3", "-21", liniaPicture(4), "PSet -13 -60 255", "PSet 13 18 255"},
        LiniaRun{"band5", "0", "-45", liniaPicture(5), "PSet -13 -45 255", "PSet 13 -45 255"}),
    RowName());

// 46,5 reads as 46.5, just over the upper limit in the message; band5 above draws the lower limit,
// -45.
TEST(LiniaRenderMessages, RefusedBIsClearedThenTold)
{
    const ProcessRun run = runRender(
        {"--window", "Linia", "--locale", "ru_RU", "--text1", "1", "--text2", "46,5", "--trace"});
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.out, "Cls\nMessage \"Введите число от -45 до 46!\"\n");
}

// The point in 1.5 is not the decimal sign of ru_RU. No Cls comes before the message, so the
// surface keeps its picture.
TEST(LiniaRenderMessages, UnreadKIsTheMessageAlone)
{
    const ProcessRun run = runRender(
        {"--window", "Linia", "--locale", "ru_RU", "--text1", "1.5", "--text2", "0", "--trace"});
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.out, "Message \"Введите число в поле k, например 1,5\"\n");
}

// The fixed window, axes and tick runs of the power window, the same for every n: x marks
// (i, 0.1)-(i, -0.2) from -13 to 12, y marks (-0.1, i)-(0.2, i) from 13 to -12 but 0.
const std::string kStepenPicture = traceOf(
    {{-13, 13, 13, -13}, true, {{-13, 12}}, {0.1f, -0.2f}, {{13, 1}, {-1, -12}}, {-0.1f, 0.2f}});

struct StepenRun {
    const char *name;
    const char *n;
    // The run lengths and, for each run, its first and last point as traced.
    std::vector<std::size_t> runLengths;
    // Two entries for each run, first point then last, so run r has ends[2r] and ends[2r + 1].
    std::vector<std::string> ends;
};

void PrintTo(const StepenRun &row, std::ostream *out)
{
    printRow(out, row.name, {"n", "runLengths", "ends"}, row.n, row.runLengths, row.ends);
}

using StepenRender = ::testing::TestWithParam<StepenRun>;

TEST_P(StepenRender, TraceIsTheFixedPictureAndTheBandsRuns)
{
    const StepenRun &c = GetParam();
    const ProcessRun run = runRender({"--window", "Stepen", "--text1", c.n, "--trace"});
    const std::vector<std::string> points = pointsAfter(run, kStepenPicture);
    std::size_t total = 0;
    for (const std::size_t length : c.runLengths) {
        total += length;
    }
    ASSERT_EQ(points.size(), total);
    std::size_t start = 0;
    // The trace does not mark where a run ends, so start moves on by the expected lengths. Each
    // length must be at least 1, which is why n = 0 has no runs rather than one of length 0.
    for (std::size_t r = 0; r < c.runLengths.size(); ++r) {
        EXPECT_EQ(points[start], c.ends[2 * r]);
        EXPECT_EQ(points[start + c.runLengths[r] - 1], c.ends[2 * r + 1]);
        start += c.runLengths[r];
    }
}

// For n = -1 the runs end at -0.001 and begin again at 0.001, leaving out x = 0: 13000 points a
// side. For n = 7 the 15001 points from -1.5 to 1.5 are 0.0002 apart, and 1.5 to the 7th is
// 17.0859375, traced as 17.085938.
INSTANTIATE_TEST_SUITE_P(
    Bands, StepenRender,
    ::testing::Values(
        StepenRun{"n0_no_curve", "0", {}, {}},
        StepenRun{"band1_n2", "2", {26001}, {"PSet -13 169 255", "PSet 13 169 255"}},
        StepenRun{"band2_n7", "7", {15001}, {"PSet -1.5 -17.085938 255", "PSet 1.5 17.085938 255"}},
        StepenRun{"band3_nminus1",
                  "-1",
                  {13000, 13000},
                  {"PSet -13 -0.07692308 255", "PSet -0.001 -1000 255", "PSet 0.001 1000 255",
                   "PSet 13 0.07692308 255"}},
        StepenRun{"band4_nminus3",
                  "-3",
                  {62876, 62876},
                  {"PSet -13 -0.00045516613 255", "PSet -0.425 -13.026664 255",
                   "PSet 0.425 13.026664 255", "PSet 13 0.00045516613 255"}}),
    RowName());

} // namespace
} // namespace zorvel::test

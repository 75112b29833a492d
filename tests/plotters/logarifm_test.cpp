#include "plotters/registry.h"
#include "tests/support/param_name.h"
#include "tests/support/press_runner.h"
#include "tests/support/trace_text.h"

#include <cmath>
#include <gtest/gtest.h>
#include <ostream>
#include <string>
#include <vector>

namespace zorvel::test
{
namespace
{

constexpr const char *kRefusal = "Введите число, принадлежащее указанным промежуткам!";

// One press of the logarithmic window. The ordinates are log_a x of the base as stored in single
// precision, worked out to many digits and rounded to single precision, at the first point
// (x = 0.001), at x = 2 and x = 8 and at the last point (a hair below 12, which is 12 in single
// precision).
struct LogarifmCase {
    const char *name;
    std::string text;
    bool admitted;
    float firstY;
    float yAt2;
    float yAt8;
    float lastY;
};

void PrintTo(const LogarifmCase &row, std::ostream *out)
{
    printRow(out, row.name, {"text", "admitted", "firstY", "yAt2", "yAt8", "lastY"}, row.text,
             row.admitted, row.firstY, row.yAt2, row.yAt8, row.lastY);
}

using LogarifmPress = ::testing::TestWithParam<LogarifmCase>;

TEST_P(LogarifmPress, DrawsTheCurveOrRefusesOnAClearedSurface)
{
    const LogarifmCase &c = GetParam();
    const ParsedTrace trace = pressOnce(WindowId::Logarifm, {c.text});

    if (!c.admitted) {
        ASSERT_EQ(trace.kinds(), (std::vector<std::string>{"Cls", "Message"}));
        EXPECT_EQ(trace.messages().front(), kRefusal);
        return;
    }
    ASSERT_EQ(trace.ops.front().kind, "Cls");
    ASSERT_NE(trace.scale(), nullptr);
    EXPECT_EQ(trace.scale()->numbers, (std::vector<float>{-1, 13, 12, -13}));
    EXPECT_TRUE(trace.messages().empty());

    // x = 0.001 -> 12 step 0.001 plots its end: 12000 points, the 2000th at 2, the 8000th at 8.
    const auto points = trace.points();
    ASSERT_EQ(points.size(), 12000u);
    EXPECT_EQ(points.front()->numbers, (std::vector<float>{0.001f, c.firstY}));
    EXPECT_EQ(points[1999]->numbers, (std::vector<float>{2, c.yAt2}));
    EXPECT_EQ(points[7999]->numbers, (std::vector<float>{8, c.yAt8}));
    EXPECT_EQ(points.back()->numbers, (std::vector<float>{12, c.lastY}));
}

// clang-format off
const LogarifmCase kLogarifmCases[] = {
    {"a2", "2", true, -9.965784f, 1, 3, 3.5849626f},
    {"a0_5_mirrors_a2", "0.5", true, 9.965784f, -1, -3, -3.5849626f},
    {"a10", "10", true, -3, 0.30103f, 0.90309f, 1.0791812f},
    // Within 0.5 of the x-axis throughout.
    {"a1000000", "1000000", true, -0.5f, 0.050171666f, 0.150515f, 0.17986354f},
    // 1 + 2^-22 in single precision: all but the point at x = 1 lie far outside the window.
    {"a1_0000002_admitted", "1.0000002", true, -2.897323e7f, 2907270.2f, 8721811, 10422455},
    {"a1_refused", "1", false, 0, 0, 0, 0},
    {"a1_00000001_is_1_refused", "1.00000001", false, 0, 0, 0, 0},
    {"a0_refused", "0", false, 0, 0, 0, 0},
    {"minus1_refused", "-1", false, 0, 0, 0, 0},
    {"empty_box_refused", "", false, 0, 0, 0, 0},
    {"letters_refused", "abc", false, 0, 0, 0, 0},
    // Infinite in single precision: Log(a) would be infinite, so it is no base.
    {"beyond_single_range_refused", "1e39", false, 0, 0, 0, 0},
};
// clang-format on

INSTANTIATE_TEST_SUITE_P(Bases, LogarifmPress, ::testing::ValuesIn(kLogarifmCases), RowName());

TEST(LogarifmTicks, XMarksMinus1To12ThenYMarks13To1AndMinus1ToMinus12)
{
    const ParsedTrace trace = pressOnce(WindowId::Logarifm, {"2"});
    std::vector<std::string> expected;
    for (int i = -1; i <= 12; ++i) {
        expected.push_back(tickLabel(i));
    }
    for (int i = 13; i >= 1; --i) {
        expected.push_back(tickLabel(i));
    }
    for (int i = -1; i >= -12; --i) {
        expected.push_back(tickLabel(i));
    }
    EXPECT_EQ(trace.labels(), expected);

    // The axes stand before their runs.
    const auto lines = trace.lines();
    ASSERT_EQ(lines.size(), 1u + 14 + 1 + 13 + 12);
    EXPECT_EQ(lines[0]->numbers, (std::vector<float>{-1, 0, 12, 0}));
    EXPECT_EQ(lines[1]->numbers, (std::vector<float>{-1, 0.1f, -1, -0.1f}));
    EXPECT_EQ(lines[14]->numbers, (std::vector<float>{12, 0.1f, 12, -0.1f}));
    EXPECT_EQ(lines[15]->numbers, (std::vector<float>{0, 13, 0, -13}));
    EXPECT_EQ(lines[16]->numbers, (std::vector<float>{-0.05f, 13, 0.05f, 13}));
    EXPECT_EQ(lines[28]->numbers, (std::vector<float>{-0.05f, 1, 0.05f, 1}));
    EXPECT_EQ(lines[29]->numbers, (std::vector<float>{-0.05f, -1, 0.05f, -1}));
    EXPECT_EQ(lines[40]->numbers, (std::vector<float>{-0.05f, -12, 0.05f, -12}));
}

TEST(LogarifmNearOne, OnlyThePointAtOneFallsInsideTheWindow)
{
    const ParsedTrace trace = pressOnce(WindowId::Logarifm, {"1.0000002"});
    std::vector<float> inside;
    for (const Op *point : trace.points()) {
        if (std::fabs(point->numbers[1]) <= 13) {
            inside.push_back(point->numbers[0]);
        }
    }
    EXPECT_EQ(inside, (std::vector<float>{1}));
}

} // namespace
} // namespace zorvel::test

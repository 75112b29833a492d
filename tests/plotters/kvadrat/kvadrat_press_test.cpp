// The quadratic window's reading, vertex and curve, and the outcomes left to the
// implementer: a = 0, a vertex beyond the single-precision range, curve points beyond it.

#include "numbers/locale_facts.h"
#include "plotters/kvadrat/kvadrat.h"
#include "plotters/kvadrat/vertex.h"
#include "plotters/registry.h"
#include "tests/support/param_name.h"
#include "tests/support/press_runner.h"

#include <cmath>
#include <cstdint>
#include <gtest/gtest.h>
#include <ostream>
#include <string>
#include <vector>

namespace zorvel::test
{
namespace
{

constexpr const char *kZeroA = "Коэффициент a не должен быть равен нулю!";
constexpr const char *kOverflow = "Вершина параболы лежит слишком далеко, её нельзя вычислить!";

// ---- The vertex ---------------------------------------------------------------------------------

TEST(KvadratVertex, OriginHasTheNegativeZeroAbscissa)
{
    // xv = -0 / 2: a negative zero, which compares equal to 0.
    const Vertex v = vertexOf(1, 0, 0);
    EXPECT_EQ(v.xv, 0.0f);
    EXPECT_TRUE(std::signbit(v.xv));
    EXPECT_EQ(v.yv, 0.0f);
}

TEST(KvadratVertex, SixExactly)
{
    const Vertex v = vertexOf(1, -12, 36);
    EXPECT_EQ(v.xv, 6.0f);
    EXPECT_EQ(v.yv, 0.0f);
}

TEST(KvadratVertex, OneSixthIsRoundedBeforeTheHeightIsTaken)
{
    // -1/6 rounded to single precision is -0x1.555556p-3 (-0.16666667163...); the height at that
    // abscissa, 3·xv² + xv = -0.0833333333333333..., rounds to -0x1.555556p-4.
    const Vertex v = vertexOf(3, 1, 0);
    EXPECT_EQ(v.xv, -0x1.555556p-3f);
    EXPECT_EQ(v.yv, -0x1.555556p-4f);
}

TEST(KvadratVertex, DownwardVertex)
{
    // a = -1, b = -26, c = -144: xv = 26 / -2 = -13, yv = -169 + 338 - 144 = 25.
    const Vertex v = vertexOf(-1, -26, -144);
    EXPECT_EQ(v.xv, -13.0f);
    EXPECT_EQ(v.yv, 25.0f);
}

TEST(KvadratVertex, BeyondSinglePrecisionIsNotFinite)
{
    // -1e30 / 2e-30 = -5e59 has no single-precision value.
    EXPECT_FALSE(std::isfinite(vertexOf(1e-30f, 1e30f, 0).xv));
    // xv = -5e19 is stored, but yv = 2.5e39 - 5e39 = -2.5e39 is not.
    const Vertex v = vertexOf(1, 1e20f, 0);
    EXPECT_EQ(v.xv, -5e19f);
    EXPECT_FALSE(std::isfinite(v.yv));
}

struct NearestRow {
    const char *name;
    double e;
    std::int16_t expected;
};

void PrintTo(const NearestRow &row, std::ostream *out)
{
    printRow(out, row.name, {"e", "expected"}, row.e, row.expected);
}

using KvadratNearest = ::testing::TestWithParam<NearestRow>;

TEST_P(KvadratNearest, HalvesGoToTheEvenNeighbour)
{
    EXPECT_EQ(nearest(GetParam().e), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Values, KvadratNearest,
    ::testing::Values(NearestRow{"minus20_5", -20.5, -20}, NearestRow{"plus4_5", 4.5, 4},
                      NearestRow{"plus19_5", 19.5, 20}, NearestRow{"minus6_5", -6.5, -6},
                      NearestRow{"minus19_5", -19.5, -20}, NearestRow{"minus0_5", -0.5, 0},
                      NearestRow{"plus0_5", 0.5, 0}, NearestRow{"plus1_5", 1.5, 2},
                      NearestRow{"plus2_5", 2.5, 2}, NearestRow{"just_below_half", 4.4999999999, 4},
                      NearestRow{"just_beyond_minus_half", -20.5000001, -21},
                      NearestRow{"whole", -25.0, -25}),
    RowName());

// ---- Presses that reach no case -----------------------------------------------------------------

struct RefusalRow {
    const char *name;
    std::vector<std::string> texts;
    std::vector<std::string> expected; // the whole press
};

void PrintTo(const RefusalRow &row, std::ostream *out)
{
    printRow(out, row.name, {"texts", "expected"}, row.texts, row.expected);
}

using KvadratRefusal = ::testing::TestWithParam<RefusalRow>;

std::vector<std::string> kindsAndTexts(const ParsedTrace &trace)
{
    std::vector<std::string> result;
    for (const Op &op : trace.ops) {
        result.push_back(op.kind == "Message" ? "Message " + op.text : op.kind);
    }
    return result;
}

TEST_P(KvadratRefusal, ClearsAndSaysWhy)
{
    EXPECT_EQ(kindsAndTexts(pressOnce(WindowId::Kvadrat, GetParam().texts)), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Rows, KvadratRefusal,
    ::testing::Values(
        RefusalRow{"a_zero", {"0", "5", "1"}, {"Cls", std::string("Message ") + kZeroA}},
        RefusalRow{"a_zero_b_zero", {"0", "0", "0"}, {"Cls", std::string("Message ") + kZeroA}},
        RefusalRow{"a_negative_zero", {"-0", "3", "0"}, {"Cls", std::string("Message ") + kZeroA}},
        RefusalRow{"a_below_single_range_reads_zero",
                   {"1e-50", "1", "1"},
                   {"Cls", std::string("Message ") + kZeroA}},
        RefusalRow{"xv_beyond_single_range",
                   {"1e-30", "1e30", "0"},
                   {"Cls", std::string("Message ") + kOverflow}},
        RefusalRow{"yv_beyond_single_range",
                   {"1", "1e20", "0"},
                   {"Cls", std::string("Message ") + kOverflow}},
        // The three texts are read before anything is cleared or drawn.
        RefusalRow{"b_empty_nothing_cleared",
                   {"1", "", "0"},
                   {"Message Введите число в поле b, например 1,5"}},
        RefusalRow{"a_letters_nothing_cleared",
                   {"x", "1", "1"},
                   {"Message Введите число в поле a, например 1,5"}},
        RefusalRow{"c_point_in_comma_locale",
                   {"1", "2", "1.5"},
                   {"Message Введите число в поле c, например 1,5"}}),
    RowName());

TEST(KvadratPress, WindowStaysUsableAfterARefusal)
{
    const auto rules = makeRules(WindowId::Kvadrat);
    const ParsedTrace refused = pressAgain(*rules, {"0", "1", "1"});
    EXPECT_EQ(refused.messages(), std::vector<std::string>{kZeroA});
    const ParsedTrace overflow = pressAgain(*rules, {"1e-30", "1e30", "0"});
    EXPECT_EQ(overflow.messages(), std::vector<std::string>{kOverflow});
    // a = 1, b = 0, c = 0 after both: the picture of U1.
    const ParsedTrace drawn = pressAgain(*rules, {"1", "0", "0"});
    ASSERT_NE(drawn.scale(), nullptr);
    EXPECT_EQ(drawn.scale()->numbers, (std::vector<float>{-13, 13, 13, -13}));
    EXPECT_TRUE(drawn.messages().empty());
}

TEST(KvadratPress, SamePressTwiceLeavesTheSameTrace)
{
    const auto rules = makeRules(WindowId::Kvadrat);
    for (const std::vector<std::string> &texts : std::vector<std::vector<std::string>>{
             {"1", "15", "60"}, {"-1", "0", "-25"}, {"1", "18", "106"}, {"-1", "16", "-24"}}) {
        const ParsedTrace first = pressAgain(*rules, texts);
        const ParsedTrace second = pressAgain(*rules, texts);
        EXPECT_EQ(kindsAndTexts(first), kindsAndTexts(second)) << texts[1];
        ASSERT_EQ(first.ops.size(), second.ops.size());
        for (std::size_t i = 0; i < first.ops.size(); ++i) {
            ASSERT_EQ(first.ops[i].numbers, second.ops[i].numbers) << texts[1] << " op " << i;
        }
    }
}

// ---- The curve ----------------------------------------------------------------------------------

struct CurveRow {
    const char *name;
    std::vector<std::string> texts;
    std::size_t points;
    float firstX, firstY, lastX, lastY;
};

void PrintTo(const CurveRow &row, std::ostream *out)
{
    printRow(out, row.name, {"texts", "points", "firstX", "firstY", "lastX", "lastY"}, row.texts,
             row.points, row.firstX, row.firstY, row.lastX, row.lastY);
}

using KvadratCurve = ::testing::TestWithParam<CurveRow>;

TEST_P(KvadratCurve, EndsAndOrdinatesFollowTheRule)
{
    const CurveRow &c = GetParam();
    const ParsedTrace trace = pressOnce(WindowId::Kvadrat, c.texts);
    const auto points = trace.points();
    ASSERT_EQ(points.size(), c.points);
    // The first point is at the exact end; the last one at an abscissa that has accumulated 2599
    // or 2600 steps of 0.01, within a few units of the last place of the exact multiple.
    EXPECT_EQ(points.front()->numbers[0], c.firstX);
    EXPECT_EQ(points.front()->numbers[1], c.firstY);
    EXPECT_FLOAT_EQ(points.back()->numbers[0], c.lastX);
    EXPECT_FLOAT_EQ(points.back()->numbers[1], c.lastY);
}

INSTANTIATE_TEST_SUITE_P(
    Rows, KvadratCurve,
    ::testing::Values(
        // U1, -13 -> 13: the end is plotted; y = x² = 169 at both ends.
        CurveRow{"U1_plots_its_end", {"1", "0", "0"}, 2601, -13, 169, 13, 169},
        // U13, -25 -> 1 stops one step short: y(-25) = 625 - 750 + 225 = 100,
        // y(0.99) = 0.9801 + 29.7 + 225 = 255.6801.
        CurveRow{"U13_stops_short_of_1", {"1", "30", "225"}, 2600, -25, 100, 0.99f, 255.6801f},
        // U27, -1 -> 25: y(-1) = 1 + 40 + 400 = 441, y(24.99) = 4.99² = 24.9001.
        CurveRow{"U27_stops_short_of_25", {"1", "-40", "400"}, 2600, -1, 441, 24.99f, 24.9001f},
        // D14: y(-25) = -625 + 5000 - 10000 = -5625, y(0.99) = -0.9801 - 198 - 10000.
        CurveRow{"D14_far_below_the_window",
                 {"-1", "-200", "-10000"},
                 2600,
                 -25,
                 -5625,
                 0.99f,
                 -10198.9801f},
        // D6 with a = -0.5: y(-13) = -84.5 - 24. xv = 0, yv = -24 -> D6, no message.
        CurveRow{"D6_half_coefficient", {"-0,5", "0", "-24"}, 2601, -13, -108.5f, 13, -108.5f}),
    RowName());

TEST(KvadratCurve, PointsBeyondSinglePrecisionAreLeftOut)
{
    // a = 3e38, b = c = 0: vertex (-0, 0), case U1. 3e38·x² exceeds the single-precision range for
    // |x| > 1.0650..., so of -13 ... 13 only the 213 points -1.06 ... 1.06 are set.
    const ParsedTrace trace = pressOnce(WindowId::Kvadrat, {"3e38", "0", "0"});
    ASSERT_NE(trace.scale(), nullptr);
    EXPECT_EQ(trace.scale()->numbers, (std::vector<float>{-13, 13, 13, -13}));
    const auto points = trace.points();
    ASSERT_EQ(points.size(), 213u);
    EXPECT_NEAR(points.front()->numbers[0], -1.06f, 1e-5f);
    EXPECT_NEAR(points.back()->numbers[0], 1.06f, 1e-5f);
    for (const Op *point : points) {
        ASSERT_TRUE(std::isfinite(point->numbers[1]));
    }
    EXPECT_TRUE(trace.messages().empty());
}

} // namespace
} // namespace zorvel::test

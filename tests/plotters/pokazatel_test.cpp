#include "plotters/registry.h"
#include "tests/support/param_name.h"
#include "tests/support/press_runner.h"

#include <gtest/gtest.h>
#include <ostream>
#include <string>
#include <vector>

namespace zorvel::test
{
namespace
{

constexpr const char *kRefusal = "Введите число из указанного диапазона!";

// One press of the exponential window. The expected values are a^5, a^-5 and a^4.999 of the base
// as stored in single precision, worked out to many digits and rounded to single precision.
struct PokazatelCase {
    const char *name;
    std::string text;
    bool drawn;
    float top;          // M as a coordinate: the window is (-5, M)-(5, -M)
    std::string yLabel; // M written in full, in a comma locale
    float halfMark;     // of the x marks: 0.015 below a base of 1, 0.1 above it
    float firstY;       // a^-5, at x = -5
    float lastY;        // a^4.999: the run ends one step short of 5
};

void PrintTo(const PokazatelCase &row, std::ostream *out)
{
    printRow(out, row.name, {"text", "drawn", "top", "yLabel", "halfMark", "firstY", "lastY"},
             row.text, row.drawn, row.top, row.yLabel, row.halfMark, row.firstY, row.lastY);
}

// Cls, Scale, the x-axis, ten x marks with labels, the y-axis, its one mark with the label of M,
// and 10000 points.
std::vector<std::string> drawnKinds()
{
    std::vector<std::string> kinds{"Cls", "Scale", "Line"};
    for (int i = 0; i < 10; ++i) {
        kinds.insert(kinds.end(), {"Line", "Print"});
    }
    kinds.insert(kinds.end(), {"Line", "Line", "Print"});
    kinds.insert(kinds.end(), 10000, "PSet");
    return kinds;
}

using PokazatelPress = ::testing::TestWithParam<PokazatelCase>;

TEST_P(PokazatelPress, DrawsItsWindowOrRefusesOnAClearedSurface)
{
    const PokazatelCase &c = GetParam();
    const ParsedTrace trace = pressOnce(WindowId::Pokazatel, {c.text});

    if (!c.drawn) {
        ASSERT_EQ(trace.kinds(), (std::vector<std::string>{"Cls", "Message"}));
        EXPECT_EQ(trace.messages().front(), kRefusal);
        return;
    }
    ASSERT_EQ(trace.kinds(), drawnKinds());
    EXPECT_EQ(trace.scale()->numbers, (std::vector<float>{-5, c.top, 5, -c.top}));

    const auto lines = trace.lines();
    EXPECT_EQ(lines[0]->numbers, (std::vector<float>{-5, 0, 5, 0}));
    for (int i = -5; i <= 4; ++i) {
        const float x = static_cast<float>(i);
        EXPECT_EQ(lines[static_cast<std::size_t>(i + 6)]->numbers,
                  (std::vector<float>{x, c.halfMark, x, -c.halfMark}))
            << "x mark " << i;
    }
    EXPECT_EQ(lines[11]->numbers, (std::vector<float>{0, c.top, 0, -c.top}));
    EXPECT_EQ(lines[12]->numbers, (std::vector<float>{-0.1f, c.top, 0.1f, c.top}));

    EXPECT_EQ(trace.labels(), (std::vector<std::string>{"-5 ", "-4 ", "-3 ", "-2 ", "-1 ", " 0 ",
                                                        " 1 ", " 2 ", " 3 ", " 4 ", c.yLabel}));
    EXPECT_TRUE(trace.messages().empty());

    const auto points = trace.points();
    EXPECT_EQ(points.front()->numbers, (std::vector<float>{-5, c.firstY}));
    EXPECT_EQ(points.back()->numbers, (std::vector<float>{4.999f, c.lastY}));
    for (const Op *point : points) {
        ASSERT_EQ(point->text, "255");
    }
}

// clang-format off
const PokazatelCase kPokazatelCases[] = {
    {"a0_5_below_one", "0.5", true, 1, " 1 ", 0.015f, 32, 0.03127167f},
    {"a0_9999999_largest_below_one", "0.9999999", true, 1, " 1 ", 0.015f, 1.0000006f, 0.9999994f},
    {"a2_above_one", "2", true, 32, " 32 ", 0.1f, 0.03125f, 31.977827f},
    {"a1_5_label_in_full", "1.5", true, 7.59375f, " 7,59375 ", 0.1f, 0.13168724f, 7.5906715f},
    // The power of the stored base 1.10000002384..., not of 1.1 (whose fifth power is 1.61051).
    {"a1_1_power_of_the_stored_base", "1.1", true, 1.6105102f, " 1,61051017453433 ", 0.1f, 0.62092125f, 1.6103567f},
    // M is a^5 correctly rounded: pow(a, 5) of some libm ends these in ...5409496 and ...4134500.
    {"a8_066_m_correctly_rounded", "8.066", true, 34142.16796875f, " 34142,167154741 ", 0.1f, 2.9289295e-05f, 34070.965f},
    {"a30_2_m_correctly_rounded", "30.2", true, 25120876.0f, " 25120875,4134501 ", 0.1f, 3.980753e-08f, 25035414.0f},
    {"a80_upper_end", "80", true, 3276800000.0f, " 3276800000 ", 0.1f, 3.0517577e-10f, 3.2624724e9f},
    {"a80_000001_is_80_in_single", "80.000001", true, 3276800000.0f, " 3276800000 ", 0.1f, 3.0517577e-10f, 3.2624724e9f},
    {"a80_00001_refused", "80.00001", false, 0, "", 0, 0, 0},
    {"a1_refused", "1", false, 0, "", 0, 0, 0},
    // The box is read without the locale: the comma ends the number, which is then 1.
    {"comma_reads_1_refused", "1,5", false, 0, "", 0, 0, 0},
    {"a0_99999999_is_1_refused", "0.99999999", false, 0, "", 0, 0, 0},
    {"a1_00000001_is_1_refused", "1.00000001", false, 0, "", 0, 0, 0},
    {"a0_refused", "0", false, 0, "", 0, 0, 0},
    {"minus2_refused", "-2", false, 0, "", 0, 0, 0},
    {"empty_box_refused", "", false, 0, "", 0, 0, 0},
    {"letters_refused", "abc", false, 0, "", 0, 0, 0},
    {"beyond_single_range_refused", "1e39", false, 0, "", 0, 0, 0},
};
// clang-format on

INSTANTIATE_TEST_SUITE_P(Cases, PokazatelPress, ::testing::ValuesIn(kPokazatelCases), RowName());

TEST(PokazatelLabel, MIsWrittenWithThePointInAPointLocale)
{
    const std::vector<std::string> labels =
        pressOnce(WindowId::Pokazatel, {"1.5"}, pointLocale()).labels();
    ASSERT_FALSE(labels.empty());
    EXPECT_EQ(labels.back(), " 7.59375 ");
}

// A base of about 1e-8 makes a^x pass the single-precision range for x < -4.8164799 (where
// a^x = 3.4028235e38): those points are left out, the rest drawn, and the window stays usable.
TEST(PokazatelTinyBase, PointsBeyondTheSingleRangeAreLeftOut)
{
    const std::unique_ptr<PlotterRules> rules = makeRules(WindowId::Pokazatel);
    const ParsedTrace tiny = pressAgain(*rules, {"1e-8"});
    EXPECT_TRUE(tiny.messages().empty());
    const auto points = tiny.points();
    // From -4.816 to 4.999: 9816 points.
    ASSERT_EQ(points.size(), 9816u);
    EXPECT_EQ(points.front()->numbers[0], -4.816f);
    EXPECT_EQ(points.back()->numbers[0], 4.999f);

    const ParsedTrace next = pressAgain(*rules, {"2"});
    EXPECT_EQ(next.ops.front().kind, "Cls");
    EXPECT_EQ(next.scale()->numbers, (std::vector<float>{-5, 32, 5, -32}));
    EXPECT_EQ(next.points().size(), 10000u);
}

} // namespace
} // namespace zorvel::test

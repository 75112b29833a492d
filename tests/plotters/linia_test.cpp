/*
 * Presses the line window with texts typed for k and b and checks the recorded trace of what it
 * drew or said for y = k·x + b. The value of b picks one of five pictures or a refusal, and the
 * points of the line follow the picture. A press takes one of three courses: an unreadable text
 * gives its message alone, a b out of range clears and then refuses, and an admitted b draws.
 * Single presses go through pressOnce; tests of what one press leaves for the next keep one rules
 * object and use pressAgain.
 */
#include "plotters/registry.h"
#include "tests/support/param_name.h"
#include "tests/support/press_runner.h"
#include "tests/support/trace_reader.h"
#include "tests/support/trace_text.h"
#include "tests/support/window_pictures.h"

#include <gtest/gtest.h>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

namespace zorvel::test
{
namespace
{

constexpr const char *kRefusal = "Введите число от -45 до 46!";

// The rows below fix the ranges: One is 21 < b ≤ 46, Two 8 ≤ b ≤ 21, Three -8 < b < 8, Four -21 ≤
// b ≤ -8, Five -45 ≤ b < -21. The order matters, because an enumerator's value plus one is the
// number passed to liniaPicture: One is 0 and asks for picture 1. Refused has no picture and must
// not reach that sum.
enum class Band { One, Two, Three, Four, Five, Refused };

// GoogleTest finds this overload by argument-dependent lookup, so it must stay in Band's
// namespace. The names follow the order of the enumerators.
void PrintTo(Band value, std::ostream *out)
{
    printEnumerator(out, value, {"One", "Two", "Three", "Four", "Five", "Refused"});
}

struct LiniaBandCase {
    const char *name;
    std::string b; // typed in a locale whose decimal separator is the comma; k is 0
    Band band;
    // Refused rows hold 0 here, which the test does not read.
    float ordinate; // b as read: every point of the horizontal line lies there
};

void PrintTo(const LiniaBandCase &row, std::ostream *out)
{
    printRow(out, row.name, {"b", "band", "ordinate"}, row.b, row.band, row.ordinate);
}

using LiniaBands = ::testing::TestWithParam<LiniaBandCase>;

TEST_P(LiniaBands, ChoosesTheBandOfBOrClearsAndRefuses)
{
    const LiniaBandCase &c = GetParam();
    const ParsedTrace trace = pressOnce(WindowId::Linia, {"0", c.b});

    if (c.band == Band::Refused) {
        // Both numbers were read, so the surface is cleared before the message.
        ASSERT_EQ(trace.kinds(), (std::vector<std::string>{"Cls", "Message"}));
        EXPECT_EQ(trace.messages().front(), kRefusal);
        return;
    }
    // The band's picture whole, then its line and nothing else.
    const std::vector<Op> picture = readTrace(liniaPicture(static_cast<int>(c.band) + 1));
    // 26 / 0.001 steps plus the starting point make 26001. This must be an ASSERT: the next check
    // copies picture.size() operations, and a shorter trace would put its end iterator out of
    // range.
    ASSERT_EQ(trace.ops.size(), picture.size() + 26001u);
    EXPECT_EQ(
        std::vector<Op>(trace.ops.begin(), trace.ops.begin() + static_cast<long>(picture.size())),
        picture);
    EXPECT_EQ(trace.count("Cls"), 1);
    EXPECT_TRUE(trace.messages().empty());

    // x = -13 -> 13 step 0.001 plots both ends: 26001 points of the line y = b.
    const auto points = trace.points();
    ASSERT_EQ(points.size(), 26001u);
    EXPECT_EQ(points.front()->numbers[0], -13.0f);
    // The comparison is exact although 0.001 has no exact binary form: any error gathered over
    // 26000 steps has to vanish in rounding to single precision.
    EXPECT_EQ(points.back()->numbers[0], 13.0f);
    for (const Op *point : points) {
        // With k = 0 the product is a zero of either sign, so the sum is b itself.
        ASSERT_EQ(point->numbers[1], c.ordinate);
        ASSERT_EQ(point->text, "255");
    }
}

// Every edge of the bands, with the next single-precision value beyond the closed ones.
const LiniaBandCase kLiniaBandCases[] = {
    {"b46_band1", "46", Band::One, 46.0f},
    {"b46_000004_refused", "46,000004", Band::Refused, 0},
    {"b46_5_refused", "46,5", Band::Refused, 0},
    {"b21_5_band1", "21,5", Band::One, 21.5f},
    {"b21_000002_band1", "21,000002", Band::One, 21.000002f},
    {"b21_band2", "21", Band::Two, 21.0f},
    {"b8_band2", "8", Band::Two, 8.0f},
    {"b7_9999995_band3", "7,9999995", Band::Three, 7.9999995f},
    {"b7_5_band3", "7,5", Band::Three, 7.5f},
    {"b1_5_comma_band3", "1,5", Band::Three, 1.5f},
    {"b0_band3", "0", Band::Three, 0.0f},
    {"bminus7_5_band3", "-7,5", Band::Three, -7.5f},
    {"bminus7_9999995_band3", "-7,9999995", Band::Three, -7.9999995f},
    {"bminus8_band4", "-8", Band::Four, -8.0f},
    {"bminus21_band4", "-21", Band::Four, -21.0f},
    {"bminus21_000002_band5", "-21,000002", Band::Five, -21.000002f},
    {"bminus21_5_band5", "-21,5", Band::Five, -21.5f},
    {"bminus45_band5", "-45", Band::Five, -45.0f},
    {"bminus45_000004_refused", "-45,000004", Band::Refused, 0},
    {"bminus45_5_refused", "-45,5", Band::Refused, 0},
    {"far_beyond_refused", "1e30", Band::Refused, 0},
    {"far_below_refused", "-1e30", Band::Refused, 0},
};

// Single-precision values just above 46 are 2^-18, about 0.0000038, apart, so 46,000004 reads as
// the first one past the edge. A smaller excess such as 46,000001 would round back to 46 and test
// nothing new.
INSTANTIATE_TEST_SUITE_P(Edges, LiniaBands, ::testing::ValuesIn(kLiniaBandCases), RowName());

struct LiniaCurveCase {
    const char *name;
    std::string k;
    std::string b;
    float firstY; // at x = -13
    float lastY;  // at x = 13
};

void PrintTo(const LiniaCurveCase &row, std::ostream *out)
{
    printRow(out, row.name, {"k", "b", "firstY", "lastY"}, row.k, row.b, row.firstY, row.lastY);
}

using LiniaCurve = ::testing::TestWithParam<LiniaCurveCase>;

TEST_P(LiniaCurve, RunsFromEdgeToEdgeWithOrdinateKXPlusB)
{
    const LiniaCurveCase &c = GetParam();
    const ParsedTrace trace = pressOnce(WindowId::Linia, {c.k, c.b});
    const auto points = trace.points();
    ASSERT_EQ(points.size(), 26001u);
    EXPECT_EQ(points.front()->numbers, (std::vector<float>{-13, c.firstY}));
    EXPECT_EQ(points.back()->numbers, (std::vector<float>{13, c.lastY}));
}

// The ends are b - 13k and b + 13k: for k = -2, b = 7.5 they are 33.5 and -18.5. All these values
// are exact in binary, so the test can compare without a tolerance. The steep row also shows that
// points far outside the window are still set.
const LiniaCurveCase kLiniaCurveCases[] = {
    {"k0_b5_horizontal", "0", "5", 5, 5},
    {"k1_b0_diagonal", "1", "0", -13, 13},
    {"k100_b0_steep", "100", "0", -1300, 1300},
    {"kminus2_b7_5_falls", "-2", "7,5", 33.5f, -18.5f},
    {"k0_5_b30_band1", "0,5", "30", 23.5f, 36.5f},
};

INSTANTIATE_TEST_SUITE_P(Slopes, LiniaCurve, ::testing::ValuesIn(kLiniaCurveCases), RowName());

// Covers the 25999 points between the ends, which LiniaCurve leaves unchecked.
TEST(LiniaLine, SlopeOneSetsEveryPointOnTheDiagonal)
{
    // k * x + 0 with k = 1 is x itself, so each ordinate rounds exactly as its abscissa does.
    const ParsedTrace trace = pressOnce(WindowId::Linia, {"1", "0"});
    const auto points = trace.points();
    ASSERT_EQ(points.size(), 26001u);
    for (const Op *point : points) {
        ASSERT_EQ(point->numbers[1], point->numbers[0]);
    }
}

TEST(LiniaMarks, XMarksReachAboveTheAxisAndYMarksRightOfIt)
{
    const ParsedTrace trace = pressOnce(WindowId::Linia, {"1", "10"});
    const auto lines = trace.lines();
    // One x-axis, 25 x marks, one y-axis and 27 y marks, at 25 down to -1.
    ASSERT_EQ(lines.size(), 54u);
    // Band 2: the x-axis and its first mark; after 25 x marks the y-axis and its mark at 25.
    EXPECT_EQ(lines[0]->numbers, (std::vector<float>{-13, 0, 13, 0}));
    // The marks are not centred on their axis: an x mark reaches 0.1 above and 0.2 below, a y mark
    // 0.1 left and 0.2 right.
    EXPECT_EQ(lines[1]->numbers, (std::vector<float>{-13, 0.1f, -13, -0.2f}));
    // Thirteen marks, -13 to -1, fill indices 1 to 13, so index 14 is already x = 1: the x run
    // skips 0.
    EXPECT_EQ(lines[14]->numbers, (std::vector<float>{1, 0.1f, 1, -0.2f}));
    EXPECT_EQ(lines[26]->numbers, (std::vector<float>{0, 25, 0, -1}));
    EXPECT_EQ(lines[27]->numbers, (std::vector<float>{-0.1f, 25, 0.2f, 25}));
    EXPECT_EQ(lines[53]->numbers, (std::vector<float>{-0.1f, -1, 0.2f, -1}));
}

TEST(LiniaLine, OrdinatesBeyondSinglePrecisionAreLeftOutAndTheWindowStaysUsable)
{
    const std::unique_ptr<PlotterRules> rules = makeRules(WindowId::Linia);
    // k reads as 9.9999997e37; k * x passes the largest single-precision value (about 3.4028e38)
    // between |x| = 3.402 and 3.403, so only x = -3.402 ... 3.402 keep a point: 2 * 3402 + 1.
    const ParsedTrace steep = pressAgain(*rules, {"1e38", "0"});
    const auto points = steep.points();
    ASSERT_EQ(points.size(), 6805u);
    EXPECT_EQ(points.front()->numbers[0], -3.402f);
    EXPECT_EQ(points.back()->numbers[0], 3.402f);
    // b = 0 lies in band three, and the dropped points must not cost the picture any of its
    // labels.
    EXPECT_EQ(steep.labels(), parsedTrace(liniaPicture(3)).labels());

    // The same rules object draws a full line again, so the overflow left nothing behind.
    EXPECT_EQ(pressAgain(*rules, {"1", "0"}).count("PSet"), 26001);
}

struct UnreadCase {
    const char *name;
    std::string k;
    std::string b;
    const char *message;
};

void PrintTo(const UnreadCase &row, std::ostream *out)
{
    printRow(out, row.name, {"k", "b", "message"}, row.k, row.b, row.message);
}

using LiniaUnread = ::testing::TestWithParam<UnreadCase>;

TEST_P(LiniaUnread, LeavesThePreviousPictureUnderTheMessage)
{
    const UnreadCase &c = GetParam();
    const std::unique_ptr<PlotterRules> rules = makeRules(WindowId::Linia);
    // This press must succeed first, or there would be no earlier picture to keep.
    ASSERT_EQ(pressAgain(*rules, {"1", "0"}).count("PSet"), 26001);

    // Nothing is cleared or drawn: the trace of the refused press is its message alone.
    const ParsedTrace refused = pressAgain(*rules, {c.k, c.b});
    ASSERT_EQ(refused.kinds(), (std::vector<std::string>{"Message"}));
    EXPECT_EQ(refused.messages().front(), c.message);
}

// Reading comes before the range check, and k before b: an empty k is reported even though b = 100
// is out of range. 1e39 does not fit single precision and so counts as unread, while 1e30 in the
// band table is read, then refused after a Cls.
const UnreadCase kUnreadCases[] = {
    {"k_letters", "abc", "0", "Введите число в поле k, например 1,5"},
    {"k_empty_even_with_b_out_of_range", "", "100", "Введите число в поле k, например 1,5"},
    {"b_point_in_comma_locale", "1", "1.5", "Введите число в поле b, например 1,5"},
    {"b_empty", "1", "", "Введите число в поле b, например 1,5"},
    {"b_beyond_single_range", "1", "1e39", "Введите число в поле b, например 1,5"},
};

INSTANTIATE_TEST_SUITE_P(Texts, LiniaUnread, ::testing::ValuesIn(kUnreadCases), RowName());

// The text 1.5 is refused under the comma locale in kUnreadCases; here only the locale argument
// makes it readable.
TEST(LiniaLocale, PointLocaleReadsOnePointFiveIntoBandThree)
{
    const ParsedTrace trace = pressOnce(WindowId::Linia, {"0", "1.5"}, pointLocale());
    ASSERT_NE(trace.scale(), nullptr);
    EXPECT_EQ(trace.scale()->numbers, (std::vector<float>{-13, 13, 13, -13}));
    ASSERT_FALSE(trace.points().empty());
    EXPECT_EQ(trace.points().front()->numbers[1], 1.5f);
}

} // namespace
} // namespace zorvel::test

/*
 * Presses the Constanta window with one typed text at a time and checks the recorded trace of what
 * it did to the surface. The table rows pair a text with the band expected for it, and the
 * parameterised test takes one of three paths from that band: message only, clear then message, or
 * picture followed by curve. Two separate tests look inside the middle band's picture, at the
 * order of its labels and the geometry of its marks.
 */
#include "plotters/registry.h"
#include "tests/support/param_name.h"
#include "tests/support/press_runner.h"
#include "tests/support/trace_reader.h"
#include "tests/support/trace_text.h"
#include "tests/support/window_pictures.h"

#include <gtest/gtest.h>
#include <ostream>
#include <string>
#include <vector>

namespace zorvel::test
{
namespace
{

constexpr const char *kRefusal = "Введите число от -38 до 39!";

// The order matters: the drawing test passes the enumerator plus one to constantaPicture, so Upper
// asks for picture 1, Middle for 2 and Lower for 3. The two refusals stay last, and their rows
// return before that call.
enum class Band { Upper, Middle, Lower, TooHigh, TooLow };

// GoogleTest finds PrintTo by argument-dependent lookup, so it has to stay in the namespace of the
// type it prints.
void PrintTo(Band value, std::ostream *out)
{
    printEnumerator(out, value, {"Upper", "Middle", "Lower", "TooHigh", "TooLow"});
}

struct ConstantaCase {
    const char *name;
    std::string text;
    Band band;
    float b; // the ordinate of every curve point
};

void PrintTo(const ConstantaCase &row, std::ostream *out)
{
    printRow(out, row.name, {"text", "band", "b"}, row.text, row.band, row.b);
}

using ConstantaPress = ::testing::TestWithParam<ConstantaCase>;

TEST_P(ConstantaPress, DrawsItsBandOrRefuses)
{
    const ConstantaCase &c = GetParam();
    const ParsedTrace trace = pressOnce(WindowId::Constanta, {c.text});

    if (c.band == Band::TooHigh) {
        // The previous picture stays under the message: nothing at all is done to the surface.
        ASSERT_EQ(trace.kinds(), (std::vector<std::string>{"Message"}));
        EXPECT_EQ(trace.messages().front(), kRefusal);
        return;
    }
    // Unlike a value that is too high, one that is too low wipes the surface before the message.
    if (c.band == Band::TooLow) {
        ASSERT_EQ(trace.kinds(), (std::vector<std::string>{"Cls", "Message"}));
        EXPECT_EQ(trace.messages().front(), kRefusal);
        return;
    }
    // The band's picture whole, then its points and nothing else.
    const std::vector<Op> picture = readTrace(constantaPicture(static_cast<int>(c.band) + 1));
    // Must be an ASSERT: a shorter trace would put the iterator range below past the end of ops.
    ASSERT_EQ(trace.ops.size(), picture.size() + 2601u);
    EXPECT_EQ(
        std::vector<Op>(trace.ops.begin(), trace.ops.begin() + static_cast<long>(picture.size())),
        picture);
    EXPECT_TRUE(trace.messages().empty());

    // x = -13 -> 13 step 0.01 plots its end: 2601 points, all at the ordinate b.
    const auto points = trace.points();
    // Stops the test before front() and back() could be called on an empty list.
    ASSERT_EQ(points.size(), 2601u);
    EXPECT_EQ(points.front()->numbers[0], -13.0f);
    EXPECT_EQ(points.back()->numbers[0], 13.0f);
    for (const Op *point : points) {
        ASSERT_EQ(point->numbers[1], c.b);
        ASSERT_EQ(point->text, "255");
    }
}

// Refused rows carry 0 for b, which is never compared. In the hexadecimal row &H1A is 1 * 16 + 10
// = 26, an upper value.
const ConstantaCase kConstantaCases[] = {
    {"b39_upper", "39", Band::Upper, 39.0f},
    {"b39_5_refused_without_clearing", "39.5", Band::TooHigh, 0},
    {"b13_middle", "13", Band::Middle, 13.0f},
    {"b13_5_upper", "13.5", Band::Upper, 13.5f},
    {"empty_box_middle", "", Band::Middle, 0.0f},
    {"letters_middle", "abc", Band::Middle, 0.0f},
    {"zero_middle", "0", Band::Middle, 0.0f},
    {"comma_ends_the_number", "1,5", Band::Middle, 1.0f},
    {"point_is_the_separator", "1.5", Band::Middle, 1.5f},
    {"minus13_lower", "-13", Band::Lower, -13.0f},
    {"minus12_5_middle", "-12.5", Band::Middle, -12.5f},
    {"minus38_lower", "-38", Band::Lower, -38.0f},
    {"minus38_5_cleared_then_refused", "-38.5", Band::TooLow, 0},
    {"beyond_single_range_refused", "1e39", Band::TooHigh, 0},
    {"below_single_range_cleared", "-1e39", Band::TooLow, 0},
    {"hexadecimal", "&H1A", Band::Upper, 26.0f},
};

INSTANTIATE_TEST_SUITE_P(Bands, ConstantaPress, ::testing::ValuesIn(kConstantaCases), RowName());

TEST(ConstantaLabels, MiddleBandSkipsZeroOnTheXAxisAndCarriesItOnTheY)
{
    // The vectors are compared whole, so order counts: 25 x labels from left to right, then 27 y
    // labels from top to bottom.
    const std::vector<std::string> labels = pressOnce(WindowId::Constanta, {"0"}).labels();
    std::vector<std::string> expected;
    for (int i = -13; i <= 12; ++i) {
        if (i != 0) {
            expected.push_back(tickLabel(i));
        }
    }
    for (int i = 13; i >= -13; --i) {
        expected.push_back(tickLabel(i));
    }
    EXPECT_EQ(labels, expected);
}

TEST(ConstantaMarks, XMarksHangBelowTheAxisAndYMarksCrossIt)
{
    const ParsedTrace trace = pressOnce(WindowId::Constanta, {"2"});
    const auto lines = trace.lines();
    // The axis, then the first x mark at -13 and, after all x marks, the y-axis and its mark at 13.
    EXPECT_EQ(lines[0]->numbers, (std::vector<float>{-13, 0, 13, 0}));
    EXPECT_EQ(lines[1]->numbers, (std::vector<float>{-13, -0.1f, -13, 0}));
    // Index 26 follows from the axis at 0 and the 25 x marks at 1 to 25, for -13 to 12 without 0.
    EXPECT_EQ(lines[26]->numbers, (std::vector<float>{0, 13, 0, -13}));
    EXPECT_EQ(lines[27]->numbers, (std::vector<float>{-0.1f, 13, 0.1f, 13}));
}

} // namespace
} // namespace zorvel::test

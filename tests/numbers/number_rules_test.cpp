/*
 * Runs tables of texts through parseVal and parseSingle and compares the results exactly, with no
 * tolerance. parseVal takes no locale and gives a number for every row, 0 where nothing can be
 * read. parseSingle takes the whole text or gives an empty optional, so each of its rows is read
 * twice, once per locale. A last test outside the tables pins down how parseSingle rounds.
 */
#include "numbers/number_rules.h"
#include "tests/support/param_name.h"

#include <cmath>
#include <gtest/gtest.h>
#include <limits>
#include <optional>
#include <ostream>
#include <string>

namespace zorvel::test
{
namespace
{

struct ValCase {
    const char *name;
    std::string text;
    // Not an optional, because parseVal has no result that means failure.
    double value;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of ValCase.
void PrintTo(const ValCase &row, std::ostream *out)
{
    printRow(out, row.name, {"text", "value"}, row.text, row.value);
}

using ParseValRule = ::testing::TestWithParam<ValCase>;

TEST_P(ParseValRule, ReadsTheLongestLeadingNumber)
{
    const ValCase &c = GetParam();
    const double value = parseVal(c.text);
    // Infinities of opposite sign compare unequal, so equality alone checks these rows, sign
    // included.
    if (std::isinf(c.value)) {
        EXPECT_EQ(value, c.value);
    } else {
        EXPECT_EQ(value, c.value) << c.text;
        // Equality cannot tell -0.0 from 0.0. This line does: "-1e-400" must keep its minus, while
        // "-" alone must give a positive zero.
        EXPECT_EQ(std::signbit(value), std::signbit(c.value)) << c.text;
    }
}

// Blanks, tabs and line feeds are dropped before reading, so "\t-1\n2 .\t5" is read as -12.5. An
// exponent counts only if digits follow: "25d-1" is 2.5 but "3e+x" stops at 3. "&H1A" is 16 + 10 =
// 26, and "&HFFFF" stays 65535 rather than wrapping to a negative number. "0.000001e-318" is
// 1e-324, less than half the smallest double, so it becomes 0.
const ValCase kValCases[] = {
    {"empty", "", 0.0},
    {"letters", "abc", 0.0},
    {"digits_then_letters", "12abc", 12.0},
    {"comma_ends_the_number", "1,5", 1.0},
    {"point_fraction", "1.5", 1.5},
    {"no_integer_digits", "-.5", -0.5},
    {"blank_inside", "2 5", 25.0},
    {"tabs_and_line_feeds_removed", "\t-1\n2 .\t5", -12.5},
    {"exponent_e", "1e1", 10.0},
    {"exponent_d", "1D2", 100.0},
    {"exponent_lower_d_negative", "25d-1", 2.5},
    {"exponent_without_digits_stops", "3e", 3.0},
    {"exponent_sign_without_digits_stops", "3e+x", 3.0},
    {"plus_sign", "+7", 7.0},
    {"sign_alone", "-", 0.0},
    {"point_alone", ".", 0.0},
    {"trailing_point", "5.", 5.0},
    {"two_points", "1.2.3", 1.2},
    {"hexadecimal", "&H1A", 26.0},
    {"hexadecimal_lower", "&hff", 255.0},
    {"hexadecimal_16_bits", "&HFFFF", 65535.0},
    {"hexadecimal_beyond_16_bits", "&H10000", 65536.0},
    {"hexadecimal_stops_at_junk", "&H1G", 1.0},
    {"octal", "&O17", 15.0},
    {"octal_stops_at_8", "&O78", 7.0},
    {"ampersand_without_letter", "&12", 0.0},
    {"sign_before_ampersand", "-&H1A", 0.0},
    {"beyond_double_range", "1e400", std::numeric_limits<double>::infinity()},
    {"beyond_double_range_negative", "-1e400", -std::numeric_limits<double>::infinity()},
    {"below_double_range", "1e-400", 0.0},
    {"below_double_range_negative", "-1e-400", -0.0},
    {"many_digits_beyond_range", std::string(400, '9'), std::numeric_limits<double>::infinity()},
    {"leading_zeros_then_tiny", "0.000001e-318", 0.0},
    {"beyond_single_but_not_double", "1e39", 1e39},
    {"cyrillic_letters", "пять", 0.0},
};

INSTANTIATE_TEST_SUITE_P(Examples, ParseValRule, ::testing::ValuesIn(kValCases), RowName());

struct SingleCase {
    const char *name;
    std::string text;
    // An empty optional means the text must be refused, which is not the same as reading 0.
    std::optional<float> comma; // in a locale with the decimal comma and the no-break space
    std::optional<float> point; // in a locale with the decimal point and the comma
};

void PrintTo(const SingleCase &row, std::ostream *out)
{
    printRow(out, row.name, {"text", "comma", "point"}, row.text, row.comma, row.point);
}

using ParseSingleRule = ::testing::TestWithParam<SingleCase>;

// Comparing optionals checks refusal and value in one step: two empty ones are equal, and an empty
// one never equals a number.
TEST_P(ParseSingleRule, ReadsTheWholeTextInTheLocale)
{
    const SingleCase &c = GetParam();
    EXPECT_EQ(parseSingle(c.text, commaLocale()), c.comma) << "comma locale: " << c.text;
    EXPECT_EQ(parseSingle(c.text, pointLocale()), c.point) << "point locale: " << c.text;
}

// A group separator between digits is dropped whatever the size of the groups, so "1,5" is 15 with
// the decimal point. For the same reason "3,4028234e38" becomes 34028234e38 there, which is beyond
// a float and refused. Too large a number is refused, but one too small, such as "1e-50", is
// accepted as 0. Blanks may surround the number but not split it: "2 5" is refused here, though
// parseVal reads 25.
const SingleCase kSingleCases[] = {
    {"decimal_comma", "1,5", 1.5f, 15.0f},
    {"decimal_point", "1.5", std::nullopt, 1.5f},
    {"blanks_around", "  7 ", 7.0f, 7.0f},
    {"tab_around", "\t7\t", 7.0f, 7.0f},
    {"empty", "", std::nullopt, std::nullopt},
    {"blanks_only", "   ", std::nullopt, std::nullopt},
    {"letters", "abc", std::nullopt, std::nullopt},
    {"number_then_letters", "12abc", std::nullopt, std::nullopt},
    {"beyond_single_range", "1e39", std::nullopt, std::nullopt},
    {"beyond_single_range_negative", "-1e39", std::nullopt, std::nullopt},
    {"largest_single", "3,4028234e38", 3.4028234e38f, std::nullopt},
    {"below_single_range", "1e-50", 0.0f, 0.0f},
    {"exponent", "2E3", 2000.0f, 2000.0f},
    {"exponent_lower_negative", "25e-1", 2.5f, 2.5f},
    {"exponent_without_digits", "2E", std::nullopt, std::nullopt},
    {"sign", "-4", -4.0f, -4.0f},
    {"plus_sign", "+4", 4.0f, 4.0f},
    {"sign_alone", "-", std::nullopt, std::nullopt},
    {"separator_alone", ",", std::nullopt, std::nullopt},
    {"fraction_without_integer", ",25", 0.25f, std::nullopt},
    {"blank_inside", "2 5", std::nullopt, std::nullopt},
    {"group_separator_between_digits", "1\u00a0000,5", 1000.5f, std::nullopt},
    {"point_group_separator", "1,000.5", std::nullopt, 1000.5f},
    {"group_separator_at_the_end", "1000\u00a0", std::nullopt, std::nullopt},
    {"rounded_once_to_single", "0,1", 0.1f, 1.0f},
    {"hexadecimal_is_no_number_here", "&H1A", std::nullopt, std::nullopt},
    {"d_exponent_is_no_number_here", "1D2", std::nullopt, std::nullopt},
};

INSTANTIATE_TEST_SUITE_P(Examples, ParseSingleRule, ::testing::ValuesIn(kSingleCases), RowName());

// The excess over the halfway point is 1e-29, far below the spacing of doubles near 1 (about
// 2.2e-16), so a double on the way would lose it.
TEST(ParseSingleRounding, RoundsTheDecimalOnceStraightToSingle)
{
    // 1.00000005960464477539062500001 lies just above the halfway point between 1 and the next
    // float: rounded once it is the next float; rounded through double first it would tie to 1.
    EXPECT_EQ(parseSingle("1.00000005960464477539062500001", pointLocale()),
              std::nextafter(1.0f, 2.0f));
}

} // namespace
} // namespace zorvel::test

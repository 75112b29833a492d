/*
 * Checks the text `labelOf` gives a number on an axis: 16-bit integers in the first table, reals
 * in the second, where a row also chooses single or double precision and the decimal separator.
 * The expected texts share one shape, a sign column (a minus or a blank), the digits, then one
 * blank. GoogleTest runs the test body once for each row, takes the instance names from `RowName`,
 * and finds `PrintTo` by the row's type when it reports a failure.
 */
#include "surface/label_text.h"
#include "tests/support/param_name.h"

#include <cstdint>
#include <gtest/gtest.h>
#include <ostream>
#include <string>

namespace zorvel::test
{
namespace
{

struct IntegerLabel {
    const char *name;
    std::int16_t value;
    const char *text;
};

void PrintTo(const IntegerLabel &row, std::ostream *out)
{
    printRow(out, row.name, {"value", "text"}, row.value, row.text);
}

using IntegerLabels = ::testing::TestWithParam<IntegerLabel>;

TEST_P(IntegerLabels, SignColumnDigitsAndOneBlank)
{
    EXPECT_EQ(labelOf(GetParam().value), GetParam().text);
}

// The last two rows are the ends of the 16-bit range. -32768 has no positive counterpart in 16
// bits, so negating it there to get its digits would go wrong.
INSTANTIATE_TEST_SUITE_P(Values, IntegerLabels,
                         ::testing::Values(IntegerLabel{"zero", 0, " 0 "},
                                           IntegerLabel{"seven", 7, " 7 "},
                                           IntegerLabel{"minus_five", -5, "-5 "},
                                           IntegerLabel{"minus_thirteen", -13, "-13 "},
                                           IntegerLabel{"largest", 32767, " 32767 "},
                                           IntegerLabel{"smallest", -32768, "-32768 "}),
                         RowName());

struct RealLabel {
    const char *name;
    // Held as a double in single rows too; the test narrows it. 2.99999999 lies closer to 3 than
    // to the next float below, so it is already 3 when `labelOf` gets it.
    double value;
    bool single; // written as a single-precision label (7 digits), else as a double (15)
    const char *separator;
    const char *text;
};

void PrintTo(const RealLabel &row, std::ostream *out)
{
    printRow(out, row.name, {"value", "single", "separator", "text"}, row.value, row.single,
             row.separator, row.text);
}

using RealLabels = ::testing::TestWithParam<RealLabel>;

TEST_P(RealLabels, PlainDecimalInTheLocale)
{
    const RealLabel &c = GetParam();
    // The cast picks the overload. Without it 1.0 / 3.0 would be written with fifteen digits, not
    // as 0,3333333.
    const std::string text = c.single ? labelOf(static_cast<float>(c.value), c.separator)
                                      : labelOf(c.value, c.separator);
    EXPECT_EQ(text, c.text);
}

INSTANTIATE_TEST_SUITE_P(
    Values, RealLabels,
    ::testing::Values(
        RealLabel{"single_fraction_comma", -1.57, true, ",", "-1,57 "},
        RealLabel{"single_fraction_point", 1.57, true, ".", " 1.57 "},
        RealLabel{"single_whole", 2.0, true, ",", " 2 "},
        RealLabel{"single_zero", 0.0, true, ",", " 0 "},
        RealLabel{"single_negative_zero_has_no_minus", -0.0, true, ",", " 0 "},
        RealLabel{"single_pi", 3.14, true, ",", " 3,14 "},
        RealLabel{"single_seven_digits", 1.0 / 3.0, true, ",", " 0,3333333 "},
        RealLabel{"single_rounds_to_whole", 2.99999999, true, ",", " 3 "},
        RealLabel{"double_power_in_full", 7.59375, false, ",", " 7,59375 "},
        RealLabel{"double_no_group_separator", 3276800000.0, false, ",", " 3276800000 "},
        RealLabel{"double_fifteen_digits", 2.0 / 3.0, false, ".", " 0.666666666666667 "},
        RealLabel{"double_multi_byte_separator", 1.5, false, "\u066b", " 1\u066b5 "}),
    RowName());

} // namespace
} // namespace zorvel::test

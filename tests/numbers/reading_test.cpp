// What each number rule read of a text and why it did not read it whole: every reason, from
// texts worked out by hand against the rules.

#include "numbers/reading.h"
#include "tests/support/number_print.h"
#include "tests/support/param_name.h"

#include <cmath>
#include <gtest/gtest.h>
#include <optional>
#include <ostream>
#include <string>

namespace zorvel::test
{
namespace
{

// Picks the reader a row is put through: Val goes to readVal, which takes the text alone, and
// Single to readSingle, which also takes the locale. The test's else branch takes whatever is not
// Val, so a further enumerator needs a branch of its own there as well as a name in PrintTo.
enum class Rule { Val, Single };

// One text with the value and the note expected of it. The table fills the rows by position, so
// the order of these fields is also the order of the table's columns.
struct ReadingCase {
    const char *name;
    Rule rule;
    // Reaches the reader only in Single rows. Val rows carry one to fill the column, and it has no
    // effect: "1.5" is read whole there although the row's locale has a decimal comma.
    LocaleFacts locale;
    std::string text;
    // Empty where the rule gives no number at all, which only Single rows may expect. A Val row
    // always names a number, such as 0 for "pi".
    std::optional<float> value;
    // Tells apart readings that end in the same value: under Val both "" and "pi" give 0, but the
    // first is Empty and the second NoNumberAtStart.
    ReadingNote note;
};

// Stands in the same namespace as Rule so that argument-dependent lookup finds it when a row is
// printed.
void PrintTo(Rule rule, std::ostream *out)
{
    // The names stand in the order in which Rule declares its enumerators; keep the two in step.
    printEnumerator(out, rule, {"Val", "Single"});
}

// Lets GoogleTest describe a failing row by its fields.
void PrintTo(const ReadingCase &row, std::ostream *out)
{
    // The column names pair up with the values after them by position, so a new field goes into
    // both lists at the same place.
    printRow(out, row.name, {"rule", "locale", "text", "value", "note"}, row.rule, row.locale,
             row.text, row.value, row.note);
}

using Readings = ::testing::TestWithParam<ReadingCase>;

TEST_P(Readings, GiveTheValueAndWhy)
{
    const ReadingCase &row = GetParam();
    if (row.rule == Rule::Val) {
        const ValReading read = readVal(row.text);
        // Must come before the comparison below, which dereferences the optional: a failed ASSERT
        // leaves the test body, so an empty one is never read.
        ASSERT_TRUE(row.value.has_value());
        // Compared in single precision, as the table writes its values: "1e39" has to come out as
        // HUGE_VALF and "1e-50" as zero. Exact equality also works at the bottom of the range,
        // because 1.5e-45 and 1.4e-45f both round to the smallest subnormal.
        EXPECT_EQ(static_cast<float>(read.value), *row.value);
        EXPECT_EQ(read.note, row.note);
    } else {
        const SingleReading read = readSingle(row.text, row.locale);
        // Compares the optionals themselves: two empty ones are equal, and an empty one never
        // equals a zero. So "1e39" has to give no value, while "1e-50" has to give a present 0.
        EXPECT_EQ(read.value, row.value);
        EXPECT_EQ(read.note, row.note);
    }
}

// The same text changes meaning with these conventions: "1.5" is 1.5 in English, 15 in German,
// where the point only separates groups, and no number in Russian.
const LocaleFacts kRussian = commaLocale(); // decimal ",", groups with a no-break space
const LocaleFacts kEnglish = pointLocale(); // decimal ".", groups with ","
const LocaleFacts kGerman{",", "."};        // decimal ",", groups with "."
// Without a group separator a comma has no role left, so "1,5" is refused with CommaNotDecimal,
// whereas kEnglish skips the comma of "0,5" and reads 5.
const LocaleFacts kNoGroups{".", ""};       // decimal ".", no grouping
// The expected value of a text that Single refuses.
constexpr auto kNone = std::optional<float>();

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Texts, Readings,
    ::testing::Values(
        // The leading-number rule never fails; it says where it stopped.
        ReadingCase{"val_point_fraction", Rule::Val, kRussian, "1.5", 1.5f, ReadingNote::Whole},
        ReadingCase{"val_blanks_around", Rule::Val, kRussian, "  -2 ", -2.0f, ReadingNote::Whole},
        ReadingCase{"val_minus_sign", Rule::Val, kRussian, "\u22122", -2.0f, ReadingNote::Whole},
        ReadingCase{"val_minus_sign_in_exponent", Rule::Val, kRussian, "1e\u22123", 0.001f, ReadingNote::Whole},
        ReadingCase{"val_hexadecimal", Rule::Val, kRussian, "&H1F", 31.0f, ReadingNote::Whole},
        ReadingCase{"val_empty", Rule::Val, kRussian, "", 0.0f, ReadingNote::Empty},
        ReadingCase{"val_only_blanks", Rule::Val, kRussian, " \t ", 0.0f, ReadingNote::Empty},
        ReadingCase{"val_word", Rule::Val, kRussian, "pi", 0.0f, ReadingNote::NoNumberAtStart},
        ReadingCase{"val_hexadecimal_without_digits", Rule::Val, kRussian, "&Hzz", 0.0f, ReadingNote::NoNumberAtStart},
        ReadingCase{"val_comma_fraction", Rule::Val, kRussian, "1,5", 1.0f, ReadingNote::StoppedAtComma},
        ReadingCase{"val_comma_after_nothing", Rule::Val, kRussian, ",5", 0.0f, ReadingNote::NoNumberAtStart},
        ReadingCase{"val_unit_after", Rule::Val, kRussian, "7 см", 7.0f, ReadingNote::RestIgnored},
        ReadingCase{"val_second_point", Rule::Val, kRussian, "1.5.3", 1.5f, ReadingNote::RestIgnored},
        ReadingCase{"val_exponent_without_digits", Rule::Val, kRussian, "2e", 2.0f, ReadingNote::RestIgnored},
        ReadingCase{"val_blank_inside", Rule::Val, kRussian, "1 5", 15.0f, ReadingNote::BlanksJoined},
        ReadingCase{"val_blank_after_sign", Rule::Val, kRussian, "- 3", -3.0f, ReadingNote::BlanksJoined},
        // Blanks go first, wherever they stand, even between the bytes of the minus sign.
        ReadingCase{"val_blank_inside_the_minus_sign", Rule::Val, kRussian, "\xE2\x88 \x92" "5", -5.0f, ReadingNote::BlanksJoined},
        // The whole-text rule in the session's conventions.
        ReadingCase{"single_russian_comma", Rule::Single, kRussian, "1,5", 1.5f, ReadingNote::Whole},
        ReadingCase{"single_minus_sign", Rule::Single, kRussian, "\u22122", -2.0f, ReadingNote::Whole},
        ReadingCase{"single_russian_groups", Rule::Single, kRussian, "1\u00a0000", 1000.0f, ReadingNote::Whole},
        ReadingCase{"single_point_in_russian", Rule::Single, kRussian, "1.5", kNone, ReadingNote::PointNotDecimal},
        ReadingCase{"single_empty", Rule::Single, kRussian, " ", kNone, ReadingNote::Empty},
        ReadingCase{"single_word", Rule::Single, kRussian, "abc", kNone, ReadingNote::NotANumber},
        ReadingCase{"single_english_comma_groups", Rule::Single, kEnglish, "0,5", 5.0f, ReadingNote::GroupSeparatorRead},
        ReadingCase{"single_english_thousands", Rule::Single, kEnglish, "1,000.5", 1000.5f, ReadingNote::GroupSeparatorRead},
        ReadingCase{"single_english_point", Rule::Single, kEnglish, "1.5", 1.5f, ReadingNote::Whole},
        ReadingCase{"single_german_point_groups", Rule::Single, kGerman, "1.5", 15.0f, ReadingNote::GroupSeparatorRead},
        ReadingCase{"single_comma_without_grouping", Rule::Single, kNoGroups, "1,5", kNone, ReadingNote::CommaNotDecimal},
        ReadingCase{"single_semicolon", Rule::Single, kEnglish, "1;5", kNone, ReadingNote::NotANumber},
        // Numbers out of the single-precision range: beyond it no value, below it a zero, each
        // said so, whatever else the text holds.
        ReadingCase{"single_beyond_the_range", Rule::Single, kRussian, "1e39", kNone, ReadingNote::TooLarge},
        ReadingCase{"single_beyond_the_double_range", Rule::Single, kRussian, "-1e308", kNone, ReadingNote::TooLarge},
        ReadingCase{"single_forty_nines", Rule::Single, kRussian, "9999999999999999999999999999999999999999", kNone, ReadingNote::TooLarge},
        ReadingCase{"single_largest_float", Rule::Single, kRussian, "3,4028234e38", 3.4028234e38f, ReadingNote::Whole},
        ReadingCase{"single_below_the_range", Rule::Single, kRussian, "1e-50", 0.0f, ReadingNote::TooSmall},
        ReadingCase{"single_below_the_double_range", Rule::Single, kEnglish, "-1,000e-400", -0.0f, ReadingNote::TooSmall},
        ReadingCase{"single_smallest_subnormal", Rule::Single, kRussian, "1,5e-45", 1.4e-45f, ReadingNote::Whole},
        ReadingCase{"single_zero_with_exponent", Rule::Single, kRussian, "0,000e-400", 0.0f, ReadingNote::Whole},
        ReadingCase{"single_beyond_the_range_with_a_point", Rule::Single, kRussian, "1.5e39", kNone, ReadingNote::PointNotDecimal},
        ReadingCase{"val_beyond_the_range", Rule::Val, kRussian, "1e39", HUGE_VALF, ReadingNote::TooLarge},
        ReadingCase{"val_beyond_the_double_range", Rule::Val, kRussian, "-1e308", -HUGE_VALF, ReadingNote::TooLarge},
        ReadingCase{"val_beyond_the_range_with_a_unit", Rule::Val, kRussian, "1e39 см", HUGE_VALF, ReadingNote::TooLarge},
        ReadingCase{"val_long_hexadecimal", Rule::Val, kRussian, "&H" "FFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFF", HUGE_VALF, ReadingNote::TooLarge},
        ReadingCase{"val_below_the_range", Rule::Val, kRussian, "1e-50", 0.0f, ReadingNote::TooSmall},
        ReadingCase{"val_below_the_double_range", Rule::Val, kRussian, "-0.01D-400", -0.0f, ReadingNote::TooSmall},
        ReadingCase{"val_zero_with_exponent", Rule::Val, kRussian, "0.0e-400", 0.0f, ReadingNote::Whole},
        ReadingCase{"val_smallest_subnormal", Rule::Val, kRussian, "1.5e-45", 1.4e-45f, ReadingNote::Whole}),
    RowName());
// clang-format on

} // namespace
} // namespace zorvel::test

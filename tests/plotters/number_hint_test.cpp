// The hint an empty entry field shows: the example reads as one and a half by the box's own rule,
// and the sentence says how a fraction is written there and what the other mark does instead,
// which the rule itself confirms.

#include "numbers/number_rules.h"
#include "plotters/number_hint.h"
#include "tests/support/core_print.h"
#include "tests/support/param_name.h"

#include <gtest/gtest.h>
#include <optional>
#include <ostream>
#include <string>

namespace zorvel::test
{
namespace
{

struct HintCase {
    const char *name;
    NumberRule rule;
    LocaleFacts locale;
    const char *example;
    const char *advice;
    // The fraction written with the pupil's other habit (the point or the comma), and what the
    // box reads from it: no value where the box refuses it.
    const char *otherText;
    std::optional<float> otherValue;
};

void PrintTo(const HintCase &row, std::ostream *out)
{
    printRow(out, row.name, {"rule", "locale", "example", "advice", "otherText", "otherValue"},
             row.rule, row.locale, row.example, row.advice, row.otherText, row.otherValue);
}

using NumberHints = ::testing::TestWithParam<HintCase>;

std::optional<float> readBy(NumberRule rule, const std::string &text, const LocaleFacts &locale)
{
    if (rule == NumberRule::ParseVal) {
        return static_cast<float>(parseVal(text));
    }
    return parseSingle(text, locale);
}

TEST_P(NumberHints, ExampleAndAdvice)
{
    const HintCase &c = GetParam();
    const NumberHint hint = numberHint(c.rule, c.locale);
    EXPECT_EQ(hint.example, c.example);
    EXPECT_EQ(hint.advice, c.advice);
    EXPECT_EQ(readBy(c.rule, hint.example, c.locale), std::optional<float>(1.5F));
    EXPECT_EQ(readBy(c.rule, c.otherText, c.locale), c.otherValue);
}

const char *const kPointAdvice =
    "Дробную часть отделяйте точкой, например 1.5; после запятой число не читается.";

// clang-format off
const HintCase kHintCases[] = {
    {"LeadingNumberRuleInARussianLocale", NumberRule::ParseVal, commaLocale(), "1.5",
     kPointAdvice, "1,5", 1.0F},
    {"LeadingNumberRuleInAPointLocale", NumberRule::ParseVal, pointLocale(), "1.5",
     kPointAdvice, "0,5", 0.0F},
    {"LocaleRuleInARussianLocale", NumberRule::ParseSingle, commaLocale(), "1,5",
     "Дробную часть отделяйте запятой, например 1,5; число с точкой не принимается.",
     "1.5", std::nullopt},
    {"LocaleRuleWhereTheCommaGroups", NumberRule::ParseSingle, pointLocale(), "1.5",
     "Дробную часть отделяйте точкой, например 1.5; запятая здесь разделяет разряды.",
     "1,5", 15.0F},
    {"LocaleRuleWhereThePointGroups", NumberRule::ParseSingle, {",", "."}, "1,5",
     "Дробную часть отделяйте запятой, например 1,5; точка здесь разделяет разряды.",
     "1.5", 15.0F},
    {"LocaleRuleWithAPointAndApostrophes", NumberRule::ParseSingle, {".", "\u2019"}, "1.5",
     "Дробную часть отделяйте точкой, например 1.5; число с запятой не принимается.",
     "1,5", std::nullopt},
    {"LocaleRuleWithAnArabicSeparator", NumberRule::ParseSingle, {"\u066b", "\u066c"},
     "1\u066b5",
     "Дробную часть отделяйте знаком «\u066b», например 1\u066b5; ни точка, ни запятая здесь "
     "не отделяют дробную часть.",
     "1.5", std::nullopt},
};
// clang-format on

INSTANTIATE_TEST_SUITE_P(EveryRuleAndSeparator, NumberHints, ::testing::ValuesIn(kHintCases),
                         RowName{});

} // namespace
} // namespace zorvel::test

// The one table of locales that every front end reads: names as the C library and the browsers
// write them, and the conventions each locale's own data give, worked out from those locales'
// usage (a Russian comma and no-break space, the Swiss apostrophe between digit groups).

#include "numbers/locale_table.h"
#include "tests/support/number_print.h"
#include "tests/support/param_name.h"

#include <gtest/gtest.h>
#include <optional>
#include <string>

namespace zorvel::test
{
namespace
{

struct LocaleCase {
    const char *name;
    std::string localeName;
    std::optional<LocaleFacts> facts;
};

void PrintTo(const LocaleCase &row, std::ostream *out)
{
    printRow(out, row.name, {"localeName", "facts"}, row.localeName, row.facts);
}

using LocaleNames = ::testing::TestWithParam<LocaleCase>;

TEST_P(LocaleNames, GiveTheLocalesConventions)
{
    const LocaleCase &row = GetParam();
    const std::optional<LocaleFacts> facts = localeFactsNamed(row.localeName);
    ASSERT_EQ(facts.has_value(), row.facts.has_value());
    if (facts) {
        EXPECT_EQ(facts->decimalSeparator, row.facts->decimalSeparator);
        EXPECT_EQ(facts->groupSeparator, row.facts->groupSeparator);
    }
}

const LocaleFacts kRussian{",", "\u00a0"};
const LocaleFacts kGerman{",", "."};
const LocaleFacts kSwiss{".", "\u2019"};
const LocaleFacts kEnglish{".", ","};
const LocaleFacts kNorwegian{",", "\u00a0"};
constexpr auto kUnknown = std::optional<LocaleFacts>();

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Names, LocaleNames,
    ::testing::Values(
        LocaleCase{"russian", "ru_RU", kRussian},
        LocaleCase{"russian_with_its_code_set", "ru_RU.UTF-8", kRussian},
        LocaleCase{"russian_as_a_browser_writes_it", "ru-RU", kRussian},
        LocaleCase{"russian_language_alone", "ru", kRussian},
        LocaleCase{"russian_in_ukraine", "ru_UA", kRussian},
        LocaleCase{"german_with_a_modifier", "de_DE@euro", kGerman},
        // A territory the table has no row for: the language's own conventions.
        LocaleCase{"german_in_no_known_territory", "de_XX", kGerman},
        LocaleCase{"swiss_german", "de_CH", kSwiss},
        LocaleCase{"swiss_italian", "it-CH", kSwiss},
        LocaleCase{"serbian_with_its_script", "sr_Latn_RS", LocaleFacts{",", "."}},
        LocaleCase{"english", "en_US", kEnglish},
        LocaleCase{"c", "C", kEnglish},
        LocaleCase{"c_with_a_code_set", "C.UTF-8", kEnglish},
        LocaleCase{"posix", "POSIX", kEnglish},
        LocaleCase{"no_such_language", "xx_YY", kUnknown},
        LocaleCase{"empty", "", kUnknown},
        LocaleCase{"a_language_written_out", "Russian", kUnknown},
        LocaleCase{"not_a_name", "locale!", kUnknown},
        // Names read as Qt reads them, so that the desktop, the render tool, the trace runner and
        // the page agree: the old codes of a language, its three-letter code, a list or a variant
        // after the name.
        LocaleCase{"old_norwegian_code", "no_NO.UTF-8", kNorwegian},
        LocaleCase{"old_norwegian_code_alone", "no", kNorwegian},
        LocaleCase{"norwegian_before_junk", "no_locale!", kNorwegian},
        LocaleCase{"old_indonesian_code", "in_ID", LocaleFacts{",", "."}},
        LocaleCase{"old_moldavian_code", "mo", LocaleFacts{",", "."}},
        LocaleCase{"serbo_croatian_code", "sh", LocaleFacts{",", "."}},
        LocaleCase{"three_letter_code", "rus", kRussian},
        LocaleCase{"a_list_after_the_territory", "ru_RU:en", kRussian},
        LocaleCase{"a_variant_after_the_territory", "ru_RU_POSIX", kRussian},
        LocaleCase{"a_part_after_the_territory", "de_CH_FOO", kSwiss},
        LocaleCase{"a_list_after_the_language", "ru:en", kUnknown},
        LocaleCase{"a_script_before_the_territory", "de_Latn_CH", kSwiss},
        // No script Qt knows: taken for the territory, which is none, so the language's own.
        LocaleCase{"four_letters_that_are_no_script", "de_Abcd_CH", kGerman}),
    RowName());
// clang-format on

} // namespace
} // namespace zorvel::test

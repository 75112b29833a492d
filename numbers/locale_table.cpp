#include "numbers/locale_table.h"

#include <algorithm>
#include <cctype>
#include <iterator>

namespace zorvel
{
namespace
{

struct LocaleRow {
    std::string_view name;
    std::string_view decimalSeparator;
    std::string_view groupSeparator;
};

// Sorted by name.
constexpr LocaleRow kLocaleRows[] = {
#include "numbers/locale_table_rows.inc"
};

struct LanguageAlias {
    std::string_view code;     // as a locale name may give it
    std::string_view language; // as the rows name it
};

// Sorted by code.
constexpr LanguageAlias kLanguageAliases[] = {
#include "numbers/locale_table_languages.inc"
};

// Sorted; a tag is a script only as written here ("Latn").
constexpr std::string_view kScripts[] = {
#include "numbers/locale_table_scripts.inc"
};

std::optional<LocaleFacts> rowNamed(std::string_view name)
{
    // The search ends at the first row not less than the name, which for an absent name is a
    // neighbour or the end, so both are ruled out before the row is used.
    const auto found =
        std::lower_bound(std::begin(kLocaleRows), std::end(kLocaleRows), name,
                         [](const LocaleRow &row, std::string_view key) { return row.name < key; });
    if (found == std::end(kLocaleRows) || found->name != name) {
        return std::nullopt;
    }
    return LocaleFacts{std::string(found->decimalSeparator), std::string(found->groupSeparator)};
}

bool isLetters(std::string_view part)
{
    // all_of holds for an empty range, so emptiness is refused separately.
    return !part.empty() && std::all_of(part.begin(), part.end(), [](char c) {
        return std::isalpha(static_cast<unsigned char>(c)) != 0;
    });
}

bool isLettersOrDigits(std::string_view part)
{
    return !part.empty() && std::all_of(part.begin(), part.end(), [](char c) {
        return std::isalnum(static_cast<unsigned char>(c)) != 0;
    });
}

} // namespace

std::string tableLocaleName(std::string_view name)
{
    if (const std::string_view base = name.substr(0, name.find_first_of(".@"));
        base == "C" || base == "POSIX") {
        return "C";
    }
    // Tags between '_', '-', '.' or '@': the language, then a script or the territory, then the
    // territory; a tag that is not letters and digits ends the name, and anything after the
    // territory is no part of it ("ru_RU:en" and "ru_RU_POSIX" are ru_RU, "ru:en" is none). A
    // tag after the language that is no script Qt knows is the territory ("de_Abcd_CH" is de).
    enum class Next { Language, ScriptOrTerritory, Territory, Nothing };
    Next next = Next::Language;
    std::string language;
    std::string territory;
    while (!name.empty() && next != Next::Nothing) {
        const std::string_view tag = name.substr(0, name.find_first_of("_-.@"));
        if (!isLettersOrDigits(tag)) {
            break;
        }
        name.remove_prefix(tag.size());
        const bool separated = !name.empty();
        if (separated) {
            name.remove_prefix(1);
        }
        if (next == Next::Language) {
            if (!isLetters(tag) || tag.size() < 2 || tag.size() > 3) {
                return std::string();
            }
            for (const char c : tag) {
                language += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
            }
            next = separated ? Next::ScriptOrTerritory : Next::Nothing;
        } else if (next == Next::ScriptOrTerritory &&
                   std::binary_search(std::begin(kScripts), std::end(kScripts), tag)) {
            next = separated ? Next::Territory : Next::Nothing;
        } else {
            // A territory the table does not know is none: the language's own default.
            for (const char c : tag) {
                territory += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
            }
            next = Next::Nothing;
        }
    }
    if (next == Next::Language) {
        return std::string();
    }
    // An old or three-letter code of a language ("no", "in", "rus") is read as Qt reads it.
    const auto alias = std::lower_bound(
        std::begin(kLanguageAliases), std::end(kLanguageAliases), language,
        [](const LanguageAlias &row, const std::string &key) { return row.code < key; });
    if (alias != std::end(kLanguageAliases) && alias->code == language) {
        language = alias->language;
    }
    return territory.empty() ? language : language + "_" + territory;
}

std::optional<LocaleFacts> localeFactsNamed(std::string_view name)
{
    const std::string tableName = tableLocaleName(name);
    if (tableName == "C") {
        return pointLocale();
    }
    if (tableName.empty()) {
        return std::nullopt;
    }
    if (std::optional<LocaleFacts> facts = rowNamed(tableName)) {
        return facts;
    }
    // A territory the table has no row for (or none it knows): the language's own conventions.
    const std::size_t underscore = tableName.find('_');
    if (underscore != std::string::npos) {
        return rowNamed(std::string_view(tableName).substr(0, underscore));
    }
    return std::nullopt;
}

std::string unknownLocaleNote(std::string_view name)
{
    return "Локаль \u00ab" + std::string(name) +
           "\u00bb не известна: числа читаются как в локали C, дробная часть отделяется точкой "
           "(1.5).";
}

} // namespace zorvel

/*
 * Turns a locale name, as a system or a browser spells it, into the separators of one row of a
 * sorted table fixed at compile time. tableLocaleName first brings the name to the table's
 * spelling or rejects it with an empty string; localeFactsNamed then answers C itself and searches
 * the rows for the rest, by language and territory first and by language alone second. Nothing is
 * kept between calls.
 */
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

bool isDigits(std::string_view part)
{
    return !part.empty() && std::all_of(part.begin(), part.end(), [](char c) {
        return std::isdigit(static_cast<unsigned char>(c)) != 0;
    });
}

} // namespace

std::string tableLocaleName(std::string_view name)
{
    name = name.substr(0, name.find_first_of(".@"));
    if (name == "C" || name == "POSIX") {
        return "C";
    }
    // language[_Script][_TERRITORY], with '-' or '_' between the parts.
    std::string language;
    std::string territory;
    std::size_t start = 0;
    // The bound includes name.size() so that a trailing separator still yields an empty part and
    // is refused: in "de_" the second part starts at 3, the size.
    for (int index = 0; start <= name.size(); ++index) {
        const std::size_t end = std::min(name.find_first_of("-_", start), name.size());
        const std::string_view part = name.substr(start, end - start);
        if (index == 0) {
            if (!isLetters(part) || part.size() < 2 || part.size() > 3) {
                return std::string();
            }
            for (const char c : part) {
                language += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
            }
        } else if ((isLetters(part) && part.size() == 2) || (isDigits(part) && part.size() == 3)) {
            territory.clear();
            for (const char c : part) {
                territory += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
            }
        } else if (!(isLetters(part) && part.size() == 4)) {
            // In "ru_Cyrl_RU" the four-letter script passes this test and is dropped.
            return std::string(); // neither a script nor a territory
        }
        start = end + 1;
    }
    return territory.empty() ? language : language + "_" + territory;
}

std::optional<LocaleFacts> localeFactsNamed(std::string_view name)
{
    const std::string tableName = tableLocaleName(name);
    if (tableName == "C") {
        return cLocaleFacts();
    }
    if (tableName.empty()) {
        return std::nullopt;
    }
    if (std::optional<LocaleFacts> facts = rowNamed(tableName)) {
        return facts;
    }
    // A territory the table has no row for: the language's own conventions.
    const std::size_t underscore = tableName.find('_');
    // "de_XX" is retried as "de"; a name without a territory has already been searched for whole.
    if (underscore != std::string::npos) {
        return rowNamed(std::string_view(tableName).substr(0, underscore));
    }
    return std::nullopt;
}

} // namespace zorvel

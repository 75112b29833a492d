/*
 * Reads the values a box may take and draws a variant's texts from them. varyChoicesOf expands a
 * written range or list into texts, and variantTexts picks among such lists with a generator
 * seeded from its arguments, trying again until the caller's test accepts a new combination.
 */
#include "command_line/variants.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <random>

namespace zorvel
{

namespace
{

std::optional<long> wholeOf(std::string_view text)
{
    long value = 0;
    const char *end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, value);
    // from_chars stops at the first character it cannot use, so "3x" is refused only by comparing
    // stop with the end.
    if (text.empty() || error != std::errc() || stop != end) {
        return std::nullopt;
    }
    return value;
}

} // namespace

std::optional<std::vector<std::string>> varyChoicesOf(std::string_view written)
{
    constexpr long kMostChoices = 1000;
    std::vector<std::string> choices;
    if (const std::size_t dots = written.find(".."); dots != std::string_view::npos) {
        const std::optional<long> from = wholeOf(written.substr(0, dots));
        const std::optional<long> to = wholeOf(written.substr(dots + 2));
        // The difference is one less than the count: 0..999 has difference 999 and gives 1000
        // choices.
        if (!from || !to || *to < *from || *to - *from >= kMostChoices) {
            return std::nullopt;
        }
        for (long value = *from; value <= *to; ++value) {
            choices.push_back(std::to_string(value));
        }
        return choices;
    }
    std::size_t start = 0;
    while (start < written.size()) {
        const std::size_t blank = written.find(' ', start);
        const std::string_view word =
            written.substr(start, blank == std::string_view::npos ? blank : blank - start);
        // Blanks in a row leave empty words between them, which are skipped.
        if (!word.empty()) {
            choices.emplace_back(word);
        }
        start = blank == std::string_view::npos ? written.size() : blank + 1;
    }
    if (choices.empty() || static_cast<long>(choices.size()) > kMostChoices) {
        return std::nullopt;
    }
    return choices;
}

// Seeding with variant and line makes a line's draws independent of the other lines. The seed's
// upper half is shifted by 31 and then 1, since a shift by 32 is undefined where unsigned long has
// 32 bits.
std::optional<std::vector<std::string>>
variantTexts(const std::vector<std::string> &typed,
             const std::vector<std::optional<std::vector<std::string>>> &choices,
             unsigned long seed, int variant, int lineNumber,
             const std::function<bool(const std::vector<std::string> &)> &keepsCase,
             const std::vector<std::vector<std::string>> &taken)
{
    // std::seed_seq and std::mt19937_64 are specified to the bit: the same draws everywhere.
    std::seed_seq sequence{
        static_cast<std::uint32_t>(seed & 0xFFFFFFFFu), static_cast<std::uint32_t>(seed >> 31 >> 1),
        static_cast<std::uint32_t>(variant), static_cast<std::uint32_t>(lineNumber)};
    std::mt19937_64 generator(sequence);
    std::optional<std::vector<std::string>> keeping;
    for (int attempt = 0; attempt < kVariantAttempts; ++attempt) {
        std::vector<std::string> texts = typed;
        for (std::size_t box = 0; box < choices.size(); ++box) {
            if (!choices[box]) {
                continue;
            }
            if (texts.size() <= box) {
                texts.resize(box + 1);
            }
            // A list that is present must not be empty, as its size is the divisor.
            texts[box] = (*choices[box])[generator() % choices[box]->size()];
        }
        if (!keepsCase(texts)) {
            continue;
        }
        if (std::find(taken.begin(), taken.end(), texts) == taken.end()) {
            return texts;
        }
        // Remembers the first accepted repeat, used if no attempt finds a new one.
        if (!keeping) {
            keeping = texts;
        }
    }
    return keeping;
}

} // namespace zorvel

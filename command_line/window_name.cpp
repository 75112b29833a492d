/*
 * Matches a name typed by a user to a plotter window, exactly or by nearness. Both lookups fold
 * the typed name and the menu's names the same way, through codePointsOf and foldedName, and then
 * compare code points, so one Cyrillic letter counts as one letter and not as two bytes.
 */
#include "command_line/window_name.h"

#include "plotters/menu_form.h"

#include <algorithm>
#include <limits>
#include <vector>

namespace zorvel
{
namespace
{

// The characters of a UTF-8 text, each as its code point; a byte that starts no valid sequence
// stands for itself (the name is then simply unknown).
std::u32string codePointsOf(std::string_view text)
{
    std::u32string points;
    for (std::size_t i = 0; i < text.size();) {
        const auto byte = static_cast<unsigned char>(text[i]);
        const int length = byte < 0x80 ? 1 : (byte >> 5) == 0x6 ? 2 : (byte >> 4) == 0xE ? 3 : 4;
        // A sequence cut off by the end of the text is taken byte by byte, so the loop below never
        // reads past it.
        if (length == 1 || i + static_cast<std::size_t>(length) > text.size()) {
            points += static_cast<char32_t>(byte);
            ++i;
            continue;
        }
        // The mask keeps the lead byte's payload, 0x1F for a length of 2. К is D0 9A: 0x10 shifted
        // by 6 is 0x400, and 0x1A makes it 0x41A.
        char32_t point = byte & (0x7F >> length);
        for (int k = 1; k < length; ++k) {
            point = (point << 6) | (static_cast<unsigned char>(text[i + k]) & 0x3F);
        }
        points += point;
        i += static_cast<std::size_t>(length);
    }
    return points;
}

// A name as compared: Latin and Cyrillic letters in lower case (ё as е), blanks dropped.
std::u32string foldedName(std::string_view name)
{
    std::u32string folded;
    for (char32_t c : codePointsOf(name)) {
        if (c == U' ' || c == U'\t') {
            continue;
        }
        if (c >= U'A' && c <= U'Z') {
            c += U'a' - U'A';
        } else if (c >= U'А' && c <= U'Я') {
            c += U'а' - U'А';
        } else if (c == U'Ё' || c == U'ё') {
            c = U'е';
        }
        folded += c;
    }
    return folded;
}

// The first word of a text, folded: "квадратичная".
std::u32string firstWordOf(std::string_view text)
{
    return foldedName(text.substr(0, text.find(' ')));
}

// Levenshtein distance in one row: after pass i, row[j] is the distance from the first i letters
// of a to the first j of b.
std::size_t editDistance(const std::u32string &a, const std::u32string &b)
{
    std::vector<std::size_t> row(b.size() + 1);
    for (std::size_t j = 0; j <= b.size(); ++j) {
        row[j] = j;
    }
    for (std::size_t i = 1; i <= a.size(); ++i) {
        std::size_t diagonal = row[0];
        row[0] = i;
        for (std::size_t j = 1; j <= b.size(); ++j) {
            // Saved before it is overwritten, because the next column needs it as its diagonal.
            const std::size_t above = row[j];
            row[j] = std::min({row[j] + 1, row[j - 1] + 1, diagonal + (a[i - 1] != b[j - 1])});
            diagonal = above;
        }
    }
    return row[b.size()];
}

bool startsWith(const std::u32string &word, const std::u32string &start)
{
    // An empty start is refused, or a blank name would match every window.
    return !start.empty() && word.compare(0, start.size(), start) == 0;
}

} // namespace

std::optional<WindowId> windowOfName(std::string_view name)
{
    const std::u32string folded = foldedName(name);
    for (const MenuButton &button : menuForm().buttons) {
        if (folded == foldedName(formOf(button.opens).className) ||
            folded == foldedName(button.text)) {
            return button.opens;
        }
    }
    return std::nullopt;
}

std::optional<std::string> nearestWindowName(std::string_view name)
{
    const std::u32string folded = foldedName(name);
    const MenuButton *nearest = nullptr;
    std::size_t nearestDistance = std::numeric_limits<std::size_t>::max();
    for (const MenuButton &button : menuForm().buttons) {
        const std::u32string className = foldedName(formOf(button.opens).className);
        const std::u32string text = foldedName(button.text);
        const std::size_t distance =
            startsWith(className, folded) || startsWith(firstWordOf(button.text), folded)
                ? 0
                : std::min(editDistance(folded, className), editDistance(folded, text));
        // The strict comparison keeps the earlier button of the menu on a tie.
        if (distance < nearestDistance) {
            nearest = &button;
            nearestDistance = distance;
        }
    }
    // A folded name of 12 letters allows 4 changes, one of 5 allows 2. An empty menu leaves the
    // distance at its maximum and returns here, so nearest is not null below.
    if (nearestDistance > std::max<std::size_t>(2, folded.size() / 3)) {
        return std::nullopt;
    }
    return std::string(formOf(nearest->opens).className) + " («" + std::string(nearest->text) +
           "»)";
}

std::string windowNames()
{
    std::string names;
    for (const WindowId id : kAllWindows) {
        names += names.empty() ? "" : ", ";
        names += formOf(id).className;
    }
    return names;
}

} // namespace zorvel

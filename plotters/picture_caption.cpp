/*
 * Turns what a press read into the caption of a picture, and a caption into a file name. The
 * caption starts from the notation for the values read, or from the general one when a box gave no
 * value, and then adds the boxes that still need explaining. Both the shortening of typed text and
 * the file name step through UTF-8 by characterLength, so limits count characters and cuts fall
 * between them.
 */
#include "plotters/picture_caption.h"

#include "plotters/school_notation.h"

#include <cassert>
#include <optional>
#include <string_view>
#include <vector>

namespace zorvel
{
namespace
{

// The most characters of a typed text a caption repeats.
constexpr std::size_t kMostTypedCharacters = 24;

// The length in bytes of the UTF-8 character that starts at `at`: its lead byte and the
// continuation bytes after it.
std::size_t characterLength(std::string_view text, std::size_t at)
{
    // Starting at 1 guarantees progress even on a stray continuation byte, so the loops that
    // advance by this length always end.
    std::size_t length = 1;
    while (at + length < text.size() &&
           (static_cast<unsigned char>(text[at + length]) & 0xC0) == 0x80) {
        ++length;
    }
    return length;
}

// The typed text without its outer blanks, cut after kMostTypedCharacters characters (whole UTF-8
// sequences: a cut never splits one).
std::string typedText(std::string_view text)
{
    const std::size_t first = text.find_first_not_of(" \t");
    if (first == std::string_view::npos) {
        return std::string();
    }
    const std::size_t last = text.find_last_not_of(" \t");
    text = text.substr(first, last - first + 1);
    std::size_t at = 0;
    for (std::size_t characters = 0; at < text.size(); ++characters) {
        // Tested only while text remains, so exactly 24 characters come back whole and a 25th
        // brings the cut and the "…".
        if (characters == kMostTypedCharacters) {
            return std::string(text.substr(0, at)) + "…";
        }
        at += characterLength(text, at);
    }
    return std::string(text);
}

// A null `reading` stands for a box that has no entry in the readings; it is shown like one that
// was tried and gave no value.
std::string shownValue(std::string_view text, const BoxReading *reading, const LocaleFacts &locale)
{
    const std::string typed = typedText(text);
    if (reading == nullptr || !reading->value) {
        return typed.empty() ? std::string("?") : "? (введено " + typed + ")";
    }
    std::string shown = signedNumber(*reading->value, locale);
    if (reading->note == ReadingNote::Empty) {
        shown += " (поле пустое)";
    } else if (reading->note != ReadingNote::Whole) {
        shown += " (введено " + typed + ")";
    }
    return shown;
}

} // namespace

std::string pictureCaption(const PlotterForm &form, int buttonIndex,
                           std::span<const std::string> texts, std::span<const BoxReading> readings,
                           const LocaleFacts &locale)
{
    assert(buttonIndex >= 0 && static_cast<std::size_t>(buttonIndex) < form.schoolNotations.size());
    std::vector<float> values;
    // Stops at the first box without a value, so `values` is an unbroken run from the first field,
    // and its size equals the number of fields only if every box was read.
    for (std::size_t i = 0; i < form.fields.size() && i < readings.size() && readings[i].value;
         ++i) {
        values.push_back(*readings[i].value);
    }
    // The function for the values read, where every box was read and they make one; else the
    // window's general notation, and each value after it.
    const std::optional<std::string> notation =
        values.size() == form.fields.size() ? form.schoolNotationFor(buttonIndex, values, locale)
                                            : std::nullopt;
    std::string caption =
        notation ? *notation
                 : std::string(form.schoolNotations[static_cast<std::size_t>(buttonIndex)]);
    for (std::size_t i = 0; i < form.fields.size(); ++i) {
        const BoxReading *reading = i < readings.size() ? &readings[i] : nullptr;
        // `reading` cannot be null when `notation` is set, since that needs a reading for every
        // field. With the general notation nothing is skipped: an unread "abc" in the logarithm
        // window gives "y = logₐx, a = ? (введено abc)".
        if (notation && reading->note == ReadingNote::Whole) {
            continue;
        }
        caption += ", ";
        caption += form.fields[i].coefficient;
        caption += " = ";
        caption += shownValue(i < texts.size() ? std::string_view(texts[i]) : "", reading, locale);
    }
    return caption;
}

std::string pictureFileName(std::string_view caption)
{
    constexpr std::size_t kLongestName = 120; // characters
    constexpr std::string_view kForbidden = "/\\:*?\"<>|";
    std::string name;
    std::size_t characters = 0;
    for (std::size_t i = 0; i < caption.size() && characters < kLongestName; ++characters) {
        const auto byte = static_cast<unsigned char>(caption[i]);
        const std::size_t length = characterLength(caption, i);
        // Besides the ASCII control codes this catches U+0080 to U+009F, which UTF-8 writes as
        // 0xC2 and a byte below 0xA0; length == 2 ensures that the second byte exists.
        const bool control =
            byte < 0x20 || byte == 0x7F ||
            (byte == 0xC2 && length == 2 && static_cast<unsigned char>(caption[i + 1]) < 0xA0);
        if (control || (length == 1 && kForbidden.find(caption[i]) != std::string_view::npos)) {
            name += '_';
        } else {
            name.append(caption.substr(i, length));
        }
        i += length;
    }
    // Trimming follows the cut, which may itself leave a blank or point at the end.
    while (!name.empty() && (name.back() == ' ' || name.back() == '.')) {
        name.pop_back();
    }
    const std::size_t first = name.find_first_not_of(' ');
    return first == std::string::npos ? std::string("график") : name.substr(first);
}

} // namespace zorvel

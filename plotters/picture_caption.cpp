#include "plotters/picture_caption.h"

#include "plotters/written_number.h"

#include <array>
#include <cassert>
#include <cstdlib>
#include <optional>
#include <string_view>
#include <vector>

namespace zorvel
{
namespace
{

// The most characters of a typed text a caption repeats.
constexpr std::size_t kMostTypedCharacters = 24;

constexpr std::string_view kMinusSign = "\u2212";

// The length in bytes of the UTF-8 character that starts at `at`: its lead byte and the
// continuation bytes after it.
std::size_t characterLength(std::string_view text, std::size_t at)
{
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
        if (characters == kMostTypedCharacters) {
            return std::string(text.substr(0, at)) + "…";
        }
        at += characterLength(text, at);
    }
    return std::string(text);
}

std::string withMinusSign(const std::string &number)
{
    return !number.empty() && number[0] == '-' ? std::string(kMinusSign) + number.substr(1)
                                               : number;
}

// A value as the caption writes it: the session's notation, the typographic minus.
std::string numberOf(float value, const LocaleFacts &locale)
{
    return withMinusSign(writtenNumber(value, locale));
}

// `number` (as writtenNumber writes it) raised or lowered: each digit, sign and separator by its
// small form; a number with another character (an exponent) is written in brackets after `mark`.
std::string smallNumber(const std::string &number, const std::array<std::string_view, 10> &digits,
                        std::string_view minus, char mark)
{
    std::string small;
    for (const char c : number) {
        if (c >= '0' && c <= '9') {
            small += digits[static_cast<std::size_t>(c - '0')];
        } else if (c == '-') {
            small += minus;
        } else if (c == ',' || c == '.') {
            small += c;
        } else {
            return std::string(1, mark) + "(" + withMinusSign(number) + ")";
        }
    }
    return small;
}

std::string superscript(float value, const LocaleFacts &locale)
{
    static constexpr std::array<std::string_view, 10> kDigits = {"⁰", "¹", "²", "³", "⁴",
                                                                 "⁵", "⁶", "⁷", "⁸", "⁹"};
    return smallNumber(writtenNumber(value, locale), kDigits, "⁻", '^');
}

std::string subscript(float value, const LocaleFacts &locale)
{
    static constexpr std::array<std::string_view, 10> kDigits = {"₀", "₁", "₂", "₃", "₄",
                                                                 "₅", "₆", "₇", "₈", "₉"};
    return smallNumber(writtenNumber(value, locale), kDigits, "₋", '_');
}

// A sum of terms as a school book writes it: a term whose coefficient is 0 left out, a
// coefficient 1 or −1 written as its sign alone before a power of x, the sign of each term after
// the first between blanks ("x² − 2x − 3"); no term at all is "0".
struct Term {
    float coefficient;
    std::string_view power; // "x²", "x", or empty for the constant term
};

std::string sumOf(std::span<const Term> terms, const LocaleFacts &locale)
{
    std::string sum;
    for (const Term &term : terms) {
        if (term.coefficient == 0.0f) {
            continue;
        }
        const bool negative = term.coefficient < 0.0f;
        if (!sum.empty()) {
            sum += negative ? " − " : " + ";
        } else if (negative) {
            sum += kMinusSign;
        }
        const float size = negative ? -term.coefficient : term.coefficient;
        if (size != 1.0f || term.power.empty()) {
            sum += writtenNumber(size, locale);
        }
        sum += term.power;
    }
    return sum.empty() ? std::string("0") : sum;
}

// The trigonometric function of kx: "sin x", "sin 2x", "sin 0,5x", "sin(−2x)", "sin(−x)"; k = 0
// gives the function of 0.
std::string trigonometricOf(std::string_view name, float k, const LocaleFacts &locale)
{
    std::string argument;
    if (k == 0.0f) {
        argument = "0";
    } else if (k == 1.0f || k == -1.0f) {
        argument = "x";
    } else {
        argument = writtenNumber(k < 0.0f ? -k : k, locale) + "x";
    }
    if (k < 0.0f) {
        return std::string(name) + "(" + std::string(kMinusSign) + argument + ")";
    }
    return std::string(name) + " " + argument;
}

// The function the window plots for the values read, in school notation ("y = x² − 2x − 3");
// nothing where the values make no function of the window's kind (a = 0 in the quadratic
// window, which refuses it): the caption then names the window's formula and each value.
std::optional<std::string> schoolFormula(const PlotterForm &form, int buttonIndex,
                                         std::span<const float> values, const LocaleFacts &locale)
{
    const std::string_view window = form.className;
    if (window == "Constanta") {
        return "y = " + numberOf(values[0], locale);
    }
    if (window == "Linia") {
        const std::array<Term, 2> terms{Term{values[0], "x"}, Term{values[1], ""}};
        return "y = " + sumOf(terms, locale);
    }
    if (window == "Kvadrat") {
        if (values[0] == 0.0f) {
            return std::nullopt;
        }
        const std::array<Term, 3> terms{Term{values[0], "x²"}, Term{values[1], "x"},
                                        Term{values[2], ""}};
        return "y = " + sumOf(terms, locale);
    }
    if (window == "Stepen") {
        return values[0] == 1.0f ? std::string("y = x") : "y = x" + superscript(values[0], locale);
    }
    if (window == "Pokazatel") {
        const std::string base = numberOf(values[0], locale);
        return "y = " + (values[0] < 0.0f ? "(" + base + ")" : base) + "ˣ";
    }
    if (window == "Logarifm") {
        return values[0] == 10.0f ? std::string("y = lg x")
                                  : "y = log" + subscript(values[0], locale) + " x";
    }
    if (window == "Trigonometr") {
        static constexpr std::array<std::string_view, 3> kNames = {"sin", "cos", "tg"};
        assert(buttonIndex >= 0 && static_cast<std::size_t>(buttonIndex) < kNames.size());
        return "y = " +
               trigonometricOf(kNames[static_cast<std::size_t>(buttonIndex)], values[0], locale);
    }
    assert(false && "a window without a school formula");
    std::abort();
}

std::string shownValue(std::string_view text, const BoxReading *reading, const LocaleFacts &locale)
{
    const std::string typed = typedText(text);
    if (reading == nullptr || !reading->value) {
        return typed.empty() ? std::string("?") : "? (введено " + typed + ")";
    }
    std::string shown = numberOf(*reading->value, locale);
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
    assert(buttonIndex >= 0 && static_cast<std::size_t>(buttonIndex) < form.notations.size());
    std::vector<float> values;
    for (std::size_t i = 0; i < form.fields.size() && i < readings.size() && readings[i].value;
         ++i) {
        values.push_back(*readings[i].value);
    }
    const std::optional<std::string> formula =
        values.size() == form.fields.size() ? schoolFormula(form, buttonIndex, values, locale)
                                            : std::nullopt;
    std::string caption =
        formula ? *formula : std::string(form.notations[static_cast<std::size_t>(buttonIndex)]);
    for (std::size_t i = 0; i < form.fields.size(); ++i) {
        const BoxReading *reading = i < readings.size() ? &readings[i] : nullptr;
        if (formula && reading->note == ReadingNote::Whole) {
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
    while (!name.empty() && (name.back() == ' ' || name.back() == '.')) {
        name.pop_back();
    }
    const std::size_t first = name.find_first_not_of(' ');
    return first == std::string::npos ? std::string("график") : name.substr(first);
}

} // namespace zorvel

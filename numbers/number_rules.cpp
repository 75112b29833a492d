/*
 * Turns typed text into numbers by two separate scanners, one taking the longest numeric prefix as
 * a double, the other demanding that the whole text be a number in the locale's form and giving a
 * float. Both sort the decimal characters they accept into the same parts structure, which is
 * rebuilt as plain text and converted in one step. The prefix scanner expects text already
 * stripped of blanks, and the range check after it must be given that same stripped text. No state
 * is kept between calls.
 */
#include "numbers/number_rules.h"

#include <algorithm>
#include <cmath>
#include <fast_float/fast_float.h>
#include <string>
#include <system_error>

namespace zorvel
{
namespace
{

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

// Gives -1 both for a character that is no digit and for a digit too large for the base: '8' in
// base 8 gives 8, which is not below 8.
int digitValue(char c, int base)
{
    int value = -1;
    if (c >= '0' && c <= '9') {
        value = c - '0';
    } else if (c >= 'a' && c <= 'f') {
        value = c - 'a' + 10;
    } else if (c >= 'A' && c <= 'F') {
        value = c - 'A' + 10;
    }
    return value < base ? value : -1;
}

// A decimal number taken apart: its sign, the digits before and after the point, the exponent.
struct DecimalParts {
    // The digit strings hold digits only, without sign or separators; an empty one means that part
    // was not typed.
    bool negative = false;
    std::string integerDigits;
    std::string fractionDigits;
    std::string exponentDigits;
    bool exponentNegative = false;
};

// The parts written as from_chars reads them: no '+', never an empty integer part.
std::string normalised(const DecimalParts &parts)
{
    // A typed "-.5e-3" comes out as "-0.5e-3", and "5." as "5", since the point is written only
    // when digits follow it.
    std::string text = parts.negative ? "-" : "";
    text += parts.integerDigits.empty() ? std::string("0") : parts.integerDigits;
    if (!parts.fractionDigits.empty()) {
        text += '.';
        text += parts.fractionDigits;
    }
    if (!parts.exponentDigits.empty()) {
        text += parts.exponentNegative ? "e-" : "e";
        text += parts.exponentDigits;
    }
    return text;
}

// Reads the parts into T with one correct rounding. A result past T's range is an overflow
// (reported as no value); one below the smallest subnormal is an underflow, a zero of the sign.
template <typename T> std::optional<T> valueOf(const DecimalParts &parts)
{
    const std::string text = normalised(parts);
    T value{};
    const auto result = fast_float::from_chars(text.data(), text.data() + text.size(), value);
    // Either an error code or an infinity gives no value, so callers never receive an infinity
    // from here.
    if (result.ec != std::errc() || std::isinf(value)) {
        return std::nullopt;
    }
    // The sign is taken from the parts, so "-0" keeps its negative zero.
    if (value == 0) {
        return parts.negative ? -T(0) : T(0);
    }
    return value;
}

// Whether the number's digits, before its exponent, are not all zero.
bool hasNonZeroDigit(const DecimalParts &parts)
{
    const auto nonZero = [](char c) { return c != '0'; };
    return std::any_of(parts.integerDigits.begin(), parts.integerDigits.end(), nonZero) ||
           std::any_of(parts.fractionDigits.begin(), parts.fractionDigits.end(), nonZero);
}

} // namespace

std::string withAsciiMinus(std::string_view text)
{
    // The sign takes several bytes in UTF-8 and becomes one, so positions in the result need not
    // match positions in the typed text.
    constexpr std::string_view kMinusSign = "\u2212";
    std::string ascii;
    ascii.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        if (text.substr(i).starts_with(kMinusSign)) {
            ascii.push_back('-');
            i += kMinusSign.size();
        } else {
            ascii.push_back(text[i++]);
        }
    }
    return ascii;
}

// Only these three characters go; a carriage return, for one, stays and ends the number.
std::string valText(std::string_view text)
{
    std::string blanksRemoved;
    blanksRemoved.reserve(text.size());
    for (char c : text) {
        if (c != ' ' && c != '\t' && c != '\n') {
            blanksRemoved.push_back(c);
        }
    }
    // The minus sign is found once the blanks are gone, as every other character is: blanks
    // between its bytes join them like the digits of a number.
    return withAsciiMinus(blanksRemoved);
}

LeadingNumber leadingNumber(std::string_view s)
{
    if (s.size() >= 2 && s[0] == '&') {
        const char letter = s[1];
        const int base = (letter == 'H' || letter == 'h')   ? 16
                         : (letter == 'O' || letter == 'o') ? 8
                                                            : 0;
        // "&H1F" gives 1, then 1 * 16 + 15 = 31, with length 4. A bare "&H" leaves i at 2 and so
        // reports length 0. With any other letter the decimal scan below meets '&' and also takes
        // nothing.
        if (base != 0) {
            double value = 0;
            std::size_t i = 2;
            for (; i < s.size(); ++i) {
                const int digit = digitValue(s[i], base);
                if (digit < 0) {
                    break;
                }
                value = value * base + digit;
            }
            return {value, i > 2 ? i : 0};
        }
    }

    DecimalParts parts;
    std::size_t i = 0;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) {
        parts.negative = s[i] == '-';
        ++i;
    }
    while (i < s.size() && isDigit(s[i])) {
        parts.integerDigits.push_back(s[i++]);
    }
    if (i < s.size() && s[i] == '.') {
        ++i;
        while (i < s.size() && isDigit(s[i])) {
            parts.fractionDigits.push_back(s[i++]);
        }
    }
    // A lone sign or point is no number, so the characters already passed are not counted.
    if (parts.integerDigits.empty() && parts.fractionDigits.empty()) {
        return {0.0, 0};
    }
    if (i < s.size() && (s[i] == 'E' || s[i] == 'e' || s[i] == 'D' || s[i] == 'd')) {
        // Looks ahead with j and moves i only once an exponent digit is found: "2e+" reads 2 with
        // length 1, while "1d3" reads 1000 with length 3.
        std::size_t j = i + 1;
        bool negative = false;
        if (j < s.size() && (s[j] == '+' || s[j] == '-')) {
            negative = s[j] == '-';
            ++j;
        }
        if (j < s.size() && isDigit(s[j])) {
            parts.exponentNegative = negative;
            while (j < s.size() && isDigit(s[j])) {
                parts.exponentDigits.push_back(s[j++]);
            }
            i = j;
        }
    }
    const std::optional<double> value = valueOf<double>(parts);
    if (value) {
        return {*value, i};
    }
    // The length still covers the whole number, so the caller can tell an overflow from text
    // without a number.
    return {parts.negative ? -HUGE_VAL : HUGE_VAL, i};
}

double parseVal(std::string_view text)
{
    return leadingNumber(valText(text)).value;
}

std::optional<float> parseSingle(std::string_view typed, const LocaleFacts &locale)
{
    return readSingleNumber(typed, locale).value;
}

SingleRange valRange(std::string_view text, const LeadingNumber &number)
{
    if (number.length == 0) {
        return SingleRange::Within;
    }
    // The double may be finite and still not fit: "1e39" becomes an infinity only as a float.
    if (!std::isfinite(static_cast<float>(number.value))) {
        return SingleRange::TooLarge;
    }
    // A number after '&' is whole, so it is zero only when its digits are and can't be too small.
    if (static_cast<float>(number.value) != 0.0f || text.front() == '&') {
        return SingleRange::Within;
    }
    // A zero read from digits that are not all zero: the digits up to the exponent's letter.
    const std::string_view digits = text.substr(0, number.length);
    // The exponent's digits must not count: "0e5" is a true zero, while "1e-50" has the mantissa
    // "1" and is too small. Without an exponent the whole number is searched.
    const std::size_t exponent = digits.find_first_of("EeDd");
    const std::string_view mantissa = digits.substr(0, exponent);
    return mantissa.find_first_of("123456789") != std::string_view::npos ? SingleRange::TooSmall
                                                                         : SingleRange::Within;
}

SingleNumber readSingleNumber(std::string_view typed, const LocaleFacts &locale)
{
    // The views below point into this copy, so it must live until the scan ends.
    const std::string ascii = withAsciiMinus(typed);
    std::string_view text = ascii;
    const auto isBlank = [](char c) { return c == ' ' || c == '\t'; };
    while (!text.empty() && isBlank(text.front())) {
        text.remove_prefix(1);
    }
    while (!text.empty() && isBlank(text.back())) {
        text.remove_suffix(1);
    }
    const std::string_view group = locale.groupSeparator;
    const std::string_view decimal = locale.decimalSeparator;

    DecimalParts parts;
    std::size_t i = 0;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        parts.negative = text[i] == '-';
        ++i;
    }
    while (i < text.size()) {
        if (isDigit(text[i])) {
            // A group separator counts only after a digit and directly before another, but group
            // sizes are not checked: with ',' as separator, "1,2,3" reads 123. The length test
            // comes before the indexing and keeps it inside the text.
            parts.integerDigits.push_back(text[i++]);
        } else if (!group.empty() && !parts.integerDigits.empty() &&
                   text.substr(i).starts_with(group) && i + group.size() < text.size() &&
                   isDigit(text[i + group.size()])) {
            i += group.size();
        } else {
            break;
        }
    }
    if (!decimal.empty() && text.substr(i).starts_with(decimal)) {
        i += decimal.size();
        while (i < text.size() && isDigit(text[i])) {
            parts.fractionDigits.push_back(text[i++]);
        }
    }
    if (parts.integerDigits.empty() && parts.fractionDigits.empty()) {
        return {};
    }
    if (i < text.size() && (text[i] == 'E' || text[i] == 'e')) {
        ++i;
        if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
            parts.exponentNegative = text[i] == '-';
            ++i;
        }
        while (i < text.size() && isDigit(text[i])) {
            parts.exponentDigits.push_back(text[i++]);
        }
        // Unlike in the prefix scan, an exponent without digits rejects the whole text, so "2e"
        // has no value.
        if (parts.exponentDigits.empty()) {
            return {};
        }
    }
    if (i != text.size()) {
        return {};
    }
    // Converts the digits straight to float; going through double would round twice and could end
    // on a neighbouring float.
    const std::optional<float> value = valueOf<float>(parts);
    if (!value) {
        return {std::nullopt, SingleRange::TooLarge};
    }
    if (*value == 0.0f && hasNonZeroDigit(parts)) {
        return {value, SingleRange::TooSmall};
    }
    return {value, SingleRange::Within};
}

} // namespace zorvel

/*
 * Builds the text of school formulas from numbers and terms. A value is first spelt by
 * writtenNumber in the session's notation, and the helpers then only exchange characters: a
 * leading hyphen for the typographic minus, or each digit for its raised or lowered form. sumOf
 * instead takes each sign off before the number is written.
 */
#include "plotters/school_notation.h"

#include "plotters/written_number.h"

#include <array>

namespace zorvel
{
namespace
{

std::string withMinusSign(const std::string &number)
{
    // Only a leading hyphen is exchanged; one inside an exponent, as in 1e-05, stays as it is.
    return !number.empty() && number[0] == '-' ? std::string(kMinusSign) + number.substr(1)
                                               : number;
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
            // What was built so far is dropped and the whole number written anew, so raised and
            // plain characters never mix in one number.
            return std::string(1, mark) + "(" + withMinusSign(number) + ")";
        }
    }
    return small;
}

} // namespace

std::string signedNumber(float value, const LocaleFacts &locale)
{
    return withMinusSign(writtenNumber(value, locale));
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

std::string sumOf(std::span<const Term> terms, const LocaleFacts &locale)
{
    std::string sum;
    for (const Term &term : terms) {
        if (term.coefficient == 0.0f) {
            continue;
        }
        const bool negative = term.coefficient < 0.0f;
        // The text so far decides, not the term's position: after a left-out zero term the next
        // one still counts as the first.
        if (!sum.empty()) {
            sum += negative ? " − " : " + ";
        } else if (negative) {
            sum += kMinusSign;
        }
        const float size = negative ? -term.coefficient : term.coefficient;
        // A constant term keeps its 1, having no power to stand for it: −1 with x², 0 with x and 1
        // alone give "−x² + 1".
        if (size != 1.0f || term.power.empty()) {
            sum += writtenNumber(size, locale);
        }
        sum += term.power;
    }
    return sum.empty() ? std::string("0") : sum;
}

} // namespace zorvel

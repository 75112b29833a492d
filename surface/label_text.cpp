/*
 * Turns numbers into label text between a sign column and a trailing blank. The 16-bit overload
 * formats its integer directly; the two real ones differ only in their digit limit and share one
 * path, which deals with non-finite values first and then formats the magnitude apart from its
 * sign.
 */
#include "surface/label_text.h"

#include <cmath>
#include <cstdlib>
#include <fmt/compile.h>
#include <fmt/format.h>

namespace zorvel
{
namespace
{

// Whole values below this magnitude are written with every digit; they are exact in double.
constexpr double kAllDigitsLimit = 1e15;

std::string signColumn(bool negative)
{
    return negative ? std::string("-") : std::string(" ");
}

// |value| in plain decimal notation, rounded to `significant` digits, trailing zeros removed.
std::string plainDecimal(double magnitude, int significant, std::string_view decimalSeparator)
{
    // Whole values skip the digit limit: 16777216 from a single keeps its eight digits.
    if (magnitude == std::trunc(magnitude) && magnitude < kAllDigitsLimit) {
        return fmt::format(FMT_COMPILE("{:.0f}"), magnitude);
    }
    // Correctly rounded to `significant` digits, "d.ddde+XX".
    const std::string scientific = fmt::format("{:.{}e}", magnitude, significant - 1);
    const std::size_t ePos = scientific.find('e');
    std::string digits;
    for (char c : scientific.substr(0, ePos)) {
        if (c != '.') {
            digits.push_back(c);
        }
    }
    // With the point dropped, the exponent alone places the separator: 1.57 gives digits 157 and
    // exponent 0, hence one integer digit; 0.05 gives 5 and -2, hence one zero after the
    // separator.
    const int exponent = std::atoi(std::string(scientific.substr(ePos + 1)).c_str());
    while (digits.size() > 1 && digits.back() == '0') {
        digits.pop_back();
    }
    const int digitCount = static_cast<int>(digits.size());
    std::string text;
    if (exponent >= 0) {
        const int integerDigits = exponent + 1;
        // No fraction is left, so zeros fill up the integer part: 1e20 is the digit 1 and 20
        // zeros.
        if (digitCount <= integerDigits) {
            text = digits + std::string(static_cast<std::size_t>(integerDigits - digitCount), '0');
        } else {
            text = digits.substr(0, static_cast<std::size_t>(integerDigits));
            text += decimalSeparator;
            text += digits.substr(static_cast<std::size_t>(integerDigits));
        }
    } else {
        text = "0";
        text += decimalSeparator;
        text += std::string(static_cast<std::size_t>(-exponent - 1), '0');
        text += digits;
    }
    return text;
}

std::string realLabel(double value, int significant, std::string_view decimalSeparator)
{
    if (!std::isfinite(value)) {
        // NaN compares false with 0 and so gets the blank sign column.
        return signColumn(value < 0) + (std::isnan(value) ? "NaN " : "∞ ");
    }
    return signColumn(value < 0) + plainDecimal(std::fabs(value), significant, decimalSeparator) +
           " ";
}

} // namespace

std::string labelOf(std::int16_t value)
{
    // Widened first, so that the magnitude of -32768 fits.
    const int wide = value;
    return signColumn(wide < 0) + std::to_string(std::abs(wide)) + " ";
}

std::string labelOf(float value, std::string_view decimalSeparator)
{
    return realLabel(static_cast<double>(value), 7, decimalSeparator);
}

std::string labelOf(double value, std::string_view decimalSeparator)
{
    return realLabel(value, 15, decimalSeparator);
}

} // namespace zorvel

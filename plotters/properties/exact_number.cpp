/*
 * Does arithmetic on fractions of 64-bit integers and writes the results as school text. A float
 * enters through its shortest decimal, each operation works in 128 bits, and reduced() brings the
 * result to lowest terms or gives nothing when it no longer fits. The optional overloads carry
 * that emptiness through a chain of operations, so a caller tests once at the end. The writer then
 * picks a whole number, a finite decimal, a fraction, a radical or a multiple of π from the form
 * of the reduced value.
 */
#include "plotters/properties/exact_number.h"

#include "plotters/school_notation.h"
#include "surface/trace_surface.h"

#include <charconv>
#include <cmath>
#include <string_view>

namespace zorvel
{
namespace
{

// 128-bit intermediates keep every product of two 64-bit terms exact.
__extension__ typedef __int128 Wide;

constexpr std::int64_t kLargest = INT64_MAX;

// Squares are taken out of radicands up to this size (a million trial divisors).
constexpr std::int64_t kLargestRadicand = 1'000'000'000'000;

Wide absolute(Wide value)
{
    return value < 0 ? -value : value;
}

// Euclid's algorithm on absolute values. With a = 0 it returns |b|, which is how reduced() turns
// 0/7 into 0/1.
Wide greatestCommonDivisor(Wide a, Wide b)
{
    a = absolute(a);
    b = absolute(b);
    while (b != 0) {
        const Wide rest = a % b;
        a = b;
        b = rest;
    }
    return a;
}

// Moves the sign to the numerator and divides out the common factor: 6/−4 becomes −6/4, then −3/2.
// The defaulted == of Rational and the tests for a denominator of 1 depend on this single form.
std::optional<Rational> reduced(Wide numerator, Wide denominator)
{
    if (denominator == 0) {
        return std::nullopt;
    }
    if (denominator < 0) {
        numerator = -numerator;
        denominator = -denominator;
    }
    const Wide divisor = greatestCommonDivisor(numerator, denominator);
    if (divisor > 1) {
        numerator /= divisor;
        denominator /= divisor;
    }
    // The range is checked after the division, so a product that is too large for 64 bits still
    // passes if its common factors bring it back.
    if (absolute(numerator) > kLargest || denominator > kLargest) {
        return std::nullopt;
    }
    return Rational{static_cast<std::int64_t>(numerator), static_cast<std::int64_t>(denominator)};
}

// The digits of a non-negative integer.
std::string digitsOf(Wide value)
{
    if (value == 0) {
        return "0";
    }
    std::string digits;
    for (; value > 0; value /= 10) {
        digits.insert(digits.begin(), static_cast<char>('0' + static_cast<int>(value % 10)));
    }
    return digits;
}

// The places after the point of p/q written as a decimal, if q has no prime but 2 and 5 and
// that needs at most `most` places.
std::optional<int> decimalPlaces(std::int64_t denominator, int most)
{
    // A denominator 2^a·5^b needs max(a, b) places: 40 = 2³·5 gives 3, and 1/40 is 0.025. The
    // fraction must be in lowest terms, or 3/6 would look endless, and the denominator must not be
    // 0, on which the first loop would not end.
    int twos = 0;
    int fives = 0;
    for (; denominator % 2 == 0; denominator /= 2) {
        ++twos;
    }
    for (; denominator % 5 == 0; denominator /= 5) {
        ++fives;
    }
    const int places = std::max(twos, fives);
    if (denominator != 1 || places > most) {
        return std::nullopt;
    }
    return places;
}

// With six places 1/64 is still written as 0.015625, while 1/128 needs seven and stays a fraction.
constexpr int kMostPlaces = 6;

} // namespace

std::optional<Rational> rationalOf(std::int64_t numerator, std::int64_t denominator)
{
    return reduced(numerator, denominator);
}

std::optional<Rational> exactOf(float value)
{
    if (!std::isfinite(value)) {
        return std::nullopt;
    }
    // The shortest decimal that reads back as the value, as the trace writes it (the same on
    // every front end, whatever the C library's locale).
    const std::string shortest = traceNumber(value);
    const std::string_view text(shortest);
    // The shortest form: [-]digits[.digits][e[+-]digits].
    Wide numerator = 0;
    Wide denominator = 1;
    int exponent = 0;
    bool negative = false;
    bool afterPoint = false;
    std::size_t at = 0;
    if (at < text.size() && text[at] == '-') {
        negative = true;
        ++at;
    }
    for (; at < text.size() && text[at] != 'e'; ++at) {
        if (text[at] == '.') {
            afterPoint = true;
            continue;
        }
        // Digits on both sides of the point gather in one integer, and those after it also scale
        // the denominator: "0.25" gives 25/100, reduced at the end to 1/4.
        numerator = numerator * 10 + (text[at] - '0');
        if (afterPoint) {
            denominator *= 10;
        }
        // Testing after each digit keeps both terms within 64 bits before the next multiplication
        // by ten, so the 128-bit values cannot overflow.
        if (numerator > kLargest || denominator > kLargest) {
            return std::nullopt;
        }
    }
    // std::from_chars accepts a minus but no leading plus, so the plus of "1e+20" is stepped over.
    if (at < text.size()) {
        std::from_chars(text.data() + at + 1 + (text[at + 1] == '+' ? 1 : 0),
                        text.data() + text.size(), exponent);
    }
    // The exponent is applied one ten at a time with the same test. "2.5e-05" goes from 25/10 to
    // 25/1000000 and reduces to 1/40000; "1e+20" passes the 64-bit limit and gives nothing.
    for (; exponent > 0; --exponent) {
        numerator *= 10;
        if (numerator > kLargest) {
            return std::nullopt;
        }
    }
    for (; exponent < 0; ++exponent) {
        denominator *= 10;
        if (denominator > kLargest) {
            return std::nullopt;
        }
    }
    return reduced(negative ? -numerator : numerator, denominator);
}

// Each product stays below 2^126, so even the sum of two fits in the signed 128-bit type before
// reduction.
std::optional<Rational> operator+(const Rational &left, const Rational &right)
{
    return reduced(Wide(left.numerator) * right.denominator +
                       Wide(right.numerator) * left.denominator,
                   Wide(left.denominator) * right.denominator);
}

std::optional<Rational> operator-(const Rational &left, const Rational &right)
{
    return left + (-right);
}

std::optional<Rational> operator*(const Rational &left, const Rational &right)
{
    return reduced(Wide(left.numerator) * right.numerator,
                   Wide(left.denominator) * right.denominator);
}

// A negative divisor makes the new denominator negative, and reduced() moves the sign back: 1/2 ÷
// −3/4 is 4/−6, then −2/3.
std::optional<Rational> operator/(const Rational &left, const Rational &right)
{
    if (right.numerator == 0) {
        return std::nullopt;
    }
    return reduced(Wide(left.numerator) * right.denominator,
                   Wide(left.denominator) * right.numerator);
}

std::optional<Rational> operator-(const std::optional<Rational> &value)
{
    return value ? std::optional<Rational>(-*value) : std::nullopt;
}

Rational operator-(const Rational &value)
{
    // The numerator of a reduced rational is never INT64_MIN (reduced() keeps |p| ≤ INT64_MAX).
    return {-value.numerator, value.denominator};
}

// In these four overloads an empty operand ends the work at once; otherwise the plain overload
// runs, whose own overflow or zero divisor also comes back empty.
std::optional<Rational> operator+(const std::optional<Rational> &left,
                                  const std::optional<Rational> &right)
{
    return left && right ? *left + *right : std::nullopt;
}

std::optional<Rational> operator-(const std::optional<Rational> &left,
                                  const std::optional<Rational> &right)
{
    return left && right ? *left - *right : std::nullopt;
}

std::optional<Rational> operator*(const std::optional<Rational> &left,
                                  const std::optional<Rational> &right)
{
    return left && right ? *left * *right : std::nullopt;
}

std::optional<Rational> operator/(const std::optional<Rational> &left,
                                  const std::optional<Rational> &right)
{
    return left && right ? *left / *right : std::nullopt;
}

// A negative power inverts the base once and recurses with the positive one: (2/3)^−2 becomes
// (3/2)^2 = 9/4. For a base of 0 the inversion has no result, so neither has the power.
std::optional<Rational> powerOf(const Rational &value, std::int64_t power)
{
    if (power < 0) {
        const std::optional<Rational> inverse = Rational{1, 1} / value;
        return inverse ? powerOf(*inverse, -power) : std::nullopt;
    }
    std::optional<Rational> result = Rational{1, 1};
    // Beyond 64 a power of anything but 0, 1 and −1 overflows; those three need no loop.
    if (value.denominator == 1 && (value.numerator == 0 || value.numerator == 1)) {
        return power == 0 ? Rational{1, 1} : value;
    }
    if (value == Rational{-1, 1}) {
        return power % 2 == 0 ? Rational{1, 1} : value;
    }
    if (power > 64) {
        return std::nullopt;
    }
    // The loop stops at the first product that does not fit, since result is then empty and must
    // not be dereferenced.
    for (std::int64_t i = 0; i < power && result; ++i) {
        result = *result * value;
    }
    return result;
}

// Works on the whole number pq and moves square factors outside. For 8/9, pq = 72: factor 2 leaves
// 18 with 2 outside, factor 3 leaves 2 with 6 outside, and 6/9 reduces to 2/3, so the root is
// (2/3)·√2.
std::optional<SquareRoot> squareRootOf(const Rational &value)
{
    if (value.numerator < 0) {
        return std::nullopt;
    }
    // √(p/q) = √(pq)/q.
    const Wide product = Wide(value.numerator) * value.denominator;
    if (product > kLargestRadicand) {
        return std::nullopt;
    }
    auto rest = static_cast<std::int64_t>(product);
    std::int64_t outside = 1;
    // Composite factors need no test for primality: the squares of their primes are already gone
    // when they are reached. The bound uses the shrinking rest, so each square taken out also
    // shortens the search.
    for (std::int64_t factor = 2; factor * factor <= rest; ++factor) {
        while (rest % (factor * factor) == 0) {
            rest /= factor * factor;
            outside *= factor;
        }
    }
    const std::optional<Rational> scale = rationalOf(outside, value.denominator);
    if (!scale) {
        return std::nullopt;
    }
    return SquareRoot{*scale, value.numerator == 0 ? 1 : rest};
}

bool NumberWriter::isFraction(const Rational &value)
{
    return !decimalPlaces(value.denominator, kMostPlaces);
}

// For 1/40 there are 3 places: scale is 1000, 1000/40 = 25, the digits "25" are padded to "0025",
// and the mark goes before the last three, giving "0,025" with a comma.
std::string NumberWriter::exact(const Rational &value) const
{
    const bool negative = value.numerator < 0;
    const Wide size = absolute(value.numerator);
    std::string text = negative ? kMinus : "";
    if (const std::optional<int> places = decimalPlaces(value.denominator, kMostPlaces)) {
        Wide scale = 1;
        for (int i = 0; i < *places; ++i) {
            scale *= 10;
        }
        // The inner division leaves no remainder, because a denominator needing this many places
        // divides that power of ten.
        const Wide scaled = size * (scale / value.denominator);
        std::string digits = digitsOf(scaled);
        if (*places > 0) {
            // Padding to one digit more than the places guarantees a zero before the decimal mark.
            if (digits.size() <= static_cast<std::size_t>(*places)) {
                digits.insert(0, static_cast<std::size_t>(*places) + 1 - digits.size(), '0');
            }
            digits.insert(digits.size() - static_cast<std::size_t>(*places), m_decimal);
        }
        return text + digits;
    }
    return text + digitsOf(size) + "/" + digitsOf(value.denominator);
}

std::string NumberWriter::approximate(double value) const
{
    // Worked out in integers rather than by printf, whose decimal mark follows the C library's
    // locale (a Russian desktop session's comma) and which the browser edition would carry whole.
    const double size = std::fabs(value);
    if (std::isnan(value)) {
        return "?";
    }
    // Past a million or below a millionth (and for the infinities) as the tick labels write a
    // single-precision value: 7 significant digits, an exponent where they need one.
    if (size >= 1e6 || (size < 1e-6 && size > 0)) {
        return signedNumber(static_cast<float>(value), {m_decimal, ""});
    }
    std::string text;
    // Below 0.005 rounding to hundredths would give 0, so significant digits are counted instead.
    if (size < 0.005 && size > 0) {
        // Two significant digits: 0,0031.
        int zeros = 0; // after the decimal mark, before the digits
        double scaled = size * 100;
        // For 0.0031 scaled starts at 0.31 and reaches 31 after two steps, so two zeros stand
        // between the mark and the digits.
        while (scaled < 10) {
            scaled *= 10;
            ++zeros;
        }
        auto digits = static_cast<long long>(std::llround(scaled));
        // Rounding can carry into a third digit: 0.000996 scales to 99.6 with three zeros, rounds
        // to 100, and becomes 10 with two zeros, written "0,001" once the trailing zero is
        // dropped.
        if (digits == 100) {
            digits = 10;
            --zeros;
        }
        while (digits % 10 == 0) {
            digits /= 10;
        }
        text = "0" + m_decimal + std::string(static_cast<std::size_t>(zeros), '0') +
               std::to_string(digits);
    } else {
        const auto hundredths = static_cast<long long>(std::llround(size * 100));
        text = std::to_string(hundredths / 100);
        // The remainder keeps its leading zero but loses a trailing one: 105 hundredths give
        // "1,05", 150 give "1,5", and 200 give "2" with no mark.
        if (const long long rest = hundredths % 100; rest != 0) {
            text += m_decimal + (rest < 10 ? "0" : "") +
                    std::to_string(rest % 10 == 0 ? rest / 10 : rest);
        }
        if (hundredths == 0) {
            return text;
        }
    }
    return value < 0 ? kMinus + text : text;
}

std::string NumberWriter::withDecimal(const Rational &value) const
{
    if (!isFraction(value)) {
        return exact(value);
    }
    return exact(value) + " (≈ " + approximate(value.toDouble()) + ")";
}

// A factor of 1 before the radical and a denominator of 1 are left out, so 1/6 outside √13 reads
// "√13/6" and 2/3 outside √2 reads "2√2/3". With radicand 1 the value is rational and follows the
// rules of exact().
std::string NumberWriter::root(const SquareRoot &value) const
{
    if (value.radicand == 1) {
        return exact(value.outside);
    }
    const std::string radical = "√" + digitsOf(value.radicand);
    const bool negative = value.outside.numerator < 0;
    const Wide top = absolute(value.outside.numerator);
    std::string text = negative ? kMinus : "";
    if (top != 1) {
        text += digitsOf(top);
    }
    text += radical;
    if (value.outside.denominator != 1) {
        text += "/" + digitsOf(value.outside.denominator);
    }
    return text;
}

std::string NumberWriter::piMultiple(const Rational &coefficient, bool series) const
{
    const std::string n = series ? "n" : "";
    if (coefficient.numerator == 0) {
        return "0";
    }
    constexpr std::int64_t kMostTerm = 1000;
    // Either term past the limit switches to the decimal, where π is multiplied in; exactly 1000
    // still keeps the symbol.
    if (absolute(coefficient.numerator) > kMostTerm || coefficient.denominator > kMostTerm) {
        return "≈ " + approximate(coefficient.toDouble() * M_PI) + n;
    }
    std::string text = coefficient.numerator < 0 ? kMinus : "";
    const Wide top = absolute(coefficient.numerator);
    if (top != 1) {
        text += digitsOf(top);
    }
    text += "π" + n;
    if (coefficient.denominator != 1) {
        text += "/" + digitsOf(coefficient.denominator);
    }
    return text;
}

// Compares at each byte with the whole multi-byte minus and copies other bytes unchanged, so other
// UTF-8 characters survive. An ASCII hyphen is not replaced.
std::string NumberWriter::spoken(const std::string &written)
{
    std::string text;
    const std::string_view minus = kMinus;
    for (std::size_t at = 0; at < written.size();) {
        if (std::string_view(written).substr(at, minus.size()) == minus) {
            text += "минус ";
            at += minus.size();
        } else {
            text += written[at];
            ++at;
        }
    }
    return text;
}

} // namespace zorvel

#pragma once

// Exact numbers for a function's properties. A value read from a box is the decimal the pupil
// typed (its shortest round-trip form), so vertices, zeros and intercepts are rationals, or a
// rational plus or minus the square root of one. Every operation says when its result would not
// fit in 64 bits, so that a caller writes a decimal with «≈» instead of a wrong exact value.

#include "numbers/locale_facts.h"

#include <cstdint>
#include <optional>
#include <string>

namespace zorvel
{

// p/q in lowest terms, q > 0.
struct Rational {
    std::int64_t numerator = 0;
    std::int64_t denominator = 1;

    bool operator==(const Rational &) const = default;

    double toDouble() const
    {
        return static_cast<double>(numerator) / static_cast<double>(denominator);
    }

    bool isWhole() const { return denominator == 1; }

    int sign() const { return numerator > 0 ? 1 : (numerator < 0 ? -1 : 0); }
};

// The rational of the shortest decimal that reads back as `value` ("0.1" for 0.1f, 1/10); none
// for a value that is not finite or whose decimal does not fit.
std::optional<Rational> exactOf(float value);

std::optional<Rational> rationalOf(std::int64_t numerator, std::int64_t denominator);

std::optional<Rational> operator+(const Rational &left, const Rational &right);
std::optional<Rational> operator-(const Rational &left, const Rational &right);
std::optional<Rational> operator*(const Rational &left, const Rational &right);
// None for a zero divisor.
std::optional<Rational> operator/(const Rational &left, const Rational &right);
Rational operator-(const Rational &value);
std::optional<Rational> operator-(const std::optional<Rational> &value);

// The optional forms chain: an empty operand gives an empty result.
std::optional<Rational> operator+(const std::optional<Rational> &, const std::optional<Rational> &);
std::optional<Rational> operator-(const std::optional<Rational> &, const std::optional<Rational> &);
std::optional<Rational> operator*(const std::optional<Rational> &, const std::optional<Rational> &);
std::optional<Rational> operator/(const std::optional<Rational> &, const std::optional<Rational> &);

// value^power for a whole power (negative powers of 0 have none).
std::optional<Rational> powerOf(const Rational &value, std::int64_t power);

// √value written as (outside)·√radicand with the radicand a whole number free of squares
// (√(8/9) = (2/3)·√2); radicand 1 where the root is rational. None for a negative value or one
// too large to factor.
struct SquareRoot {
    Rational outside;
    std::int64_t radicand = 1;
};

std::optional<SquareRoot> squareRootOf(const Rational &value);

// How the properties write numbers: the session's decimal separator, the typographic minus.
class NumberWriter
{
public:
    explicit NumberWriter(const LocaleFacts &locale) : m_decimal(locale.decimalSeparator) {}

    // A rational as a school writes it: whole ("−4"), a finite decimal of at most six places
    // ("0,25"), else a fraction ("−1/6").
    std::string exact(const Rational &value) const;

    // Whether exact() writes `value` as a fraction (a pupil then wants a decimal beside it).
    static bool isFraction(const Rational &value);

    // A decimal rounded to hundredths ("−0,17"), with two significant digits where that would
    // be 0 ("0,0031"), and 7 significant digits beyond a million.
    std::string approximate(double value) const;

    // exact(), and for a fraction its decimal beside it: "−1/6 (≈ −0,17)".
    std::string withDecimal(const Rational &value) const;

    // (outside)·√radicand: "√2", "2√3", "√13/6", "−√2", "3/2".
    std::string root(const SquareRoot &value) const;

    // A multiple of π: "π", "−π", "2π", "π/4", "3π/4"; with `series` the integer n after π:
    // "πn", "2πn/3". A coefficient whose fraction would mean nothing to a pupil (a numerator or
    // a denominator past 1000) is written as a decimal multiple: "≈ 2,54" / "≈ 2,54n".
    std::string piMultiple(const Rational &coefficient, bool series = false) const;

    // What a screen reader says well: "минус 4" for "−4".
    static std::string spoken(const std::string &written);

    const std::string &decimalSeparator() const { return m_decimal; }

private:
    std::string m_decimal;
};

inline constexpr const char *kMinus = "\u2212";

} // namespace zorvel

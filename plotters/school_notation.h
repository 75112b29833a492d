#pragma once

// The pieces a window's school notation is written with, for the caption line under a printed
// picture: a value with the typographic minus, a raised or lowered number, a sum of terms as a
// school book writes it. Each window's unit writes its own function with these
// (PlotterForm::schoolNotationFor).

#include "numbers/locale_facts.h"

#include <span>
#include <string>
#include <string_view>

namespace zorvel
{

inline constexpr std::string_view kMinusSign = "\u2212";

// A value as the caption writes it: the session's notation, the typographic minus.
std::string signedNumber(float value, const LocaleFacts &locale);

// The value raised ("⁻³") or lowered ("₂"), digit by digit; a value written with an exponent is
// written in brackets after ^ or _ instead ("^(1e+20)").
std::string superscript(float value, const LocaleFacts &locale);
std::string subscript(float value, const LocaleFacts &locale);

// One term of a sum: its coefficient and the power of x it multiplies ("x²", "x", or empty for the
// constant term).
struct Term {
    float coefficient;
    std::string_view power;
};

// A sum of terms as a school book writes it: a term whose coefficient is 0 left out, a
// coefficient 1 or −1 written as its sign alone before a power of x, the sign of each term after
// the first between blanks ("x² − 2x − 3"); no term at all is "0".
std::string sumOf(std::span<const Term> terms, const LocaleFacts &locale);

} // namespace zorvel

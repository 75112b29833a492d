#pragma once

// The two rules by which typed numbers are read.

#include "numbers/locale_facts.h"

#include <optional>
#include <string_view>

namespace zorvel
{

// The locale-free leading-number rule; it never fails. Blanks, tabs and line feeds are removed
// first, wherever they stand; then the longest leading part of the form
//   [+|-] digits [. digits] [(E|D) [+|-] digits]   or   &H hexdigits   or   &O octaldigits
// is read (letters in either case). A text that does not begin with a number reads 0. &H and &O
// read an unsigned whole number of any length. A decimal beyond the double range reads as the
// infinity of its sign, one too small for it as a zero of its sign.
double parseVal(std::string_view text);

// The locale-aware whole-text rule: optional blanks, an optional sign, digits with the locale's
// group separator allowed between them, the locale's decimal separator and further digits, an
// optional exponent (E or e, optional sign, digits), optional blanks. The value is rounded once,
// straight to single precision. No value for an empty text, anything else in the text, or a
// value beyond the single-precision range; a value too small for it reads as a zero of its sign.
std::optional<float> parseSingle(std::string_view text, const LocaleFacts &locale);

} // namespace zorvel

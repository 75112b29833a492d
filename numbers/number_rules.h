#pragma once

// The two rules by which typed numbers are read.

#include "numbers/locale_facts.h"

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace zorvel
{

// The minus sign U+2212 that the program writes in its captions reads as '-' in both rules,
// wherever '-' may stand.
std::string withAsciiMinus(std::string_view text);

// The locale-free leading-number rule; it never fails. Blanks, tabs and line feeds are removed
// first, wherever they stand; then the longest leading part of the form
//   [+|-] digits [. digits] [(E|D) [+|-] digits]   or   &H hexdigits   or   &O octaldigits
// is read (letters in either case). A text that does not begin with a number reads 0. &H and &O
// read an unsigned whole number of any length. A decimal beyond the double range reads as the
// infinity of its sign, one too small for it as a zero of its sign.
double parseVal(std::string_view text);

// parseVal in two steps, for telling what it read: the text it reads (blanks removed, minus signs
// as '-'), and the leading number of that text with how many of its characters it took (0 when
// the text does not begin with a number, and the value is then 0).
struct LeadingNumber {
    double value;
    std::size_t length;
};

std::string valText(std::string_view text);
LeadingNumber leadingNumber(std::string_view text);

// The locale-aware whole-text rule: optional blanks, an optional sign, digits with the locale's
// group separator allowed between them, the locale's decimal separator and further digits, an
// optional exponent (E or e, optional sign, digits), optional blanks. The value is rounded once,
// straight to single precision. No value for an empty text, anything else in the text, or a
// value beyond the single-precision range; a value too small for it reads as a zero of its sign.
std::optional<float> parseSingle(std::string_view text, const LocaleFacts &locale);

// Where a number lies against the single-precision range, once rounded to it: within it, beyond
// it (an infinity of its sign), or a non-zero number too small for it (a zero of its sign).
enum class SingleRange { Within, TooLarge, TooSmall };

// parseSingle with where the number it found lies: a text of the rule's form whose value is
// beyond the range gives no value and TooLarge; one too small gives a zero and TooSmall; a text
// that is not of the rule's form gives no value and Within.
struct SingleNumber {
    std::optional<float> value;
    SingleRange range = SingleRange::Within;
};

SingleNumber readSingleNumber(std::string_view text, const LocaleFacts &locale);

// Where parseVal's value, stored in a single-precision field, lies: `number` is the leading
// number that `text` (valText's) begins with. A decimal whose digits are not all zero and whose
// value rounds to a zero is TooSmall, also when it is below the double range.
SingleRange valRange(std::string_view text, const LeadingNumber &number);

} // namespace zorvel

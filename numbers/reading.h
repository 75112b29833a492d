#pragma once

// What a box's text became under its window's number rule, and why it was not read whole or was
// read in a way its writer may not expect, from a small closed set of reasons. The values are
// those of parseVal and parseSingle exactly: the reasons are found beside them, never instead.

#include "numbers/locale_facts.h"

#include <optional>
#include <string_view>

namespace zorvel
{

enum class ReadingNote {
    Whole,              // the text is the number, as typed
    Empty,              // parseVal: an empty box reads 0; parseSingle: no value
    NoNumberAtStart,    // parseVal: the text does not begin with a number, so 0
    StoppedAtComma,     // parseVal: the reading stopped at a comma ("1,5" reads 1)
    RestIgnored,        // parseVal: what follows the number is not read ("7 см" reads 7)
    BlanksJoined,       // parseVal: blanks inside the number are passed over ("1 5" reads 15)
    GroupSeparatorRead, // parseSingle: a point or comma read as a digit-group separator ("0,5"
                        // reads 5 where the comma groups digits)
    PointNotDecimal,    // parseSingle: no value, the text has a point where the locale's decimal
                        // separator is another sign ("1.5" in a Russian session)
    CommaNotDecimal,    // parseSingle: no value, the text has a comma where the locale's decimal
                        // separator is another sign
    NotANumber,         // parseSingle: no value for another reason
    TooLarge,           // a number beyond the single-precision range: parseVal's is stored as the
                        // infinity of its sign, parseSingle gives no value
    TooSmall,           // a non-zero number too small for single precision, read as a zero of its
                        // sign ("1e-400")
};

struct ValReading {
    double value;
    ReadingNote note;
};

struct SingleReading {
    std::optional<float> value;
    ReadingNote note;
};

// parseVal and parseSingle with the reason beside the value.
ValReading readVal(std::string_view text);
SingleReading readSingle(std::string_view text, const LocaleFacts &locale);

} // namespace zorvel

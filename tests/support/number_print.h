#pragma once

// How the number rules' values print inside a failed row: the locale facts field by field, a
// reading's note by its name.

#include "numbers/locale_facts.h"
#include "numbers/reading.h"
#include "tests/support/param_name.h"

#include <ostream>

namespace zorvel
{

inline void PrintTo(const LocaleFacts &locale, std::ostream *out)
{
    test::printRow(out, {}, {"decimalSeparator", "groupSeparator"}, locale.decimalSeparator,
                   locale.groupSeparator);
}

inline void PrintTo(ReadingNote note, std::ostream *out)
{
    test::printEnumerator(out, note,
                          {"Whole", "Empty", "NoNumberAtStart", "StoppedAtComma", "RestIgnored",
                           "BlanksJoined", "GroupSeparatorRead", "PointNotDecimal",
                           "CommaNotDecimal", "NotANumber"});
}

} // namespace zorvel

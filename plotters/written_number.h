#pragma once

// A value read from a box, written as the tick labels write it (at most 7 significant digits, the
// locale's decimal separator, no group separator) without their sign column and trailing blank:
// the one form in which the picture's words, the notes and the captions name a value.

#include "numbers/locale_facts.h"

#include <string>

namespace zorvel
{

std::string writtenNumber(float value, const LocaleFacts &locale);

} // namespace zorvel

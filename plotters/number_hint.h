#pragma once

// What an empty entry field tells the pupil before anything is typed: an example number in the
// notation that the window's number rule reads, and one sentence on how to write a fraction
// there. Built from the rule and the locale facts alone, so that every front end shows the same
// words.

#include "numbers/locale_facts.h"
#include "plotters/plotter_form.h"

#include <string>

namespace zorvel
{

struct NumberHint {
    std::string example; // "1.5" or, read with the locale's rule in a Russian locale, "1,5"
    std::string advice;  // one sentence, ending with a full stop
};

NumberHint numberHint(NumberRule rule, const LocaleFacts &locale);

} // namespace zorvel

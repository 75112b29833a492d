#pragma once

// What a screen reader says of each entry field of a window beyond its name, the same words on
// every front end: how to write a fraction in the notation the window's number rule reads, then
// the window's labels that state the admitted values.

#include "numbers/locale_facts.h"
#include "plotters/plotter_form.h"

#include <string>

namespace zorvel
{

// Whether `control` is a label that states the admitted values ("-38 <= b <= 39"), as opposed
// to one that names an entry field.
bool statesAdmittedValues(const PlotterForm &form, const ControlSpec &control);

// The description every entry field of the window carries: the number hint's advice, then the
// text of each label that states the admitted values, in the form's order, each with its blanks
// trimmed and every run of them made one blank; all joined by one blank.
std::string boxDescription(const PlotterForm &form, const LocaleFacts &locale);

} // namespace zorvel

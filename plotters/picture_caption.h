#pragma once

// The caption line printed under a picture on paper: the function its button plots for the values
// the window read, as a school book writes it ("y = x² − 2x − 3", "y = 0,5x + 3", "y = x⁻³",
// "y = log₂ x", "y = sin 2x"), so that the caption never names a number the picture was not drawn
// for.

#include "numbers/locale_facts.h"
#include "plotters/plotter_form.h"
#include "plotters/press.h"

#include <span>
#include <string>

namespace zorvel
{

// `texts` holds the text of each entry field, in the form's field order (a missing one is empty);
// `readings` what the press read of them, up to the box it could not read. A value is written in
// the locale's notation with the typographic minus. Where a text was not read whole, or not as
// its writer may expect, the caption adds what was typed: "y = 5x + 3, k = 5 (введено 0,5)".
// Where a box was not read, the caption is the general formula and each box: "?" with what was
// typed for one not read. A long typed text is cut short with "…".
std::string pictureCaption(const PlotterForm &form, int buttonIndex,
                           std::span<const std::string> texts, std::span<const BoxReading> readings,
                           const LocaleFacts &locale);

// A file name (without its suffix) made from a picture's caption, the same for the desktop's
// «Сохранить график…» and the page's «Сохранить картинку»: the signs a file name cannot hold on a
// Linux disk or a school's memory stick (/ \ : * ? " < > | and control characters) become "_",
// a long caption is cut after 120 characters, trailing blanks and points go, and an empty one is
// "график".
std::string pictureFileName(std::string_view caption);

} // namespace zorvel

#pragma once

// The caption line printed under a picture on paper: the function its button plots and each
// coefficient as it was typed, "y = ax² + bx + c, a = 1, b = −2, c = −3".

#include "plotters/plotter_form.h"

#include <span>
#include <string>

namespace zorvel
{

// `texts` holds the text of each entry field, in the form's field order (a missing one is empty).
// A text is shown trimmed of blanks, its minus signs as the typographic minus; an empty box
// shows "0", which is what the window reads it as, or "?" where the window cannot read it.
std::string pictureCaption(const PlotterForm &form, int buttonIndex,
                           std::span<const std::string> texts);

} // namespace zorvel

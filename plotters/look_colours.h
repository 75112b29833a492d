#pragma once

// The colours of the program's windows as plain values, one set for every front end: the
// desktop's palettes and the page's style are both set from these, so that neither writes a
// colour of its own.

#include "plotters/plotter_form.h"
#include "surface/plot_surface.h"

namespace zorvel
{

// A colour from its red, green and blue parts, as the window system holds it (0x00BBGGRR).
constexpr ColourValue rgbColour(unsigned red, unsigned green, unsigned blue)
{
    return red | (green << 8) | (blue << 16);
}

// The back colour of the main menu, of every plotter window and of its labels.
inline constexpr ColourValue kWindowBack = rgbColour(255, 255, 128);
inline constexpr ColourValue kMenuButtonBack = rgbColour(255, 192, 255);
inline constexpr ColourValue kPlotterButtonBack = rgbColour(255, 192, 128);
// The focus mark: a dark blue whose contrast is above 3:1 (13:1 and more) against the windows'
// yellow, the buttons' colours, the white surface and the frames it covers.
inline constexpr ColourValue kFocusMark = rgbColour(0, 0, 160);

// A system colour as the default scheme has it, for a front end that follows no scheme of the
// user's (the page): the surfaces' back colours are white there, the button text black. The
// desktop takes them from the session's palette instead.
constexpr ColourValue defaultSchemeColour(SystemColour colour)
{
    switch (colour) {
    case SystemColour::ActiveTitleText:
    case SystemColour::SelectedText:
        return rgbColour(255, 255, 255);
    case SystemColour::ButtonText:
        return rgbColour(0, 0, 0);
    }
    return rgbColour(255, 255, 255);
}

} // namespace zorvel

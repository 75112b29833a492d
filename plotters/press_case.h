#pragma once

// The case a press falls in, as a variant of a worksheet's line must keep it: for the quadratic
// window the row of its case tables that decides the press (its own id, "U7"), the sign of a and
// of the discriminant and whether the vertex is a whole-number point; for the line the signs of k
// and b and whether its intercepts are whole; for the others the band of their coefficient that
// their rules tell apart. Two presses of one window and button with equal cases draw the same
// kind of picture. Computed from the values the press read, exactly as the rules store them.

#include "plotters/registry.h"

#include <span>
#include <string>

namespace zorvel
{

// `values` are the press's values read, in the form's field order (PressReport::values); fewer
// than the form has (a box not read) give a case of their own.
std::string pressCaseOf(WindowId window, int buttonIndex, std::span<const float> values);

} // namespace zorvel

#pragma once

// How the plotters' values print inside a failed row: a window by its class name, a number rule
// by its name, a coordinate window field by field (and the number rules' values, included).

#include "plotters/press.h"
#include "plotters/registry.h"
#include "tests/support/number_print.h"
#include "tests/support/param_name.h"

#include <ostream>

namespace zorvel
{

inline void PrintTo(WindowId window, std::ostream *out)
{
    *out << formOf(window).className;
}

inline void PrintTo(NumberRule rule, std::ostream *out)
{
    *out << (rule == NumberRule::ParseVal ? "parseVal" : "parseSingle");
}

inline void PrintTo(const CoordinateWindow &window, std::ostream *out)
{
    test::printRow(out, {}, {"x1", "y1", "x2", "y2"}, window.x1, window.y1, window.x2, window.y2);
}

} // namespace zorvel

#pragma once

// The trace of one press, as every front end's trace runner writes it: one line per operation on
// the surface, in the order carried out, then the line of the message the press ended with.

#include "plotters/press.h"
#include "surface/trace_surface.h"

#include <string>

namespace zorvel
{

std::string pressTrace(PlotterRules &rules, int buttonIndex, std::span<const std::string> texts,
                       const LocaleFacts &locale);

// The same trace, handed to `sink` in pieces as it is written, so that a long one is never held
// whole; with `picture`, every operation goes on to it as well (the record of the press's
// picture, say), so that one press gives both. With `marks`, the press's key points are marked
// after its own lines (key_point_marks.h). Returns the press's report.
PressReport pressTrace(PlotterRules &rules, int buttonIndex, std::span<const std::string> texts,
                       const LocaleFacts &locale, TraceSink sink, PlotSurface *picture = nullptr,
                       bool marks = false);

} // namespace zorvel

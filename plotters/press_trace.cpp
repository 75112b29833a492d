#include "plotters/press_trace.h"

#include "surface/trace_surface.h"

namespace zorvel
{

std::string pressTrace(PlotterRules &rules, int buttonIndex, std::span<const std::string> texts,
                       const LocaleFacts &locale)
{
    TraceSurface trace;
    const PressReport report = press(rules, buttonIndex, texts, locale, trace);
    if (report.message) {
        trace.message(report.messageText);
    }
    return trace.text();
}

} // namespace zorvel

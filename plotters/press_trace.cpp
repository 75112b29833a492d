#include "plotters/press_trace.h"

namespace zorvel
{

namespace
{

void traceInto(TraceSurface &trace, PlotterRules &rules, int buttonIndex,
               std::span<const std::string> texts, const LocaleFacts &locale)
{
    const PressReport report = press(rules, buttonIndex, texts, locale, trace);
    if (report.message) {
        trace.message(report.messageText);
    }
}

} // namespace

std::string pressTrace(PlotterRules &rules, int buttonIndex, std::span<const std::string> texts,
                       const LocaleFacts &locale)
{
    TraceSurface trace;
    traceInto(trace, rules, buttonIndex, texts, locale);
    return trace.takeText();
}

void pressTrace(PlotterRules &rules, int buttonIndex, std::span<const std::string> texts,
                const LocaleFacts &locale, TraceSink sink)
{
    TraceSurface trace(std::move(sink));
    traceInto(trace, rules, buttonIndex, texts, locale);
    trace.finish();
}

} // namespace zorvel

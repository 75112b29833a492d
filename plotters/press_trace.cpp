/*
 * Runs one press against a recording surface and returns what was drawn as text, or streams it to
 * a sink. Both overloads share one helper, which appends the message line once press() has
 * returned, so the message follows the drawing. Given a picture, a tee passes each drawing
 * operation to trace and picture alike, while the message goes to the trace alone.
 */
#include "plotters/press_trace.h"

#include "plotters/key_point_marks.h"
#include "surface/tee_surface.h"

namespace zorvel
{

namespace
{

// The press on `surface`, which hands every operation to `trace`, then the message's line.
PressReport traceInto(TraceSurface &trace, PlotSurface &surface, PlotterRules &rules,
                      int buttonIndex, std::span<const std::string> texts,
                      const LocaleFacts &locale)
{
    PressReport report = press(rules, buttonIndex, texts, locale, surface);
    if (report.message) {
        trace.message(report.messageText);
    }
    return report;
}

} // namespace

std::string pressTrace(PlotterRules &rules, int buttonIndex, std::span<const std::string> texts,
                       const LocaleFacts &locale)
{
    TraceSurface trace;
    traceInto(trace, trace, rules, buttonIndex, texts, locale);
    return trace.takeText();
}

PressReport pressTrace(PlotterRules &rules, int buttonIndex, std::span<const std::string> texts,
                       const LocaleFacts &locale, TraceSink sink, PlotSurface *picture, bool marks)
{
    TraceSurface trace(std::move(sink));
    PressReport report;
    if (picture != nullptr) {
        TeeSurface both(trace, *picture);
        report = traceInto(trace, both, rules, buttonIndex, texts, locale);
        // Marking goes through the tee too, so the picture gets the same marks as the trace, where
        // they follow the message line.
        if (marks) {
            markKeyPoints(both, report, rules.form());
        }
    } else {
        report = traceInto(trace, trace, rules, buttonIndex, texts, locale);
        if (marks) {
            markKeyPoints(trace, report, rules.form());
        }
    }
    trace.flush();
    return report;
}

} // namespace zorvel

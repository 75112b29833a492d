#include "surface/drawing.h"

namespace zorvel
{

void xAxis(PlotSurface &surface, float p, float q)
{
    surface.Line(p, 0.0f, q, 0.0f);
}

void yAxis(PlotSurface &surface, float p, float q)
{
    surface.Line(0.0f, p, 0.0f, q);
}

void tickMark(PlotSurface &surface, MarkShape shape, float at, std::string_view label)
{
    if (shape.axis == Axis::X) {
        surface.Line(at, shape.first, at, shape.second);
    } else {
        surface.Line(shape.first, at, shape.second, at);
    }
    surface.Print(label);
}

void tickRun(PlotSurface &surface, std::int16_t &tick, std::int16_t from, std::int16_t to, int step,
             MarkShape shape)
{
    // The counter is stepped in a wider type so that a run ending at the counter's limit still
    // ends; the field then holds the value one step beyond the end, wrapped as the 16-bit counter
    // would hold it.
    int i = from;
    const auto goesOn = [&] { return step > 0 ? i <= to : i >= to; };
    for (; goesOn(); i += step) {
        tick = static_cast<std::int16_t>(i);
        tickMark(surface, shape, static_cast<float>(tick), labelOf(tick));
    }
    tick = static_cast<std::int16_t>(i);
}

} // namespace zorvel

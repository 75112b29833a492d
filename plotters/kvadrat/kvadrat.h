#pragma once

// The `Kvadrat` window: the quadratic function y = ax² + bx + c. Its unit (window_unit.h): its
// form, its words and presses, and its rules with the window's six fields: a press reads a, b, c,
// computes the vertex, carries out the first case row whose condition holds (case_chain.h) and ends
// with a picture, a message, or both; never with neither.

#include "plotters/window_unit.h"

#include <cstdint>

namespace zorvel
{

namespace cases
{
struct ColumnPart;
struct RowPart;
} // namespace cases

const PlotterForm &kvadratForm();

// The window as a unit: its form and rules, its menu button, guide section and presses.
const WindowUnit &kvadratUnit();

// What the function drawn means for the values read (PlotterForm::propertiesOf).
std::optional<FunctionProperties> kvadratProperties(int buttonIndex, std::span<const float> values,
                                                    const LocaleFacts &locale, KeySpan span);

// The ordinate of the curve drawn at x (PlotterForm::curveValueOf).
std::optional<double> kvadratCurveValue(int buttonIndex, std::span<const float> values, double x);

class KvadratRules final : public PlotterRules
{
public:
    const PlotterForm &form() const override { return kvadratForm(); }

    std::optional<Message> plot(int buttonIndex, std::span<const float> values,
                                const LocaleFacts &locale, PlotSurface &surface) override;

private:
    // The drawing sequence of a drawing row, Cls to the curve, for either sign of a.
    void draw(const cases::ColumnPart &column, const cases::RowPart &row, PlotSurface &surface);

    float m_a = 0.0f;
    float m_b = 0.0f;
    float m_c = 0.0f;
    float m_xv = 0.0f;
    float m_yv = 0.0f;
    std::int16_t m_tick = 0;
};

} // namespace zorvel

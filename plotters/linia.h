#pragma once

// The `Linia` window: the linear function y = kx + b. Its unit (window_unit.h): its form, its words
// and presses, and its rules with the window's fields.

#include "plotters/window_unit.h"

#include <cstdint>

namespace zorvel
{

const PlotterForm &liniaForm();

// The window as a unit: its form and rules, its menu button, guide section and presses.
const WindowUnit &liniaUnit();

// What the function drawn means for the values read (PlotterForm::propertiesOf).
std::optional<FunctionProperties> liniaProperties(int buttonIndex, std::span<const float> values,
                                                  const LocaleFacts &locale, KeySpan span);

// The ordinate of the curve drawn at x (PlotterForm::curveValueOf).
std::optional<double> liniaCurveValue(int buttonIndex, std::span<const float> values, double x);

class LiniaRules final : public PlotterRules
{
public:
    const PlotterForm &form() const override { return liniaForm(); }

    std::optional<Message> plot(int buttonIndex, std::span<const float> values,
                                const LocaleFacts &locale, PlotSurface &surface) override;

private:
    float m_k = 0.0f;
    float m_b = 0.0f;
    std::int16_t m_tick = 0;
};

} // namespace zorvel

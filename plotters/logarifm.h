#pragma once

// The `Logarifm` window: the logarithmic function y = log_a x. Its unit (window_unit.h): its form,
// its words and presses, and its rules with the window's fields.

#include "plotters/window_unit.h"

#include <cstdint>

namespace zorvel
{

const PlotterForm &logarifmForm();

// The window as a unit: its form and rules, its menu button, guide section and presses.
const WindowUnit &logarifmUnit();

// What the function drawn means for the values read (PlotterForm::propertiesOf).
std::optional<FunctionProperties> logarifmProperties(int buttonIndex, std::span<const float> values,
                                                     const LocaleFacts &locale, KeySpan span);

// The ordinate of the curve drawn at x (PlotterForm::curveValueOf).
std::optional<double> logarifmCurveValue(int buttonIndex, std::span<const float> values, double x);

class LogarifmRules final : public PlotterRules
{
public:
    const PlotterForm &form() const override { return logarifmForm(); }

    std::optional<Message> plot(int buttonIndex, std::span<const float> values,
                                const LocaleFacts &locale, PlotSurface &surface) override;

private:
    float m_a = 0.0f;
    std::int16_t m_tick = 0;
};

} // namespace zorvel

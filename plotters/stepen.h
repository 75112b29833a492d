#pragma once

// The `Stepen` window: the power function y = x^n. Its unit (window_unit.h): its form, its words
// and presses, and its rules with the window's fields.

#include "plotters/window_unit.h"

#include <cstdint>

namespace zorvel
{

const PlotterForm &stepenForm();

// The window as a unit: its form and rules, its menu button, guide section and presses.
const WindowUnit &stepenUnit();

// What the function drawn means for the values read (PlotterForm::propertiesOf).
std::optional<FunctionProperties> stepenProperties(int buttonIndex, std::span<const float> values,
                                                   const LocaleFacts &locale, KeySpan span);

// The ordinate of the curve drawn at x (PlotterForm::curveValueOf).
std::optional<double> stepenCurveValue(int buttonIndex, std::span<const float> values, double x);

class StepenRules final : public PlotterRules
{
public:
    const PlotterForm &form() const override { return stepenForm(); }

    std::optional<Message> plot(int buttonIndex, std::span<const float> values,
                                const LocaleFacts &locale, PlotSurface &surface) override;

private:
    float m_n = 0.0f;
    std::int16_t m_tick = 0;
};

} // namespace zorvel

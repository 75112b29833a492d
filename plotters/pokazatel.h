#pragma once

// The `Pokazatel` window: the exponential function y = a^x. Its unit (window_unit.h): its form, its
// words and presses, and its rules with the window's fields.

#include "plotters/window_unit.h"

#include <cstdint>

namespace zorvel
{

const PlotterForm &pokazatelForm();

// The window as a unit: its form and rules, its menu button, guide section and presses.
const WindowUnit &pokazatelUnit();

// What the function drawn means for the values read (PlotterForm::propertiesOf).
std::optional<FunctionProperties> pokazatelProperties(int buttonIndex,
                                                      std::span<const float> values,
                                                      const LocaleFacts &locale, KeySpan span);

// The ordinate of the curve drawn at x (PlotterForm::curveValueOf).
std::optional<double> pokazatelCurveValue(int buttonIndex, std::span<const float> values, double x);

class PokazatelRules final : public PlotterRules
{
public:
    const PlotterForm &form() const override { return pokazatelForm(); }

    std::optional<Message> plot(int buttonIndex, std::span<const float> values,
                                const LocaleFacts &locale, PlotSurface &surface) override;

private:
    // A base outside (0, 1) and (1, 80] clears the surface and ends with the range message.
    static std::optional<Message> refuse(PlotSurface &surface);

    float m_a = 0.0f;
    std::int16_t m_tick = 0;
};

} // namespace zorvel

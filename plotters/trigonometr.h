#pragma once

// The `Trigonometr` window: the trigonometric functions sin(kx), cos(kx), tg(kx). Its unit
// (window_unit.h): its form, its words and presses, and its rules with the window's fields.

#include "plotters/window_unit.h"

#include <cstdint>

namespace zorvel
{

const PlotterForm &trigonometrForm();

// The window as a unit: its form and rules, its menu button, guide section and presses.
const WindowUnit &trigonometrUnit();

// What the function drawn means for the values read (PlotterForm::propertiesOf).
std::optional<FunctionProperties> trigonometrProperties(int buttonIndex,
                                                        std::span<const float> values,
                                                        const LocaleFacts &locale, KeySpan span);

// The ordinate of the curve drawn at x (PlotterForm::curveValueOf).
std::optional<double> trigonometrCurveValue(int buttonIndex, std::span<const float> values,
                                            double x);

class TrigonometrRules final : public PlotterRules
{
public:
    const PlotterForm &form() const override { return trigonometrForm(); }

    std::optional<Message> plot(int buttonIndex, std::span<const float> values,
                                const LocaleFacts &locale, PlotSurface &surface) override;

private:
    // The marks of each axis, run on the window's single-precision counter, with their labels
    // written as single-precision numbers in the locale's notation.
    void xTickRun(PlotSurface &surface, const LocaleFacts &locale);
    void yTicks(PlotSurface &surface, const LocaleFacts &locale);

    float m_k = 0.0f;
    float m_tick = 0.0f; // a real counter in this window
};

} // namespace zorvel

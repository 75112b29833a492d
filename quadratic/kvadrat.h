#pragma once

// The `Kvadrat` window: the quadratic function y = ax² + bx + c. Its form, and its rules with the
// window's fields.

#include "plotters/plotter_rules.h"

#include <cstdint>

namespace zorvel
{

const PlotterForm &kvadratForm();

class KvadratRules final : public PlotterRules
{
public:
    const PlotterForm &form() const override { return kvadratForm(); }

    std::optional<Message> build(int build, std::span<const float> values,
                                 const LocaleFacts &locale, PlotSurface &surface) override;

private:
    float m_a = 0.0f;
    float m_b = 0.0f;
    float m_c = 0.0f;
    float m_xv = 0.0f;
    float m_yv = 0.0f;
    std::int16_t m_tick = 0;
};

} // namespace zorvel

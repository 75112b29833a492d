#pragma once

// A surface that keeps nothing: a press carried out only for what it reports.

#include "surface/plot_surface.h"

#include <span>
#include <string_view>

namespace zorvel
{

class NoSurface final : public PlotSurface
{
public:
    void Cls() override {}

    void Scale(float, float, float, float) override {}

    void Line(float, float, float, float) override {}

    void PSet(float, float, ColourValue) override {}

    void Print(std::string_view) override {}

    void PSetRun(std::span<const CurvePoint>, ColourValue) override {}
};

} // namespace zorvel

#pragma once

// A surface that passes every operation on to another one, unchanged and in order: the base of
// the surfaces that watch or record a press on its way to the surface that draws it. A subclass
// overrides the calls it notes and calls the base to pass them on.

#include "surface/plot_surface.h"

namespace zorvel
{

class ForwardingSurface : public PlotSurface
{
public:
    explicit ForwardingSurface(PlotSurface &target) : m_target(target) {}

    void Cls() override { m_target.Cls(); }

    void Scale(float x1, float y1, float x2, float y2) override { m_target.Scale(x1, y1, x2, y2); }

    void Line(float x1, float y1, float x2, float y2) override { m_target.Line(x1, y1, x2, y2); }

    void PSet(float x, float y, ColourValue colour) override { m_target.PSet(x, y, colour); }

    void Print(std::string_view text) override { m_target.Print(text); }

    void PSetRun(std::span<const CurvePoint> points, ColourValue colour) override
    {
        m_target.PSetRun(points, colour);
    }

private:
    PlotSurface &m_target;
};

} // namespace zorvel

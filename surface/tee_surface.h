#pragma once

// A surface that passes every operation on to two others, in order: the first, then the second.
// The desktop draws a press on the image on screen and on the record of its picture at once.

#include "surface/forwarding_surface.h"

namespace zorvel
{

class TeeSurface final : public ForwardingSurface
{
public:
    TeeSurface(PlotSurface &first, PlotSurface &second) : ForwardingSurface(first), m_second(second)
    {
    }

    void Cls() override
    {
        ForwardingSurface::Cls();
        m_second.Cls();
    }

    void Scale(float x1, float y1, float x2, float y2) override
    {
        ForwardingSurface::Scale(x1, y1, x2, y2);
        m_second.Scale(x1, y1, x2, y2);
    }

    void Line(float x1, float y1, float x2, float y2) override
    {
        ForwardingSurface::Line(x1, y1, x2, y2);
        m_second.Line(x1, y1, x2, y2);
    }

    void PSet(float x, float y, ColourValue colour) override
    {
        ForwardingSurface::PSet(x, y, colour);
        m_second.PSet(x, y, colour);
    }

    void Print(std::string_view text) override
    {
        ForwardingSurface::Print(text);
        m_second.Print(text);
    }

    void PSetRun(std::span<const CurvePoint> points, ColourValue colour) override
    {
        ForwardingSurface::PSetRun(points, colour);
        m_second.PSetRun(points, colour);
    }

private:
    PlotSurface &m_second;
};

} // namespace zorvel

/*
 * Records plotting calls as a list of drawing steps and a buffer of pixel indices. Lines and
 * labels become steps at once, while points of one colour gather in an open run that becomes a
 * step only when endRun() closes it. A new colour, a visible line or label, a clearing, start() or
 * steps() closes the run, so call steps() before relying on the list being complete.
 */
#include "web/canvas_surface.h"

#include <cmath>
#include <cstdint>

namespace zorvel
{

CanvasSurface::CanvasSurface(int widthPixels, int heightPixels)
    : m_mapping(widthPixels, heightPixels),
      m_inRun(static_cast<std::size_t>(widthPixels) * static_cast<std::size_t>(heightPixels), 0)
{
}

void CanvasSurface::start()
{
    // Must come before m_pixels is emptied: endRun() finds the flags to reset through the indices
    // stored there, and a flag left set would keep its pixel out of later runs.
    endRun();
    m_steps.clear();
    m_pixels.clear();
}

const std::vector<DrawStep> &CanvasSurface::steps()
{
    endRun();
    return m_steps;
}

void CanvasSurface::endRun()
{
    if (!m_runOpen) {
        return;
    }
    m_runOpen = false;
    for (std::size_t at = m_runStart; at < m_pixels.size(); ++at) {
        m_inRun[m_pixels[at]] = 0;
    }
    // A run whose points all missed the drawing area leaves no step. With m_runStart 10 and 14
    // indices stored, the step holds 10, 4 and the colour.
    if (m_pixels.size() > m_runStart) {
        m_steps.push_back({DrawStep::Kind::PSetRun,
                           {static_cast<std::int64_t>(m_runStart),
                            static_cast<std::int64_t>(m_pixels.size() - m_runStart), m_runColour},
                           {}});
    }
}

void CanvasSurface::Cls()
{
    // What was drawn before the clearing no longer shows.
    endRun();
    m_steps.assign(1, DrawStep{DrawStep::Kind::Cls, {}, {}});
    m_pixels.clear();
    m_currentX = 0.0f;
    m_currentY = 0.0f;
}

void CanvasSurface::Scale(float x1, float y1, float x2, float y2)
{
    m_mapping.scale(x1, y1, x2, y2);
}

void CanvasSurface::Line(float x1, float y1, float x2, float y2)
{
    // Moves even when the line is wholly cut off, since a later Print places its label from here.
    m_currentX = x2;
    m_currentY = y2;
    const std::optional<PixelSegment> segment = m_mapping.segment(x1, y1, x2, y2);
    if (!segment) {
        return;
    }
    endRun();
    // Each end falls on the pixel whose square holds it.
    const auto pixel = [](double offset) { return static_cast<std::int64_t>(std::floor(offset)); };
    m_steps.push_back(
        {DrawStep::Kind::Line,
         {pixel(segment->x0), pixel(segment->y0), pixel(segment->x1), pixel(segment->y1)},
         {}});
}

void CanvasSurface::PSet(float x, float y, ColourValue colour)
{
    const CurvePoint point{x, y};
    PSetRun(std::span<const CurvePoint>(&point, 1), colour);
}

void CanvasSurface::PSetRun(std::span<const CurvePoint> points, ColourValue colour)
{
    if (points.empty()) {
        return;
    }
    m_currentX = points.back().x;
    m_currentY = points.back().y;
    if (m_runOpen && m_runColour != colour) {
        endRun();
    }
    if (!m_runOpen) {
        m_runOpen = true;
        m_runStart = m_pixels.size();
        m_runColour = colour;
    }
    const auto width = static_cast<std::uint32_t>(m_mapping.width());
    // The scan already passes over a point on the pixel it set last; the run's flags catch the
    // pixels set earlier.
    m_mapping.forEachPixel(points, [&](int column, int row) {
        // At width 320, column 5 of row 2 gives 2 * 320 + 5 = 645.
        const std::uint32_t index =
            static_cast<std::uint32_t>(row) * width + static_cast<std::uint32_t>(column);
        if (m_inRun[index] == 0) {
            m_inRun[index] = 1;
            m_pixels.push_back(index);
        }
    });
}

void CanvasSurface::Print(std::string_view text)
{
    const std::optional<PixelPoint> corner = m_mapping.labelCorner(m_currentX, m_currentY);
    if (!corner) {
        return;
    }
    // A label that is cut off returns earlier, leaving the run open for more points of its colour.
    endRun();
    m_steps.push_back({DrawStep::Kind::Print,
                       {static_cast<std::int64_t>(std::floor(corner->x)),
                        static_cast<std::int64_t>(std::floor(corner->y)), 0, 0},
                       std::string(text)});
}

} // namespace zorvel

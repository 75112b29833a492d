#include "web/canvas_surface.h"

#include <cmath>
#include <cstdio>

namespace zorvel
{
namespace
{

void appendInt(std::string &out, long long value)
{
    out += std::to_string(value);
}

} // namespace

std::string jsonString(std::string_view text)
{
    std::string out = "\"";
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (c == '"' || c == '\\') {
            out += '\\';
            out += c;
        } else if (byte < 0x20) {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\u%04x", byte);
            out += escaped;
        } else {
            out += c;
        }
    }
    out += '"';
    return out;
}

CanvasSurface::CanvasSurface(int widthPixels, int heightPixels)
    : m_mapping(widthPixels, heightPixels)
{
}

void CanvasSurface::start()
{
    m_steps.clear();
    m_pixels.clear();
    m_runOpen = false;
}

void CanvasSurface::endPoints()
{
    if (!m_runOpen) {
        return;
    }
    m_runOpen = false;
    if (m_pixels.size() == m_runStart) {
        return;
    }
    m_steps += "[\"points\",";
    appendInt(m_steps, static_cast<long long>(m_runStart));
    m_steps += ',';
    appendInt(m_steps, static_cast<long long>(m_pixels.size() - m_runStart));
    m_steps += ',';
    appendInt(m_steps, m_runColour);
    m_steps += "],";
}

std::string CanvasSurface::steps()
{
    endPoints();
    std::string out = "[" + m_steps;
    if (out.back() == ',') {
        out.pop_back();
    }
    out += ']';
    return out;
}

void CanvasSurface::Cls()
{
    endPoints();
    // What was drawn before the clearing no longer shows.
    m_steps = "[\"cls\"],";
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
    m_currentX = x2;
    m_currentY = y2;
    const std::optional<PixelSegment> segment = m_mapping.segment(x1, y1, x2, y2);
    if (!segment) {
        return;
    }
    endPoints();
    // Each end falls on the pixel whose square holds it.
    m_steps += "[\"line\",";
    for (const double offset : {segment->x0, segment->y0, segment->x1, segment->y1}) {
        appendInt(m_steps, static_cast<long long>(std::floor(offset)));
        m_steps += ',';
    }
    m_steps.back() = ']';
    m_steps += ',';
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
        endPoints();
    }
    if (!m_runOpen) {
        m_runOpen = true;
        m_runStart = m_pixels.size();
        m_runColour = colour;
    }
    const PixelMapping mapping = m_mapping;
    const auto width = static_cast<std::uint32_t>(mapping.width());
    for (const CurvePoint &point : points) {
        const double px = mapping.xOffset(point.x);
        const double py = mapping.yOffset(point.y);
        if (mapping.inside(px, py)) {
            m_pixels.push_back(static_cast<std::uint32_t>(py) * width +
                               static_cast<std::uint32_t>(px));
        }
    }
}

void CanvasSurface::Print(std::string_view text)
{
    const std::optional<PixelPoint> corner = m_mapping.labelCorner(m_currentX, m_currentY);
    if (!corner) {
        return;
    }
    endPoints();
    m_steps += "[\"print\",";
    appendInt(m_steps, static_cast<long long>(std::floor(corner->x)));
    m_steps += ',';
    appendInt(m_steps, static_cast<long long>(std::floor(corner->y)));
    m_steps += ',';
    m_steps += jsonString(text);
    m_steps += "],";
}

} // namespace zorvel

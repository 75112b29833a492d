#pragma once

// The user-units-to-pixels mapping of a drawing area, for every surface that draws pixels: a point
// (x, y) lies at the offsets (x - x1) / (x2 - x1) * W and (y - y1) / (y2 - y1) * H from the
// top-left corner of the W x H drawing area, and falls on the pixel whose square holds it. Before
// the first Scale the coordinates are twips from the top-left corner.

#include "surface/plot_surface.h"
#include "surface/segment_clip.h"
#include "surface/vector_state.h"

#include <cmath>
#include <optional>
#include <span>

namespace zorvel
{

// A segment's ends in pixel offsets from the drawing area's top-left corner, not rounded.
struct PixelSegment {
    double x0;
    double y0;
    double x1;
    double y1;
};

// A point in pixel offsets, not rounded.
struct PixelPoint {
    double x;
    double y;
};

class PixelMapping
{
public:
    PixelMapping(int widthPixels, int heightPixels)
        : m_xSpan(static_cast<double>(static_cast<float>(widthPixels * kTwipsPerPixel))),
          m_ySpan(static_cast<double>(static_cast<float>(heightPixels * kTwipsPerPixel))),
          m_width(widthPixels), m_height(heightPixels)
    {
    }

    // The coordinate window of a Scale, worked out once from its single-precision corners.
    void scale(float x1, float y1, float x2, float y2)
    {
        m_left = x1;
        m_top = y1;
        m_xSpan = static_cast<double>(x2) - static_cast<double>(x1);
        m_ySpan = static_cast<double>(y2) - static_cast<double>(y1);
    }

    // Offsets in pixels of the drawing area, not rounded (NaN or infinite for a degenerate window).
    double xOffset(float xUser) const
    {
        return (static_cast<double>(xUser) - m_left) * m_width / m_xSpan;
    }

    double yOffset(float yUser) const
    {
        return (static_cast<double>(yUser) - m_top) * m_height / m_ySpan;
    }

    // Whether offsets fall inside the drawing area (false for NaN).
    bool inside(double xPixel, double yPixel) const
    {
        return xPixel >= 0.0 && xPixel < m_width && yPixel >= 0.0 && yPixel < m_height;
    }

    // Calls set(column, row) for each point of a run that falls inside the drawing area, in order:
    // the one scan of a run of points for every surface that sets pixels.
    template <typename Set> void forEachPixel(std::span<const CurvePoint> points, Set &&set) const
    {
        // The window in a local, which the pixel stores cannot be taken to change.
        const PixelMapping mapping = *this;
        // The surface may have started or used its painter just before.
        clearUpperVectorState();
        for (const CurvePoint &point : points) {
            const double px = mapping.xOffset(point.x);
            const double py = mapping.yOffset(point.y);
            if (mapping.inside(px, py)) {
                set(static_cast<int>(px), static_cast<int>(py));
            }
        }
    }

    // The segment in pixel offsets, clipped to the drawing area and a margin of kClipMargin pixels
    // around it, so that coordinates far beyond the window never overflow a raster; nothing when
    // no part of it is there or an end is not finite.
    std::optional<PixelSegment> segment(float x1, float y1, float x2, float y2) const
    {
        PixelSegment s{xOffset(x1), yOffset(y1), xOffset(x2), yOffset(y2)};
        if (!std::isfinite(s.x0) || !std::isfinite(s.y0) || !std::isfinite(s.x1) ||
            !std::isfinite(s.y1)) {
            return std::nullopt;
        }
        if (!clipSegment(s.x0, s.y0, s.x1, s.y1, -kClipMargin, -kClipMargin, m_width + kClipMargin,
                         m_height + kClipMargin)) {
            return std::nullopt;
        }
        return s;
    }

    // The top-left corner of a label at (x, y) in pixel offsets; nothing when it lies more than
    // the drawing area's own width or height beyond it (such a label would show nothing).
    std::optional<PixelPoint> labelCorner(float x, float y) const
    {
        const double px = xOffset(x);
        const double py = yOffset(y);
        if (!std::isfinite(px) || !std::isfinite(py) || px < -m_width || px > 2.0 * m_width ||
            py < -m_height || py > 2.0 * m_height) {
            return std::nullopt;
        }
        return PixelPoint{px, py};
    }

    double width() const { return m_width; }

    double height() const { return m_height; }

private:
    static constexpr double kClipMargin = 2.0;

    double m_left = 0.0;
    double m_top = 0.0;
    double m_xSpan;
    double m_ySpan;
    double m_width;
    double m_height;
};

} // namespace zorvel

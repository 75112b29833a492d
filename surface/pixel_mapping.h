#pragma once

// The user-units-to-pixels mapping of a drawing area, for every surface that draws pixels: a point
// (x, y) lies at the offsets (x - x1) / (x2 - x1) * W and (y - y1) / (y2 - y1) * H from the
// top-left corner of the W x H drawing area, and falls on the pixel whose square holds it. Before
// the first Scale the coordinates are twips from the top-left corner.

#include "surface/plot_surface.h"
#include "surface/segment_clip.h"
#include "surface/vector_state.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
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

    // Calls set(column, row) for each point of a run that falls inside the drawing area, in order,
    // except a point that falls on the very pixel set just before it in the same call: the one
    // scan of a run of points for every surface that sets pixels. A run has one colour, so
    // setting that pixel again would change nothing.
    //
    // Such a point is passed over without being mapped. Why that sets the same pixels: the
    // offset of a float x, (x - x1) * W / (x2 - x1) worked out in double, is a monotone function
    // of x. Widening x to double is exact, and each rounded step after it (a subtraction of a
    // constant, a product with W > 0, a quotient by the span) is monotone in its operand,
    // non-increasing where the span is negative (-0 and +0, equal floats, have equal offsets).
    // The column, the integer part of an offset in [0, W), is then monotone too. So when two
    // floats a <= b both fall in column c inside the area, every float x with a <= x <= b has an
    // offset between theirs and falls in column c as well; the same holds for the rows. After
    // setting the pixel (c, r) the scan keeps, for c and for r, the least and the greatest of the
    // floats known to fall there: the points mapped there, and the pixel's edges mapped back once
    // each has been checked through this very mapping (KnownFloats, ends()). A point within both
    // falls on (c, r): it is the pixel just set, and a point on (c, r) that is not within them is
    // mapped and found there, and not set again. In the same way a point whose x alone is within
    // the floats kept for c lies inside the area across and on column c, so only its y is mapped
    // (a steep part of a curve keeps its column for many points), and likewise for a known row.
    // The floats kept only decide how much of a point is mapped, never which pixels are set; a
    // NaN coordinate fails every comparison and is mapped (and left out) as any other point.
    template <typename Set> void forEachPixel(std::span<const CurvePoint> points, Set &&set) const
    {
        // The window in a local, which the pixel stores cannot be taken to change.
        const PixelMapping mapping = *this;
        // The surface may have started or used its painter just before.
        clearUpperVectorState();
        KnownFloats across;
        KnownFloats down;
        int repeats = 0; // points mapped onto the pixel just set since it was set
        for (const CurvePoint &point : points) {
            const bool knownColumn = across.holds(point.x);
            const bool knownRow = down.holds(point.y);
            if (knownColumn && knownRow) {
                continue;
            }
            int column = across.index;
            if (!knownColumn) {
                const double px = mapping.xOffset(point.x);
                if (!(px >= 0.0 && px < mapping.m_width)) {
                    continue;
                }
                column = static_cast<int>(px);
            }
            int row = down.index;
            if (!knownRow) {
                const double py = mapping.yOffset(point.y);
                if (!(py >= 0.0 && py < mapping.m_height)) {
                    continue;
                }
                row = static_cast<int>(py);
            }
            // A known coordinate already lies within the floats kept for its column or row.
            if (column != across.index || row != down.index) {
                set(column, row);
                if (!knownColumn) {
                    across.take(column, point.x);
                }
                if (!knownRow) {
                    down.take(row, point.y);
                }
                repeats = 0;
            } else if (++repeats == kRepeatsBeforeWidening) {
                // More points on the pixel just set: more may follow, worth the pixel's ends.
                mapping.widen(across, Direction::Across);
                mapping.widen(down, Direction::Down);
            } else {
                if (!knownColumn) {
                    across.take(column, point.x);
                }
                if (!knownRow) {
                    down.take(row, point.y);
                }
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

    // Along the columns (x) or the rows (y).
    enum class Direction { Across, Down };

    // Floats known to fall on the column (or row) `index` inside the area: the points seen on it,
    // widened to the pixel's checked ends once a few points have fallen on the pixel just set.
    // Empty before a pixel is set.
    struct KnownFloats {
        int index = -1;
        bool widened = false;
        float low = std::numeric_limits<float>::infinity();
        float high = -std::numeric_limits<float>::infinity();

        bool holds(float user) const { return user >= low && user <= high; }

        // `user` has just been found to fall on `at`.
        void take(int at, float user)
        {
            if (at != index) {
                *this = KnownFloats{at, false, user, user};
            } else {
                low = std::min(low, user);
                high = std::max(high, user);
            }
        }
    };

    // A pixel that a point or two fall on is not worth its ends (the steep parts of a curve).
    static constexpr int kRepeatsBeforeWidening = 2;

    void widen(KnownFloats &known, Direction direction) const
    {
        if (!known.widened) {
            known.widened = true;
            ends(direction, known.index, known.low, known.high);
        }
    }

    // The float next to a finite f, towards +infinity where `up`, else towards -infinity.
    static float nextFloat(float f, bool up)
    {
        if (f == 0.0f) {
            return up ? std::numeric_limits<float>::denorm_min()
                      : -std::numeric_limits<float>::denorm_min();
        }
        std::uint32_t bits = 0;
        std::memcpy(&bits, &f, sizeof bits);
        bits = (f > 0.0f) == up ? bits + 1 : bits - 1;
        std::memcpy(&f, &bits, sizeof f);
        return f;
    }

    // Whether the float falls inside the area on the column (or row) `index` of the direction: the
    // very test forEachPixel applies to a point.
    bool fallsOn(Direction direction, int index, float user) const
    {
        const double offset = direction == Direction::Across ? xOffset(user) : yOffset(user);
        const double size = direction == Direction::Across ? m_width : m_height;
        return offset >= 0.0 && offset < size && static_cast<int>(offset) == index;
    }

    // Widens low <= high (floats that fall on `index` of the direction) to the pixel's edges mapped
    // back to user units, a couple of floats inward, each end taken only where fallsOn says that it
    // is on the pixel.
    void ends(Direction direction, int index, float &low, float &high) const
    {
        const double origin = direction == Direction::Across ? m_left : m_top;
        const double perPixel =
            direction == Direction::Across ? m_xSpan / m_width : m_ySpan / m_height;
        const double first = origin + index * perPixel;
        const double second = first + perPixel;
        constexpr double kLargest = std::numeric_limits<float>::max();
        if (!(std::fabs(first) <= kLargest && std::fabs(second) <= kLargest)) {
            return;
        }
        float below = static_cast<float>(std::min(first, second));
        float above = static_cast<float>(std::max(first, second));
        for (int nudge = 0; nudge < 2; ++nudge) {
            below = nextFloat(below, true);
            above = nextFloat(above, false);
        }
        if (below < low && fallsOn(direction, index, below)) {
            low = below;
        }
        if (above > high && fallsOn(direction, index, above)) {
            high = above;
        }
    }

    double m_left = 0.0;
    double m_top = 0.0;
    double m_xSpan;
    double m_ySpan;
    double m_width;
    double m_height;
};

} // namespace zorvel

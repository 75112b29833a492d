#pragma once

// The drawing area of a plotter window: a user coordinate window and a current point, driven by
// the five operations in which every plotter states its picture. Coordinates arrive in single
// precision, exactly as the plotter hands them over; an implementation never sees a double.

#include <cstdint>
#include <span>
#include <string_view>

namespace zorvel
{

// A colour as the window system holds it: 0x00BBGGRR.
using ColourValue = std::uint32_t;

// The red of every curve, RGB (255, 0, 0).
inline constexpr ColourValue kRed = 255;

// 15 twips make one pixel at 96 dots per inch. Before its first Scale a surface is measured in
// twips from its top-left corner.
inline constexpr int kTwipsPerPixel = 15;

// The sunken border of the surface control, in pixels on each side: the drawing area is inside
// it, on the screen, in a saved picture and on paper alike.
inline constexpr int kSurfaceBorderPixels = 2;

// One point of a curve, in single precision as the surface receives it.
struct CurvePoint {
    float x;
    float y;
};

class PlotSurface
{
public:
    virtual ~PlotSurface() = default;

    // Fills the surface with its back colour; the current point returns to (0, 0) and the
    // coordinate window is kept.
    virtual void Cls() = 0;

    // x1 at the left edge, y1 at the top, x2 at the right, y2 at the bottom.
    virtual void Scale(float x1, float y1, float x2, float y2) = 0;

    // A solid one-pixel segment in the fore colour; the current point moves to (x2, y2).
    virtual void Line(float x1, float y1, float x2, float y2) = 0;

    // Sets the one pixel at (x, y); the current point moves to (x, y).
    virtual void PSet(float x, float y, ColourValue colour) = 0;

    // Writes the label text (UTF-8) in the fore colour with its top-left corner at the current
    // point. The text is already formed: see label_text.h.
    virtual void Print(std::string_view text) = 0;

    // The points of a curve run, a batch at a time, so that a run of a hundred thousand points
    // need not be a hundred thousand calls: exactly PSet of each point in order (the picture, and
    // the current point after it, are the same). A surface that can do better overrides it.
    virtual void PSetRun(std::span<const CurvePoint> points, ColourValue colour)
    {
        for (const CurvePoint &point : points) {
            PSet(point.x, point.y, colour);
        }
    }
};

} // namespace zorvel

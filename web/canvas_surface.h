#pragma once

// The plotting surface of the page: the desktop's user-to-pixel mapping (PixelMapping), with
// each operation turned into what the page's canvas does with it. Curve points become pixel
// indices (row * W + column) in a buffer the page reads straight from the module's memory, each
// pixel once in a PSetRun step however many points fall on it (its points are of one colour, so
// the picture is the same); every operation that shows becomes a drawing step named after it, in
// the order carried out, with the ends of lines and the corners of labels already in pixels of the
// drawing area. What falls outside the drawing area is cut off.

#include "surface/pixel_mapping.h"
#include "surface/plot_surface.h"

#include <cstdint>
#include <string>
#include <vector>

namespace zorvel
{

struct DrawStep {
    // Named after the surface operations they carry out; a PSet is a PSetRun of one point.
    enum class Kind { Cls, Line, Print, PSetRun };

    Kind kind;
    // Line: the columns and rows of its ends (c0, r0, c1, r1); Print: the column and row of the
    // label's top-left corner; PSetRun: the first index into pixelIndices(), the count and the
    // colour.
    std::int64_t numbers[4] = {};
    std::string text; // of a label (Print)
};

class CanvasSurface final : public PlotSurface
{
public:
    CanvasSurface(int widthPixels, int heightPixels);

    void Cls() override;
    void Scale(float x1, float y1, float x2, float y2) override;
    void Line(float x1, float y1, float x2, float y2) override;
    void PSet(float x, float y, ColourValue colour) override;
    void Print(std::string_view text) override;
    void PSetRun(std::span<const CurvePoint> points, ColourValue colour) override;

    // Forgets the steps and points of the last press; the mapping and current point stay.
    void start();

    // The steps since start() (a clearing forgets those before it), the last PSetRun step closed.
    const std::vector<DrawStep> &steps();

    const std::vector<std::uint32_t> &pixelIndices() const { return m_pixels; }

private:
    // Closes the open PSetRun step, if any: what follows is another step.
    void endRun();

    PixelMapping m_mapping;
    float m_currentX = 0.0f;
    float m_currentY = 0.0f;
    std::vector<DrawStep> m_steps;
    std::vector<std::uint32_t> m_pixels;
    // The open PSetRun step: its first index and colour, while points of one colour keep coming.
    // A pixel's flag is set while the open step holds its index, and cleared when it closes.
    std::vector<std::uint8_t> m_inRun;
    std::size_t m_runStart = 0;
    ColourValue m_runColour = 0;
    bool m_runOpen = false;
};

} // namespace zorvel

#pragma once

// The picture a surface shows, kept as the operations drawn since it was last cleared, so that it
// can be drawn again, whole, on another surface at any time: a PDF page, a printer, an SVG file.
// It takes the operations as a surface does and is fed the same press as the surface on screen.

#include "surface/plot_surface.h"

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <vector>

namespace zorvel
{

class PictureRecord final : public PlotSurface
{
public:
    void Cls() override;
    void Scale(float x1, float y1, float x2, float y2) override;
    void Line(float x1, float y1, float x2, float y2) override;
    void PSet(float x, float y, ColourValue colour) override;
    void Print(std::string_view text) override;
    void PSetRun(std::span<const CurvePoint> points, ColourValue colour) override;

    // Whether the picture shows nothing but the back colour: no line, point or label since it was
    // last cleared.
    bool empty() const { return m_drawn == 0; }

    // Draws the picture on `target` as the recorded surface shows it: cleared, under the
    // coordinate window it had then, and every operation since in order.
    void replay(PlotSurface &target) const;

private:
    // Named after the surface operations they record.
    enum class Kind { Scale, Line, PSetRun, Print };

    struct Op {
        Kind kind;
        std::array<float, 4> numbers; // Scale and Line
        ColourValue colour;           // PSetRun
        std::size_t first;            // PSetRun: the block in m_blocks; Print: into m_texts
        std::size_t count;            // PSetRun: points from `start` in the block
        std::size_t start;            // PSetRun
    };

    // The points in blocks of at most kBlockPoints, each block's room taken once, so that a run of
    // a hundred thousand points is copied once into the record and never moved as it grows; a run
    // is an op in each block it reaches.
    static constexpr std::size_t kBlockPoints = std::size_t{1} << 14;

    std::vector<Op> m_ops;
    std::vector<std::vector<CurvePoint>> m_blocks;
    std::vector<std::string> m_texts;
    std::size_t m_drawn = 0;
    // The coordinate window of the last Scale, and the one in force when the record starts.
    std::optional<std::array<float, 4>> m_coordinateWindow;
    std::optional<std::array<float, 4>> m_startCoordinateWindow;
};

} // namespace zorvel

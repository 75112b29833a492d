/*
 * Keeps drawing calls as a list of ops in call order, so that the same picture can be drawn again
 * on another surface. Ops for points and labels hold only indices into separate stores of points
 * and texts, so the stores and the list are emptied together. Replay walks the list and makes the
 * same calls on its target, with point runs merged or split at block ends.
 */
#include "surface/picture_record.h"

#include <algorithm>

namespace zorvel
{

void PictureRecord::Cls()
{
    m_ops.clear();
    m_blocks.clear();
    m_texts.clear();
    m_drawn = 0;
    // The Scale ops are gone, but the window last set still holds after clearing; replay needs it
    // for what is drawn before the next Scale.
    m_startCoordinateWindow = m_coordinateWindow;
}

void PictureRecord::Scale(float x1, float y1, float x2, float y2)
{
    m_coordinateWindow = std::array<float, 4>{x1, y1, x2, y2};
    m_ops.push_back({Kind::Scale, {x1, y1, x2, y2}, 0, 0, 0, 0});
}

void PictureRecord::Line(float x1, float y1, float x2, float y2)
{
    m_ops.push_back({Kind::Line, {x1, y1, x2, y2}, 0, 0, 0, 0});
    ++m_drawn;
}

void PictureRecord::PSet(float x, float y, ColourValue colour)
{
    const CurvePoint point{x, y};
    PSetRun(std::span<const CurvePoint>(&point, 1), colour);
}

void PictureRecord::PSetRun(std::span<const CurvePoint> points, ColourValue colour)
{
    m_drawn += points.size();
    while (!points.empty()) {
        if (m_blocks.empty() || m_blocks.back().size() == kBlockPoints) {
            m_blocks.emplace_back();
            // A first block begun by a short run grows as needed; any other takes its full
            // capacity at once.
            if (points.size() >= kBlockPoints || m_blocks.size() > 1) {
                m_blocks.back().reserve(kBlockPoints);
            }
        }
        std::vector<CurvePoint> &block = m_blocks.back();
        const std::size_t blockIndex = m_blocks.size() - 1;
        // Points of one colour in a row are one run, however they arrived: one op in this block.
        const bool continues = !m_ops.empty() && m_ops.back().kind == Kind::PSetRun &&
                               m_ops.back().colour == colour && m_ops.back().first == blockIndex;
        // An op never spans two blocks: with 3 places left, a run of 5 gives one op of 3 points
        // and, in a new block, another of 2.
        if (!continues) {
            m_ops.push_back({Kind::PSetRun, {}, colour, blockIndex, 0, block.size()});
        }
        const std::size_t taken = std::min(points.size(), kBlockPoints - block.size());
        block.insert(block.end(), points.begin(), points.begin() + taken);
        m_ops.back().count += taken;
        points = points.subspan(taken);
    }
}

void PictureRecord::Print(std::string_view text)
{
    m_ops.push_back({Kind::Print, {}, 0, m_texts.size(), 0, 0});
    m_texts.emplace_back(text);
    ++m_drawn;
}

void PictureRecord::replay(PlotSurface &target) const
{
    target.Cls();
    // Without a Scale before the last Cls, the target keeps its own coordinates.
    if (m_startCoordinateWindow) {
        const std::array<float, 4> &view = *m_startCoordinateWindow;
        target.Scale(view[0], view[1], view[2], view[3]);
    }
    for (const Op &op : m_ops) {
        const std::array<float, 4> &n = op.numbers;
        switch (op.kind) {
        case Kind::Scale:
            target.Scale(n[0], n[1], n[2], n[3]);
            break;
        case Kind::Line:
            target.Line(n[0], n[1], n[2], n[3]);
            break;
        case Kind::PSetRun:
            target.PSetRun(
                std::span<const CurvePoint>(m_blocks[op.first].data() + op.start, op.count),
                op.colour);
            break;
        case Kind::Print:
            target.Print(m_texts[op.first]);
            break;
        }
    }
}

} // namespace zorvel

#include "surface/picture_record.h"

namespace zorvel
{

void PictureRecord::Cls()
{
    m_ops.clear();
    m_points.clear();
    m_texts.clear();
    m_drawn = 0;
    m_startCoordinateWindow = m_coordinateWindow;
}

void PictureRecord::Scale(float x1, float y1, float x2, float y2)
{
    m_coordinateWindow = std::array<float, 4>{x1, y1, x2, y2};
    m_ops.push_back({Kind::Scale, {x1, y1, x2, y2}, 0, 0, 0});
}

void PictureRecord::Line(float x1, float y1, float x2, float y2)
{
    m_ops.push_back({Kind::Line, {x1, y1, x2, y2}, 0, 0, 0});
    ++m_drawn;
}

void PictureRecord::PSet(float x, float y, ColourValue colour)
{
    const CurvePoint point{x, y};
    PSetRun(std::span<const CurvePoint>(&point, 1), colour);
}

void PictureRecord::PSetRun(std::span<const CurvePoint> points, ColourValue colour)
{
    if (points.empty()) {
        return;
    }
    // Points of one colour in a row are one run, however they arrived.
    if (m_ops.empty() || m_ops.back().kind != Kind::PSetRun || m_ops.back().colour != colour) {
        m_ops.push_back({Kind::PSetRun, {}, colour, m_points.size(), 0});
    }
    m_points.insert(m_points.end(), points.begin(), points.end());
    m_ops.back().count += points.size();
    m_drawn += points.size();
}

void PictureRecord::Print(std::string_view text)
{
    m_ops.push_back({Kind::Print, {}, 0, m_texts.size(), 0});
    m_texts.emplace_back(text);
    ++m_drawn;
}

void PictureRecord::replay(PlotSurface &target) const
{
    target.Cls();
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
            target.PSetRun(std::span<const CurvePoint>(m_points.data() + op.first, op.count),
                           op.colour);
            break;
        case Kind::Print:
            target.Print(m_texts[op.first]);
            break;
        }
    }
}

} // namespace zorvel

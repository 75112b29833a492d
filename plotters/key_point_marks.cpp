#include "plotters/key_point_marks.h"

#include "plotters/properties/school_writing.h"

#include <algorithm>
#include <cmath>

namespace zorvel
{
namespace
{

// In pixels of the window's picture: the half side of a mark's square, the gap between the
// square and its label, and the height of a label line.
constexpr double kHalfSide = 3;
constexpr double kGap = 3;
constexpr double kLabelHeight = 14;

bool isMarked(KeyPointKind kind)
{
    return kind == KeyPointKind::Vertex || kind == KeyPointKind::Zero ||
           kind == KeyPointKind::YAxis;
}

} // namespace

void markKeyPoints(PlotSurface &surface, const PressReport &report, const PlotterForm &form)
{
    if (!report.properties || !report.coordinates) {
        return;
    }
    const CoordinateWindow &view = *report.coordinates;
    const double left = std::min(view.x1, view.x2);
    const double right = std::max(view.x1, view.x2);
    const double bottom = std::min(view.y1, view.y2);
    const double top = std::max(view.y1, view.y2);
    // One pixel in units of x and of y.
    const double px = (right - left) / drawingWidthPixels(form);
    const double py = (top - bottom) / drawingHeightPixels(form);
    for (const KeyPoint &point : report.properties->keyPoints) {
        if (!isMarked(point.kind) || !(point.x >= left && point.x <= right) ||
            !(point.y >= bottom && point.y <= top)) {
            continue;
        }
        const auto x1 = static_cast<float>(point.x - kHalfSide * px);
        const auto x2 = static_cast<float>(point.x + kHalfSide * px);
        const auto y1 = static_cast<float>(point.y - kHalfSide * py);
        const auto y2 = static_cast<float>(point.y + kHalfSide * py);
        surface.Line(x1, y2, x2, y2);
        surface.Line(x2, y2, x2, y1);
        surface.Line(x2, y1, x1, y1);
        surface.Line(x1, y1, x1, y2);
        // A short leader from the square's corner to the label's top-left corner, where Print
        // writes: below a least value, where the curve is not, else above the point (over the
        // x axis, whose tick labels stand under it).
        const auto labelX = static_cast<float>(point.x + (kHalfSide + kGap) * px);
        if (point.lowest) {
            surface.Line(x2, y1, labelX, static_cast<float>(point.y - (kHalfSide + kGap) * py));
        } else {
            surface.Line(x2, y2, labelX,
                         static_cast<float>(point.y + (kHalfSide + kGap + kLabelHeight) * py));
        }
        surface.Print(pointText(point.xText, point.yText));
    }
}

} // namespace zorvel

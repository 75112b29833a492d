#include "plotters/key_point_marks.h"

#include "plotters/properties/school_writing.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace zorvel
{
namespace
{

// In pixels of the window's picture: the half side of a mark's square, the gap between the
// square and its label, the height of a label line, the width of one of its characters (a
// little more than the label face's widest digit), and the width of the y axis' tick labels
// (" -12 ") beside the axis.
constexpr double kHalfSide = 3;
constexpr double kGap = 3;
constexpr double kLabelHeight = 14;
constexpr double kCharWidth = 7;
constexpr double kTickLabelWidth = 5 * kCharWidth;
// The tick marks reach this far off their axis, in user units (a press draws them from -0.1 to
// 0.1), and a tick label starts at a mark's end.
constexpr double kTickReach = 0.1;

// A box in user units: x from left to right, y from bottom to top.
struct Box {
    double left;
    double right;
    double bottom;
    double top;

    bool meets(const Box &other) const
    {
        return left < other.right && other.left < right && bottom < other.top && other.bottom < top;
    }
};

// The characters of a label, as its width counts them.
double charactersOf(const std::string &text)
{
    double count = 0;
    for (const unsigned char c : text) {
        count += (c & 0xC0) != 0x80 ? 1 : 0;
    }
    return count;
}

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
    // Where the press's tick labels stand: under the x axis along its length, right of the y axis
    // along its height. A mark's label keeps out of both, and out of the marks' labels before it.
    const Box underXAxis{left, right, -kTickReach - (kLabelHeight + kGap) * py, kTickReach};
    const Box besideYAxis{-kTickReach, kTickReach + (kTickLabelWidth + kGap) * px, bottom, top};
    std::vector<Box> taken;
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
        // The label right of the point: below a least value, where the curve is not, else above
        // it; moved right past the y axis' labels and off the x axis' (up when it stands above
        // the axis, down when below), and up past the labels of the marks before it.
        const std::string text = pointText(point.xText, point.yText);
        const double width = charactersOf(text) * kCharWidth * px;
        const double height = kLabelHeight * py;
        Box box;
        box.left = point.x + (kHalfSide + kGap) * px;
        box.right = box.left + width;
        box.top = point.lowest ? point.y - (kHalfSide + kGap) * py
                               : point.y + (kHalfSide + kGap + kLabelHeight) * py;
        box.bottom = box.top - height;
        for (int round = 0; round < 8; ++round) {
            if (box.meets(besideYAxis)) {
                box.left = besideYAxis.right;
                box.right = box.left + width;
                continue;
            }
            if (box.meets(underXAxis)) {
                const bool above = box.top + box.bottom > 2 * underXAxis.top - height;
                box.bottom = above ? underXAxis.top + kGap * py : underXAxis.bottom - height;
                box.top = box.bottom + height;
                continue;
            }
            const auto met = std::find_if(taken.begin(), taken.end(),
                                          [&](const Box &other) { return box.meets(other); });
            if (met == taken.end()) {
                break;
            }
            box.bottom = met->top + kGap * py;
            box.top = box.bottom + height;
        }
        taken.push_back(box);
        // A leader from the square's corner to the label's top-left corner, where Print writes.
        const bool below = box.top < point.y;
        surface.Line(x2, below ? y1 : y2, static_cast<float>(box.left),
                     static_cast<float>(box.top));
        surface.Print(text);
    }
}

} // namespace zorvel

#include "plotters/key_point_marks.h"

#include "plotters/properties/school_writing.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <initializer_list>
#include <optional>
#include <span>
#include <string>
#include <utility>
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

// The curve the marks are on, by the window's own formula.
struct Curve {
    const PlotterForm *form;
    int buttonIndex;
    std::span<const float> values;

    std::optional<double> at(double x) const { return form->curveValueOf(buttonIndex, values, x); }

    // Whether the curve passes through `box`, widened by a pixel (px, py) each way: its value at
    // every half pixel column across it lies in the box's height, or jumps across it between two
    // of them.
    bool crosses(const Box &box, double px, double py) const
    {
        const double bottom = box.bottom - py;
        const double top = box.top + py;
        std::optional<double> before;
        const int steps = static_cast<int>(std::ceil((box.right - box.left) / px * 2)) + 4;
        for (int i = 0; i <= steps; ++i) {
            const double x = box.left - px + (box.right - box.left + 2 * px) * i / steps;
            const std::optional<double> y = at(x);
            if (y && *y >= bottom && *y <= top) {
                return true;
            }
            if (y && before) {
                const bool jumpsUp = *before<bottom && * y> top;
                const bool jumpsDown = *before > top && *y < bottom;
                if (jumpsUp || jumpsDown) {
                    return true;
                }
            }
            before = y;
        }
        return false;
    }
};

// Where the tick labels stand: under the x axis along its length, right of the y axis along its
// height.
struct TickZones {
    Box underXAxis;
    Box besideYAxis;
};

// Where a mark's leader starts: the corner of the point's square nearest its label. It ends at
// the label's top-left corner, where Print writes.
std::pair<double, double> leaderStart(const KeyPoint &point, const Box &label, double px, double py)
{
    const bool below = label.top < point.y;
    const bool leftOf = label.right <= point.x;
    return {point.x + (leftOf ? -kHalfSide : kHalfSide) * px,
            point.y + (below ? -kHalfSide : kHalfSide) * py};
}

// Where a mark's label of `width` × `height` (user units) stands: the first place near the point
// that lies in the view and keeps off the tick labels' places, the labels and squares `taken`
// before it, and the curve, its leader off the tick labels too; nearest first, on the side of the
// point where the curve is not (below a least value, above any other point), to its right before
// its left. A label left of the point stands below it, so that its leader runs over it.
Box labelBox(const KeyPoint &point, double width, double height, double px, double py,
             const CoordinateWindow &view, const Curve &curve, const TickZones &zones,
             const std::vector<Box> &taken)
{
    const double left = std::min(view.x1, view.x2);
    const double right = std::max(view.x1, view.x2);
    const double bottom = std::min(view.y1, view.y2);
    const double top = std::max(view.y1, view.y2);
    enum class Place { AboveRight, BelowRight, BelowLeft, Below, Right };
    static constexpr std::array<Place, 5> kBelowFirst{
        Place::BelowRight, Place::Below, Place::BelowLeft, Place::AboveRight, Place::Right};
    static constexpr std::array<Place, 5> kAboveFirst{Place::AboveRight, Place::BelowRight,
                                                      Place::BelowLeft, Place::Below, Place::Right};
    const std::array<Place, 5> &places = point.lowest ? kBelowFirst : kAboveFirst;
    const auto boxAt = [&](Place place, double gap) {
        const double side = (kHalfSide + gap) * px;
        const double rise = (kHalfSide + gap) * py;
        Box box{};
        switch (place) {
        case Place::AboveRight:
            box.left = point.x + side;
            box.bottom = point.y + rise;
            break;
        case Place::BelowRight:
            box.left = point.x + side;
            box.bottom = point.y - rise - height;
            break;
        case Place::BelowLeft:
            box.left = point.x - side - width;
            box.bottom = point.y - rise - height;
            break;
        case Place::Below:
            box.left = point.x - width / 2;
            box.bottom = point.y - rise - height;
            break;
        case Place::Right:
            box.left = point.x + side;
            box.bottom = point.y - height / 2;
            break;
        }
        box.right = box.left + width;
        box.top = box.bottom + height;
        return box;
    };
    const auto inView = [&](const Box &box) {
        return box.left >= left && box.right <= right && box.bottom >= bottom && box.top <= top;
    };
    const auto clear = [&](const Box &box) {
        const auto meets = [&](const Box &other) { return box.meets(other); };
        return !meets(zones.underXAxis) && !meets(zones.besideYAxis) &&
               std::none_of(taken.begin(), taken.end(), meets);
    };
    // The leader, from the square's corner to the label's top-left corner, keeps off the tick
    // labels' places too, once it has left the square's own neighbourhood (a zero's square
    // stands on the x axis).
    const auto leaderClear = [&](const Box &box) {
        const auto [fromX, fromY] = leaderStart(point, box, px, py);
        const Box near{point.x - (kHalfSide + kGap) * px, point.x + (kHalfSide + kGap) * px,
                       point.y - (kHalfSide + kGap) * py, point.y + (kHalfSide + kGap) * py};
        constexpr int kSteps = 32;
        for (int i = 1; i <= kSteps; ++i) {
            const double x = fromX + (box.left - fromX) * i / kSteps;
            const double y = fromY + (box.top - fromY) * i / kSteps;
            const auto holds = [&](const Box &zone) {
                return x > zone.left && x < zone.right && y > zone.bottom && y < zone.top;
            };
            if (!holds(near) && (holds(zones.underXAxis) || holds(zones.besideYAxis))) {
                return false;
            }
        }
        return true;
    };
    for (const double gap : {kGap, 3 * kGap, 6 * kGap, 10 * kGap}) {
        for (const Place place : places) {
            const Box box = boxAt(place, gap);
            if (inView(box) && clear(box) && leaderClear(box) && !curve.crosses(box, px, py)) {
                return box;
            }
        }
    }
    // Nowhere near the point is clear of everything: the label right of it, above (below a least
    // value), moved right past the y axis' labels, off the x axis' (up when it stands above the
    // axis, down when below), up past the labels and squares before it, and away from the axis
    // off the curve where the view has room.
    const Box &underXAxis = zones.underXAxis;
    const Box &besideYAxis = zones.besideYAxis;
    Box box = boxAt(point.lowest ? Place::BelowRight : Place::AboveRight, kGap);
    for (int round = 0; round < 48; ++round) {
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
        if (met != taken.end()) {
            box.bottom = met->top + kGap * py;
            box.top = box.bottom + height;
            continue;
        }
        // Off the curve too, half a line at a time, away from the axis, while the view holds it.
        const double step = (box.bottom >= 0 ? height : -height) / 2;
        if (!curve.crosses(box, px, py) ||
            !inView(Box{box.left, box.right, box.bottom + step, box.top + step})) {
            break;
        }
        box.bottom += step;
        box.top += step;
    }
    return box;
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
    const Box underXAxis{left, right, -kTickReach - (2 * kLabelHeight + kGap) * py, kTickReach};
    const Box besideYAxis{-kTickReach, kTickReach + (kTickLabelWidth + kGap) * px, bottom, top};
    const Curve curve{&form, report.buttonIndex, report.values};
    const auto marked = [&](const KeyPoint &point) {
        return isMarked(point.kind) && point.x >= left && point.x <= right && point.y >= bottom &&
               point.y <= top;
    };
    // Every mark's square is there before any label is placed, so that no label covers one.
    std::vector<Box> taken;
    for (const KeyPoint &point : report.properties->keyPoints) {
        if (marked(point)) {
            taken.push_back(Box{point.x - kHalfSide * px, point.x + kHalfSide * px,
                                point.y - kHalfSide * py, point.y + kHalfSide * py});
        }
    }
    for (const KeyPoint &point : report.properties->keyPoints) {
        if (!marked(point)) {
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
        const std::string text = pointText(point.xText, point.yText);
        const Box box = labelBox(point, charactersOf(text) * kCharWidth * px, kLabelHeight * py, px,
                                 py, view, curve, TickZones{underXAxis, besideYAxis}, taken);
        taken.push_back(box);
        // The leader: over a label that stands left of the point, beside one right of it.
        const auto [fromX, fromY] = leaderStart(point, box, px, py);
        surface.Line(static_cast<float>(fromX), static_cast<float>(fromY),
                     static_cast<float>(box.left), static_cast<float>(box.top));
        surface.Print(text);
    }
}

} // namespace zorvel

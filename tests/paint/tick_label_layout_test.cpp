// The tick labels of a picture on paper, laid out on hand-made axes: the step chosen for the
// labels' size against the marks' spacing, one step across an axis counted from 0, labels kept
// inside the drawing area and off every line.

#include "paint/tick_label_layout.h"
#include "tests/support/param_name.h"

#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>
#include <ostream>
#include <vector>

namespace zorvel
{
namespace
{

// An x axis across a 260-pixel-wide area through its middle, marks at -13 … 12 (the windows'
// run, 0 left out as the quadratic window leaves it), `unit` pixels apart, each label a box
// `width` x 10 printed below its mark with its left edge at the mark, as the press prints it.
struct Axis {
    std::vector<TickLabelPlace> labels;
    PictureLines lines;
    QRectF area;
};

Axis xAxisOf(double unit, double width)
{
    Axis axis;
    const double middle = 13 * unit;
    axis.area = QRectF(0, 0, 26 * unit, 100);
    axis.lines.halfWidth = 0.5;
    axis.lines.lines.emplace_back(0, 50, 26 * unit, 50);
    for (int value = -13; value <= 12; ++value) {
        if (value == 0) {
            continue;
        }
        const double x = middle + value * unit;
        axis.lines.lines.emplace_back(x, 49, x, 51);
        axis.labels.push_back(TickLabelPlace{LabelAxis::X, static_cast<double>(value),
                                             QPointF(x, 50), QRectF(x, 51, width, 10),
                                             static_cast<int>(axis.lines.lines.size()) - 1});
    }
    return axis;
}

std::vector<int> shownValues(const Axis &axis)
{
    const std::vector<std::optional<QPointF>> offsets =
        layOutTickLabels(axis.labels, axis.lines, axis.area, 1.0);
    std::vector<int> shown;
    for (std::size_t i = 0; i < offsets.size(); ++i) {
        if (offsets[i]) {
            shown.push_back(static_cast<int>(axis.labels[i].value));
        }
    }
    return shown;
}

struct StepRow {
    const char *name;
    double unit;  // pixels between marks
    double width; // of a label's box
    int step;     // every step-th mark from 0 labelled
};

void PrintTo(const StepRow &row, std::ostream *out)
{
    *out << row.name << " (unit " << row.unit << ", label " << row.width << ")";
}

class LabelStep : public testing::TestWithParam<StepRow>
{
};

// The labels shown are exactly the multiples of the step that fit inside the area, on both
// sides of 0 alike; with step 1, -1 and 1 are among them.
TEST_P(LabelStep, EveryStepthMarkFromZero)
{
    const StepRow &row = GetParam();
    const Axis axis = xAxisOf(row.unit, row.width);
    const std::vector<int> shown = shownValues(axis);
    std::vector<int> expected;
    for (int value = -13; value <= 12; ++value) {
        // A label centred on its mark is shown only where all of it lies inside the area.
        const double centre = (13 + value) * row.unit;
        const bool inside = centre - row.width / 2 >= 0 && centre + row.width / 2 <= 26 * row.unit;
        if (value != 0 && value % row.step == 0 && inside) {
            expected.push_back(value);
        }
    }
    EXPECT_EQ(shown, expected);
}

// clang-format off
const StepRow kSteps[] = {
    {"roomy",        20.0,  8.0,  1},
    {"justOverUnit", 10.0, 10.5,  2},
    {"twoUnits",     10.0, 19.5,  2},
    {"threeUnits",   10.0, 30.0,  5},
    {"sixUnits",     10.0, 60.0, 10},
};
// clang-format on

INSTANTIATE_TEST_SUITE_P(Widths, LabelStep, testing::ValuesIn(kSteps), test::RowName());

// No shown label's box crosses a line (its own mark included) or leaves the area, and none
// overlaps another; each is centred on its mark.
TEST(LabelPlaces, ClearOfLinesAndInsideTheArea)
{
    Axis axis = xAxisOf(20.0, 12.0);
    // A steep line through the labels' row, as an axis of another picture part would run.
    axis.lines.lines.emplace_back(13 * 20.0 + 3 * 20.0 + 1, 40, 13 * 20.0 + 3 * 20.0 + 1, 90);
    const std::vector<std::optional<QPointF>> offsets =
        layOutTickLabels(axis.labels, axis.lines, axis.area, 1.0);
    std::vector<QRectF> boxes;
    for (std::size_t i = 0; i < offsets.size(); ++i) {
        if (!offsets[i]) {
            continue;
        }
        const QRectF box = axis.labels[i].box.translated(*offsets[i]);
        EXPECT_TRUE(axis.area.contains(box)) << axis.labels[i].value;
        EXPECT_NEAR(box.center().x(), axis.labels[i].mark.x(), 1e-9) << axis.labels[i].value;
        for (const QLineF &line : axis.lines.lines) {
            const QRectF thick = box.adjusted(-0.5, -0.5, 0.5, 0.5);
            const bool vertical = line.x1() == line.x2();
            const bool crosses = vertical ? line.x1() > thick.left() && line.x1() < thick.right() &&
                                                std::max(line.y1(), line.y2()) > thick.top() &&
                                                std::min(line.y1(), line.y2()) < thick.bottom()
                                          : line.y1() > thick.top() && line.y1() < thick.bottom();
            EXPECT_FALSE(crosses) << axis.labels[i].value;
        }
        for (const QRectF &other : boxes) {
            EXPECT_FALSE(other.intersects(box)) << axis.labels[i].value;
        }
        boxes.push_back(box);
    }
    // The line runs through where 3's label would stand: a line crossed is a step refused.
    EXPECT_EQ(boxes.size(), 12u) << "every second label, -12 … 12";
}

} // namespace
} // namespace zorvel

// The key points a press reports are where the curve it drew is: every vertex, zero and point on
// the y axis stated inside the coordinate window lies within a pixel and a half of the red curve
// the press set (of the line through its consecutive points: a steep curve set point by point
// leaves gaps a pupil's eye closes), for each window's presses and for presses drawn at random; and
// the marks of «Отметить точки» stand after the press's own operations, for the points in view
// only, leaving the press's own trace as it was.

#include "plotters/key_point_marks.h"
#include "plotters/press.h"
#include "plotters/registry.h"
#include "surface/pixel_mapping.h"
#include "surface/trace_surface.h"
#include "tests/support/param_name.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <gtest/gtest.h>
#include <random>
#include <string>
#include <utility>
#include <vector>

namespace zorvel::test
{
namespace
{

// The red curve a press sets on a drawing area of the window's size: its points in pixel
// offsets, run by run.
class RedCurve final : public PlotSurface
{
public:
    explicit RedCurve(const PlotterForm &form)
        : m_mapping(drawingWidthPixels(form), drawingHeightPixels(form))
    {
    }

    void Cls() override { m_runs.clear(); }

    void Scale(float x1, float y1, float x2, float y2) override { m_mapping.scale(x1, y1, x2, y2); }

    void Line(float, float, float, float) override {}

    void PSet(float x, float y, ColourValue colour) override
    {
        const CurvePoint point{x, y};
        PSetRun({&point, 1}, colour);
    }

    // A run's points in order; a point outside the area (or not a number) ends a stretch.
    void PSetRun(std::span<const CurvePoint> points, ColourValue colour) override
    {
        if (colour != kRed) {
            return;
        }
        m_runs.emplace_back();
        for (const CurvePoint &point : points) {
            const PixelPoint pixel{m_mapping.xOffset(point.x), m_mapping.yOffset(point.y)};
            if (m_mapping.inside(pixel.x, pixel.y)) {
                m_runs.back().push_back(pixel);
            } else if (!m_runs.back().empty()) {
                m_runs.emplace_back();
            }
        }
    }

    void Print(std::string_view) override {}

    // (x, y) in pixel offsets, if it is inside the drawing area.
    std::optional<PixelPoint> pixelOf(double x, double y) const
    {
        const PixelPoint pixel{m_mapping.xOffset(static_cast<float>(x)),
                               m_mapping.yOffset(static_cast<float>(y))};
        return m_mapping.inside(pixel.x, pixel.y) ? std::optional(pixel) : std::nullopt;
    }

    // The distance in pixels from `at` to the nearest piece of the curve.
    double distanceTo(PixelPoint at) const
    {
        double nearest = INFINITY;
        for (const std::vector<PixelPoint> &run : m_runs) {
            for (std::size_t i = 0; i < run.size(); ++i) {
                const PixelPoint a = run[i];
                const PixelPoint b = i + 1 < run.size() ? run[i + 1] : a;
                const double dx = b.x - a.x;
                const double dy = b.y - a.y;
                const double length = dx * dx + dy * dy;
                const double t =
                    length > 0
                        ? std::clamp(((at.x - a.x) * dx + (at.y - a.y) * dy) / length, 0.0, 1.0)
                        : 0.0;
                nearest = std::min(nearest, std::hypot(a.x + t * dx - at.x, a.y + t * dy - at.y));
            }
        }
        return nearest;
    }

private:
    PixelMapping m_mapping;
    std::vector<std::vector<PixelPoint>> m_runs;
};

struct Press {
    WindowId window;
    int buttonIndex;
    std::vector<std::string> texts;
};

std::string described(const Press &press)
{
    std::string text = std::string(formOf(press.window).className) + " button " +
                       std::to_string(press.buttonIndex);
    for (const std::string &typed : press.texts) {
        text += " «" + typed + "»";
    }
    return text;
}

// Every window's typical and heaviest presses, and 300 more per window drawn at random (seed
// fixed) with values a pupil types: tenths from −9,9 to 9,9, in the point locale.
std::vector<Press> presses()
{
    std::vector<Press> all;
    std::mt19937 random(20270104);
    std::uniform_int_distribution<int> tenths(-99, 99);
    for (const WindowId id : kAllWindows) {
        const WindowUnit &unit = unitOf(id);
        const PlotterForm &form = unit.form();
        const auto buttonOf = [&](std::string_view name) {
            return buildButtonIndex(form, name).value_or(0);
        };
        all.push_back({id,
                       buttonOf(unit.typicalPress.button),
                       {unit.typicalPress.texts.begin(), unit.typicalPress.texts.end()}});
        for (const HeavyPress &heavy : unit.heaviestPresses) {
            all.push_back({id,
                           buttonOf(heavy.press.button),
                           {heavy.press.texts.begin(), heavy.press.texts.end()}});
        }
        const int buttons = static_cast<int>(form.spokenFormulas.size());
        for (int i = 0; i < 300; ++i) {
            Press press{id, i % buttons, {}};
            for (std::size_t field = 0; field < form.fields.size(); ++field) {
                char text[16];
                std::snprintf(text, sizeof text, "%.1f", tenths(random) / 10.0);
                press.texts.emplace_back(text);
            }
            all.push_back(std::move(press));
        }
    }
    return all;
}

// A fractional power's zero (0; 0) closes its domain, where the window's curve, set a step at a
// time and only for x > 0, never arrives: x^0,1 is already 0,5 one step past 0.
bool closesAFractionalPowersDomain(const Press &press, const KeyPoint &point)
{
    return press.window == WindowId::Stepen && point.x == 0.0 &&
           press.texts[0].find_first_not_of("-0123456789") != std::string::npos &&
           press.texts[0].find(".0") == std::string::npos;
}

TEST(KeyPoints, LieOnTheCurveThePressDrew)
{
    int checked = 0;
    for (const Press &press : presses()) {
        const std::unique_ptr<PlotterRules> rules = makeRules(press.window);
        RedCurve surface(rules->form());
        const PressReport report =
            zorvel::press(*rules, press.buttonIndex, press.texts, pointLocale(), surface);
        if (!report.properties) {
            continue;
        }
        for (const KeyPoint &point : report.properties->keyPoints) {
            if (point.kind != KeyPointKind::Vertex && point.kind != KeyPointKind::Zero &&
                point.kind != KeyPointKind::YAxis) {
                continue;
            }
            const std::optional<PixelPoint> pixel = surface.pixelOf(point.x, point.y);
            if (!pixel || closesAFractionalPowersDomain(press, point)) {
                continue;
            }
            ++checked;
            EXPECT_LE(surface.distanceTo(*pixel), 1.5)
                << described(press) << ": " << keyPointWord(point.kind) << " (" << point.xText
                << "; " << point.yText << ") at pixel " << pixel->x << ", " << pixel->y;
        }
    }
    // Most random presses draw, and most drawings hold a point in view.
    EXPECT_GT(checked, 1000);
}

std::string traceOf(WindowId window, const std::vector<std::string> &texts, bool marks)
{
    const std::unique_ptr<PlotterRules> rules = makeRules(window);
    TraceSurface trace;
    const PressReport report = press(*rules, 0, texts, commaLocale(), trace);
    if (marks) {
        markKeyPoints(trace, report, rules->form());
    }
    return trace.takeText();
}

struct MarksCase {
    const char *name;
    WindowId window;
    std::vector<std::string> texts;
    std::vector<std::string> labels; // in the order marked
};

void PrintTo(const MarksCase &row, std::ostream *out)
{
    *out << row.name;
}

class Marks : public ::testing::TestWithParam<MarksCase>
{
};

TEST_P(Marks, FollowThePressForThePointsInView)
{
    const MarksCase &c = GetParam();
    const std::string plain = traceOf(c.window, c.texts, false);
    const std::string marked = traceOf(c.window, c.texts, true);
    ASSERT_EQ(marked.substr(0, plain.size()), plain);
    // Each mark: a square of four lines, a leader, its label.
    std::vector<std::string> labels;
    std::size_t lines = 0;
    std::size_t at = plain.size();
    while (at < marked.size()) {
        const std::size_t end = marked.find('\n', at);
        const std::string line = marked.substr(at, end - at);
        if (line.rfind("Print \"", 0) == 0) {
            labels.push_back(line.substr(7, line.size() - 8));
        } else {
            EXPECT_EQ(line.rfind("Line ", 0), 0u) << line;
            ++lines;
        }
        at = end + 1;
    }
    EXPECT_EQ(labels, c.labels);
    EXPECT_EQ(lines, 5 * c.labels.size());
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Presses, Marks,
    ::testing::Values(
        MarksCase{"parabola", WindowId::Kvadrat, {"1", "-2", "-3"},
                  {"(−1; 0)", "(0; −3)", "(1; −4)", "(3; 0)"}},
        MarksCase{"line", WindowId::Linia, {"0,5", "3"}, {"(−6; 0)", "(0; 3)"}},
        // The case's window is x from −1 to 25, y from −25 to 1: the zero 0 (the point on the y
        // axis too) is in it, the vertex (20; −400) and the zero 40 are not.
        MarksCase{"vertex_out_of_view", WindowId::Kvadrat, {"1", "-40", "0"}, {"(0; 0)"}},
        MarksCase{"exponential_marks_its_y_axis_point", WindowId::Pokazatel, {"2"}, {"(0; 1)"}},
        MarksCase{"no_curve_no_marks", WindowId::Stepen, {"0"}, {}}),
    RowName());
// clang-format on

} // namespace
} // namespace zorvel::test

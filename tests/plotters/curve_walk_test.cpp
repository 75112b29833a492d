/*
 * Holds the curve a window draws, the function value its form computes and the walk a reader takes
 * along the curve to the same numbers. The first tests press a button, parse the trace and ask
 * curveValueOf for each drawn point in the view. The later ones start from a pressed curve and
 * move with step, which takes a point and returns the next one, or nothing where there is none.
 * The walk is const, so the position lives in the test: each result is fed back into step, and has
 * to be checked before it is dereferenced.
 */
#include "plotters/curve_walk.h"
#include "surface/trace_surface.h"
#include "tests/support/param_name.h"
#include "tests/support/pressed_curve.h"
#include "tests/support/trace_reader.h"

#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace zorvel::test
{
namespace
{

// Every window's curve value is the ordinate its curve run hands the surface: at each point of
// the trace in the view, the value at the point's (single-precision) abscissa rounds to its
// ordinate, but for the abscissa's own rounding, worth the curve's slope there times half a unit
// in its last place.
struct CurveValueCase {
    const char *name;
    WindowId window;
    int buttonIndex;
    // One text per entry field, in the order of the form and with the separator that window reads
    // under commaLocale: "0,5" for Stepen, but "0.5" for Logarifm.
    std::vector<std::string> texts;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of the
// type; a failing row then prints its name.
void PrintTo(const CurveValueCase &row, std::ostream *out)
{
    *out << row.name;
}

// clang-format off
const CurveValueCase kCurveValueCases[] = {
    {"Constanta_7", WindowId::Constanta, 0, {"7"}},
    {"Linia_half_3", WindowId::Linia, 0, {"0,5", "3"}},
    {"Stepen_3", WindowId::Stepen, 0, {"3"}},
    {"Stepen_half", WindowId::Stepen, 0, {"0,5"}},
    {"Stepen_minus_2", WindowId::Stepen, 0, {"-2"}},
    {"Kvadrat_1_m2_m3", WindowId::Kvadrat, 0, {"1", "-2", "-3"}},
    {"Kvadrat_m1_0_4", WindowId::Kvadrat, 0, {"-1", "0", "4"}},
    {"Pokazatel_2", WindowId::Pokazatel, 0, {"2"}},
    {"Logarifm_half", WindowId::Logarifm, 0, {"0.5"}},
    {"Trigonometr_sin_2", WindowId::Trigonometr, 0, {"2"}},
    {"Trigonometr_cos_1", WindowId::Trigonometr, 1, {"1"}},
    {"Trigonometr_tan_1", WindowId::Trigonometr, 2, {"1"}},
};

// clang-format on

class CurveValueTest : public ::testing::TestWithParam<CurveValueCase>
{
};

TEST_P(CurveValueTest, EveryPointOfTheCurveRunHasTheWindowsValue)
{
    const CurveValueCase &row = GetParam();
    const PlotterForm &form = formOf(row.window);
    TraceSurface surface;
    const auto rules = makeRules(row.window);
    // The press both draws into the surface and reports the values it read, so curveValueOf below
    // is asked with the numbers of this very curve.
    const PressReport report = press(*rules, row.buttonIndex, row.texts, commaLocale(), surface);
    const ParsedTrace parsed = parsedTrace(surface.text());
    const std::vector<const Op *> points = parsed.points();
    // Without a lower bound on the points, an empty trace would pass the loop below without a
    // single comparison.
    ASSERT_GT(points.size(), 100u);
    ASSERT_TRUE(report.coordinates);
    // The larger and the smaller are picked because the report's y1 and y2 are not assumed to come
    // in a fixed order.
    const float top = std::max(report.coordinates->y1, report.coordinates->y2);
    const float bottom = std::min(report.coordinates->y1, report.coordinates->y2);
    for (std::size_t i = 0; i < points.size(); ++i) {
        const double x = points[i]->numbers[0];
        const float y = points[i]->numbers[1];
        // Points above or below the view are drawn too, but the promise is made for the view
        // alone.
        if (y > top || y < bottom) {
            continue;
        }
        const std::optional<double> value = form.curveValueOf(row.buttonIndex, report.values, x);
        ASSERT_TRUE(value.has_value()) << "x = " << x;
        // The slope from the neighbouring points, for the rounding of x.
        const Op &before = *points[i > 0 ? i - 1 : i];
        // The first and the last point have one neighbour only and take themselves for the other,
        // so their slope is one-sided.
        const Op &after = *points[i + 1 < points.size() ? i + 1 : i];
        const double run = after.numbers[0] - before.numbers[0];
        // Where the neighbours share an abscissa or run backwards there is no slope to take, and 0
        // avoids the division.
        const double slope = run > 0 ? std::fabs(after.numbers[1] - before.numbers[1]) / run : 0.0;
        // For y = x² − 2x − 3 at x = 4 the slope is 6 and y is 5: 6 · 4 · 1e-7 + 5 · 1e-6 + 1e-9,
        // about 7.4e-6. The last term keeps the tolerance above zero at the origin, where the
        // other two vanish.
        const double tolerance = slope * std::fabs(x) * 1e-7 + std::fabs(y) * 1e-6 + 1e-9;
        ASSERT_NEAR(*value, y, tolerance) << "x = " << x;
    }
}

INSTANTIATE_TEST_SUITE_P(Windows, CurveValueTest, ::testing::ValuesIn(kCurveValueCases), RowName{});

TEST(CurveValue, NoValueWhereTheFunctionHasNone)
{
    const std::vector<float> two{2.0f};
    EXPECT_FALSE(formOf(WindowId::Logarifm).curveValueOf(0, two, 0.0));
    EXPECT_FALSE(formOf(WindowId::Logarifm).curveValueOf(0, two, -0.5));
    const std::vector<float> half{0.5f};
    EXPECT_FALSE(formOf(WindowId::Stepen).curveValueOf(0, half, -1.0));
    const std::vector<float> minusOne{-1.0f};
    EXPECT_FALSE(formOf(WindowId::Stepen).curveValueOf(0, minusOne, 0.0));
    // The optional must hold a value and equal it exactly; −1/4 has an exact binary form, so no
    // tolerance is needed.
    EXPECT_EQ(formOf(WindowId::Stepen).curveValueOf(0, minusOne, -4.0), -0.25);
}

// The walk of y = x² − 2x − 3 in its view, x and y from −13 to 13, in a Russian session.
class ParabolaWalk : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_pressed = pressedCurve(WindowId::Kvadrat, {"1", "-2", "-3"});
        // A fatal failure here keeps the test body from running, so walk() never dereferences an
        // empty optional.
        ASSERT_TRUE(m_pressed.walk.has_value());
    }

    const CurveWalk &walk() const { return *m_pressed.walk; }

    // Kept for the whole test, since walk() hands out a reference into it.
    PressedCurve m_pressed;
};

TEST_F(ParabolaWalk, ColumnsFromTheLeftEdgeReachTheZeroAtMinusOne)
{
    std::optional<WalkPoint> point = walk().step(walk().atColumn(0), WalkStep::LeftEdge);
    ASSERT_TRUE(point);
    // 169 + 26 − 3 = 192, far above 13. The label writes the minus sign −, not the hyphen typed
    // into the entry fields, and the spoken text says the word.
    EXPECT_EQ(point->label, "x = −13; y = 192 (за пределами рисунка)");
    EXPECT_EQ(point->spoken, "x равно минус 13; y равно 192; за пределами рисунка");
    EXPECT_FALSE(point->inView);
    double lastX = point->x;
    int steps = 0;
    // Ends at a key point or when the columns run out; the assertion after the loop tells the two
    // apart.
    while ((point = walk().step(*point, WalkStep::ColumnRight)) && !point->keyPoint) {
        ASSERT_GT(point->x, lastX);
        lastX = point->x;
        ++steps;
    }
    // The step that lands on the zero is not counted, which the tolerance of 2 allows for.
    ASSERT_TRUE(point);
    // 12 units of 26 across the drawing area, one column at a time.
    EXPECT_NEAR(steps, 12.0 / 26 * walk().columns(), 2);
    EXPECT_EQ(point->keyPoint, KeyPointKind::Zero);
    // Compared exactly: a column holding a key point reports the key point's own x and y, not a
    // decimal near them.
    EXPECT_EQ(point->x, -1.0);
    EXPECT_EQ(point->y, 0.0);
    EXPECT_TRUE(point->inView);
    EXPECT_EQ(point->label, "x = −1; y = 0");
    EXPECT_EQ(point->spoken, "нуль функции; x равно минус 1; y равно 0");
}

TEST_F(ParabolaWalk, KeyPointsInTheOrderOfX)
{
    std::optional<WalkPoint> point = walk().step(walk().atColumn(0), WalkStep::LeftEdge);
    std::vector<std::string> spoken;
    // The old point is read before the new one is assigned; past the last key point the result is
    // empty, so point must be set anew before its next use.
    while ((point = walk().step(*point, WalkStep::NextKeyPoint))) {
        spoken.push_back(point->spoken);
    }
    // By hand: (x + 1)(x − 3) gives the zeros, f(0) = −3, and the vertex is at x = 2/2 = 1 with y
    // = 1 − 2 − 3 = −4. The kinds mix, for only x sets the order.
    const std::vector<std::string> expected{
        "нуль функции; x равно минус 1; y равно 0",
        "пересечение с осью y; x равно 0; y равно минус 3",
        "вершина; x равно 1; y равно минус 4",
        "нуль функции; x равно 3; y равно 0",
    };
    EXPECT_EQ(spoken, expected);
    // And back from the right edge.
    point = walk().step(walk().atColumn(0), WalkStep::RightEdge);
    ASSERT_TRUE(point);
    EXPECT_EQ(point->label, "x = 13; y = 140 (за пределами рисунка)");
    point = walk().step(*point, WalkStep::PreviousKeyPoint);
    ASSERT_TRUE(point);
    EXPECT_EQ(point->x, 3.0);
    point = walk().step(*point, WalkStep::PreviousKeyPoint);
    ASSERT_TRUE(point);
    EXPECT_EQ(point->keyPoint, KeyPointKind::Vertex);
    EXPECT_EQ(point->label, "x = 1; y = −4");
}

TEST_F(ParabolaWalk, AColumnShowsItsShortestDecimal)
{
    const WalkPoint point = walk().atColumn(walk().columnOf(1.5));
    EXPECT_EQ(point.x, 1.5);
    EXPECT_EQ(point.y, -3.75);
    EXPECT_EQ(point.label, "x = 1,5; y = −3,75");
    EXPECT_EQ(point.spoken, "x равно 1,5; y равно минус 3,75");
    // Its neighbours, a column (26 / width of a unit) away, and in it.
    const std::optional<WalkPoint> next = walk().step(point, WalkStep::ColumnRight);
    ASSERT_TRUE(next);
    EXPECT_EQ(next->column, point.column + 1);
    EXPECT_GT(next->x, 1.5);
    // Each column shows some x within itself, so two neighbours can lie up to two column widths
    // apart.
    EXPECT_LT(next->x, 1.5 + 2 * 26.0 / walk().columns());
    // A shown x leads back to its own column, so turning a point into its x and back does not
    // drift.
    EXPECT_EQ(walk().columnOf(next->x), next->column);
}

TEST_F(ParabolaWalk, UnitStepsLandOnKeyPoints)
{
    std::optional<WalkPoint> point = walk().step(walk().atColumn(0), WalkStep::LeftEdge);
    for (int i = 0; i < 14; ++i) {
        point = walk().step(*point, WalkStep::UnitRight);
        ASSERT_TRUE(point);
    }
    // −13 + 14 = 1 exactly: unit steps add whole units and do not gather the rounding of columns.
    EXPECT_EQ(point->x, 1.0);
    EXPECT_EQ(point->keyPoint, KeyPointKind::Vertex);
    point = walk().step(*point, WalkStep::UnitRight);
    ASSERT_TRUE(point);
    EXPECT_EQ(point->label, "x = 2; y = −3");
    EXPECT_FALSE(point->keyPoint);
    // Twelve more units reach the right edge, 13; the next is beyond it.
    for (int i = 0; i < 11; ++i) {
        point = walk().step(*point, WalkStep::UnitRight);
        ASSERT_TRUE(point);
    }
    EXPECT_EQ(point->x, 13.0);
    // A step past an edge gives nothing; it does not stop at the edge and return the same point
    // again.
    EXPECT_FALSE(walk().step(*point, WalkStep::UnitRight));
    EXPECT_FALSE(walk().step(walk().atColumn(walk().columns() - 1), WalkStep::ColumnRight));
    EXPECT_FALSE(walk().step(walk().atColumn(0), WalkStep::ColumnLeft));
}

// Single points of other windows, by table: where the function has no value, where it leaves
// the view, the locale's separator, the key points of a periodic function.
struct WalkPointCase {
    const char *name;
    WindowId window;
    int buttonIndex;
    std::vector<std::string> texts;
    bool pointLocale;
    double x;      // the column of this x
    WalkStep step; // then this step (LeftEdge for none: the column's point itself)
    // When false, step is ignored and the texts are those of the column's own point.
    bool stepTaken;
    std::string label;
    std::string spoken;
};

void PrintTo(const WalkPointCase &row, std::ostream *out)
{
    *out << row.name;
}

// Fills the step of rows whose stepTaken is false; the test does not read it there, so no move to
// the left is made.
constexpr WalkStep kAtColumn = WalkStep::ColumnLeft;

// clang-format off
const WalkPointCase kWalkPointCases[] = {
    {"LogarithmLeftOfZero", WindowId::Logarifm, 0, {"2"}, false, -0.5, kAtColumn, false,
     "x = −0,5; функция не определена", "x равно минус 0,5; функция не определена"},
    {"LogarithmFirstKeyPoint", WindowId::Logarifm, 0, {"2"}, false, -0.5, WalkStep::NextKeyPoint,
     true, "x = 1; y = 0", "нуль функции; x равно 1; y равно 0"},
    {"PowerHalfLeftOfZero", WindowId::Stepen, 0, {"0,5"}, false, -3, kAtColumn, false,
     "x = −3; функция не определена", "x равно минус 3; функция не определена"},
    {"TangentNearItsAsymptote", WindowId::Trigonometr, 2, {"1"}, false, 1.57, kAtColumn, false,
     "x = 1,57; y = 1255,77 (за пределами рисунка)",
     "x равно 1,57; y равно 1255,77; за пределами рисунка"},
    {"SineMinimumFirst", WindowId::Trigonometr, 0, {"1"}, false, -3.14, WalkStep::NextKeyPoint,
     true, "x = −π/2; y = −1", "минимум; x равно минус π/2; y равно минус 1"},
    {"SineRightEdge", WindowId::Trigonometr, 0, {"1"}, false, 0, WalkStep::RightEdge, true,
     "x = 3,14; y = 0,0016", "x равно 3,14; y равно 0,0016"},
    {"PointLocale", WindowId::Kvadrat, 0, {"1", "-2", "-3"}, true, 1.5, kAtColumn, false,
     "x = 1.5; y = −3.75", "x равно 1.5; y равно минус 3.75"},
    {"LineHalfSlope", WindowId::Linia, 0, {"0,5", "3"}, false, 2, WalkStep::UnitRight, true,
     "x = 3; y = 4,5", "x равно 3; y равно 4,5"},
};

// clang-format on

class WalkPointTest : public ::testing::TestWithParam<WalkPointCase>
{
};

TEST_P(WalkPointTest, SaysWhatThePointIs)
{
    const WalkPointCase &row = GetParam();
    const PressedCurve pressed = pressedCurve(
        row.window, row.texts, row.pointLocale ? pointLocale() : commaLocale(), row.buttonIndex);
    ASSERT_TRUE(pressed.walk.has_value());
    const CurveWalk &walk = *pressed.walk;
    // The x goes through its column, so a row without a step must give the decimal the column
    // shows: 1.57 there reads tan 1.57 = 1255,77. LineHalfSlope starts at 2 and steps to 3, where
    // 0.5 · 3 + 3 = 4.5.
    WalkPoint point = walk.atColumn(walk.columnOf(row.x));
    if (row.stepTaken) {
        const std::optional<WalkPoint> stepped = walk.step(point, row.step);
        ASSERT_TRUE(stepped.has_value());
        point = *stepped;
    }
    EXPECT_EQ(point.label, row.label);
    EXPECT_EQ(point.spoken, row.spoken);
}

INSTANTIATE_TEST_SUITE_P(Windows, WalkPointTest, ::testing::ValuesIn(kWalkPointCases), RowName{});

TEST(CurveWalkOf, NothingWhereThePressDrewNoCurve)
{
    // A refusal over the picture, a refusal on a cleared surface, the axes alone.
    EXPECT_FALSE(pressedCurve(WindowId::Constanta, {"50"}).walk);
    EXPECT_FALSE(pressedCurve(WindowId::Kvadrat, {"0", "1", "1"}).walk);
    EXPECT_FALSE(pressedCurve(WindowId::Stepen, {"0"}).walk);
    // The counterpart to the line above: the same window with another exponent does give a walk,
    // so the emptiness comes from the press and not from the window.
    EXPECT_TRUE(pressedCurve(WindowId::Stepen, {"1"}).walk);
}

} // namespace
} // namespace zorvel::test

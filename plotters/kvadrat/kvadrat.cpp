#include "plotters/kvadrat/kvadrat.h"

#include "plotters/kvadrat/case_chain.h"
#include "plotters/kvadrat/vertex.h"
#include "plotters/school_notation.h"
#include "surface/drawing.h"
#include "surface/label_text.h"

#include <array>
#include <cmath>
#include <optional>
#include <string>
#include <string_view>

namespace zorvel
{
namespace
{

// clang-format off
constexpr ControlSpec kControls[] = {
    //  name        kind          text     left top width height buttonIndex
    {"Picture1", ControlKind::Surface, "", 240, 240, 7095, 6975, 0},
    {"Label1", ControlKind::Label, "a =", 7920, 840, 615, 375, 0},
    {"Text1", ControlKind::Entry, "", 8640, 720, 855, 495, 0},
    {"Label2", ControlKind::Label, "b = ", 7920, 1560, 615, 375, 0},
    {"Text2", ControlKind::Entry, "", 8640, 1440, 855, 495, 0},
    {"Label3", ControlKind::Label, "c =", 7920, 2280, 615, 375, 0},
    {"Text3", ControlKind::Entry, "", 8640, 2160, 855, 495, 0},
    {"Command1", ControlKind::BuildButton, "Строить", 7920, 3000, 1935, 855, 0},
    {"Command2", ControlKind::ReturnButton, "Вернуться", 7920, 4080, 1935, 855, 0},
};
// clang-format on

constexpr EntryField kFields[] = {
    {"Text1", "a", "Label1"}, {"Text2", "b", "Label2"}, {"Text3", "c", "Label3"}};

constexpr std::string_view kFocusOrder[] = {"Picture1", "Command1", "Command2",
                                            "Text1",    "Text2",    "Text3"};

// The function each build button plots, in words a screen reader reads well, and in school
// notation.
constexpr std::string_view kSpokenFormulas[] = {"y = ax в квадрате + bx + c"};
constexpr std::string_view kSchoolNotations[] = {"y = ax² + bx + c"};

std::optional<std::string> kvadratNotation(int, std::span<const float> values,
                                           const LocaleFacts &locale)
{
    if (values[0] == 0.0f) {
        return std::nullopt;
    }
    const std::array<Term, 3> terms{Term{values[0], "x²"}, Term{values[1], "x"},
                                    Term{values[2], ""}};
    return "y = " + sumOf(terms, locale);
}

} // namespace

const PlotterForm &kvadratForm()
{
    static constexpr PlotterForm form{"Kvadrat",
                                      "График квадратичной функции  y = a*x^2 + b*x + c",
                                      10155,
                                      7440,
                                      SystemColour::ActiveTitleText,
                                      NumberRule::ParseSingle,
                                      kFields,
                                      kControls,
                                      kFocusOrder,
                                      kSpokenFormulas,
                                      kSchoolNotations,
                                      kvadratNotation,
                                      kvadratProperties,
                                      kvadratCurveValue};
    return form;
}

namespace
{

constexpr std::string_view kTypicalTexts[] = {"1", "-2", "-3"};
constexpr std::string_view kHeavyTexts0[] = {"1", "0", "0"};
constexpr float kHeavyValues0[] = {1.0f, 0.0f, 0.0f};
constexpr HeavyPress kHeaviestPresses[] = {
    {"a = 1, b = 0, c = 0", {"Command1", kHeavyTexts0}, kHeavyValues0},
};

} // namespace

const WindowUnit &kvadratUnit()
{
    // One curve across a window 26 wide, step 0.01 (the ends xv - 13 and xv + 13 of a window
    // following the vertex only arise for |xv| <= 12, where their rounding to single precision
    // cannot widen it by a step). At most 27 marks on each axis.
    static constexpr WindowUnit unit{kvadratForm,
                                     makeRulesOf<KvadratRules>,
                                     {"Command6", "Квадратичная функция"},
                                     "Квадратичная функция: y = ax² + bx + c",
                                     {"Command1", kTypicalTexts},
                                     kHeaviestPresses,
                                     {2601, 2 + 27 + 27}};
    return unit;
}

// The case vocabulary, for this unit's reading of the rows.
using namespace cases;

namespace
{

// The x marks hang below the axis, Line (i, -0.1)-(i, 0); the y marks cross it,
// Line (-0.1, i)-(0.1, i). The label is printed at the mark's second point.
constexpr MarkShape kXMark{Axis::X, -0.1f, 0.0f};
constexpr MarkShape kYMark{Axis::Y, -0.1f, 0.1f};

// A window corner, axis end or curve end of a part: the whole number, or the vertex coordinate
// plus the offset formed in double precision, rounded to single precision where it is handed on.
float coordinateOf(PartCoordinate coordinate, float vertexCoordinate)
{
    if (!coordinate.followsVertex) {
        return static_cast<float>(coordinate.offset);
    }
    return static_cast<float>(static_cast<double>(vertexCoordinate) + coordinate.offset);
}

// A tick-run end: the whole number, or nearest() of the double-precision sum, not first rounded
// to single precision.
std::int16_t tickEndOf(TickEnd end, float vertexCoordinate)
{
    if (!end.followsVertex) {
        return static_cast<std::int16_t>(end.offset);
    }
    return nearest(static_cast<double>(vertexCoordinate) + end.offset);
}

// The runs of one axis in drawing order; x runs go up by 1, y runs down by 1, whatever their ends.
// Both ends of a run are evaluated once, before it starts.
void drawRuns(PlotSurface &surface, std::int16_t &tick, const TickRuns &runs,
              float vertexCoordinate, MarkShape shape)
{
    const int step = shape.axis == Axis::X ? +1 : -1;
    for (int i = 0; i < runs.count; ++i) {
        const TickRunPart &part = i == 0 ? runs.first : runs.second;
        const std::int16_t from = tickEndOf(part.from, vertexCoordinate);
        if (part.only) {
            tick = from;
            tickMark(surface, shape, static_cast<float>(tick), labelOf(tick));
            continue;
        }
        const std::int16_t to = tickEndOf(part.to, vertexCoordinate);
        tickRun(surface, tick, from, to, step, shape);
    }
}

} // namespace

void KvadratRules::draw(const ColumnPart &column, const RowPart &row, PlotSurface &surface)
{
    surface.Cls();
    surface.Scale(coordinateOf(column.left, m_xv), coordinateOf(row.top, m_yv),
                  coordinateOf(column.right, m_xv), coordinateOf(row.bottom, m_yv));
    xAxis(surface, coordinateOf(column.axisFrom, m_xv), coordinateOf(column.axisTo, m_xv));
    drawRuns(surface, m_tick, column.ticks, m_xv, kXMark);
    yAxis(surface, coordinateOf(row.axisFrom, m_yv), coordinateOf(row.axisTo, m_yv));
    // The centre column's x ticks skip 0, so its rows take the y ticks that pass through it.
    drawRuns(surface, m_tick, column.centre ? row.centreTicks : row.otherTicks, m_yv, kYMark);

    // y <- ((a·x²) + (b·x)) + c in double precision, x² the correctly rounded product.
    const double a = m_a;
    const double b = m_b;
    const double c = m_c;
    curveRun(surface, coordinateOf(column.curveFrom, m_xv), coordinateOf(column.curveTo, m_xv),
             0.01, [a, b, c](double x) { return ((a * (x * x)) + (b * x)) + c; });
}

std::optional<Message> KvadratRules::plot(int, std::span<const float> values, const LocaleFacts &,
                                          PlotSurface &surface)
{
    m_a = values[0];
    m_b = values[1];
    m_c = values[2];
    // No case is defined for a = 0 (the vertex has no value): a refusal on a cleared surface, in
    // the manner of the case messages.
    if (m_a == 0.0f) {
        surface.Cls();
        return Message{MessageId::KvadratZeroA};
    }
    const Vertex vertex = vertexOf(m_a, m_b, m_c);
    m_xv = vertex.xv;
    m_yv = vertex.yv;
    // A vertex beyond the single-precision range fits no band: refused as above. The tables hold a
    // row for every finite vertex, so a null row has the same answer rather than a silent press.
    const CaseRow *row =
        std::isfinite(m_xv) && std::isfinite(m_yv) ? firstHolding(m_a, m_xv, m_yv) : nullptr;
    if (row == nullptr) {
        surface.Cls();
        return Message{MessageId::KvadratVertexOverflow};
    }

    if (row->picture.column != nullptr && row->picture.row != nullptr) {
        draw(*row->picture.column, *row->picture.row, surface);
    }
    switch (row->then.kind) {
    case ThenKind::Nothing:
        return std::nullopt;
    case ThenKind::Show:
        if (!holds(row->then.when, m_yv)) {
            return std::nullopt;
        }
        return Message{row->then.message};
    case ThenKind::ClearThenMessage:
        if (!holds(row->then.when, m_yv)) {
            return std::nullopt;
        }
        surface.Cls();
        return Message{row->then.message};
    }
    return std::nullopt;
}

} // namespace zorvel

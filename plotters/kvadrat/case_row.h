#pragma once

// One row of the quadratic window's case tables, column for column as the tables are written: the
// case id, its condition (the sign of a, a band of xv, a band of yv, every bound open or closed),
// its picture (a column part fixed by the band of xv and a row part fixed by the band of yv) and
// its Then entry. The rows are data only; the window carries them out (kvadrat.cpp). The short
// names in which the tables are written (open, closed, fixed, vertex, run ...) live in their own
// namespace, so that they do not crowd namespace zorvel.

#include "numbers/messages.h"

#include <string_view>

namespace zorvel::cases
{

// ---- Conditions -------------------------------------------------------------------------------

// One end of a band. Every bound of the tables is a whole number; a band side without a bound
// admits everything on that side.
enum class BoundKind { Unbounded, Open, Closed };

struct Bound {
    BoundKind kind = BoundKind::Unbounded;
    int value = 0;
};

inline constexpr Bound kUnbounded{};

constexpr Bound open(int value)
{
    return {BoundKind::Open, value};
}

constexpr Bound closed(int value)
{
    return {BoundKind::Closed, value};
}

// low ... high on one single-precision field: {closed(-6), open(6)} is -6 <= v < 6,
// {open(12), kUnbounded} is v > 12.
struct Band {
    Bound low;
    Bound high;
};

inline constexpr Band kEveryValue{};

// The comparison is exact, on the stored single-precision value; the whole-number bound is
// converted to single precision, which holds it exactly.
constexpr bool holds(const Band &band, float value)
{
    const auto bound = [](const Bound &b) { return static_cast<float>(b.value); };
    switch (band.low.kind) {
    case BoundKind::Unbounded:
        break;
    case BoundKind::Open:
        if (!(value > bound(band.low))) {
            return false;
        }
        break;
    case BoundKind::Closed:
        if (!(value >= bound(band.low))) {
            return false;
        }
        break;
    }
    switch (band.high.kind) {
    case BoundKind::Unbounded:
        return true;
    case BoundKind::Open:
        return value < bound(band.high);
    case BoundKind::Closed:
        return value <= bound(band.high);
    }
    return false;
}

// The test on a that every row makes first, strict either way: a = 0 never reaches the tables.
enum class Sign { Positive, Negative };

// ---- Pictures ---------------------------------------------------------------------------------

// A coordinate of a window corner, an axis end or a curve end: a fixed whole number, or the vertex
// coordinate of the part (xv in a column part, yv in a row part) plus a whole offset, evaluated in
// double precision and rounded to single precision.
struct PartCoordinate {
    bool followsVertex;
    int offset;
};

constexpr PartCoordinate fixed(int value)
{
    return {false, value};
}

// vertex + offset: vertex(-13) is xv - 13 in a column part, yv - 13 in a row part.
constexpr PartCoordinate vertex(int offset)
{
    return {true, offset};
}

// An end of a tick run: a fixed whole number, or nearest(vertex + offset), the 16-bit integer
// nearest to the double-precision sum, halves going to the even neighbour.
struct TickEnd {
    bool followsVertex;
    int offset;
};

constexpr TickEnd at(int value)
{
    return {false, value};
}

constexpr TickEnd nearestVertex(int offset)
{
    return {true, offset};
}

// A tick run A -> B; its direction is fixed by the axis, not by A and B (x runs go up by 1, y runs
// down by 1). `only` is the tables' "1 only": one mark at A, without a run.
struct TickRunPart {
    TickEnd from;
    TickEnd to;
    bool only = false;
};

constexpr TickRunPart run(TickEnd from, TickEnd to)
{
    return {from, to, false};
}

constexpr TickRunPart only(int value)
{
    return {at(value), at(value), true};
}

// The tick runs of one axis, in drawing order.
struct TickRuns {
    TickRunPart first;
    TickRunPart second;
    int count;
};

constexpr TickRuns runs(TickRunPart first)
{
    return {first, first, 1};
}

constexpr TickRuns runs(TickRunPart first, TickRunPart second)
{
    return {first, second, 2};
}

// What the band of xv fixes: the window's left and right edges, the x-axis, the x tick runs and
// the curve. `centre` marks the band -6 <= xv <= 6, whose x ticks skip 0 and whose rows therefore
// take the y ticks that pass through 0.
struct ColumnPart {
    bool centre;
    PartCoordinate left;
    PartCoordinate right;
    PartCoordinate axisFrom;
    PartCoordinate axisTo;
    TickRuns ticks;
    PartCoordinate curveFrom;
    PartCoordinate curveTo;
};

// What the band of yv fixes: the window's top and bottom edges, the y-axis, and the y tick runs,
// once for the centre column and once for the other four.
struct RowPart {
    PartCoordinate top;
    PartCoordinate bottom;
    PartCoordinate axisFrom;
    PartCoordinate axisTo;
    TickRuns centreTicks;
    TickRuns otherTicks;
};

// A drawing row names one part of each; a row whose drawing columns read "-" names neither.
struct Picture {
    const ColumnPart *column;
    const RowPart *row;
};

inline constexpr Picture kBlank{nullptr, nullptr};

// ---- Then -------------------------------------------------------------------------------------

enum class ThenKind {
    Nothing,          // "-": the press ends with the picture
    Show,             // "Qn" or "if <yv band>: Qn": the message over the finished picture
    ClearThenMessage, // "Cls, Qn" or "if <yv band>: Cls, Qn": the surface cleared, then the message
};

struct Then {
    ThenKind kind;
    MessageId message;
    Band when; // the test on yv made after the curve; kEveryValue where the entry has no "if"
};

// "-": no message is read from it.
inline constexpr Then kNothing{ThenKind::Nothing, MessageId::Q1, kEveryValue};

constexpr Then show(MessageId message)
{
    return {ThenKind::Show, message, kEveryValue};
}

constexpr Then showIf(Band when, MessageId message)
{
    return {ThenKind::Show, message, when};
}

constexpr Then clearThen(MessageId message)
{
    return {ThenKind::ClearThenMessage, message, kEveryValue};
}

constexpr Then clearIf(Band when, MessageId message)
{
    return {ThenKind::ClearThenMessage, message, when};
}

// ---- The row ----------------------------------------------------------------------------------

struct CaseRow {
    std::string_view id; // "U1" ... "U33", "D1" ... "D34"
    Sign sign;
    Band xv;
    Band yv;
    Picture picture;
    Then then;
};

constexpr bool holds(const CaseRow &row, float a, float xv, float yv)
{
    const bool signHolds = row.sign == Sign::Positive ? a > 0.0f : a < 0.0f;
    return signHolds && holds(row.xv, xv) && holds(row.yv, yv);
}

} // namespace zorvel::cases

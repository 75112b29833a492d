/*
 * Chooses, for a parabola with leading coefficient a and vertex (xv, yv), the row that says which
 * picture to draw and which message goes with it. A row that draws joins a column part, picked by
 * the band of xv, to a row part, picked by the band of yv, so the rows share eight parts instead
 * of repeating windows and tick runs. Both tables are joined at compile time into one chain of
 * pointers, and the lookup walks it and stops at the first row that holds. The data is constant
 * and the lookup keeps no state; static assertions stop the build when ids, counts and chain order
 * disagree.
 */
#include "plotters/kvadrat/case_chain.h"

#include <array>
#include <cstddef>
#include <iterator>
#include <string_view>

namespace zorvel::cases
{
namespace
{

using enum MessageId;
using enum Sign;

// ---- Column parts: what each band of xv fixes in every picture -------------------------------
// kCentre: -6 <= xv <= 6; kFollowsXv: -12 <= xv < -6 and 6 < xv <= 12, where the window follows
// the vertex; kLeft: xv < -12; kRight: xv > 12.

// clang-format off
//                               centre window x1 ... x2         x-axis                   x tick runs                                         curve
constexpr ColumnPart kCentre    {true,  fixed(-13),  fixed(13),  fixed(-13),  fixed(13),  runs(run(at(-13), at(-1)), run(at(1), at(12))),     fixed(-13),  fixed(13)};
// The window keeps its width of 26 units and meets the fixed windows at the outer limits: xv = 12
// gives -1 to 25, the same as kRight, and xv = -12 gives -25 to 1, the same as kLeft. Within these
// bands x = 0 therefore stays inside the window. The ticks are one run with no gap at 0, unlike
// the two runs of kCentre, and stop at 12 past the vertex where the window ends at 13.
constexpr ColumnPart kFollowsXv {false, vertex(-13), vertex(13), vertex(-13), vertex(13), runs(run(nearestVertex(-13), nearestVertex(12))), vertex(-13), vertex(13)};
// The band of xv has no lower limit but the window stands still, so a vertex left of -25 is
// outside it: xv = -30 is still drawn on -25 to 1. Its right edge at 1 keeps the y-axis in the
// picture.
constexpr ColumnPart kLeft      {false, fixed(-25),  fixed(1),   fixed(-25),  fixed(1),   runs(run(at(-25), at(1))),                        fixed(-25),  fixed(1)};
// The mirror of kLeft, with x = 0 one unit inside the left edge. The ticks reach both edges of the
// window here, while those of kCentre and kFollowsXv end one short of the right edge.
constexpr ColumnPart kRight     {false, fixed(-1),   fixed(25),  fixed(-1),   fixed(25),  runs(run(at(-1), at(25))),                        fixed(-1),   fixed(25)};
// clang-format on

// ---- Row parts: what each band of yv fixes in every picture ---------------------------------
// kTop: yv > 12; kFollowsYv: 6 < yv <= 12 and -12 <= yv < -6, where the window follows the vertex;
// kMiddle: -6 <= yv <= 6; kBottom: yv < -12. Both tables share these parts; where they cut the
// bands differently (at 25 and -25), the cut lies in the rows' conditions, not here.

// clang-format off
//                            window y1 ... y2         y-axis                   y ticks, centre column                            y ticks, other columns
constexpr RowPart kTop       {fixed(25),  fixed(-1),   fixed(25),  fixed(-1),   runs(run(at(25), at(-1))),                        runs(run(at(25), at(1)))};
// One part serves the band above the middle and the one below it, because 0 stays inside the
// window in both: yv = 12 gives 25 to -1, as kTop has it, and yv = -12 gives 1 to -25, as kBottom
// has it. For yv = 8 the window is 21 down to -5; the centre column's ticks run from 21 to -5
// through 0, the other columns' from 21 to 1 and from -1 to -4. The upper limit comes first, as in
// every row part.
constexpr RowPart kFollowsYv {vertex(13), vertex(-13), vertex(13), vertex(-13), runs(run(nearestVertex(13), nearestVertex(-13))), runs(run(nearestVertex(13), at(1)), run(at(-1), nearestVertex(-12)))};
// The two tick lists differ in more than the gap at 0: the centre column's run ends on the lower
// edge at -13, the other columns' second run one unit above it at -12.
constexpr RowPart kMiddle    {fixed(13),  fixed(-13),  fixed(13),  fixed(-13),  runs(run(at(13), at(-13))),                       runs(run(at(13), at(1)), run(at(-1), at(-12)))};
// With xv in the centre band and a < 0, a vertex at yv <= -25 puts the whole parabola at or below
// the lower edge of this window, which is where D6 has its clearIf. With a > 0 the arms still rise
// into the window from below, and U5 has a showIf instead. Above 0 there is room for a single
// mark, hence only(1) in place of a run.
constexpr RowPart kBottom    {fixed(1),   fixed(-25),  fixed(1),   fixed(-25),  runs(run(at(1), at(-25))),                        runs(only(1), run(at(-1), at(-25)))};
// clang-format on

// ---- The cases of the upward parabola (a > 0), U1-U33 in test order -------------------------

// clang-format off
constexpr CaseRow kUpward[] = {
//   case   a > 0     xv                          yv                            picture                     Then
    {"U1",  Positive, {closed(-6), closed(6)},    {closed(-6), closed(6)},      {&kCentre, &kMiddle},       kNothing},
    {"U2",  Positive, {closed(-6), closed(6)},    {open(6), closed(12)},        {&kCentre, &kFollowsYv},    kNothing},
    {"U3",  Positive, {closed(-6), closed(6)},    {open(12), kUnbounded},       {&kCentre, &kTop},          clearIf({closed(25), kUnbounded}, Q1)},
    {"U4",  Positive, {closed(-6), closed(6)},    {closed(-12), open(-6)},      {&kCentre, &kFollowsYv},    kNothing},
    {"U5",  Positive, {closed(-6), closed(6)},    {kUnbounded, open(-12)},      {&kCentre, &kBottom},       showIf({kUnbounded, open(-25)}, Q2)},
    {"U6",  Positive, {closed(-12), open(-6)},    {closed(-6), closed(6)},      {&kFollowsXv, &kMiddle},    kNothing},
    {"U7",  Positive, {closed(-12), open(-6)},    {open(6), closed(12)},        {&kFollowsXv, &kFollowsYv}, kNothing},
    {"U8",  Positive, {closed(-12), open(-6)},    {open(12), open(25)},         {&kFollowsXv, &kTop},       kNothing},
    {"U9",  Positive, {closed(-12), open(-6)},    {closed(25), kUnbounded},     kBlank,                     clearThen(Q3)},
    {"U10", Positive, {closed(-12), open(-6)},    {closed(-12), open(-6)},      {&kFollowsXv, &kFollowsYv}, kNothing},
    {"U11", Positive, {closed(-12), open(-6)},    {closed(-25), open(-12)},     {&kFollowsXv, &kBottom},    kNothing},
    {"U12", Positive, {closed(-12), open(-6)},    {kUnbounded, open(-25)},      kBlank,                     clearThen(Q3)},
    {"U13", Positive, {kUnbounded, open(-12)},    {closed(-6), closed(6)},      {&kLeft, &kMiddle},         kNothing},
    {"U14", Positive, {kUnbounded, open(-12)},    {open(6), closed(12)},        {&kLeft, &kFollowsYv},      kNothing},
    {"U15", Positive, {kUnbounded, open(-12)},    {open(12), open(25)},         {&kLeft, &kTop},            kNothing},
    {"U16", Positive, {kUnbounded, open(-12)},    {closed(25), kUnbounded},     kBlank,                     clearThen(Q3)},
    {"U17", Positive, {kUnbounded, open(-12)},    {closed(-12), open(-6)},      {&kLeft, &kFollowsYv},      kNothing},
    {"U18", Positive, {kUnbounded, open(-12)},    {closed(-25), open(-12)},     {&kLeft, &kBottom},         kNothing},
    {"U19", Positive, {kUnbounded, open(-12)},    {kUnbounded, open(-25)},      kBlank,                     clearThen(Q3)},
    {"U20", Positive, {open(6), closed(12)},      {closed(-6), closed(6)},      {&kFollowsXv, &kMiddle},    kNothing},
    {"U21", Positive, {open(6), closed(12)},      {open(6), closed(12)},        {&kFollowsXv, &kFollowsYv}, kNothing},
    {"U22", Positive, {open(6), closed(12)},      {open(12), open(25)},         {&kFollowsXv, &kTop},       kNothing},
    {"U23", Positive, {open(6), closed(12)},      {closed(25), kUnbounded},     kBlank,                     clearThen(Q3)},
    {"U24", Positive, {open(6), closed(12)},      {closed(-12), open(-6)},      {&kFollowsXv, &kFollowsYv}, kNothing},
    {"U25", Positive, {open(6), closed(12)},      {closed(-25), open(-12)},     {&kFollowsXv, &kBottom},    kNothing},
    {"U26", Positive, {open(6), closed(12)},      {kUnbounded, open(-25)},      {&kFollowsXv, &kBottom},    show(Q5)},
    {"U27", Positive, {open(12), kUnbounded},     {closed(-6), closed(6)},      {&kRight, &kMiddle},        kNothing},
    {"U28", Positive, {open(12), kUnbounded},     {open(6), closed(12)},        {&kRight, &kFollowsYv},     kNothing},
    {"U29", Positive, {open(12), kUnbounded},     {open(12), open(25)},         {&kRight, &kTop},           kNothing},
    {"U30", Positive, {open(12), kUnbounded},     {closed(25), kUnbounded},     kBlank,                     clearThen(Q3)},
    {"U31", Positive, {open(12), kUnbounded},     {closed(-12), open(-6)},      {&kRight, &kFollowsYv},     kNothing},
    {"U32", Positive, {open(12), kUnbounded},     {closed(-25), open(-12)},     {&kRight, &kBottom},        kNothing},
    {"U33", Positive, {open(12), kUnbounded},     {kUnbounded, open(-25)},      {&kRight, &kBottom},        show(Q5)},
};
// clang-format on

// ---- The cases of the downward parabola (a < 0), D1-D34 in test order -----------------------
// D16 and D17 share the point yv = 25; D16 is tried first and takes it.

// clang-format off
constexpr CaseRow kDownward[] = {
//   case   a < 0     xv                          yv                            picture                     Then
    {"D1",  Negative, {closed(-6), closed(6)},    {closed(-6), closed(6)},      {&kCentre, &kMiddle},       kNothing},
    {"D2",  Negative, {closed(-6), closed(6)},    {open(6), closed(12)},        {&kCentre, &kFollowsYv},    kNothing},
    {"D3",  Negative, {closed(-6), closed(6)},    {open(12), closed(25)},       {&kCentre, &kTop},          kNothing},
    {"D4",  Negative, {closed(-6), closed(6)},    {open(25), kUnbounded},       {&kCentre, &kTop},          show(Q2)},
    {"D5",  Negative, {closed(-6), closed(6)},    {closed(-12), open(-6)},      {&kCentre, &kFollowsYv},    kNothing},
    {"D6",  Negative, {closed(-6), closed(6)},    {kUnbounded, open(-12)},      {&kCentre, &kBottom},       clearIf({kUnbounded, closed(-25)}, Q4)},
    {"D7",  Negative, {closed(-12), open(-6)},    {closed(-6), closed(6)},      {&kFollowsXv, &kMiddle},    kNothing},
    {"D8",  Negative, {closed(-12), open(-6)},    {open(6), closed(12)},        {&kFollowsXv, &kFollowsYv}, kNothing},
    {"D9",  Negative, {closed(-12), open(-6)},    {open(12), closed(25)},       {&kFollowsXv, &kTop},       kNothing},
    {"D10", Negative, {closed(-12), open(-6)},    {open(25), kUnbounded},       {&kFollowsXv, &kTop},       show(Q5)},
    {"D11", Negative, {closed(-12), open(-6)},    {closed(-12), open(-6)},      {&kFollowsXv, &kFollowsYv}, kNothing},
    {"D12", Negative, {closed(-12), open(-6)},    {open(-25), open(-12)},       {&kFollowsXv, &kBottom},    kNothing},
    {"D13", Negative, {closed(-12), open(-6)},    {kUnbounded, closed(-25)},    kBlank,                     clearThen(Q6)},
    {"D14", Negative, {kUnbounded, open(-12)},    {closed(-6), closed(6)},      {&kLeft, &kMiddle},         kNothing},
    {"D15", Negative, {kUnbounded, open(-12)},    {open(6), closed(12)},        {&kLeft, &kFollowsYv},      kNothing},
    {"D16", Negative, {kUnbounded, open(-12)},    {open(12), closed(25)},       {&kLeft, &kTop},            kNothing},
    {"D17", Negative, {kUnbounded, open(-12)},    {closed(25), kUnbounded},     {&kLeft, &kTop},            show(Q5)},
    {"D18", Negative, {kUnbounded, open(-12)},    {closed(-12), open(-6)},      {&kLeft, &kFollowsYv},      kNothing},
    {"D19", Negative, {kUnbounded, open(-12)},    {open(-25), open(-12)},       {&kLeft, &kBottom},         kNothing},
    {"D20", Negative, {kUnbounded, open(-12)},    {kUnbounded, closed(-25)},    kBlank,                     clearThen(Q6)},
    {"D21", Negative, {open(6), closed(12)},      {closed(-6), closed(6)},      {&kFollowsXv, &kMiddle},    kNothing},
    {"D22", Negative, {open(6), closed(12)},      {open(6), closed(12)},        {&kFollowsXv, &kFollowsYv}, kNothing},
    {"D23", Negative, {open(6), closed(12)},      {open(12), closed(25)},       {&kFollowsXv, &kTop},       kNothing},
    {"D24", Negative, {open(6), closed(12)},      {open(25), kUnbounded},       {&kFollowsXv, &kTop},       show(Q5)},
    {"D25", Negative, {open(6), closed(12)},      {closed(-12), open(-6)},      {&kFollowsXv, &kFollowsYv}, kNothing},
    {"D26", Negative, {open(6), closed(12)},      {open(-25), open(-12)},       {&kFollowsXv, &kBottom},    kNothing},
    {"D27", Negative, {open(6), closed(12)},      {kUnbounded, closed(-25)},    kBlank,                     clearThen(Q3)},
    {"D28", Negative, {open(12), kUnbounded},     {closed(-6), closed(6)},      {&kRight, &kMiddle},        kNothing},
    {"D29", Negative, {open(12), kUnbounded},     {open(6), closed(12)},        {&kRight, &kFollowsYv},     kNothing},
    {"D30", Negative, {open(12), kUnbounded},     {open(12), closed(25)},       {&kRight, &kTop},           kNothing},
    {"D31", Negative, {open(12), kUnbounded},     {open(25), kUnbounded},       {&kRight, &kTop},           show(Q5)},
    {"D32", Negative, {open(12), kUnbounded},     {closed(-12), open(-6)},      {&kRight, &kFollowsYv},     kNothing},
    {"D33", Negative, {open(12), kUnbounded},     {open(-25), open(-12)},       {&kRight, &kBottom},        kNothing},
    {"D34", Negative, {open(12), kUnbounded},     {kUnbounded, closed(-25)},    kBlank,                     clearThen(Q3)},
};

// clang-format on

// True when the rows carry the ids prefix + 1, prefix + 2, ... in order.
template <std::size_t N>
constexpr bool numberedInOrder(const CaseRow (&table)[N], std::string_view prefix)
{
    for (std::size_t i = 0; i < N; ++i) {
        // A local view, so cutting the prefix off below leaves the table's own id as it is.
        std::string_view id = table[i].id;
        if (!id.starts_with(prefix)) {
            return false;
        }
        id.remove_prefix(prefix.size());
        std::size_t number = 0;
        for (char digit : id) {
            number = number * 10 + static_cast<std::size_t>(digit - '0');
        }
        // Ids count from 1 and indexes from 0. For "U12" the digits give 1, then 1 * 10 + 2 = 12,
        // which matches only at index 11. An id that is the bare prefix gives 0 and matches
        // nowhere.
        if (number != i + 1) {
            return false;
        }
    }
    return true;
}

// The count is tested apart from the numbering, since numberedInOrder accepts a table of any
// length: without its last row, U1 to U32 would still be in order.
static_assert(std::size(kUpward) == 33 && numberedInOrder(kUpward, "U"));
static_assert(std::size(kDownward) == 34 && numberedInOrder(kDownward, "D"));

// The order of testing: the rows with xv <= 6 of both tables first (U1-U19, D1-D20),
// then those with xv > 6 (U20-U33, D21-D34). Since every row tests the sign of a, only the order
// of each table's own rows decides a press; the chain is kept in the window's stated order all
// the same.
constexpr std::size_t kUpwardUpToSix = 19;
// How many leading rows of kDownward have xv <= 6; D21 is the first one past them. A row added to
// or taken from that part of the table moves this number, and with it the indexes asserted below
// the chain.
constexpr std::size_t kDownwardUpToSix = 20;

// Built by a lambda run at compile time. It holds addresses of rows, not copies, which works
// because both tables are constants with static storage.
constexpr auto kChain = [] {
    std::array<const CaseRow *, std::size(kUpward) + std::size(kDownward)> chain{};
    std::size_t next = 0;
    // Copies the rows from `from` up to but not including `to`. `next` is captured by reference
    // and carries on from call to call, so each block starts where the one before it ended.
    const auto take = [&](const auto &table, std::size_t from, std::size_t to) {
        for (std::size_t i = from; i < to; ++i) {
            chain[next++] = &table[i];
        }
    };
    // The four blocks fill indexes 0-18, 19-38, 39-52 and 53-66. The second pair starts at the
    // very split points where the first pair stops, so no row is lost or taken twice.
    take(kUpward, 0, kUpwardUpToSix);
    take(kDownward, 0, kDownwardUpToSix);
    take(kUpward, kUpwardUpToSix, std::size(kUpward));
    take(kDownward, kDownwardUpToSix, std::size(kDownward));
    return chain;
}();

// Tests the first and last id of each block. The rows between them need no test: `take` copies in
// table order, and the assertions above have settled that order. The indexes follow from the block
// sizes, for example 19 + 20 - 1 = 38 for D20 and 39 + 14 - 1 = 52 for U33.
static_assert(kChain.front()->id == "U1" && kChain[18]->id == "U19" && kChain[19]->id == "D1" &&
              kChain[38]->id == "D20" && kChain[39]->id == "U20" && kChain[52]->id == "U33" &&
              kChain[53]->id == "D21" && kChain.back()->id == "D34");

} // namespace

// The result points into the constant tables, so it stays valid for the whole run and the caller
// must not free it. The caller has to allow for a null result: a = 0 belongs to neither table.
const CaseRow *firstHolding(float a, float xv, float yv)
{
    for (const CaseRow *row : kChain) {
        // The first match wins, which matters where rows overlap: a = -1, xv = -20, yv = 25
        // satisfies both D16 and D17, and D16 is returned. Elsewhere neighbouring bands share a
        // limit that is closed on one side and open on the other, so a value on it has one row:
        // with a = 1 and yv = 0, xv = 6 gives U1 and anything just above 6 gives U20.
        if (holds(*row, a, xv, yv)) {
            return row;
        }
    }
    // For a > 0 and for a < 0 the bands of the tables cover every finite vertex without a gap, so
    // a finite vertex gets here only with a = 0. A change to one band's limit has to be matched in
    // its neighbour, or vertices between the two would end here as well.
    return nullptr;
}

} // namespace zorvel::cases

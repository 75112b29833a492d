#include "tests/fuzz/recording_surface.h"

#include "tests/fuzz/fuzz_check.h"

#include <bit>
#include <cmath>

namespace zorvel::fuzz
{
namespace
{

// The longest label a plotter prints: a sign column, 15 significant digits, a separator of up to
// a few bytes, a trailing blank. Anything longer is no label of a number.
constexpr std::size_t kLongestLabel = 24;

bool hasDigit(std::string_view text)
{
    for (char c : text) {
        if (c >= '0' && c <= '9') {
            return true;
        }
    }
    return false;
}

} // namespace

RecordingSurface::RecordingSurface(PressLimits limits, std::string_view input)
    : m_limits(limits), m_input(input)
{
}

void RecordingSurface::begin(Operation operation)
{
    // Every press that touches the surface starts by clearing it.
    check(m_operations > 0 || operation == Operation::Cls,
          "the press touched the surface before clearing it", m_input);
    ++m_operations;
    m_last = operation;
    mix(static_cast<std::uint64_t>(operation));
}

void RecordingSurface::requireWindow(std::string_view what)
{
    check(m_scaled, what, m_input);
}

void RecordingSurface::finite(float value, std::string_view what)
{
    check(std::isfinite(value), what, m_input);
    mix(value);
}

void RecordingSurface::mix(std::uint64_t word)
{
    // FNV-1a, a word at a time: a hundred thousand points per press must stay cheap.
    m_digest = (m_digest ^ word) * 1099511628211ULL;
}

void RecordingSurface::mix(float value)
{
    mix(std::uint64_t{std::bit_cast<std::uint32_t>(value)});
}

void RecordingSurface::Cls()
{
    begin(Operation::Cls);
    m_cleared = true;
}

void RecordingSurface::Scale(float x1, float y1, float x2, float y2)
{
    begin(Operation::Scale);
    finite(x1, "Scale: x1 is not finite");
    finite(y1, "Scale: y1 is not finite");
    finite(x2, "Scale: x2 is not finite");
    finite(y2, "Scale: y2 is not finite");
    // Every plotter's window has x growing to the right and y growing upwards.
    check(x1 < x2, "Scale: the left edge is not left of the right edge", m_input);
    check(y2 < y1, "Scale: the bottom edge is not below the top edge", m_input);
    m_scaled = true;
}

void RecordingSurface::Line(float x1, float y1, float x2, float y2)
{
    begin(Operation::Line);
    requireWindow("Line before any Scale of the press");
    finite(x1, "Line: x1 is not finite");
    finite(y1, "Line: y1 is not finite");
    finite(x2, "Line: x2 is not finite");
    finite(y2, "Line: y2 is not finite");
    ++m_lines;
    check(m_lines <= m_limits.lines, "more lines than the window's axes and tick marks", m_input);
}

void RecordingSurface::PSet(float x, float y, ColourValue colour)
{
    begin(Operation::PSet);
    requireWindow("PSet before any Scale of the press");
    finite(x, "PSet: x is not finite");
    finite(y, "PSet: y is not finite");
    check(colour == kRed, "PSet: a curve point that is not red", m_input);
    ++m_points;
    check(m_points <= m_limits.points, "more curve points than the window's curve runs hold",
          m_input);
}

void RecordingSurface::Print(std::string_view text)
{
    const bool afterMark = m_last == Operation::Line;
    begin(Operation::Print);
    requireWindow("Print before any Scale of the press");
    // A label is printed at the second point of its tick mark, right after the mark's line.
    check(afterMark, "Print that does not follow a tick mark's line", m_input);
    check(!text.empty() && text.size() <= kLongestLabel, "Print: no label's length", m_input);
    check(text.front() == ' ' || text.front() == '-', "Print: a label without its sign column",
          m_input);
    check(text.back() == ' ', "Print: a label without its trailing blank", m_input);
    check(hasDigit(text), "Print: a label without a digit", m_input);
    for (char c : text) {
        mix(static_cast<std::uint64_t>(static_cast<unsigned char>(c)));
    }
}

} // namespace zorvel::fuzz

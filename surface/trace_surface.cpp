#include "surface/trace_surface.h"

#include <algorithm>
#include <charconv>
#include <cstring>

namespace zorvel
{
namespace
{

// The most bytes one number's text takes: at most "-1.1754942e-38", since the plain layout is
// written only where it is no longer than the scientific one.
constexpr std::size_t kMostNumberBytes = 32;

// Writes `value` at `out` and returns the end: the standard library's shortest text that reads
// back as the same float, plain decimal or scientific, whichever is shorter (plain on a tie, and
// a whole number with its exact digits, "34789288"). Writes no more than kMostNumberBytes.
char *writeNumber(char *out, float value)
{
    return std::to_chars(out, out + kMostNumberBytes, value).ptr;
}

// The decimal digits of a colour, at most ten.
char *writeUnsigned(char *out, ColourValue value)
{
    return std::to_chars(out, out + kMostNumberBytes, value).ptr;
}

// The longest line but Print and Message: "Scale" and four numbers, each after a blank.
constexpr std::size_t kMostLineBytes = 5 + 4 * (1 + kMostNumberBytes) + 1;

// The piece of text handed to a sink at a time: large enough that writing it costs little per
// byte, small enough to stay in the processor's cache while it is written.
constexpr std::size_t kPieceBytes = 64 * 1024;

} // namespace

std::string traceNumber(float value)
{
    char buffer[kMostNumberBytes];
    return std::string(buffer, writeNumber(buffer, value));
}

TraceSurface::TraceSurface(TraceSink sink) : m_sink(std::move(sink))
{
    m_buffer.resize(kPieceBytes);
}

std::string TraceSurface::takeText()
{
    m_buffer.resize(m_textLength);
    m_textLength = 0;
    return std::move(m_buffer);
}

void TraceSurface::flush()
{
    if (m_sink && m_textLength > 0) {
        m_sink(text());
        m_textLength = 0;
    }
}

char *TraceSurface::makeSpaceFor(std::size_t bytes)
{
    flush();
    if (m_buffer.size() - m_textLength < bytes) {
        // Doubled, so that the text is copied a few times in all, not once a line; the new
        // space's zeros are written once, as the buffer grows.
        m_buffer.resize(std::max(2 * m_buffer.size(), m_textLength + std::max(bytes, kPieceBytes)));
    }
    return m_buffer.data() + m_textLength;
}

void TraceSurface::appendBytes(std::string_view bytes)
{
    char *out = spaceFor(bytes.size());
    std::memcpy(out, bytes.data(), bytes.size());
    commitUpTo(out + bytes.size());
}

void TraceSurface::numberLine(std::string_view name, float a, float b, float c, float d)
{
    char *out = spaceFor(kMostLineBytes);
    out = std::copy(name.begin(), name.end(), out);
    for (const float value : {a, b, c, d}) {
        *out++ = ' ';
        out = writeNumber(out, value);
    }
    *out++ = '\n';
    commitUpTo(out);
}

void TraceSurface::quotedLine(std::string_view name, std::string_view text)
{
    appendBytes(name);
    appendBytes(" \"");
    appendBytes(text);
    appendBytes("\"\n");
}

// The line of a point, written where it stands in the text: a press sets up to some hundred
// thousand of them.
void TraceSurface::pointLine(float x, float y, ColourValue colour)
{
    char *out = spaceFor(kMostLineBytes);
    std::memcpy(out, "PSet ", 5);
    out = writeNumber(out + 5, x);
    *out++ = ' ';
    out = writeNumber(out, y);
    *out++ = ' ';
    out = writeUnsigned(out, colour);
    *out++ = '\n';
    commitUpTo(out);
}

void TraceSurface::Cls()
{
    appendBytes("Cls\n");
}

void TraceSurface::Scale(float x1, float y1, float x2, float y2)
{
    numberLine("Scale", x1, y1, x2, y2);
}

void TraceSurface::Line(float x1, float y1, float x2, float y2)
{
    numberLine("Line", x1, y1, x2, y2);
}

void TraceSurface::PSet(float x, float y, ColourValue colour)
{
    pointLine(x, y, colour);
}

void TraceSurface::PSetRun(std::span<const CurvePoint> points, ColourValue colour)
{
    for (const CurvePoint &point : points) {
        pointLine(point.x, point.y, colour);
    }
}

void TraceSurface::Print(std::string_view text)
{
    quotedLine("Print", text);
}

void TraceSurface::message(std::string_view text)
{
    quotedLine("Message", text);
}

} // namespace zorvel

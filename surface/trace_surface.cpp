#include "surface/trace_surface.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <fmt/compile.h>
#include <fmt/format.h>

namespace zorvel
{
namespace
{

// The most that writing one number touches: its text, at most "-1.1754942e-38", and the spare
// bytes of the fixed-size copies that form it (see copyDigits).
constexpr std::size_t kMostNumberBytes = 32;

// Copies `count` digits (at most 16) to `out` as one copy of 16 bytes, which the compiler makes
// two moves where a copy of any length would be a call; returns the end of the digits. The
// bytes after them are scratch, overwritten by what follows or left beyond the text's end.
char *copyDigits(char *out, const char *from, int count)
{
    std::memcpy(out, from, 16);
    return out + count;
}

// The shortest decimal digits that read back as a positive finite float: d1 d2 ... dn (at most
// 9, no leading or trailing zero) with value d1.d2...dn * 10^exponent.
class ShortestDigits
{
public:
    // Read from fmt's "{}", which writes the shortest digits of the value (its Dragonbox) in a
    // layout of its own: plain for exponents from -4 to 15, padded with zeros, else scientific.
    // Only the digits and where the point stands are taken; the layout is done by writeNumber.
    explicit ShortestDigits(float magnitude)
    {
        char text[kMostNumberBytes];
        const char *const end = fmt::format_to(text, FMT_COMPILE("{}"), magnitude);
        int beforePoint = 0;
        bool point = false;
        const char *at = text;
        for (; at != end && *at != 'e'; ++at) {
            if (*at == '.') {
                point = true;
            } else if (m_count > 0 || *at != '0') {
                m_digits[m_count++] = *at;
                beforePoint += point ? 0 : 1;
            } else if (point) {
                --beforePoint; // a zero between the point and the first digit
            }
        }
        int power = 0;
        if (at != end) {
            std::from_chars(at + 1 + (at[1] == '+' ? 1 : 0), end, power);
        }
        while (m_digits[m_count - 1] == '0') {
            --m_count;
        }
        m_exponent = beforePoint - 1 + power;
    }

    int count() const { return m_count; }

    int exponent() const { return m_exponent; }

    // The first digit, with room after the last for a copy of 16 bytes from any of them.
    const char *digits() const { return m_digits; }

private:
    char m_digits[kMostNumberBytes + 16] = {};
    int m_count = 0;
    int m_exponent = 0;
};

// Whether fmt's "{}" text of `value`, `text` to `end`, is already the standard layout: fmt writes
// the same shortest digits, scientific below 1e-4 and from 1e16 up, where that is the shorter
// layout anyway, and plain between, padded with zeros where the value is whole. Plain is the
// longer layout only for "0.000d" (one digit) and for a whole number of more zeros than the
// exponent's four bytes save, and the padding differs from the exact digits only from 2^24 up.
bool standardLayout(const char *text, const char *end, float value)
{
    if (!std::isfinite(value) || value == 0) {
        return true; // inf, -inf, nan, 0, -0, as both write them
    }
    text += *text == '-' ? 1 : 0;
    const auto length = static_cast<int>(end - text);
    if (std::memchr(text, 'e', static_cast<std::size_t>(length)) != nullptr) {
        return true;
    }
    if (std::memchr(text, '.', static_cast<std::size_t>(length)) != nullptr) {
        return length != 6 || std::memcmp(text, "0.000", 5) != 0;
    }
    int count = length;
    while (text[count - 1] == '0') {
        --count;
    }
    const int scientificLength = count + (count > 1 ? 1 : 0) + 4;
    return length <= scientificLength && std::fabs(value) < 16777216.0f;
}

// Writes `value` at `out` in its shortest round-trip digits, laid out as std::to_chars lays out a
// float: plain decimal or scientific, whichever is shorter, plain on a tie; returns the end. The
// browser build's library has no std::to_chars for floats, so the digits are fmt's: its own text
// where that is the standard layout, as it mostly is, else laid out here from its digits. Writes
// no more than kMostNumberBytes bytes at `out`.
char *writeNumber(char *out, float value)
{
    char *const end = fmt::format_to(out, FMT_COMPILE("{}"), value);
    if (standardLayout(out, end, value)) {
        return end;
    }
    if (std::signbit(value)) {
        *out++ = '-';
    }
    const ShortestDigits shortest(std::fabs(value));
    const char *const digits = shortest.digits();
    const int count = shortest.count();
    const int exponent = shortest.exponent();

    const int magnitude = exponent < 0 ? -exponent : exponent;
    const int scientificLength = count + (count > 1 ? 1 : 0) + 2 + (magnitude >= 100 ? 3 : 2);
    const int plainLength =
        exponent >= count - 1 ? exponent + 1 : (exponent >= 0 ? count + 1 : count + 1 - exponent);
    if (plainLength <= scientificLength) {
        if (exponent >= count - 1) {
            // A whole number is written with its exact digits ("34789288", not "34789290"): of
            // the texts of that length it is the one nearest to the value.
            const double whole = std::fabs(static_cast<double>(value));
            if (whole == std::trunc(whole)) {
                // Below 1e13 here, so exact in an integer.
                return fmt::format_to(out, FMT_COMPILE("{}"), static_cast<std::uint64_t>(whole));
            }
            return fmt::format_to(out, FMT_COMPILE("{:.0f}"), whole);
        }
        if (exponent >= 0) {
            // d1...d(exponent+1) "." the rest: every digit copied, then the point put after the
            // first ones and the rest copied again one place on.
            const int before = exponent + 1;
            copyDigits(out, digits, before);
            out[before] = '.';
            return copyDigits(out + before + 1, digits + before, count - before);
        }
        // "0." and the zeros before d1: at most three, since plain is the shorter layout.
        std::memcpy(out, "0.0000", 6);
        return copyDigits(out + 1 - exponent, digits, count);
    }
    *out++ = digits[0];
    if (count > 1) {
        *out++ = '.';
        out = copyDigits(out, digits + 1, count - 1);
    }
    *out++ = 'e';
    *out++ = exponent < 0 ? '-' : '+';
    if (magnitude >= 100) {
        *out++ = static_cast<char>('0' + magnitude / 100);
    }
    *out++ = static_cast<char>('0' + magnitude % 100 / 10);
    *out++ = static_cast<char>('0' + magnitude % 10);
    return out;
}

// The decimal digits of a colour.
char *writeUnsigned(char *out, ColourValue value)
{
    return fmt::format_to(out, FMT_COMPILE("{}"), value);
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

#include "surface/trace_surface.h"

#include <algorithm>
#include <bit>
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
constexpr std::size_t kNumberRoom = 32;

// "00" "01" ... "99": the decimal digits are written two at a time.
constexpr char kDigitPairs[] = "00010203040506070809"
                               "10111213141516171819"
                               "20212223242526272829"
                               "30313233343536373839"
                               "40414243444546474849"
                               "50515253545556575859"
                               "60616263646566676869"
                               "70717273747576777879"
                               "80818283848586878889"
                               "90919293949596979899";

constexpr std::uint32_t kPowersOfTen[] = {1,      10,      100,      1000,      10000,
                                          100000, 1000000, 10000000, 100000000, 1000000000};

// How many decimal digits `value` has (1 for 0). 1233 / 4096 is just above log10(2), so the
// estimate from the bit width is the count or one short of it, and one comparison settles which.
// Setting the lowest bit changes no count (a power of ten above 1 is even) and makes 0 a 1.
int digitCount(std::uint32_t value)
{
    const std::uint32_t odd = value | 1;
    const int estimate = (std::bit_width(odd) * 1233) >> 12;
    return estimate + (odd >= kPowersOfTen[estimate] ? 1 : 0);
}

// The decimal digits of a 32-bit number: all ten places, leading zeros included, written two at
// a time, and room after them for a copy of 16 bytes from any digit.
class Places
{
public:
    explicit Places(std::uint32_t value) : m_count(digitCount(value))
    {
        // Split in halves and quarters first, so that the five pairs do not wait on each other.
        const std::uint32_t low = value % 100000000;
        const std::uint32_t upper = low / 10000;
        const std::uint32_t lower = low % 10000;
        pair(0, value / 100000000);
        pair(2, upper / 100);
        pair(4, upper % 100);
        pair(6, lower / 100);
        pair(8, lower % 100);
    }

    int count() const { return m_count; }

    // The first digit, leading zeros left out.
    const char *digits() const { return m_text + kPlaces - m_count; }

private:
    static constexpr int kPlaces = 10;

    void pair(int at, std::uint32_t twoDigits)
    {
        std::memcpy(m_text + at, kDigitPairs + 2 * twoDigits, 2);
    }

    int m_count;
    char m_text[kPlaces + 16];
};

// Copies `count` digits (at most 16) to `out` as one copy of 16 bytes, which the compiler makes
// two moves where a copy of any length would be a call; returns the end of the digits. The
// bytes after them are scratch, overwritten by what follows or left beyond the text's end.
char *copyDigits(char *out, const char *from, int count)
{
    std::memcpy(out, from, 16);
    return out + count;
}

char *writeUnsigned(char *out, std::uint32_t value)
{
    const Places places(value);
    return copyDigits(out, places.digits(), places.count());
}

// Writes `value` at `out` in its shortest round-trip digits, laid out as std::to_chars lays out a
// float: plain decimal or scientific, whichever is shorter, plain on a tie; returns the end. The
// digits are fmt's (its Dragonbox, which its own "{}" writes from; that layout keeps plain
// notation longer, so the layout is done here). A press writes some hundred thousand of these, so
// the digits are written once and moved to their places in copies of fixed size. Writes no more
// than kNumberRoom bytes at `out`.
char *writeNumber(char *out, float value)
{
    if (!std::isfinite(value)) { // inf, -inf, nan, as both write them
        return fmt::format_to(out, FMT_COMPILE("{}"), value);
    }
    if (std::signbit(value)) {
        *out++ = '-';
    }
    if (value == 0) {
        *out++ = '0';
        return out;
    }
    // value = significand * 10^power; d1 d2 ... dn are the significand's digits (at most 9, its
    // trailing zeros dropped), and exponent is that of d1: value = d1.d2...dn * 10^exponent.
    const auto shortest = fmt::detail::dragonbox::to_decimal(std::fabs(value));
    std::uint32_t significand = shortest.significand;
    int power = shortest.exponent;
    while (significand % 10 == 0) {
        significand /= 10;
        ++power;
    }
    const Places places(significand);
    const char *const digits = places.digits();
    const int count = places.count();
    const int exponent = power + count - 1;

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
    std::memcpy(out, kDigitPairs + 2 * (magnitude % 100), 2);
    return out + 2;
}

// The longest line but Print and Message: "Scale" and four numbers, each after a blank.
constexpr std::size_t kLineRoom = 5 + 4 * (1 + kNumberRoom) + 1;

// The piece of text handed to a sink at a time: large enough that writing it costs little per
// byte, small enough to stay in the processor's cache while it is formed.
constexpr std::size_t kPieceBytes = 64 * 1024;

} // namespace

std::string traceNumber(float value)
{
    char buffer[kNumberRoom];
    return std::string(buffer, writeNumber(buffer, value));
}

TraceSurface::TraceSurface(TraceSink sink) : m_sink(std::move(sink))
{
    m_buffer.resize(kPieceBytes);
}

std::string TraceSurface::takeText()
{
    m_buffer.resize(m_used);
    m_used = 0;
    return std::move(m_buffer);
}

void TraceSurface::handRest()
{
    if (m_sink && m_used > 0) {
        m_sink(text());
        m_used = 0;
    }
}

char *TraceSurface::makeRoom(std::size_t bytes)
{
    handRest();
    if (m_buffer.size() - m_used < bytes) {
        // Doubled, so that the text is copied a few times in all, not once a line; the new
        // room's zeros are written once, as the buffer grows.
        m_buffer.resize(std::max(2 * m_buffer.size(), m_used + std::max(bytes, kPieceBytes)));
    }
    return m_buffer.data() + m_used;
}

void TraceSurface::append(std::string_view bytes)
{
    char *out = room(bytes.size());
    std::memcpy(out, bytes.data(), bytes.size());
    formed(out + bytes.size());
}

void TraceSurface::numbers(std::string_view name, float a, float b, float c, float d)
{
    char *out = room(kLineRoom);
    out = std::copy(name.begin(), name.end(), out);
    for (const float value : {a, b, c, d}) {
        *out++ = ' ';
        out = writeNumber(out, value);
    }
    *out++ = '\n';
    formed(out);
}

void TraceSurface::quoted(std::string_view name, std::string_view text)
{
    append(name);
    append(" \"");
    append(text);
    append("\"\n");
}

// The line of a point, formed where it stands in the text: a press sets up to some hundred
// thousand of them.
void TraceSurface::pset(float x, float y, ColourValue colour)
{
    char *out = room(kLineRoom);
    std::memcpy(out, "PSet ", 5);
    out = writeNumber(out + 5, x);
    *out++ = ' ';
    out = writeNumber(out, y);
    *out++ = ' ';
    out = writeUnsigned(out, colour);
    *out++ = '\n';
    formed(out);
}

void TraceSurface::Cls()
{
    append("Cls\n");
}

void TraceSurface::Scale(float x1, float y1, float x2, float y2)
{
    numbers("Scale", x1, y1, x2, y2);
}

void TraceSurface::Line(float x1, float y1, float x2, float y2)
{
    numbers("Line", x1, y1, x2, y2);
}

void TraceSurface::PSet(float x, float y, ColourValue colour)
{
    pset(x, y, colour);
}

void TraceSurface::PSetRun(std::span<const CurvePoint> points, ColourValue colour)
{
    for (const CurvePoint &point : points) {
        pset(point.x, point.y, colour);
    }
}

void TraceSurface::Print(std::string_view text)
{
    quoted("Print", text);
}

void TraceSurface::message(std::string_view text)
{
    quoted("Message", text);
}

} // namespace zorvel

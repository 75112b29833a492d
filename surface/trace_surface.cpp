#include "surface/trace_surface.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <fmt/compile.h>
#include <fmt/format.h>

namespace zorvel
{
namespace
{

// The longest trace number, "-1.1754942e-38", with room to spare.
constexpr std::size_t kNumberRoom = 24;

// Writes `value` at `out` in its shortest round-trip digits, laid out as std::to_chars lays out a
// float: plain decimal or scientific, whichever is shorter, plain on a tie; returns the end. The
// digits are fmt's (its Dragonbox, which its own "{}" writes from; that layout keeps plain
// notation longer, so the layout is done here).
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
    // value = significand * 10^power; d1 d2 ... dn are the significand's digits, and exponent is
    // that of d1: value = d1.d2...dn * 10^exponent.
    const auto shortest = fmt::detail::dragonbox::to_decimal(std::fabs(value));
    char digits[kNumberRoom];
    int count =
        static_cast<int>(fmt::format_to(digits, FMT_COMPILE("{}"), shortest.significand) - digits);
    const int exponent = shortest.exponent + count - 1;
    while (count > 1 && digits[count - 1] == '0') {
        --count;
    }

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
            out = std::copy(digits, digits + exponent + 1, out);
            *out++ = '.';
            return std::copy(digits + exponent + 1, digits + count, out);
        }
        *out++ = '0';
        *out++ = '.';
        std::memset(out, '0', static_cast<std::size_t>(-exponent - 1));
        out += -exponent - 1;
        return std::copy(digits, digits + count, out);
    }
    *out++ = digits[0];
    if (count > 1) {
        *out++ = '.';
        out = std::copy(digits + 1, digits + count, out);
    }
    *out++ = 'e';
    *out++ = exponent < 0 ? '-' : '+';
    if (magnitude >= 100) {
        *out++ = static_cast<char>('0' + magnitude / 100);
    }
    *out++ = static_cast<char>('0' + magnitude / 10 % 10);
    *out++ = static_cast<char>('0' + magnitude % 10);
    return out;
}

} // namespace

std::string traceNumber(float value)
{
    char buffer[kNumberRoom];
    return std::string(buffer, writeNumber(buffer, value));
}

void TraceSurface::number(float value)
{
    char buffer[kNumberRoom + 1];
    buffer[0] = ' ';
    m_text.append(buffer, writeNumber(buffer + 1, value));
}

void TraceSurface::quoted(std::string_view text)
{
    m_text += " \"";
    m_text += text;
    m_text += "\"\n";
}

void TraceSurface::Cls()
{
    m_text += "Cls\n";
}

void TraceSurface::Scale(float x1, float y1, float x2, float y2)
{
    m_text += "Scale";
    number(x1);
    number(y1);
    number(x2);
    number(y2);
    m_text += '\n';
}

void TraceSurface::Line(float x1, float y1, float x2, float y2)
{
    m_text += "Line";
    number(x1);
    number(y1);
    number(x2);
    number(y2);
    m_text += '\n';
}

// A press sets up to some hundred thousand points: each line is formed in place and appended at
// once.
void TraceSurface::PSet(float x, float y, ColourValue colour)
{
    char line[80] = "PSet ";
    char *end = writeNumber(line + 5, x);
    *end++ = ' ';
    end = writeNumber(end, y);
    *end++ = ' ';
    end = fmt::format_to(end, FMT_COMPILE("{}"), colour);
    *end++ = '\n';
    m_text.append(line, end);
}

void TraceSurface::Print(std::string_view text)
{
    m_text += "Print";
    quoted(text);
}

void TraceSurface::message(std::string_view text)
{
    m_text += "Message";
    quoted(text);
}

} // namespace zorvel

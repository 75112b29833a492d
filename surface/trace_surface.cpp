#include "surface/trace_surface.h"

#include <algorithm>
#include <cmath>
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
// float: plain decimal or scientific, whichever is shorter, plain on a tie. fmt finds the digits
// (its own layout keeps plain notation longer), and this lays them out; returns the end.
char *writeNumber(char *out, float value)
{
    char shortest[kNumberRoom];
    const char *end = fmt::format_to(shortest, FMT_COMPILE("{}"), value);
    const char *p = shortest;
    if (*p == '-') {
        *out++ = *p++;
    }
    if (*p < '0' || *p > '9') { // inf, nan
        return std::copy(p, end, out);
    }

    // The significant digits d1 d2 ... dn and the exponent of d1: value = d1.d2...dn * 10^exponent.
    char digits[kNumberRoom];
    int count = 0;
    int exponent = 0;
    const char *e = std::find(p, end, 'e');
    int beforePoint = 0;
    bool pointSeen = false;
    for (const char *c = p; c != e; ++c) {
        if (*c == '.') {
            pointSeen = true;
        } else {
            if (!pointSeen) {
                ++beforePoint;
            }
            if (count == 0 && *c == '0') {
                --beforePoint; // a leading zero: it moves the first digit right
                continue;
            }
            digits[count++] = *c;
        }
    }
    while (count > 0 && digits[count - 1] == '0') {
        --count;
    }
    if (count == 0) {
        *out++ = '0';
        return out;
    }
    exponent = beforePoint - 1;
    if (e != end) {
        const bool negative = e[1] == '-';
        int written = 0;
        for (const char *c = e + 2; c != end; ++c) {
            written = written * 10 + (*c - '0');
        }
        exponent += negative ? -written : written;
    }

    const int magnitude = exponent < 0 ? -exponent : exponent;
    const int scientificLength = count + (count > 1 ? 1 : 0) + 2 + (magnitude >= 100 ? 3 : 2);
    const int plainLength =
        exponent >= count - 1 ? exponent + 1 : (exponent >= 0 ? count + 1 : count + 1 - exponent);
    if (plainLength <= scientificLength) {
        if (exponent >= count - 1) {
            // A whole number is written with its exact digits ("34789288", not "34789290"): of
            // the texts of that length it is the one nearest to the value.
            return fmt::format_to(out, FMT_COMPILE("{:.0f}"),
                                  std::fabs(static_cast<double>(value)));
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

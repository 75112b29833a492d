#include "surface/trace_surface.h"

#include <charconv>

namespace zorvel
{

void TraceSurface::number(float value)
{
    char buffer[32];
    buffer[0] = ' ';
    const auto end = std::to_chars(buffer + 1, buffer + sizeof buffer, value);
    m_text.append(buffer, end.ptr);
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
    char *end = std::to_chars(line + 5, line + 32, x).ptr;
    *end++ = ' ';
    end = std::to_chars(end, end + 24, y).ptr;
    *end++ = ' ';
    end = std::to_chars(end, end + 12, colour).ptr;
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

#include "surface/trace_surface.h"

#include <charconv>

namespace zorvel
{

std::string traceNumber(float value)
{
    char buffer[32];
    const auto end = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, end.ptr);
}

void TraceSurface::number(float value)
{
    m_text += ' ';
    m_text += traceNumber(value);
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

void TraceSurface::PSet(float x, float y, ColourValue colour)
{
    m_text += "PSet";
    number(x);
    number(y);
    m_text += ' ';
    m_text += std::to_string(colour);
    m_text += '\n';
}

void TraceSurface::Print(std::string_view text)
{
    m_text += "Print";
    quoted(text);
}

void TraceSurface::showMessage(std::string_view text)
{
    m_text += "Message";
    quoted(text);
}

} // namespace zorvel

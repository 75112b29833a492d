#pragma once

// A surface that draws nothing and records every operation as one trace line, in the order
// carried out: "Cls", "Scale X1 Y1 X2 Y2", "Line X1 Y1 X2 Y2", "PSet X Y COLOUR", "Print "TEXT"",
// and "Message "TEXT"" for the message a press ends with. Numbers are written in the shortest form
// that reads back as the same single-precision value.

#include "surface/plot_surface.h"

#include <string>

namespace zorvel
{

class TraceSurface final : public PlotSurface
{
public:
    void Cls() override;
    void Scale(float x1, float y1, float x2, float y2) override;
    void Line(float x1, float y1, float x2, float y2) override;
    void PSet(float x, float y, ColourValue colour) override;
    void Print(std::string_view text) override;

    // The line of the message box's text, written after the press's operations.
    void message(std::string_view text);

    // Every line so far, each ending in '\n'.
    const std::string &text() const { return m_text; }

private:
    void number(float value);
    void quoted(std::string_view text);

    std::string m_text;
};

} // namespace zorvel

#pragma once

// A surface that draws nothing and records every operation as one trace line, in the order
// carried out: "Cls", "Scale X1 Y1 X2 Y2", "Line X1 Y1 X2 Y2", "PSet X Y COLOUR", "Print "TEXT"",
// and "Message "TEXT"" for the message a press ends with. Numbers are written in the shortest form
// that reads back as the same single-precision value.

#include "surface/plot_surface.h"

#include <functional>
#include <string>
#include <string_view>

namespace zorvel
{

// Where a trace goes while it is written: handed the text in pieces, in order, which together
// are the whole trace.
using TraceSink = std::function<void(std::string_view piece)>;

class TraceSurface final : public PlotSurface
{
public:
    // The trace is kept whole, in text().
    TraceSurface() = default;
    // The trace is handed to `sink` in pieces of up to 64 KiB as it is written (larger only where
    // a label is), and the last piece by flush(): a press of a hundred thousand points is never
    // held whole.
    explicit TraceSurface(TraceSink sink);

    void Cls() override;
    void Scale(float x1, float y1, float x2, float y2) override;
    void Line(float x1, float y1, float x2, float y2) override;
    void PSet(float x, float y, ColourValue colour) override;
    void Print(std::string_view text) override;
    void PSetRun(std::span<const CurvePoint> points, ColourValue colour) override;

    // The line of the message box's text, written after the press's operations.
    void message(std::string_view text);

    // Every line written and not yet handed to the sink (without one, every line so far), each
    // ending in '\n'.
    std::string_view text() const { return std::string_view(m_buffer.data(), m_textLength); }

    // The whole text of a trace kept whole, taken out of the surface, which is then empty.
    std::string takeText();

    // Hands every line not yet handed to the sink.
    void flush();

private:
    // Where the next line starts, with at least `bytes` free bytes from there: made, when there
    // are fewer, by handing the text to the sink or growing the buffer. What is written there
    // joins the text by commitUpTo.
    char *spaceFor(std::size_t bytes)
    {
        return m_buffer.size() - m_textLength >= bytes ? m_buffer.data() + m_textLength
                                                       : makeSpaceFor(bytes);
    }

    char *makeSpaceFor(std::size_t bytes);

    // The bytes written up to `end` join the text.
    void commitUpTo(const char *end)
    {
        m_textLength = static_cast<std::size_t>(end - m_buffer.data());
    }

    void appendBytes(std::string_view bytes);
    void numberLine(std::string_view name, float a, float b, float c, float d);
    void quotedLine(std::string_view name, std::string_view text);
    void pointLine(float x, float y, ColourValue colour);

    // The text is the first m_textLength bytes; the rest is space for the lines to come, written
    // in place.
    std::string m_buffer;
    std::size_t m_textLength = 0;
    TraceSink m_sink;
};

// The shortest text that reads back as exactly `value` ("-0" for the negative zero), laid out as
// the trace lines write their numbers.
std::string traceNumber(float value);

} // namespace zorvel

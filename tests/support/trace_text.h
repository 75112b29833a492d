#pragma once

// The texts of a trace as the tests write their expected values out by hand: the number form,
// the tick labels of integer marks, and the line of each operation. They are the trace format
// written down once for every test, never the program's own formatting.

#include <charconv>
#include <cstdlib>
#include <ostream>
#include <string>
#include <string_view>

namespace zorvel::test
{

// A trace number: the shortest form that reads back as the same single-precision value.
inline std::string numberText(float value)
{
    char buffer[32];
    const auto end = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, end.ptr);
}

// The label of an integer mark: a sign column (a minus, or one blank), the digits and one
// trailing blank: " 7 ", "-13 ", " 0 ".
inline std::string tickLabel(int value)
{
    return (value < 0 ? "-" : " ") + std::to_string(std::abs(value)) + " ";
}

// The lines of the operations, each with its newline: "Scale -13 39 13 13\n".
inline std::string scaleOp(float x1, float y1, float x2, float y2)
{
    return "Scale " + numberText(x1) + ' ' + numberText(y1) + ' ' + numberText(x2) + ' ' +
           numberText(y2) + '\n';
}

// A Line with its numbers as they stand in the trace ("-3.14", or a row's "7.59375").
inline std::string lineOp(std::string_view x1, std::string_view y1, std::string_view x2,
                          std::string_view y2)
{
    std::string line = "Line ";
    for (const std::string_view number : {x1, y1, x2, y2}) {
        line.append(number).push_back(' ');
    }
    line.back() = '\n';
    return line;
}

inline std::string lineOp(float x1, float y1, float x2, float y2)
{
    return lineOp(numberText(x1), numberText(y1), numberText(x2), numberText(y2));
}

inline std::string printOp(std::string_view label)
{
    return "Print \"" + std::string(label) + "\"\n";
}

// The label's line of an integer mark: Print " 7 ".
inline std::string printLine(int value)
{
    return printOp(tickLabel(value));
}

// A point in the colour of the curve (255, red).
inline std::string psetOp(float x, float y)
{
    return "PSet " + numberText(x) + ' ' + numberText(y) + " 255\n";
}

inline std::string messageOp(std::string_view text)
{
    return "Message \"" + std::string(text) + "\"\n";
}

// Integer marks from `from` to `to`, both included: an x run counts up and a y run down, and a
// run whose start lies beyond its end draws nothing.
struct MarkRun {
    int from;
    int to;
};

// A run in a failed row of a table: -13..-1.
inline void PrintTo(const MarkRun &run, std::ostream *out)
{
    *out << run.from << ".." << run.to;
}

// The marks of an x run, counting up, each the line (i, y1)-(i, y2) and its label.
inline std::string xMarks(const MarkRun &run, float y1, float y2)
{
    std::string t;
    for (int i = run.from; i <= run.to; ++i) {
        t += lineOp(static_cast<float>(i), y1, static_cast<float>(i), y2) + printLine(i);
    }
    return t;
}

// The marks of a y run, counting down, each the line (x1, i)-(x2, i) and its label.
inline std::string yMarks(const MarkRun &run, float x1, float x2)
{
    std::string t;
    for (int i = run.from; i >= run.to; --i) {
        t += lineOp(x1, static_cast<float>(i), x2, static_cast<float>(i)) + printLine(i);
    }
    return t;
}

} // namespace zorvel::test

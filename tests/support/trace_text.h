#pragma once

// The texts of a trace as the tests write their expected values out by hand: the number form
// and the tick labels of integer marks. They are the rule written down once for every test,
// never the program's own formatting.

#include <charconv>
#include <cstdlib>
#include <string>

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

// The label's line in a trace: Print " 7 ".
inline std::string printLine(int value)
{
    return "Print \"" + tickLabel(value) + "\"\n";
}

} // namespace zorvel::test

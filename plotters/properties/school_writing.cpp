/*
 * Turns computed values into the Russian phrases, intervals and table cells of a function's
 * properties, and gathers them in a FunctionProperties. Small builders make the text of a number,
 * interval or union; addLine, addTableColumn and constantFunction store such text in the
 * structure, orderKeyPoints sorts its points, and propertiesText flattens the lines and table to
 * plain text. The wording and number format are fixed when an entry is added, so the last step
 * only joins strings.
 */
#include "plotters/properties/school_writing.h"

#include <algorithm>

namespace zorvel
{

// The value is taken from the rational when there is one, so number and text agree; fallback is
// then ignored. The "≈" appears only when no exact form is given.
WrittenValue writtenValue(const NumberWriter &writer, const std::optional<Rational> &exact,
                          double fallback)
{
    if (exact) {
        return {exact->toDouble(), writer.exact(*exact)};
    }
    return {fallback, "≈ " + writer.approximate(fallback)};
}

std::string interval(std::string_view from, std::string_view to, bool fromClosed, bool toClosed)
{
    std::string text = fromClosed ? "[" : "(";
    text += from;
    text += "; ";
    text += to;
    text += toClosed ? "]" : ")";
    return text;
}

std::string pointText(std::string_view x, std::string_view y)
{
    std::string text = "(";
    text += x;
    text += "; ";
    text += y;
    text += ")";
    return text;
}

std::string unionOf(const std::vector<std::string> &parts)
{
    std::string text;
    for (const std::string &part : parts) {
        if (!text.empty()) {
            text += " ∪ ";
        }
        text += part;
    }
    return text;
}

std::string whereX(const std::vector<std::string> &parts)
{
    return parts.empty() ? std::string("нет таких x") : "при x ∈ " + unionOf(parts);
}

// Neither leaves the switch and shares the last return, which also gives the function a result for
// a value outside the enumeration.
std::string parityText(Parity parity)
{
    switch (parity) {
    case Parity::Even:
        return "чётная";
    case Parity::Odd:
        return "нечётная";
    case Parity::Both:
        return "чётная и нечётная";
    case Parity::Neither:
        break;
    }
    return "ни чётная, ни нечётная";
}

void addLine(FunctionProperties &properties, std::string_view name, std::string value)
{
    properties.lines.push_back({std::string(name), std::move(value)});
}

// Intervals are joined by "и на" rather than "∪", because a function monotonic on each of two
// intervals need not be so on their union: 1/x falls on both sides of 0 but not across them.
std::string onIntervals(const std::vector<std::string> &parts)
{
    if (parts.empty()) {
        return "ни на каком промежутке";
    }
    std::string text = "на ";
    for (std::size_t i = 0; i < parts.size(); ++i) {
        text += i == 0 ? "" : " и на ";
        text += parts[i];
    }
    return text;
}

std::string sentenceStart(std::string words)
{
    if (words.empty()) {
        return words;
    }
    // Read as unsigned because plain char may be signed, and a byte such as 0xD0 would then
    // compare as negative.
    auto &first = reinterpret_cast<unsigned char &>(words[0]);
    if (first >= 'a' && first <= 'z') {
        first = static_cast<unsigned char>(first - 'a' + 'A');
    } else if (words.size() >= 2) {
        auto &second = reinterpret_cast<unsigned char &>(words[1]);
        // Russian letters take two UTF-8 bytes, and the capitals lie in three patterns. "а" (D0
        // B0) becomes "А" (D0 90) by the second byte alone; "р" (D1 80) becomes "Р" (D0 A0),
        // changing both bytes; "ё" (D1 91) lies outside those runs and is mapped by itself. Other
        // first characters stay as they are.
        if (first == 0xD0 && second >= 0xB0 && second <= 0xBF) { // а … п
            second = static_cast<unsigned char>(second - 0x20);
        } else if (first == 0xD1 && second >= 0x80 && second <= 0x8F) { // р … я
            first = 0xD0;
            second = static_cast<unsigned char>(second + 0x20);
        } else if (first == 0xD1 && second == 0x91) { // ё
            first = 0xD0;
            second = 0x81;
        }
    }
    return words;
}

// yValue alone decides whether the function is defined at x; an exact y passed without it is
// ignored and the cell shows the dash.
void addTableColumn(FunctionProperties &properties, const NumberWriter &writer, const Rational &x,
                    const std::optional<Rational> &y, std::optional<double> yValue)
{
    properties.table.push_back({x.toDouble(), yValue, writer.exact(x),
                                yValue ? writtenValue(writer, y, *yValue).text : "—"});
}

// Signs, zeros and parity follow value while the text follows exact, so the two must describe the
// same number. Zero is the special case: each x is a zero, both sign lines say there is no such x,
// and the function is both even and odd.
void constantFunction(FunctionProperties &properties, const NumberWriter &writer,
                      const std::optional<Rational> &exact, double value)
{
    const WrittenValue b = writtenValue(writer, exact, value);
    const std::string all(kAllReals);
    addLine(properties, property::kDomain, "D(y) = " + all);
    addLine(properties, property::kRange, "E(y) = {" + b.text + "}");
    addLine(properties, property::kZeros, value == 0 ? "любое x" : "нет");
    addLine(properties, property::kYAxis, pointText("0", b.text));
    addLine(properties, property::kPositive,
            whereX(value > 0 ? std::vector{all} : std::vector<std::string>{}));
    addLine(properties, property::kNegative,
            whereX(value < 0 ? std::vector{all} : std::vector<std::string>{}));
    addLine(properties, property::kConstant, "на " + all);
    addLine(properties, property::kParity, parityText(value == 0 ? Parity::Both : Parity::Even));
    // This is the only key point, even for y = 0, where listing the zeros would have no end.
    properties.keyPoints.push_back({KeyPointKind::YAxis, 0, b.value, "0", b.text});
    for (int x = -2; x <= 2; ++x) {
        properties.table.push_back({static_cast<double>(x), b.value, writer.exact({x, 1}), b.text});
    }
    properties.summary =
        value == 0 ? std::string("прямая совпадает с осью x")
                   : "прямая y = " + NumberWriter::spoken(b.text) + ", параллельная оси x";
}

// Sorting by kind within one x puts the kind declared first in front, and std::unique keeps the
// first of equal neighbours. For y = x² the vertex, zero and y-axis points all lie at (0; 0), and
// the vertex remains. Reordering the KeyPointKind enumerators would change which one survives.
void orderKeyPoints(FunctionProperties &properties)
{
    std::vector<KeyPoint> &points = properties.keyPoints;
    std::sort(points.begin(), points.end(), [](const KeyPoint &a, const KeyPoint &b) {
        return a.x < b.x || (a.x == b.x && a.kind < b.kind);
    });
    // Coordinates are compared exactly, so points that differ by a rounding error both stay.
    points.erase(
        std::unique(points.begin(), points.end(),
                    [](const KeyPoint &a, const KeyPoint &b) { return a.x == b.x && a.y == b.y; }),
        points.end());
}

std::string keyPointWord(KeyPointKind kind)
{
    switch (kind) {
    case KeyPointKind::Vertex:
        return "вершина";
    case KeyPointKind::Zero:
        return "нуль функции";
    case KeyPointKind::YAxis:
        return "пересечение с осью y";
    case KeyPointKind::Maximum:
        return "максимум";
    case KeyPointKind::Minimum:
        return "минимум";
    case KeyPointKind::Anchor:
        break;
    }
    return "опорная точка";
}

std::vector<std::string> propertyLinesText(const FunctionProperties &properties)
{
    std::vector<std::string> lines;
    lines.reserve(properties.lines.size());
    for (const PropertyLine &line : properties.lines) {
        lines.push_back(line.name + ": " + line.value);
    }
    return lines;
}

std::string propertiesText(const FunctionProperties &properties)
{
    std::string text = properties.notation + "\n";
    for (const std::string &line : propertyLinesText(properties)) {
        text += line + "\n";
    }
    // An empty table drops its heading too. Both rows grow in one loop, which keeps each y under
    // its own x.
    if (!properties.table.empty()) {
        std::string xs = "x";
        std::string ys = "y";
        for (const TableColumn &column : properties.table) {
            xs += " | " + column.xText;
            ys += " | " + column.yText;
        }
        text += "Таблица значений:\n" + xs + "\n" + ys + "\n";
    }
    return text;
}

} // namespace zorvel

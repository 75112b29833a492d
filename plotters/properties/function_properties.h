#pragma once

// What a pupil writes down about the function a press drew, for the values the press read: its
// properties as a school writes them («D(y) = (−∞; +∞)», «вершина (1; −4)»), its key points and
// a table of values. Exact where the typed numbers allow (the values read are the decimals typed,
// so vertices, zeros and intercepts are rationals or square roots of rationals); a decimal with
// «≈» where the exact form would not fit or would mean nothing to a pupil.

#include "numbers/locale_facts.h"

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace zorvel
{

// One property: what it is and what it says ("Область значений", "E(y) = [−4; +∞)").
struct PropertyLine {
    std::string name;
    std::string value;
};

enum class KeyPointKind { Vertex, Zero, YAxis, Maximum, Minimum, Anchor };

// A point a pupil looks for on the graph, with its coordinates as the properties write them.
struct KeyPoint {
    KeyPointKind kind;
    double x;
    double y;
    std::string xText;
    std::string yText;
    // Whether the curve lies above the point on both sides of it (a least value): its label is
    // then written below it, where the curve is not.
    bool lowest = false;
};

// One column of the table of values: x, and y where the function is defined there ("—" where it
// is not).
struct TableColumn {
    double x;
    std::optional<double> y;
    std::string xText;
    std::string yText;
};

struct FunctionProperties {
    // The function in school notation ("y = x² − 2x − 3").
    std::string notation;
    std::vector<PropertyLine> lines;
    // The key points with x in the span the properties were asked for (series of a periodic
    // function are cut to it; the others are all listed), in the order of x.
    std::vector<KeyPoint> keyPoints;
    std::vector<TableColumn> table;
    // The two or three properties a pupil needs first, in words a screen reader says well
    // ("ветви вверх, вершина в точке 1; минус 4, нули: минус 1 и 3").
    std::string summary;
};

// The span of x in which a periodic function's key points are listed.
struct KeySpan {
    double xFrom;
    double xTo;
};

// The words every front end shows where the last press drew no curve, so there is nothing to
// tell of it.
inline constexpr std::string_view kNoPropertiesWords =
    "Свойства появятся, когда будет построен график функции.";

// The word of a key point as a pupil hears it ("вершина", "нуль функции").
std::string keyPointWord(KeyPointKind kind);

// The properties as plain text, one property a line («Область определения: D(y) = (−∞; +∞)»),
// then the table of values as two rows ("x | −2 | −1 | 0", "y | …").
std::string propertiesText(const FunctionProperties &properties);

// The property lines of propertiesText, one property each («Вершина: (1; −4)»): what a
// worksheet's answer cell prints under its picture.
std::vector<std::string> propertyLinesText(const FunctionProperties &properties);

} // namespace zorvel

#pragma once

// The pieces every window's properties are written from, as a school writes them: a number with
// its value, intervals with «;», points «(1; −4)», unions with «∪», and the property lines'
// names. One place, so that every window writes «D(y) = (−∞; +∞)» alike.

#include "plotters/properties/exact_number.h"
#include "plotters/properties/function_properties.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace zorvel
{

// A number as written, with its value (for ordering, for the view and for the tests).
struct WrittenValue {
    double value;
    std::string text;
};

// The exact text of `exact` where it is known, else "≈ …" of `fallback`.
WrittenValue writtenValue(const NumberWriter &writer, const std::optional<Rational> &exact,
                          double fallback);

inline constexpr std::string_view kMinusInfinity = "−∞";
inline constexpr std::string_view kPlusInfinity = "+∞";
inline constexpr std::string_view kAllReals = "(−∞; +∞)";

// "(a; b)", "[a; b]", "(−∞; a]" …: the brackets by whether each end belongs to the interval.
std::string interval(std::string_view from, std::string_view to, bool fromClosed = false,
                     bool toClosed = false);

// "(x; y)".
std::string pointText(std::string_view x, std::string_view y);

// The parts joined by " ∪ ".
std::string unionOf(const std::vector<std::string> &parts);

// "при x ∈ …", or «нет таких x» where there are no parts.
std::string whereX(const std::vector<std::string> &parts);

// The property lines' names, one spelling each.
namespace property
{
inline constexpr std::string_view kDomain = "Область определения";
inline constexpr std::string_view kRange = "Область значений";
inline constexpr std::string_view kZeros = "Нули функции";
inline constexpr std::string_view kYAxis = "Пересечение с осью y";
inline constexpr std::string_view kPositive = "y > 0";
inline constexpr std::string_view kNegative = "y < 0";
inline constexpr std::string_view kIncreasing = "Возрастает";
inline constexpr std::string_view kDecreasing = "Убывает";
inline constexpr std::string_view kConstant = "Постоянна";
inline constexpr std::string_view kParity = "Чётность";
inline constexpr std::string_view kBranches = "Ветви параболы";
inline constexpr std::string_view kVertex = "Вершина";
inline constexpr std::string_view kAxisOfSymmetry = "Ось симметрии";
inline constexpr std::string_view kDiscriminant = "Дискриминант";
inline constexpr std::string_view kLeast = "Наименьшее значение";
inline constexpr std::string_view kGreatest = "Наибольшее значение";
inline constexpr std::string_view kAsymptotes = "Асимптоты";
inline constexpr std::string_view kAsymptote = "Асимптота";
inline constexpr std::string_view kThrough = "График проходит через точку";
inline constexpr std::string_view kPeriod = "Период";
inline constexpr std::string_view kSlope = "Угловой коэффициент";
} // namespace property

enum class Parity { Even, Odd, Both, Neither };

std::string parityText(Parity parity);

// Adds a line to `properties`.
void addLine(FunctionProperties &properties, std::string_view name, std::string value);

// "на I" for a non-empty list of intervals, else «ни на каком промежутке».
std::string onIntervals(const std::vector<std::string> &parts);

// The key points in the order of x; of two at one place the first kind of KeyPointKind stays
// (a vertex on the y axis is the vertex).
void orderKeyPoints(FunctionProperties &properties);

// `words` with its first letter capital, as a sentence starts (Latin and Russian letters).
std::string sentenceStart(std::string words);

// A column of the table of values at the rational x: y written exactly where it is known, "—"
// where the function has no value there (no yValue).
void addTableColumn(FunctionProperties &properties, const NumberWriter &writer, const Rational &x,
                    const std::optional<Rational> &y, std::optional<double> yValue);

// The one line of a constant function y = value: its range, zeros, signs and parity, its table
// at x = −2 … 2 and its point on the y axis. Used by the constant and linear windows for k = 0
// and by the trigonometric ones for k = 0.
void constantFunction(FunctionProperties &properties, const NumberWriter &writer,
                      const std::optional<Rational> &exact, double value);

} // namespace zorvel

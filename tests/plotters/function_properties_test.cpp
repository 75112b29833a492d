/*
 * Runs hand-computed tables of functions through the rules that describe them and compares the
 * Russian text and numbers that come back. Each parameterised row names a rule, a button index and
 * coefficients; the rule returns an optional result, and the tests read its property lines or
 * value table only after asserting that it exists. Table ordinates are checked twice: numerically
 * against a plain C++ version of the function, and as text against the cells a school would write.
 * Separate tests cover input that yields no function, very large coefficients, key points within a
 * view, decimal rounding and the spoken summary.
 */
#include "plotters/constanta.h"
#include "plotters/kvadrat/kvadrat.h"
#include "plotters/linia.h"
#include "plotters/logarifm.h"
#include "plotters/pokazatel.h"
#include "plotters/properties/exact_number.h"
#include "plotters/properties/function_properties.h"
#include "plotters/stepen.h"
#include "plotters/trigonometr.h"
#include "tests/support/param_name.h"

#include <cmath>
#include <gtest/gtest.h>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

namespace zorvel::test
{
namespace
{

// The functions the windows plot, for checking a table's ordinates against the function.
double quadratic(const std::vector<float> &v, double x)
{
    // Coefficients run from the highest power down, so a row must supply three. Each float is
    // widened to double when it meets x or the running sum, which keeps the result precise enough
    // for the 1e-9 tolerance used below. With {1, -2, -3} and x = 4 this gives 16 − 8 − 3 = 5, the
    // last cell of the parabola's table.
    return v[0] * x * x + v[1] * x + v[2];
}

double line(const std::vector<float> &v, double x)
{
    // Slope first, then intercept: {0.5, 3} at x = −2 gives −1 + 3 = 2.
    return v[0] * x + v[1];
}

double sine(const std::vector<float> &v, double x)
{
    // The coefficient multiplies the argument, not the result, so it changes the period and leaves
    // the range alone: with {2}, x = π/12 gives sin(π/6) = 1/2.
    return std::sin(v[0] * x);
}

// One function with the properties expected of it. The lines may be a selection: a property the
// rule writes but the row omits is not checked, so a row can concentrate on what is special about
// its coefficients.
struct PropertiesCase {
    const char *name;
    PropertiesOf rule;
    // Matters for the trigonometric rows, where 0, 1 and 2 go with sine, cosine and tangent; the
    // other rows pass 0. It has to agree with the function given at the end of the row.
    int buttonIndex;
    // Passed both to the rule and to the row's own function, so the order and number of
    // coefficients must suit the two of them.
    std::vector<float> values;
    // The lines worked out by hand: a property's name and its whole value.
    std::vector<std::pair<std::string, std::string>> lines;
    // The function itself, for the table's ordinates.
    double (*function)(const std::vector<float> &, double);
};

// GoogleTest finds this overload by argument-dependent lookup and prints the row's name in place
// of a dump of the struct's bytes, so it must stay in the same namespace as the struct.
void PrintTo(const PropertiesCase &row, std::ostream *out)
{
    *out << row.name;
}

// Makes the expected texts use a decimal comma, as in «−4,5». The second string is a no-break
// space, written as an escape because it looks like an ordinary space in an editor.
const LocaleFacts kComma{",", "\u00a0"};
// Slightly narrower than [−π; π], which decides whether points at ±π count as inside. The
// parameterised tests pass it for the other functions too, and property lines are not cut to it:
// the parabola with vertex (20; −400) still has to state that vertex.
constexpr KeySpan kTrigonometricView{-3.14, 3.14};

// clang-format off
const PropertiesCase kCases[] = {
    {"ParabolaTwoZeros", kvadratProperties, 0, {1, -2, -3},
     {{"Область определения", "D(y) = (−∞; +∞)"},
      {"Область значений", "E(y) = [−4; +∞)"},
      {"Ветви параболы", "направлены вверх"},
      {"Вершина", "(1; −4)"},
      {"Ось симметрии", "x = 1"},
      {"Дискриминант", "D = 16"},
      {"Нули функции", "x = −1, x = 3"},
      {"Пересечение с осью y", "(0; −3)"},
      {"y > 0", "при x ∈ (−∞; −1) ∪ (3; +∞)"},
      {"y < 0", "при x ∈ (−1; 3)"},
      {"Возрастает", "на [1; +∞)"},
      {"Убывает", "на (−∞; 1]"},
      {"Наименьшее значение", "y = −4 при x = 1"},
      {"Чётность", "ни чётная, ни нечётная"}},
     quadratic},
    {"ParabolaFractionalVertex", kvadratProperties, 0, {3, 1, 0},
     {{"Ось симметрии", "x = −1/6"},
      {"Вершина", "(−1/6; −1/12), x₀ = −1/6 (≈ −0,17); y₀ = −1/12 (≈ −0,08)"},
      {"Нули функции", "x = −1/3 (≈ −0,33), x = 0"},
      {"Дискриминант", "D = 1"}},
     quadratic},
    {"ParabolaRootZeros", kvadratProperties, 0, {1, 0, -2},
     {{"Нули функции", "x = ±√2 (≈ −1,41 и 1,41)"},
      {"y < 0", "при x ∈ (−√2; √2)"},
      {"Область значений", "E(y) = [−2; +∞)"},
      {"Чётность", "чётная"}},
     quadratic},
    {"ParabolaRootOverCommonDenominator", kvadratProperties, 0, {3, 1, -1},
     {{"Дискриминант", "D = 13"},
      {"Нули функции", "x = (−1 ± √13)/6 (≈ −0,77 и 0,43)"}},
     quadratic},
    {"ParabolaOneZero", kvadratProperties, 0, {1, 2, 1},
     {{"Дискриминант", "D = 0"},
      {"Нули функции", "x = −1"},
      {"y > 0", "при x ∈ (−∞; −1) ∪ (−1; +∞)"},
      {"y < 0", "нет таких x"}},
     quadratic},
    {"DownwardParabolaNoZeros", kvadratProperties, 0, {-1, 0, -4},
     {{"Ветви параболы", "направлены вниз"},
      {"Дискриминант", "D = −16"},
      {"Нули функции", "нет"},
      {"Область значений", "E(y) = (−∞; −4]"},
      {"y > 0", "нет таких x"},
      {"y < 0", "при x ∈ (−∞; +∞)"},
      {"Возрастает", "на (−∞; 0]"},
      {"Наибольшее значение", "y = −4 при x = 0"}},
     quadratic},
    {"ParabolaVertexOutsideTheView", kvadratProperties, 0, {1, -40, 0},
     {{"Вершина", "(20; −400)"}, {"Нули функции", "x = 0, x = 40"}}, quadratic},
    {"ParabolaDecimalCoefficients", kvadratProperties, 0, {0.5f, 1, -4},
     {{"Вершина", "(−1; −4,5)"}, {"Нули функции", "x = −4, x = 2"}}, quadratic},
    {"LineRising", liniaProperties, 0, {0.5f, 3},
     {{"Область значений", "E(y) = (−∞; +∞)"},
      {"Нули функции", "x = −6"},
      {"Пересечение с осью y", "(0; 3)"},
      {"y > 0", "при x ∈ (−6; +∞)"},
      {"y < 0", "при x ∈ (−∞; −6)"},
      {"Возрастает", "на (−∞; +∞)"},
      {"Чётность", "ни чётная, ни нечётная"}},
     line},
    {"LineFallingFractionalZero", liniaProperties, 0, {-3, 1},
     {{"Нули функции", "x = 1/3 (≈ 0,33)"}, {"Убывает", "на (−∞; +∞)"},
      {"y > 0", "при x ∈ (−∞; 1/3)"}},
     line},
    {"LineThroughTheOrigin", liniaProperties, 0, {2, 0},
     {{"Нули функции", "x = 0"}, {"Чётность", "нечётная"}}, line},
    {"LineZeroSlopeZeroIntercept", liniaProperties, 0, {0, 0},
     {{"Область значений", "E(y) = {0}"}, {"Нули функции", "любое x"},
      {"Чётность", "чётная и нечётная"}, {"Постоянна", "на (−∞; +∞)"}}, line},
    {"Constant", constantaProperties, 0, {7},
     {{"Область значений", "E(y) = {7}"}, {"Нули функции", "нет"},
      {"y > 0", "при x ∈ (−∞; +∞)"}, {"Чётность", "чётная"}},
     [](const std::vector<float> &v, double) { return static_cast<double>(v[0]); }},
    {"PowerTwo", stepenProperties, 0, {2},
     {{"Область значений", "E(y) = [0; +∞)"}, {"Убывает", "на (−∞; 0]"},
      {"Возрастает", "на [0; +∞)"}, {"Чётность", "чётная"},
      {"y > 0", "при x ∈ (−∞; 0) ∪ (0; +∞)"}},
     [](const std::vector<float> &, double x) { return x * x; }},
    {"PowerThree", stepenProperties, 0, {3},
     {{"Область значений", "E(y) = (−∞; +∞)"}, {"Возрастает", "на (−∞; +∞)"},
      {"Убывает", "ни на каком промежутке"}, {"Чётность", "нечётная"}},
     [](const std::vector<float> &, double x) { return x * x * x; }},
    {"PowerOne", stepenProperties, 0, {1},
     {{"Нули функции", "x = 0"}, {"Чётность", "нечётная"}},
     [](const std::vector<float> &, double x) { return x; }},
    {"PowerMinusOne", stepenProperties, 0, {-1},
     {{"Область определения", "D(y) = (−∞; 0) ∪ (0; +∞)"},
      {"Область значений", "E(y) = (−∞; 0) ∪ (0; +∞)"},
      {"Убывает", "на (−∞; 0) и на (0; +∞)"},
      {"Асимптоты", "x = 0, y = 0"},
      {"Нули функции", "нет"}},
     [](const std::vector<float> &, double x) { return 1 / x; }},
    {"PowerMinusTwo", stepenProperties, 0, {-2},
     {{"Область значений", "E(y) = (0; +∞)"}, {"Возрастает", "на (−∞; 0)"},
      {"Убывает", "на (0; +∞)"}, {"Чётность", "чётная"}},
     [](const std::vector<float> &, double x) { return 1 / (x * x); }},
    {"PowerHalf", stepenProperties, 0, {0.5f},
     {{"Область определения", "D(y) = [0; +∞)"}, {"Возрастает", "на [0; +∞)"},
      {"Чётность", "ни чётная, ни нечётная"}},
     [](const std::vector<float> &, double x) { return std::sqrt(x); }},
    {"ExponentialRising", pokazatelProperties, 0, {2},
     {{"Область значений", "E(y) = (0; +∞)"}, {"Возрастает", "на (−∞; +∞)"},
      {"Асимптота", "y = 0"}, {"График проходит через точку", "(0; 1)"}},
     [](const std::vector<float> &v, double x) { return std::pow(v[0], x); }},
    {"ExponentialFalling", pokazatelProperties, 0, {0.5f},
     {{"Убывает", "на (−∞; +∞)"}},
     [](const std::vector<float> &v, double x) { return std::pow(v[0], x); }},
    {"LogarithmRising", logarifmProperties, 0, {2},
     {{"Область определения", "D(y) = (0; +∞)"}, {"Нули функции", "x = 1"},
      {"y > 0", "при x ∈ (1; +∞)"}, {"y < 0", "при x ∈ (0; 1)"},
      {"Асимптота", "x = 0"}, {"Пересечение с осью y", "нет"}},
     [](const std::vector<float> &v, double x) { return std::log(x) / std::log(static_cast<double>(v[0])); }},
    {"LogarithmFalling", logarifmProperties, 0, {0.5f},
     {{"y > 0", "при x ∈ (0; 1)"}, {"Убывает", "на (0; +∞)"}},
     [](const std::vector<float> &v, double x) { return std::log(x) / std::log(static_cast<double>(v[0])); }},
    {"Sine", trigonometrProperties, 0, {1},
     {{"Область значений", "E(y) = [−1; 1]"},
      {"Период", "T = 2π"},
      {"Нули функции", "x = πn, n ∈ Z"},
      {"y > 0", "при x ∈ (2πn; π + 2πn), n ∈ Z"},
      {"Возрастает", "на [−π/2 + 2πn; π/2 + 2πn], n ∈ Z"},
      {"Убывает", "на [π/2 + 2πn; 3π/2 + 2πn], n ∈ Z"},
      {"Наибольшее значение", "y = 1 при x = π/2 + 2πn, n ∈ Z"},
      {"Наименьшее значение", "y = −1 при x = −π/2 + 2πn, n ∈ Z"},
      {"Чётность", "нечётная"}},
     sine},
    {"SineOfTwoX", trigonometrProperties, 0, {2},
     {{"Период", "T = π"}, {"Нули функции", "x = πn/2, n ∈ Z"},
      {"Наибольшее значение", "y = 1 при x = π/4 + πn, n ∈ Z"}},
     sine},
    {"SineOfMinusX", trigonometrProperties, 0, {-1},
     {{"Наибольшее значение", "y = 1 при x = −π/2 + 2πn, n ∈ Z"},
      {"y > 0", "при x ∈ (−π + 2πn; 2πn), n ∈ Z"},
      {"Возрастает", "на [π/2 + 2πn; 3π/2 + 2πn], n ∈ Z"}},
     sine},
    {"SineOfZero", trigonometrProperties, 0, {0},
     {{"Область значений", "E(y) = {0}"}, {"Нули функции", "любое x"}}, sine},
    {"Cosine", trigonometrProperties, 1, {1},
     {{"Нули функции", "x = π/2 + πn, n ∈ Z"},
      {"Возрастает", "на [−π + 2πn; 2πn], n ∈ Z"},
      {"Убывает", "на [2πn; π + 2πn], n ∈ Z"},
      {"y > 0", "при x ∈ (−π/2 + 2πn; π/2 + 2πn), n ∈ Z"},
      {"Наименьшее значение", "y = −1 при x = π + 2πn, n ∈ Z"},
      {"Пересечение с осью y", "(0; 1)"},
      {"Чётность", "чётная"}},
     [](const std::vector<float> &v, double x) { return std::cos(v[0] * x); }},
    {"CosineOfZero", trigonometrProperties, 1, {0},
     {{"Область значений", "E(y) = {1}"}},
     [](const std::vector<float> &v, double x) { return std::cos(v[0] * x); }},
    {"Tangent", trigonometrProperties, 2, {1},
     {{"Область определения", "D(y): x ≠ π/2 + πn, n ∈ Z"},
      {"Период", "T = π"},
      {"Асимптоты", "x = π/2 + πn, n ∈ Z"},
      {"Возрастает", "на каждом из промежутков (−π/2 + πn; π/2 + πn), n ∈ Z"}},
     [](const std::vector<float> &v, double x) { return std::tan(v[0] * x); }},
    {"TangentOfMinusHalfX", trigonometrProperties, 2, {-0.5f},
     {{"Период", "T = 2π"}, {"Нули функции", "x = 2πn, n ∈ Z"},
      {"Убывает", "на каждом из промежутков (−π + 2πn; π + 2πn), n ∈ Z"}},
     [](const std::vector<float> &v, double x) { return std::tan(v[0] * x); }},
};

// clang-format on

class FunctionPropertiesTest : public ::testing::TestWithParam<PropertiesCase>
{
};

// Looks up each expected line by name, so the order in which the rule writes its lines is free,
// while the value must match character for character, including the true minus sign and the
// spacing.
TEST_P(FunctionPropertiesTest, WritesTheLinesAsASchoolDoes)
{
    const PropertiesCase &row = GetParam();
    const std::optional<FunctionProperties> properties =
        row.rule(row.buttonIndex, row.values, kComma, kTrigonometricView);
    // Stops the test here when the rule gives nothing, since the loops below dereference the
    // optional.
    ASSERT_TRUE(properties);
    for (const auto &[name, value] : row.lines) {
        bool found = false;
        for (const PropertyLine &line : properties->lines) {
            // The search goes on after a match, so if a name occurs twice both values must equal
            // the expected one.
            if (line.name == name) {
                EXPECT_EQ(line.value, value) << name;
                found = true;
            }
        }
        // Tells a missing property apart from a wrong value, and prints the whole text so that a
        // renamed line is easy to spot.
        EXPECT_TRUE(found) << "no line " << name << " in\n" << propertiesText(*properties);
    }
}

// Recomputes each ordinate from the column's numeric x, independently of the rule's own arithmetic
// and of the text in the cell.
TEST_P(FunctionPropertiesTest, TableOrdinatesAreTheFunctionsValues)
{
    const PropertiesCase &row = GetParam();
    const std::optional<FunctionProperties> properties =
        row.rule(row.buttonIndex, row.values, kComma, kTrigonometricView);
    ASSERT_TRUE(properties);
    // Without this an empty table would pass, because the loop would have nothing to check.
    ASSERT_FALSE(properties->table.empty());
    for (const TableColumn &column : properties->table) {
        const double expected = row.function(row.values, column.x);
        if (!column.y) {
            EXPECT_EQ(column.yText, "—");
            // An infinity test alone is not enough for an undefined cell. 1/x at 0 does give
            // infinity, but π/2 has no exact double, so std::tan returns a finite number of about
            // 1.6·10¹⁶ there; the 1e12 bound accepts it as a pole.
            EXPECT_TRUE(!std::isfinite(expected) || std::fabs(expected) > 1e12) << column.xText;
            continue;
        }
        // The tolerance is relative for large ordinates and absolute below 1. The floor of 1
        // matters near zeros: sin(2x) at x = π/2 comes out as about 1.2·10⁻¹⁶ rather than 0, and a
        // purely relative tolerance would be far smaller than that rounding error.
        EXPECT_NEAR(*column.y, expected, 1e-9 * std::max(1.0, std::fabs(expected)))
            << "x = " << column.xText;
    }
}

// The prefix is used again for the value tables below; the names do not clash because the fixture
// is part of the full test name.
INSTANTIATE_TEST_SUITE_P(Windows, FunctionPropertiesTest, ::testing::ValuesIn(kCases), RowName());

// The tables a school builds, cell by cell.
struct TableCase {
    const char *name;
    PropertiesOf rule;
    int buttonIndex;
    std::vector<float> values;
    // Expected cells joined by " | ", matched by position with those in ys; an undefined ordinate
    // is written there as «—».
    std::string xs;
    std::string ys;
};

void PrintTo(const TableCase &row, std::ostream *out)
{
    *out << row.name;
}

// Flattens one row of the table into a string, the ordinates or the abscissas, so that a single
// comparison covers the number, order and text of the cells and a failure shows the whole row.
std::string joined(const std::vector<TableColumn> &table, bool ordinates)
{
    std::string text;
    for (const TableColumn &column : table) {
        // The separator goes before a cell once some text is there, so none leads or trails: cells
        // −2 and 0 become "−2 | 0". This relies on the first cell not being empty.
        text += (text.empty() ? "" : " | ") + (ordinates ? column.yText : column.xText);
    }
    return text;
}

// clang-format off
const TableCase kTables[] = {
    {"ParabolaFromItsVertex", kvadratProperties, 0, {1, -2, -3},
     "−2 | −1 | 0 | 1 | 2 | 3 | 4", "5 | 0 | −3 | −4 | −3 | 0 | 5"},
    {"LineThroughWholePoints", liniaProperties, 0, {0.5f, 3}, "−2 | 0", "2 | 3"},
    {"CubeAtTheCustomaryPoints", stepenProperties, 0, {3},
     "−2 | −1 | −0,5 | 0 | 0,5 | 1 | 2", "−8 | −1 | −0,125 | 0 | 0,125 | 1 | 8"},
    {"HyperbolaUndefinedAtZero", stepenProperties, 0, {-1},
     "−2 | −1 | −0,5 | 0 | 0,5 | 1 | 2", "−0,5 | −1 | −2 | — | 2 | 1 | 0,5"},
    {"SquareRoot", stepenProperties, 0, {0.5f}, "0 | 1 | 4 | 9", "0 | 1 | 2 | 3"},
    {"PowerOneAndAHalfIrrationalBetween", stepenProperties, 0, {1.5f},
     "0 | 1 | 4 | 9", "0 | 1 | 8 | 27"},
    {"ExponentOfTwo", pokazatelProperties, 0, {2}, "−2 | −1 | 0 | 1 | 2", "0,25 | 0,5 | 1 | 2 | 4"},
    {"ExponentOfOneThird", pokazatelProperties, 0, {3}, "−2 | −1 | 0 | 1 | 2", "1/9 | 1/3 | 1 | 3 | 9"},
    {"LogarithmBaseTwo", logarifmProperties, 0, {2}, "0,25 | 0,5 | 1 | 2 | 4", "−2 | −1 | 0 | 1 | 2"},
    {"LogarithmBaseHalf", logarifmProperties, 0, {0.5f}, "0,25 | 0,5 | 1 | 2 | 4", "2 | 1 | 0 | −1 | −2"},
    {"SineOfTwoX", trigonometrProperties, 0, {2},
     "0 | π/12 | π/8 | π/6 | π/4 | π/3 | 3π/8 | 5π/12 | π/2",
     "0 | 1/2 | √2/2 | √3/2 | 1 | √3/2 | √2/2 | 1/2 | 0"},
    {"TangentUndefinedAtAQuarterTurn", trigonometrProperties, 2, {1},
     "0 | π/6 | π/4 | π/3 | π/2 | 2π/3 | 3π/4 | 5π/6 | π",
     "0 | √3/3 | 1 | √3 | — | −√3 | −1 | −√3/3 | 0"},
};

// clang-format on

class ValueTableTest : public ::testing::TestWithParam<TableCase>
{
};

// Stricter than the check of property lines: an extra, missing or reordered column fails. The
// abscissas depend on the function; for {1, -2, -3} they run three steps either side of the vertex
// x = 1, from −2 to 4.
TEST_P(ValueTableTest, HoldsTheCustomaryPoints)
{
    const TableCase &row = GetParam();
    const std::optional<FunctionProperties> properties =
        row.rule(row.buttonIndex, row.values, kComma, kTrigonometricView);
    ASSERT_TRUE(properties);
    EXPECT_EQ(joined(properties->table, false), row.xs);
    EXPECT_EQ(joined(properties->table, true), row.ys);
}

INSTANTIATE_TEST_SUITE_P(Windows, ValueTableTest, ::testing::ValuesIn(kTables), RowName());

// Coefficients that break a function's definition must give an empty optional, not a description
// of some simpler curve.
TEST(FunctionProperties, NoneWhereTheWindowMakesNoFunction)
{
    // With a = 0 the formula would be the line y = x + 1, which the quadratic rule must refuse.
    EXPECT_FALSE(kvadratProperties(0, std::vector<float>{0, 1, 1}, kComma, {}));
    EXPECT_FALSE(stepenProperties(0, std::vector<float>{0}, kComma, {}));
    // Base 1 would give the constant y = 1, which is not an exponential function.
    EXPECT_FALSE(pokazatelProperties(0, std::vector<float>{1}, kComma, {}));
    EXPECT_FALSE(logarifmProperties(0, std::vector<float>{-2}, kComma, {}));
}

TEST(FunctionProperties, HugeCoefficientsFallBackToDecimals)
{
    // 1e20 has no 64-bit decimal: the vertex is written with «≈», never as a wrong fraction.
    const auto properties = kvadratProperties(0, std::vector<float>{1e20f, 1, 0}, kComma, {});
    ASSERT_TRUE(properties);
    for (const PropertyLine &line : properties->lines) {
        if (line.name == "Ось симметрии") {
            // Calling rfind with position 0 tests for a prefix. The axis is −1/(2·10²⁰) =
            // −5·10⁻²¹, and only the «≈» before it is fixed here, not its digits.
            EXPECT_EQ(line.value.rfind("x = ≈ ", 0), 0u) << line.value;
        }
    }
}

// k = 8·10¹⁸ has an exact fraction, but its zeros in the view are far too many to list: none are,
// and nothing overflows counting them.
TEST(FunctionProperties, HugeKListsNoKeyPoints)
{
    // Zeros of sin(kx) lie π/k apart, so a view 6.28 wide holds about 6.28·8·10¹⁸/π ≈ 1.6·10¹⁹ of
    // them, more than a signed 64-bit integer can count, although k itself still fits in one.
    const auto properties =
        trigonometrProperties(0, std::vector<float>{8e18f}, kComma, kTrigonometricView);
    ASSERT_TRUE(properties);
    EXPECT_TRUE(properties->keyPoints.empty());
}

TEST(FunctionProperties, SineKeyPointsInTheViewInOrder)
{
    const auto properties =
        trigonometrProperties(0, std::vector<float>{1}, kComma, kTrigonometricView);
    ASSERT_TRUE(properties);
    std::string points;
    // Starts left of the view, so the first point passes the order check whatever its x.
    double last = -10;
    for (const KeyPoint &point : properties->keyPoints) {
        EXPECT_GE(point.x, last);
        last = point.x;
        // Each point adds a trailing space, which the expected string below also carries. The
        // origin is both a zero and the crossing with the y axis, yet it must appear once.
        points += "(" + point.xText + "; " + point.yText + ") ";
    }
    // −π and π lie a hair outside [−3,14; 3,14].
    EXPECT_EQ(points, "(−π/2; −1) (0; 0) (π/2; 1) ");
}

// Decimals beside an exact value, to hundredths (two significant digits below 0,005), whatever the
// C library's locale says of its decimal mark.
TEST(NumberWriterTest, ApproximatesToHundredths)
{
    const NumberWriter writer(kComma);
    // The rows sit on the edges of the rounding. 0.125 is an exact tie and must go away from zero
    // to 0,13, where printf commonly gives 0.12. Below 0.005 two significant digits are kept:
    // 0.000997 rounds to 0.0010 and loses its trailing zero, giving 0,001. 99.999 carries over
    // into 100 and drops its decimals entirely.
    const std::pair<double, const char *> cases[] = {
        {-1.0 / 6, "−0,17"}, {0.125, "0,13"},       {2.0 / 3, "0,67"},
        {-0.004, "−0,004"},  {0.0031, "0,0031"},    {0.000997, "0,001"},
        {-0.001, "−0,001"},  {12.5, "12,5"},        {-0.001 / 1000, "−0,000001"},
        {0.0, "0"},          {-0.004999, "−0,005"}, {99.999, "100"},
    };
    for (const auto &[value, text] : cases) {
        EXPECT_EQ(writer.approximate(value), text) << value;
    }
}

// The summary is meant to be heard, so negative numbers are spelled with the word «минус» instead
// of a sign. Here D = 4 + 12 = 16, which gives the zeros (2 ± 4)/2 = −1 and 3 and the vertex (1;
// −4).
TEST(FunctionProperties, ParabolaSummaryForAScreenReader)
{
    const auto properties = kvadratProperties(0, std::vector<float>{1, -2, -3}, kComma, {});
    ASSERT_TRUE(properties);
    EXPECT_EQ(properties->summary, "ветви вверх, вершина в точке 1; минус 4, нули минус 1 и 3");
}

} // namespace
} // namespace zorvel::test

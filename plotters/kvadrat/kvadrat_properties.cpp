/*
 * Turns the coefficients a, b, c of a parabola into school-style written properties, key points, a
 * value table and a spoken summary. kvadratProperties works on two tracks, exact rationals and
 * plain doubles, and takes the double wherever the rational result is empty. Its zeros come from
 * exactZeros when the fractions fit and from a square root in double otherwise, and the sign
 * intervals, key points and summary are built from that one list. kvadratCurveValue stands apart
 * and evaluates the curve at a single x.
 */
#include "plotters/kvadrat/kvadrat.h"
#include "plotters/properties/school_writing.h"

#include <cmath>
#include <numeric>

namespace zorvel
{
namespace
{

// The zeros x₀ ∓ √R written exactly, with their combined form ("x = 1 ± √2"), where the
// arithmetic fits.
struct ExactZeros {
    // Holds none, one or two entries, and callers tell the cases apart by its size; with two, the
    // smaller x comes first.
    std::vector<WrittenValue> zeros; // in the order of x
    std::string together;            // "x = −1, x = 3", "x = ±√2", "x = (−1 ± √13)/6"
};

// Works from x₀ and R = D/(4a²), so the zeros are x₀ ∓ √R. Dividing by 4a² instead of taking
// √D/(2a) keeps the root positive for either sign of a, so left stays below right. The result is
// nullopt when a fraction does not fit, which sends the caller to doubles; that differs from an
// ExactZeros with an empty list, which means there are no real zeros.
std::optional<ExactZeros> exactZeros(const NumberWriter &writer, const Rational &vertexX,
                                     const Rational &discriminant, const Rational &a)
{
    if (discriminant.sign() < 0) {
        return ExactZeros{};
    }
    const std::optional<Rational> fourASquared = Rational{4, 1} * a * a;
    const std::optional<Rational> radicand =
        fourASquared ? discriminant / *fourASquared : std::nullopt;
    if (!radicand) {
        return std::nullopt;
    }
    const std::optional<SquareRoot> root = squareRootOf(*radicand);
    if (!root) {
        return std::nullopt;
    }
    // A double root: the single zero is the vertex abscissa itself, and no ± form is written.
    if (discriminant.sign() == 0) {
        const std::string x = writer.withDecimal(vertexX);
        return ExactZeros{{{vertexX.toDouble(), writer.exact(vertexX)}}, "x = " + x};
    }
    const double rootValue =
        root->outside.toDouble() * std::sqrt(static_cast<double>(root->radicand));
    const double left = vertexX.toDouble() - rootValue;
    const double right = vertexX.toDouble() + rootValue;
    // The root is rational, so both zeros are plain fractions. For a = 1, b = −2, c = −3: x₀ = 1,
    // D = 16, R = 16/4 = 4, root 2, giving −1 and 3.
    if (root->radicand == 1) {
        const std::optional<Rational> first = vertexX - root->outside;
        const std::optional<Rational> second = vertexX + root->outside;
        if (!first || !second) {
            return std::nullopt;
        }
        return ExactZeros{{{left, writer.exact(*first)}, {right, writer.exact(*second)}},
                          "x = " + writer.withDecimal(*first) +
                              ", x = " + writer.withDecimal(*second)};
    }
    // From here on the zeros are irrational, so the combined line also carries decimal
    // approximations; the separate texts stay exact.
    const std::string decimals =
        " (≈ " + writer.approximate(left) + " и " + writer.approximate(right) + ")";
    // x₀ = 0 means b = 0, and the zeros are symmetric. For a = 1, c = −2: D = 8, R = 2, giving
    // ±√2.
    if (vertexX.numerator == 0) {
        const std::string r = writer.root(*root);
        return ExactZeros{{{left, kMinus + r}, {right, r}}, "x = ±" + r + decimals};
    }
    // (P ± S√t)/L over the common denominator of x₀ and the root's factor.
    const std::int64_t common = std::lcm(vertexX.denominator, root->outside.denominator);
    // Multiplying by the common denominator makes both P and S whole. For a = 3, b = 1, c = −1: x₀
    // = −1/6, R = 13/36, the root is (1/6)√13, common = 6, so P = −1, S = 1 and the text is (−1 ±
    // √13)/6.
    const std::optional<Rational> p = vertexX * Rational{common, 1};
    const std::optional<Rational> s = root->outside * Rational{common, 1};
    if (!p || !s) {
        return std::nullopt;
    }
    const SquareRoot term{*s, root->radicand};
    const std::string radical = writer.root(term);
    const std::string start = writer.exact(*p);
    // Leaves out the brackets and the divisor when the common denominator is 1, as in 1 ± √2.
    const auto over = [&](const std::string &top) {
        return common == 1 ? top : "(" + top + ")/" + writer.exact({common, 1});
    };
    return ExactZeros{
        {{left, over(start + " − " + radical)}, {right, over(start + " + " + radical)}},
        "x = " + over(start + " ± " + radical) + decimals};
}

} // namespace

// Returns nothing when a is zero, where there is no vertex to divide out, or when a coefficient is
// infinite or NaN. The button index and the key span are not used.
std::optional<FunctionProperties> kvadratProperties(int, std::span<const float> values,
                                                    const LocaleFacts &locale, KeySpan)
{
    const float a = values[0];
    const float b = values[1];
    const float c = values[2];
    if (a == 0.0f || !std::isfinite(a) || !std::isfinite(b) || !std::isfinite(c)) {
        return std::nullopt;
    }
    const NumberWriter writer(locale);
    const std::optional<Rational> exactA = exactOf(a);
    const std::optional<Rational> exactB = exactOf(b);
    const std::optional<Rational> exactC = exactOf(c);

    // The exact vertex and discriminant, and the same in double precision where they do not fit.
    const double da = a;
    const double db = b;
    const double dc = c;
    const std::optional<Rational> vertexX = -exactB / (Rational{2, 1} * exactA);
    const std::optional<Rational> discriminant = exactB * exactB - Rational{4, 1} * exactA * exactC;
    const std::optional<Rational> vertexY = exactC - exactB * exactB / (Rational{4, 1} * exactA);
    // Unlike vertexOf, this does not round the vertex to single precision, so x₀ and y₀ here can
    // differ in their last digits from the coordinates the drawing uses.
    const double xValue = -db / (2 * da);
    const double dValue = db * db - 4 * da * dc;
    const WrittenValue x0 = writtenValue(writer, vertexX, xValue);
    const WrittenValue y0 = writtenValue(writer, vertexY, dc - db * db / (4 * da));
    const WrittenValue d = writtenValue(writer, discriminant, dValue);
    // The double fallback still gives the right sign: b·b and 4·a·c are exact in double when a, b,
    // c come from floats, and only the subtraction rounds.
    const int dSign = discriminant ? discriminant->sign() : (dValue > 0) - (dValue < 0);

    std::optional<ExactZeros> zeros = vertexX && discriminant
                                          ? exactZeros(writer, *vertexX, *discriminant, *exactA)
                                          : std::nullopt;
    // Reached when some fraction did not fit. With dSign below zero the list stays empty, which
    // the code below reads as no zeros.
    if (!zeros) {
        zeros = ExactZeros{};
        if (dSign == 0) {
            zeros->zeros = {x0};
            zeros->together = "x = " + x0.text;
        } else if (dSign > 0) {
            // fabs keeps root positive for a downward parabola, so left remains the smaller zero.
            const double root = std::sqrt(dValue) / (2 * std::fabs(da));
            const WrittenValue left = writtenValue(writer, std::nullopt, xValue - root);
            const WrittenValue right = writtenValue(writer, std::nullopt, xValue + root);
            zeros->zeros = {left, right};
            zeros->together = "x " + left.text + ", x " + right.text;
        }
    }

    const bool upward = a > 0.0f;
    const std::string all(kAllReals);
    FunctionProperties properties;
    addLine(properties, property::kDomain, "D(y) = " + all);
    // The vertex ordinate is itself a value of the function, so it bounds the range from below
    // when a > 0 and from above when a < 0.
    addLine(properties, property::kRange,
            "E(y) = " + (upward ? interval(y0.text, kPlusInfinity, true)
                                : interval(kMinusInfinity, y0.text, false, true)));
    addLine(properties, property::kBranches, upward ? "направлены вверх" : "направлены вниз");
    std::string vertex = pointText(x0.text, y0.text);
    const bool xFraction = vertexX && NumberWriter::isFraction(*vertexX);
    const bool yFraction = vertexY && NumberWriter::isFraction(*vertexY);
    // If either coordinate is a fraction, both are repeated after the point, the fractional one
    // with its decimal form.
    if (xFraction || yFraction) {
        vertex += ", x₀ = " + (xFraction ? writer.withDecimal(*vertexX) : x0.text) +
                  "; y₀ = " + (yFraction ? writer.withDecimal(*vertexY) : y0.text);
    }
    addLine(properties, property::kVertex, vertex);
    addLine(properties, property::kAxisOfSymmetry, "x = " + x0.text);
    addLine(properties, property::kDiscriminant, "D = " + d.text);
    addLine(properties, property::kZeros, zeros->zeros.empty() ? "нет" : zeros->together);
    const WrittenValue intercept = writtenValue(writer, exactC, c);
    addLine(properties, property::kYAxis, pointText("0", intercept.text));

    // outside is where y has the sign of a, inside where it has the opposite sign. For a = 1 with
    // zeros −1 and 3, y is positive on the two outer intervals and negative between them. With one
    // zero or none, inside stays empty, and upward decides which list becomes the positive one.
    std::vector<std::string> outside;
    std::vector<std::string> inside;
    if (zeros->zeros.size() == 2) {
        outside = {interval(kMinusInfinity, zeros->zeros[0].text),
                   interval(zeros->zeros[1].text, kPlusInfinity)};
        inside = {interval(zeros->zeros[0].text, zeros->zeros[1].text)};
    } else if (zeros->zeros.size() == 1) {
        outside = {interval(kMinusInfinity, x0.text), interval(x0.text, kPlusInfinity)};
    } else {
        outside = {all};
    }
    addLine(properties, property::kPositive, whereX(upward ? outside : inside));
    addLine(properties, property::kNegative, whereX(upward ? inside : outside));
    const std::string left = interval(kMinusInfinity, x0.text, false, true);
    const std::string right = interval(x0.text, kPlusInfinity, true);
    addLine(properties, property::kIncreasing, "на " + (upward ? right : left));
    addLine(properties, property::kDecreasing, "на " + (upward ? left : right));
    addLine(properties, upward ? property::kLeast : property::kGreatest,
            "y = " + y0.text + " при x = " + x0.text);
    // With a nonzero the function can't be odd, so b alone decides; a −0 entry also counts as
    // zero.
    addLine(properties, property::kParity, parityText(b == 0.0f ? Parity::Even : Parity::Neither));

    properties.keyPoints.push_back(
        {KeyPointKind::Vertex, x0.value, y0.value, x0.text, y0.text, upward});
    for (const WrittenValue &zero : zeros->zeros) {
        properties.keyPoints.push_back({KeyPointKind::Zero, zero.value, 0, zero.text, "0"});
    }
    properties.keyPoints.push_back({KeyPointKind::YAxis, 0, intercept.value, "0", intercept.text});

    // The vertex and three points each side of it, one unit apart: y(x₀ ± j) = y₀ + a·j².
    for (int j = -3; j <= 3; ++j) {
        // Each row falls back to doubles on its own, x and y separately. For a = 1, b = −2, c = −3
        // the vertex is (1, −4), and x runs from −2 to 4 with y = 5, 0, −3, −4, −3, 0, 5.
        const std::optional<Rational> x = vertexX + Rational{j, 1};
        const std::optional<Rational> y = vertexY + exactA * Rational{j * j, 1};
        const double xd = x0.value + j;
        const double yd = y0.value + da * j * j;
        properties.table.push_back(
            {xd, yd, writtenValue(writer, x, xd).text, writtenValue(writer, y, yd).text});
    }

    std::string zeroWords;
    if (zeros->zeros.empty()) {
        zeroWords = "нулей нет";
    } else if (zeros->zeros.size() == 1) {
        zeroWords = "нуль " + NumberWriter::spoken(zeros->zeros[0].text);
    } else {
        zeroWords = "нули " + NumberWriter::spoken(zeros->zeros[0].text) + " и " +
                    NumberWriter::spoken(zeros->zeros[1].text);
    }
    properties.summary = std::string(upward ? "ветви вверх" : "ветви вниз") + ", вершина в точке " +
                         NumberWriter::spoken(x0.text) + "; " + NumberWriter::spoken(y0.text) +
                         ", " + zeroWords;
    // Must follow the last push: the points were added by kind, vertex first, not by position.
    orderKeyPoints(properties);
    return properties;
}

// Does not refuse a = 0 as kvadratProperties does; the expression then gives bx + c.
std::optional<double> kvadratCurveValue(int, std::span<const float> values, double x)
{
    // ((a·x²) + (b·x)) + c in double, in the curve run's order, x² the correctly rounded product.
    const double a = values[0];
    const double b = values[1];
    const double c = values[2];
    // Keep this grouping the same as the lambda in KvadratRules::draw, since regrouping can change
    // the last bits of the result.
    return finiteValue(((a * (x * x)) + (b * x)) + c);
}

} // namespace zorvel

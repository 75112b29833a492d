/*
 * Describes the line y = kx + b in school terms and evaluates it at a given x. liniaProperties
 * hands k = 0 to constantFunction; for other slopes it derives the zero −b/k, then the sign
 * intervals, key points, a two-point table and a summary, using exact fractions where they fit and
 * doubles elsewhere.
 */
#include "plotters/linia.h"
#include "plotters/properties/school_writing.h"

#include <algorithm>

namespace zorvel
{

std::optional<FunctionProperties> liniaProperties(int, std::span<const float> values,
                                                  const LocaleFacts &locale, KeySpan)
{
    const NumberWriter writer(locale);
    const float k = values[0];
    const float b = values[1];
    const std::optional<Rational> exactK = exactOf(k);
    const std::optional<Rational> exactB = exactOf(b);
    FunctionProperties properties;
    // Must come before the divisions by k below; a constant has no single zero and neither rises
    // nor falls.
    if (k == 0.0f) {
        constantFunction(properties, writer, exactB, b);
        return properties;
    }
    const std::string all(kAllReals);
    const WrittenValue intercept = writtenValue(writer, exactB, b);
    const WrittenValue zero =
        writtenValue(writer, -exactB / exactK, -static_cast<double>(b) / static_cast<double>(k));
    const bool rising = k > 0.0f;
    const std::optional<Rational> exactZero = -exactB / exactK;
    const std::string zeroText = exactZero ? writer.withDecimal(*exactZero) : zero.text;
    addLine(properties, property::kDomain, "D(y) = " + all);
    addLine(properties, property::kRange, "E(y) = " + all);
    addLine(properties, property::kSlope, "k = " + writtenValue(writer, exactK, k).text);
    addLine(properties, property::kZeros, "x = " + zeroText);
    addLine(properties, property::kYAxis, pointText("0", intercept.text));
    // For k = 0.5, b = 3 the zero is −6, so y is positive to the right of −6; a negative slope
    // swaps the two intervals.
    const std::string above = interval(zero.text, kPlusInfinity);
    const std::string below = interval(kMinusInfinity, zero.text);
    addLine(properties, property::kPositive, whereX({rising ? above : below}));
    addLine(properties, property::kNegative, whereX({rising ? below : above}));
    addLine(properties, rising ? property::kIncreasing : property::kDecreasing, "на " + all);
    addLine(properties, property::kParity, parityText(b == 0.0f ? Parity::Odd : Parity::Neither));

    // The zero goes before or after the y-axis point according to its side. A zero at x = 0 is not
    // added, because the y-axis point already marks the origin.
    if (zero.value < 0) {
        properties.keyPoints.push_back({KeyPointKind::Zero, zero.value, 0, zero.text, "0"});
    }
    properties.keyPoints.push_back({KeyPointKind::YAxis, 0, intercept.value, "0", intercept.text});
    if (zero.value > 0) {
        properties.keyPoints.push_back({KeyPointKind::Zero, zero.value, 0, zero.text, "0"});
    }

    // Two points with whole coordinates, the nearest to the y axis, where there are any (a
    // school draws a line through two such points); else x = 0 and x = 1.
    std::vector<int> xs;
    // Tries 0, −1, 1, −2, 2 and so on up to ±10, keeping the first two x whose exact y is whole.
    // For k = 0.5, b = 3: x = 0 gives 3, ±1 give halves, −2 gives 2, so xs = {0, −2}.
    for (int size = 0; size <= 10 && xs.size() < 2; ++size) {
        for (const int x : {-size, size}) {
            const std::optional<Rational> y = exactK * std::optional(Rational{x, 1}) + exactB;
            if (y && y->isWhole() && (xs.empty() || xs.front() != x) && xs.size() < 2) {
                xs.push_back(x);
            }
            // At size 0 both candidates are the same x.
            if (size == 0) {
                break;
            }
        }
    }
    // A single hit is dropped too: k = 0.0625, b = 0 finds only x = 0, and the table then uses 0
    // and 1.
    if (xs.size() < 2) {
        xs = {0, 1};
    }
    // The search order is by distance from zero, so {0, −2} has to be put in ascending order for
    // the table.
    std::sort(xs.begin(), xs.end());
    for (const int x : xs) {
        const std::optional<Rational> y = exactK * std::optional(Rational{x, 1}) + exactB;
        const double yValue = static_cast<double>(k) * x + static_cast<double>(b);
        properties.table.push_back({static_cast<double>(x), yValue, writer.exact({x, 1}),
                                    writtenValue(writer, y, yValue).text});
    }
    properties.summary = std::string(rising ? "возрастает" : "убывает") +
                         ", нуль функции x = " + NumberWriter::spoken(zero.text) +
                         ", пересекает ось y в точке 0; " + NumberWriter::spoken(intercept.text);
    orderKeyPoints(properties);
    return properties;
}

// Needs no special case for k = 0, where it gives b.
std::optional<double> liniaCurveValue(int, std::span<const float> values, double x)
{
    // k * x + b in double, k and b widened from single precision, as the curve run forms it.
    const double k = values[0];
    const double b = values[1];
    // The same expression as the lambda in LiniaRules::plot; change both together so that values
    // read off match the drawn line.
    return finiteValue(k * x + b);
}

} // namespace zorvel

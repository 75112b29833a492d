/*
 * Derives the properties, key points and value table of y = a^x from the base alone, and gives the
 * curve's height at one x. Only rising or falling and the numbers at x = -2 to 2 depend on the
 * base; the other property lines are the same for every accepted base. Both functions widen the
 * base to double before raising it, as the plotting does.
 */
#include "plotters/pokazatel.h"
#include "plotters/properties/school_writing.h"

#include <cmath>

namespace zorvel
{

std::optional<FunctionProperties> pokazatelProperties(int, std::span<const float> values,
                                                      const LocaleFacts &locale, KeySpan)
{
    const float a = values[0];
    // The negated test also turns away NaN. The limit of 80 isn't repeated: press() asks for
    // properties only once points are drawn, and plot() refuses larger bases before drawing.
    if (!(a > 0.0f) || a == 1.0f || !std::isfinite(a)) {
        return std::nullopt;
    }
    const NumberWriter writer(locale);
    const std::optional<Rational> exactA = exactOf(a);
    const bool rising = a > 1.0f;
    const std::string all(kAllReals);
    FunctionProperties properties;
    addLine(properties, property::kDomain, "D(y) = " + all);
    addLine(properties, property::kRange, "E(y) = " + interval("0", kPlusInfinity));
    addLine(properties, property::kZeros, "нет");
    addLine(properties, property::kYAxis, pointText("0", "1"));
    addLine(properties, property::kPositive, whereX({all}));
    addLine(properties, property::kNegative, whereX({}));
    addLine(properties, rising ? property::kIncreasing : property::kDecreasing, "на " + all);
    addLine(properties, property::kAsymptote, "y = 0");
    addLine(properties, property::kThrough, pointText("0", "1"));
    addLine(properties, property::kParity, parityText(Parity::Neither));
    const WrittenValue base = writtenValue(writer, exactA, a);
    properties.keyPoints.push_back({KeyPointKind::YAxis, 0, 1, "0", "1"});
    properties.keyPoints.push_back({KeyPointKind::Anchor, 1, base.value, "1", base.text});
    for (std::int64_t x = -2; x <= 2; ++x) {
        // Without an exact base the column has only the double power to go by. For a = 2 the
        // powers are 0.25, 0.5, 1, 2 and 4.
        const std::optional<Rational> y = exactA ? powerOf(*exactA, x) : std::nullopt;
        addTableColumn(properties, writer, {x, 1}, y,
                       std::pow(static_cast<double>(a), static_cast<double>(x)));
    }
    properties.summary = std::string(rising ? "возрастает" : "убывает") +
                         ", проходит через точку 0; 1, асимптота y = 0";
    orderKeyPoints(properties);
    return properties;
}

std::optional<double> pokazatelCurveValue(int, std::span<const float> values, double x)
{
    const double a = values[0];
    return finiteValue(std::pow(a, x));
}

} // namespace zorvel

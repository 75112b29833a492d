/*
 * Describes the logarithm to a given base as text lines, key points and a small table, and
 * evaluates it at a single abscissa. Both functions take the base from the single-precision
 * values[0] and widen it to double before calling pow or log. One question, whether the base is
 * above 1, settles the signs, the direction and the order of the table.
 */
#include "plotters/logarifm.h"
#include "plotters/properties/school_writing.h"

#include <algorithm>
#include <cmath>

namespace zorvel
{

std::optional<FunctionProperties> logarifmProperties(int, std::span<const float> values,
                                                     const LocaleFacts &locale, KeySpan)
{
    const float a = values[0];
    // The form !(a > 0) also refuses a NaN base, so the bases let through are those
    // LogarifmRules::plot draws.
    if (!(a > 0.0f) || a == 1.0f || !std::isfinite(a)) {
        return std::nullopt;
    }
    const NumberWriter writer(locale);
    const std::optional<Rational> exactA = exactOf(a);
    const bool rising = a > 1.0f;
    const std::string all(kAllReals);
    const std::string nearZero = interval("0", "1");
    const std::string pastOne = interval("1", kPlusInfinity);
    FunctionProperties properties;
    addLine(properties, property::kDomain, "D(y) = " + interval("0", kPlusInfinity));
    addLine(properties, property::kRange, "E(y) = " + all);
    addLine(properties, property::kZeros, "x = 1");
    addLine(properties, property::kYAxis, "нет");
    addLine(properties, property::kPositive, whereX({rising ? pastOne : nearZero}));
    addLine(properties, property::kNegative, whereX({rising ? nearZero : pastOne}));
    addLine(properties, rising ? property::kIncreasing : property::kDecreasing,
            "на " + interval("0", kPlusInfinity));
    addLine(properties, property::kAsymptote, "x = 0");
    addLine(properties, property::kThrough, pointText("1", "0"));
    addLine(properties, property::kParity, parityText(Parity::Neither));
    const WrittenValue base = writtenValue(writer, exactA, a);
    properties.keyPoints.push_back({KeyPointKind::Zero, 1, 0, "1", "0"});
    properties.keyPoints.push_back({KeyPointKind::Anchor, base.value, 1, base.text, "1"});
    // x = a⁻², a⁻¹, 1, a, a², where y is −2 … 2, in the order of x.
    std::vector<TableColumn> columns;
    for (std::int64_t y = -2; y <= 2; ++y) {
        const std::optional<Rational> x = exactA ? powerOf(*exactA, y) : std::nullopt;
        // Widening first keeps the power finite for every admitted base: the largest float squared
        // is about 1e77, beyond single precision but well within double.
        const double xValue = std::pow(static_cast<double>(a), static_cast<double>(y));
        columns.push_back({xValue, static_cast<double>(y), writtenValue(writer, x, xValue).text,
                           writer.exact({y, 1})});
    }
    // Below 1 the powers shrink as y grows: a = 0.5 gives x = 4, 2, 1, 0.5, 0.25, so the columns
    // are turned round to run from left to right.
    if (!rising) {
        std::reverse(columns.begin(), columns.end());
    }
    properties.table = std::move(columns);
    properties.summary =
        std::string(rising ? "возрастает" : "убывает") + ", нуль функции x = 1, асимптота x = 0";
    orderKeyPoints(properties);
    return properties;
}

std::optional<double> logarifmCurveValue(int, std::span<const float> values, double x)
{
    // Natural logarithms in double, the base widened from single precision, as the curve run
    // divides them; log x is -inf at 0 and NaN left of it, which have no value.
    const double logA = std::log(static_cast<double>(values[0]));
    return finiteValue(std::log(x) / logA);
}

} // namespace zorvel

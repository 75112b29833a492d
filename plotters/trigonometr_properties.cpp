#include "plotters/properties/school_writing.h"
#include "plotters/trigonometr.h"

#include <array>
#include <cmath>

namespace zorvel
{
namespace
{

enum class Trigonometric { Sine, Cosine, Tangent };

// x = start + step·n, n ∈ Z, with start and step multiples of π.
struct Series {
    Rational start;
    Rational step;
};

// The most key points of one series listed in a span, so that a huge k lists no thousands.
constexpr long kMostSeriesPoints = 200;

class SeriesWriter
{
public:
    explicit SeriesWriter(const NumberWriter &writer) : m_writer(writer) {}

    // "π/4 + πn", "πn/2", "−π/4 + 2πn".
    std::string term(const Series &series) const
    {
        if (series.start.numerator == 0) {
            return m_writer.piMultiple(series.step, true);
        }
        return m_writer.piMultiple(series.start) + " + " + m_writer.piMultiple(series.step, true);
    }

    // "x = π/4 + πn, n ∈ Z".
    std::string points(const Series &series) const { return "x = " + term(series) + ", n ∈ Z"; }

    // "(−π/4 + πn; π/4 + πn), n ∈ Z": the interval from `from` to `to`, both of one step.
    std::string intervals(const Series &from, const Series &to, bool closed) const
    {
        return interval(term(from), term(to), closed, closed) + ", n ∈ Z";
    }

private:
    const NumberWriter &m_writer;
};

std::optional<Rational> multiple(const Rational &value, std::int64_t numerator,
                                 std::int64_t denominator)
{
    const std::optional<Rational> factor = rationalOf(numerator, denominator);
    return factor ? value * *factor : std::nullopt;
}

// A multiple of π as the properties write it, or its decimal with «≈» where it has no fraction.
std::string piText(const NumberWriter &writer, const std::optional<Rational> &coefficient, double x)
{
    return coefficient ? writer.piMultiple(*coefficient) : "≈ " + writer.approximate(x);
}

// The points of `series` with x in `span`, as key points of `kind` with ordinate y.
void addSeriesPoints(FunctionProperties &properties, const NumberWriter &writer,
                     const Series &series, KeySpan span, KeyPointKind kind, double y,
                     const std::string &yText)
{
    const double start = series.start.toDouble() * M_PI;
    const double step = series.step.toDouble() * M_PI;
    // The bounds of n in double first: a huge k makes them far too many, or past a long.
    const double firstN = std::ceil((span.xFrom - start) / step);
    const double lastN = std::floor((span.xTo - start) / step);
    if (!std::isfinite(firstN) || !std::isfinite(lastN) || lastN - firstN >= kMostSeriesPoints) {
        return;
    }
    const auto first = static_cast<long>(firstN);
    const auto last = static_cast<long>(lastN);
    for (long n = first; n <= last; ++n) {
        const std::optional<Rational> x = multiple(series.step, n, 1) + series.start;
        const double xValue = start + step * static_cast<double>(n);
        properties.keyPoints.push_back({kind, xValue, y, piText(writer, x, xValue), yText});
    }
}

// The customary angles of a table (0, π/6, π/4, π/3, π/2, 2π/3, 3π/4, 5π/6, π), as multiples of
// π, with the exact values there of sine, cosine and tangent ("" where the tangent has none).
struct Angle {
    Rational piMultiple;
    std::array<std::string_view, 3> values;
};

// clang-format off
constexpr Angle kAngles[] = {
    {{0, 1}, {"0",        "1",        "0"}},
    {{1, 6}, {"1/2",      "√3/2",     "√3/3"}},
    {{1, 4}, {"√2/2",     "√2/2",     "1"}},
    {{1, 3}, {"√3/2",     "1/2",      "√3"}},
    {{1, 2}, {"1",        "0",        ""}},
    {{2, 3}, {"√3/2",     "−1/2",     "−√3"}},
    {{3, 4}, {"√2/2",     "−√2/2",    "−1"}},
    {{5, 6}, {"1/2",      "−√3/2",    "−√3/3"}},
    {{1, 1}, {"0",        "−1",       "0"}},
};

// clang-format on

double valueAt(Trigonometric function, double angle)
{
    switch (function) {
    case Trigonometric::Sine:
        return std::sin(angle);
    case Trigonometric::Cosine:
        return std::cos(angle);
    case Trigonometric::Tangent:
        break;
    }
    return std::tan(angle);
}

// "1/2" → "1,5"-free texts already exact; the separator matters only for decimals, and these
// values have none, so they are written as they stand.
void addTable(FunctionProperties &properties, const NumberWriter &writer, Trigonometric function,
              const Rational &inverseK, float k)
{
    for (const Angle &angle : kAngles) {
        const std::optional<Rational> x = angle.piMultiple * inverseK;
        const double xValue = angle.piMultiple.toDouble() * M_PI / static_cast<double>(k);
        const std::string_view exactY = angle.values[static_cast<std::size_t>(function)];
        std::optional<double> y;
        if (!exactY.empty()) {
            y = valueAt(function, angle.piMultiple.toDouble() * M_PI);
        }
        properties.table.push_back({xValue, y, piText(writer, x, xValue),
                                    exactY.empty() ? std::string("—") : std::string(exactY)});
    }
}

} // namespace

std::optional<FunctionProperties> trigonometrProperties(int buttonIndex,
                                                        std::span<const float> values,
                                                        const LocaleFacts &locale, KeySpan span)
{
    const auto function = static_cast<Trigonometric>(buttonIndex);
    const float k = values[0];
    if (!std::isfinite(k)) {
        return std::nullopt;
    }
    const NumberWriter writer(locale);
    FunctionProperties properties;
    if (k == 0.0f) {
        // sin 0 = tg 0 = 0 and cos 0 = 1 for every x.
        const std::int64_t value = function == Trigonometric::Cosine ? 1 : 0;
        constantFunction(properties, writer, Rational{value, 1}, static_cast<double>(value));
        return properties;
    }
    const std::optional<Rational> exactK = exactOf(k);
    const std::optional<Rational> inverseK = exactK ? Rational{1, 1} / *exactK : std::nullopt;
    if (!inverseK) {
        return std::nullopt;
    }
    // c = 1/|k|: the period is 2cπ (cπ for the tangent), and every series is built from c.
    const Rational c = inverseK->sign() < 0 ? -*inverseK : *inverseK;
    const bool negative = k < 0.0f;
    const auto times = [&](std::int64_t numerator, std::int64_t denominator) {
        const std::optional<Rational> value = multiple(c, numerator, denominator);
        return value ? *value : Rational{};
    };
    const auto series = [&](Rational start, Rational step) { return Series{start, step}; };
    // An interval's start moved by a period into (−c; c), as a school writes [−π + 2πn; 2πn].
    const auto centred = [&](Rational start) {
        const std::optional<Rational> earlier = start - times(2, 1);
        return start.toDouble() >= c.toDouble() && earlier ? *earlier : start;
    };
    const SeriesWriter write(writer);
    const std::string all(kAllReals);
    const Rational half = times(1, 2);
    const Rational one = times(1, 1);
    const Rational two = times(2, 1);

    if (function == Trigonometric::Tangent) {
        const Series asymptotes = series(half, one);
        const Series zeros = series({}, one);
        addLine(properties, property::kDomain, "D(y): x ≠ " + write.term(asymptotes) + ", n ∈ Z");
        addLine(properties, property::kRange, "E(y) = " + all);
        addLine(properties, property::kPeriod, "T = " + writer.piMultiple(one));
        addLine(properties, property::kZeros, write.points(zeros));
        addLine(properties, property::kYAxis, pointText("0", "0"));
        const std::string up = write.intervals(zeros, series(half, one), false);
        const std::string down = write.intervals(series(-half, one), zeros, false);
        addLine(properties, property::kPositive, "при x ∈ " + (negative ? down : up));
        addLine(properties, property::kNegative, "при x ∈ " + (negative ? up : down));
        addLine(properties, negative ? property::kDecreasing : property::kIncreasing,
                "на каждом из промежутков " +
                    write.intervals(series(-half, one), series(half, one), false));
        addLine(properties, property::kAsymptotes, write.points(asymptotes));
        addLine(properties, property::kParity, parityText(Parity::Odd));
        addSeriesPoints(properties, writer, zeros, span, KeyPointKind::Zero, 0, "0");
        properties.summary = "период " + writer.piMultiple(one) +
                             ", нули x = " + write.term(zeros) +
                             ", асимптоты x = " + write.term(asymptotes);
    } else {
        const bool sine = function == Trigonometric::Sine;
        // The maxima and minima, the zeros, and the half-periods of growth and of fall; for the
        // sine of a negative kx the maxima and minima change places, the cosine is even.
        Series maxima = sine ? series(half, two) : series({}, two);
        Series minima = sine ? series(-half, two) : series(one, two);
        if (sine && negative) {
            std::swap(maxima, minima);
        }
        const Series zeros = sine ? series({}, one) : series(half, one);
        addLine(properties, property::kDomain, "D(y) = " + all);
        addLine(properties, property::kRange, "E(y) = [" + std::string(kMinus) + "1; 1]");
        addLine(properties, property::kPeriod, "T = " + writer.piMultiple(two));
        addLine(properties, property::kZeros, write.points(zeros));
        addLine(properties, property::kYAxis, pointText("0", sine ? "0" : "1"));
        // Positive from a zero where the function rises to the next zero.
        const Rational risingZero = centred(sine ? (negative ? one : Rational{}) : -half);
        const Rational risingZeroEnd = *(risingZero + one);
        addLine(properties, property::kPositive,
                "при x ∈ " +
                    write.intervals(series(risingZero, two), series(risingZeroEnd, two), false));
        addLine(properties, property::kNegative,
                "при x ∈ " + write.intervals(series(risingZeroEnd, two),
                                             series(*(risingZeroEnd + one), two), false));
        addLine(properties, property::kIncreasing,
                "на " + write.intervals(series(centred(minima.start), two),
                                        series(*(centred(minima.start) + one), two), true));
        addLine(properties, property::kDecreasing,
                "на " + write.intervals(series(centred(maxima.start), two),
                                        series(*(centred(maxima.start) + one), two), true));
        addLine(properties, property::kGreatest, "y = 1 при " + write.points(maxima));
        addLine(properties, property::kLeast,
                "y = " + std::string(kMinus) + "1 при " + write.points(minima));
        addLine(properties, property::kParity, parityText(sine ? Parity::Odd : Parity::Even));
        addSeriesPoints(properties, writer, maxima, span, KeyPointKind::Maximum, 1, "1");
        addSeriesPoints(properties, writer, minima, span, KeyPointKind::Minimum, -1,
                        std::string(kMinus) + "1");
        addSeriesPoints(properties, writer, zeros, span, KeyPointKind::Zero, 0, "0");
        if (!sine) {
            properties.keyPoints.push_back({KeyPointKind::YAxis, 0, 1, "0", "1"});
        }
        properties.summary = "период " + writer.piMultiple(two) +
                             ", нули x = " + write.term(zeros) +
                             ", наибольшее значение 1, наименьшее " + "минус 1";
    }
    addTable(properties, writer, function, *inverseK, k);
    orderKeyPoints(properties);
    return properties;
}

std::optional<double> trigonometrCurveValue(int buttonIndex, std::span<const float> values,
                                            double x)
{
    // The function of the button (sine, cosine, tangent) of k * x in double, k widened from
    // single precision, as the curve run forms it.
    const double k = values[0];
    const double u = k * x;
    switch (buttonIndex) {
    case 0:
        return finiteValue(std::sin(u));
    case 1:
        return finiteValue(std::cos(u));
    default:
        return finiteValue(std::tan(u));
    }
}

} // namespace zorvel

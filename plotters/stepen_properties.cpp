/*
 * Describes the power function y = x^n in school terms: domain, range, signs, where it rises and
 * falls, parity, key points and a table of values. Whether n is whole, even and positive selects
 * the sets of x first, and the property lines are then written from them. Table values are worked
 * out exactly as rationals where that succeeds, with a double beside them. The ordinate at a
 * single x is computed separately, straight from std::pow.
 */
#include "plotters/properties/school_writing.h"
#include "plotters/stepen.h"

#include <cmath>

namespace zorvel
{
namespace
{

// m^(p/q) for a whole m ≥ 0 where it is rational, that is where m is a perfect q-th power.
std::optional<Rational> rootPower(std::int64_t m, const Rational &n)
{
    // 0 and 1 need no root, so they are settled for a denominator of any size: 1 stays 1, 0 stays
    // 0 for a positive n, and 0 to a negative power has no value.
    if (m == 0 || m == 1) {
        return n.sign() > 0 || m == 1 ? std::optional<Rational>(Rational{m, 1}) : std::nullopt;
    }
    // Nothing is lost by this limit: m is at least 2 here, and already 2^63 is past std::int64_t,
    // so no m is a perfect power of so high a degree.
    if (n.denominator > 64) {
        return std::nullopt;
    }
    // The floating-point root is only a guess, rounded to a whole number and proved by raising it
    // back exactly. For m = 4 and n = 1/3, 1.587 rounds to 2, but 2^3 is 8 and not 4, so there is
    // no rational value.
    const auto root = static_cast<std::int64_t>(
        std::llround(std::pow(static_cast<double>(m), 1.0 / static_cast<double>(n.denominator))));
    const std::optional<Rational> back = powerOf({root, 1}, n.denominator);
    if (!back || *back != Rational{m, 1}) {
        return std::nullopt;
    }
    // The root is taken before the power, which keeps the numbers small: 4^(3/2) is 2^3 = 8, and
    // 9^(-1/2) is 3^(-1) = 1/3.
    return powerOf({root, 1}, n.numerator);
}

} // namespace

std::optional<FunctionProperties> stepenProperties(int, std::span<const float> values,
                                                   const LocaleFacts &locale, KeySpan)
{
    const float n = values[0];
    // n = 0 draws no curve, and a power past the single-precision range no function.
    if (n == 0.0f || !std::isfinite(n)) {
        return std::nullopt;
    }
    const NumberWriter writer(locale);
    const bool whole = n == std::floor(n);
    // std::fmod keeps the sign of n, so -3 leaves -1; comparing with 0 therefore works for either
    // sign. An even n is always whole as well.
    const bool even = whole && std::fmod(n, 2.0f) == 0.0f;
    const bool positive = n > 0.0f;
    const std::string all(kAllReals);
    const std::string withoutZero =
        unionOf({interval(kMinusInfinity, "0"), interval("0", kPlusInfinity)});
    const std::string rightHalf = interval("0", kPlusInfinity);
    const std::string rightClosed = interval("0", kPlusInfinity, true);
    const std::string leftHalf = interval(kMinusInfinity, "0");
    FunctionProperties properties;
    std::string domain;
    std::string range;
    std::vector<std::string> above;
    std::vector<std::string> below;
    std::vector<std::string> rising;
    std::vector<std::string> falling;
    Parity parity = Parity::Neither;
    // At 0 the curve is neither above nor below the axis, so the sign sets leave 0 out, while the
    // rising and falling intervals include it: x² falls up to 0 and rises from 0 on.
    if (whole && positive) {
        domain = all;
        range = even ? rightClosed : all;
        above = even ? std::vector{leftHalf, rightHalf} : std::vector{rightHalf};
        below = even ? std::vector<std::string>{} : std::vector{leftHalf};
        rising = even ? std::vector{rightClosed} : std::vector{all};
        falling = even ? std::vector{interval(kMinusInfinity, "0", false, true)}
                       : std::vector<std::string>{};
        parity = even ? Parity::Even : Parity::Odd;
    } else if (whole) {
        // 0 drops out of the domain. An odd power falls on each half separately, not on their
        // union: 1/x is -1 at x = -1 but 1 at x = 1. That is why the halves stay two entries.
        domain = withoutZero;
        range = even ? rightHalf : withoutZero;
        above = even ? std::vector{leftHalf, rightHalf} : std::vector{rightHalf};
        below = even ? std::vector<std::string>{} : std::vector{leftHalf};
        rising = even ? std::vector{leftHalf} : std::vector<std::string>{};
        falling = even ? std::vector{rightHalf} : std::vector{leftHalf, rightHalf};
        parity = even ? Parity::Even : Parity::Odd;
    } else {
        // A non-whole power is described for x from 0 on, or beyond 0 when n is negative, in
        // keeping with the plot, which draws no points at x < 0. Such a domain is not symmetric
        // about 0, so the parity stays Neither.
        domain = positive ? rightClosed : rightHalf;
        range = positive ? rightClosed : rightHalf;
        above = {rightHalf};
        (positive ? rising : falling) = {positive ? rightClosed : rightHalf};
    }
    addLine(properties, property::kDomain, "D(y) = " + domain);
    addLine(properties, property::kRange, "E(y) = " + range);
    addLine(properties, property::kZeros, positive ? "x = 0" : "нет");
    addLine(properties, property::kYAxis, positive ? pointText("0", "0") : "нет");
    addLine(properties, property::kPositive, whereX(above));
    addLine(properties, property::kNegative, whereX(below));
    addLine(properties, property::kIncreasing, onIntervals(rising));
    addLine(properties, property::kDecreasing, onIntervals(falling));
    if (even && positive) {
        addLine(properties, property::kLeast, "y = 0 при x = 0");
    }
    if (!positive) {
        addLine(properties, property::kAsymptotes, "x = 0, y = 0");
    }
    addLine(properties, property::kParity, parityText(parity));

    // A whole power of -1 is 1 or -1 by parity, while a non-whole one has no point there. The
    // point (1, 1) lies on the curve for every n and is added without a condition.
    if (whole) {
        properties.keyPoints.push_back({KeyPointKind::Anchor, -1, even ? 1.0 : -1.0,
                                        writer.exact({-1, 1}), writer.exact({even ? 1 : -1, 1})});
    }
    if (positive) {
        properties.keyPoints.push_back({KeyPointKind::Zero, 0, 0, "0", "0"});
    }
    properties.keyPoints.push_back({KeyPointKind::Anchor, 1, 1, "1", "1"});

    const std::optional<Rational> exactN = exactOf(n);
    if (whole) {
        // The customary points −2, −1, −½, 0, ½, 1, 2, with no value at 0 for a negative power.
        for (const Rational x : {Rational{-2, 1}, Rational{-1, 1}, Rational{-1, 2}, Rational{0, 1},
                                 Rational{1, 2}, Rational{1, 1}, Rational{2, 1}}) {
            // Caught before any power is taken, since 0 to a negative power would divide by zero;
            // the column keeps its x but gets no value.
            if (x.numerator == 0 && !positive) {
                addTableColumn(properties, writer, x, std::nullopt, std::nullopt);
                continue;
            }
            // For n = 3 and x = -1/2 this gives -1/8, with -0.125 as the double. The double is
            // passed even when the exact value is absent.
            const std::optional<Rational> y = exactN ? powerOf(x, exactN->numerator) : std::nullopt;
            addTableColumn(properties, writer, x, y,
                           std::pow(x.toDouble(), static_cast<double>(n)));
        }
    } else {
        // x = 0, 1, 4, 9: whole values for the square root and its powers.
        for (const std::int64_t m : {0, 1, 4, 9}) {
            const Rational x{m, 1};
            if (m == 0 && !positive) {
                addTableColumn(properties, writer, x, std::nullopt, std::nullopt);
                continue;
            }
            // With n = 1/2 the row reads 0, 1, 2, 3, and with n = 3/2 it reads 0, 1, 8, 27.
            const std::optional<Rational> y = exactN ? rootPower(m, *exactN) : std::nullopt;
            addTableColumn(properties, writer, x, y,
                           std::pow(x.toDouble(), static_cast<double>(n)));
        }
    }
    // In words, not brackets: what a screen reader says well.
    if (whole && positive) {
        properties.summary = even ? "чётная, убывает при x меньше 0 и возрастает при x больше 0"
                                  : "нечётная, возрастает на всей числовой прямой";
    } else if (whole) {
        properties.summary = even ? "чётная, возрастает при x меньше 0 и убывает при x больше 0"
                                  : "нечётная, убывает при x меньше 0 и при x больше 0";
    } else {
        properties.summary = positive ? "определена при x не меньше 0, возрастает"
                                      : "определена при x больше 0, убывает";
    }
    if (!positive) {
        properties.summary += ", асимптоты x = 0 и y = 0";
    }
    // Comes after the last key point is added, because the points above are pushed case by case.
    orderKeyPoints(properties);
    return properties;
}

std::optional<double> stepenCurveValue(int, std::span<const float> values, double x)
{
    // std::pow(x, n), n widened from single precision: the value the curve run's whole powers
    // round to as well (whole_power.h).
    const double n = values[0];
    // std::pow gives NaN for a negative x with a non-whole n, and an infinity at x = 0 with a
    // negative n, so its result goes through finiteValue before it is returned.
    return finiteValue(std::pow(x, n));
}

} // namespace zorvel

#pragma once

// x^n for a whole exponent n, |n| <= 64, by repeated squaring in double wherever that value and
// std::pow's value of the same x^n are certain to round to the same single-precision ordinate,
// and by std::pow everywhere else; so a curve of x^n set through it is pixel for pixel, bit for
// bit the curve std::pow gives. Inline, so that a curve run keeps the squaring in its own loop.

#include <algorithm>
#include <cassert>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <optional>
#include <type_traits>

namespace zorvel
{

// `Magnitude` is `unsigned` for a power of any whole n, or std::integral_constant<unsigned, M>
// for one whose |n| = M is known when compiled: its squarings are then unrolled in the curve
// run's own loop, the same products in the same order, so the same values.
template <typename Magnitude> class BasicWholePower
{
public:
    static constexpr int kLargestExponent = 64;

    // Whether `n` is a whole exponent this power takes: an integer no larger than 64 in size.
    static bool takes(double n) { return std::fabs(n) <= kLargestExponent && n == std::trunc(n); }

    explicit BasicWholePower(double n) : m_n(n), m_reciprocal(n < 0)
    {
        if constexpr (std::is_same_v<Magnitude, unsigned>) {
            m_magnitude = static_cast<unsigned>(std::fabs(n));
        } else {
            assert(std::fabs(n) == Magnitude::value);
        }
    }

    // A double that rounds to the single-precision value std::pow(x, n) rounds to.
    double operator()(double x) const
    {
        double r = 0.0;
        return square(x, r) ? r : std::pow(x, m_n);
    }

    // The repeated-squaring value of x^n where it is certain to round to single precision as
    // std::pow(x, n) does; nothing where the power falls back to std::pow.
    std::optional<double> squared(double x) const
    {
        double r = 0.0;
        return square(x, r) ? std::optional<double>(r) : std::nullopt;
    }

    // The same power for the abscissas of one curve run, every one of them between `from` and
    // `to`. Where the ends have one sign, |x| stays between theirs, and so does |x|^m: when that
    // keeps every x within 2^±15 and every squared value among the normal floats (from 2^-125 to
    // 2^126 as worked out here with pow, a factor of two to spare on the few units of rounding
    // error of either), the checks of square() for the range and for the subnormals and the
    // largest floats pass at every abscissa of the run, and this power leaves them out: the same
    // values, found with less work. Otherwise it is this power as it is.
    BasicWholePower within(double from, double to) const
    {
        BasicWholePower run = *this;
        const double low = std::min(std::fabs(from), std::fabs(to));
        const double high = std::max(std::fabs(from), std::fabs(to));
        const auto m = static_cast<double>(m_magnitude);
        if (m == 0 || !(from * to > 0) || !(low >= 0x1p-15 && high <= 0x1p15)) {
            return run;
        }
        const double smallest = m_reciprocal ? std::pow(high, -m) : std::pow(low, m);
        const double largest = m_reciprocal ? std::pow(low, -m) : std::pow(high, m);
        run.m_boundedRun = smallest >= 0x1p-125 && largest <= 0x1p126;
        return run;
    }

    // Whether this power, one of within(), leaves the checks out.
    bool boundsRun() const { return m_boundedRun; }

private:
    // Why the squared value rounds as std::pow's does. Let u = 2^-53, and let r be the squared
    // value of x^m (m = |n|, 1 <= m <= 64), with 2^-15 <= |x| <= 2^15 so that every partial power
    // x^k, k <= 64, and its reciprocal lie between 2^-960 and 2^960: no step overflows or leaves
    // the normal doubles, and each product and the one division is correctly rounded, with relative
    // error at most u.
    // - A product of two partial values x^a (1 + t_a) and x^b (1 + t_b), with |t_k| <= g(k - 1)
    //   where g(j) = j u / (1 - j u), is x^(a+b) (1 + t) with |t| <= g(a + b - 1): the leaves x are
    //   exact, so x^m carries at most m - 1 <= 63 roundings, and 1 / x^m one more. So r is the
    //   exact x^n times (1 + t) with |t| <= g(65) < 66 u.
    // - std::pow(x, n) is within one unit in the last place (ulp) of the exact x^n.
    // - Let |r| lie in [2^e, 2^(e+1)) and count in units of r's last bit, 2^(e-52). The exact value
    //   is less than 66 u |r| (1 + 66 u) < 67 units from r, and its ulp is at most 2 units, so
    //   std::pow's value is less than 69 units from r.
    // - Rounding a double to single precision drops its last 29 bits. Inside r's binade the value
    //   rounds differently only across a midpoint between two floats, where the dropped bits read
    //   exactly 2^28; the nearest midpoints outside it lie 2^27 units below 2^e (the lowest normal
    //   binade of floats is spaced as the subnormals, so this holds down to 2^-126) and 2^29 above
    //   2^(e+1).
    // So where r's dropped bits are more than kMargin = 2^16 units from 2^28, both r and std::pow's
    // value lie strictly between the same two midpoints and round to the same float, of the same
    // sign (the sign of x^n is exact in both). The margin is about a thousand times both errors
    // together, and falls back at 2^17 of the 2^29 values of the dropped bits: one point in 4096.
    // Below 2^-126 the floats (zero and the subnormals) are the multiples of 2^-149, so |r| rounds
    // as t = |r| 2^149 (exact: a scaling by a power of two) rounds to an integer, across the
    // midpoints where t's fraction is 1/2. r's last bit is at most t 2^-52 < 2^-29 in t, so
    // std::pow's value is less than 69 2^-29 < 2^-22 from t, and a fraction more than 2^-16 from
    // 1/2 rounds both alike. At 2^127 and above the power falls back (no curve of the window
    // reaches there for |n| <= 64).
    static constexpr std::uint64_t kDroppedMask = (std::uint64_t{1} << 29) - 1;
    static constexpr std::uint64_t kMidpoint = std::uint64_t{1} << 28;
    static constexpr std::uint64_t kMargin = std::uint64_t{1} << 16;

    // Sets `r` to the squared x^n and says whether it rounds as std::pow's value.
    bool square(double x, double &r) const
    {
        if (!m_boundedRun) {
            const double size = std::fabs(x);
            if (m_magnitude == 0 || !(size >= 0x1p-15 && size <= 0x1p15)) {
                return false;
            }
        }
        // The bits of m from the lowest: the running square x^(2^i) joins the product at each
        // set bit.
        double product = 1.0;
        double power = x;
        for (unsigned rest = m_magnitude;;) {
            if ((rest & 1u) != 0) {
                product *= power;
            }
            rest >>= 1;
            if (rest == 0) {
                break;
            }
            power *= power;
        }
        r = m_reciprocal ? 1.0 / product : product;
        return m_boundedRun ? normalRoundsAsNearValue(r) : roundsAsAnyNearValue(r);
    }

    static bool roundsAsAnyNearValue(double r)
    {
        const double magnitude = std::fabs(r);
        if (magnitude >= 0x1p127) {
            return false;
        }
        if (magnitude < 0x1p-126) {
            const double t = magnitude * 0x1p149;
            return std::fabs(t - std::floor(t) - 0.5) > 0x1p-16;
        }
        return normalRoundsAsNearValue(r);
    }

    // The test for an r among the normal floats, 2^-126 <= |r| < 2^127.
    static bool normalRoundsAsNearValue(double r)
    {
        std::uint64_t bits = 0;
        std::memcpy(&bits, &r, sizeof bits); // the browser's library has no std::bit_cast
        // |dropped - 2^28| > kMargin, as one unsigned comparison: below 2^28 - kMargin the
        // difference wraps round to a very large number.
        const std::uint64_t dropped = bits & kDroppedMask;
        return dropped - (kMidpoint - kMargin) > 2 * kMargin;
    }

    double m_n;
    Magnitude m_magnitude{};   // |n|
    bool m_reciprocal;         // n < 0: x^n is 1 / x^|n|
    bool m_boundedRun = false; // within(): every abscissa passes square()'s checks
};

using WholePower = BasicWholePower<unsigned>;
template <unsigned M> using FixedWholePower = BasicWholePower<std::integral_constant<unsigned, M>>;

// Calls use(power) with the power of the whole n (WholePower::takes(n)): for |n| from 1 to 8, the
// school's usual exponents and the power window's heaviest band, a FixedWholePower, whose
// squarings the curve run holds unrolled; else the general one.
template <typename Use> void withWholePower(double n, Use &&use)
{
    switch (static_cast<unsigned>(std::fabs(n))) {
    case 1:
        use(FixedWholePower<1>(n));
        return;
    case 2:
        use(FixedWholePower<2>(n));
        return;
    case 3:
        use(FixedWholePower<3>(n));
        return;
    case 4:
        use(FixedWholePower<4>(n));
        return;
    case 5:
        use(FixedWholePower<5>(n));
        return;
    case 6:
        use(FixedWholePower<6>(n));
        return;
    case 7:
        use(FixedWholePower<7>(n));
        return;
    case 8:
        use(FixedWholePower<8>(n));
        return;
    default:
        use(WholePower(n));
        return;
    }
}

} // namespace zorvel

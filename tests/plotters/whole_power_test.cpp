#include "plotters/whole_power.h"
#include "tests/support/param_name.h"

#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <gtest/gtest.h>
#include <initializer_list>
#include <limits>
#include <ostream>
#include <random>
#include <string>
#include <vector>

namespace zorvel::test
{
namespace
{

struct Run {
    double from, to, step;
};

// The abscissas of some curve runs, each run accumulated by repeated addition in double as the
// window does.
std::vector<double> abscissasOf(std::initializer_list<Run> runs)
{
    std::vector<double> all;
    for (const test::Run &run : runs) {
        for (double x = run.from; x <= run.to; x += run.step) {
            all.push_back(x);
        }
    }
    return all;
}

// The power window's runs by the band of n: 0 < n <= 6, x = -13 -> 13 step 0.001; n > 6,
// -1.5 -> 1.5 step 0.0002; -3 < n < 0, -13 -> -0.001 and 0.001 -> 13 step 0.001; n <= -3,
// -13 -> -0.425 and 0.425 -> 13 step 0.0002.
std::vector<double> pressAbscissas(int n)
{
    if (n > 0 && n <= 6) {
        return abscissasOf({{-13, 13, 0.001}});
    }
    if (n > 6) {
        return abscissasOf({{-1.5, 1.5, 0.0002}});
    }
    if (n < 0 && n > -3) {
        return abscissasOf({{-13, -0.001, 0.001}, {0.001, 13, 0.001}});
    }
    return abscissasOf({{-13, -0.425, 0.0002}, {0.425, 13, 0.0002}});
}

// Every abscissa of every band, whatever n is.
const std::vector<double> &everyPressAbscissa()
{
    static const std::vector<double> abscissas = [] {
        std::vector<double> all;
        for (const int n : {1, 7, -1, -3}) {
            const std::vector<double> band = pressAbscissas(n);
            all.insert(all.end(), band.begin(), band.end());
        }
        return all;
    }();
    return abscissas;
}

// Abscissas far from the press's: spread over magnitudes 2^-40 to 2^40 of either sign, the edges
// of the range the squaring takes, values that make exact floats, and the values with no finite
// power.
const std::vector<double> &otherAbscissas()
{
    static const std::vector<double> abscissas = [] {
        std::vector<double> all = {0.0,
                                   -0.0,
                                   1.0,
                                   -1.0,
                                   2.0,
                                   -2.0,
                                   0.5,
                                   3.0,
                                   10.0,
                                   0x1p-15,
                                   -0x1p-15,
                                   std::nextafter(0x1p-15, 0.0),
                                   0x1p15,
                                   std::nextafter(0x1p15, 1e300),
                                   std::numeric_limits<double>::denorm_min(),
                                   std::numeric_limits<double>::infinity(),
                                   -std::numeric_limits<double>::infinity(),
                                   std::numeric_limits<double>::quiet_NaN()};
        std::mt19937_64 random(20261225);
        std::uniform_real_distribution<double> exponent(-40.0, 40.0);
        for (int i = 0; i < 20000; ++i) {
            const double x = std::exp2(exponent(random));
            all.push_back((i & 1) != 0 ? -x : x);
        }
        return all;
    }();
    return abscissas;
}

// Abscissas whose n-th power lies within a few units of a double's last place of a midpoint
// between two adjacent floats: the ordinates where a careless squaring would round the other way.
std::vector<double> nearMidpoints(int n)
{
    std::vector<double> all;
    if (n == 0) {
        return all;
    }
    std::mt19937 random(static_cast<unsigned>(n + 1000));
    std::uniform_real_distribution<double> exponent(-60.0, 60.0);
    for (int i = 0; i < 3000; ++i) {
        const auto below = static_cast<float>(std::exp2(exponent(random)));
        const float above = std::nextafter(below, std::numeric_limits<float>::infinity());
        const double midpoint = (static_cast<double>(below) + static_cast<double>(above)) / 2;
        double x = std::pow(midpoint, 1.0 / n);
        for (int step = 0; step < 4; ++step) {
            x = std::nextafter(x, 0.0);
        }
        for (int step = 0; step < 9; ++step) {
            all.push_back(x);
            all.push_back(-x);
            x = std::nextafter(x, 1e300);
        }
    }
    return all;
}

std::uint32_t singleBits(double value)
{
    return std::bit_cast<std::uint32_t>(static_cast<float>(value));
}

class WholePowerTest : public ::testing::TestWithParam<int>
{
};

// For every abscissa the single-precision ordinate is std::pow's, bit for bit (zeros of either
// sign, infinities and NaN included): the general power's, and the power the press takes for n
// (for |n| up to 8 one whose magnitude is fixed when compiled).
TEST_P(WholePowerTest, RoundsToTheOrdinateOfPow)
{
    const double n = GetParam();
    ASSERT_TRUE(WholePower::takes(n));
    const std::vector<double> hard = nearMidpoints(GetParam());
    const auto differingFromPow = [&](const auto &power) {
        long differing = 0;
        for (const auto *abscissas : {&everyPressAbscissa(), &otherAbscissas(), &hard}) {
            for (const double x : *abscissas) {
                if (singleBits(power(x)) != singleBits(std::pow(x, n))) {
                    if (++differing <= 5) {
                        ADD_FAILURE() << "x = " << x << ": " << static_cast<float>(power(x))
                                      << " where pow gives " << static_cast<float>(std::pow(x, n));
                    }
                }
            }
        }
        return differing;
    };
    EXPECT_EQ(differingFromPow(WholePower(n)), 0) << "the general power";
    withWholePower(n, [&](const auto &power) {
        EXPECT_EQ(differingFromPow(power), 0) << "the power the press takes";
    });
}

// A power given a run's ends leaves its checks out only where they pass at every abscissa, and
// gives pow's ordinate at every abscissa of the run either way: the one-sided runs of the bands
// (the n <= -3 runs are left unchecked for the school's exponents) and the runs across 0, which
// keep their checks.
TEST_P(WholePowerTest, GivenARunsEndsRoundsToTheOrdinateOfPow)
{
    const int n = GetParam();
    const test::Run runs[] = {{-13, -0.425, 0.0002}, {0.425, 13, 0.0002}, {-13, -0.001, 0.001},
                              {0.001, 13, 0.001},    {-1.5, 1.5, 0.0002}, {-13, 13, 0.001}};
    for (const test::Run &run : runs) {
        const std::vector<double> abscissas = abscissasOf({run});
        const auto check = [&](const auto &power) {
            const auto bounded = power.within(run.from, run.to);
            if (run.from < 0 && run.to > 0) {
                EXPECT_FALSE(bounded.boundsRun()) << run.from << " to " << run.to;
            }
            if (run.from == 0.425 && n >= -8 && n < 0) {
                EXPECT_TRUE(bounded.boundsRun()) << run.from << " to " << run.to;
            }
            long differing = 0;
            for (const double x : abscissas) {
                differing += singleBits(bounded(x)) != singleBits(std::pow(x, n)) ? 1 : 0;
            }
            // And the abscissas within the run whose power lies next to a midpoint.
            for (const double x : nearMidpoints(n)) {
                if (x >= run.from && x <= run.to) {
                    differing += singleBits(bounded(x)) != singleBits(std::pow(x, n)) ? 1 : 0;
                }
            }
            EXPECT_EQ(differing, 0) << run.from << " to " << run.to;
        };
        check(WholePower(n));
        withWholePower(n, check);
    }
}

struct BoundsCase {
    const char *name;
    int n;
    double from;
    double to;
    bool bounds;
};

void PrintTo(const BoundsCase &row, std::ostream *out)
{
    *out << row.name << " { n = " << row.n << ", " << row.from << " to " << row.to << " }";
}

using RunBounds = ::testing::TestWithParam<BoundsCase>;

// The checks are left out only where the run keeps every x within 2^±15 and every power among
// the normal floats.
TEST_P(RunBounds, LeaveTheChecksOutOnlyWhereTheyAlwaysPass)
{
    const BoundsCase &c = GetParam();
    EXPECT_EQ(WholePower(c.n).within(c.from, c.to).boundsRun(), c.bounds);
    withWholePower(c.n, [&](const auto &power) {
        EXPECT_EQ(power.within(c.from, c.to).boundsRun(), c.bounds);
    });
}

INSTANTIATE_TEST_SUITE_P(
    Runs, RunBounds,
    ::testing::Values(BoundsCase{"minus3_beyond_the_pole", -3, 0.425, 13, true},
                      BoundsCase{"minus3_left_of_the_pole", -3, -13, -0.425, true},
                      BoundsCase{"minus1_from_a_thousandth", -1, 0.001, 13, true},
                      BoundsCase{"seven_across_zero", 7, -1.5, 1.5, false},
                      BoundsCase{"minus64_reaching_below_the_normal_floats", -64, 0.425, 13, false},
                      BoundsCase{"sixty_four_reaching_beyond_the_floats", 64, 0.001, 13, false},
                      BoundsCase{"twenty_staying_among_them", 20, 0.1, 13, true},
                      BoundsCase{"three_below_the_squaring_range", 3, 0x1p-16, 1, false},
                      BoundsCase{"three_beyond_it", 3, 1, 0x1p16, false},
                      BoundsCase{"nought", 0, 1, 2, false}),
    RowName());

// The squaring is what the press runs on: it falls back to std::pow at fewer than one abscissa of
// the press of n in a thousand (about one in 4096 by the margin, and the few next to the origin).
TEST_P(WholePowerTest, SquaresAlmostEveryAbscissaOfThePress)
{
    const int n = GetParam();
    if (n == 0) {
        GTEST_SKIP() << "the window draws no curve for n = 0";
    }
    const WholePower power(n);
    const std::vector<double> abscissas = pressAbscissas(n);
    long fallbacks = 0;
    for (const double x : abscissas) {
        if (!power.squared(x)) {
            ++fallbacks;
        }
    }
    EXPECT_LT(fallbacks * 1000, static_cast<long>(abscissas.size()));
}

std::vector<int> everyExponent()
{
    std::vector<int> exponents;
    for (int n = -WholePower::kLargestExponent; n <= WholePower::kLargestExponent; ++n) {
        exponents.push_back(n);
    }
    return exponents;
}

INSTANTIATE_TEST_SUITE_P(EveryWholeExponent, WholePowerTest, ::testing::ValuesIn(everyExponent()),
                         [](const ::testing::TestParamInfo<int> &row) {
                             return (row.param < 0 ? "minus" : "plus") +
                                    std::to_string(std::abs(row.param));
                         });

struct TakesCase {
    const char *name;
    double n;
    bool takes;
};

class WholePowerTakesTest : public ::testing::TestWithParam<TakesCase>
{
};

TEST_P(WholePowerTakesTest, TakesOnlyWholeExponentsUpTo64)
{
    EXPECT_EQ(WholePower::takes(GetParam().n), GetParam().takes);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Exponents, WholePowerTakesTest, ::testing::Values(
    TakesCase{"minus64", -64, true},
    TakesCase{"plus64", 64, true},
    TakesCase{"minus65", -65, false},
    TakesCase{"plus65", 65, false},
    TakesCase{"half", 0.5, false},
    TakesCase{"just_below_3", static_cast<double>(std::nextafter(3.0f, 0.0f)), false},
    TakesCase{"nan", std::numeric_limits<double>::quiet_NaN(), false},
    TakesCase{"infinity", std::numeric_limits<double>::infinity(), false}),
    [](const ::testing::TestParamInfo<TakesCase> &row) { return std::string(row.param.name); });
// clang-format on

} // namespace
} // namespace zorvel::test

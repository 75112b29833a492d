#include "surface/trace_surface.h"
#include "tests/support/param_name.h"

#include <charconv>
#include <cstdint>
#include <cstring>
#include <gtest/gtest.h>
#include <limits>
#include <ostream>
#include <string>

namespace zorvel::test
{
namespace
{

// What the desktop's standard library writes for a float: the layout the trace numbers keep.
std::string standardText(float value)
{
    char buffer[64];
    const auto end = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, end.ptr);
}

float fromBits(std::uint32_t bits)
{
    float value = 0;
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

struct NumberCase {
    float value;
    const char *text;
};

void PrintTo(const NumberCase &row, std::ostream *out)
{
    printRow(out, {}, {"value", "text"}, row.value, row.text);
}

// Hand-picked layouts: plain against scientific by length, plain on a tie, exact whole numbers,
// three-digit exponents never reached by a float, the signed zero; and each place where fmt's own
// layout is not the standard one ("0.0005", "1000000000000000", "34789290").
using TraceNumberText = ::testing::TestWithParam<NumberCase>;

TEST_P(TraceNumberText, IsTheShortestTextInTheStandardLayout)
{
    EXPECT_EQ(traceNumber(GetParam().value), GetParam().text);
}

INSTANTIATE_TEST_SUITE_P(
    Values, TraceNumberText,
    ::testing::Values(NumberCase{0, "0"}, NumberCase{-0.0f, "-0"}, NumberCase{1, "1"},
                      NumberCase{-13, "-13"}, NumberCase{0.1f, "0.1"}, NumberCase{4.999f, "4.999"},
                      NumberCase{1e5f, "1e+05"}, NumberCase{123456, "123456"},
                      NumberCase{1200000, "1200000"}, NumberCase{0.0001f, "1e-04"},
                      NumberCase{0.00012f, "0.00012"}, NumberCase{0.0005f, "5e-04"},
                      NumberCase{0.001f, "0.001"}, NumberCase{2.5e-5f, "2.5e-05"},
                      NumberCase{1e15f, "1e+15"}, NumberCase{16777216, "16777216"},
                      NumberCase{34789288, "34789288"}, NumberCase{3276800000.0f, "3276800000"},
                      NumberCase{1e20f, "1e+20"}, NumberCase{-1.1754942e-38f, "-1.1754942e-38"},
                      NumberCase{std::numeric_limits<float>::denorm_min(), "1e-45"},
                      NumberCase{std::numeric_limits<float>::max(), "3.4028235e+38"}));

// Every 4099th bit pattern (about a million floats of every exponent and sign, NaNs included)
// against the standard library's own text.
TEST(TraceNumberSweep, MatchesTheStandardLibraryAcrossTheFloats)
{
    int mismatches = 0;
    for (std::uint64_t bits = 0; bits <= 0xffffffffULL && mismatches < 5; bits += 4099) {
        const float value = fromBits(static_cast<std::uint32_t>(bits));
        const std::string expected = standardText(value);
        const std::string written = traceNumber(value);
        if (written != expected) {
            ++mismatches;
            ADD_FAILURE() << "bits " << std::hex << bits << ": " << written << " for " << expected;
        }
    }
}

} // namespace
} // namespace zorvel::test

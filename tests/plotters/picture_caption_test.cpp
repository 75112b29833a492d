// The caption under a printed picture: each window's function and its coefficients as typed.

#include "plotters/picture_caption.h"
#include "plotters/registry.h"
#include "tests/support/param_name.h"

#include <gtest/gtest.h>
#include <ostream>
#include <string>
#include <vector>

namespace zorvel::test
{
namespace
{

struct CaptionCase {
    const char *name;
    WindowId window;
    int buttonIndex;
    std::vector<std::string> texts;
    const char *caption;
};

void PrintTo(const CaptionCase &c, std::ostream *out)
{
    *out << c.name;
}

class PictureCaption : public ::testing::TestWithParam<CaptionCase>
{
};

TEST_P(PictureCaption, NamesTheFunctionAndTheTypedCoefficients)
{
    const CaptionCase &c = GetParam();
    EXPECT_EQ(pictureCaption(formOf(c.window), c.buttonIndex, c.texts), c.caption);
}

INSTANTIATE_TEST_SUITE_P(
    Windows, PictureCaption,
    ::testing::Values(
        CaptionCase{"parabola",
                    WindowId::Kvadrat,
                    0,
                    {"1", "-2", "-3"},
                    "y = ax² + bx + c, a = 1, b = \u22122, c = \u22123"},
        // Blanks around a text go; a decimal comma and anything else typed stay as typed.
        CaptionCase{"line", WindowId::Linia, 0, {" 0,5 ", "3"}, "y = kx + b, k = 0,5, b = 3"},
        CaptionCase{"constantReadsAnEmptyBoxAsZero", WindowId::Constanta, 0, {""}, "y = b, b = 0"},
        CaptionCase{"constantAsTyped", WindowId::Constanta, 0, {"7abc"}, "y = b, b = 7abc"},
        CaptionCase{"cosine", WindowId::Trigonometr, 1, {"2"}, "y = cos(kx), k = 2"},
        CaptionCase{"tangent", WindowId::Trigonometr, 2, {"0.5"}, "y = tg(kx), k = 0.5"},
        CaptionCase{"power", WindowId::Stepen, 0, {"-3"}, "y = xⁿ, n = \u22123"},
        CaptionCase{"exponential", WindowId::Pokazatel, 0, {"2"}, "y = aˣ, a = 2"},
        CaptionCase{"logarithm", WindowId::Logarifm, 0, {"10"}, "y = logₐx, a = 10"},
        CaptionCase{
            "missingTexts", WindowId::Kvadrat, 0, {"1"}, "y = ax² + bx + c, a = 1, b = ?, c = ?"}),
    RowName());

} // namespace
} // namespace zorvel::test

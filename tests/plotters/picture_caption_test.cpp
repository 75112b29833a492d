// The caption under a printed picture: the function each window plots for the values read, in
// school notation, and what was typed where a box was not read whole.

#include "plotters/picture_caption.h"
#include "plotters/press.h"
#include "plotters/registry.h"
#include "surface/trace_surface.h"
#include "tests/support/core_print.h"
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
    LocaleFacts locale;
    std::vector<std::string> texts;
    const char *caption;
};

void PrintTo(const CaptionCase &row, std::ostream *out)
{
    printRow(out, row.name, {"window", "buttonIndex", "locale", "texts", "caption"}, row.window,
             row.buttonIndex, row.locale, row.texts, row.caption);
}

using PictureCaption = ::testing::TestWithParam<CaptionCase>;

TEST_P(PictureCaption, NamesTheFunctionAndTheValuesRead)
{
    const CaptionCase &c = GetParam();
    TraceSurface surface;
    const PressReport report =
        press(*makeRules(c.window), c.buttonIndex, c.texts, c.locale, surface);
    EXPECT_EQ(report.caption, c.caption);
}

const LocaleFacts kRussian = commaLocale();
const LocaleFacts kEnglish = pointLocale();

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Windows, PictureCaption,
    ::testing::Values(
        CaptionCase{"parabola", WindowId::Kvadrat, 0, kRussian, {"1", "-2", "-3"}, "y = x² \u2212 2x \u2212 3"},
        CaptionCase{"parabolaWithMinusSigns", WindowId::Kvadrat, 0, kRussian, {"1", "\u22122", "\u22123"},
                    "y = x² \u2212 2x \u2212 3"},
        // A coefficient \u22121 is its sign alone; a zero term is left out; the first term keeps its sign.
        CaptionCase{"parabolaDownNoLinearTerm", WindowId::Kvadrat, 0, kRussian, {"-1", "0", "4"}, "y = \u2212x² + 4"},
        CaptionCase{"parabolaFractions", WindowId::Kvadrat, 0, kRussian, {"0,5", "1", "0"}, "y = 0,5x² + x"},
        CaptionCase{"parabolaEnglish", WindowId::Kvadrat, 0, kEnglish, {"-2.5", "-1", "-0.5"},
                    "y = \u22122.5x² \u2212 x \u2212 0.5"},
        // The quadratic window refuses a = 0: the caption names its formula and each value.
        CaptionCase{"parabolaWithoutASquare", WindowId::Kvadrat, 0, kRussian, {"0", "1", "2"},
                    "y = ax² + bx + c, a = 0, b = 1, c = 2"},
        CaptionCase{"line", WindowId::Linia, 0, kRussian, {" 0,5 ", "3"}, "y = 0,5x + 3"},
        CaptionCase{"lineThroughOrigin", WindowId::Linia, 0, kRussian, {"-1", "0"}, "y = \u2212x"},
        CaptionCase{"lineFlat", WindowId::Linia, 0, kRussian, {"0", "-7"}, "y = \u22127"},
        CaptionCase{"lineZero", WindowId::Linia, 0, kRussian, {"0", "0"}, "y = 0"},
        // The comma groups digits in English: the caption names the slope drawn, and what was typed.
        CaptionCase{"lineCommaInEnglish", WindowId::Linia, 0, kEnglish, {"0,5", "3"},
                    "y = 5x + 3, k = 5 (введено 0,5)"},
        CaptionCase{"constant", WindowId::Constanta, 0, kRussian, {"7"}, "y = 7"},
        CaptionCase{"constantNegative", WindowId::Constanta, 0, kRussian, {"-20"}, "y = \u221220"},
        CaptionCase{"constantEmptyBox", WindowId::Constanta, 0, kRussian, {""}, "y = 0, b = 0 (поле пустое)"},
        CaptionCase{"constantReadInPart", WindowId::Constanta, 0, kRussian, {"7abc"}, "y = 7, b = 7 (введено 7abc)"},
        CaptionCase{"constantStoppedAtComma", WindowId::Constanta, 0, kRussian, {"1,5"}, "y = 1, b = 1 (введено 1,5)"},
        CaptionCase{"constantLongText", WindowId::Constanta, 0, kRussian, {"5" + std::string(40, 'x')},
                    "y = 5, b = 5 (введено 5xxxxxxxxxxxxxxxxxxxxxxx…)"},
        // The point-reading windows read "0.5" whole; the caption writes it as the session does.
        CaptionCase{"exponentialInTheSessionsNotation", WindowId::Pokazatel, 0, kRussian, {"0.5"}, "y = 0,5ˣ"},
        CaptionCase{"exponential", WindowId::Pokazatel, 0, kRussian, {"2"}, "y = 2ˣ"},
        CaptionCase{"sine", WindowId::Trigonometr, 0, kRussian, {"2"}, "y = sin 2x"},
        CaptionCase{"sineOfX", WindowId::Trigonometr, 0, kRussian, {"1"}, "y = sin x"},
        CaptionCase{"sineNegative", WindowId::Trigonometr, 0, kRussian, {"-2"}, "y = sin(\u22122x)"},
        CaptionCase{"cosineOfMinusX", WindowId::Trigonometr, 1, kRussian, {"-1"}, "y = cos(\u2212x)"},
        // The trigonometric window reads a point; the caption writes the session's comma.
        CaptionCase{"cosineFraction", WindowId::Trigonometr, 1, kRussian, {"0.5"}, "y = cos 0,5x"},
        CaptionCase{"cosineOfZero", WindowId::Trigonometr, 1, kRussian, {"0"}, "y = cos 0"},
        CaptionCase{"tangent", WindowId::Trigonometr, 2, kEnglish, {"1"}, "y = tg x"},
        CaptionCase{"tangentEnglishFraction", WindowId::Trigonometr, 2, kEnglish, {"0.5"}, "y = tg 0.5x"},
        CaptionCase{"power", WindowId::Stepen, 0, kRussian, {"-3"}, "y = x⁻³"},
        CaptionCase{"powerOne", WindowId::Stepen, 0, kRussian, {"1"}, "y = x"},
        CaptionCase{"powerTwelve", WindowId::Stepen, 0, kRussian, {"12"}, "y = x¹²"},
        CaptionCase{"powerFraction", WindowId::Stepen, 0, kRussian, {"-0,5"}, "y = x⁻⁰,⁵"},
        CaptionCase{"powerNotRead", WindowId::Stepen, 0, kRussian, {"1.5"}, "y = xⁿ, n = ? (введено 1.5)"},
        CaptionCase{"logarithm", WindowId::Logarifm, 0, kRussian, {"2"}, "y = log₂ x"},
        CaptionCase{"logarithmTen", WindowId::Logarifm, 0, kRussian, {"10"}, "y = lg x"},
        CaptionCase{"logarithmFraction", WindowId::Logarifm, 0, kRussian, {"0.25"}, "y = log₀,₂₅ x"},
        CaptionCase{"missingTexts", WindowId::Kvadrat, 0, kRussian, {"1"}, "y = ax² + bx + c, a = 1, b = ?, c = ?"},
        // Boxes after the one that could not be read are not read either.
        CaptionCase{"firstBoxNotRead", WindowId::Kvadrat, 0, kRussian, {"x", "2", "3"},
                    "y = ax² + bx + c, a = ? (введено x), b = ? (введено 2), c = ? (введено 3)"}),
    RowName());

// clang-format on

// The name a saved picture gets from its caption, on the desktop and the page alike.
TEST(PictureFileName, KeepsWhatADiskTakesAndReplacesTheRest)
{
    EXPECT_EQ(pictureFileName("y = x² − 2x − 3"), "y = x² − 2x − 3");
    EXPECT_EQ(pictureFileName("y = 1, b = 1 (введено 1/2)"), "y = 1, b = 1 (введено 1_2)");
    EXPECT_EQ(pictureFileName("a\\b:c*d?e\"f<g>h|i\tj\u0085k"), "a_b_c_d_e_f_g_h_i_j_k");
    EXPECT_EQ(pictureFileName("  y = 7. . "), "y = 7");
    EXPECT_EQ(pictureFileName(""), "график");
    EXPECT_EQ(pictureFileName("..."), "график");
    // Cut after 120 characters, never inside one.
    const std::string long_(200, 'x');
    EXPECT_EQ(pictureFileName(long_), std::string(120, 'x'));
    std::string cyrillic;
    for (int i = 0; i < 130; ++i) {
        cyrillic += "ж";
    }
    const std::string cut = pictureFileName(cyrillic);
    EXPECT_EQ(cut.size(), 240u);
    EXPECT_EQ(cut.substr(238), "ж");
}

} // namespace
} // namespace zorvel::test

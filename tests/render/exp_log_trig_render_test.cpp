/*
 * Presses the exponential, logarithm and trigonometric windows through the render tool and
 * compares the trace of each press with text built here. A row of the table gives the arguments,
 * the expected head of the trace, the number of points and the first and last of them. The picture
 * functions write that head in drawing order, since the comparison is of plain text and a swapped
 * line would fail. Numbers in drawing operations keep the decimal point in either locale; only the
 * printed labels follow the locale.
 */
#include "tests/render/run_render.h"
#include "tests/support/param_name.h"
#include "tests/support/trace_text.h"
#include "tests/support/window_pictures.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <ostream>
#include <string>
#include <vector>

namespace zorvel::test
{
namespace
{

// The exponential window's picture before its points, written out from its rule: M as the
// shortest single-precision form, the half-length of the x marks, and the label of M.
std::string pokazatelPicture(const std::string &top, const std::string &halfMark,
                             const std::string &label)
{
    // The minus signs are added as text, so top and halfMark must come in positive and unsigned.
    // For base 1.5 the rows pass 7.59375, which is 1.5 to the fifth power, and for base 0.5 they
    // pass 1.
    std::string t = "Cls\nScale -5 " + top + " 5 -" + top + "\nLine -5 0 5 0\n";
    // Ten marks, from -5 to 4; the right edge at 5 gets neither a mark nor a label.
    for (int i = -5; i <= 4; ++i) {
        t += lineOp(std::to_string(i), halfMark, std::to_string(i), "-" + halfMark) + printLine(i);
    }
    // The vertical axis comes after the x marks, then one short mark at its top, which the label
    // then names. The label is a separate argument because it may read 7,59375 where the scale
    // reads 7.59375.
    t += lineOp("0", top, "0", "-" + top) + lineOp("-0.1", top, "0.1", top);
    return t + printOp(label);
}

// The logarithm's fixed window: x marks (i, 0.1)-(i, -0.1) from -1 to 12, y marks
// (-0.05, i)-(0.05, i) from 13 to -12 but 0.
std::string logarifmPicture()
{
    return traceOf({{-1, 13, 12, -13},
                    true,
                    {{-1, 12}},
                    {0.1f, -0.1f},
                    {{13, 1}, {-1, -12}},
                    {-0.05f, 0.05f}});
}

// The x marks at the real counter's five values, labelled in the locale's notation.
std::string trigonometrPicture(const std::string &separator)
{
    std::string t = "Cls\nScale -3.14 2 3.14 -2\nLine -3.14 0 3.14 0\n";

    // Each mark pairs the coordinate as the trace writes it with the label as the window prints
    // it. A label has a space in place of the sign when the number is not negative, and a trailing
    // space in either case.
    const struct {
        const char *at;
        std::string label;
    } xMarks[] = {{"-3.14", "-3" + separator + "14 "},
                  {"-1.57", "-1" + separator + "57 "},
                  {"0", " 0 "},
                  {"1.57", " 1" + separator + "57 "},
                  {"3.14", " 3" + separator + "14 "}};

    for (const auto &x : xMarks) {
        t += lineOp(x.at, "0.05", x.at, "-0.05") + printOp(x.label);
    }
    t += "Line 0 2 0 -2\n";
    // Top to bottom, without 0 and without -2 at the lower edge of the scale.
    for (int i : {2, 1, -1}) {
        t += lineOp("-0.05", std::to_string(i), "0.05", std::to_string(i)) + printLine(i);
    }
    return t;
}

struct RenderCase {
    const char *name;
    // Without --trace, which the test appends.
    std::vector<std::string> arguments;
    std::string picture; // the whole trace before the points, or the whole trace of a refusal
    // Also chooses the check: 0 compares the whole output with picture, any other number splits
    // the output into picture and points. The logarithm's 12000 points are x from 0.001 to 12 by
    // 0.001.
    int points;          // 0 for a refusal
    // Abscissa and ordinate only; the test adds PSet and the colour. Points outside the scale are
    // traced too: base 0.5 starts at "-5 32" though its scale ends at 1.
    std::string firstPoint;
    std::string lastPoint;
};

void PrintTo(const RenderCase &row, std::ostream *out)
{
    printRow(out, row.name, {"arguments", "picture", "points", "firstPoint", "lastPoint"},
             row.arguments, row.picture, row.points, row.firstPoint, row.lastPoint);
}

using ExpLogTrigRender = ::testing::TestWithParam<RenderCase>;

TEST_P(ExpLogTrigRender, TraceIsThePressWhole)
{
    const RenderCase &c = GetParam();
    std::vector<std::string> arguments = c.arguments;
    arguments.push_back("--trace");
    const ProcessRun run = runRender(arguments);
    ASSERT_EQ(run.status, 0) << run.err;
    // A refusal still exits with 0, and whole equality rules out any axis or point after the
    // message.
    if (c.points == 0) {
        EXPECT_EQ(run.out, c.picture);
        return;
    }
    // Ends the test when the head differs, so the substr below cannot start past the end of a
    // short output.
    ASSERT_EQ(run.out.substr(0, c.picture.size()), c.picture);
    const std::string points = run.out.substr(c.picture.size());
    EXPECT_EQ(std::count(points.begin(), points.end(), '\n'), c.points);
    // Adding 1 keeps the newline in the compared text. With no newline at all npos + 1 wraps to 0,
    // and the check fails on an empty string.
    EXPECT_EQ(points.substr(0, points.find('\n') + 1), "PSet " + c.firstPoint + " 255\n");
    // The leading newline ties the match to the start of a line, so the last point needs at least
    // one line before it.
    EXPECT_TRUE(points.ends_with("\nPSet " + c.lastPoint + " 255\n")) << c.lastPoint;
}

const std::string kPokazatelRefusal = "Cls\nMessage \"Введите число из указанного диапазона!\"\n";
const std::string kLogarifmRefusal =
    "Cls\nMessage \"Введите число, принадлежащее указанным промежуткам!\"\n";

// The number is typed with a point even under ru_RU, while the label for 1.5 is expected with a
// comma.
std::vector<std::string> pokazatel(const char *a)
{
    return {"--window", "Pokazatel", "--locale", "ru_RU", "--text1", a};
}

std::vector<std::string> logarifm(const char *a)
{
    return {"--window", "Logarifm", "--locale", "ru_RU", "--text1", a};
}

// The box is fixed at 1, so rows differ only in the button, which picks the function, and in the
// locale, which changes the labels but not the points.
std::vector<std::string> trigonometr(const char *button, const char *locale)
{
    return {"--window", "Trigonometr", "--button", button, "--locale", locale, "--text1", "1"};
}

// One press of each case of each window.
INSTANTIATE_TEST_SUITE_P(
    Cases, ExpLogTrigRender,
    ::testing::Values(
        RenderCase{"pokazatel_R1_not_positive", pokazatel("-2"), kPokazatelRefusal, 0, "", ""},
        RenderCase{"pokazatel_A_below_one", pokazatel("0.5"), pokazatelPicture("1", "0.015", " 1 "),
                   10000, "-5 32", "4.999 0.03127167"},
        RenderCase{"pokazatel_R2_one", pokazatel("1"), kPokazatelRefusal, 0, "", ""},
        RenderCase{"pokazatel_B_above_one", pokazatel("1.5"),
                   pokazatelPicture("7.59375", "0.1", " 7,59375 "), 10000, "-5 0.13168724",
                   "4.999 7.5906715"},
        RenderCase{"pokazatel_B_point_locale",
                   {"--window", "Pokazatel", "--locale", "en_US", "--text1", "1.5"},
                   pokazatelPicture("7.59375", "0.1", " 7.59375 "),
                   10000,
                   "-5 0.13168724",
                   "4.999 7.5906715"},
        RenderCase{"pokazatel_R3_above_80", pokazatel("80.00001"), kPokazatelRefusal, 0, "", ""},
        RenderCase{"logarifm_refused_one", logarifm("1"), kLogarifmRefusal, 0, "", ""},
        RenderCase{"logarifm_refused_infinite", logarifm("1e39"), kLogarifmRefusal, 0, "", ""},
        RenderCase{"logarifm_base_above_one", logarifm("2"), logarifmPicture(), 12000,
                   "0.001 -9.965784", "12 3.5849626"},
        RenderCase{"logarifm_base_below_one", logarifm("0.5"), logarifmPicture(), 12000,
                   "0.001 9.965784", "12 -3.5849626"},
        RenderCase{"trigonometr_sine", trigonometr("Command1", "ru_RU"), trigonometrPicture(","),
                   6281, "-3.14 -0.0015926529", "3.14 0.0015926529"},
        RenderCase{"trigonometr_cosine", trigonometr("Command2", "ru_RU"), trigonometrPicture(","),
                   6281, "-3.14 -0.99999875", "3.14 -0.99999875"},
        RenderCase{"trigonometr_tangent", trigonometr("Command3", "ru_RU"), trigonometrPicture(","),
                   6281, "-3.14 0.001592655", "3.14 -0.001592655"},
        RenderCase{"trigonometr_sine_point_locale", trigonometr("Command1", "en_US"),
                   trigonometrPicture("."), 6281, "-3.14 -0.0015926529", "3.14 0.0015926529"}),
    RowName());

} // namespace
} // namespace zorvel::test

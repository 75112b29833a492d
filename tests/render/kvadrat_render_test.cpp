// zorvel-render --window Kvadrat: the whole trace of a handful of presses, written out from the
// window's rules and the trace format, and compared line for line.

#include "tests/render/run_render.h"
#include "tests/support/param_name.h"
#include "tests/support/trace_text.h"
#include "tests/support/window_pictures.h"

#include <gtest/gtest.h>
#include <ostream>
#include <string>
#include <vector>

namespace zorvel::test
{
namespace
{

// The curve rule written out: x from A by repeated addition of 0.01 in double
// precision while x <= B; y = ((a·x²) + (b·x)) + c in double precision; both rounded to single
// precision for PSet in red.
std::string curveOf(double a, double b, double c, float from, float to)
{
    std::string t;
    for (double x = from; x <= to; x += 0.01) {
        const double y = ((a * (x * x)) + (b * x)) + c;
        t += psetOp(static_cast<float>(x), static_cast<float>(y));
    }
    return t;
}

struct RenderPress {
    const char *name;
    std::vector<std::string> texts; // --text1, --text2, --text3 (an empty one is left out)
    std::string trace;
    // Lines written out by hand as anchors for the generated curve: the first PSet, and the last
    // where the rule fixes where a fixed curve ends (-13 -> 13 plots 13, -25 -> 1 stops at 0.99).
    std::string firstPoint = {};
    std::string lastPoint = {};
};

void PrintTo(const RenderPress &row, std::ostream *out)
{
    printRow(out, row.name, {"texts", "trace", "firstPoint", "lastPoint"}, row.texts, row.trace,
             row.firstPoint, row.lastPoint);
}

using KvadratRender = ::testing::TestWithParam<RenderPress>;

TEST_P(KvadratRender, TraceIsThePressWhole)
{
    const RenderPress &c = GetParam();
    std::vector<std::string> arguments{"--window", "Kvadrat", "--locale", "ru_RU", "--trace"};
    const char *options[] = {"--text1", "--text2", "--text3"};
    for (std::size_t i = 0; i < c.texts.size(); ++i) {
        if (!c.texts[i].empty()) {
            arguments.push_back(options[i]);
            arguments.push_back(c.texts[i]);
        }
    }
    const ProcessRun run = runRender(arguments);
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_TRUE(run.err.empty()) << run.err;
    EXPECT_EQ(run.out, c.trace);
    if (!c.firstPoint.empty()) {
        const std::size_t first = run.out.find("PSet ");
        ASSERT_NE(first, std::string::npos);
        EXPECT_EQ(run.out.substr(first, c.firstPoint.size()), c.firstPoint);
        if (!c.lastPoint.empty()) {
            const std::size_t last = run.out.rfind("PSet ");
            EXPECT_EQ(run.out.substr(last, c.lastPoint.size()), c.lastPoint);
        }
    }
}

const std::vector<MarkRun> kCentreX{{-13, -1}, {1, 12}};
const std::vector<MarkRun> kMiddleOtherY{{13, 1}, {-1, -12}};

const RenderPress kRenderPresses[] = {
    // U1: vertex (-0, 0). The curve -13 -> 13 plots both its ends, y = 169.
    {"U1_origin",
     {"1", "0", "0"},
     kvadratPicture({-13, 13, 13, -13}, kCentreX, {{13, -13}}) + curveOf(1, 0, 0, -13, 13),
     "PSet -13 169 255\n",
     "PSet 13 169 255\n"},
    // U6: vertex (-7.5, 3.75); x ticks nearest(-20.5) = -20 up to nearest(4.5) = 4.
    // y(-20.5) = 420.25 - 307.5 + 60 = 172.75.
    {"U6_halves_to_even",
     {"1", "15", "60"},
     kvadratPicture({-20.5f, 13, 5.5f, -13}, {{-20, 4}}, kMiddleOtherY) +
         curveOf(1, 15, 60, -20.5f, 5.5f),
     "PSet -20.5 172.75 255\n"},
    // U3 with yv = 25: drawn, cleared, Q1. y(-13) = 169 + 25 = 194.
    {"U3_drawn_cleared_Q1",
     {"1", "0", "25"},
     kvadratPicture({-13, 25, 13, -1}, kCentreX, {{25, -1}}) + curveOf(1, 0, 25, -13, 13) +
         "Cls\n" + messageOp("График лежит за пределами экрана!"),
     "PSet -13 194 255\n",
     "PSet 13 194 255\n"},
    // D2 with yv = 6.5: window (-13, 19.5)-(13, -6.5), y ticks nearest(19.5) = 20 down to
    // nearest(-6.5) = -6. y(-13) = -169 + 6.5.
    {"D2_yv_6_5",
     {"-1", "0", "6,5"},
     kvadratPicture({-13, 19.5f, 13, -6.5f}, kCentreX, {{20, -6}}) + curveOf(-1, 0, 6.5, -13, 13),
     "PSet -13 -162.5 255\n",
     "PSet 13 -162.5 255\n"},
    // D4 with yv = 26: the picture of D3, then Q2 over it.
    {"D4_Q2_over_picture",
     {"-1", "0", "26"},
     kvadratPicture({-13, 25, 13, -1}, kCentreX, {{25, -1}}) + curveOf(-1, 0, 26, -13, 13) +
         messageOp("Вершина параболы лежит за пределами экрана!"),
     "PSet -13 -143 255\n",
     "PSet 13 -143 255\n"},
    // D8: vertex (-10, 12); the lower y run -1 -> nearest(0) draws nothing.
    // y(-23) = -529 + 460 - 88 = -157.
    {"D8_empty_lower_run",
     {"-1", "-20", "-88"},
     kvadratPicture({-23, 25, 3, -1}, {{-23, 2}}, {{25, 1}, {-1, 0}}) +
         curveOf(-1, -20, -88, -23, 3),
     "PSet -23 -157 255\n"},
    // D17: vertex (-13, 26), window (-25, 25)-(1, -1); the curve -25 -> 1 stops one step short.
    // y(-25) = -625 + 650 - 143 = -118.
    {"D17_Q5_over_picture",
     {"-1", "-26", "-143"},
     kvadratPicture({-25, 25, 1, -1}, {{-25, 1}}, {{25, 1}}) + curveOf(-1, -26, -143, -25, 1) +
         messageOp("Вершина параболы лежит за областью экрана!"),
     "PSet -25 -118 255\n",
     "PSet 0.99"},
    // D13: vertex (-10, -25): blank and Q6.
    {"D13_blank_Q6",
     {"-1", "-20", "-125"},
     "Cls\n" + messageOp("Парабола лежит за областью экрана!")},
    // U19: vertex (-15, -35): blank and Q3.
    {"U19_blank_Q3", {"1", "30", "190"}, "Cls\n" + messageOp("График лежит за областью экрана!")},
    {"a_zero", {"0", "4", "1"}, "Cls\n" + messageOp("Коэффициент a не должен быть равен нулю!")},
    {"vertex_beyond_single_range",
     {"1e-30", "1e30", "0"},
     "Cls\n" + messageOp("Вершина параболы лежит слишком далеко, её нельзя вычислить!")},
    // The texts are read before anything is cleared: an empty Text2 leaves the surface alone.
    {"b_empty", {"1", "", "0"}, messageOp("Введите число в поле b, например 1,5")},
};

INSTANTIATE_TEST_SUITE_P(Presses, KvadratRender, ::testing::ValuesIn(kRenderPresses), RowName());

} // namespace
} // namespace zorvel::test

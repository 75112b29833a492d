// Presses of the quadratic window, one or more for each of the 67 case rows, with the vertex
// chosen by hand inside the row's region or on its edges. Every expected value is worked out by
// hand from the window's rules for the chosen vertex: with a = 1 the coefficients b = -2·xv,
// c = yv + xv² give the vertex (xv, yv), with a = -1 the coefficients b = 2·xv, c = yv - xv²; all
// the numbers are small multiples of 1/4, so the vertex comes out exactly.

#include "numbers/locale_facts.h"
#include "numbers/number_rules.h"
#include "plotters/kvadrat/case_chain.h"
#include "plotters/kvadrat/vertex.h"
#include "plotters/registry.h"
#include "tests/support/param_name.h"
#include "tests/support/press_runner.h"
#include "tests/support/trace_text.h"
#include "tests/support/window_pictures.h"

#include <array>
#include <gtest/gtest.h>
#include <ostream>
#include <string>
#include <vector>

namespace zorvel::test
{
namespace
{

enum class Outcome {
    Picture,            // "-", or an "if" whose test fails
    MessageOverPicture, // Q2, Q5
    PictureThenCleared, // U3 with Q1, D6 with Q4
    Blank,              // Cls, Qn and nothing drawn
};

void PrintTo(Outcome value, std::ostream *out)
{
    printEnumerator(out, value, {"Picture", "MessageOverPicture", "PictureThenCleared", "Blank"});
}

constexpr const char *kQ1 = "График лежит за пределами экрана!";
constexpr const char *kQ2 = "Вершина параболы лежит за пределами экрана!";
constexpr const char *kQ3 = "График лежит за областью экрана!";
constexpr const char *kQ4 = "Парабола лежит за пределами экрана!";
constexpr const char *kQ5 = "Вершина параболы лежит за областью экрана!";
constexpr const char *kQ6 = "Парабола лежит за областью экрана!";

struct CasePress {
    const char *name;
    std::array<const char *, 3> texts; // a, b, c as typed, with the Russian decimal comma
    const char *caseId;
    std::array<float, 4> window; // Scale x1 y1 x2 y2
    // The tick runs A -> B as a row of the tables writes them; the tables' "1 only" is written
    // {1, 1}: one mark at 1, the same trace.
    std::vector<MarkRun> xRuns;
    std::vector<MarkRun> yRuns;
    Outcome outcome;
    const char *message = nullptr;
    // For the fixed curves, the count that the curve rule gives: -13 -> 13 plots its end (2601
    // points), -25 -> 1 and -1 -> 25 stop one step short (2600). 0 where the ends follow the
    // vertex.
    int points = 0;
};

void PrintTo(const CasePress &row, std::ostream *out)
{
    printRow(out, row.name,
             {"texts", "caseId", "window", "xRuns", "yRuns", "outcome", "message", "points"},
             row.texts, row.caseId, row.window, row.xRuns, row.yRuns, row.outcome, row.message,
             row.points);
}

// The x and y runs that recur, written once as the tables give them.
const std::vector<MarkRun> kCentreX{{-13, -1}, {1, 12}};
const std::vector<MarkRun> kLeftX{{-25, 1}};
const std::vector<MarkRun> kRightX{{-1, 25}};
const std::vector<MarkRun> kMiddleCentreY{{13, -13}};
const std::vector<MarkRun> kMiddleOtherY{{13, 1}, {-1, -12}};
const std::vector<MarkRun> kTopCentreY{{25, -1}};
const std::vector<MarkRun> kTopOtherY{{25, 1}};
const std::vector<MarkRun> kBottomCentreY{{1, -25}};
const std::vector<MarkRun> kBottomOtherY{{1, 1}, {-1, -25}};

const std::array<float, 4> kNoWindow{};

std::string describe(const Op &op)
{
    std::string text = op.kind;
    for (float value : op.numbers) {
        text += ' ' + numberText(value);
    }
    if (!op.text.empty()) {
        text += " \"" + op.text + '"';
    }
    return text;
}

using KvadratCase = ::testing::TestWithParam<CasePress>;

TEST_P(KvadratCase, DrawsClearsAndSpeaksAsItsRowSays)
{
    const CasePress &c = GetParam();
    const std::vector<std::string> texts(c.texts.begin(), c.texts.end());

    // The deciding row, from the coefficients as the window reads them.
    const LocaleFacts locale = commaLocale();
    const float a = *parseSingle(texts[0], locale);
    const Vertex vertex =
        vertexOf(a, *parseSingle(texts[1], locale), *parseSingle(texts[2], locale));
    const cases::CaseRow *row = cases::firstHolding(a, vertex.xv, vertex.yv);
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->id, c.caseId);

    const ParsedTrace trace = pressOnce(WindowId::Kvadrat, texts, locale);
    std::vector<std::string> all;
    for (const Op &op : trace.ops) {
        all.push_back(describe(op));
    }
    if (c.outcome == Outcome::Blank) {
        EXPECT_EQ(all,
                  (std::vector<std::string>{"Cls", std::string("Message \"") + c.message + '"'}));
        return;
    }

    // The picture, then the curve, then the Then column.
    std::size_t firstPoint = 0;
    while (firstPoint < trace.ops.size() && trace.ops[firstPoint].kind != "PSet") {
        ++firstPoint;
    }
    std::size_t afterPoints = firstPoint;
    while (afterPoints < trace.ops.size() && trace.ops[afterPoints].kind == "PSet") {
        ++afterPoints;
    }
    // In every drawing row of both tables the axes run from edge to edge of the window.
    const std::vector<Op> picture(trace.ops.begin(),
                                  trace.ops.begin() + static_cast<long>(firstPoint));
    EXPECT_EQ(picture, readTrace(kvadratPicture(c.window, c.xRuns, c.yRuns)));

    // The curve runs from the window's left edge to its right edge (so every row of the tables
    // reads), in steps of 0.01 while x <= the right edge: its last point lies less than one step
    // before that edge.
    ASSERT_LT(firstPoint, afterPoints);
    const Op &first = trace.ops[firstPoint];
    const Op &last = trace.ops[afterPoints - 1];
    EXPECT_EQ(first.numbers[0], c.window[0]);
    EXPECT_LE(last.numbers[0], c.window[2]);
    EXPECT_GT(last.numbers[0], c.window[2] - 0.0101f);
    if (c.points != 0) {
        EXPECT_EQ(static_cast<int>(afterPoints - firstPoint), c.points);
    }
    for (std::size_t i = firstPoint; i < afterPoints; ++i) {
        ASSERT_EQ(trace.ops[i].text, "255");
    }

    const std::vector<std::string> tail(all.begin() + static_cast<long>(afterPoints), all.end());
    const std::string message = c.message ? std::string("Message \"") + c.message + '"' : "";
    switch (c.outcome) {
    case Outcome::Picture:
        EXPECT_TRUE(tail.empty()) << tail.front();
        break;
    case Outcome::MessageOverPicture:
        EXPECT_EQ(tail, std::vector<std::string>{message});
        break;
    case Outcome::PictureThenCleared:
        EXPECT_EQ(tail, (std::vector<std::string>{"Cls", message}));
        break;
    case Outcome::Blank:
        break;
    }
}

// clang-format off
const CasePress kCasePresses[] = {
    // ---- a > 0, -6 <= xv <= 6 ----
    {"U1_origin_xv_is_negative_zero", {"1", "0", "0"}, "U1", {-13, 13, 13, -13}, kCentreX, kMiddleCentreY, Outcome::Picture, nullptr, 2601},
    {"U1_xv_6_exactly", {"1", "-12", "36"}, "U1", {-13, 13, 13, -13}, kCentreX, kMiddleCentreY, Outcome::Picture, nullptr, 2601},
    {"U1_xv_minus6_exactly", {"1", "12", "36"}, "U1", {-13, 13, 13, -13}, kCentreX, kMiddleCentreY, Outcome::Picture, nullptr, 2601},
    {"U1_yv_6_closed", {"1", "0", "6"}, "U1", {-13, 13, 13, -13}, kCentreX, kMiddleCentreY, Outcome::Picture, nullptr, 2601},
    {"U1_yv_minus6_closed", {"1", "0", "-6"}, "U1", {-13, 13, 13, -13}, kCentreX, kMiddleCentreY, Outcome::Picture, nullptr, 2601},
    {"U1_xv_minus_one_sixth_rounded", {"3", "1", "0"}, "U1", {-13, 13, 13, -13}, kCentreX, kMiddleCentreY, Outcome::Picture, nullptr, 2601},
    // yv = 6.5: nearest(19.5) = 20, nearest(-6.5) = -6.
    {"U2_yv_6_5_halves_to_even", {"1", "0", "6,5"}, "U2", {-13, 19.5f, 13, -6.5f}, kCentreX, {{20, -6}}, Outcome::Picture, nullptr, 2601},
    {"U2_yv_12_closed", {"1", "0", "12"}, "U2", {-13, 25, 13, -1}, kCentreX, {{25, -1}}, Outcome::Picture, nullptr, 2601},
    // a = 2: xv = 8/4 = 2, yv = 8 - 16 + 15 = 7.
    {"U2_a_2_vertex_2_7", {"2", "-8", "15"}, "U2", {-13, 20, 13, -6}, kCentreX, {{20, -6}}, Outcome::Picture, nullptr, 2601},
    {"U3_yv_12_5", {"1", "0", "12,5"}, "U3", {-13, 25, 13, -1}, kCentreX, kTopCentreY, Outcome::Picture, nullptr, 2601},
    {"U3_yv_24_9_keeps_picture", {"1", "0", "24,9"}, "U3", {-13, 25, 13, -1}, kCentreX, kTopCentreY, Outcome::Picture, nullptr, 2601},
    {"U3_yv_25_drawn_cleared_Q1", {"1", "0", "25"}, "U3", {-13, 25, 13, -1}, kCentreX, kTopCentreY, Outcome::PictureThenCleared, kQ1, 2601},
    {"U3_vertex_3_1000_cleared_Q1", {"1", "-6", "1009"}, "U3", {-13, 25, 13, -1}, kCentreX, kTopCentreY, Outcome::PictureThenCleared, kQ1, 2601},
    // yv = -6.5: nearest(6.5) = 6, nearest(-19.5) = -20.
    {"U4_yv_minus6_5", {"1", "0", "-6,5"}, "U4", {-13, 6.5f, 13, -19.5f}, kCentreX, {{6, -20}}, Outcome::Picture, nullptr, 2601},
    {"U4_yv_minus12_closed", {"1", "0", "-12"}, "U4", {-13, 1, 13, -25}, kCentreX, {{1, -25}}, Outcome::Picture, nullptr, 2601},
    // Vertex (-4, -7.5): nearest(5.5) = 6, nearest(-20.5) = -20.
    {"U4_vertex_minus4_minus7_5", {"1", "8", "8,5"}, "U4", {-13, 5.5f, 13, -20.5f}, kCentreX, {{6, -20}}, Outcome::Picture, nullptr, 2601},
    {"U5_yv_minus12_5", {"1", "0", "-12,5"}, "U5", {-13, 1, 13, -25}, kCentreX, kBottomCentreY, Outcome::Picture, nullptr, 2601},
    {"U5_yv_minus25_no_message", {"1", "0", "-25"}, "U5", {-13, 1, 13, -25}, kCentreX, kBottomCentreY, Outcome::Picture, nullptr, 2601},
    {"U5_yv_minus25_5_Q2_over_picture", {"1", "0", "-25,5"}, "U5", {-13, 1, 13, -25}, kCentreX, kBottomCentreY, Outcome::MessageOverPicture, kQ2, 2601},

    // ---- a > 0, -12 <= xv < -6 ----
    // xv = -7.5: nearest(-20.5) = -20, nearest(4.5) = 4.
    {"U6_xv_minus7_5_halves_to_even", {"1", "15", "60"}, "U6", {-20.5f, 13, 5.5f, -13}, {{-20, 4}}, kMiddleOtherY, Outcome::Picture},
    // xv = -7.5 - 2^-21: xv - 13 = -20.50000048 in double, which is -20.5 in single precision;
    // nearest() takes the double and gives -21, where the single value would give -20.
    {"U6_nearest_of_the_double_not_the_single", {"1", "15,00000095367431640625", "60"}, "U6", {-20.5f, 13, 5.499999523f, -13}, {{-21, 4}}, kMiddleOtherY, Outcome::Picture},
    {"U6_xv_minus12_closed", {"1", "24", "144"}, "U6", {-25, 13, 1, -13}, {{-25, 0}}, kMiddleOtherY, Outcome::Picture},
    // a = 0.5: xv = -8/1 = -8, yv = 32 - 64 + 30 = -2.
    {"U6_a_half_vertex_minus8_minus2", {"0,5", "8", "30"}, "U6", {-21, 13, 5, -13}, {{-21, 4}}, kMiddleOtherY, Outcome::Picture},
    // Vertex (-8, 12): the lower run -1 -> nearest(0) draws nothing.
    {"U7_yv_12_lower_run_empty", {"1", "16", "76"}, "U7", {-21, 25, 5, -1}, {{-21, 4}}, {{25, 1}, {-1, 0}}, Outcome::Picture},
    // Vertex (-8, 11.5): nearest(24.5) = 24, nearest(-0.5) = 0, so again no mark below the axis.
    {"U7_yv_11_5_minus_half_to_zero", {"1", "16", "75,5"}, "U7", {-21, 24.5f, 5, -1.5f}, {{-21, 4}}, {{24, 1}, {-1, 0}}, Outcome::Picture},
    // Vertex (-10, 8.5): nearest(21.5) = 22, nearest(-3.5) = -4.
    {"U7_vertex_minus10_8_5", {"1", "20", "108,5"}, "U7", {-23, 21.5f, 3, -4.5f}, {{-23, 2}}, {{22, 1}, {-1, -4}}, Outcome::Picture},
    {"U8_vertex_minus9_20", {"1", "18", "101"}, "U8", {-22, 25, 4, -1}, {{-22, 3}}, kTopOtherY, Outcome::Picture},
    {"U8_yv_24_75_below_open_25", {"1", "18", "105,75"}, "U8", {-22, 25, 4, -1}, {{-22, 3}}, kTopOtherY, Outcome::Picture},
    {"U9_yv_25_blank_Q3", {"1", "18", "106"}, "U9", kNoWindow, {}, {}, Outcome::Blank, kQ3},
    // Vertex (-7, -9): nearest(4) = 4, nearest(-21) = -21.
    {"U10_vertex_minus7_minus9", {"1", "14", "40"}, "U10", {-20, 4, 6, -22}, {{-20, 5}}, {{4, 1}, {-1, -21}}, Outcome::Picture},
    // yv = -12: the upper run is nearest(1) -> 1, one mark.
    {"U10_yv_minus12_closed", {"1", "14", "37"}, "U10", {-20, 1, 6, -25}, {{-20, 5}}, {{1, 1}, {-1, -24}}, Outcome::Picture},
    {"U11_vertex_minus11_minus20", {"1", "22", "101"}, "U11", {-24, 1, 2, -25}, {{-24, 1}}, kBottomOtherY, Outcome::Picture},
    {"U11_yv_minus25_closed", {"1", "20", "75"}, "U11", {-23, 1, 3, -25}, {{-23, 2}}, kBottomOtherY, Outcome::Picture},
    {"U12_xv_minus12_blank_Q3", {"1", "24", "0"}, "U12", kNoWindow, {}, {}, Outcome::Blank, kQ3},
    {"U12_yv_minus25_5_blank_Q3", {"1", "20", "74,5"}, "U12", kNoWindow, {}, {}, Outcome::Blank, kQ3},

    // ---- a > 0, xv < -12 ----
    {"U13_vertex_minus15_0", {"1", "30", "225"}, "U13", {-25, 13, 1, -13}, kLeftX, kMiddleOtherY, Outcome::Picture, nullptr, 2600},
    {"U13_xv_minus12_5_yv_6", {"1", "25", "162,25"}, "U13", {-25, 13, 1, -13}, kLeftX, kMiddleOtherY, Outcome::Picture, nullptr, 2600},
    // Vertex (-20, 10): nearest(23) = 23, nearest(-2) = -2.
    {"U14_vertex_minus20_10", {"1", "40", "410"}, "U14", {-25, 23, 1, -3}, kLeftX, {{23, 1}, {-1, -2}}, Outcome::Picture, nullptr, 2600},
    {"U15_vertex_minus20_20", {"1", "40", "420"}, "U15", {-25, 25, 1, -1}, kLeftX, kTopOtherY, Outcome::Picture, nullptr, 2600},
    {"U16_yv_25_blank_Q3", {"1", "40", "425"}, "U16", kNoWindow, {}, {}, Outcome::Blank, kQ3},
    // Vertex (-20, -10): nearest(3) = 3, nearest(-22) = -22.
    {"U17_vertex_minus20_minus10", {"1", "40", "390"}, "U17", {-25, 3, 1, -23}, kLeftX, {{3, 1}, {-1, -22}}, Outcome::Picture, nullptr, 2600},
    {"U18_yv_minus25_closed", {"1", "40", "375"}, "U18", {-25, 1, 1, -25}, kLeftX, kBottomOtherY, Outcome::Picture, nullptr, 2600},
    {"U19_vertex_minus15_minus35_blank_Q3", {"1", "30", "190"}, "U19", kNoWindow, {}, {}, Outcome::Blank, kQ3},

    // ---- a > 0, 6 < xv <= 12 ----
    {"U20_xv_12_closed", {"1", "-24", "144"}, "U20", {-1, 13, 25, -13}, {{-1, 24}}, kMiddleOtherY, Outcome::Picture},
    // xv = 6.5: nearest(-6.5) = -6, nearest(18.5) = 18.
    {"U20_xv_6_5_yv_minus6", {"1", "-13", "36,25"}, "U20", {-6.5f, 13, 19.5f, -13}, {{-6, 18}}, kMiddleOtherY, Outcome::Picture},
    {"U21_vertex_9_9", {"1", "-18", "90"}, "U21", {-4, 22, 22, -4}, {{-4, 21}}, {{22, 1}, {-1, -3}}, Outcome::Picture},
    {"U22_vertex_10_15", {"1", "-20", "115"}, "U22", {-3, 25, 23, -1}, {{-3, 22}}, kTopOtherY, Outcome::Picture},
    {"U23_vertex_10_30_blank_Q3", {"1", "-20", "130"}, "U23", kNoWindow, {}, {}, Outcome::Blank, kQ3},
    {"U24_vertex_8_minus8", {"1", "-16", "56"}, "U24", {-5, 5, 21, -21}, {{-5, 20}}, {{5, 1}, {-1, -20}}, Outcome::Picture},
    {"U25_vertex_11_minus18", {"1", "-22", "103"}, "U25", {-2, 1, 24, -25}, {{-2, 23}}, kBottomOtherY, Outcome::Picture},
    {"U25_yv_minus25_closed", {"1", "-22", "96"}, "U25", {-2, 1, 24, -25}, {{-2, 23}}, kBottomOtherY, Outcome::Picture},
    {"U26_vertex_10_minus30_Q5_over_picture", {"1", "-20", "70"}, "U26", {-3, 1, 23, -25}, {{-3, 22}}, kBottomOtherY, Outcome::MessageOverPicture, kQ5},

    // ---- a > 0, xv > 12 ----
    {"U27_vertex_20_0", {"1", "-40", "400"}, "U27", {-1, 13, 25, -13}, kRightX, kMiddleOtherY, Outcome::Picture, nullptr, 2600},
    {"U28_yv_12_lower_run_empty", {"1", "-40", "412"}, "U28", {-1, 25, 25, -1}, kRightX, {{25, 1}, {-1, 0}}, Outcome::Picture, nullptr, 2600},
    {"U29_vertex_20_24", {"1", "-40", "424"}, "U29", {-1, 25, 25, -1}, kRightX, kTopOtherY, Outcome::Picture, nullptr, 2600},
    {"U30_yv_25_blank_Q3", {"1", "-40", "425"}, "U30", kNoWindow, {}, {}, Outcome::Blank, kQ3},
    // Vertex (20, -6.5): nearest(6.5) = 6, nearest(-18.5) = -18.
    {"U31_vertex_20_minus6_5", {"1", "-40", "393,5"}, "U31", {-1, 6.5f, 25, -19.5f}, kRightX, {{6, 1}, {-1, -18}}, Outcome::Picture, nullptr, 2600},
    {"U32_yv_minus25_closed", {"1", "-40", "375"}, "U32", {-1, 1, 25, -25}, kRightX, kBottomOtherY, Outcome::Picture, nullptr, 2600},
    {"U33_vertex_15_minus35_Q5_over_picture", {"1", "-30", "190"}, "U33", {-1, 1, 25, -25}, kRightX, kBottomOtherY, Outcome::MessageOverPicture, kQ5, 2600},

    // ---- a < 0, -6 <= xv <= 6 ----
    {"D1_origin", {"-1", "0", "0"}, "D1", {-13, 13, 13, -13}, kCentreX, kMiddleCentreY, Outcome::Picture, nullptr, 2601},
    {"D1_xv_minus6_exactly", {"-1", "-12", "-36"}, "D1", {-13, 13, 13, -13}, kCentreX, kMiddleCentreY, Outcome::Picture, nullptr, 2601},
    {"D1_xv_6_exactly", {"-1", "12", "-36"}, "D1", {-13, 13, 13, -13}, kCentreX, kMiddleCentreY, Outcome::Picture, nullptr, 2601},
    {"D1_yv_minus6_closed", {"-1", "0", "-6"}, "D1", {-13, 13, 13, -13}, kCentreX, kMiddleCentreY, Outcome::Picture, nullptr, 2601},
    {"D2_yv_6_5_halves_to_even", {"-1", "0", "6,5"}, "D2", {-13, 19.5f, 13, -6.5f}, kCentreX, {{20, -6}}, Outcome::Picture, nullptr, 2601},
    // a = -2: xv = -20/-4 = 5, yv = -50 + 100 - 40 = 10; nearest(23) = 23, nearest(-3) = -3.
    {"D2_a_minus2_vertex_5_10", {"-2", "20", "-40"}, "D2", {-13, 23, 13, -3}, kCentreX, {{23, -3}}, Outcome::Picture, nullptr, 2601},
    {"D3_yv_25_no_message", {"-1", "0", "25"}, "D3", {-13, 25, 13, -1}, kCentreX, kTopCentreY, Outcome::Picture, nullptr, 2601},
    {"D4_yv_26_Q2_over_picture", {"-1", "0", "26"}, "D4", {-13, 25, 13, -1}, kCentreX, kTopCentreY, Outcome::MessageOverPicture, kQ2, 2601},
    // Vertex (3, -10): nearest(3) = 3, nearest(-23) = -23.
    {"D5_vertex_3_minus10", {"-1", "6", "-19"}, "D5", {-13, 3, 13, -23}, kCentreX, {{3, -23}}, Outcome::Picture, nullptr, 2601},
    {"D6_yv_minus24_picture", {"-1", "0", "-24"}, "D6", {-13, 1, 13, -25}, kCentreX, kBottomCentreY, Outcome::Picture, nullptr, 2601},
    {"D6_yv_minus25_drawn_cleared_Q4", {"-1", "0", "-25"}, "D6", {-13, 1, 13, -25}, kCentreX, kBottomCentreY, Outcome::PictureThenCleared, kQ4, 2601},

    // ---- a < 0, -12 <= xv < -6 ----
    // xv = -6.5: nearest(-19.5) = -20, nearest(5.5) = 6; the x run prints the 0.
    {"D7_xv_minus6_5_halves_to_even", {"-1", "-13", "-40"}, "D7", {-19.5f, 13, 6.5f, -13}, {{-20, 6}}, kMiddleOtherY, Outcome::Picture},
    {"D7_xv_minus12_closed", {"-1", "-24", "-144"}, "D7", {-25, 13, 1, -13}, {{-25, 0}}, kMiddleOtherY, Outcome::Picture},
    {"D8_yv_12_lower_run_empty", {"-1", "-20", "-88"}, "D8", {-23, 25, 3, -1}, {{-23, 2}}, {{25, 1}, {-1, 0}}, Outcome::Picture},
    {"D9_yv_25_closed_no_message", {"-1", "-20", "-75"}, "D9", {-23, 25, 3, -1}, {{-23, 2}}, kTopOtherY, Outcome::Picture},
    {"D10_yv_30_Q5_over_picture", {"-1", "-20", "-70"}, "D10", {-23, 25, 3, -1}, {{-23, 2}}, kTopOtherY, Outcome::MessageOverPicture, kQ5},
    {"D11_yv_minus12_closed", {"-1", "-16", "-76"}, "D11", {-21, 1, 5, -25}, {{-21, 4}}, {{1, 1}, {-1, -24}}, Outcome::Picture},
    {"D12_vertex_minus8_minus20", {"-1", "-16", "-84"}, "D12", {-21, 1, 5, -25}, {{-21, 4}}, kBottomOtherY, Outcome::Picture},
    {"D13_yv_minus25_blank_Q6", {"-1", "-20", "-125"}, "D13", kNoWindow, {}, {}, Outcome::Blank, kQ6},

    // ---- a < 0, xv < -12 ----
    {"D14_vertex_minus100_0_far_outside", {"-1", "-200", "-10000"}, "D14", {-25, 13, 1, -13}, kLeftX, kMiddleOtherY, Outcome::Picture, nullptr, 2600},
    // Vertex (-13, 7): nearest(20) = 20, nearest(-5) = -5.
    {"D15_vertex_minus13_7", {"-1", "-26", "-162"}, "D15", {-25, 20, 1, -6}, kLeftX, {{20, 1}, {-1, -5}}, Outcome::Picture, nullptr, 2600},
    {"D16_yv_25_overlap_taken_by_D16", {"-1", "-26", "-144"}, "D16", {-25, 25, 1, -1}, kLeftX, kTopOtherY, Outcome::Picture, nullptr, 2600},
    {"D17_yv_26_Q5_over_picture", {"-1", "-26", "-143"}, "D17", {-25, 25, 1, -1}, kLeftX, kTopOtherY, Outcome::MessageOverPicture, kQ5, 2600},
    // Vertex (-13, -7): nearest(6) = 6, nearest(-19) = -19.
    {"D18_vertex_minus13_minus7", {"-1", "-26", "-176"}, "D18", {-25, 6, 1, -20}, kLeftX, {{6, 1}, {-1, -19}}, Outcome::Picture, nullptr, 2600},
    {"D19_vertex_minus13_minus24", {"-1", "-26", "-193"}, "D19", {-25, 1, 1, -25}, kLeftX, kBottomOtherY, Outcome::Picture, nullptr, 2600},
    {"D20_yv_minus25_blank_Q6", {"-1", "-30", "-250"}, "D20", kNoWindow, {}, {}, Outcome::Blank, kQ6},

    // ---- a < 0, 6 < xv <= 12 ----
    {"D21_vertex_7_0", {"-1", "14", "-49"}, "D21", {-6, 13, 20, -13}, {{-6, 19}}, kMiddleOtherY, Outcome::Picture},
    {"D21_xv_12_closed", {"-1", "24", "-144"}, "D21", {-1, 13, 25, -13}, {{-1, 24}}, kMiddleOtherY, Outcome::Picture},
    {"D22_vertex_12_10", {"-1", "24", "-134"}, "D22", {-1, 23, 25, -3}, {{-1, 24}}, {{23, 1}, {-1, -2}}, Outcome::Picture},
    {"D23_vertex_8_18", {"-1", "16", "-46"}, "D23", {-5, 25, 21, -1}, {{-5, 20}}, kTopOtherY, Outcome::Picture},
    {"D24_vertex_8_40_Q5_over_picture", {"-1", "16", "-24"}, "D24", {-5, 25, 21, -1}, {{-5, 20}}, kTopOtherY, Outcome::MessageOverPicture, kQ5},
    // Vertex (9, -6.5): nearest(6.5) = 6, nearest(-18.5) = -18.
    {"D25_vertex_9_minus6_5", {"-1", "18", "-87,5"}, "D25", {-4, 6.5f, 22, -19.5f}, {{-4, 21}}, {{6, 1}, {-1, -18}}, Outcome::Picture},
    {"D26_vertex_10_minus24_5", {"-1", "20", "-124,5"}, "D26", {-3, 1, 23, -25}, {{-3, 22}}, kBottomOtherY, Outcome::Picture},
    {"D27_yv_minus25_blank_Q3", {"-1", "20", "-125"}, "D27", kNoWindow, {}, {}, Outcome::Blank, kQ3},

    // ---- a < 0, xv > 12 ----
    {"D28_vertex_30_minus3", {"-1", "60", "-903"}, "D28", {-1, 13, 25, -13}, kRightX, kMiddleOtherY, Outcome::Picture, nullptr, 2600},
    // Vertex (30, 8): nearest(21) = 21, nearest(-4) = -4.
    {"D29_vertex_30_8", {"-1", "60", "-892"}, "D29", {-1, 21, 25, -5}, kRightX, {{21, 1}, {-1, -4}}, Outcome::Picture, nullptr, 2600},
    {"D30_vertex_30_13", {"-1", "60", "-887"}, "D30", {-1, 25, 25, -1}, kRightX, kTopOtherY, Outcome::Picture, nullptr, 2600},
    {"D31_vertex_30_25_5_Q5_over_picture", {"-1", "60", "-874,5"}, "D31", {-1, 25, 25, -1}, kRightX, kTopOtherY, Outcome::MessageOverPicture, kQ5, 2600},
    // Vertex (30, -11): nearest(2) = 2, nearest(-23) = -23.
    {"D32_vertex_30_minus11", {"-1", "60", "-911"}, "D32", {-1, 2, 25, -24}, kRightX, {{2, 1}, {-1, -23}}, Outcome::Picture, nullptr, 2600},
    {"D33_vertex_30_minus13", {"-1", "60", "-913"}, "D33", {-1, 1, 25, -25}, kRightX, kBottomOtherY, Outcome::Picture, nullptr, 2600},
    {"D34_vertex_30_minus26_blank_Q3", {"-1", "60", "-926"}, "D34", kNoWindow, {}, {}, Outcome::Blank, kQ3},
};
// clang-format on

INSTANTIATE_TEST_SUITE_P(Rows, KvadratCase, ::testing::ValuesIn(kCasePresses), RowName());

} // namespace
} // namespace zorvel::test

#include "tests/render/run_render.h"
#include "tests/support/param_name.h"
#include "tests/support/trace_text.h"

#include <gtest/gtest.h>
#include <string>

namespace zorvel::test
{
namespace
{

TEST(RenderContract, RefusalAboveTheRangeIsTheMessageAlone)
{
    const RenderRun run = runRender({"--window", "Constanta", "--text1", "50", "--trace"});
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.out, "Message \"Введите число от -38 до 39!\"\n");
}

TEST(RenderContract, RefusalBelowTheRangeClearsFirst)
{
    const RenderRun run = runRender({"--window", "Constanta", "--text1", "-50", "--trace"});
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.out, "Cls\nMessage \"Введите число от -38 до 39!\"\n");
}

// The whole trace of a press of each band, written out from the band's rule.
std::string bandTrace(int top, int bottom, bool xAxis)
{
    std::string t =
        "Cls\nScale -13 " + std::to_string(top) + " 13 " + std::to_string(bottom) + "\n";
    if (xAxis) {
        t += "Line -13 0 13 0\n";
        for (int i = -13; i <= 12; ++i) {
            if (i != 0) {
                t += "Line " + std::to_string(i) + " -0.1 " + std::to_string(i) + " 0\n" +
                     printLine(i);
            }
        }
    }
    t += "Line 0 " + std::to_string(top) + " 0 " + std::to_string(bottom) + "\n";
    for (int i = top; i >= bottom; --i) {
        t += "Line -0.1 " + std::to_string(i) + " 0.1 " + std::to_string(i) + "\n" + printLine(i);
    }
    return t;
}

struct BandRun {
    const char *name;
    const char *text;
    int top;
    int bottom;
    bool xAxis;
    const char *ordinate;
};

class ConstantaRender : public ::testing::TestWithParam<BandRun>
{
};

TEST_P(ConstantaRender, TraceIsTheBandsPictureWhole)
{
    const BandRun &c = GetParam();
    const RenderRun run = runRender({"--window", "Constanta", "--text1", c.text, "--trace"});
    ASSERT_EQ(run.status, 0) << run.err;
    const std::string picture = bandTrace(c.top, c.bottom, c.xAxis);
    ASSERT_EQ(run.out.substr(0, picture.size()), picture);
    const std::string points = run.out.substr(picture.size());
    // 2601 points; the first at -13, the last at 13, every one at the band's ordinate.
    EXPECT_EQ(std::count(points.begin(), points.end(), '\n'), 2601);
    EXPECT_EQ(points.substr(0, points.find('\n')), std::string("PSet -13 ") + c.ordinate + " 255");
    EXPECT_TRUE(points.ends_with(std::string("PSet 13 ") + c.ordinate + " 255\n"));
}

INSTANTIATE_TEST_SUITE_P(Bands, ConstantaRender,
                         ::testing::Values(BandRun{"upper", "20", 39, 13, false, "20"},
                                           BandRun{"middle", "-2.5", 13, -13, true, "-2.5"},
                                           BandRun{"lower", "-38", -13, -39, false, "-38"}),
                         RowName());

TEST(RenderContract, MisuseExitsWithStatusTwoAndOneLine)
{
    for (const auto &arguments : std::vector<std::vector<std::string>>{
             {"--window", "Nowhere"},
             {"--window", "Constanta", "--button", "Command3"},
             {"--window", "Constanta", "--colour", "red"},
             {"--text1", "5"},
             {"--window", "Constanta", "--png", "/nonexistent-folder/picture.png"}}) {
        const RenderRun run = runRender(arguments);
        EXPECT_EQ(run.status, 2) << arguments.back();
        EXPECT_TRUE(run.out.empty());
        EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << run.err;
    }
}

// What the tool echoes of its arguments cannot drive the terminal it is read on: control
// characters (an escape sequence, a carriage return) are shown as '?', on the one line.
TEST(RenderContract, EchoedArgumentsCarryNoControlCharacters)
{
    for (const auto &arguments : std::vector<std::vector<std::string>>{
             {"--window", "Constanta", "--\x1b]0;title\x07"},
             {"--window", "Nowhere\x1b[2J"},
             {"--window", "Constanta", "--button", "Command\r9"}}) {
        const RenderRun run = runRender(arguments);
        EXPECT_EQ(run.status, 2);
        ASSERT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << run.err;
        EXPECT_EQ(std::count_if(run.err.begin(), run.err.end() - 1,
                                [](char c) { return static_cast<unsigned char>(c) < 0x20; }),
                  0)
            << run.err;
        EXPECT_NE(run.err.find('?'), std::string::npos) << run.err;
    }
}

} // namespace
} // namespace zorvel::test

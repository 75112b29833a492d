/*
 * Runs the render tool on whole command lines and checks its exit status, standard output and
 * standard error against expected text. Status 0 covers a drawn picture and also a number the
 * window refuses, because that refusal is itself part of the trace. Bad arguments give status 2
 * with one line on standard error, and a bad line inside a batch gives status 1. The picture test
 * splits the output in two: the head must equal the band's picture, and what follows is read as
 * one PSet line per point.
 */
#include "tests/render/run_render.h"
#include "tests/support/param_name.h"
#include "tests/support/trace_text.h"
#include "tests/support/window_pictures.h"

#include <gtest/gtest.h>
#include <ostream>
#include <string>

namespace zorvel::test
{
namespace
{

TEST(RenderContract, RefusalAboveTheRangeIsTheMessageAlone)
{
    const ProcessRun run = runRender({"--window", "Constanta", "--text1", "50", "--trace"});
    EXPECT_EQ(run.status, 0);
    // Equality covers the whole output, so a Cls ahead of the message would fail here, though the
    // refusal of -50 requires one.
    EXPECT_EQ(run.out, "Message \"Введите число от -38 до 39!\"\n");
}

TEST(RenderContract, RefusalBelowTheRangeClearsFirst)
{
    const ProcessRun run = runRender({"--window", "Constanta", "--text1", "-50", "--trace"});
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.out, "Cls\nMessage \"Введите число от -38 до 39!\"\n");
}

struct BandRun {
    const char *name;
    const char *text;
    int band; // 1 the upper, 2 the middle, 3 the lower
    // Joined as text into the expected PSet lines, so it is spelt as the trace prints it: "-2.5"
    // matches where "-2.50" would not.
    const char *ordinate;
};

void PrintTo(const BandRun &row, std::ostream *out)
{
    printRow(out, row.name, {"text", "band", "ordinate"}, row.text, row.band, row.ordinate);
}

using ConstantaRender = ::testing::TestWithParam<BandRun>;

TEST_P(ConstantaRender, TraceIsTheBandsPictureWhole)
{
    const BandRun &c = GetParam();
    const ProcessRun run = runRender({"--window", "Constanta", "--text1", c.text, "--trace"});
    ASSERT_EQ(run.status, 0) << run.err;
    const std::string picture = constantaPicture(c.band);
    // Has to stop the test on a mismatch: equality proves the output is at least as long as the
    // picture, and a shorter one would make the next substr throw.
    ASSERT_EQ(run.out.substr(0, picture.size()), picture);
    const std::string points = run.out.substr(picture.size());
    // 2601 points; the first at -13, the last at 13, every one at the band's ordinate.
    EXPECT_EQ(std::count(points.begin(), points.end(), '\n'), 2601);
    EXPECT_EQ(points.substr(0, points.find('\n')), std::string("PSet -13 ") + c.ordinate + " 255");
    EXPECT_TRUE(points.ends_with(std::string("PSet 13 ") + c.ordinate + " 255\n"));
}

INSTANTIATE_TEST_SUITE_P(Bands, ConstantaRender,
                         ::testing::Values(BandRun{"upper", "20", 1, "20"},
                                           BandRun{"middle", "-2.5", 2, "-2.5"},
                                           BandRun{"lower", "-38", 3, "-38"}),
                         RowName());

TEST(RenderContract, MisuseExitsWithStatusTwoAndOneLine)
{
    // In order: a window that does not exist, a button this window lacks, an unknown option, no
    // window at all, and a picture path in a folder that does not exist. The last argument names
    // the failing row.
    for (const auto &arguments : std::vector<std::vector<std::string>>{
             {"--window", "Nowhere"},
             {"--window", "Constanta", "--button", "Command3"},
             {"--window", "Constanta", "--colour", "red"},
             {"--text1", "5"},
             {"--window", "Constanta", "--png", "/nonexistent-folder/picture.png"}}) {
        const ProcessRun run = runRender(arguments);
        EXPECT_EQ(run.status, 2) << arguments.back();
        EXPECT_TRUE(run.out.empty());
        EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << run.err;
    }
}

// A --locale name that names no locale is refused, as a call, for a whole batch and on a line,
// where Qt alone would read the numbers as C does; the forms the system writes names in are taken.
TEST(RenderContract, UnknownLocaleIsRefused)
{
    const std::vector<std::string> press{"--window", "Linia", "--text1", "1", "--text2", "2"};
    // The text without the program's name, because a batch puts the input's name and line number
    // between the two.
    const auto refusal = [](const std::string &name) {
        return "unknown locale \"" + name +
               "\": --locale takes a name such as ru_RU, en_US, de_DE.UTF-8, or C\n";
    };
    for (const std::string name : {"xx_YY", "", "zz", "english"}) {
        std::vector<std::string> arguments = press;
        arguments.insert(arguments.end(), {"--locale", name, "--trace"});
        const ProcessRun call = runRender(arguments);
        EXPECT_EQ(call.status, 2) << name;
        EXPECT_EQ(call.err, "zorvel-render: " + refusal(name));
        EXPECT_TRUE(call.out.empty());
    }
    // Language and country may be joined by an underscore or a hyphen, and an encoding or a
    // modifier may follow. Only the status is checked, not how the numbers are written.
    for (const std::string name :
         {"ru_RU", "ru_RU.UTF-8", "de-CH", "en_US@euro", "C", "C.UTF-8", "POSIX"}) {
        std::vector<std::string> arguments = press;
        arguments.insert(arguments.end(), {"--locale", name, "--trace"});
        const ProcessRun call = runRender(arguments);
        EXPECT_EQ(call.status, 0) << name << ": " << call.err;
    }

    // Only the first line carries a bad locale of its own; the second is a good press that shows
    // whether the batch goes on.
    ProcessPlace lines;
    lines.standardInput = "--window Linia --text1 1 --text2 2 --trace --locale zz\n"
                          "--window Linia --text1 1 --text2 2 --trace\n";
    const ProcessRun batch = runRender({"--batch", "-", "--locale", "xx_YY"}, lines);
    EXPECT_EQ(batch.status, 2);
    EXPECT_EQ(batch.err, "zorvel-render: " + refusal("xx_YY"));
    const ProcessRun line = runRender({"--batch", "-", "--locale", "C"}, lines);
    EXPECT_EQ(line.status, 1);
    EXPECT_EQ(line.err, "zorvel-render: standard input:1: " + refusal("zz"));
    EXPECT_FALSE(line.out.empty());
}

// What the tool echoes of its arguments cannot drive the terminal it is read on: control
// characters (an escape sequence, a carriage return, the C1 control sequence introducer U+009B)
// are shown as '?', on the one line, and every other character as it was typed.
TEST(RenderContract, EchoedArgumentsCarryNoControlCharacters)
{
    const std::string kWindowList =
        ": the windows are Constanta, Linia, Stepen, Kvadrat, Pokazatel, Logarifm, Trigonometr, or "
        "as the menu names them (\"Квадратичная функция\")";
    // A control character of two bytes, such as U+009B, becomes a single '?'. The literal after it
    // is split because "\x9b2" would be read as one longer hex escape. In the last row byte 0x80
    // also ends a Cyrillic letter (d1 80), which must survive while U+0080 (c2 80) is replaced, so
    // replacing byte by byte would fail.
    for (const auto &[arguments, said] :
         std::vector<std::pair<std::vector<std::string>, std::string>>{
             {{"--window", "Constanta", "--\x1b]0;title\x07"}, "unknown option --?]0;title?"},
             {{"--window", "Nowhere\x1b[2J"}, "unknown window Nowhere?[2J" + kWindowList},
             {{"--window", "Constanta", "--button", "Command\r9"},
              "Constanta has no build button Command?9"},
             {{"--window", "Nowhere\xc2\x9b"
                           "2J\xc2\x85"},
              "unknown window Nowhere?2J?" + kWindowList},
             {{"--window", "\xd0\x93\xd1\x80\xd0\xb0\xd1\x84\xc2\x80"},
              "unknown window \xd0\x93\xd1\x80\xd0\xb0\xd1\x84?" + kWindowList}}) {
        std::vector<std::string> withTrace = arguments;
        withTrace.push_back("--trace");
        const ProcessRun run = runRender(withTrace);
        EXPECT_EQ(run.status, 2);
        EXPECT_EQ(run.err, "zorvel-render: " + said + "\n");
    }
}

} // namespace
} // namespace zorvel::test

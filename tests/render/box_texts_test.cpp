// The boxes' texts on the command line: --textN names the window's box TextN, for as many boxes
// as the window's form has, in any order; a text for a box the window lacks is refused with the
// window's boxes named (an empty one stands for an empty box, as an absent option does), and an
// option that names no box number is unknown.

#include "tests/render/run_render.h"
#include "tests/support/param_name.h"

#include <gtest/gtest.h>
#include <ostream>
#include <string>
#include <vector>

namespace zorvel::test
{
namespace
{

struct BoxTextsCase {
    const char *name;
    std::vector<std::string> arguments; // besides --trace
    // Refused: the one line on standard error after "zorvel-render: ". Empty: carried out, and
    // the trace is that of `same`.
    std::string refusal;
    std::vector<std::string> same;
};

void PrintTo(const BoxTextsCase &row, std::ostream *out)
{
    std::string arguments;
    for (const std::string &argument : row.arguments) {
        arguments += (arguments.empty() ? "" : " ") + argument;
    }
    printRow(out, row.name, {"arguments", "refusal"}, arguments, row.refusal);
}

class BoxTexts : public ::testing::TestWithParam<BoxTextsCase>
{
};

std::vector<std::string> withTrace(std::vector<std::string> arguments)
{
    arguments.push_back("--trace");
    return arguments;
}

TEST_P(BoxTexts, NameTheWindowsBoxesAndNoOthers)
{
    const BoxTextsCase &c = GetParam();
    const ProcessRun run = runRender(withTrace(c.arguments));
    if (!c.refusal.empty()) {
        EXPECT_EQ(run.status, 2);
        EXPECT_EQ(run.err, "zorvel-render: " + c.refusal + "\n");
        EXPECT_TRUE(run.out.empty());
        return;
    }
    ASSERT_EQ(run.status, 0) << run.err;
    const ProcessRun same = runRender(withTrace(c.same));
    ASSERT_EQ(same.status, 0) << same.err;
    EXPECT_FALSE(run.out.empty());
    EXPECT_EQ(run.out, same.out);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Options, BoxTexts, ::testing::Values(
    BoxTextsCase{"constanta_text2_typed",
                 {"--window", "Constanta", "--text1", "7", "--text2", "5"},
                 "--text2: Constanta has no box Text2 (its boxes: Text1)", {}},
    BoxTextsCase{"linia_text9_typed",
                 {"--window", "Linia", "--locale", "C", "--text1", "1", "--text9", "2"},
                 "--text9: Linia has no box Text9 (its boxes: Text1, Text2)", {}},
    BoxTextsCase{"kvadrat_text4_typed",
                 {"--window", "Kvadrat", "--locale", "C", "--text1", "1", "--text2", "-2",
                  "--text3", "-3", "--text4", "0"},
                 "--text4: Kvadrat has no box Text4 (its boxes: Text1, Text2, Text3)", {}},
    BoxTextsCase{"text0_is_no_box", {"--window", "Constanta", "--text0", "7"},
                 "unknown option --text0", {}},
    BoxTextsCase{"leading_zero_is_no_box", {"--window", "Constanta", "--text01", "7"},
                 "unknown option --text01", {}},
    BoxTextsCase{"bare_text_is_no_box", {"--window", "Constanta", "--text", "7"},
                 "unknown option --text", {}},
    BoxTextsCase{"text2_twice", {"--window", "Linia", "--text2", "1", "--text2=2"},
                 "--text2 is given twice", {}},
    BoxTextsCase{"empty_text_of_a_missing_box_is_an_empty_box",
                 {"--window", "Constanta", "--text1", "7", "--text3", ""}, "",
                 {"--window", "Constanta", "--text1", "7"}},
    BoxTextsCase{"boxes_in_any_order",
                 {"--window", "Kvadrat", "--locale", "C", "--text3", "-3", "--text1", "1",
                  "--text2=-2"}, "",
                 {"--window", "Kvadrat", "--locale", "C", "--text1", "1", "--text2", "-2",
                  "--text3", "-3"}},
    BoxTextsCase{"a_box_not_named_is_empty",
                 {"--window", "Linia", "--locale", "C", "--text2", "3"}, "",
                 {"--window", "Linia", "--locale", "C", "--text1", "", "--text2", "3"}}),
    RowName());

// clang-format on

// On a batch line the refusal names the line, in the session's language, and the other lines
// are still carried out.
TEST(BoxTextsOnLines, RefusedLineIsNamedAndTheRestDrawn)
{
    ProcessPlace lines;
    lines.standardInput = "--window Constanta --text1 7 --text2 5 --trace\n"
                          "--window Constanta --text1 7 --trace\n";
    const ProcessRun alone = runRender({"--window", "Constanta", "--text1", "7", "--trace"});
    ASSERT_EQ(alone.status, 0) << alone.err;

    const ProcessRun english = runRender({"--batch", "-"}, lines);
    EXPECT_EQ(english.status, 1);
    EXPECT_EQ(english.err, "zorvel-render: standard input:1: --text2: Constanta has no box Text2 "
                           "(its boxes: Text1)\n");
    EXPECT_EQ(english.out, alone.out);

    lines.environment = {{"LC_ALL", "ru_RU.UTF-8"}};
    const ProcessRun russian = runRender({"--batch", "-"}, lines);
    EXPECT_EQ(russian.status, 1);
    EXPECT_EQ(russian.err, "zorvel-render: стандартный ввод:1: --text2: в окне Constanta нет поля "
                           "Text2 (его поля: Text1)\n");
    EXPECT_EQ(russian.out, alone.out);
}

} // namespace
} // namespace zorvel::test

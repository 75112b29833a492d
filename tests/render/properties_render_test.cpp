// --properties: the function's properties and its table of values as text on standard output,
// for the values the press read, in the locale's number format; a press that draws no curve
// writes none and says so in a note.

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

// Runs the renderer as a process of its own and compares its exit status, standard output and
// standard error with texts fixed in advance. A table row gives the press's arguments and the
// lines expected from them; the parameterized test adds --properties and looks for each line in
// the output. Separate tests cover a press that draws no curve and a call with no other output.
// The last test runs one press with and without --marks and examines only what the option adds.
// The tests share no state.
struct PropertiesOutputCase {
    const char *name;
    std::vector<std::string> arguments; // besides --properties
    // Lines standard output must hold, each whole, worked out by hand.
    std::vector<std::string> lines;
};

// GoogleTest finds this by argument-dependent lookup when it prints a parameter, so it has to stay
// in the struct's namespace; without it a failing row would be shown as raw bytes.
void PrintTo(const PropertiesOutputCase &row, std::ostream *out)
{
    *out << row.name;
}

// The instantiated suite is registered as Windows/PropertiesOutput, so the plain tests below can
// use the name PropertiesOutput without clashing with this fixture.
class PropertiesOutput : public ::testing::TestWithParam<PropertiesOutputCase>
{
};

TEST_P(PropertiesOutput, WritesTheLinesAPupilWritesDown)
{
    const PropertiesOutputCase &c = GetParam();
    std::vector<std::string> arguments = c.arguments;
    arguments.push_back("--properties");
    const ProcessRun run = runRender(arguments);
    ASSERT_EQ(run.status, 0) << run.err;
    for (const std::string &line : c.lines) {
        // The newlines on both sides make the match a whole line: "y = 1" is not found in "y =
        // 1,5". The one put before the output lets its first line match too. Order and additional
        // lines are not checked.
        EXPECT_NE(("\n" + run.out).find("\n" + line + "\n"), std::string::npos)
            << "no line «" << line << "» in\n"
            << run.out;
    }
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Windows, PropertiesOutput,
    ::testing::Values(
        PropertiesOutputCase{"parabola_from_its_vertex",
            {"--window", "Kvadrat", "--locale", "ru_RU", "--text1", "1", "--text2", "-2", "--text3", "-3"},
            {"Вершина: (1; −4)", "Ось симметрии: x = 1", "Нули функции: x = −1, x = 3",
             "y > 0: при x ∈ (−∞; −1) ∪ (3; +∞)", "y < 0: при x ∈ (−1; 3)",
             "Возрастает: на [1; +∞)", "Убывает: на (−∞; 1]",
             "x | −2 | −1 | 0 | 1 | 2 | 3 | 4", "y | 5 | 0 | −3 | −4 | −3 | 0 | 5"}},
        PropertiesOutputCase{"parabola_vertex_a_sixth",
            {"--window", "Kvadrat", "--locale", "ru_RU", "--text1", "3", "--text2", "1", "--text3", "0"},
            {"Ось симметрии: x = −1/6"}},
        PropertiesOutputCase{"parabola_zeros_root_two",
            {"--window", "Kvadrat", "--locale", "ru_RU", "--text1", "1", "--text2", "0", "--text3", "-2"},
            {"Нули функции: x = ±√2 (≈ −1,41 и 1,41)"}},
        PropertiesOutputCase{"line_in_an_english_session_writes_points",
            {"--window", "Linia", "--locale", "en_US", "--text1", "0.5", "--text2", "3"},
            {"y = 0.5x + 3", "Нули функции: x = −6", "Угловой коэффициент: k = 0.5"}},
        PropertiesOutputCase{"constant_read_in_part",
            {"--window", "Constanta", "--locale", "ru_RU", "--text1", "1,5"},
            {"y = 1", "Область значений: E(y) = {1}"}},
        PropertiesOutputCase{"hyperbola",
            {"--window", "Stepen", "--locale", "ru_RU", "--text1", "-1"},
            {"Асимптоты: x = 0, y = 0", "y | −0,5 | −1 | −2 | — | 2 | 1 | 0,5"}},
        PropertiesOutputCase{"exponential_half",
            {"--window", "Pokazatel", "--locale", "ru_RU", "--text1", "0.5"},
            {"Убывает: на (−∞; +∞)", "y | 4 | 2 | 1 | 0,5 | 0,25"}},
        PropertiesOutputCase{"logarithm_base_two",
            {"--window", "Logarifm", "--locale", "ru_RU", "--text1", "2"},
            {"y = log₂ x", "x | 0,25 | 0,5 | 1 | 2 | 4"}},
        PropertiesOutputCase{"cosine_of_two_x",
            {"--window", "Trigonometr", "--button", "Command2", "--locale", "ru_RU", "--text1", "2"},
            {"Период: T = π", "Нули функции: x = π/4 + πn/2, n ∈ Z"}}),
    RowName());

// clang-format on

TEST(PropertiesOutput, APressWithoutACurveWritesNoneAndSaysSo)
{
    const ProcessRun run =
        runRender({"--window", "Stepen", "--locale", "C", "--text1", "0", "--properties"});
    // Drawing no curve counts as success: the reason goes to standard error as a note and the
    // status stays 0.
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err, "zorvel-render: note: the press drew no curve: there are no properties to "
                       "write\n");
}

TEST(PropertiesOutput, AloneIsAnOutput)
{
    // Without a file and a trace, --properties is what the call writes: no misuse.
    const ProcessRun run = runRender(
        {"--window", "Linia", "--locale", "C", "--text1", "2", "--text2", "0", "--properties"});
    EXPECT_EQ(run.status, 0) << run.err;
    // Searching backwards from position 0 can match only there, so this tests that the output
    // begins with the formula; what follows it is left open.
    EXPECT_EQ(run.out.rfind("y = 2x\n", 0), 0u) << run.out;
}

TEST(MarksOutput, StandAfterThePressesOwnTrace)
{
    // In ru_RU "0,5" is one half, so the line is y = 0.5x + 3. It crosses the axes at x = −3 / 0.5
    // = −6 and at y = 3, the two points looked for below.
    const std::vector<std::string> press{"--window", "Linia",   "--locale", "ru_RU",  "--text1",
                                         "0,5",      "--text2", "3",        "--trace"};
    const ProcessRun plain = runRender(press);
    std::vector<std::string> marked = press;
    marked.push_back("--marks");
    const ProcessRun withMarks = runRender(marked);
    ASSERT_EQ(plain.status, 0) << plain.err;
    ASSERT_EQ(withMarks.status, 0) << withMarks.err;
    // This has to be fatal and come before the cut below: substr throws if the marked output is
    // shorter than the plain one.
    ASSERT_EQ(withMarks.out.substr(0, plain.out.size()), plain.out);
    const std::string marks = withMarks.out.substr(plain.out.size());
    // The minus is the character U+2212, not the ASCII hyphen.
    EXPECT_NE(marks.find("Print \"(−6; 0)\"\n"), std::string::npos) << marks;
    EXPECT_NE(marks.find("Print \"(0; 3)\"\n"), std::string::npos) << marks;
}

} // namespace
} // namespace zorvel::test

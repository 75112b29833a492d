// What zorvel-render says when a worksheet goes wrong outside its presses: the system's reason in
// the session's language and letters, advice that can be pasted into a shell as it is printed, a
// file that is no UTF-8 text of presses refused in one line, decimal commas read as group marks
// reported with status 1, and status 2 whenever no sheet is written.

#include "tests/render/run_render.h"
#include "tests/support/param_name.h"
#include "tests/support/scratch_test.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <ostream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace zorvel::test
{
namespace
{

namespace fs = std::filesystem;

using WorksheetFaults = ScratchTest;

ProcessPlace inSession(Environment environment)
{
    ProcessPlace place;
    place.environment = std::move(environment);
    return place;
}

const ProcessPlace kEnglish = inSession({{"LC_ALL", "C"}});

// A Russian session whose locale is compiled here, so that the machine needs no generated
// locales: the reason the system gives for a missing folder comes in Cyrillic, as `ls` says it,
// not transliterated.
TEST_F(WorksheetFaults, TheSystemsReasonInCyrillic)
{
    if (!fs::exists("/usr/share/i18n/locales/ru_RU") ||
        !fs::exists("/usr/share/locale/ru/LC_MESSAGES/libc.mo")) {
        GTEST_SKIP() << "no Russian locale sources or C library messages";
    }
    const std::string locales = path("locale");
    fs::create_directories(locales);
    const ProcessRun made =
        runProcess({"localedef", "-i", "ru_RU", "-f", "UTF-8", locales + "/ru_RU.UTF-8"});
    if (made.status != 0 && !fs::exists(locales + "/ru_RU.UTF-8/LC_CTYPE")) {
        GTEST_SKIP() << "localedef: " << made.err;
    }
    const std::string missing = path("missing/a.png");
    const ProcessRun run =
        runRender({"--window", "Stepen", "--text1", "2", "--png", missing},
                  inSession({{"LC_ALL", ""}, {"LANG", "ru_RU.UTF-8"}, {"LOCPATH", locales}}));
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.err, "zorvel-render: не удалось записать " + missing +
                           ": Нет такого файла или каталога\n");
}

// The advice for a file in another encoding, with the file's name as the shell must be given
// it: a name with blanks or a quote in quotes, one that starts with a minus after "./".
struct AdviceCase {
    const char *name;
    const char *file;
    const char *from;
    const char *to;
};

void PrintTo(const AdviceCase &row, std::ostream *out)
{
    *out << row.name;
}

class PasteableAdvice : public ScratchTest, public testing::WithParamInterface<AdviceCase>
{
};

TEST_P(PasteableAdvice, NamesTheFileAsTheShellReadsIt)
{
    const AdviceCase &c = GetParam();
    std::ofstream(path(c.file)) << "--window \xCA\xE2\xE0\xE4\xF0\xE0\xF2\n";
    const ProcessRun run =
        runRenderInShell("LC_ALL=C exec \"$@\"", {"--batch", c.file, "--sheet", "s.pdf"}, path(""));
    EXPECT_EQ(run.status, 2);
    const std::size_t advice = run.err.find("iconv");
    ASSERT_NE(advice, std::string::npos) << run.err;
    const std::string command = run.err.substr(advice, run.err.find('\n', advice) - advice);
    EXPECT_EQ(command, std::string("iconv -f cp1251 -t utf-8 ") + c.from + " > " + c.to);
    // Pasted into a shell in the batch's folder, it converts the file.
    const ProcessRun pasted = runProcess({"/bin/sh", "-c", "cd \"$0\" && " + command, path("")});
    EXPECT_EQ(pasted.status, 0) << pasted.err;
    std::ifstream converted(
        path(std::string(c.file).insert(std::string(c.file).rfind('.'), ".utf8")));
    std::string text;
    std::getline(converted, text);
    EXPECT_EQ(text, "--window Квадрат");
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Names, PasteableAdvice, testing::Values(
    AdviceCase{"plain", "lesson.txt", "lesson.txt", "lesson.utf8.txt"},
    AdviceCase{"blank", "урок 5.txt", "'урок 5.txt'", "'урок 5.utf8.txt'"},
    AdviceCase{"quote", "it's.txt", "'it'\\''s.txt'", "'it'\\''s.utf8.txt'"},
    AdviceCase{"minus", "-x.txt", "./-x.txt", "./-x.utf8.txt"}),
    RowName());

// clang-format on

// A file that is no UTF-8 text of presses: one line names what it is, nothing is drawn, and the
// status is 2, as for a batch that cannot be read.
struct StartCase {
    const char *name;
    std::string bytes;
    const char *said;
};

void PrintTo(const StartCase &row, std::ostream *out)
{
    *out << row.name;
}

class BatchStarts : public ScratchTest, public testing::WithParamInterface<StartCase>
{
};

TEST_P(BatchStarts, AreRefusedInOneLine)
{
    const StartCase &c = GetParam();
    const std::string batch = path("урок.txt");
    std::ofstream(batch, std::ios::binary) << c.bytes;
    const ProcessRun run = runRender({"--batch", batch, "--sheet", path("s.pdf")}, kEnglish);
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.err, "zorvel-render: " + batch + " " + c.said + "\n");
    EXPECT_FALSE(fs::exists(path("s.pdf")));
}

const std::string kPdfStart =
    std::string("%PDF-1.4\n%\xE2\xE3\xCF\xD3\n1 0 obj\n<<\x01\x02>>\n", 30);

// "--window Stepen --text1 2" with CR LF, as Notepad saves «Юникод» (UTF-16, little end first).
std::string utf16Of(const std::string &ascii, bool mark)
{
    std::string bytes = mark ? "\xFF\xFE" : "";
    for (const char c : ascii) {
        bytes += c;
        bytes += '\0';
    }
    return bytes;
}

const std::string kPress = "--window Stepen --text1 2\r\n--window Stepen --text1 3\r\n";
const std::string kUtf16Said = "is UTF-16 text (Notepad's \"Unicode\"), not UTF-8: save it as "
                               "UTF-8, for example: iconv -f utf-16 -t utf-8 ";

INSTANTIATE_TEST_SUITE_P(
    Files, BatchStarts,
    testing::Values(StartCase{"pdf", kPdfStart, "is a PDF document, not a text file of presses"},
                    StartCase{"png", std::string("\x89PNG\r\n\x1A\n\0\0\0\rIHDR", 16),
                              "is an image, not a text file of presses"},
                    StartCase{"jpeg", std::string("\xFF\xD8\xFF\xE0\0\x10JFIF", 10),
                              "is an image, not a text file of presses"},
                    StartCase{"zip", std::string("PK\x03\x04\x14\0", 6),
                              "is an archive, not a text file of presses"}),
    RowName());

TEST_F(WorksheetFaults, Utf16IsNamedWithItsConversion)
{
    for (const bool mark : {true, false}) {
        const std::string batch = path("урок 5.txt");
        std::ofstream(batch, std::ios::binary) << utf16Of(kPress, mark);
        const ProcessRun run = runRender({"--batch", batch, "--sheet", path("s.pdf")}, kEnglish);
        EXPECT_EQ(run.status, 2) << mark;
        EXPECT_EQ(run.err, "zorvel-render: " + batch + " " + kUtf16Said + "'" + batch + "' > '" +
                               path("урок 5.utf8.txt") + "'\n")
            << mark;
    }
}

// Without --locale, a session that reads "," between groups of digits reads "0,5" as 5: the
// notes, then a summary line, and status 1 (a script sees that something is wrong). With the
// locale named, or in a session with the decimal comma, the same line is read whole.
TEST_F(WorksheetFaults, CommaGroupsEndWithStatusOne)
{
    const std::string batch = path("lesson.txt");
    std::ofstream(batch) << "--window Linia --text1 0,5 --text2 3\n"
                            "--window Stepen --text1 2\n"
                            "--window Linia --text1 1,5 --text2 1\n";
    const ProcessRun grouped =
        runRender({"--batch", batch, "--sheet", path("s.pdf")}, inSession({{"LC_ALL", "C.UTF-8"}}));
    EXPECT_EQ(grouped.status, 1);
    EXPECT_NE(grouped.err.find(batch + ":1: note: k прочитано как 5"), std::string::npos)
        << grouped.err;
    EXPECT_TRUE(grouped.err.ends_with(
        "zorvel-render: " + batch +
        ": boxes of lines 1 and 3 were read in part: without --locale the session's language "
        "reads \",\" between groups of digits; give --locale (ru_RU for a decimal comma)\n"))
        << grouped.err;
    EXPECT_TRUE(fs::exists(path("s.pdf")));

    const ProcessRun named =
        runRender({"--batch", batch, "--locale", "ru_RU", "--sheet", path("r.pdf")},
                  inSession({{"LC_ALL", "C.UTF-8"}}));
    EXPECT_EQ(named.status, 0) << named.err;
    EXPECT_EQ(named.err, "");
}

// No sheet written is status 2, whether the lines were bad or the file could not be written.
TEST_F(WorksheetFaults, NoSheetWrittenIsStatusTwo)
{
    const std::string batch = path("lesson.txt");
    std::ofstream(batch) << "--window Nowhere --text1 2\n--window Stepen --text1 2 --scale 2\n";
    const ProcessRun bad = runRender({"--batch", batch, "--sheet", path("s.pdf")}, kEnglish);
    EXPECT_EQ(bad.status, 2) << bad.err;
    EXPECT_FALSE(fs::exists(path("s.pdf")));
    std::ofstream(batch) << "--window Stepen --text1 2\n";
    const ProcessRun unwritable =
        runRender({"--batch", batch, "--sheet", path("missing/s.pdf")}, kEnglish);
    EXPECT_EQ(unwritable.status, 2) << unwritable.err;
}

// Two lines naming one file, however spelt: the later line is refused and the file holds the
// first line's PNG.
TEST_F(WorksheetFaults, ALaterLineNamingTheSameFileIsRefused)
{
    const std::string batch = path("lesson.txt");
    std::ofstream(batch) << "--window Stepen --text1 2 --png graph.png\n"
                            "--window Stepen --text1 3 --svg ./graph.png\n";
    const ProcessRun run = runRender({"--batch", batch}, kEnglish);
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err, "zorvel-render: " + batch + ":2: --svg names the file " +
                           path("./graph.png") + " that line 1 writes\n");
    std::ifstream png(path("graph.png"), std::ios::binary);
    std::string head(4, '\0');
    png.read(head.data(), 4);
    EXPECT_EQ(head, "\x89PNG");
}

} // namespace
} // namespace zorvel::test

namespace zorvel::test
{
namespace
{

// The synopsis of --help in each language, and the README's, name every option of a press and
// of a sheet (the lines from "Usage:" or "Использование:" to the first that is not a synopsis
// line).
std::string synopsisOf(const std::string &text, const std::string &first)
{
    const std::size_t start = text.find(first);
    if (start == std::string::npos) {
        return std::string();
    }
    std::string synopsis;
    std::size_t at = start;
    while (at < text.size()) {
        const std::size_t end = text.find('\n', at);
        const std::string line = text.substr(at, end - at);
        const std::size_t indent = line.find_first_not_of(' ');
        const bool continues = at == start || indent >= 4 || line.compare(indent, 3, "or:") == 0 ||
                               line.compare(indent, 7, "или:") == 0 ||
                               line.compare(indent, 13, "zorvel-render") == 0;
        if (!continues || line.empty()) {
            break;
        }
        synopsis += line + "\n";
        at = end == std::string::npos ? text.size() : end + 1;
    }
    return synopsis;
}

TEST(Synopsis, NamesEveryOption)
{
    const ProcessRun help = runRender({"--help"});
    ASSERT_EQ(help.status, 0);
    std::ifstream readme(ZORVEL_README);
    const std::string readmeText((std::istreambuf_iterator<char>(readme)),
                                 std::istreambuf_iterator<char>());
    const std::pair<const char *, std::string> synopses[] = {
        {"English help", synopsisOf(help.out, "Usage: zorvel-render")},
        {"Russian help", synopsisOf(help.out, "Использование: zorvel-render")},
        {"README", synopsisOf(readmeText, "    zorvel-render --window")}};
    for (const auto &[where, synopsis] : synopses) {
        ASSERT_FALSE(synopsis.empty()) << where;
        for (const char *option :
             {"--window",        "--button", "--locale",    "--text1",    "--trace",
              "--png",           "--scale",  "--svg",       "--pdf",      "--unit",
              "--grid",          "--style",  "--batch",     "--sheet",    "--columns",
              "--rows",          "--title",  "--name-line", "--exercise", "--answer-properties",
              "--exercise-table"}) {
            // The option as a word of its own: "--text1" is not found in "--text10".
            bool named = false;
            for (std::size_t at = synopsis.find(option); at != std::string::npos && !named;
                 at = synopsis.find(option, at + 1)) {
                const char after = synopsis[at + std::string_view(option).size()];
                named = after == ' ' || after == ']' || after == '\n';
            }
            EXPECT_TRUE(named) << where << " lacks " << option << ":\n" << synopsis;
        }
    }
}

// The options that lay out a sheet's cells need the sheet (and its batch), and are named when
// refused; on a batch's line they belong on the command line.
TEST_F(WorksheetFaults, SheetOptionsNeedTheirSheet)
{
    std::ofstream(path("lesson.txt")) << "--window Kvadrat --text1 1\n";
    for (const char *option : {"--answer-properties", "--exercise-table"}) {
        const ProcessRun alone =
            runRender({"--window", "Kvadrat", "--text1", "1", "--trace", option}, kEnglish);
        EXPECT_EQ(alone.status, 2) << option;
        EXPECT_NE(alone.err.find(option), std::string::npos) << alone.err;
        EXPECT_NE(alone.err.find("need --batch FILE"), std::string::npos) << alone.err;
        const ProcessRun noSheet = runRender({"--batch", path("lesson.txt"), option}, kEnglish);
        EXPECT_EQ(noSheet.status, 2) << option;
        EXPECT_NE(noSheet.err.find(option), std::string::npos) << noSheet.err;
        EXPECT_NE(noSheet.err.find("need --sheet FILE"), std::string::npos) << noSheet.err;
        std::ofstream(path("inline.txt")) << "--window Kvadrat --text1 1 " << option << "\n";
        const ProcessRun onLine =
            runRender({"--batch", path("inline.txt"), "--sheet", path("sheet.pdf")}, kEnglish);
        EXPECT_EQ(onLine.status, 2) << option << ": " << onLine.err;
        EXPECT_NE(onLine.err.find(option), std::string::npos) << onLine.err;
    }
}

} // namespace
} // namespace zorvel::test

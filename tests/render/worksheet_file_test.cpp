// Worksheet files as teachers save them (Windows' Notepad, a comment after a line, "=" between an
// option and its value, a window named as the menu names it, a file in the old Cyrillic code
// page), read by zorvel-render from another folder, and what it says about them in the
// session's language.

#include "tests/render/run_render.h"
#include "tests/support/param_name.h"
#include "tests/support/scratch_test.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <ostream>
#include <string>
#include <vector>

namespace zorvel::test
{
namespace
{

namespace fs = std::filesystem;

// The worksheet stands in the folder "lesson" and the tool is called from the folder above it.
constexpr const char *kWorksheet = "lesson/lesson.txt";

struct WorksheetCase {
    const char *name;
    std::string bytes;
    int status;
    // What standard error says after "zorvel-render: lesson/lesson.txt:": empty for nothing.
    std::string said;
    // The files the lines write, in the worksheet's folder.
    std::vector<std::string> written;
};

void PrintTo(const WorksheetCase &row, std::ostream *out)
{
    printRow(out, row.name, {"bytes", "status", "said", "written"}, row.bytes, row.status, row.said,
             row.written);
}

class WorksheetFile : public ScratchTest, public ::testing::WithParamInterface<WorksheetCase>
{
};

TEST_P(WorksheetFile, IsReadAsItsAuthorMeantIt)
{
    const WorksheetCase &c = GetParam();
    fs::create_directories(path("lesson/pictures"));
    std::ofstream(path(kWorksheet), std::ios::binary) << c.bytes;
    const ProcessRun run =
        runRenderInShell("LC_ALL=C exec \"$@\"", {"--batch", kWorksheet}, m_folder.string());
    EXPECT_EQ(run.status, c.status);
    EXPECT_EQ(run.err, c.said.empty()
                           ? std::string()
                           : "zorvel-render: " + std::string(kWorksheet) + ":" + c.said + "\n");
    for (const std::string &name : c.written) {
        EXPECT_TRUE(fs::exists(path("lesson/" + name))) << name;
    }
    // Nothing lands in the folder the tool was called from.
    std::vector<std::string> here;
    for (const fs::directory_entry &entry : fs::directory_iterator(m_folder.string())) {
        here.push_back(entry.path().filename().string());
    }
    EXPECT_EQ(here, std::vector<std::string>{"lesson"});
}

const std::string kKvadratLine = " --text1 1 --text2 -2 --text3 -3 --png a.png\n";

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Lines, WorksheetFile,
    ::testing::Values(
        WorksheetCase{"byteOrderMark", "\xEF\xBB\xBF--window Stepen --text1 2 --png a.png\n", 0, "", {"a.png"}},
        WorksheetCase{"byteOrderMarkBeforeAComment", "\xEF\xBB\xBF# Урок 5\n--window Stepen --text1 2 --png a.png\n",
                      0, "", {"a.png"}},
        WorksheetCase{"trailingComment", "--window Stepen --text1 2 --png a.png # парабола\n", 0, "", {"a.png"}},
        WorksheetCase{"trailingCommentAfterATab", "--window Stepen --text1 2 --png a.png\t#x\r\n", 0, "", {"a.png"}},
        // A # inside a word or inside quotes is the word's.
        WorksheetCase{"hashInAWord", "--window Stepen --text1 2 --png a#1.png\n", 0, "", {"a#1.png"}},
        WorksheetCase{"hashInQuotes", "--window Stepen --text1 2 --png 'b #2.png'\n", 0, "", {"b #2.png"}},
        WorksheetCase{"optionEqualsValue", "--window=Linia --text1=0.5 --text2=3 --png=a.png\n", 0, "", {"a.png"}},
        // Only an option is split at "=": a value keeps its own.
        WorksheetCase{"valueWithEquals", "--window Stepen --text1 2 --png a=b.png\n", 0, "", {"a=b.png"}},
        WorksheetCase{"flagWithValue", "--window Stepen --text1 2 --trace=yes\n", 1, "1: unknown option --trace=yes", {}},
        WorksheetCase{"windowInLowerCase", "--window kvadrat" + kKvadratLine, 0, "", {"a.png"}},
        WorksheetCase{"windowInUpperCase", "--window TRIGONOMETR --text1 1 --png a.png\n", 0, "", {"a.png"}},
        WorksheetCase{"menuName", "--window 'Квадратичная функция'" + kKvadratLine, 0, "", {"a.png"}},
        WorksheetCase{"menuNameAnyCaseAndBlanks", "--window \"КВАДРАТИЧНАЯ  функция\"" + kKvadratLine, 0, "", {"a.png"}},
        WorksheetCase{"startOfAMenuName", "--window Квадрат" + kKvadratLine, 1,
                      "1: unknown window Квадрат; did you mean Kvadrat («Квадратичная функция»)?", {}},
        WorksheetCase{"misspeltClassName", "--window Logarifn --text1 2 --png a.png\n", 1,
                      "1: unknown window Logarifn; did you mean Logarifm («Логарифмическая функция»)?", {}},
        WorksheetCase{"nothingNear", "--window Parabola --text1 2 --png a.png\n", 1,
                      "1: unknown window Parabola: the windows are Constanta, Linia, Stepen, Kvadrat, Pokazatel, "
                      "Logarifm, Trigonometr, or as the menu names them (\"Квадратичная функция\")", {}},
        // "Парабола" saved in Windows-1251: the line is refused, the next one still drawn.
        WorksheetCase{"windows1251", "--window Stepen --text1 2 --png \xCF\xE0\xF0\xE0\xE1\xEE\xEB\xE0.png\n"
                                     "--window Stepen --text1 3 --png b.png\n", 1,
                      "1: the line is not UTF-8 text; save the file in UTF-8, for example: iconv -f cp1251 -t utf-8 "
                      "lesson/lesson.txt > lesson/lesson.utf8.txt", {"b.png"}},
        WorksheetCase{"windows1251InAComment", "# \xD3\xF0\xEE\xEA 5\n--window Stepen --text1 3 --png b.png\n", 0, "",
                      {"b.png"}},
        WorksheetCase{"outputInASubfolder", "--window Stepen --text1 2 --png pictures/a.png\n", 0, "",
                      {"pictures/a.png"}}),
    RowName());
// clang-format on

using WorksheetPaths = ScratchTest;

TEST_F(WorksheetPaths, AbsoluteOutputsStayWhereTheyAre)
{
    fs::create_directory(path("lesson"));
    std::ofstream(path(kWorksheet))
        << "--window Stepen --text1 2 --png " << path("here.png") << "\n";
    const ProcessRun run = runRender({"--batch", path(kWorksheet)});
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_TRUE(fs::exists(path("here.png")));
}

// What the tool says about a call, in the language of the session: the first of LC_ALL,
// LC_MESSAGES and LANG that is set names it; Russian for ru, English for any other.
struct LanguageCase {
    const char *name;
    Environment environment;
    bool russian;
};

void PrintTo(const LanguageCase &row, std::ostream *out)
{
    *out << row.name;
}

using SessionLanguage = ::testing::TestWithParam<LanguageCase>;

TEST_P(SessionLanguage, SaysEverythingInIt)
{
    const LanguageCase &c = GetParam();
    ScratchFolder folder;
    ProcessPlace place;
    place.environment = c.environment;

    const ProcessRun noOutput =
        runRender({"--window", "Stepen", "--locale", "ru_RU", "--text1", "2"}, place);
    EXPECT_EQ(noOutput.status, 2);
    EXPECT_EQ(noOutput.err,
              c.russian
                  ? "zorvel-render: в вызове нет вывода: укажите --png, --svg, --pdf, --wav, "
                    "--trace или --properties\n"
                  : "zorvel-render: the call names no output: give --png, --svg, --pdf, --wav, "
                    "--trace or --properties\n");

    // A box read in part, a press ending with a message and a bad line: the notes, the summary
    // and the reason in one language (the note on the box is the core's, in Russian always).
    const std::string worksheet = folder.file("lesson.txt");
    std::ofstream(worksheet) << "--window Constanta --text1 1,5\n"
                                "--window Kvadrat --text1 0 --text2 1 --text3 1\n"
                                "--window Stepen --text1 2 --scale 2\n";
    const ProcessRun batch = runRender(
        {"--batch", worksheet, "--locale", "ru_RU", "--sheet", folder.file("s.pdf")}, place);
    EXPECT_EQ(batch.status, 1);
    const std::string where = "zorvel-render: " + worksheet;
    const std::string boxNote = "b прочитано как 1: после запятой число не читается; дробную "
                                "часть отделяйте точкой (1.5)";
    const std::string message = "«Коэффициент a не должен быть равен нулю!»";
    EXPECT_EQ(batch.err,
              c.russian
                  ? where + ":1: замечание: " + boxNote + "\n" + where +
                        ":2: замечание: нажатие кончилось сообщением " + message + "\n" + where +
                        ":3: --scale задаёт размер рисунка PNG и требует --png ФАЙЛ\n" + where +
                        ": нажатие в строке 2 кончилось сообщением\n"
                  : where + ":1: note: " + boxNote + "\n" + where +
                        ":2: note: the press ends with the message " + message + "\n" + where +
                        ":3: --scale sizes a PNG picture and needs --png FILE\n" + where +
                        ": the press of line 2 ends with a message\n");

    // An output that cannot be written: the tool's words around the system's reason.
    const std::string missing = folder.file("missing/a.png");
    const ProcessRun unwritable =
        runRender({"--window", "Stepen", "--text1", "2", "--png", missing}, place);
    EXPECT_EQ(unwritable.status, 2);
    EXPECT_EQ(
        unwritable.err.rfind(
            "zorvel-render: " + std::string(c.russian ? "не удалось записать " : "cannot write ") +
                missing + ": ",
            0),
        0u)
        << unwritable.err;

    const ProcessRun locale =
        runRender({"--window", "Stepen", "--locale", "Russian", "--trace"}, place);
    EXPECT_EQ(locale.status, 2);
    EXPECT_EQ(locale.err, c.russian ? "zorvel-render: неизвестная локаль \"Russian\": --locale "
                                      "принимает имя вроде ru_RU, en_US, de_DE.UTF-8 или C\n"
                                    : "zorvel-render: unknown locale \"Russian\": --locale takes "
                                      "a name such as ru_RU, en_US, de_DE.UTF-8, or C\n");
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Sessions, SessionLanguage,
    ::testing::Values(
        LanguageCase{"langRussian", {{"LC_ALL", ""}, {"LC_MESSAGES", ""}, {"LANG", "ru_RU.UTF-8"}}, true},
        LanguageCase{"lcAllRussian", {{"LC_ALL", "ru_RU.UTF-8"}, {"LANG", "en_US.UTF-8"}}, true},
        LanguageCase{"bareRu", {{"LC_ALL", "ru"}}, true},
        LanguageCase{"messagesRussian", {{"LC_ALL", ""}, {"LC_MESSAGES", "ru_UA.UTF-8"}, {"LANG", "en_US.UTF-8"}}, true},
        LanguageCase{"messagesOverLang", {{"LC_ALL", ""}, {"LC_MESSAGES", "C"}, {"LANG", "ru_RU.UTF-8"}}, false},
        LanguageCase{"german", {{"LC_ALL", "de_DE.UTF-8"}}, false},
        // "rus" or "ruby" name no Russian session.
        LanguageCase{"notRu", {{"LC_ALL", "rus_XX"}}, false},
        LanguageCase{"nothingSet", {{"LC_ALL", ""}, {"LC_MESSAGES", ""}, {"LANG", ""}}, false}),
    RowName());

// clang-format on

// A call's own misuse: a sheet that is not a .pdf, a press with no output.
TEST(WorksheetCall, RefusesASheetNotNamedPdfAndAPressWithoutOutput)
{
    ScratchFolder folder;
    const std::string worksheet = folder.file("lesson.txt");
    std::ofstream(worksheet) << "--window Stepen --text1 2\n";
    ProcessPlace english;
    english.environment = {{"LC_ALL", "C"}};
    const ProcessRun png =
        runRender({"--batch", worksheet, "--sheet", folder.file("out.png")}, english);
    EXPECT_EQ(png.status, 2);
    EXPECT_EQ(png.err, "zorvel-render: --sheet writes a PDF file: its name must end in .pdf, not " +
                           folder.file("out.png") + "\n");
    EXPECT_FALSE(fs::exists(folder.file("out.png")));
    const ProcessRun upper =
        runRender({"--batch", worksheet, "--sheet", folder.file("OUT.PDF")}, english);
    EXPECT_EQ(upper.status, 0) << upper.err;
    EXPECT_TRUE(fs::exists(folder.file("OUT.PDF")));

    const ProcessRun none = runRender({"--window", "Stepen", "--text1", "2"}, english);
    EXPECT_EQ(none.status, 2);
    EXPECT_TRUE(none.out.empty());
    const ProcessRun equals =
        runRender({"--window=Stepen", "--text1=2", "--png=" + folder.file("eq.png")}, english);
    EXPECT_EQ(equals.status, 0) << equals.err;
    EXPECT_TRUE(fs::exists(folder.file("eq.png")));
}

} // namespace
} // namespace zorvel::test

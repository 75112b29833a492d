/*
 * Checks how the render tool reads its input, from raw batch text and command-line arguments down
 * to the window and build button that a press names. The order of the tests follows the data: text
 * is cut into lines and tested for UTF-8, a line or a call is parsed into options, and then the
 * names in those options are resolved or refused with a message. Nearly all of it is table-driven:
 * a row struct, a PrintTo for it, one parameterized test body and a table of rows, so a new rule
 * usually needs only a new row. The tests share no mutable state, and their order does not matter.
 */
#include "command_line/render_options.h"
#include "command_line/tool_words.h"
#include "command_line/window_name.h"
#include "plotters/registry.h"
#include "tests/support/param_name.h"
#include "text/printable_name.h"

#include <gtest/gtest.h>
#include <iterator>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

namespace zorvel::test
{
namespace
{

// What was typed into box `index` (from 0) by the options, empty where nothing was.
std::string textOf(const RenderOptions &options, std::size_t index)
{
    // An index past the boxes gives an empty string instead of reading beyond them. A box never
    // typed into and one given as "" therefore look alike here, and rows that leave text2 out
    // expect "" for it.
    return index < std::size(options.texts) ? std::string(options.texts[index]) : std::string();
}

// The PNG file the options write, if any.
std::optional<std::string> pngOf(const RenderOptions &options)
{
    return options.output(OutputKind::Png);
}

// A batch that lays its lines out on a sheet, so that a line needs no output of its own.
BatchOptions sheetBatch(std::string path = "lesson5.txt", Language language = Language::English)
{
    BatchOptions batch;
    // The path does more than label the batch: the refusal of a line that is not UTF-8 quotes it,
    // and relative output paths are resolved against its folder.
    batch.path = std::move(path);
    batch.language = language;
    // emplace() creates the sheet and returns it, so the path is set on an engaged optional.
    // Without a sheet, parseBatchLine refuses a line that has no output option, and most rows
    // below have none.
    batch.sheet.emplace().path = "lesson5.pdf";
    return batch;
}

// The lines of a batch's text: LF, CR LF and a CR alone each end a line, the last may have no
// end, and a byte order mark is skipped at the start of the file only.
struct LinesCase {
    const char *name;
    std::string text;
    // True when the text begins at the file's first byte. Text that arrives in pieces has only one
    // such piece, and in a later one the same three bytes are content.
    bool startOfFile;
    // The expected lines without their ends. An end closes a line and does not open another, so
    // "a\nb\n" gives two lines, not three.
    std::vector<std::string> lines;
};

// GoogleTest finds PrintTo by argument-dependent lookup, so it has to stay in the namespace of the
// row type. Without it a failing row would be shown as a dump of the struct's bytes.
void PrintTo(const LinesCase &row, std::ostream *out)
{
    // The labels in braces and the values after them are matched by position, so a field added to
    // the row has to be added to both in the same place.
    printRow(out, row.name, {"text", "startOfFile", "lines"}, row.text, row.startOfFile, row.lines);
}

using BatchLines = ::testing::TestWithParam<LinesCase>;

TEST_P(BatchLines, EndAtEachKindOfLineEnd)
{
    const LinesCase &c = GetParam();
    std::vector<std::string> lines;
    // The lines come as views, so each is copied into a string. The comparison is then between two
    // vectors of strings, and it checks the number of lines as well as their contents.
    for (const std::string_view line : batchLines(c.text, c.startOfFile)) {
        lines.emplace_back(line);
    }
    EXPECT_EQ(lines, c.lines);
}

// In "mixed", "a\r\nb\rc\nd" ends a line at CR LF, at CR and at LF, and leaves d without an end:
// four lines. "lfCr" has an empty line in the middle, as LF ends a and CR then ends a line holding
// nothing. A byte order mark alone gives no line at all, not one empty line. The literals split
// after \xBF must stay split: a hexadecimal escape takes every hex digit that follows, so \xBFa
// would be read as a single escape.
INSTANTIATE_TEST_SUITE_P(
    Texts, BatchLines,
    ::testing::Values(
        LinesCase{"lf", "a\nb\n", true, {"a", "b"}},
        LinesCase{"crLf", "a\r\nb\r\n", true, {"a", "b"}},
        LinesCase{"crAlone", "a\rb\r", true, {"a", "b"}},
        LinesCase{"mixed", "a\r\nb\rc\nd", true, {"a", "b", "c", "d"}},
        LinesCase{"lastWithoutEnd", "a\nb", true, {"a", "b"}},
        LinesCase{"emptyLinesKept", "a\n\n\nb", true, {"a", "", "", "b"}},
        // Two CRs are two ends, and so are an LF and a CR after it: only CR LF is one.
        LinesCase{"crCr", "a\r\rb", true, {"a", "", "b"}},
        LinesCase{"lfCr", "a\n\rb", true, {"a", "", "b"}},
        LinesCase{"byteOrderMark", "\xEF\xBB\xBF--window Linia\nb", true, {"--window Linia", "b"}},
        LinesCase{"byteOrderMarkAlone", "\xEF\xBB\xBF", true, {}},
        LinesCase{"byteOrderMarkAfterTheStart",
                  "\xEF\xBB\xBF"
                  "a",
                  false,
                  {"\xEF\xBB\xBF"
                   "a"}},
        LinesCase{"byteOrderMarkOnASecondLine",
                  "a\n\xEF\xBB\xBF"
                  "b",
                  true,
                  {"a", "\xEF\xBB\xBF"
                        "b"}},
        LinesCase{"empty", "", true, {}}),
    RowName());

// How much of a batch's text still arriving holds whole lines: a CR at the very end waits, since
// an LF may follow it.
struct WholeLinesCase {
    const char *name;
    std::string text;
    // A count of bytes from the start of the text up to and including the last line end that is
    // settled. What lies after it has to be kept and joined to the next piece.
    std::size_t length;
};

void PrintTo(const WholeLinesCase &row, std::ostream *out)
{
    printRow(out, row.name, {"text", "length"}, row.text, row.length);
}

using WholeLines = ::testing::TestWithParam<WholeLinesCase>;

TEST_P(WholeLines, EndAtTheLastLineEndThatCannotGrow)
{
    // Cutting too early would change the lines. If "a\r" were taken as whole and "\n" came next,
    // that LF would end an empty line of its own, whereas "a\r\n" read together is one line.
    EXPECT_EQ(wholeLinesLength(GetParam().text), GetParam().length);
}

// In "lineThenCrLast", "a\nb\r" gives 2: the CR at the end is not settled, so the answer falls
// back to the LF after a. In "crCrLast", "a\r\r" also gives 2: the first CR is followed by
// something other than LF and is settled, while the second still waits. "crLfLast" gives 3, since
// a CR LF that has fully arrived cannot grow.
INSTANTIATE_TEST_SUITE_P(
    Texts, WholeLines,
    ::testing::Values(WholeLinesCase{"empty", "", 0}, WholeLinesCase{"noEnd", "abc", 0},
                      WholeLinesCase{"lfThenPart", "a\nb", 2}, WholeLinesCase{"lfLast", "a\n", 2},
                      WholeLinesCase{"crLfLast", "a\r\n", 3},
                      WholeLinesCase{"crThenPart", "a\rb", 2}, WholeLinesCase{"crLast", "a\r", 0},
                      WholeLinesCase{"crAloneLast", "\r", 0},
                      WholeLinesCase{"lineThenCrLast", "a\nb\r", 2},
                      WholeLinesCase{"crLfThenCrLast", "a\r\nb\r", 3},
                      WholeLinesCase{"crCrLast", "a\r\r", 2}),
    RowName());

// Well-formed UTF-8, and what a file saved in another encoding (CP1251, as an old Russian editor
// saves it) or cut or forged looks like.
struct Utf8Case {
    const char *name;
    std::string text;
    // Only the encoding is judged, not whether the text is fit to print: the c1Control row is
    // well-formed and expects true. Replacing such characters is left to printableName.
    bool utf8;
};

void PrintTo(const Utf8Case &row, std::ostream *out)
{
    printRow(out, row.name, {"text", "utf8"}, row.text, row.utf8);
}

using Utf8Text = ::testing::TestWithParam<Utf8Case>;

TEST_P(Utf8Text, IsTellsWellFormedFromAnyOther)
{
    EXPECT_EQ(isUtf8(GetParam().text), GetParam().utf8);
}

// The rows come in pairs around each limit: \xF4\x8F\xBF\xBF is U+10FFFF, the last code point, and
// \xF4\x90\x80\x80 would be one more. The cp1251 row fails at its second byte: \xCA announces a
// two-byte character, but \xE2 is outside the range 80 to BF that a continuation byte must have.
// The overlong rows have the right shape of lead and continuation bytes and are still refused, so
// checking the shape alone is not enough.
INSTANTIATE_TEST_SUITE_P(
    Texts, Utf8Text,
    ::testing::Values(Utf8Case{"empty", "", true}, Utf8Case{"ascii", "--window Kvadrat", true},
                      Utf8Case{"cyrillic", "Квадратичная функция", true},
                      // "Квадрат" in CP1251: К в а д р а т, one byte each.
                      Utf8Case{"cp1251", "\xCA\xE2\xE0\xE4\xF0\xE0\xF2", false},
                      Utf8Case{"cp1251LowerCase", "\xEA\xE2\xE0\xE4\xF0\xE0\xF2", false},
                      Utf8Case{"fourBytes", "\xF0\x9F\x98\x80", true},
                      Utf8Case{"largestPoint", "\xF4\x8F\xBF\xBF", true},
                      Utf8Case{"beyondTheLargest", "\xF4\x90\x80\x80", false},
                      Utf8Case{"noSuchLead", "\xF5\x80\x80\x80", false},
                      Utf8Case{"overlongSlash", "\xC0\xAF", false},
                      Utf8Case{"overlongThreeBytes", "\xE0\x80\xAF", false},
                      Utf8Case{"overlongFourBytes", "\xF0\x8F\xBF\xBF", false},
                      Utf8Case{"surrogate", "\xED\xA0\x80", false},
                      Utf8Case{"lastBeforeSurrogates", "\xED\x9F\xBF", true},
                      Utf8Case{"strayContinuation", "a\x80", false},
                      Utf8Case{"cutShort", "\xD0", false},
                      Utf8Case{"cutBeforeAscii",
                               "\xD0"
                               "a",
                               false},
                      Utf8Case{"c1Control", "\xC2\x9B", true}),
    RowName());

// The words of a batch line, read through the options they stand for: quotes, escapes, comments
// and "--option=value".
struct WordsCase {
    // The label of the row. GoogleTest accepts only ASCII letters, digits and underscores in the
    // name of a parameterized test and requires the names within a table to differ, so labels are
    // single words without blanks or hyphens.
    const char *name;
    std::string line;
    std::string window;
    std::string text1;
    std::string text2;
};

void PrintTo(const WordsCase &row, std::ostream *out)
{
    printRow(out, row.name, {"line", "window", "text1", "text2"}, row.line, row.window, row.text1,
             row.text2);
}

using BatchLineWords = ::testing::TestWithParam<WordsCase>;

// The splitting is seen only through its effect: a word cut in the wrong place shows up as a wrong
// window or text, or as a refusal from the option reader.
TEST_P(BatchLineWords, SplitAsTheRulesSay)
{
    const WordsCase &c = GetParam();
    const ParsedLine parsed = parseBatchLine(c.line, sheetBatch());
    // An ASSERT rather than an EXPECT, because the lines below dereference press. Streaming the
    // error shows why the line was refused when this fails.
    ASSERT_TRUE(parsed.press) << parsed.error;
    EXPECT_FALSE(parsed.blank);
    EXPECT_EQ(parsed.error, "");
    EXPECT_EQ(parsed.press->window, c.window);
    EXPECT_EQ(textOf(*parsed.press, 0), c.text1);
    EXPECT_EQ(textOf(*parsed.press, 1), c.text2);
}

// In "quotesJoinTheirWord", ab"c d"'e' is one word built from three pieces, ab, c d and e, giving
// "abc de": a quote neither starts nor ends a word. A # starts a comment only where a word would
// start, so "5\t#--text2 7" loses its tail and 5#7 stays whole. In 'c\' the backslash is plain
// text, so the quote after it closes. The word after --text1 is its value whatever it looks like,
// hence --x=y is not split at its equals sign. The last row is not UTF-8 as a raw line, only after
// the backslash is dropped, so the encoding has to be judged on the split words.
INSTANTIATE_TEST_SUITE_P(
    Lines, BatchLineWords,
    ::testing::Values(
        WordsCase{"plain", "--window Linia --text1 0,5 --text2 3", "Linia", "0,5", "3"},
        WordsCase{"tabsAndBlanks", "\t--window\t Linia  --text1\t7 ", "Linia", "7", ""},
        WordsCase{"crAtTheEnd", "--window Linia --text1 7\r", "Linia", "7", ""},
        WordsCase{"doubleQuotes", R"(--window "Линейная функция" --text1 "1 2")",
                  "Линейная функция", "1 2", ""},
        WordsCase{"singleQuotesKeepDoubleQuotes", R"(--window Linia --text1 'a "b"')", "Linia",
                  R"(a "b")", ""},
        WordsCase{"doubleQuotesKeepSingleQuotes", R"(--window Linia --text1 "it's")", "Linia",
                  "it's", ""},
        WordsCase{"escapedQuoteAndBackslashInDoubleQuotes", R"(--window Linia --text1 "a\"b\\c")",
                  "Linia", R"(a"b\c)", ""},
        // Only " and \ are escaped inside "…": a backslash before anything else stays.
        WordsCase{"otherBackslashInDoubleQuotes", R"(--window Linia --text1 "a\nb")", "Linia",
                  R"(a\nb)", ""},
        WordsCase{"backslashInSingleQuotes", R"(--window Linia --text1 'a\b' --text2 'c\')",
                  "Linia", R"(a\b)", R"(c\)"},
        WordsCase{"escapedBlankOutsideQuotes", R"(--window Linia --text1 a\ b)", "Linia", "a b",
                  ""},
        WordsCase{"escapedQuoteOutsideQuotes", R"(--window Linia --text1 \"1\")", "Linia", R"("1")",
                  ""},
        WordsCase{"escapedHashStartsNoComment", R"(--window Linia --text1 \#1 --text2 2)", "Linia",
                  "#1", "2"},
        WordsCase{"quotesJoinTheirWord", R"(--window Linia --text1 ab"c d"'e')", "Linia", "abc de",
                  ""},
        WordsCase{"emptyQuotes", R"(--window Linia --text1 "" --text2 '')", "Linia", "", ""},
        WordsCase{"commentAfterABlank", "--window Linia --text1 5 # --text2 7", "Linia", "5", ""},
        WordsCase{"commentRightAfterATab", "--window Linia --text1 5\t#--text2 7", "Linia", "5",
                  ""},
        WordsCase{"hashInsideAWord", "--window Linia --text1 5#7", "Linia", "5#7", ""},
        WordsCase{"hashInQuotes", R"(--window Linia --text1 "# 1")", "Linia", "# 1", ""},
        WordsCase{"optionEqualsValue", "--window=Linia --text1=1,5", "Linia", "1,5", ""},
        WordsCase{"optionEqualsQuotedValue", R"(--window=Linia --text1="a b")", "Linia", "a b", ""},
        WordsCase{"optionEqualsNothing", "--window=Linia --text1= --text2 2", "Linia", "", "2"},
        WordsCase{"equalsInAValue", "--window Linia --text1 --x=y", "Linia", "--x=y", ""},
        // A backslash may stand between the two bytes of "К": the word is still UTF-8.
        WordsCase{"backslashInsideACharacter", "--window Linia --text1 \xD0\\\x9A", "Linia", "К",
                  ""}),
    RowName());

// Lines that say nothing: empty, blank or a comment.
struct BlankCase {
    const char *name;
    std::string line;
};

void PrintTo(const BlankCase &row, std::ostream *out)
{
    printRow(out, row.name, {"line"}, row.line);
}

using BlankLines = ::testing::TestWithParam<BlankCase>;

// A line has three outcomes: a press, an error, or blank with neither. A caller has to look at
// blank before it takes an empty press for a refusal.
TEST_P(BlankLines, AreNothingToDo)
{
    const ParsedLine parsed = parseBatchLine(GetParam().line, sheetBatch());
    EXPECT_TRUE(parsed.blank);
    EXPECT_FALSE(parsed.press);
    EXPECT_EQ(parsed.error, "");
}

// The CR in the second row counts as a blank, as one left at the end of a line does. In the last
// row the option stands behind the #, so it is not read and cannot name a window.
INSTANTIATE_TEST_SUITE_P(Lines, BlankLines,
                         ::testing::Values(BlankCase{"empty", ""}, BlankCase{"blanks", " \t \r"},
                                           BlankCase{"comment", "# Урок 5"},
                                           BlankCase{"indentedComment", "   # --window Linia"}),
                         RowName());

// Lines refused, and the one line that says why, in the batch's language.
struct RefusalCase {
    const char *name;
    std::string line;
    // Changes the wording of the message only. Option names such as --window are the same in both
    // languages.
    Language language;
    std::string error;
};

void PrintTo(const RefusalCase &row, std::ostream *out)
{
    printRow(out, row.name, {"line", "language", "error"}, row.line,
             row.language == Language::Russian ? "Russian" : "English", row.error);
}

using BatchLineRefusals = ::testing::TestWithParam<RefusalCase>;

TEST_P(BatchLineRefusals, SayWhy)
{
    const RefusalCase &c = GetParam();
    // A path with a folder is used instead of the default because the UTF-8 refusals quote it in
    // full and derive the name of the converted file from it: lessons/lesson5.txt becomes
    // lessons/lesson5.utf8.txt, in the same folder.
    const ParsedLine parsed = parseBatchLine(c.line, sheetBatch("lessons/lesson5.txt", c.language));
    EXPECT_FALSE(parsed.press);
    EXPECT_FALSE(parsed.blank);
    // The whole text is compared, so any change of wording has to be made here too. The message
    // has no program name in front, unlike the errors of parseRenderCall, which begin with
    // "zorvel-render: ".
    EXPECT_EQ(parsed.error, c.error);
}

// In "escapedQuoteClosesNothing" the word is an opening quote, a 1 and an escaped quote, so the
// line ends with the quote still open. Repeats are found by option name once the value is cut off,
// which is why --text1=1 and --text1 2 count as the same option twice. A repeated flag is refused
// as well, though it would change nothing. Names echoed from the line have their control
// characters replaced, so the escape byte in the unknown option appears as a question mark.
INSTANTIATE_TEST_SUITE_P(
    Lines, BatchLineRefusals,
    ::testing::Values(
        RefusalCase{"doubleQuoteNotClosed", R"(--window Linia --text1 "1 2)", Language::English,
                    R"(a quote " is not closed)"},
        RefusalCase{"singleQuoteNotClosed", "--window Linia --text1 '1 2", Language::English,
                    "a quote ' is not closed"},
        // The last quote is escaped, so it closes nothing.
        RefusalCase{"escapedQuoteClosesNothing", R"(--window Linia --text1 "1\")",
                    Language::English, R"(a quote " is not closed)"},
        RefusalCase{"quoteNotClosedInRussian", R"(--window Linia --text1 "1)", Language::Russian,
                    R"(кавычка " не закрыта)"},
        RefusalCase{"backslashEndsTheLine", R"(--window Linia --text1 1\)", Language::English,
                    "a backslash ends the line"},
        // "Квадрат" saved in CP1251: the fix names the batch file as it was given.
        RefusalCase{"cp1251", "--window \xCA\xE2\xE0\xE4\xF0\xE0\xF2", Language::English,
                    "the line is not UTF-8 text; save the file in UTF-8, for example: iconv -f "
                    "cp1251 -t utf-8 lessons/lesson5.txt > lessons/lesson5.utf8.txt"},
        RefusalCase{"cp1251InQuotes", "--window Linia --text1 \"\xEE\xE4\xE8\xED\"",
                    Language::Russian,
                    "строка записана не в UTF-8; сохраните файл в UTF-8, например: iconv -f "
                    "cp1251 -t utf-8 lessons/lesson5.txt > lessons/lesson5.utf8.txt"},
        RefusalCase{"cutCharacter", "--window Linia --text1 \xD0", Language::English,
                    "the line is not UTF-8 text; save the file in UTF-8, for example: iconv -f "
                    "cp1251 -t utf-8 lessons/lesson5.txt > lessons/lesson5.utf8.txt"},
        RefusalCase{"textGivenTwice", "--window Linia --text1 1 --text1 2", Language::English,
                    "--text1 is given twice"},
        RefusalCase{"givenTwiceOnceWithEquals", "--window Linia --text1=1 --text1 2",
                    Language::English, "--text1 is given twice"},
        RefusalCase{"windowGivenTwice", "--window Linia --window Stepen", Language::Russian,
                    "--window дан дважды"},
        RefusalCase{"traceGivenTwice", "--window Linia --trace --trace", Language::English,
                    "--trace is given twice"},
        RefusalCase{"sheetOptionOnALine", "--window Linia --columns 2", Language::English,
                    "--columns belongs on the command line, not on a line of the batch"},
        RefusalCase{"unknownOption", "--window Linia --colour red", Language::English,
                    "unknown option --colour"},
        RefusalCase{"unknownOptionEchoedPrintable", "--window Linia --\x1B[2J", Language::English,
                    "unknown option --?[2J"},
        RefusalCase{"optionWithoutValue", "--window Linia --text1", Language::English,
                    "--text1 needs a value"},
        RefusalCase{"noWindow", "--text1 1", Language::English, "--window NAME is required"}),
    RowName());

// A line's own file: a relative path is taken from the batch file's folder, wherever the tool is
// called from; an absolute one, and any from standard input, stay as written.
struct BesideCase {
    const char *name;
    std::string batchPath;
    std::string written;
    std::string path;
};

void PrintTo(const BesideCase &row, std::ostream *out)
{
    printRow(out, row.name, {"batchPath", "written", "path"}, row.batchPath, row.written, row.path);
}

using OutputBesideBatch = ::testing::TestWithParam<BesideCase>;

// The file's folder is joined in while the line is parsed, so the press already carries the final
// path and whoever writes the file needs to know nothing of the batch.
TEST_P(OutputBesideBatch, IsTakenFromTheBatchFilesFolder)
{
    const BesideCase &c = GetParam();
    BatchOptions batch;
    batch.path = c.batchPath;
    // The path is put into the line without quotes, so a row's written path must hold no blank,
    // quote, backslash or leading #, or the splitter would change it. The line names an output
    // itself, so this batch needs no sheet.
    const ParsedLine parsed = parseBatchLine("--window Linia --png " + c.written, batch);
    ASSERT_TRUE(parsed.press) << parsed.error;
    // pngOf gives an optional, and an empty one never equals a string, so a press that lost its
    // PNG output fails here too.
    EXPECT_EQ(pngOf(*parsed.press), c.path);
}

// "/srv/lessons/lesson5.txt" without its file name leaves /srv/lessons, and a.png goes there. A
// batch path with no folder part adds nothing, so the result is a.png and not ./a.png. The path
// "-" stands for standard input, which has no folder to start from.
INSTANTIATE_TEST_SUITE_P(Paths, OutputBesideBatch,
                         ::testing::Values(BesideCase{"relative", "/srv/lessons/lesson5.txt",
                                                      "a.png", "/srv/lessons/a.png"},
                                           BesideCase{"relativeFolders", "lessons/lesson5.txt",
                                                      "pictures/a.png", "lessons/pictures/a.png"},
                                           BesideCase{"batchInTheWorkingFolder", "lesson5.txt",
                                                      "a.png", "a.png"},
                                           BesideCase{"absolute", "/srv/lessons/lesson5.txt",
                                                      "/tmp/a.png", "/tmp/a.png"},
                                           BesideCase{"standardInput", "-", "a.png", "a.png"}),
                         RowName());

// A line without an output is good only where the batch makes a sheet.
TEST(BatchLineOutputs, ALineWithoutItsOwnOutputNeedsASheet)
{
    BatchOptions noSheet;
    noSheet.path = "lesson5.txt";
    const ParsedLine alone = parseBatchLine("--window Linia --text1 1", noSheet);
    EXPECT_FALSE(alone.press);
    EXPECT_EQ(alone.error, "the line names no output (--png, --svg, --pdf, --wav, --trace or "
                           "--properties) and the batch makes no sheet");
    // --trace counts as an output although it names no file, so it is enough to make the same line
    // acceptable without a sheet.
    const ParsedLine traced = parseBatchLine("--window Linia --text1 1 --trace", noSheet);
    ASSERT_TRUE(traced.press) << traced.error;
    EXPECT_TRUE(traced.press->trace);
    // The line refused at the top of this test, unchanged: the sheet alone makes it good.
    EXPECT_TRUE(parseBatchLine("--window Linia --text1 1", sheetBatch()).press);
}

// The batch's locale stands for every line that names none.
TEST(BatchLineLocale, ALineWithoutALocaleTakesTheBatchs)
{
    BatchOptions batch = sheetBatch();
    batch.locale = "ru_RU";
    // The line with its own locale is parsed first on purpose of the check: the second result then
    // also shows that de_DE does not carry over from one line to the next through the batch.
    const ParsedLine own = parseBatchLine("--window Linia --locale de_DE", batch);
    const ParsedLine inherited = parseBatchLine("--window Linia", batch);
    ASSERT_TRUE(own.press && inherited.press);
    EXPECT_EQ(own.press->locale, "de_DE");
    EXPECT_EQ(inherited.press->locale, "ru_RU");
}

// The command line, read as a batch line's words are but without the splitting: each argument is
// one word whatever it holds.
struct CallCase {
    const char *name;
    // The arguments without the program's own name: the first element is already an option.
    std::vector<std::string> arguments;
    std::string error; // empty: the call is one press
    // Compared only when error is empty. Rows that expect a refusal leave it "".
    std::string text1;
};

void PrintTo(const CallCase &row, std::ostream *out)
{
    printRow(out, row.name, {"arguments", "error", "text1"}, row.arguments, row.error, row.text1);
}

using RenderCalls = ::testing::TestWithParam<CallCase>;

TEST_P(RenderCalls, AreOnePressOrOneLineOfMisuse)
{
    const CallCase &c = GetParam();
    const ParsedCall call = parseRenderCall(c.arguments);
    // Checked before the branch, so a call that should succeed must also leave the error empty.
    EXPECT_EQ(call.error, c.error);
    if (c.error.empty()) {
        ASSERT_TRUE(call.press);
        EXPECT_EQ(textOf(*call.press, 0), c.text1);
    } else {
        // Misuse leaves neither a press nor a batch, so a caller cannot start on a call that was
        // only half understood.
        EXPECT_FALSE(call.press);
        EXPECT_FALSE(call.batch);
    }
}

// In "valueThatLooksLikeAnOption" the first --trace is taken as the value of --text1, and the
// second is the flag that gives the call its output. --text1=a=b is cut at the first equals sign
// only, leaving a=b. A flag takes no value, so --trace=yes is looked up as a whole, matches no
// option and is echoed as a whole.
INSTANTIATE_TEST_SUITE_P(
    Calls, RenderCalls,
    ::testing::Values(
        CallCase{"press", {"--window", "Linia", "--text1", "2", "--trace"}, "", "2"},
        CallCase{"quotesAreNotSplitHere",
                 {"--window", "Linia", "--text1", "\"1 2\" # x", "--trace"},
                 "",
                 "\"1 2\" # x"},
        CallCase{"optionEqualsValue", {"--window=Linia", "--text1=a=b", "--trace"}, "", "a=b"},
        CallCase{"valueThatLooksLikeAnOption",
                 {"--window", "Linia", "--text1", "--trace", "--trace"},
                 "",
                 "--trace"},
        CallCase{"givenTwice",
                 {"--window", "Linia", "--trace", "--window", "Stepen"},
                 "zorvel-render: --window is given twice",
                 ""},
        CallCase{"givenTwiceWithEquals",
                 {"--window=Linia", "--trace", "--window=Linia"},
                 "zorvel-render: --window is given twice",
                 ""},
        CallCase{"flagWithAValue",
                 {"--window", "Linia", "--trace=yes"},
                 "zorvel-render: unknown option --trace=yes",
                 ""},
        CallCase{
            "noOutput",
            {"--window", "Linia", "--text1", "2"},
            "zorvel-render: the call names no output: give --png, --svg, --pdf, --wav, --trace or "
            "--properties",
            ""},
        CallCase{"optionWithoutValue",
                 {"--trace", "--window"},
                 "zorvel-render: --window needs a value",
                 ""}),
    RowName());

// Window names as a worksheet's author writes them.
struct NameCase {
    const char *name;
    std::string written;
    // The window found, or nullopt where no window has that name. No guess is made at this stage;
    // near names are the business of nearestWindowName.
    std::optional<WindowId> window;
};

void PrintTo(const NameCase &row, std::ostream *out)
{
    printRow(out, row.name, {"written", "window"}, row.written, row.window);
}

using WindowNames = ::testing::TestWithParam<NameCase>;

TEST_P(WindowNames, ReadInAnyCaseAndAsTheMenuNamesThem)
{
    EXPECT_EQ(windowOfName(GetParam().written), GetParam().window);
}

// A name must match in full, either the class name or the menu caption. Case is ignored in
// Cyrillic as well as in Latin letters, and a tab or two blanks between words count as one blank.
// "Kvadra" and "Квадратичная" are only beginnings, so they find nothing here, although a beginning
// is enough for a suggestion. Bytes that are not UTF-8 give nullopt like any other unknown name.
INSTANTIATE_TEST_SUITE_P(
    Names, WindowNames,
    ::testing::Values(NameCase{"className", "Kvadrat", WindowId::Kvadrat},
                      NameCase{"lowerCase", "kvadrat", WindowId::Kvadrat},
                      NameCase{"upperCase", "TRIGONOMETR", WindowId::Trigonometr},
                      NameCase{"caption", "Квадратичная функция", WindowId::Kvadrat},
                      NameCase{"captionLowerCase", "постоянная функция", WindowId::Constanta},
                      NameCase{"captionUpperCase", "ЛОГАРИФМИЧЕСКАЯ ФУНКЦИЯ", WindowId::Logarifm},
                      NameCase{"captionMixedCase", "тРИГОНОМЕТРИЧЕСКИЕ фУНКЦИИ",
                               WindowId::Trigonometr},
                      NameCase{"captionWithTwoBlanks", "Степенная  функция", WindowId::Stepen},
                      NameCase{"captionWithATab", "Показательная\tфункция", WindowId::Pokazatel},
                      NameCase{"shortOfAName", "Kvadra", std::nullopt},
                      NameCase{"firstWordOnly", "Квадратичная", std::nullopt},
                      NameCase{"mainMenu", "Begin", std::nullopt},
                      NameCase{"empty", "", std::nullopt},
                      NameCase{"cp1251", "\xCA\xE2\xE0\xE4\xF0\xE0\xF2", std::nullopt}),
    RowName());

// The nearest name, suggested for one that is unknown: the window whose first word or class name
// the name starts, else the fewest letters changed (case and blanks ignored), at most a third of
// the name's letters and at least 2.
struct NearestCase {
    const char *name;
    std::string written;
    // The suggestion as it goes into the "did you mean" message: the class name, then the caption
    // in guillemets. nullopt means that nothing is near enough.
    std::optional<std::string> nearest;
};

void PrintTo(const NearestCase &row, std::ostream *out)
{
    printRow(out, row.name, {"written", "nearest"}, row.written, row.nearest);
}

using NearestNames = ::testing::TestWithParam<NearestCase>;

TEST_P(NearestNames, AreSuggestedWhenNearEnough)
{
    EXPECT_EQ(nearestWindowName(GetParam().written), GetParam().nearest);
}

// "Linija" is "linia" with one letter added, a distance of 1. "квадратичная функци" runs past the
// caption's first word, so it is found by distance and not as a beginning: 18 letters allow six
// changes, and one is needed. "Parabola" has eight letters, which allows two, and no name is that
// close. An empty name would be the beginning of every window's name, so it has to be ruled out
// for the last row to hold.
INSTANTIATE_TEST_SUITE_P(
    Names, NearestNames,
    ::testing::Values(
        NearestCase{"startOfACaption", "Квадрат", "Kvadrat («Квадратичная функция»)"},
        NearestCase{"startOfACaptionLowerCase", "лог", "Logarifm («Логарифмическая функция»)"},
        NearestCase{"twoLettersOfACaption", "Ст", "Stepen («Степенная функция»)"},
        NearestCase{"startOfAClassName", "Trig", "Trigonometr («Тригонометрические функции»)"},
        NearestCase{"startOfAClassNameUpperCase", "POKAZ", "Pokazatel («Показательная функция»)"},
        // Seven letters, two changed: a third of seven is more than two.
        NearestCase{"twoLettersSwapped", "Kvadart", "Kvadrat («Квадратичная функция»)"},
        NearestCase{"oneLetterMore", "Linija", "Linia («Линейная функция»)"},
        NearestCase{"oneLetterLessInACaption", "квадратичная функци",
                    "Kvadrat («Квадратичная функция»)"},
        // The caption's three а typed as the Latin a: 19 letters with the blank dropped, so at
        // most six may differ.
        NearestCase{"captionWithLatinLetters",
                    "кв"
                    "a"
                    "др"
                    "a"
                    "тичн"
                    "a"
                    "я функция",
                    "Kvadrat («Квадратичная функция»)"},
        // Four letters: at most two may differ, and "lina" is "linia" less one.
        NearestCase{"oneLetterLessOfFour", "Lina", "Linia («Линейная функция»)"},
        // Six letters: two changed are near enough, three are not.
        NearestCase{"twoLettersOfSixChanged", "Stpeen", "Stepen («Степенная функция»)"},
        NearestCase{"threeLettersOfSixChanged", "Xtpeen", std::nullopt},
        NearestCase{"nothingNear", "Parabola", std::nullopt},
        // "Степень" starts no name ("Степенная" has н where it has ь) and is far from each.
        NearestCase{"aWordOfTheLesson", "Степень", std::nullopt},
        NearestCase{"empty", "", std::nullopt}),
    RowName());

// The press that options name: the window and the index of its build button.
struct TargetCase {
    const char *name;
    std::string window;
    std::string button;
    Language language;
    std::optional<WindowId> target;
    // The button's place counted from 0, so Command3 of Trigonometr is 2. It is compared only when
    // a target is expected, and the 0 in the refused rows is a filler.
    int buttonIndex;
    std::string error;
};

void PrintTo(const TargetCase &row, std::ostream *out)
{
    printRow(out, row.name, {"window", "button", "target", "buttonIndex", "error"}, row.window,
             row.button, row.target, row.buttonIndex, row.error);
}

using PressTargets = ::testing::TestWithParam<TargetCase>;

TEST_P(PressTargets, AreABuildButtonOfAWindowOrSayWhyNot)
{
    const TargetCase &c = GetParam();
    // The options are filled in directly and not parsed, so the rules about outputs and repeated
    // options play no part here.
    RenderOptions options;
    options.window = c.window;
    options.button = c.button;
    std::string error;
    const std::optional<PressTarget> target = pressTargetOf(options, error, c.language);
    // Compared on success too: finding a target must leave the error empty.
    EXPECT_EQ(error, c.error);
    // Has to stop the test on a mismatch. After it, the two optionals are either both set or both
    // empty, so the branch below can dereference c.target on the strength of target alone.
    ASSERT_EQ(target.has_value(), c.target.has_value());
    if (target) {
        EXPECT_EQ(target->window, *c.target);
        EXPECT_EQ(target->buttonIndex, c.buttonIndex);
    }
}

// An unknown window gets one of two messages: a single suggestion if nearestWindowName finds one,
// otherwise the list of all windows. The escape sequences around Kvadrat add nine characters, more
// than a third of the sixteen in all, so that row gets the list, with each escape byte shown as a
// question mark. Command4 is refused although its window is found by its caption, and the message
// then uses the class name, not the caption as written.
INSTANTIATE_TEST_SUITE_P(
    Targets, PressTargets,
    ::testing::Values(
        TargetCase{"firstButton", "kvadrat", "Command1", Language::English, WindowId::Kvadrat, 0,
                   ""},
        TargetCase{"tangent", "Trigonometr", "Command3", Language::English, WindowId::Trigonometr,
                   2, ""},
        TargetCase{"noSuchButton", "Linia", "Command2", Language::English, std::nullopt, 0,
                   "Linia has no build button Command2"},
        TargetCase{"notABuildButton", "Тригонометрические функции", "Command4", Language::Russian,
                   std::nullopt, 0, "в окне Trigonometr нет кнопки построения Command4"},
        TargetCase{"nearName", "Kvadart", "Command1", Language::English, std::nullopt, 0,
                   "unknown window Kvadart; did you mean Kvadrat («Квадратичная функция»)?"},
        TargetCase{"farName", "Parabola", "Command1", Language::English, std::nullopt, 0,
                   "unknown window Parabola: the windows are Constanta, Linia, Stepen, Kvadrat, "
                   "Pokazatel, Logarifm, Trigonometr, or as the menu names them (\"Квадратичная "
                   "функция\")"},
        TargetCase{"farNameInRussian", "Парабола", "Command1", Language::Russian, std::nullopt, 0,
                   "неизвестное окно Парабола: окна называются Constanta, Linia, Stepen, Kvadrat, "
                   "Pokazatel, Logarifm, Trigonometr или так, как в меню («Квадратичная "
                   "функция»)"},
        TargetCase{"controlCharactersEchoedAsQuestionMarks", "\x1B[31mKvadrat\x1B[0m", "Command1",
                   Language::English, std::nullopt, 0,
                   "unknown window ?[31mKvadrat?[0m: the windows are Constanta, Linia, Stepen, "
                   "Kvadrat, Pokazatel, Logarifm, Trigonometr, or as the menu names them "
                   "(\"Квадратичная функция\")"}),
    RowName());

// An outside text as it may stand in a one-line message: C0, DEL and the C1 controls become one
// '?' each; every other byte stays, even one that is no part of a UTF-8 character.
struct PrintableCase {
    const char *name;
    std::string text;
    std::string printable;
};

void PrintTo(const PrintableCase &row, std::ostream *out)
{
    printRow(out, row.name, {"text", "printable"}, row.text, row.printable);
}

using PrintableNames = ::testing::TestWithParam<PrintableCase>;

TEST_P(PrintableNames, CannotDriveTheTerminal)
{
    // The results are compared byte for byte, so the rows also show that nothing beyond the
    // control characters is altered or dropped.
    EXPECT_EQ(printableName(GetParam().text), GetParam().printable);
}

// One question mark stands for one character, not one byte: \xC2\x9B is two bytes and becomes a
// single mark, while CR LF is two controls and becomes two. \xC2\x9F is the last C1 control, and
// \xC2\xA0, right after it, stays. In "leadAtTheEnd" \xC2 is the final byte, so the check for a C1
// control must not count on a second byte being there.
INSTANTIATE_TEST_SUITE_P(
    Texts, PrintableNames,
    ::testing::Values(PrintableCase{"plain", "урок 5.txt", "урок 5.txt"},
                      PrintableCase{"escape", "\x1B[2J", "?[2J"},
                      PrintableCase{"lineEnds", "a\r\nb", "a??b"},
                      PrintableCase{"tab", "a\tb", "a?b"}, PrintableCase{"delete", "\x7F", "?"},
                      PrintableCase{"c1Csi",
                                    "\xC2\x9B"
                                    "2J",
                                    "?2J"},
                      PrintableCase{"c1Last", "\xC2\x9F", "?"},
                      PrintableCase{"noBreakSpaceStays", "\xC2\xA0", "\xC2\xA0"},
                      PrintableCase{"cp1251Stays", "\xCA\xE2", "\xCA\xE2"},
                      PrintableCase{"leadAtTheEnd", "a\xC2", "a\xC2"}),
    RowName());

} // namespace
} // namespace zorvel::test

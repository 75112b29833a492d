// Variants of a worksheet: the case each variant of a line keeps (worked out by hand for each
// window), the draws of the variants (every one keeping its line's case, differing from the
// others, the same for the same seed), and the sheet zorvel-render writes from them, read back as
// a teacher reads it.

#include "command_line/variants.h"
#include "numbers/locale_facts.h"
#include "plotters/press.h"
#include "plotters/press_case.h"
#include "surface/no_surface.h"
#include "tests/render/run_render.h"
#include "tests/support/param_name.h"
#include "tests/support/scratch_test.h"

#include <QRegularExpression>
#include <QString>
#include <QStringList>

#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <map>
#include <ostream>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace zorvel::test
{
namespace
{

struct CaseRow {
    const char *name;
    WindowId window;
    int buttonIndex;
    std::vector<float> values;
    const char *expected;
};

void PrintTo(const CaseRow &row, std::ostream *out)
{
    *out << row.name;
}

class PressCase : public testing::TestWithParam<CaseRow>
{
};

TEST_P(PressCase, IsTheWindowsOwnClass)
{
    const CaseRow &row = GetParam();
    EXPECT_EQ(pressCaseOf(row.window, row.buttonIndex, row.values), row.expected);
}

// y = 0,5x + 3 crosses the x axis at -6 (whole), y = 2x + 1 at -0,5; x⁻³ is odd, x² even;
// 0,5ˣ falls, log₂ x rises; a = 0 has no vertex. For the parabola only the part after its case
// id is worked out here: y = x² - 2x - 3 has D = 4 + 12 = 16 and the vertex (1; -4), y = -x² + 4
// D = 16 and (0; 4), y = x² + x + 1 D = -3 and (-0,5; 0,75).
// clang-format off
const CaseRow kCases[] = {
    {"liniaWholeRoot",   WindowId::Linia,       0, {0.5f, 3.0f},  "b0 ++ww"},
    {"liniaHalfRoot",    WindowId::Linia,       0, {2.0f, 1.0f},  "b0 ++wf"},
    {"liniaFlat",        WindowId::Linia,       0, {0.0f, -2.0f}, "b0 0-wn"},
    {"stepenOdd",        WindowId::Stepen,      0, {-3.0f},       "b0 -wo"},
    {"stepenEven",       WindowId::Stepen,      0, {2.0f},        "b0 +we"},
    {"stepenFraction",   WindowId::Stepen,      0, {0.5f},        "b0 +f"},
    {"pokazatelFalls",   WindowId::Pokazatel,   0, {0.5f},        "b0 <1f"},
    {"logarifmRises",    WindowId::Logarifm,    0, {2.0f},        "b0 >1w"},
    {"constantaBelow",   WindowId::Constanta,   0, {-4.0f},       "b0 -w"},
    {"cosine",           WindowId::Trigonometr, 1, {2.0f},        "b1 +w"},
    {"kvadratZero",      WindowId::Kvadrat,     0, {0.0f, 1.0f, 1.0f}, "b0 a0"},
    {"unread",           WindowId::Linia,       0, {0.5f},        "unread"},
};
// clang-format on

INSTANTIATE_TEST_SUITE_P(Windows, PressCase, testing::ValuesIn(kCases), RowName());

TEST(PressCase, KvadratEndsWithSignsAndWholeVertex)
{
    const auto tail = [](float a, float b, float c) {
        const std::string id = pressCaseOf(WindowId::Kvadrat, 0, std::vector<float>{a, b, c});
        return id.substr(id.rfind(' ') + 1);
    };
    EXPECT_EQ(tail(1, -2, -3), "++ww");
    EXPECT_EQ(tail(-1, 0, 4), "-+ww");
    EXPECT_EQ(tail(1, 1, 1), "+-ff");
}

// The lesson's lines: window, button, texts as typed, the --varyN of each box.
struct LessonLine {
    WindowId window;
    int buttonIndex;
    std::vector<std::string> texts;
    std::vector<std::string> varies;
};

const std::vector<LessonLine> kLesson = {
    {WindowId::Kvadrat, 0, {"1", "-2", "-3"}, {"", "-6..6", "-9..9"}},
    {WindowId::Kvadrat, 0, {"-1", "0", "4"}, {"", "-4..4", "1..9"}},
    {WindowId::Linia, 0, {"0,5", "3"}, {"0,5 1 1,5 2 -0,5 -1", "-6..6"}},
    {WindowId::Linia, 0, {"-2", "1"}, {"-3..-1", "1..6"}},
    {WindowId::Stepen, 0, {"-3"}, {"-1 -3 -5"}},
    {WindowId::Stepen, 0, {"2"}, {"2 4 6"}},
    {WindowId::Pokazatel, 0, {"2"}, {"2 3 4 5"}},
    {WindowId::Logarifm, 0, {"2"}, {"2 3 4 5 10"}},
    {WindowId::Constanta, 0, {"-4"}, {"-12..-1"}},
    {WindowId::Trigonometr, 0, {"2"}, {"1..4"}},
    {WindowId::Trigonometr, 1, {"1"}, {"1..3"}},
    {WindowId::Kvadrat, 0, {"2", "-4", "1"}, {"1..3", "-8..8", "-5..5"}},
};

// The press's case, its message and whether its boxes were read whole (each press once: the
// power window's set a hundred thousand points).
std::string keptOf(const LessonLine &line, const std::vector<std::string> &texts)
{
    static std::map<std::pair<const LessonLine *, std::vector<std::string>>, std::string> known;
    const auto found = known.find({&line, texts});
    if (found != known.end()) {
        return found->second;
    }
    NoSurface surface;
    const auto rules = makeRules(line.window);
    const PressReport report = press(*rules, line.buttonIndex, texts, commaLocale(), surface);
    return known[{&line, texts}] = pressCaseOf(line.window, line.buttonIndex, report.values) + '|' +
                                   report.messageText + '|' +
                                   std::to_string(report.readingNotes.size());
}

// Thirty variants of the lesson drawn with seed 7: each line's case kept in every one, the
// variants all different, and the same draws for the same seed, other ones for another.
TEST(Variants, KeepEachLinesCaseAndDiffer)
{
    const auto drawAll = [](unsigned long seed) {
        std::vector<std::vector<std::vector<std::string>>> variants;
        std::vector<std::vector<std::vector<std::string>>> taken(kLesson.size());
        for (int variant = 1; variant <= 30; ++variant) {
            std::vector<std::vector<std::string>> lines;
            for (std::size_t i = 0; i < kLesson.size(); ++i) {
                const LessonLine &line = kLesson[i];
                std::vector<std::optional<std::vector<std::string>>> choices;
                for (const std::string &vary : line.varies) {
                    choices.push_back(vary.empty() ? std::nullopt : varyChoicesOf(vary));
                }
                const std::string kept = keptOf(line, line.texts);
                const std::optional<std::vector<std::string>> texts = variantTexts(
                    line.texts, choices, seed, variant, static_cast<int>(i + 1),
                    [&](const std::vector<std::string> &candidate) {
                        return keptOf(line, candidate) == kept;
                    },
                    taken[i]);
                EXPECT_TRUE(texts.has_value()) << "line " << i + 1;
                lines.push_back(texts.value_or(line.texts));
                taken[i].push_back(lines.back());
            }
            variants.push_back(lines);
        }
        return variants;
    };
    const auto variants = drawAll(7);
    std::set<std::vector<std::vector<std::string>>> different(variants.begin(), variants.end());
    EXPECT_EQ(different.size(), 30u);
    for (const auto &lines : variants) {
        for (std::size_t i = 0; i < kLesson.size(); ++i) {
            // Checked again apart from the draw: the press's case and message are the line's.
            EXPECT_EQ(keptOf(kLesson[i], lines[i]), keptOf(kLesson[i], kLesson[i].texts))
                << "line " << i + 1 << ": " << lines[i].front();
            for (std::size_t box = 0; box < lines[i].size(); ++box) {
                if (kLesson[i].varies[box].empty()) {
                    EXPECT_EQ(lines[i][box], kLesson[i].texts[box]);
                }
            }
        }
    }
    EXPECT_EQ(drawAll(7), variants);
    EXPECT_NE(drawAll(8), variants);
}

// The forms a box's values are written in, and what is refused.
TEST(Variants, ChoicesAsWritten)
{
    EXPECT_EQ(varyChoicesOf("-2..2"), (std::vector<std::string>{"-2", "-1", "0", "1", "2"}));
    EXPECT_EQ(varyChoicesOf("0,5 1  1,5"), (std::vector<std::string>{"0,5", "1", "1,5"}));
    EXPECT_EQ(varyChoicesOf("3..3"), std::vector<std::string>{"3"});
    for (const char *bad : {"", "   ", "3..1", "1..x", "..4", "0..1000"}) {
        EXPECT_FALSE(varyChoicesOf(bad).has_value()) << bad;
    }
}

using VariantSheets = ScratchTest;

// The texts of each page of a PDF, as pdftotext reads them.
std::vector<QString> pageTextsOf(const std::string &pdf)
{
    const ProcessRun run = runProcess({"pdftotext", pdf, "-"});
    EXPECT_EQ(run.status, 0) << run.err;
    QStringList pages = QString::fromStdString(run.out).split(u'\f');
    while (!pages.isEmpty() && pages.back().trimmed().isEmpty()) {
        pages.removeLast();
    }
    return std::vector<QString>(pages.begin(), pages.end());
}

// The lesson through zorvel-render: 30 blocks of a pupils' page and its key, each page's foot
// naming its variant and the seed, 30 different sets of captions, no message on any key (the
// lesson has none), and the same file, byte for byte, for the same seed.
TEST_F(VariantSheets, ThirtyBlocksOfPagesNamedBySeed)
{
    std::string lesson = "# Урок\n";
    for (const LessonLine &line : kLesson) {
        lesson += std::string("--window ") + std::string(formOf(line.window).className);
        if (line.buttonIndex == 1) {
            lesson += " --button Command2";
        }
        for (std::size_t box = 0; box < line.texts.size(); ++box) {
            lesson += " --text" + std::to_string(box + 1) + ' ' + line.texts[box];
            if (!line.varies[box].empty()) {
                lesson += " --vary" + std::to_string(box + 1) + " \"" + line.varies[box] + '"';
            }
        }
        lesson += '\n';
    }
    std::ofstream(path("lesson.txt")) << lesson;
    // The creation date as reproducible builds pin it: the file is then the same byte for byte.
    ProcessPlace pinned;
    pinned.environment = {{"SOURCE_DATE_EPOCH", "1767225600"}};
    const auto sheetOf = [&](const std::string &name, const char *seed) {
        const ProcessRun run = runRender({"--batch", path("lesson.txt"), "--locale", "ru_RU",
                                          "--sheet", path(name), "--columns", "3", "--rows", "4",
                                          "--exercise", "--variants", "30", "--seed", seed},
                                         pinned);
        EXPECT_EQ(run.status, 0) << run.err;
        EXPECT_EQ(run.err, "");
        return pageTextsOf(path(name));
    };
    const std::vector<QString> pages = sheetOf("a.pdf", "7");
    ASSERT_EQ(pages.size(), 60u);
    static const QRegularExpression caption(QStringLiteral("^\\d+\\. y = .*$"),
                                            QRegularExpression::MultilineOption);
    std::set<QStringList> captionSets;
    for (std::size_t page = 0; page < pages.size(); ++page) {
        const int variant = static_cast<int>(page / 2) + 1;
        EXPECT_TRUE(pages[page].contains(QStringLiteral("Вариант %1 из 30, --seed 7").arg(variant)))
            << page + 1;
        EXPECT_TRUE(pages[page].contains(page % 2 == 0 ? QStringLiteral("стр. 1 из 1")
                                                       : QStringLiteral("Ответы, стр. 1 из 1")));
        for (const char *message : {"Введите", "Коэффициент", "График лежит", "Вершина"}) {
            EXPECT_FALSE(pages[page].contains(QString::fromUtf8(message))) << page + 1;
        }
        QStringList captions;
        for (const QRegularExpressionMatch &match : caption.globalMatch(pages[page])) {
            captions << match.captured(0);
        }
        captions.sort();
        EXPECT_EQ(captions.size(), 12) << pages[page].toStdString();
        if (page % 2 == 0) {
            captionSets.insert(captions);
        }
    }
    EXPECT_EQ(captionSets.size(), 30u);
    EXPECT_EQ(sheetOf("b.pdf", "7"), pages);
    const auto bytesOf = [&](const std::string &name) {
        std::ifstream in(path(name), std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    };
    EXPECT_EQ(bytesOf("a.pdf"), bytesOf("b.pdf"));
    EXPECT_NE(sheetOf("c.pdf", "8"), pages);
}

// Misuse: variants need a sheet, a seed needs variants, --varyN belongs on a line and needs
// values it can read.
TEST_F(VariantSheets, MisuseIsRefused)
{
    std::ofstream(path("lesson.txt")) << "--window Stepen --text1 2 --vary1 \"\"\n"
                                         "--window Stepen --text1 2 --vary1 5..1\n"
                                         "--window Linia --text1 1 --text2 2 --vary3 1..3\n";
    const ProcessPlace english{{}, {}, {}, {}, {{"LC_ALL", "C"}}};
    const ProcessRun noSheet =
        runRender({"--batch", path("lesson.txt"), "--variants", "3"}, english);
    EXPECT_EQ(noSheet.status, 2);
    const ProcessRun noVariants = runRender(
        {"--batch", path("lesson.txt"), "--sheet", path("s.pdf"), "--seed", "3"}, english);
    EXPECT_EQ(noVariants.status, 2);
    EXPECT_EQ(noVariants.err, "zorvel-render: --seed draws the variants and needs --variants N\n");
    const ProcessRun onCall =
        runRender({"--window", "Stepen", "--text1", "2", "--vary1", "1..3", "--trace"}, english);
    EXPECT_EQ(onCall.status, 2);
    const ProcessRun bad = runRender(
        {"--batch", path("lesson.txt"), "--sheet", path("s.pdf"), "--variants", "2"}, english);
    EXPECT_EQ(bad.status, 2); // no line gives a picture: no sheet
    EXPECT_NE(bad.err.find(":2: --vary1 needs the values a box may take"), std::string::npos)
        << bad.err;
    EXPECT_NE(bad.err.find(":3: --vary3 names a box that the window Linia does not have"),
              std::string::npos)
        << bad.err;
}

} // namespace
} // namespace zorvel::test

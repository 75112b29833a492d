// Sheets as a black-and-white printer prints them: tick labels read from the PDF (their size and
// whether two touch), the curve's darkness and width in a grayscale rendering against the axes',
// the pupils' pages of an exercise without the curve, the key's properties and the tables of
// values, every axis labelled, the key points' labels clear of the tick labels, and a sheet
// written a page at a time as it is laid out whole.

#include "numbers/locale_table.h"
#include "paint/paper.h"
#include "plotters/press.h"
#include "plotters/properties/function_properties.h"
#include "plotters/registry.h"
#include "surface/picture_record.h"
#include "tests/render/run_render.h"
#include "tests/support/param_name.h"
#include "tests/support/scratch_test.h"

#include <QColor>
#include <QGuiApplication>
#include <QImage>
#include <QPoint>
#include <QRect>
#include <QRectF>
#include <QRegularExpression>
#include <QString>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace zorvel::test
{
namespace
{

constexpr double kMmPerPoint = 25.4 / 72.0;

// A word on a page as pdftotext -bbox places it, in points from the page's top-left corner.
struct PageWord {
    int page;
    QString text;
    QRectF box;
};

std::vector<PageWord> wordsOf(const std::string &pdf)
{
    const ProcessRun run = runProcess({"pdftotext", "-bbox", pdf, "-"});
    EXPECT_EQ(run.status, 0) << run.err;
    std::vector<PageWord> words;
    int page = 0;
    static const QRegularExpression word(
        QStringLiteral("<word xMin=\"([0-9.]+)\" yMin=\"([0-9.]+)\" xMax=\"([0-9.]+)\" "
                       "yMax=\"([0-9.]+)\">([^<]*)</word>|<page "));
    auto matches = word.globalMatch(QString::fromStdString(run.out));
    while (matches.hasNext()) {
        const QRegularExpressionMatch m = matches.next();
        if (m.captured(0).startsWith(QStringLiteral("<page"))) {
            ++page;
            continue;
        }
        const double left = m.captured(1).toDouble();
        const double top = m.captured(2).toDouble();
        words.push_back(PageWord{
            page, m.captured(5),
            QRectF(left, top, m.captured(3).toDouble() - left, m.captured(4).toDouble() - top)});
    }
    return words;
}

// The tick labels of the pictures: the words that are numbers, above the pages' foot (where the
// page number stands). The captions of the sheets below hold no number of their own.
std::vector<PageWord> tickLabelsOf(const std::string &pdf)
{
    static const QRegularExpression number(QStringLiteral("^-?[0-9]+([,.][0-9]+)?$"));
    const double footTop = (297.0 - 25.0) / kMmPerPoint;
    std::vector<PageWord> labels;
    for (const PageWord &word : wordsOf(pdf)) {
        if (number.match(word.text).hasMatch() && word.box.top() < footTop) {
            labels.push_back(word);
        }
    }
    return labels;
}

// Twelve pictures whose captions hold no standalone number ("y = x⁻³", "y = sin 2x", …).
const char *const kLesson = "--window Stepen --text1 -3\n"
                            "--window Stepen --text1 2\n"
                            "--window Pokazatel --text1 2\n"
                            "--window Logarifm --text1 2\n"
                            "--window Trigonometr --text1 2\n"
                            "--window Trigonometr --button Command3 --text1 1\n"
                            "--window Kvadrat --text1 1 --text2 0 --text3 0\n"
                            "--window Kvadrat --text1 -1 --text2 0 --text3 0\n"
                            "--window Linia --text1 2 --text2 0\n"
                            "--window Stepen --text1 3\n"
                            "--window Pokazatel --text1 0.5\n"
                            "--window Trigonometr --button Command2 --text1 1\n";

using PrintStyle = ScratchTest;

// In the print style a tick label's digits stand at least 1.5 mm high (a word's box is at least
// the font's em, and a digit at most 0.72 of it), even twelve to a page, and no two labels touch;
// the window's look keeps the screen's small labels, which is what the print style mends.
TEST_F(PrintStyle, TickLabelsAreReadableAndApart)
{
    std::ofstream(path("lesson.txt")) << kLesson;
    for (const char *style : {"print", "window"}) {
        const std::string sheet = path(std::string(style) + ".pdf");
        const ProcessRun run =
            runRender({"--batch", path("lesson.txt"), "--locale", "ru_RU", "--sheet", sheet,
                       "--columns", "3", "--rows", "4", "--style", style});
        ASSERT_EQ(run.status, 0) << run.err;
        const std::vector<PageWord> labels = tickLabelsOf(sheet);
        ASSERT_GT(labels.size(), 12u * 4) << style;
        const double smallest = std::min_element(labels.begin(), labels.end(),
                                                 [](const auto &a, const auto &b) {
                                                     return a.box.height() < b.box.height();
                                                 })
                                    ->box.height() *
                                kMmPerPoint;
        if (std::string(style) == "window") {
            EXPECT_LT(smallest, 1.5 / 0.72) << "the window's look at 3 x 4";
            continue;
        }
        EXPECT_GE(smallest, 1.5 / 0.72);
        for (std::size_t i = 0; i < labels.size(); ++i) {
            for (std::size_t j = i + 1; j < labels.size(); ++j) {
                EXPECT_FALSE(labels[i].page == labels[j].page &&
                             labels[i].box.intersects(labels[j].box))
                    << labels[i].text.toStdString() << " and " << labels[j].text.toStdString();
            }
        }
    }
}

// A PDF's pages rendered by pdftoppm at 300 dots per inch, in grayscale or in colour.
std::vector<QImage> pagesOf(const std::string &pdf, const std::string &stem, bool gray)
{
    std::vector<std::string> arguments{"pdftoppm", "-png", "-r", "300"};
    if (gray) {
        arguments.push_back("-gray");
    }
    arguments.insert(arguments.end(), {pdf, stem});
    const ProcessRun run = runProcess(arguments);
    EXPECT_EQ(run.status, 0) << run.err;
    std::vector<QImage> pages;
    for (int page = 1;; ++page) {
        QImage image(QString::fromStdString(stem + "-" + std::to_string(page) + ".png"));
        if (image.isNull()) {
            return pages;
        }
        pages.push_back(image.convertToFormat(QImage::Format_RGB32));
    }
}

// The dark runs (gray below 128) down one column between rows `top` and `bottom`: each its first
// row, its length and its darkest gray.
struct DarkRun {
    int row;
    int length;
    int darkest;
};

std::vector<DarkRun> darkRunsOf(const QImage &page, int column, int top, int bottom)
{
    std::vector<DarkRun> runs;
    for (int row = top; row < bottom; ++row) {
        const int gray = qGray(page.pixel(column, row));
        if (gray >= 128) {
            continue;
        }
        if (runs.empty() || runs.back().row + runs.back().length != row) {
            runs.push_back(DarkRun{row, 0, 255});
        }
        ++runs.back().length;
        runs.back().darkest = std::min(runs.back().darkest, gray);
    }
    return runs;
}

// The line y = 0.5x + 3 in the first cell of a 2 x 3 sheet, in grayscale at 300 dpi: down two
// columns to the right of the y axis, the frame's top and bottom, the x axis (at one row in both)
// and the curve (lower in the column further left). The curve stays dark (gray at most 90) and at
// least twice as wide (the window's look draws it one pixel wide, as the axis).
TEST_F(PrintStyle, TheCurveIsDarkAndWideInGray)
{
    std::ofstream(path("line.txt")) << "--window Linia --text1 0.5 --text2 3\n";
    int left = 0;
    int width = 0;
    for (const char *style : {"print"}) {
        const std::string sheet = path(std::string(style) + ".pdf");
        const ProcessRun run = runRender(
            {"--batch", path("line.txt"), "--locale", "C", "--sheet", sheet, "--style", style});
        ASSERT_EQ(run.status, 0) << run.err;
        const std::vector<QImage> pages = pagesOf(sheet, path(style), true);
        ASSERT_EQ(pages.size(), 1u);
        const QImage &page = pages[0];
        // The frame's left edge, and its right one left of the gap between the two columns, on
        // the row through the middle of the first cell.
        const int middle = page.height() / 6;
        {
            left = 0;
            while (left < page.width() / 2 && qGray(page.pixel(left, middle)) >= 128) {
                ++left;
            }
            int right = page.width() / 2;
            while (right > left && qGray(page.pixel(right, middle)) >= 128) {
                --right;
            }
            width = right - left;
        }
        ASSERT_GT(width, page.width() / 4) << style;
        const auto runsAt = [&](double share) {
            const int column = left + static_cast<int>(width * share);
            std::vector<DarkRun> runs = darkRunsOf(page, column, 0, page.height() / 3);
            // Inside the frame: its top and bottom edges left out.
            EXPECT_GE(runs.size(), 4u) << style << " at " << share;
            return std::vector<DarkRun>(runs.begin() + 1, runs.end() - 1);
        };
        const std::vector<DarkRun> near = runsAt(0.60);
        const std::vector<DarkRun> far = runsAt(0.85);
        // The x axis: the run at one row in both columns; the curve: the other.
        const DarkRun axis = [&] {
            for (const DarkRun &here : near) {
                for (const DarkRun &there : far) {
                    if (std::abs(here.row - there.row) <= 1) {
                        return here;
                    }
                }
            }
            ADD_FAILURE() << style << ": no axis";
            return DarkRun{0, 0, 255};
        }();
        // Above the axis, where the line is (the labels stand under it).
        const auto curve = std::find_if(near.begin(), near.end(), [&](const DarkRun &line) {
            return line.row + line.length < axis.row - 1;
        });
        ASSERT_NE(curve, near.end()) << style;
        EXPECT_LE(curve->darkest, 90);
        EXPECT_GE(curve->length, 2 * axis.length);
    }
}

// An exercise's pupils' pages hold no curve pixel (the print curve is the only colour on the
// page); the key's pages, after them, hold the same pictures with their curves.
TEST_F(PrintStyle, ExercisePagesHaveNoCurveAndTheKeyHasIt)
{
    std::ofstream(path("lesson.txt")) << kLesson;
    const ProcessRun run =
        runRender({"--batch", path("lesson.txt"), "--locale", "ru_RU", "--sheet",
                   path("exercise.pdf"), "--exercise", "--name-line", "--title", "Урок 5"});
    ASSERT_EQ(run.status, 0) << run.err;
    const std::vector<QImage> pages = pagesOf(path("exercise.pdf"), path("exercise"), false);
    ASSERT_EQ(pages.size(), 4u);
    for (std::size_t i = 0; i < pages.size(); ++i) {
        long coloured = 0;
        for (int y = 0; y < pages[i].height(); y += 2) {
            for (int x = 0; x < pages[i].width(); x += 2) {
                const QRgb pixel = pages[i].pixel(x, y);
                coloured += qRed(pixel) - qGreen(pixel) > 60 ? 1 : 0;
            }
        }
        if (i < 2) {
            EXPECT_EQ(coloured, 0) << "pupils' page " << i + 1;
        } else {
            EXPECT_GT(coloured, 1000) << "key page " << i + 1;
        }
    }
    const std::vector<PageWord> words = wordsOf(path("exercise.pdf"));
    // The pupils' pages and the key's are numbered apart; the key says «Ответы» in its title and
    // at its foot, and has no name line; both halves hold the same tasks.
    for (int page = 1; page <= 4; ++page) {
        QStringList text;
        for (const PageWord &word : words) {
            if (word.page == page) {
                text << word.text;
            }
        }
        const QString joined = text.join(u' ');
        const bool key = page > 2;
        const int ofItsSet = key ? page - 2 : page;
        EXPECT_TRUE(joined.contains(
            (key ? QStringLiteral("Ответы, стр. %1 из 2") : QStringLiteral("стр. %1 из 2"))
                .arg(ofItsSet)))
            << joined.toStdString();
        EXPECT_EQ(joined.startsWith(QStringLiteral("Урок 5. Ответы")), key) << joined.toStdString();
        EXPECT_EQ(joined.contains(QStringLiteral("Фамилия, имя")), !key) << page;
        EXPECT_EQ(joined.contains(QStringLiteral("Класс")), !key) << page;
        EXPECT_TRUE(joined.contains(ofItsSet == 1 ? QStringLiteral("1. y = x⁻³")
                                                  : QStringLiteral("7. y = x²")))
            << joined.toStdString();
    }
}

} // namespace
} // namespace zorvel::test

namespace zorvel::test
{
namespace
{

std::string contentsOfFile(const std::string &path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The guide's sample lesson, as the guide shows it, renders as the guide says: the pupils' page
// and the key, without a word on standard error; the sixth task has no function named.
TEST_F(PrintStyle, TheGuidesSampleLessonRenders)
{
    const std::string lesson = contentsOfFile(ZORVEL_LESSON);
    const std::string guide = contentsOfFile(ZORVEL_GUIDE);
    std::size_t start = 0;
    while (start < lesson.size()) {
        const std::size_t end = lesson.find('\n', start);
        const std::string line = lesson.substr(start, end - start);
        EXPECT_NE(guide.find("    " + line + "\n"), std::string::npos) << line;
        start = end == std::string::npos ? lesson.size() : end + 1;
    }
    const ProcessRun run =
        runRender({"--batch", ZORVEL_LESSON, "--locale", "ru_RU", "--sheet", path("урок.pdf"),
                   "--exercise", "--name-line", "--title", "Графики элементарных функций"});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.err, "");
    const std::vector<PageWord> words = wordsOf(path("урок.pdf"));
    QStringList text;
    for (const PageWord &word : words) {
        text << word.text;
    }
    const QString joined = text.join(u' ');
    // Each task on the pupils' page and on the key's, each page first of its own set; the key's
    // title and foot say «Ответы», and the name line is on the pupils' page alone.
    const std::pair<const char *, int> kExpected[] = {
        {"1. y = x² − 2x − 3", 2},  {"2. y = 0,5x + 3", 2}, {"3. y = x⁻³", 2},
        {"4. y = 2ˣ", 2},           {"5. y = log₂ x", 2},   {"стр. 1 из 1", 2},
        {"Ответы, стр. 1 из 1", 1}, {"функций. Ответы", 1}, {"Фамилия, имя", 1}};
    for (const auto &[expected, count] : kExpected) {
        EXPECT_EQ(joined.count(QString::fromUtf8(expected)), count)
            << expected << ": " << joined.toStdString();
    }
    EXPECT_FALSE(joined.contains(QStringLiteral("sin"))) << joined.toStdString();
    EXPECT_EQ(joined.count(QStringLiteral(" 6. ")) + joined.endsWith(QStringLiteral(" 6.")), 2)
        << joined.toStdString();
}

} // namespace
} // namespace zorvel::test

namespace zorvel::test
{
namespace
{

// The page size pdfinfo reads, in millimetres.
QSizeF pageSizeOf(const std::string &pdf)
{
    const ProcessRun run = runProcess({"pdfinfo", pdf});
    const QRegularExpressionMatch size =
        QRegularExpression(QStringLiteral("Page size: +([0-9.]+) x ([0-9.]+) pts"))
            .match(QString::fromStdString(run.out));
    EXPECT_TRUE(size.hasMatch()) << run.out;
    return QSizeF(size.captured(1).toDouble() * kMmPerPoint,
                  size.captured(2).toDouble() * kMmPerPoint);
}

// One unit of the x axis 5 mm or 1 cm, as on the school's squared paper: the 26 units of the
// parabola's window are 13 or 26 cm (and the frame); the grid of 5 mm squares is light grey
// behind the picture, and only where asked.
TEST_F(PrintStyle, TrueScaleAndSquaredPaper)
{
    const std::vector<std::string> parabola{"--window", "Kvadrat", "--text1", "1",
                                            "--text2",  "-2",      "--text3", "-3"};
    for (const auto &[unit, millimetres] :
         std::vector<std::pair<std::string, double>>{{"5mm", 130.0}, {"1cm", 260.0}}) {
        std::vector<std::string> arguments = parabola;
        arguments.insert(arguments.end(), {"--pdf", path(unit + ".pdf"), "--unit", unit});
        const ProcessRun run = runRender(arguments);
        ASSERT_EQ(run.status, 0) << run.err;
        const QSizeF size = pageSizeOf(path(unit + ".pdf"));
        // The frame adds 4 pixels across, under 1 %.
        EXPECT_NEAR(size.width(), millimetres * 1.005, millimetres * 0.005) << unit;
    }
    const auto lightPixels = [&](bool grid) {
        std::vector<std::string> arguments = parabola;
        const std::string name = grid ? "grid" : "plain";
        arguments.insert(arguments.end(), {"--pdf", path(name + ".pdf"), "--unit", "5mm"});
        if (grid) {
            arguments.push_back("--grid");
        }
        EXPECT_EQ(runRender(arguments).status, 0);
        const std::vector<QImage> pages = pagesOf(path(name + ".pdf"), path(name), true);
        long light = 0;
        if (!pages.empty()) {
            // A row a fifth of the way down, clear of the axis and the labels.
            const QImage &page = pages[0];
            for (int x = 0; x < page.width(); ++x) {
                const int gray = qGray(page.pixel(x, page.height() / 5));
                light += gray > 150 && gray < 250 ? 1 : 0;
            }
        }
        return light;
    };
    // 26 squares across, each line a pixel or more at 300 dpi, over the curve's soft edges.
    const long plain = lightPixels(false);
    EXPECT_GE(lightPixels(true), plain + 20);

    // One unit as long down as across, in a window 6.28 units wide and 4 high: the labels ±1,57
    // stand 31.4 mm apart, ±1 20 mm (each label centred on its mark).
    {
        const std::string sine = path("sine.pdf");
        ASSERT_EQ(runRender({"--window", "Trigonometr", "--locale", "ru_RU", "--text1", "1",
                             "--pdf", sine, "--unit", "1cm", "--grid"})
                      .status,
                  0);
        const auto centreOf = [&](const char *text) {
            for (const PageWord &word : wordsOf(sine)) {
                if (word.text == QString::fromUtf8(text)) {
                    return word.box.center() * kMmPerPoint;
                }
            }
            ADD_FAILURE() << "no label " << text;
            return QPointF();
        };
        EXPECT_NEAR(centreOf("1,57").x() - centreOf("-1,57").x(), 31.4, 0.15);
        EXPECT_NEAR(centreOf("-1").y() - centreOf("1").y(), 20.0, 0.15);
    }

    const ProcessRun misuse =
        runRender({"--window", "Stepen", "--text1", "2", "--trace", "--unit", "5mm"},
                  ProcessPlace{{}, {}, {}, {}, {{"LC_ALL", "C"}}});
    EXPECT_EQ(misuse.status, 2);
    EXPECT_EQ(misuse.err,
              "zorvel-render: --unit and --grid size a PDF picture and need --pdf FILE\n");
}

} // namespace
} // namespace zorvel::test

namespace zorvel::test
{
namespace
{

// The labels of one axis of one picture: the words on one row (an x axis) or in one column (a
// y axis) of one cell, the origin's 0 left out (it stands beside both axes, not on a mark).
struct AxisLabels {
    std::vector<double> values;
    std::vector<double> places; // the centre along the axis, in points
};

std::vector<AxisLabels> axesOf(const std::vector<PageWord> &labels, int columns, int rows)
{
    // The cells within the sheet's 15 mm margins; the foot's page number takes a few mm of the
    // height, which moves no label across a cell's edge.
    const double margin = 15.0 / kMmPerPoint;
    const double pageWidth = 180.0 / kMmPerPoint;
    const double pageHeight = 262.0 / kMmPerPoint;
    std::vector<AxisLabels> axes;
    const auto group = [&](bool alongX) {
        std::vector<std::vector<const PageWord *>> groups;
        for (const PageWord &word : labels) {
            if (word.text == QStringLiteral("0")) {
                continue;
            }
            const auto cellOf = [&](const PageWord &w) {
                return std::pair(
                    static_cast<int>((w.box.center().x() - margin) / (pageWidth / columns)),
                    static_cast<int>((w.box.center().y() - margin) / (pageHeight / rows)));
            };
            bool placed = false;
            for (auto &members : groups) {
                const PageWord &first = *members.front();
                const bool lined = alongX ? std::abs(first.box.top() - word.box.top()) < 0.3
                                          : std::abs(first.box.left() - word.box.left()) < 0.3;
                if (first.page == word.page && cellOf(first) == cellOf(word) && lined) {
                    members.push_back(&word);
                    placed = true;
                    break;
                }
            }
            if (!placed) {
                groups.push_back({&word});
            }
        }
        for (const auto &members : groups) {
            if (members.size() < 3) {
                continue;
            }
            AxisLabels axis;
            for (const PageWord *word : members) {
                axis.values.push_back(QString(word->text).replace(u',', u'.').toDouble());
                axis.places.push_back(alongX ? word->box.center().x() : -word->box.center().y());
            }
            axes.push_back(axis);
        }
    };
    group(true);
    group(false);
    return axes;
}

// Sheets of the guide's kind at 3 x 4 and 4 x 5, read as a teacher reads them: along each axis
// the labels stand at every 1st, 2nd, 5th or 10th whole number (so 1 and -1 where the step is
// 1), at places proportional to their values; and in a 300 dpi rendering no label's box holds
// a pixel of the curve (red: it passes under the label's halo) and no line (the frame, an axis,
// a mark) runs through it.
TEST_F(PrintStyle, EvenScalesThatNothingCrosses)
{
    std::ofstream(path("lesson.txt")) << kLesson;
    for (const auto &[columns, rows] : {std::pair(3, 4), std::pair(4, 5)}) {
        const std::string sheet = path("even.pdf");
        const ProcessRun run =
            runRender({"--batch", path("lesson.txt"), "--locale", "ru_RU", "--sheet", sheet,
                       "--columns", std::to_string(columns), "--rows", std::to_string(rows)});
        ASSERT_EQ(run.status, 0) << run.err;
        const std::vector<PageWord> labels = tickLabelsOf(sheet);
        const std::vector<AxisLabels> axes = axesOf(labels, columns, rows);
        ASSERT_GE(axes.size(), 12u) << columns << " x " << rows;
        int stepOne = 0;
        for (const AxisLabels &axis : axes) {
            std::vector<std::size_t> order(axis.values.size());
            for (std::size_t i = 0; i < order.size(); ++i) {
                order[i] = i;
            }
            std::sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
                return axis.values[a] < axis.values[b];
            });
            const bool whole = std::all_of(axis.values.begin(), axis.values.end(),
                                           [](double v) { return v == std::round(v); });
            if (!whole) {
                continue; // the trigonometric window's multiples of 1,57
            }
            double step = 1e9;
            for (std::size_t k = 1; k < order.size(); ++k) {
                step = std::min(step, axis.values[order[k]] - axis.values[order[k - 1]]);
            }
            EXPECT_TRUE(step == 1 || step == 2 || step == 5 || step == 10) << step;
            const double perUnit = (axis.places[order.back()] - axis.places[order.front()]) /
                                   (axis.values[order.back()] - axis.values[order.front()]);
            for (std::size_t k = 0; k < order.size(); ++k) {
                const double value = axis.values[order[k]];
                EXPECT_EQ(std::fmod(value, step), 0.0) << value << " at step " << step;
                if (k > 0) {
                    const double gap = value - axis.values[order[k - 1]];
                    // Only the origin's place may be empty between two neighbours.
                    EXPECT_TRUE(gap == step ||
                                (gap == 2 * step && axis.values[order[k - 1]] == -step))
                        << value << " after " << axis.values[order[k - 1]];
                }
                EXPECT_NEAR(axis.places[order[k]] - axis.places[order.front()],
                            (value - axis.values[order.front()]) * perUnit, 0.4)
                    << value;
            }
            if (step == 1 && axis.values[order.front()] < 0 && axis.values[order.back()] > 0) {
                ++stepOne;
                EXPECT_NE(std::find(axis.values.begin(), axis.values.end(), -1.0),
                          axis.values.end());
                EXPECT_NE(std::find(axis.values.begin(), axis.values.end(), 1.0),
                          axis.values.end());
            }
        }
        if (columns == 3) {
            EXPECT_GT(stepOne, 0) << "the exponent's x axis, -4 … 4, has room for every label";
        }

        const std::vector<QImage> pages = pagesOf(sheet, path("even"), false);
        ASSERT_FALSE(pages.empty());
        const double pixelsPerPoint = 300.0 / 72.0;
        for (const PageWord &label : labels) {
            const QImage &page = pages[static_cast<std::size_t>(label.page - 1)];
            const QRect box =
                QRectF(label.box.left() * pixelsPerPoint, label.box.top() * pixelsPerPoint,
                       label.box.width() * pixelsPerPoint, label.box.height() * pixelsPerPoint)
                    .toAlignedRect()
                    .adjusted(1, 1, -1, -1);
            // The label's halo hides what passes under it, so a line through a label shows on
            // both sides of it: dark from half a millimetre to a millimetre out on both sides
            // (not a line that ends beside it, nor a neighbouring word) is a crossing.
            const auto dark = [&](int x, int y) {
                // Black: the curve, dark red, passes under halos by design.
                const auto at = [&](int px, int py) {
                    if (!page.rect().contains(px, py)) {
                        return false;
                    }
                    const QRgb pixel = page.pixel(px, py);
                    return qGray(pixel) < 128 && qRed(pixel) - qGreen(pixel) <= 60;
                };
                const int dx = x < box.left() ? -1 : x > box.right() ? 1 : 0;
                const int dy = y < box.top() ? -1 : y > box.bottom() ? 1 : 0;
                return at(x, y) && at(x + 3 * dx, y + 3 * dy) && at(x + 6 * dx, y + 6 * dy);
            };
            constexpr int kOut = 6;
            int red = 0;
            for (int y = box.top(); y <= box.bottom(); ++y) {
                for (int x = box.left(); x <= box.right(); ++x) {
                    const QRgb pixel = page.pixel(x, y);
                    red += qRed(pixel) - qGreen(pixel) > 60 ? 1 : 0;
                }
                EXPECT_FALSE(dark(box.left() - kOut, y) && dark(box.right() + kOut, y))
                    << label.text.toStdString() << " on page " << label.page
                    << ": a line across it";
            }
            for (int x = box.left(); x <= box.right(); ++x) {
                EXPECT_FALSE(dark(x, box.top() - kOut) && dark(x, box.bottom() + kOut))
                    << label.text.toStdString() << " on page " << label.page
                    << ": a line down through it";
            }
            EXPECT_EQ(red, 0) << label.text.toStdString() << " on page " << label.page
                              << ": the curve crosses it";
        }
    }
}

} // namespace
} // namespace zorvel::test

namespace zorvel::test
{
namespace
{

// A press of a worksheet's line, in the C locale, to lay out in this process as the tool does.
struct SheetPress {
    WindowId window;
    int button;
    std::vector<std::string> texts;
    std::string line; // the same press as a batch line
};

const std::vector<SheetPress> kSheetPresses{
    {WindowId::Kvadrat, 0, {"1", "-2", "-3"}, "--window Kvadrat --text1 1 --text2 -2 --text3 -3"},
    {WindowId::Logarifm, 0, {"2"}, "--window Logarifm --text1 2"},
    {WindowId::Pokazatel, 0, {"0.5"}, "--window Pokazatel --text1 0.5"},
    {WindowId::Trigonometr, 1, {"2"}, "--window Trigonometr --button Command2 --text1 2"},
    // No curve: a message in its frame, no properties and no table.
    {WindowId::Kvadrat, 0, {"0", "1", "1"}, "--window Kvadrat --text1 0 --text2 1 --text3 1"},
};

// The pages' text as pdftotext gives it, one text a page.
std::vector<std::string> pageTextsOf(const std::string &pdf)
{
    const ProcessRun run = runProcess({"pdftotext", "-layout", pdf, "-"});
    EXPECT_EQ(run.status, 0) << run.err;
    std::vector<std::string> pages(1);
    for (const char c : run.out) {
        if (c == '\f') {
            pages.emplace_back();
        } else {
            pages.back() += c;
        }
    }
    if (pages.back().empty()) {
        pages.pop_back();
    }
    return pages;
}

// The sheet with answers and exercises laid out whole, in memory, from the records of presses
// made once and kept, as a sheet was made before it was written a page at a time: the tool's
// file, made page by page with each cell pressed again, holds the same pages.
TEST_F(PrintStyle, APageAtATimeGivesTheSheetLaidOutWhole)
{
    const QByteArray name("zorvel-render-test");
    int argc = 1;
    char *argv[] = {const_cast<char *>(name.constData()), nullptr};
    const QGuiApplication application(argc, argv);
    const LocaleFacts locale = *localeFactsNamed("C");
    std::vector<PaperPicture> pictures;
    std::string lines;
    for (const SheetPress &row : kSheetPresses) {
        const auto record = std::make_shared<PictureRecord>();
        const std::unique_ptr<PlotterRules> rules = makeRules(row.window);
        const PressReport report = press(*rules, row.button, row.texts, locale, *record);
        PaperPicture picture{drawingWidthPixels(rules->form()),
                             drawingHeightPixels(rules->form()),
                             QColor(Qt::white),
                             QColor(Qt::black),
                             [record](PlotSurface &surface) { record->replay(surface); },
                             QString::fromStdString(report.caption),
                             QString::fromStdString(report.messageText)};
        picture.decimalSign = QStringLiteral(".");
        if (report.properties) {
            for (const std::string &property : propertyLinesText(*report.properties)) {
                picture.properties << QString::fromStdString(property);
            }
            for (const TableColumn &column : report.properties->table) {
                picture.tableX << QString::fromStdString(column.xText);
                picture.tableY << QString::fromStdString(column.yText);
            }
        }
        pictures.push_back(picture);
        lines += row.line + "\n";
    }
    SheetLayout layout;
    layout.columns = 2;
    layout.rows = 2;
    layout.fitCells = true;
    layout.numbered = true;
    layout.pageNumbers = true;
    layout.exercise = true;
    layout.properties = true;
    layout.table = true;
    layout.title = QStringLiteral("Урок 5");
    {
        std::ofstream whole(path("whole.pdf"), std::ios::binary);
        const QByteArray bytes = sheetFile(pictures, layout, *layout.title);
        whole.write(bytes.constData(), bytes.size());
    }
    std::ofstream(path("lesson.txt")) << lines;
    const ProcessRun run =
        runRender({"--batch", path("lesson.txt"), "--locale", "C", "--sheet", path("pages.pdf"),
                   "--columns", "2", "--rows", "2", "--exercise", "--answer-properties",
                   "--exercise-table", "--title", "Урок 5"});
    ASSERT_EQ(run.status, 1) << run.err; // the line without a curve ends with a message
    const std::vector<std::string> whole = pageTextsOf(path("whole.pdf"));
    const std::vector<std::string> pages = pageTextsOf(path("pages.pdf"));
    // Two pupils' pages of four cells, and a key that takes more pages for the properties.
    ASSERT_GT(whole.size(), 4u);
    EXPECT_EQ(pages, whole);
    // The pictures too, page for page: the curves pressed again are the curves kept.
    const std::vector<QImage> wholeImages = pagesOf(path("whole.pdf"), path("whole"), true);
    const std::vector<QImage> pageImages = pagesOf(path("pages.pdf"), path("pages"), true);
    ASSERT_EQ(pageImages.size(), wholeImages.size());
    for (std::size_t i = 0; i < pageImages.size(); ++i) {
        EXPECT_TRUE(pageImages[i] == wholeImages[i]) << "page " << i + 1;
    }
}

// The words of one page.
std::vector<PageWord> wordsOnPage(const std::vector<PageWord> &words, int page)
{
    std::vector<PageWord> on;
    std::copy_if(words.begin(), words.end(), std::back_inserter(on),
                 [&](const PageWord &word) { return word.page == page; });
    return on;
}

// The table of values under a cell, read from its words: the «x» and «y» heads one above the
// other at the table's left, and the words on each head's row right of it.
struct ReadTable {
    QStringList xs;
    QStringList ys;
};

std::vector<ReadTable> tablesOf(const std::vector<PageWord> &words)
{
    std::vector<ReadTable> tables;
    for (const PageWord &head : words) {
        if (head.text != QStringLiteral("x")) {
            continue;
        }
        const auto yHead = std::find_if(words.begin(), words.end(), [&](const PageWord &word) {
            return word.text == QStringLiteral("y") &&
                   std::abs(word.box.left() - head.box.left()) < 2 &&
                   word.box.top() > head.box.bottom() &&
                   word.box.top() < head.box.bottom() + 2 * head.box.height();
        });
        if (yHead == words.end()) {
            continue;
        }
        ReadTable table;
        std::vector<PageWord> xRow;
        std::vector<PageWord> yRow;
        for (const PageWord &word : words) {
            if (word.box.left() <= head.box.right()) {
                continue;
            }
            if (std::abs(word.box.center().y() - head.box.center().y()) < 1) {
                xRow.push_back(word);
            }
            if (std::abs(word.box.center().y() - yHead->box.center().y()) < 1) {
                yRow.push_back(word);
            }
        }
        const auto byLeft = [](const PageWord &a, const PageWord &b) {
            return a.box.left() < b.box.left();
        };
        std::sort(xRow.begin(), xRow.end(), byLeft);
        std::sort(yRow.begin(), yRow.end(), byLeft);
        // The table's row ends where the next cell's words begin: only the words before the first
        // gap wider than a column are the table's.
        const auto takeRow = [](const std::vector<PageWord> &row, double right) {
            QStringList texts;
            for (const PageWord &word : row) {
                if (word.box.left() < right) {
                    texts << word.text;
                }
            }
            return texts;
        };
        double right = head.box.right();
        for (const PageWord &word : xRow) {
            if (word.box.left() - right > 60) {
                break;
            }
            right = word.box.right();
        }
        table.xs = takeRow(xRow, right + 1);
        table.ys = takeRow(yRow, right + 1);
        tables.push_back(table);
    }
    return tables;
}

// On the pupils' pages each cell's table has its x filled in and its y cells empty, and no
// property is printed; on the key's pages the same tables are filled in, and each cell's
// properties stand under its caption, in its column.
TEST_F(PrintStyle, AnswerPagesCarryPropertiesAndExercisePagesAnEmptyTable)
{
    std::ofstream(path("lesson.txt")) << "--window Kvadrat --text1 1 --text2 -2 --text3 -3\n"
                                         "--window Logarifm --text1 2\n";
    const ProcessRun run = runRender({"--batch", path("lesson.txt"), "--locale", "ru_RU", "--sheet",
                                      path("sheet.pdf"), "--columns", "2", "--rows", "1",
                                      "--exercise", "--answer-properties", "--exercise-table"});
    ASSERT_EQ(run.status, 0) << run.err;
    const std::vector<PageWord> words = wordsOf(path("sheet.pdf"));
    const QStringList parabolaX = QString::fromUtf8("−2 −1 0 1 2 3 4").split(u' ');
    const QStringList parabolaY = QString::fromUtf8("5 0 −3 −4 −3 0 5").split(u' ');
    const QStringList logarithmX = QString::fromUtf8("0,25 0,5 1 2 4").split(u' ');
    const QStringList logarithmY = QString::fromUtf8("−2 −1 0 1 2").split(u' ');

    struct PageCase {
        int page;
        bool key;
    };

    for (const PageCase page : {PageCase{1, false}, PageCase{2, true}}) {
        const std::vector<PageWord> on = wordsOnPage(words, page.page);
        std::vector<ReadTable> tables = tablesOf(on);
        ASSERT_EQ(tables.size(), 2u) << "page " << page.page;
        std::sort(tables.begin(), tables.end(),
                  [](const ReadTable &a, const ReadTable &b) { return a.xs.size() > b.xs.size(); });
        EXPECT_EQ(tables[0].xs, parabolaX) << "page " << page.page;
        EXPECT_EQ(tables[1].xs, logarithmX) << "page " << page.page;
        EXPECT_EQ(tables[0].ys, page.key ? parabolaY : QStringList()) << "page " << page.page;
        EXPECT_EQ(tables[1].ys, page.key ? logarithmY : QStringList()) << "page " << page.page;
        // The properties: the domain's line under each caption, in the caption's half of the page.
        const double half = 210.0 / 2 / kMmPerPoint;
        for (const auto &[task, column] : {std::pair{"1.", 0}, std::pair{"2.", 1}}) {
            const auto caption = std::find_if(on.begin(), on.end(), [&](const PageWord &word) {
                return word.text == QString::fromUtf8(task);
            });
            ASSERT_NE(caption, on.end()) << task;
            const long under = std::count_if(on.begin(), on.end(), [&](const PageWord &word) {
                return word.text == QStringLiteral("Область") &&
                       word.box.top() > caption->box.bottom() &&
                       static_cast<int>(word.box.center().x() / half) == column;
            });
            EXPECT_EQ(under, page.key ? 2 : 0) << "page " << page.page << ", task " << task;
        }
        QStringList text;
        for (const PageWord &word : on) {
            text << word.text;
        }
        const QString joined = text.join(u' ');
        EXPECT_EQ(joined.contains(QStringLiteral("Вершина: (1; −4)")), page.key) << page.page;
        EXPECT_EQ(joined.contains(QStringLiteral("Асимптота: x = 0")), page.key) << page.page;
    }
}

// The tick labels of a sheet of one picture, by axis: those on the row the x axis' labels share,
// and the others (the y axis'), each with its value.
struct OneCellAxes {
    std::vector<std::pair<double, QRectF>> x;
    std::vector<std::pair<double, QRectF>> y;
};

OneCellAxes axisLabelsOf(const std::string &pdf)
{
    // Above the caption, which may hold numbers of its own («y = x² − 2x − 3»).
    const std::vector<PageWord> words = wordsOf(pdf);
    const auto caption = std::find_if(words.begin(), words.end(), [](const PageWord &word) {
        return word.text == QStringLiteral("1.");
    });
    const double captionTop = caption != words.end() ? caption->box.top() : 1e9;
    std::vector<PageWord> labels;
    for (const PageWord &label : tickLabelsOf(pdf)) {
        if (label.box.bottom() < captionTop) {
            labels.push_back(label);
        }
    }
    std::map<long, int> rows;
    for (const PageWord &label : labels) {
        ++rows[std::lround(label.box.center().y())];
    }
    const long xRow = std::max_element(rows.begin(), rows.end(), [](const auto &a, const auto &b) {
                          return a.second < b.second;
                      })->first;
    OneCellAxes axes;
    for (const PageWord &label : labels) {
        const double value = QString(label.text).replace(u',', u'.').toDouble();
        if (value == 0) {
            continue;
        }
        (std::abs(label.box.center().y() - static_cast<double>(xRow)) <= 1 ? axes.x : axes.y)
            .emplace_back(value, label.box);
    }
    return axes;
}

// Whether the values step evenly, and their places with them.
bool stepsEvenly(std::vector<std::pair<double, QRectF>> labels, bool across)
{
    std::sort(labels.begin(), labels.end(),
              [](const auto &a, const auto &b) { return a.first < b.first; });
    for (std::size_t i = 2; i < labels.size(); ++i) {
        const double step = labels[1].first - labels[0].first;
        const double place = across ? labels[1].second.center().x() - labels[0].second.center().x()
                                    : labels[1].second.center().y() - labels[0].second.center().y();
        const double here = labels[i].first - labels[i - 1].first;
        const double placed =
            across ? labels[i].second.center().x() - labels[i - 1].second.center().x()
                   : labels[i].second.center().y() - labels[i - 1].second.center().y();
        // Across 0, whose label may stand aside, two steps.
        const bool overZero = labels[i - 1].first < 0 && labels[i].first > 0;
        if (std::abs(here - (overZero ? 2 : 1) * step) > 1e-6 * std::abs(step) ||
            std::abs(placed - (overZero ? 2 : 1) * place) > 0.5) {
            return false;
        }
    }
    return true;
}

struct AxesCase {
    const char *name;
    const char *line;
};

void PrintTo(const AxesCase &row, std::ostream *out)
{
    *out << row.name;
}

class EveryAxisLabelled : public ScratchTest, public ::testing::WithParamInterface<AxesCase>
{
};

// A cell of a sheet shows each axis labelled at least twice, at an even step, in the sheets'
// usual sizes: the exponential's only y mark, a⁵ at the frame's edge, does not fit, and the
// print style labels the axis at a step of its own.
TEST_P(EveryAxisLabelled, TwiceAndEvenly)
{
    std::ofstream(path("one.txt")) << GetParam().line << "\n";
    for (const auto &[columns, rows] : {std::pair{"2", "3"}, {"3", "4"}, {"4", "5"}}) {
        const std::string sheet = path(std::string(columns) + rows + ".pdf");
        const ProcessRun run = runRender({"--batch", path("one.txt"), "--locale", "ru_RU",
                                          "--sheet", sheet, "--columns", columns, "--rows", rows});
        ASSERT_EQ(run.status, 0) << run.err;
        const OneCellAxes axes = axisLabelsOf(sheet);
        const std::string at = std::string(columns) + " x " + rows;
        EXPECT_GE(axes.x.size(), 2u) << at;
        EXPECT_GE(axes.y.size(), 2u) << at;
        EXPECT_TRUE(stepsEvenly(axes.x, true)) << at;
        EXPECT_TRUE(stepsEvenly(axes.y, false)) << at;
    }
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Windows, EveryAxisLabelled,
    ::testing::Values(
        AxesCase{"exponential", "--window Pokazatel --text1 2"},
        AxesCase{"exponential_below_one", "--window Pokazatel --text1 0.5"},
        AxesCase{"exponential_of_three", "--window Pokazatel --text1 3"},
        AxesCase{"logarithm", "--window Logarifm --text1 2"},
        AxesCase{"sine", "--window Trigonometr --text1 2"},
        AxesCase{"tangent", "--window Trigonometr --button Command3 --text1 1"},
        AxesCase{"parabola", "--window Kvadrat --text1 1 --text2 -2 --text3 -3"},
        AxesCase{"hyperbola", "--window Stepen --text1 -3"}),
    RowName());

// clang-format on

struct MarksCase {
    const char *name;
    std::vector<std::string> press;
    const char *style;
};

void PrintTo(const MarksCase &row, std::ostream *out)
{
    *out << row.name;
}

class MarkLabels : public ScratchTest, public ::testing::WithParamInterface<MarksCase>
{
};

// The coordinates of the key points stand clear of every tick label, in the window's look as on
// paper: the zero (−1; 0) of the parabola was written over the y axis' «1», and its point on the
// y axis (0; −3) over «−2».
TEST_P(MarkLabels, StandClearOfTheTickLabels)
{
    const MarksCase &c = GetParam();
    std::vector<std::string> arguments = c.press;
    arguments.insert(arguments.end(), {"--locale", "ru_RU", "--marks", "--pdf", path("marks.pdf"),
                                       "--style", c.style});
    const ProcessRun run = runRender(arguments);
    ASSERT_EQ(run.status, 0) << run.err;
    const std::vector<PageWord> words = wordsOf(path("marks.pdf"));
    std::vector<PageWord> marks;
    std::copy_if(words.begin(), words.end(), std::back_inserter(marks), [](const PageWord &word) {
        return word.text.startsWith(u'(') || word.text.endsWith(u')');
    });
    ASSERT_GE(marks.size(), 4u);
    const std::vector<PageWord> ticks = tickLabelsOf(path("marks.pdf"));
    ASSERT_GE(ticks.size(), 10u);
    for (const PageWord &mark : marks) {
        for (const PageWord &tick : ticks) {
            EXPECT_FALSE(mark.box.intersects(tick.box))
                << mark.text.toStdString() << " on " << tick.text.toStdString();
        }
    }
}

// Where the view has a clear place near a key point, its label takes it rather than one the
// curve runs through: each label's words on the window's picture hold none of the curve's red
// pixels. The parabola's point on the y axis (0; −3) was written across the curve.
struct ClearOfTheCurveCase {
    const char *name;
    std::vector<std::string> press;
    std::vector<std::string> labels;
};

void PrintTo(const ClearOfTheCurveCase &row, std::ostream *out)
{
    *out << row.name;
}

class MarkLabelsOffTheCurve : public ScratchTest,
                              public ::testing::WithParamInterface<ClearOfTheCurveCase>
{
};

TEST_P(MarkLabelsOffTheCurve, HoldNoneOfItsPixels)
{
    const ClearOfTheCurveCase &c = GetParam();
    std::vector<std::string> plain = c.press;
    plain.insert(plain.end(), {"--locale", "ru_RU", "--png", path("plain.png")});
    ASSERT_EQ(runRender(plain).status, 0);
    std::vector<std::string> marked = c.press;
    marked.insert(marked.end(), {"--locale", "ru_RU", "--marks", "--pdf", path("marks.pdf")});
    ASSERT_EQ(runRender(marked).status, 0);
    const QImage picture(QString::fromStdString(path("plain.png")));
    ASSERT_FALSE(picture.isNull());
    // The window's picture on a PDF page at 96 pixels to the inch: 0.75 point a pixel.
    constexpr double kPointsPerPixel = 0.75;
    std::map<std::string, QRectF> boxes;
    std::string line;
    QRectF box;
    double baseline = -1;
    for (const PageWord &word : wordsOf(path("marks.pdf"))) {
        const bool starts = word.text.startsWith(u'(');
        if (!starts && (line.empty() || word.box.bottom() != baseline)) {
            continue;
        }
        line = starts ? word.text.toStdString() : line + " " + word.text.toStdString();
        box = starts ? word.box : box.united(word.box);
        baseline = word.box.bottom();
        if (word.text.endsWith(u')')) {
            boxes[line] = box;
            line.clear();
        }
    }
    for (const std::string &label : c.labels) {
        ASSERT_EQ(boxes.count(label), 1u) << label;
        const QRectF &at = boxes[label];
        const QRect pixels(QPoint(static_cast<int>(at.left() / kPointsPerPixel),
                                  static_cast<int>(at.top() / kPointsPerPixel)),
                           QPoint(static_cast<int>(std::ceil(at.right() / kPointsPerPixel)),
                                  static_cast<int>(std::ceil(at.bottom() / kPointsPerPixel))));
        int red = 0;
        for (int y = std::max(0, pixels.top());
             y <= std::min(picture.height() - 1, pixels.bottom()); ++y) {
            for (int x = std::max(0, pixels.left());
                 x <= std::min(picture.width() - 1, pixels.right()); ++x) {
                const QColor colour = picture.pixelColor(x, y);
                red += colour.red() > 200 && colour.green() < 80 && colour.blue() < 80 ? 1 : 0;
            }
        }
        EXPECT_EQ(red, 0) << label << " over the curve at " << pixels.x() << ", " << pixels.y();
    }
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Presses, MarkLabelsOffTheCurve,
    ::testing::Values(
        ClearOfTheCurveCase{"parabola", {"--window", "Kvadrat", "--text1", "1", "--text2", "-2", "--text3", "-3"}, {"(0; −3)", "(1; −4)"}},
        ClearOfTheCurveCase{"downward_parabola", {"--window", "Kvadrat", "--text1", "-1", "--text2", "2", "--text3", "3"}, {"(0; 3)", "(1; 4)"}},
        ClearOfTheCurveCase{"two_roots", {"--window", "Kvadrat", "--text1", "1", "--text2", "0", "--text3", "-2"}, {"(0; −2)"}}),
    RowName());
// clang-format on

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Presses, MarkLabels,
    ::testing::Values(
        MarksCase{"parabola_window", {"--window", "Kvadrat", "--text1", "1", "--text2", "-2", "--text3", "-3"}, "window"},
        MarksCase{"parabola_print", {"--window", "Kvadrat", "--text1", "1", "--text2", "-2", "--text3", "-3"}, "print"},
        MarksCase{"line_window", {"--window", "Linia", "--text1", "0,5", "--text2", "3"}, "window"},
        MarksCase{"two_roots_window", {"--window", "Kvadrat", "--text1", "1", "--text2", "0", "--text3", "-2"}, "window"}),
    RowName());
// clang-format on

} // namespace
} // namespace zorvel::test

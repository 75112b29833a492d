// Sheets as a black-and-white printer prints them: tick labels read from the PDF (their size and
// whether two touch), the curve's darkness and width in a grayscale rendering against the axes',
// and the pupils' pages of an exercise without the curve.

#include "tests/render/run_render.h"
#include "tests/support/scratch_test.h"

#include <QGuiApplication>
#include <QImage>
#include <QRect>
#include <QRectF>
#include <QRegularExpression>
#include <QString>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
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

// zorvel-render's pictures for paper: the SVG and PDF pictures against the PNG one, drawn by the
// same routine (the PDF read back with pdftoppm, the SVG parsed), their sizes, the PNG's palette,
// and whole worksheets: batches with their bad lines, and sheets read back with pdfinfo and
// pdftotext.

#include "plotters/press.h"
#include "plotters/registry.h"
#include "surface/image_surface.h"
#include "tests/render/run_render.h"
#include "tests/support/file_bytes.h"
#include "tests/support/param_name.h"
#include "tests/support/trace_reader.h"

#include <QGuiApplication>
#include <QImage>
#include <QRegularExpression>
#include <QString>
#include <QXmlStreamReader>

#include <algorithm>
#include <csignal>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <map>
#include <ostream>
#include <set>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace zorvel::test
{
namespace
{

namespace fs = std::filesystem;

QImage imageOf(const fs::path &path)
{
    return QImage(QString::fromStdString(path.string())).convertToFormat(QImage::Format_RGB32);
}

// The pixels of exactly this colour, as (x, y) pairs.
std::set<std::pair<int, int>> pixelsOf(const QImage &image, QRgb colour)
{
    std::set<std::pair<int, int>> pixels;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (image.pixel(x, y) == colour) {
                pixels.insert({x, y});
            }
        }
    }
    return pixels;
}

std::size_t differenceCount(const std::set<std::pair<int, int>> &a,
                            const std::set<std::pair<int, int>> &b)
{
    std::vector<std::pair<int, int>> difference;
    std::set_symmetric_difference(a.begin(), a.end(), b.begin(), b.end(),
                                  std::back_inserter(difference));
    return difference.size();
}

const QRgb kRedPixel = qRgb(255, 0, 0);
const QRgb kBlackPixel = qRgb(0, 0, 0);

class RenderPaper : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_folder = fs::temp_directory_path() / ("zorvel-render-paper-" + std::to_string(getpid()));
        fs::remove_all(m_folder);
        fs::create_directories(m_folder);
    }

    void TearDown() override { fs::remove_all(m_folder); }

    std::string path(const std::string &name) const { return (m_folder / name).string(); }

    fs::path m_folder;
};

// What an SVG file draws, read from its elements: the labels in order, the lines, and the pixels
// the filled paths cover (each path a run of rectangles), in the file's pixels.
struct SvgDrawing {
    std::vector<std::string> labels;
    int lines = 0;
    std::set<std::pair<int, int>> filled;
    std::string fill; // the colour of the filled paths
};

SvgDrawing readSvg(const std::string &text)
{
    SvgDrawing drawing;
    QXmlStreamReader xml(QString::fromStdString(text));
    // The translation of each open group, innermost last.
    std::vector<QPointF> offsets{QPointF()};
    std::vector<QString> fills{QString()};
    const QRegularExpression matrix(QStringLiteral("matrix\\(1,0,0,1,([-0-9.]+),([-0-9.]+)\\)"));
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isEndElement() && xml.name() == QStringLiteral("g")) {
            offsets.pop_back();
            fills.pop_back();
        }
        if (!xml.isStartElement()) {
            continue;
        }
        const auto attributes = xml.attributes();
        if (xml.name() == QStringLiteral("g")) {
            const QRegularExpressionMatch m =
                matrix.match(attributes.value(QStringLiteral("transform")));
            offsets.push_back(m.hasMatch()
                                  ? QPointF(m.captured(1).toDouble(), m.captured(2).toDouble())
                                  : offsets.back());
            fills.push_back(attributes.hasAttribute(QStringLiteral("fill"))
                                ? attributes.value(QStringLiteral("fill")).toString()
                                : fills.back());
        } else if (xml.name() == QStringLiteral("text")) {
            drawing.labels.push_back(xml.readElementText().toStdString());
        } else if (xml.name() == QStringLiteral("polyline")) {
            ++drawing.lines;
        } else if (xml.name() == QStringLiteral("path")) {
            drawing.fill = fills.back().toStdString();
            // "M x,y L x,y L x,y L x,y L x,y" per rectangle.
            const QStringList parts =
                attributes.value(QStringLiteral("d"))
                    .toString()
                    .split(QRegularExpression(QStringLiteral("[ MLz]+")), Qt::SkipEmptyParts);
            for (qsizetype i = 0; i + 4 < parts.size(); i += 5) {
                double left = 1e9, top = 1e9, right = -1e9, bottom = -1e9;
                for (qsizetype k = i; k < i + 5; ++k) {
                    const QStringList xy = parts[k].split(u',');
                    left = std::min(left, xy[0].toDouble());
                    right = std::max(right, xy[0].toDouble());
                    top = std::min(top, xy[1].toDouble());
                    bottom = std::max(bottom, xy[1].toDouble());
                }
                const QPointF offset = offsets.back();
                for (int y = static_cast<int>(top); y < static_cast<int>(bottom); ++y) {
                    for (int x = static_cast<int>(left); x < static_cast<int>(right); ++x) {
                        drawing.filled.insert(
                            {x + static_cast<int>(offset.x()), y + static_cast<int>(offset.y())});
                    }
                }
            }
        }
    }
    EXPECT_FALSE(xml.hasError()) << xml.errorString().toStdString();
    return drawing;
}

struct VectorPress {
    const char *name;
    std::vector<std::string> press;
};

void PrintTo(const VectorPress &press, std::ostream *out)
{
    *out << press.name;
}

class VectorPicture : public RenderPaper, public ::testing::WithParamInterface<VectorPress>
{
};

TEST_P(VectorPicture, ShowsWhatThePngShows)
{
    const VectorPress &c = GetParam();
    std::vector<std::string> arguments = c.press;
    arguments.insert(arguments.end(), {"--locale", "ru_RU", "--trace", "--png", path("p.png"),
                                       "--svg", path("p.svg"), "--pdf", path("p.pdf")});
    const RenderRun run = runRender(arguments);
    ASSERT_EQ(run.status, 0) << run.err;
    const PressTrace trace = pressTraceOf(run.out);
    const QImage png = imageOf(path("p.png"));
    const std::set<std::pair<int, int>> red = pixelsOf(png, kRedPixel);
    const std::set<std::pair<int, int>> black = pixelsOf(png, kBlackPixel);

    // The PDF page, drawn at the PNG's 96 dots per inch, is the PNG's size (the page's size in
    // whole points may add a pixel), every red point in the same pixel, and the black of lines
    // and labels where the PNG has it but for the edges of the glyphs of another rasterizer.
    const RenderRun back =
        runProgram("pdftoppm", {"-r", "96", "-png", "-singlefile", path("p.pdf"), path("back")});
    ASSERT_EQ(back.status, 0) << back.err;
    const QImage page = imageOf(path("back.png"));
    ASSERT_GE(page.width(), png.width());
    ASSERT_GE(page.height(), png.height());
    EXPECT_LE(page.width(), png.width() + 1);
    EXPECT_LE(page.height(), png.height() + 1);
    const QImage pdf = page.copy(0, 0, png.width(), png.height());
    EXPECT_EQ(differenceCount(pixelsOf(pdf, kRedPixel), red), 0u);
    EXPECT_LE(differenceCount(pixelsOf(pdf, kBlackPixel), black), black.size() / 10);
    // The border is the same but for the reader's smoothing, which spills an eighth of a point or
    // a label at the inner edge into the pixel beside it.
    const auto near = [](QRgb a, QRgb b) {
        return std::abs(qRed(a) - qRed(b)) <= 48 && std::abs(qGreen(a) - qGreen(b)) <= 48 &&
               std::abs(qBlue(a) - qBlue(b)) <= 48;
    };
    for (int x = 0; x < png.width(); ++x) {
        for (const int y : {0, 1, png.height() - 2, png.height() - 1}) {
            EXPECT_TRUE(near(pdf.pixel(x, y), png.pixel(x, y))) << x << ", " << y;
        }
    }

    // The SVG file holds each label as text, each line as a line, and the points as rectangles
    // filled in red over exactly the PNG's red pixels.
    const SvgDrawing svg = readSvg(contentsOf(path("p.svg")));
    // Every label in the order of the trace; only one that starts beyond the area's right or
    // bottom edge, and so shows nothing, is left out.
    const std::vector<std::string> labels = trace.labels();
    std::size_t next = 0;
    for (const std::string &label : svg.labels) {
        while (next < labels.size() && labels[next] != label) {
            ++next;
        }
        EXPECT_LT(next, labels.size()) << "label " << label << " out of order";
        ++next;
    }
    EXPECT_GE(svg.labels.size() + 2, labels.size());
    // Every line of the trace whose ends both fall inside the drawing area is there, and no line
    // is there twice (a mark at the window's far edge falls beyond the area, on no pixel).
    int inside = 0;
    if (const Op *scale = trace.scale()) {
        const double width = png.width() - 4;
        const double height = png.height() - 4;
        const auto in = [&](float x, float y) {
            const double px = (static_cast<double>(x) - scale->numbers[0]) * width /
                              (static_cast<double>(scale->numbers[2]) - scale->numbers[0]);
            const double py = (static_cast<double>(y) - scale->numbers[1]) * height /
                              (static_cast<double>(scale->numbers[3]) - scale->numbers[1]);
            return px >= 0 && px < width && py >= 0 && py < height;
        };
        for (const Op *line : trace.lines()) {
            inside +=
                in(line->numbers[0], line->numbers[1]) && in(line->numbers[2], line->numbers[3])
                    ? 1
                    : 0;
        }
    }
    EXPECT_GE(svg.lines, inside);
    EXPECT_LE(svg.lines, trace.count("Line"));
    EXPECT_EQ(svg.filled, red);
    if (!red.empty()) {
        EXPECT_EQ(svg.fill, "#ff0000");
    }
}

INSTANTIATE_TEST_SUITE_P(
    Presses, VectorPicture,
    ::testing::Values(
        VectorPress{"heaviestPower", {"--window", "Stepen", "--text1", "-3"}},
        VectorPress{"parabola",
                    {"--window", "Kvadrat", "--text1", "1", "--text2", "-2", "--text3", "-3"}},
        VectorPress{"tangent", {"--window", "Trigonometr", "--button", "Command3", "--text1", "2"}},
        VectorPress{"fractionalLabels", {"--window", "Linia", "--text1", "0,5", "--text2", "3"}},
        // A press that ends with a message draws nothing: an empty picture in its frame.
        VectorPress{"refused", {"--window", "Constanta", "--text1", "50"}}),
    RowName());

// A run of points is one path of rectangles, each pixel once: the heaviest press (125,752 points)
// stays small where a shape per point would take megabytes.
// The caption shows the texts as they were typed: an SVG file stays well-formed XML whatever
// they hold, and names its picture with them.
TEST_F(RenderPaper, SvgTitleHoldsAnyTypedTextAsWellFormedXml)
{
    const struct {
        std::string typed;
        std::string shown;
    } cases[] = {{"&1", "&1"}, {"<1>", "<1>"}, {"1\"'", "1\"'"}, {"1\x01", "1?"}, {"]]>", "]]>"}};

    for (const auto &c : cases) {
        const RenderRun run = runRender({"--window", "Linia", "--locale", "C", "--text1", c.typed,
                                         "--text2", "1", "--svg", path("typed.svg")});
        ASSERT_EQ(run.status, 0) << run.err;
        QXmlStreamReader xml(QString::fromStdString(contentsOf(path("typed.svg"))));
        std::string title;
        while (!xml.atEnd()) {
            if (xml.readNext() == QXmlStreamReader::StartElement &&
                xml.name() == QStringLiteral("title")) {
                title = xml.readElementText().toStdString();
            }
        }
        EXPECT_FALSE(xml.hasError()) << c.shown << ": " << xml.errorString().toStdString();
        EXPECT_EQ(title, "y = kx + b, k = " + c.shown + ", b = 1");
    }
}

TEST_F(RenderPaper, TheHeaviestPressIsASmallVectorFile)
{
    const RenderRun run = runRender(
        {"--window", "Stepen", "--text1", "-3", "--svg", path("p.svg"), "--pdf", path("p.pdf")});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_LT(fs::file_size(path("p.svg")), 200'000u);
    EXPECT_LT(fs::file_size(path("p.pdf")), 200'000u);
}

// A picture of at most 256 colours is written with a palette, a picture of more without, and
// either way its pixels are exactly those the image surface draws for the same press.
TEST_F(RenderPaper, PngHasAPaletteAndTheSamePixels)
{
    int argc = 1;
    char name[] = "render-paper-test";
    char *argv[] = {name, nullptr};
    const QGuiApplication application(argc, argv);

    struct Case {
        WindowId window;
        const char *windowName;
        std::vector<std::string> texts;
        int scale;
    };

    int palettes = 0;
    for (const Case &c : {Case{WindowId::Stepen, "Stepen", {"-3"}, 1},
                          Case{WindowId::Kvadrat, "Kvadrat", {"1", "-2", "-3"}, 3},
                          Case{WindowId::Linia, "Linia", {"0,5", "3"}, 2}}) {
        std::vector<std::string> arguments{
            "--window", c.windowName,  "--locale", "ru_RU",
            "--png",    path("p.png"), "--scale",  std::to_string(c.scale)};
        for (std::size_t i = 0; i < c.texts.size(); ++i) {
            arguments.insert(arguments.end(), {"--text" + std::to_string(i + 1), c.texts[i]});
        }
        const RenderRun run = runRender(arguments);
        ASSERT_EQ(run.status, 0) << run.err;
        std::unique_ptr<PlotterRules> rules = makeRules(c.window);
        const PlotterForm &form = rules->form();
        ImageSurface surface(drawingWidthPixels(form), drawingHeightPixels(form), QColor(Qt::white),
                             QColor(Qt::black), defaultLabelFont(), c.scale);
        press(*rules, 0, c.texts, commaLocale(), surface);
        const QImage expected = surface.framed().convertToFormat(QImage::Format_RGB32);
        const QImage written = imageOf(path("p.png"));
        EXPECT_EQ(written.size(), expected.size()) << c.windowName;
        EXPECT_TRUE(written == expected) << c.windowName;
        EXPECT_EQ(written.dotsPerMeterX(), expected.dotsPerMeterX()) << c.windowName;

        std::set<QRgb> colours;
        for (int y = 0; y < expected.height(); ++y) {
            for (int x = 0; x < expected.width(); ++x) {
                colours.insert(expected.pixel(x, y));
            }
        }
        // The colour type in the header: 3 for a palette, 2 for RGB.
        const std::string file = contentsOf(path("p.png"));
        ASSERT_GT(file.size(), 26u);
        EXPECT_EQ(static_cast<int>(file[25]), colours.size() <= 256 ? 3 : 2)
            << c.windowName << ": " << colours.size() << " colours";
        palettes += file[25] == 3 ? 1 : 0;
    }
    EXPECT_GT(palettes, 0);
}

// A batch draws every good line, reports each bad one with its number, and says in its exit
// status that one failed.
TEST_F(RenderPaper, BatchReportsBadLinesAndDrawsTheRest)
{
    const std::string batch = "# a worksheet\n"
                              "--window Stepen --text1 2 --png " +
                              path("one.png") +
                              "\n"
                              "\n"
                              "--window Nowhere --png " +
                              path("two.png") +
                              "\n"
                              "   # an indented comment\n"
                              "--window Linia --text1 '0,5' --text2 \"3\" --svg " +
                              path("three.svg") +
                              "\n"
                              "--window Linia --text1 'unclosed\n"
                              "--window Constanta --text1 7 --png " +
                              path("missing/four.png") +
                              "\n"
                              "--window Constanta --text1 7\n"
                              "--window Constanta --sheet x.pdf --png " +
                              path("five.png") +
                              "\n"
                              "--window Trigonometr --button Command2 --text1 2 --pdf " +
                              path("six.pdf");
    std::ofstream(path("batch.txt")) << batch;
    for (const bool fromStandardInput : {false, true}) {
        for (const char *name : {"one.png", "three.svg", "six.pdf"}) {
            fs::remove(path(name));
        }
        RenderPlace place;
        if (fromStandardInput) {
            place.standardInput = batch;
        }
        const RenderRun run =
            runRender({"--batch", fromStandardInput ? "-" : path("batch.txt")}, place);
        EXPECT_EQ(run.status, 1) << run.err;
        const std::string source = fromStandardInput ? "standard input" : path("batch.txt");
        std::vector<std::string> lines;
        std::size_t start = 0;
        while (start < run.err.size()) {
            const std::size_t end = run.err.find('\n', start);
            lines.push_back(run.err.substr(start, end - start));
            start = end + 1;
        }
        ASSERT_EQ(lines.size(), 5u) << run.err;
        const int numbers[] = {4, 7, 8, 9, 10};
        for (std::size_t i = 0; i < lines.size(); ++i) {
            EXPECT_EQ(lines[i].rfind(
                          "zorvel-render: " + source + ":" + std::to_string(numbers[i]) + ": ", 0),
                      0u)
                << lines[i];
        }
        EXPECT_NE(lines[0].find("unknown window Nowhere"), std::string::npos) << lines[0];
        EXPECT_NE(lines[1].find("not closed"), std::string::npos) << lines[1];
        EXPECT_NE(lines[2].find("missing/four.png"), std::string::npos) << lines[2];
        EXPECT_NE(lines[3].find("no output"), std::string::npos) << lines[3];
        EXPECT_NE(lines[4].find("--sheet"), std::string::npos) << lines[4];
        for (const char *name : {"one.png", "three.svg", "six.pdf"}) {
            EXPECT_GT(fs::file_size(path(name)), 1000u) << name;
        }
        EXPECT_FALSE(fs::exists(path("five.png")));
    }

    const RenderRun missing = runRender({"--batch", path("no-such-batch.txt")});
    EXPECT_EQ(missing.status, 2);
    EXPECT_EQ(std::count(missing.err.begin(), missing.err.end(), '\n'), 1) << missing.err;
}

// A long batch stopped by Ctrl+C (or ended by kill) leaves no temporary file beside its sheet,
// and ends by that signal, as the shell expects of an interrupted program.
TEST_F(RenderPaper, AnInterruptedBatchLeavesNoTemporaryFile)
{
    std::ofstream lesson(path("long.txt"));
    for (int i = 0; i < 5000; ++i) {
        lesson << "--window Trigonometr --button Command3 --text1 " << i % 9 + 1 << '\n';
    }
    lesson.close();
    for (const int signal : {SIGINT, SIGTERM}) {
        const std::string render = ZORVEL_RENDER_PATH;
        const std::string batch = path("long.txt");
        const std::string sheet = path("long.pdf");
        std::vector<char *> argv = {
            const_cast<char *>(render.c_str()), const_cast<char *>("--batch"),
            const_cast<char *>(batch.c_str()),  const_cast<char *>("--sheet"),
            const_cast<char *>(sheet.c_str()),  nullptr};
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
        pid_t child = -1;
        ASSERT_EQ(posix_spawn(&child, render.c_str(), &actions, nullptr, argv.data(), environ), 0);
        posix_spawn_file_actions_destroy(&actions);
        // The sheet's temporary file is made before the first line is drawn.
        const auto temporaries = [&] {
            std::size_t count = 0;
            for (const fs::directory_entry &entry : fs::directory_iterator(m_folder)) {
                count += entry.path().filename().string().rfind(".zorvel-", 0) == 0 ? 1 : 0;
            }
            return count;
        };
        int status = 0;
        while (temporaries() == 0 && waitpid(child, &status, WNOHANG) == 0) {
            usleep(1000);
        }
        ASSERT_EQ(temporaries(), 1u) << "the batch ended before it could be interrupted";
        kill(child, signal);
        ASSERT_EQ(waitpid(child, &status, 0), child);
        EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == signal) << status;
        EXPECT_EQ(temporaries(), 0u);
        EXPECT_FALSE(fs::exists(sheet));
    }
}

// pdftotext's words of a PDF file, one page after another (a form feed between pages).
std::string textOf(const std::string &pdf)
{
    const RenderRun run = runProgram("pdftotext", {"-layout", pdf, "-"});
    EXPECT_EQ(run.status, 0) << run.err;
    return run.out;
}

int pageCount(const std::string &pdf)
{
    const RenderRun run = runProgram("pdfinfo", {pdf});
    EXPECT_EQ(run.status, 0) << run.err;
    const std::size_t at = run.out.find("Pages:");
    return at == std::string::npos ? -1 : std::stoi(run.out.substr(at + 6));
}

// A press that ends with a message still draws its picture, on paper with no message box: a note
// on standard error names the line and the message, and the batch still succeeds.
TEST_F(RenderPaper, BatchNotesEachPictureWhosePressEndsWithAMessage)
{
    const std::string batch = "--window Kvadrat --text1 0 --text2 1 --text3 2\n"
                              "--window Linia --text1 1 --text2 2\n"
                              "# the box k cannot be read\n"
                              "--window Linia --text1 x --text2 2 --png " +
                              path("unread.png") + "\n";
    std::ofstream(path("messages.txt")) << batch;
    const RenderRun run = runRender(
        {"--batch", path("messages.txt"), "--locale", "C", "--sheet", path("messages.pdf")});
    EXPECT_EQ(run.status, 0) << run.err;
    const std::string source = "zorvel-render: " + path("messages.txt") + ":";
    EXPECT_EQ(run.err, source +
                           "1: note: the press ends with the message «Коэффициент a не должен "
                           "быть равен нулю!»\n" +
                           source +
                           "4: note: the press ends with the message «Введите число в поле k, "
                           "например 1.5»\n");
    EXPECT_EQ(pageCount(path("messages.pdf")), 1);
    EXPECT_GT(fs::file_size(path("unread.png")), 100u);

    // A line that only traces has the message in its trace, and needs no note.
    std::ofstream(path("traced.txt")) << "--window Linia --text1 x --trace\n";
    const RenderRun traced = runRender({"--batch", path("traced.txt"), "--locale", "C"});
    EXPECT_EQ(traced.status, 0) << traced.err;
    EXPECT_TRUE(traced.err.empty()) << traced.err;
    EXPECT_NE(traced.out.find("Message"), std::string::npos) << traced.out;
}

TEST_F(RenderPaper, SheetLaysTheBatchOutOnPagesWithCaptions)
{
    // Fourteen pictures, twelve to a page: two pages, the title on each.
    std::string batch;
    std::vector<std::string> captions;
    for (int k = 1; k <= 7; ++k) {
        batch += "--window Stepen --text1 " + std::to_string(k - 4) + "\n";
        captions.push_back("y = xⁿ, n = " + std::string(k < 4 ? "\u2212" : "") +
                           std::to_string(std::abs(k - 4)));
        batch += "--window Kvadrat --text1 1 --text2 " + std::to_string(k) + " --text3 -3\n";
        captions.push_back("y = ax² + bx + c, a = 1, b = " + std::to_string(k) + ", c = \u22123");
    }
    std::ofstream(path("lesson.txt")) << batch;
    const RenderRun run =
        runRender({"--batch", path("lesson.txt"), "--sheet", path("lesson.pdf"), "--columns", "3",
                   "--rows", "4", "--title", "Урок 5: степени и параболы"});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_TRUE(run.err.empty()) << run.err;
    EXPECT_EQ(pageCount(path("lesson.pdf")), 2);
    const std::string text = textOf(path("lesson.pdf"));
    const std::size_t pageBreak = text.find('\f');
    ASSERT_NE(pageBreak, std::string::npos);
    for (const std::string &page : {text.substr(0, pageBreak), text.substr(pageBreak)}) {
        EXPECT_NE(page.find("Урок 5: степени и параболы"), std::string::npos);
    }
    // Each caption once, the first twelve on the first page.
    for (std::size_t i = 0; i < captions.size(); ++i) {
        const std::size_t at = text.find(captions[i]);
        EXPECT_NE(at, std::string::npos) << captions[i];
        EXPECT_EQ(text.find(captions[i], at + 1), std::string::npos) << captions[i];
        EXPECT_EQ(at < pageBreak, i < 12) << captions[i];
    }

    // A sheet needs a batch, its layout a sheet; and one that cannot be written fails whole.
    for (const auto &arguments : std::vector<std::vector<std::string>>{
             {"--sheet", path("x.pdf")},
             {"--batch", path("lesson.txt"), "--columns", "2"},
             {"--batch", path("lesson.txt"), "--sheet", path("x.pdf"), "--rows", "9"},
             {"--batch", path("lesson.txt"), "--window", "Stepen"},
             {"--batch", path("lesson.txt"), "--sheet", "/dev/full"},
             {"--batch", path("lesson.txt"), "--sheet", path("missing/x.pdf")}}) {
        const RenderRun refused = runRender(arguments);
        EXPECT_EQ(refused.status, 2) << arguments.back();
        EXPECT_EQ(std::count(refused.err.begin(), refused.err.end(), '\n'), 1) << refused.err;
        EXPECT_FALSE(fs::exists(path("x.pdf")));
    }

    // No output replaces the batch file it comes from, by any name: the lesson stays.
    fs::create_symlink(path("lesson.txt"), path("lesson-link.pdf"));
    const RenderRun onItself =
        runRender({"--batch", path("lesson.txt"), "--sheet", path("lesson-link.pdf")});
    EXPECT_EQ(onItself.status, 2);
    EXPECT_NE(onItself.err.find("batch file itself"), std::string::npos) << onItself.err;
    std::ofstream(path("self.txt"))
        << "--window Stepen --text1 2 --png " << path("self.txt")
        << "\n--window Stepen --text1 3 --png " << path("three.png") << "\n";
    const RenderRun lineOnItself = runRender({"--batch", m_folder.string() + "/./self.txt"});
    EXPECT_EQ(lineOnItself.status, 1);
    EXPECT_NE(lineOnItself.err.find(":1: cannot write"), std::string::npos) << lineOnItself.err;
    EXPECT_GT(fs::file_size(path("three.png")), 100u);
    EXPECT_EQ(contentsOf(path("lesson.txt")), batch);
    EXPECT_EQ(contentsOf(path("self.txt")).rfind("--window Stepen", 0), 0u);
}

} // namespace
} // namespace zorvel::test

// zorvel-render's pictures for paper: the SVG and PDF pictures against the PNG one, drawn by the
// same routine (the PDF read back with pdftoppm, the SVG parsed), their sizes, the PNG's palette,
// and whole worksheets: batches with their bad lines, and sheets read back with pdfinfo and
// pdftotext.

#include "paint/image_surface.h"
#include "plotters/press.h"
#include "plotters/registry.h"
#include "tests/render/run_render.h"
#include "tests/support/file_bytes.h"
#include "tests/support/paint/pixels.h"
#include "tests/support/param_name.h"
#include "tests/support/scratch_test.h"
#include "tests/support/trace_reader.h"

#include <QGuiApplication>
#include <QImage>
#include <QRegularExpression>
#include <QString>
#include <QXmlStreamReader>

#include <algorithm>
#include <csignal>
#include <cstring>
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

using RenderPaper = ScratchTest;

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

void PrintTo(const VectorPress &row, std::ostream *out)
{
    printRow(out, row.name, {"press"}, row.press);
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
    const ProcessRun run = runRender(arguments);
    ASSERT_EQ(run.status, 0) << run.err;
    const ParsedTrace trace = parsedTrace(run.out);
    const QImage png = imageOf(path("p.png"));
    const std::set<std::pair<int, int>> red = pixelsOf(png, kRedPixel);
    const std::set<std::pair<int, int>> black = pixelsOf(png, kBlackPixel);

    // The PDF page, drawn at the PNG's 96 dots per inch, is the PNG's size (the page's size in
    // whole points may add a pixel), every red point in the same pixel, and the black of lines
    // and labels where the PNG has it but for the edges of the glyphs of another rasterizer.
    const ProcessRun back =
        runProcess({"pdftoppm", "-r", "96", "-png", "-singlefile", path("p.pdf"), path("back")});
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
        const ProcessRun run = runRender({"--window", "Linia", "--locale", "C", "--text1", c.typed,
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
        // The box k cannot be read, so neither is b: the caption repeats both as typed.
        EXPECT_EQ(title, "y = kx + b, k = ? (введено " + c.shown + "), b = ? (введено 1)");
    }
}

TEST_F(RenderPaper, TheHeaviestPressIsASmallVectorFile)
{
    const ProcessRun run = runRender(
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
        const ProcessRun run = runRender(arguments);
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
        ProcessPlace place;
        if (fromStandardInput) {
            place.standardInput = batch;
        }
        const ProcessRun run =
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
        // Line 6's k = 0,5 is read in the C locale as 5: a note says so, and the last line
        // names it again.
        ASSERT_EQ(lines.size(), 7u) << run.err;
        EXPECT_EQ(
            lines[6].rfind("zorvel-render: " + source + ": a box of line 6 was read in part", 0),
            0u)
            << lines[6];
        lines.pop_back();
        const int numbers[] = {4, 6, 7, 8, 9, 10};
        for (std::size_t i = 0; i < lines.size(); ++i) {
            EXPECT_EQ(lines[i].rfind(
                          "zorvel-render: " + source + ":" + std::to_string(numbers[i]) + ": ", 0),
                      0u)
                << lines[i];
        }
        EXPECT_NE(lines[0].find("unknown window Nowhere"), std::string::npos) << lines[0];
        EXPECT_NE(lines[1].find("note: k прочитано как 5"), std::string::npos) << lines[1];
        EXPECT_NE(lines[2].find("not closed"), std::string::npos) << lines[2];
        EXPECT_NE(lines[3].find("missing/four.png"), std::string::npos) << lines[3];
        EXPECT_NE(lines[4].find("no output"), std::string::npos) << lines[4];
        EXPECT_NE(lines[5].find("--sheet"), std::string::npos) << lines[5];
        for (const char *name : {"one.png", "three.svg", "six.pdf"}) {
            EXPECT_GT(fs::file_size(path(name)), 1000u) << name;
        }
        EXPECT_FALSE(fs::exists(path("five.png")));
    }

    const ProcessRun missing = runRender({"--batch", path("no-such-batch.txt")});
    EXPECT_EQ(missing.status, 2);
    EXPECT_EQ(std::count(missing.err.begin(), missing.err.end(), '\n'), 1) << missing.err;
}

// A lone CR ends a line as LF and CR LF do, so that a file saved with old line ends is as many
// presses as it has lines, numbered as an editor shows them.
TEST_F(RenderPaper, EveryLineEndEndsABatchLine)
{
    std::ofstream(path("ends.txt"), std::ios::binary)
        << "--window Stepen --text1 2 --png " << path("one.png") << "\r"
        << "--window Nowhere --trace\r\n"
        << "--window Stepen --text1 3 --png " << path("two.png") << "\n"
        << "\r"
        << "--window Nothing --trace";
    const ProcessRun run = runRender({"--batch", path("ends.txt")});
    EXPECT_EQ(run.status, 1);
    const std::string source = "zorvel-render: " + path("ends.txt");
    const std::string kWindowList =
        ": the windows are Constanta, Linia, Stepen, Kvadrat, Pokazatel, Logarifm, Trigonometr, or "
        "as the menu names them (\"Квадратичная функция\")";
    EXPECT_EQ(run.err, source + ":2: unknown window Nowhere" + kWindowList + "\n" + source +
                           ":5: unknown window Nothing" + kWindowList + "\n");
    EXPECT_GT(fs::file_size(path("one.png")), 100u);
    EXPECT_GT(fs::file_size(path("two.png")), 100u);
}

// What a call or a line would lose without a word: an option given twice (the first value would be
// overridden), two outputs naming one file (the later would replace the earlier).
struct LostWork {
    const char *name;
    std::vector<std::string> arguments; // a leading "@" stands for the scratch folder
    const char *said;                   // the reason, "@" again for the folder
};

void PrintTo(const LostWork &row, std::ostream *out)
{
    *out << row.name;
}

class RenderLostWork : public RenderPaper, public ::testing::WithParamInterface<LostWork>
{
protected:
    std::string placed(const std::string &text) const
    {
        const std::size_t at = text.find('@');
        return at == std::string::npos
                   ? text
                   : text.substr(0, at) + m_folder.string() + text.substr(at + 1);
    }
};

// Refused as a call (exit status 2) and as a line of a batch (that line alone), naming what is
// wrong; nothing is written.
TEST_P(RenderLostWork, IsRefusedOnTheCommandLineAndOnABatchLine)
{
    const LostWork &c = GetParam();
    std::ofstream(path("real.svg")) << "a picture drawn before";
    fs::create_symlink(path("real.svg"), path("link.pdf"));
    std::vector<std::string> arguments;
    std::string line;
    for (const std::string &argument : c.arguments) {
        arguments.push_back(placed(argument));
        line += arguments.back() + ' ';
    }
    const ProcessRun call = runRender(arguments);
    EXPECT_EQ(call.status, 2);
    EXPECT_EQ(call.err, "zorvel-render: " + placed(c.said) + '\n');
    EXPECT_TRUE(call.out.empty());

    std::ofstream(path("lines.txt")) << line << "\n--window Stepen --text1 2 --trace\n";
    const ProcessRun batch = runRender({"--batch", path("lines.txt")});
    EXPECT_EQ(batch.status, 1);
    EXPECT_EQ(batch.err, "zorvel-render: " + path("lines.txt") + ":1: " + placed(c.said) + '\n');
    EXPECT_FALSE(batch.out.empty());

    EXPECT_EQ(m_folder.names(), (std::set<std::string>{"lines.txt", "link.pdf", "real.svg"}));
    EXPECT_EQ(contentsOf(path("real.svg")), "a picture drawn before");
}

INSTANTIATE_TEST_SUITE_P(
    Calls, RenderLostWork,
    ::testing::Values(
        LostWork{"textTwice",
                 {"--window", "Stepen", "--text1", "2", "--text1", "3", "--png", "@/p.png"},
                 "--text1 is given twice"},
        LostWork{"windowTwice",
                 {"--window", "Stepen", "--png", "@/p.png", "--window", "Linia"},
                 "--window is given twice"},
        LostWork{
            "traceTwice", {"--window", "Stepen", "--trace", "--trace"}, "--trace is given twice"},
        LostWork{"pngTwice",
                 {"--window", "Stepen", "--png", "@/p.png", "--png", "@/q.png"},
                 "--png is given twice"},
        LostWork{"pictureAndVectorsInOneFile",
                 {"--window", "Stepen", "--png", "@/same.png", "--svg", "@/same.png"},
                 "--png and --svg name the same file @/same.png"},
        LostWork{"oneFileSpeltTwoWays",
                 {"--window", "Stepen", "--png", "@/same.png", "--pdf", "@/./same.png"},
                 "--png and --pdf name the same file @/./same.png"},
        LostWork{"oneFileByALink",
                 {"--window", "Stepen", "--svg", "@/real.svg", "--pdf", "@/link.pdf"},
                 "--svg and --pdf name the same file @/link.pdf"}),
    RowName());

// Whether a file without a name can be made in `folder`: then even SIGKILL leaves nothing.
bool hasUnnamedFiles(const fs::path &folder)
{
    const int probe = open(folder.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0600);
    if (probe < 0) {
        return false;
    }
    close(probe);
    return true;
}

// A long batch ended by a signal while its sheet and its lines are under way leaves nothing of
// them in the folder, whatever the signal, and the process ends by that signal. The signal is sent
// once the first line's note is on standard error: the sheet is open by then.
TEST_F(RenderPaper, AnInterruptedBatchLeavesNoTemporaryFile)
{
    std::ofstream lesson(path("long.txt"));
    lesson << "--window Kvadrat --text1 0 --text2 1 --text3 2 --png " << path("first.png") << '\n';
    for (int i = 0; i < 5000; ++i) {
        lesson << "--window Trigonometr --button Command3 --text1 " << i % 9 + 1 << '\n';
    }
    lesson.close();
    std::vector<int> endings{SIGINT, SIGTERM, SIGHUP, SIGQUIT, SIGUSR1, SIGALRM, SIGXCPU};
    if (hasUnnamedFiles(m_folder.path())) {
        endings.push_back(SIGKILL);
    }
    for (const int signal : endings) {
        SCOPED_TRACE(strsignal(signal));
        for (const fs::directory_entry &entry : fs::directory_iterator(m_folder.path())) {
            if (entry.path().filename() != "long.txt") {
                fs::remove(entry.path());
            }
        }
        const std::string render = ZORVEL_RENDER_PATH;
        const std::string batch = path("long.txt");
        const std::string sheet = path("long.pdf");
        std::vector<char *> argv = {
            const_cast<char *>(render.c_str()), const_cast<char *>("--batch"),
            const_cast<char *>(batch.c_str()),  const_cast<char *>("--sheet"),
            const_cast<char *>(sheet.c_str()),  nullptr};
        int errors[2];
        ASSERT_EQ(pipe2(errors, O_CLOEXEC), 0);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, errors[1], STDERR_FILENO);
        pid_t child = -1;
        const int spawned =
            posix_spawn(&child, render.c_str(), &actions, nullptr, argv.data(), environ);
        posix_spawn_file_actions_destroy(&actions);
        close(errors[1]);
        ASSERT_EQ(spawned, 0);
        std::string said;
        char buffer[4096];
        ssize_t n = 0;
        while (said.find("note:") == std::string::npos &&
               (n = read(errors[0], buffer, sizeof buffer)) > 0) {
            said.append(buffer, static_cast<std::size_t>(n));
        }
        kill(child, signal);
        close(errors[0]);
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        EXPECT_NE(said.find("long.txt:1: note:"), std::string::npos)
            << "the batch ended before it could be interrupted: " << said;
        EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == signal) << status;
        // The first line's picture is complete and in place; nothing else is.
        EXPECT_EQ(m_folder.names(), (std::set<std::string>{"first.png", "long.txt"}));
    }
}

// pdftotext's words of a PDF file, one page after another (a form feed between pages).
std::string textOf(const std::string &pdf)
{
    const ProcessRun run = runProcess({"pdftotext", "-layout", pdf, "-"});
    EXPECT_EQ(run.status, 0) << run.err;
    return run.out;
}

int pageCount(const std::string &pdf)
{
    const ProcessRun run = runProcess({"pdfinfo", pdf});
    EXPECT_EQ(run.status, 0) << run.err;
    const std::size_t at = run.out.find("Pages:");
    return at == std::string::npos ? -1 : std::stoi(run.out.substr(at + 6));
}

// A press that ends with a message still draws its picture, on paper with no message box: its
// sheet cell shows the message inside its frame, a note on standard error names the line and the
// message, and one summary line names every such line and gives the batch the status 1.
TEST_F(RenderPaper, BatchNotesEachPictureWhosePressEndsWithAMessage)
{
    const std::string batch = "--window Kvadrat --text1 0 --text2 1 --text3 2\n"
                              "--window Linia --text1 1 --text2 2\n"
                              "# the box k cannot be read\n"
                              "--window Linia --text1 x --text2 2 --png " +
                              path("unread.png") + "\n";
    std::ofstream(path("messages.txt")) << batch;
    const ProcessRun run = runRender(
        {"--batch", path("messages.txt"), "--locale", "C", "--sheet", path("messages.pdf")});
    EXPECT_EQ(run.status, 1) << run.err;
    const std::string source = "zorvel-render: " + path("messages.txt") + ":";
    EXPECT_EQ(run.err, source +
                           "1: note: the press ends with the message «Коэффициент a не должен "
                           "быть равен нулю!»\n" +
                           source +
                           "4: note: the press ends with the message «Введите число в поле k, "
                           "например 1.5»\n" +
                           "zorvel-render: " + path("messages.txt") +
                           ": the presses of lines 1 and 4 end with a message\n");
    EXPECT_EQ(pageCount(path("messages.pdf")), 1);
    // A message wraps in its box: its words are read with one blank between them.
    std::string text;
    for (const char c : textOf(path("messages.pdf"))) {
        const bool blank = c == ' ' || c == '\n';
        if (!blank || (!text.empty() && text.back() != ' ')) {
            text += blank ? ' ' : c;
        }
    }
    // (A tick label beside the box may stand between its lines.)
    EXPECT_NE(text.find("Коэффициент a не должен быть"), std::string::npos) << text;
    EXPECT_NE(text.find("равен нулю!"), std::string::npos) << text;
    EXPECT_NE(text.find("Введите число в поле k, например 1.5"), std::string::npos) << text;
    EXPECT_GT(fs::file_size(path("unread.png")), 100u);

    // A line that only traces has the message in its trace, and needs no note.
    std::ofstream(path("traced.txt")) << "--window Linia --text1 x --trace\n";
    const ProcessRun traced = runRender({"--batch", path("traced.txt"), "--locale", "C"});
    EXPECT_EQ(traced.status, 0) << traced.err;
    EXPECT_TRUE(traced.err.empty()) << traced.err;
    EXPECT_NE(traced.out.find("Message"), std::string::npos) << traced.out;
}

// A box read but not whole is said on standard error, for a call as for a batch line (with its
// line), whatever the outputs; the press is carried out all the same.
TEST_F(RenderPaper, ABoxReadInPartIsNoted)
{
    const std::string note = "note: k прочитано как 5: «,» здесь разделяет разряды; дробную часть "
                             "отделяйте знаком «.» (1.5)\n";
    const ProcessRun call = runRender(
        {"--window", "Linia", "--locale", "C", "--text1", "0,5", "--text2", "3", "--trace"});
    EXPECT_EQ(call.status, 0) << call.err;
    EXPECT_EQ(call.err, "zorvel-render: " + note);

    std::ofstream(path("read.txt")) << "--window Linia --text1 1 --text2 3\n"
                                       "--window Linia --text1 0,5 --text2 3\n";
    const ProcessRun batch =
        runRender({"--batch", path("read.txt"), "--locale", "C", "--sheet", path("read.pdf")});
    EXPECT_EQ(batch.status, 0) << batch.err;
    EXPECT_EQ(batch.err, "zorvel-render: " + path("read.txt") + ":2: " + note);
    // The caption under the picture says what was typed.
    EXPECT_NE(textOf(path("read.pdf")).find("k = 5 (введено 0,5)"), std::string::npos);
}

TEST_F(RenderPaper, SheetLaysTheBatchOutOnPagesWithCaptions)
{
    // Fourteen pictures, twelve to a page: two pages, the title on each.
    std::string batch;
    std::vector<std::string> captions;
    // Powers from −3 to 5 but 1 and 2, so that no caption is the start of another ("y = x²").
    const char *const kSuperscript[] = {"⁰", "¹", "²", "³", "⁴", "⁵"};
    for (int k = 1; k <= 7; ++k) {
        const int n = k <= 4 ? k - 4 : k - 2;
        batch += "--window Stepen --text1 " + std::to_string(n) + "\n";
        captions.push_back("y = x" + std::string(n < 0 ? "⁻" : "") + kSuperscript[std::abs(n)]);
        batch += "--window Kvadrat --text1 1 --text2 " + std::to_string(k) + " --text3 -3\n";
        captions.push_back("y = x² + " + (k == 1 ? std::string() : std::to_string(k)) +
                           "x \u2212 3");
    }
    std::ofstream(path("lesson.txt")) << batch;
    const ProcessRun run =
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
        const ProcessRun refused = runRender(arguments);
        EXPECT_EQ(refused.status, 2) << arguments.back();
        EXPECT_EQ(std::count(refused.err.begin(), refused.err.end(), '\n'), 1) << refused.err;
        EXPECT_FALSE(fs::exists(path("x.pdf")));
    }

    // No output replaces the batch file it comes from, by any name: the lesson stays.
    fs::create_symlink(path("lesson.txt"), path("lesson-link.pdf"));
    const ProcessRun onItself =
        runRender({"--batch", path("lesson.txt"), "--sheet", path("lesson-link.pdf")});
    EXPECT_EQ(onItself.status, 2);
    EXPECT_NE(onItself.err.find("batch file itself"), std::string::npos) << onItself.err;
    std::ofstream(path("self.txt"))
        << "--window Stepen --text1 2 --png " << path("self.txt")
        << "\n--window Stepen --text1 3 --png " << path("three.png") << "\n";
    const ProcessRun lineOnItself = runRender({"--batch", m_folder.string() + "/./self.txt"});
    EXPECT_EQ(lineOnItself.status, 1);
    EXPECT_NE(lineOnItself.err.find(":1: cannot write"), std::string::npos) << lineOnItself.err;
    EXPECT_GT(fs::file_size(path("three.png")), 100u);
    EXPECT_EQ(contentsOf(path("lesson.txt")), batch);
    EXPECT_EQ(contentsOf(path("self.txt")).rfind("--window Stepen", 0), 0u);
}

// A batch read from standard input that a shell opened on a file is that file too: neither the
// sheet nor a line's picture replaces it.
// A worksheet fed through standard input is drawn as it comes: the first line's picture is there
// before the second line is written (the feeding shell waits for it, ten seconds at most).
TEST_F(RenderPaper, StandardInputIsDrawnAsItComes)
{
    const std::string feed =
        "{ echo '--window Stepen --text1 2 --png one.png'; i=0;"
        " while [ ! -s one.png ] && [ $i -lt 200 ]; do sleep 0.05; i=$((i+1)); done;"
        " [ -s one.png ] && echo seen > seen.txt;"
        " printf '%s\\r' '--window Stepen --text1 3 --png two.png'; } | exec \"$@\"";
    const ProcessRun run = runRenderInShell(feed, {"--batch", "-"}, m_folder.string());
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_TRUE(fs::exists(m_folder / "seen.txt")) << "the first line waited for the end of input";
    EXPECT_GT(fs::file_size(m_folder / "two.png"), 1000u);
}

TEST_F(RenderPaper, NoOutputReplacesTheFileStandardInputReads)
{
    const std::string batch = "--window Stepen --text1 2 --png lesson.txt\n"
                              "--window Stepen --text1 3 --png three.png\n";
    std::ofstream(path("lesson.txt")) << batch;
    // A sheet's name ends in .pdf: here the batch's own.
    std::ofstream(path("lesson.pdf")) << batch;
    const ProcessRun sheet = runRenderInShell(
        "exec \"$@\" < lesson.pdf", {"--batch", "-", "--sheet", "./lesson.pdf"}, m_folder.string());
    EXPECT_EQ(sheet.status, 2);
    EXPECT_EQ(sheet.err, "zorvel-render: cannot write ./lesson.pdf: it is the batch file itself\n");
    EXPECT_EQ(contentsOf(path("lesson.pdf")), batch);
    EXPECT_FALSE(fs::exists(path("three.png")));

    const ProcessRun lines =
        runRenderInShell("exec \"$@\" < lesson.txt", {"--batch", "-"}, m_folder.string());
    EXPECT_EQ(lines.status, 1);
    EXPECT_EQ(lines.err, "zorvel-render: standard input:1: cannot write lesson.txt: it is the "
                         "batch file itself\n");
    EXPECT_EQ(contentsOf(path("lesson.txt")), batch);
    EXPECT_GT(fs::file_size(path("three.png")), 100u);
}

// A line's picture is not written where the batch's sheet goes: the sheet would replace it.
TEST_F(RenderPaper, NoLineWritesItsPictureOnTheSheet)
{
    std::ofstream(path("lines.txt")) << "--window Stepen --text1 2 --png " << path("sheet.pdf")
                                     << "\n--window Stepen --text1 3\n";
    const ProcessRun run = runRender({"--batch", path("lines.txt"), "--sheet", path("sheet.pdf")});
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err, "zorvel-render: " + path("lines.txt") +
                           ":1: --png and --sheet name the same file " + path("sheet.pdf") + '\n');
    EXPECT_EQ(pageCount(path("sheet.pdf")), 1);
}

} // namespace
} // namespace zorvel::test

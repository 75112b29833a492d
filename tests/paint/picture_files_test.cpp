// The files of a picture, one writer per kind of the output table: each writes its own kind, a
// PNG says its dots per metre and is drawn at its scale in its style (or is the window's own
// image where one is given), and a PDF on squared paper is at the scale and with the grid the
// coordinate window gives.

#include "paint/image_surface.h"
#include "paint/painter_surface.h"
#include "paint/picture_files.h"
#include "surface/output_kind.h"
#include "tests/support/param_name.h"

#include <QImage>

#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>
#include <optional>
#include <ostream>
#include <random>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace zorvel::test
{
namespace
{

constexpr int kWidth = 260;
constexpr int kHeight = 260;

// Axes of a 26 x 26 window and a few points of a curve.
void drawAxes(PlotSurface &surface)
{
    surface.Cls();
    surface.Scale(-13, 13, 13, -13);
    surface.Line(-13, 0, 13, 0);
    surface.Line(0, 13, 0, -13);
    surface.PSet(1, 1, kRed);
    surface.PSet(2, 4, kRed);
}

PaperPicture axesPicture()
{
    return PaperPicture{kWidth,    kHeight,  QColor(Qt::lightGray), QColor(Qt::black), drawAxes,
                        QString(), QString()};
}

QImage decoded(const std::optional<QByteArray> &bytes)
{
    EXPECT_TRUE(bytes.has_value());
    return bytes ? QImage::fromData(*bytes, "PNG").convertToFormat(QImage::Format_RGB32) : QImage();
}

// The first bytes of a file of each kind, as its format fixes them.
std::string_view signatureOf(OutputKind kind)
{
    switch (kind) {
    case OutputKind::Png:
        return "\x89PNG\r\n\x1a\n";
    case OutputKind::Svg:
        return "<?xml";
    case OutputKind::Pdf:
        return "%PDF-";
    case OutputKind::Wav:
        break;
    }
    return {};
}

TEST(PictureFiles, EachKindIsWrittenByItsOwnWriter)
{
    for (const OutputKindRow &row : kOutputKinds) {
        if (row.source != OutputSource::Picture) {
            continue;
        }
        const std::optional<QByteArray> bytes =
            pictureFile(row.kind, axesPicture(), PictureFileSettings{});
        ASSERT_TRUE(bytes.has_value()) << row.name;
        const std::string_view signature = signatureOf(row.kind);
        ASSERT_FALSE(signature.empty()) << row.name << " has no signature in this test";
        EXPECT_EQ(std::string_view(bytes->constData(), static_cast<std::size_t>(bytes->size()))
                      .substr(0, signature.size()),
                  signature)
            << row.name;
    }
}

struct DotsCase {
    const char *name;
    int scale;
    int dotsPerMetre; // 96 dots per inch times the scale, rounded: 96 / 0.0254 = 3779.53
};

void PrintTo(const DotsCase &row, std::ostream *out)
{
    printRow(out, row.name, {"scale", "dotsPerMetre"}, row.scale, row.dotsPerMetre);
}

class PngDots : public ::testing::TestWithParam<DotsCase>
{
};

// Both styles of PNG say the same resolution for a scale, and are that many times the size.
TEST_P(PngDots, AreNinetySixToTheInchTimesTheScale)
{
    const DotsCase &c = GetParam();
    EXPECT_EQ(dotsPerMetre(c.scale), c.dotsPerMetre);
    for (const PictureStyle style : {PictureStyle::Window, PictureStyle::Print}) {
        PictureFileSettings settings;
        settings.style = style;
        settings.scale = c.scale;
        const std::optional<QByteArray> bytes =
            pictureFile(OutputKind::Png, axesPicture(), settings);
        ASSERT_TRUE(bytes.has_value());
        const QImage image = QImage::fromData(*bytes, "PNG");
        EXPECT_EQ(image.dotsPerMeterX(), c.dotsPerMetre);
        EXPECT_EQ(image.dotsPerMeterY(), c.dotsPerMetre);
        EXPECT_EQ(image.width(), (kWidth + 2 * kSurfaceBorderPixels) * c.scale);
        EXPECT_EQ(image.height(), (kHeight + 2 * kSurfaceBorderPixels) * c.scale);
    }
}

INSTANTIATE_TEST_SUITE_P(Scales, PngDots,
                         ::testing::Values(DotsCase{"one", 1, 3780}, DotsCase{"two", 2, 7559},
                                           DotsCase{"three", 3, 11339},
                                           DotsCase{"eight", 8, 30236}),
                         RowName());

TEST(PictureFiles, PngIsTheWindowsImageOrTheReplayInItsStyle)
{
    const PaperPicture picture = axesPicture();
    ImageSurface window(kWidth, kHeight, picture.back, picture.fore, defaultLabelFont(), 2);
    drawAxes(window);
    const QImage framed = window.framed().convertToFormat(QImage::Format_RGB32);

    PictureFileSettings drawn;
    drawn.scale = 2;
    EXPECT_TRUE(decoded(pictureFile(OutputKind::Png, picture, drawn)) == framed);

    // An image given is written as it is, whatever the scale or style asked.
    ImageSurface other(kWidth, kHeight, QColor(Qt::yellow), picture.fore, defaultLabelFont());
    other.Cls();
    PictureFileSettings shown;
    shown.shown = other.framed();
    shown.style = PictureStyle::Print;
    shown.scale = 3;
    EXPECT_TRUE(decoded(pictureFile(OutputKind::Png, picture, shown)) ==
                other.framed().convertToFormat(QImage::Format_RGB32));

    // The print style is on white and is another picture than the window's.
    PictureFileSettings print;
    print.style = PictureStyle::Print;
    print.scale = 2;
    const QImage printed = decoded(pictureFile(OutputKind::Png, picture, print));
    EXPECT_EQ(printed.size(), framed.size());
    EXPECT_FALSE(printed == framed);
    EXPECT_EQ(printed.pixel(printed.width() / 4, printed.height() / 4), qRgb(255, 255, 255));
    EXPECT_NE(framed.pixel(framed.width() / 4, framed.height() / 4), qRgb(255, 255, 255));
}

// The palette a PNG of `image` must carry: its colours made opaque, in the order they are first
// met row by row, or nothing where there are more than 256.
std::optional<std::vector<QRgb>> firstMetColours(const QImage &image)
{
    std::vector<QRgb> colours;
    for (int y = 0; y < image.height(); ++y) {
        const QRgb *row = reinterpret_cast<const QRgb *>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            const QRgb colour = row[x] | 0xFF000000u;
            if (std::find(colours.begin(), colours.end(), colour) == colours.end()) {
                colours.push_back(colour);
            }
        }
    }
    return colours.size() <= 256 ? std::optional(colours) : std::nullopt;
}

// The colours of the file's palette chunk, in its order; nothing when it has none.
std::optional<std::vector<QRgb>> paletteChunk(const QByteArray &file)
{
    const qsizetype at = file.indexOf("PLTE");
    if (at < 4) {
        return std::nullopt;
    }
    const auto byte = [&](qsizetype i) {
        return static_cast<unsigned>(static_cast<uchar>(file[i]));
    };
    const unsigned length =
        byte(at - 4) << 24 | byte(at - 3) << 16 | byte(at - 2) << 8 | byte(at - 1);
    std::vector<QRgb> colours;
    for (unsigned i = 0; i + 2 < length; i += 3) {
        const qsizetype c = at + 4 + static_cast<qsizetype>(i);
        colours.push_back(qRgb(static_cast<int>(byte(c)), static_cast<int>(byte(c + 1)),
                               static_cast<int>(byte(c + 2))));
    }
    return colours;
}

// An RGB32 image `width` pixels across of the rows given, each a list of (colour, run length)
// whose lengths add up to the width.
QImage imageOfRuns(int width, const std::vector<std::vector<std::pair<QRgb, int>>> &rows)
{
    QImage image(width, static_cast<int>(rows.size()), QImage::Format_RGB32);
    for (int y = 0; y < image.height(); ++y) {
        QRgb *row = reinterpret_cast<QRgb *>(image.scanLine(y));
        int x = 0;
        for (const auto &[colour, length] : rows[static_cast<std::size_t>(y)]) {
            std::fill(row + x, row + x + length, colour);
            x += length;
        }
        EXPECT_EQ(x, width);
    }
    return image;
}

// Every pixel its own colour, `count` colours from a steady walk through the colour cube.
QImage everyPixelAnother(int width, int count)
{
    QImage image(width, (count + width - 1) / width, QImage::Format_RGB32);
    image.fill(Qt::white);
    for (int i = 0; i < count; ++i) {
        image.setPixel(i % width, i / width, qRgb(i * 7 % 256, i * 13 % 256, i / 256 * 50));
    }
    return image;
}

// A seeded picture of runs: colours from a pool of `colours`, runs of 1 to 11 pixels, and about
// every other row the row above again.
QImage seededRuns(unsigned seed, int width, int height, int colours)
{
    std::mt19937 random(seed);
    QImage image(width, height, QImage::Format_RGB32);
    for (int y = 0; y < height; ++y) {
        QRgb *row = reinterpret_cast<QRgb *>(image.scanLine(y));
        if (y > 0 && random() % 2 == 0) {
            std::copy_n(reinterpret_cast<const QRgb *>(image.constScanLine(y - 1)), width, row);
            continue;
        }
        for (int x = 0; x < width;) {
            const int length = std::min(width - x, static_cast<int>(1 + random() % 11));
            const unsigned pick = static_cast<unsigned>(random() % static_cast<unsigned>(colours));
            std::fill(row + x, row + x + length, qRgb(pick % 16 * 17, pick / 16 * 17, 99));
            x += length;
        }
    }
    return image;
}

struct PaletteCase {
    const char *name;
    QImage image;
};

// A window's image of at most 256 colours is written with a palette of exactly its colours in the
// order they are first met (so the bytes follow from the pixels alone), one of more in RGB, and
// either way it reads back pixel for pixel; a pixel whose unused alpha byte is not set is the
// same colour as the opaque one.
TEST(PictureFiles, PngPaletteIsThePixelsColoursInTheOrderMet)
{
    const QRgb red = qRgb(255, 0, 0);
    const QRgb blue = qRgb(0, 0, 255);
    const QRgb redUnset = red & 0x00FFFFFFu;
    std::vector<PaletteCase> cases = {
        {"one colour", imageOfRuns(5, {{{red, 5}}, {{red, 5}}})},
        {"runs across fours and row ends", imageOfRuns(7, {{{red, 3}, {blue, 4}},
                                                           {{blue, 1}, {red, 5}, {blue, 1}},
                                                           {{blue, 1}, {red, 5}, {blue, 1}},
                                                           {{blue, 1}, {red, 6}},
                                                           {{blue, 7}}})},
        {"one pixel across", imageOfRuns(1, {{{red, 1}}, {{red, 1}}, {{blue, 1}}, {{red, 1}}})},
        {"alpha byte unset", imageOfRuns(6, {{{red, 6}},
                                             {{redUnset, 2}, {red, 1}, {redUnset, 2}, {blue, 1}},
                                             {{redUnset, 6}}})},
        {"256 colours, each once", everyPixelAnother(13, 256)},
        {"257 colours", everyPixelAnother(13, 257)},
        {"256 colours in a row of 256", everyPixelAnother(256, 256)},
    };
    for (unsigned seed = 1; seed <= 60; ++seed) {
        const int colours = seed % 3 == 0 ? 257 : (seed % 3 == 1 ? 256 : 40);
        cases.push_back(
            {"seeded runs", seededRuns(seed, static_cast<int>(1 + seed * 7 % 53), 40, colours)});
    }
    for (const PaletteCase &c : cases) {
        PictureFileSettings settings;
        settings.shown = c.image;
        const std::optional<QByteArray> bytes =
            pictureFile(OutputKind::Png, axesPicture(), settings);
        ASSERT_TRUE(bytes.has_value()) << c.name;
        QImage opaque = c.image;
        for (int y = 0; y < opaque.height(); ++y) {
            QRgb *row = reinterpret_cast<QRgb *>(opaque.scanLine(y));
            std::for_each(row, row + opaque.width(), [](QRgb &pixel) { pixel |= 0xFF000000u; });
        }
        EXPECT_TRUE(decoded(bytes) == opaque) << c.name;
        EXPECT_EQ(paletteChunk(*bytes), firstMetColours(c.image)) << c.name;
    }
}

struct PaperCase {
    const char *name;
    std::optional<PaperView> view;
    std::optional<int> unitMm;
    bool grid;
    double mmPerPixel;
    std::optional<PaperGrid> expectedGrid;
    double mmPerPixelDown; // one unit as long down as across
};

void PrintTo(const PaperCase &row, std::ostream *out)
{
    printRow(out, row.name, {"unitMm", "grid", "mmPerPixel"}, row.unitMm.value_or(0), row.grid,
             row.mmPerPixel);
}

class SquaredPaperScale : public ::testing::TestWithParam<PaperCase>
{
};

TEST_P(SquaredPaperScale, IsTheUnitAndTheGridThroughTheOrigin)
{
    const PaperCase &c = GetParam();
    const SquaredPaper paper = squaredPaper(axesPicture(), c.view, c.unitMm, c.grid);
    EXPECT_DOUBLE_EQ(paper.mmPerPixel, c.mmPerPixel);
    EXPECT_DOUBLE_EQ(paper.mmPerPixelDown, c.mmPerPixelDown);
    ASSERT_EQ(paper.grid.has_value(), c.expectedGrid.has_value());
    if (c.expectedGrid) {
        EXPECT_DOUBLE_EQ(paper.grid->originX, c.expectedGrid->originX);
        EXPECT_DOUBLE_EQ(paper.grid->originY, c.expectedGrid->originY);
        EXPECT_DOUBLE_EQ(paper.grid->stepPixels, c.expectedGrid->stepPixels);
        EXPECT_DOUBLE_EQ(paper.grid->stepPixelsDown, c.expectedGrid->stepPixelsDown);
    }
}

// 260 pixels across: a window 26 units wide is 10 pixels a unit, one 13 wide 20.
constexpr PaperView kCentred{-13, 13, 13, -13};
constexpr PaperView kLogarithm{-1, 13, 12, -13};
constexpr double kTrueSize = 25.4 / 96; // millimetres per pixel at 96 pixels to the inch

// clang-format off
INSTANTIATE_TEST_SUITE_P(Windows, SquaredPaperScale, ::testing::Values(
    PaperCase{"true_size", kCentred, std::nullopt, false, kTrueSize, std::nullopt, kTrueSize},
    PaperCase{"unit_5mm", kCentred, 5, false, 0.5, std::nullopt, 0.5},
    PaperCase{"unit_1cm_grid", kCentred, 10, true, 1.0, PaperGrid{130, 130, 5, 5}, 1.0},
    PaperCase{"grid_at_true_size", kCentred, std::nullopt, true, kTrueSize,
              PaperGrid{130, 130, 5 / kTrueSize, 5 / kTrueSize}, kTrueSize},
    // 13 units across and 26 down the same 260 pixels: a pixel is 0.25 mm across, 0.5 mm down.
    PaperCase{"origin_off_centre", kLogarithm, 5, true, 0.25, PaperGrid{20, 130, 20, 10}, 0.5},
    PaperCase{"no_width_keeps_true_size", PaperView{2, 13, 2, -13}, 5, true, kTrueSize,
              std::nullopt, kTrueSize},
    PaperCase{"no_height_draws_no_grid", PaperView{-13, 4, 13, 4}, 5, true, 0.5, std::nullopt,
              0.5},
    PaperCase{"no_window", std::nullopt, 5, true, kTrueSize, std::nullopt, kTrueSize}),
    RowName());

// clang-format on

// The desktop's PDF is the page as printed, A4; the tool's a page the control's size, at the
// scale of the squared paper asked for.
TEST(PictureFiles, PdfPageIsPrintedPageOrThePicturesSize)
{
    const auto mediaBox = [](const std::optional<QByteArray> &bytes) {
        const qsizetype at = bytes ? bytes->indexOf("/MediaBox [") : -1;
        return at < 0 ? QByteArray() : bytes->mid(at, bytes->indexOf(']', at) - at + 1);
    };
    PictureFileSettings printed;
    printed.printedPage = true;
    EXPECT_EQ(mediaBox(pictureFile(OutputKind::Pdf, axesPicture(), printed)),
              QByteArray("/MediaBox [0 0 595.000000 842.000000]"));
    // 264 pixels of the control at 96 to the inch are 198 points; at 0.5 mm a pixel 132 mm, 374.17
    // points, which the page size holds in whole points.
    EXPECT_EQ(mediaBox(pictureFile(OutputKind::Pdf, axesPicture(), PictureFileSettings{})),
              QByteArray("/MediaBox [0 0 198.000000 198.000000]"));
    PictureFileSettings squared;
    squared.unitMm = 5;
    squared.view = kCentred;
    EXPECT_EQ(mediaBox(pictureFile(OutputKind::Pdf, axesPicture(), squared)),
              QByteArray("/MediaBox [0 0 374.000000 374.000000]"));
}

} // namespace
} // namespace zorvel::test

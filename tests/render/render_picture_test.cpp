// zorvel-render's pictures at --scale N, read back from the PNG files, and its --help.

#include "tests/render/run_render.h"
#include "tests/support/paint/pixels.h"
#include "tests/support/param_name.h"
#include "tests/support/scratch_test.h"

#include <QColor>
#include <QImage>
#include <QString>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <gtest/gtest.h>
#include <ostream>
#include <set>
#include <string>
#include <unistd.h>
#include <vector>

namespace zorvel::test
{
namespace
{

class RenderPicture : public ScratchTest
{
protected:
    // The picture of one press at the given scale, read back; a failed run gives a null image.
    QImage render(std::vector<std::string> press, int scale, const std::string &name)
    {
        const std::string file = path(name + "-" + std::to_string(scale) + ".png");
        press.insert(press.end(), {"--locale", "ru_RU", "--png", file});
        if (scale != 1) {
            press.insert(press.end(), {"--scale", std::to_string(scale)});
        }
        const ProcessRun run = runRender(press);
        EXPECT_EQ(run.status, 0) << run.err;
        return QImage(QString::fromStdString(file)).convertToFormat(QImage::Format_RGB32);
    }
};

// Rows (or columns) at least 90 per cent of whose pixels are pure black: the axes.
std::set<int> blackLines(const QImage &image, bool rows)
{
    std::set<int> lines;
    const int count = rows ? image.height() : image.width();
    const int length = rows ? image.width() : image.height();
    for (int i = 0; i < count; ++i) {
        int black = 0;
        for (int j = 0; j < length; ++j) {
            black += (rows ? image.pixel(j, i) : image.pixel(i, j)) == kBlackPixel ? 1 : 0;
        }
        if (black * 10 >= length * 9) {
            lines.insert(i);
        }
    }
    return lines;
}

// The lines of the smaller picture, each widened to the `scale` rows or columns it covers.
std::set<int> widened(const std::set<int> &lines, int scale)
{
    std::set<int> wide;
    for (int line : lines) {
        for (int k = 0; k < scale; ++k) {
            wide.insert(line * scale + k);
        }
    }
    return wide;
}

// The smallest rectangle holding every pixel of `area` that is neither white nor red.
QRect inkBox(const QImage &image, const QRect &area)
{
    QRect box;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            const QRgb pixel = image.pixel(x, y);
            if (pixel != kWhitePixel && pixel != kRedPixel) {
                box |= QRect(x, y, 1, 1);
            }
        }
    }
    return box;
}

struct ScaledPress {
    const char *name;
    std::vector<std::string> press;
    int scale;
    QSize sizeAtOne; // the control's size in pixels: its twips / 15
};

void PrintTo(const ScaledPress &row, std::ostream *out)
{
    printRow(out, row.name, {"press", "scale", "widthAtOne", "heightAtOne"}, row.press, row.scale,
             row.sizeAtOne.width(), row.sizeAtOne.height());
}

class ScaledPicture : public RenderPicture, public ::testing::WithParamInterface<ScaledPress>
{
};

TEST_P(ScaledPicture, IsTheSameDrawingAtNTimesThePixels)
{
    const ScaledPress &c = GetParam();
    const QImage one = render(c.press, 1, c.name);
    const QImage big = render(c.press, c.scale, c.name);
    ASSERT_EQ(one.size(), c.sizeAtOne);
    ASSERT_EQ(big.size(), c.sizeAtOne * c.scale);

    // Marked 96 dots per inch per unit of scale: the same size on paper.
    const int dotsPerMeter = static_cast<int>(std::lround(96.0 / 0.0254 * c.scale));
    EXPECT_EQ(big.dotsPerMeterX(), dotsPerMeter);
    EXPECT_EQ(big.dotsPerMeterY(), dotsPerMeter);

    // Every curve point is a block of scale x scale red pixels, and there is no other red.
    int red = 0;
    int wrongBlocks = 0;
    const int n = c.scale;
    for (int y = 0; y < one.height(); ++y) {
        for (int x = 0; x < one.width(); ++x) {
            const bool isRed = one.pixel(x, y) == kRedPixel;
            red += isRed ? 1 : 0;
            int blockRed = 0;
            for (int dy = 0; dy < n; ++dy) {
                for (int dx = 0; dx < n; ++dx) {
                    blockRed += big.pixel(x * n + dx, y * n + dy) == kRedPixel ? 1 : 0;
                }
            }
            wrongBlocks += blockRed == (isRed ? n * n : 0) ? 0 : 1;
        }
    }
    EXPECT_GT(red, 400);
    EXPECT_EQ(wrongBlocks, 0);

    // The axes are `scale` pixels wide, where the smaller picture has them.
    const std::set<int> rows = blackLines(one, true);
    const std::set<int> columns = blackLines(one, false);
    EXPECT_FALSE(rows.empty());
    EXPECT_FALSE(columns.empty());
    EXPECT_EQ(blackLines(big, true), widened(rows, n));
    EXPECT_EQ(blackLines(big, false), widened(columns, n));
}

INSTANTIATE_TEST_SUITE_P(
    Presses, ScaledPicture,
    ::testing::Values(
        ScaledPress{"constant", {"--window", "Constanta", "--text1", "7"}, 3, QSize(473, 481)},
        ScaledPress{"sine", {"--window", "Trigonometr", "--text1", "1"}, 2, QSize(473, 481)},
        ScaledPress{"hyperbola", {"--window", "Stepen", "--text1", "-1"}, 4, QSize(473, 465)},
        ScaledPress{"largest", {"--window", "Logarifm", "--text1", "2"}, 8, QSize(473, 481)}),
    RowName());

TEST_F(RenderPicture, LabelsGrowWithTheScale)
{
    // b = 7 draws the middle band (-13, 13)-(13, -13) on 469 x 477 pixels inside a two-pixel
    // border. The label " 13 " of the top y mark starts at (0.1, 13): column 2 + 236, row 2.
    // Nothing else is drawn right of it above the label of 12, 18 rows further down.
    const std::vector<std::string> press{"--window", "Constanta", "--text1", "7"};
    const QRect area(239, 2, 60, 18);
    const QRect one = inkBox(render(press, 1, "label"), area);
    ASSERT_FALSE(one.isEmpty());
    for (int n : {2, 5}) {
        const QRect big =
            inkBox(render(press, n, "label"), QRect(area.topLeft() * n, area.size() * n));
        ASSERT_FALSE(big.isEmpty()) << n;
        EXPECT_NEAR(big.left(), one.left() * n, 2 * n) << n;
        EXPECT_NEAR(big.top(), one.top() * n, 2 * n) << n;
        EXPECT_NEAR(big.width(), one.width() * n, one.width() * n / 4.0) << n;
        EXPECT_NEAR(big.height(), one.height() * n, one.height() * n / 4.0) << n;
    }
}

TEST_F(RenderPicture, ScaleLeavesThePressAlone)
{
    const std::vector<std::string> press{"--window", "Linia",   "--locale", "ru_RU",  "--text1",
                                         "0,5",      "--text2", "3",        "--trace"};
    const ProcessRun plain = runRender(press);
    std::vector<std::string> scaled = press;
    scaled.insert(scaled.end(), {"--png", path("linia.png"), "--scale", "6"});
    const ProcessRun big = runRender(scaled);
    ASSERT_EQ(plain.status, 0) << plain.err;
    ASSERT_EQ(big.status, 0) << big.err;
    EXPECT_GT(plain.out.size(), 1000u);
    EXPECT_EQ(big.out, plain.out);
}

TEST_F(RenderPicture, ScaleOutsideOneToEightIsMisuse)
{
    for (const char *value :
         {"0", "9", "-2", "2.5", "x", "", "+3", "3x", " 3", "08", "99999999999"}) {
        const std::string file = path("refused.png");
        const ProcessRun run =
            runRender({"--window", "Constanta", "--png", file, "--scale", value, "--trace"});
        EXPECT_EQ(run.status, 2) << value;
        EXPECT_TRUE(run.out.empty()) << value;
        EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << run.err;
        EXPECT_NE(run.err.find("--scale"), std::string::npos) << run.err;
        EXPECT_FALSE(std::filesystem::exists(file)) << value;
    }
    // A scale without a picture to size, or without its number.
    for (const auto &arguments : std::vector<std::vector<std::string>>{
             {"--window", "Constanta", "--scale"},
             {"--window", "Constanta", "--scale", "2"},
             {"--window", "Constanta", "--scale", "2", "--trace"}}) {
        const ProcessRun run = runRender(arguments);
        EXPECT_EQ(run.status, 2) << arguments.back();
        EXPECT_TRUE(run.out.empty()) << arguments.back();
        EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << run.err;
        EXPECT_NE(run.err.find("--scale"), std::string::npos) << run.err;
    }
}

TEST_F(RenderPicture, HelpListsEveryOptionInRussianAndEnglish)
{
    const std::string file = path("not-written.png");
    const ProcessRun help = runRender({"--help"});
    ASSERT_EQ(help.status, 0);
    EXPECT_TRUE(help.err.empty()) << help.err;
    const std::size_t english = help.out.find("Usage: zorvel-render");
    ASSERT_NE(english, std::string::npos);
    ASSERT_EQ(help.out.find("Использование: zorvel-render"), 0u);
    const std::string russian = help.out.substr(0, english);
    const std::string rest = help.out.substr(english);
    for (const char *option :
         {"--window", "--button",  "--locale", "--text1",     "--text2",   "--text3", "--trace",
          "--png",    "--scale",   "--svg",    "--pdf",       "--batch",   "--sheet", "--columns",
          "--rows",   "--title",   "--help",   "-h,",         "Constanta", "Linia",   "Stepen",
          "Kvadrat",  "Pokazatel", "Logarifm", "Trigonometr", "Command2",  "Command3"}) {
        EXPECT_NE(russian.find(option), std::string::npos) << option;
        EXPECT_NE(rest.find(option), std::string::npos) << option;
    }

    // The same text, whatever else the call says, and nothing else is done.
    for (const auto &arguments : std::vector<std::vector<std::string>>{
             {"-h"},
             {"--window", "Nowhere", "--help"},
             {"--window", "Constanta", "--text1", "7", "--png", file, "--trace", "--help"}}) {
        const ProcessRun run = runRender(arguments);
        EXPECT_EQ(run.status, 0) << arguments.back();
        EXPECT_EQ(run.out, help.out);
        EXPECT_TRUE(run.err.empty()) << run.err;
    }
    EXPECT_FALSE(std::filesystem::exists(file));
}

} // namespace
} // namespace zorvel::test

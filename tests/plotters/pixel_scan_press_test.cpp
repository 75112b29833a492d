// Every press's points, as each window hands them to a surface, scanned for their pixels with the
// points on the pixel just set passed over unmapped (PixelMapping::forEachPixel) and mapped one by
// one: the pixels set must be the same, in the same order, for every golden press of every window
// and for 20,000 seeded random presses.

#include "numbers/locale_table.h"
#include "plotters/press.h"
#include "plotters/registry.h"
#include "surface/pixel_mapping.h"

#include <cstdint>
#include <fstream>
#include <gtest/gtest.h>
#include <random>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace zorvel::test
{
namespace
{

using Pixel = std::pair<int, int>;

// Takes a press as a pixel surface would and checks each run of points: the scan's pixels
// against every point mapped on its own, (x - x1) * W / (x2 - x1) and (y - y1) * H / (y2 - y1)
// in double inside [0, W) x [0, H), less the points on the pixel set just before them.
class ScanChecker final : public PlotSurface
{
public:
    ScanChecker(int widthPixels, int heightPixels)
        : m_mapping(widthPixels, heightPixels), m_width(widthPixels),
          m_height(heightPixels), m_window{0.0f, 0.0f,
                                           static_cast<float>(widthPixels * kTwipsPerPixel),
                                           static_cast<float>(heightPixels * kTwipsPerPixel)}
    {
    }

    void Cls() override {}

    void Scale(float x1, float y1, float x2, float y2) override
    {
        m_mapping.scale(x1, y1, x2, y2);
        m_window = {x1, y1, x2, y2};
    }

    void Line(float, float, float, float) override {}

    void PSet(float x, float y, ColourValue colour) override
    {
        const CurvePoint point{x, y};
        PSetRun(std::span<const CurvePoint>(&point, 1), colour);
    }

    void Print(std::string_view) override {}

    void PSetRun(std::span<const CurvePoint> points, ColourValue) override
    {
        std::vector<Pixel> scanned;
        m_mapping.forEachPixel(points, [&](int column, int row) {
            scanned.push_back({column, row});
        });
        const double xSpan = static_cast<double>(m_window[2]) - static_cast<double>(m_window[0]);
        const double ySpan = static_cast<double>(m_window[3]) - static_cast<double>(m_window[1]);
        std::vector<Pixel> mapped;
        for (const CurvePoint &point : points) {
            const double px = (static_cast<double>(point.x) - m_window[0]) * m_width / xSpan;
            const double py = (static_cast<double>(point.y) - m_window[1]) * m_height / ySpan;
            if (px >= 0.0 && px < m_width && py >= 0.0 && py < m_height) {
                const Pixel pixel{static_cast<int>(px), static_cast<int>(py)};
                if (mapped.empty() || mapped.back() != pixel) {
                    mapped.push_back(pixel);
                }
            }
        }
        m_points += static_cast<long>(points.size());
        if (scanned != mapped) {
            ++m_differingRuns;
        }
    }

    long differingRuns() const { return m_differingRuns; }

    long points() const { return m_points; }

private:
    PixelMapping m_mapping;
    int m_width;
    int m_height;
    std::array<float, 4> m_window;
    long m_differingRuns = 0;
    long m_points = 0;
};

struct TypedPress {
    WindowId window;
    int buttonIndex;
    LocaleFacts locale;
    std::vector<std::string> texts;
};

// The number of runs whose pixels differ, after the press on a checker of the window's size.
long differingRunsOf(const TypedPress &typed, long &points)
{
    const PlotterForm &form = formOf(typed.window);
    ScanChecker checker(drawingWidthPixels(form), drawingHeightPixels(form));
    const std::unique_ptr<PlotterRules> rules = makeRules(typed.window);
    press(*rules, typed.buttonIndex, typed.texts, typed.locale, checker);
    points += checker.points();
    return checker.differingRuns();
}

std::vector<std::string> fieldsOf(const std::string &row)
{
    std::vector<std::string> fields;
    std::string field;
    std::istringstream in(row);
    while (std::getline(in, field, '\t')) {
        fields.push_back(field);
    }
    if (!row.empty() && row.back() == '\t') {
        fields.emplace_back();
    }
    return fields;
}

TEST(PixelScanPresses, EveryGoldenPressSetsThePixelsOfItsPointsMappedOneByOne)
{
    std::ifstream in(ZORVEL_GOLDEN_TRACES);
    ASSERT_TRUE(in) << ZORVEL_GOLDEN_TRACES;
    std::string row;
    int presses = 0;
    long points = 0;
    while (std::getline(in, row)) {
        if (row.empty() || row.front() == '#') {
            continue;
        }
        // Window, button, locale, the boxes' texts and the trace's digest last.
        const std::vector<std::string> fields = fieldsOf(row);
        ASSERT_GE(fields.size(), 5u) << row;
        const std::optional<WindowId> window = windowNamed(fields[0]);
        ASSERT_TRUE(window) << row;
        const std::optional<int> button = buildButtonIndex(formOf(*window), fields[1]);
        const std::optional<LocaleFacts> locale = localeFactsNamed(fields[2]);
        if (!button || !locale) {
            continue; // a press the tool refuses draws nothing
        }
        const TypedPress typed{*window, *button, *locale,
                               std::vector<std::string>(fields.begin() + 3, fields.end() - 1)};
        EXPECT_EQ(differingRunsOf(typed, points), 0) << row;
        ++presses;
    }
    EXPECT_GT(presses, 500);
    EXPECT_GT(points, 1000000);
}

// Texts a pupil might type: whole numbers, decimals with the locale's separator, the window's
// edges and beyond, now and then nothing or letters.
std::string randomText(std::mt19937 &random, const LocaleFacts &locale)
{
    const auto pick = [&](int count) {
        return std::uniform_int_distribution<int>(0, count - 1)(random);
    };
    switch (pick(8)) {
    case 0:
        return "";
    case 1:
        return "x";
    case 2: { // far beyond the windows' bands
        const char *far[] = {"100", "-100", "1e5", "-0", "0", "1", "-1", "80"};
        return far[pick(8)];
    }
    case 3:
    case 4:
        return std::to_string(pick(41) - 20);
    default: {
        const int whole = pick(41) - 20;
        const int places = 1 + pick(3);
        std::string fraction = std::to_string(pick(places == 1 ? 10 : places == 2 ? 100 : 1000));
        fraction.insert(0, static_cast<std::size_t>(places) - fraction.size(), '0');
        return (whole == 0 && pick(2) == 0 ? "-" : "") + std::to_string(whole) +
               locale.decimalSeparator + fraction;
    }
    }
}

TEST(PixelScanPresses, RandomPressesSetThePixelsOfTheirPointsMappedOneByOne)
{
    std::mt19937 random(35u);
    long points = 0;
    for (int i = 0; i < 20000; ++i) {
        const WindowId window = kAllWindows[random() % kAllWindows.size()];
        const PlotterForm &form = formOf(window);
        std::vector<int> buttons;
        for (const ControlSpec &control : form.controls) {
            if (control.kind == ControlKind::BuildButton) {
                buttons.push_back(control.buttonIndex);
            }
        }
        TypedPress typed{window,
                         buttons[random() % buttons.size()],
                         random() % 2 == 0 ? commaLocale() : pointLocale(),
                         {}};
        for (std::size_t field = 0; field < form.fields.size(); ++field) {
            typed.texts.push_back(randomText(random, typed.locale));
        }
        ASSERT_EQ(differingRunsOf(typed, points), 0)
            << "press " << i << " of " << form.className << ": "
            << ::testing::PrintToString(typed.texts);
    }
    EXPECT_GT(points, 10000000);
}

} // namespace
} // namespace zorvel::test

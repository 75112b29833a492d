// The scan of a run of points passes over the points that fall on the pixel just set without
// mapping them. These cases put points on the floats next to pixel edges, in every direction of
// the coordinate window, where a pair of ends one float too wide would set a wrong pixel (or miss
// one), and hold the pixels set to those of every point mapped one by one.

#include "surface/pixel_mapping.h"
#include "tests/support/param_name.h"

#include <cmath>
#include <cstdint>
#include <gtest/gtest.h>
#include <limits>
#include <random>
#include <string>
#include <utility>
#include <vector>

namespace zorvel::test
{
namespace
{

using Pixel = std::pair<int, int>;

struct CoordinateWindow {
    const char *name;
    float x1;
    float y1;
    float x2;
    float y2;
};

void PrintTo(const CoordinateWindow &row, std::ostream *out)
{
    printRow(out, row.name, {"x1", "y1", "x2", "y2"}, row.x1, row.y1, row.x2, row.y2);
}

// The pixels of the points by the mapping's rule, each point on its own: its offsets
// (x - x1) * W / (x2 - x1) and (y - y1) * H / (y2 - y1) in double, inside [0, W) x [0, H), their
// integer parts; a point on the pixel set just before it is left out, as setting it again would
// change nothing.
std::vector<Pixel> pixelsOneByOne(const CoordinateWindow &window, int width, int height,
                                  const std::vector<CurvePoint> &points)
{
    const double xSpan = static_cast<double>(window.x2) - static_cast<double>(window.x1);
    const double ySpan = static_cast<double>(window.y2) - static_cast<double>(window.y1);
    std::vector<Pixel> pixels;
    for (const CurvePoint &point : points) {
        const double px = (static_cast<double>(point.x) - window.x1) * width / xSpan;
        const double py = (static_cast<double>(point.y) - window.y1) * height / ySpan;
        if (px >= 0.0 && px < width && py >= 0.0 && py < height) {
            const Pixel pixel{static_cast<int>(px), static_cast<int>(py)};
            if (pixels.empty() || pixels.back() != pixel) {
                pixels.push_back(pixel);
            }
        }
    }
    return pixels;
}

std::vector<Pixel> pixelsOfScan(const CoordinateWindow &window, int width, int height,
                                const std::vector<CurvePoint> &points)
{
    PixelMapping mapping(width, height);
    mapping.scale(window.x1, window.y1, window.x2, window.y2);
    std::vector<Pixel> pixels;
    mapping.forEachPixel(points, [&](int column, int row) { pixels.push_back({column, row}); });
    return pixels;
}

// A float `ulps` floats away from f (towards +infinity where ulps > 0).
float stepped(float f, int ulps)
{
    const float towards =
        ulps > 0 ? std::numeric_limits<float>::infinity() : -std::numeric_limits<float>::infinity();
    for (int i = 0; i < std::abs(ulps); ++i) {
        f = std::nextafter(f, towards);
    }
    return f;
}

// Points that walk float by float across pixel edges, jump about the window, stand still and
// leave it, with NaN and infinities among them.
class EdgeWalk
{
public:
    EdgeWalk(const CoordinateWindow &window, int width, int height, std::uint32_t seed)
        : m_window(window), m_width(width), m_height(height), m_random(seed)
    {
    }

    std::vector<CurvePoint> points(std::size_t count)
    {
        std::vector<CurvePoint> points;
        while (points.size() < count) {
            switch (pick(6)) {
            case 0: // across a column's edge, one float at a time, the row's edge held
            case 1: {
                const float y = stepped(edge(m_window.y1, m_window.y2, m_height), pick(5) - 2);
                const float x0 = stepped(edge(m_window.x1, m_window.x2, m_width), -6);
                for (int i = 0; i < 12; ++i) {
                    points.push_back({stepped(x0, i), y});
                }
                break;
            }
            case 2: { // across a row's edge, the column's edge held
                const float x = stepped(edge(m_window.x1, m_window.x2, m_width), pick(5) - 2);
                const float y0 = stepped(edge(m_window.y1, m_window.y2, m_height), 6);
                for (int i = 0; i < 12; ++i) {
                    points.push_back({x, stepped(y0, -i)});
                }
                break;
            }
            case 3: { // a curve's small steps, back and forth
                float x = anywhere(m_window.x1, m_window.x2);
                float y = anywhere(m_window.y1, m_window.y2);
                const float dx = (m_window.x2 - m_window.x1) / static_cast<float>(m_width * 7);
                const float dy = (m_window.y2 - m_window.y1) / static_cast<float>(m_height * 5);
                for (int i = 0; i < 40; ++i) {
                    x += dx * static_cast<float>(pick(3) - 1);
                    y += dy * static_cast<float>(pick(3) - 1);
                    points.push_back({x, y});
                }
                break;
            }
            case 4: // the same point again
                if (!points.empty()) {
                    points.push_back(points.back());
                }
                break;
            default: { // anywhere, beyond the window, or no number at all
                const float odd[] = {std::numeric_limits<float>::quiet_NaN(),
                                     std::numeric_limits<float>::infinity(),
                                     -std::numeric_limits<float>::infinity(),
                                     std::numeric_limits<float>::max(),
                                     0.0f,
                                     -0.0f};
                const float x = pick(4) == 0 ? odd[pick(6)] : anywhere(m_window.x1, m_window.x2);
                const float y = pick(4) == 0 ? odd[pick(6)] : anywhere(m_window.y1, m_window.y2);
                points.push_back({x, y});
            }
            }
        }
        return points;
    }

private:
    int pick(int count) { return std::uniform_int_distribution<int>(0, count - 1)(m_random); }

    // The float nearest to the edge before pixel i of an axis, for i from 0 to the size (both
    // outer edges included).
    float edge(float first, float last, int size)
    {
        const int i = pick(size + 1);
        return static_cast<float>(first + i * (static_cast<double>(last) - first) / size);
    }

    // A value somewhat beyond the window on either side, or within it.
    float anywhere(float first, float last)
    {
        const double t = std::uniform_real_distribution<double>(-0.2, 1.2)(m_random);
        return static_cast<float>(first + t * (static_cast<double>(last) - first));
    }

    CoordinateWindow m_window;
    int m_width;
    int m_height;
    std::mt19937 m_random;
};

// clang-format off
const CoordinateWindow kWindows[] = {
    {"power_window",         -13, 13, 13, -13},
    {"logarithm_window",     -1, 13, 12, -13},
    {"tangent_window",       -3.14f, 2, 3.14f, -2},
    {"tall_window",          -5, 3.2768e9f, 5, -3.2768e9f},
    {"upright_y",            -13, -13, 13, 13},
    {"mirrored_x",           13, 13, -13, -13},
    {"narrow_far_off",       1e6f, 1.0001f, 1.0001e6f, 1.0f},
    {"tiny_about_zero",      -1e-30f, 1e-30f, 1e-30f, -1e-30f},
    {"huge",                 -3e38f, 3e38f, 3e38f, -3e38f},
    {"twips_of_a_form",      0, 0, 7095, 6975},
};

// clang-format on

class PixelScan : public ::testing::TestWithParam<CoordinateWindow>
{
};

TEST_P(PixelScan, SetsThePixelsOfEveryPointMappedOneByOne)
{
    const CoordinateWindow &window = GetParam();
    for (const auto &[width, height] : {std::pair{473, 465}, std::pair{7, 3}, std::pair{1, 1}}) {
        EdgeWalk walk(window, width, height, 20270104u + static_cast<std::uint32_t>(width));
        for (int run = 0; run < 200; ++run) {
            const std::vector<CurvePoint> points = walk.points(512);
            ASSERT_EQ(pixelsOfScan(window, width, height, points),
                      pixelsOneByOne(window, width, height, points))
                << width << " x " << height << ", run " << run;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Windows, PixelScan, ::testing::ValuesIn(kWindows), RowName());

} // namespace
} // namespace zorvel::test

#include "bench/floors.h"

#include "surface/pixel_mapping.h"
#include "surface/vector_state.h"

#include <QPainter>
#include <QPen>
#include <QString>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <span>

namespace zorvel::bench
{
namespace
{

const QRgb kRedPixel = qRgb(255, 0, 0);

// The coordinate window of one picture, its corners held in single precision as the surface
// holds them, and the offsets of a point from the drawing area's top-left corner in pixels:
// (x - x1) / (x2 - x1) * W, worked out as (x - x1) * W / (x2 - x1) in double, the cheapest form
// that always puts a point on the pixel the rule names. (A product with a factor W / (x2 - x1)
// worked out once is faster, but its last bits can move a point lying on a pixel edge, such as
// the end x = 13 of a curve on the right edge, onto the picture.)
struct Frame {
    Frame(float leftUser, float topUser, float rightUser, float bottomUser, const QImage &image)
        : left(leftUser), top(topUser), right(rightUser), bottom(bottomUser), x1(leftUser),
          y1(topUser), xSpan(static_cast<double>(rightUser) - static_cast<double>(leftUser)),
          ySpan(static_cast<double>(bottomUser) - static_cast<double>(topUser)),
          width(image.width()), height(image.height())
    {
    }

    double x(float xUser) const { return (static_cast<double>(xUser) - x1) * width / xSpan; }

    double y(float yUser) const { return (static_cast<double>(yUser) - y1) * height / ySpan; }

    float left;
    float top;
    float right;
    float bottom;
    double x1;
    double y1;
    double xSpan;
    double ySpan;
    double width;
    double height;
};

// The picture cleared to white, in the coordinate window (x1, y1)-(x2, y2).
Frame blank(QImage &image, float x1, float y1, float x2, float y2)
{
    image.fill(Qt::white);
    return Frame(x1, y1, x2, y2, image);
}

QString integerLabel(int value)
{
    return QLatin1Char(value < 0 ? '-' : ' ') + QString::number(std::abs(value)) + QLatin1Char(' ');
}

QString realLabel(double value, int significant)
{
    return QLatin1Char(value < 0 ? '-' : ' ') +
           QString::number(std::fabs(value), 'g', significant) + QLatin1Char(' ');
}

// The lines and labels of one picture, black, the labels in the label font, with one QPainter
// that ends before the points are written into the image.
class Pen
{
public:
    Pen(QImage &image, const QFont &font, const Frame &frame) : m_painter(&image), m_frame(frame)
    {
        m_painter.setPen(QPen(Qt::black));
        m_painter.setFont(font);
        m_ascent = m_painter.fontMetrics().ascent();
    }

    // A segment from pixel centre to pixel centre, each end on the pixel whose square holds it.
    void line(float x1, float y1, float x2, float y2)
    {
        m_painter.drawLine(
            QPointF(std::floor(m_frame.x(x1)) + 0.5, std::floor(m_frame.y(y1)) + 0.5),
            QPointF(std::floor(m_frame.x(x2)) + 0.5, std::floor(m_frame.y(y2)) + 0.5));
    }

    // A label with the top-left corner of its text on the pixel of (x, y).
    void label(float x, float y, const QString &text)
    {
        m_painter.drawText(QPointF(std::floor(m_frame.x(x)), std::floor(m_frame.y(y)) + m_ascent),
                           text);
    }

    // The axes from edge to edge of the window.
    void xAxis() { line(m_frame.left, 0, m_frame.right, 0); }

    void yAxis() { line(0, m_frame.top, 0, m_frame.bottom); }

    // Marks (i, top)-(i, bottom) for i = from up to `to`, each labelled with i at its second end;
    // 0 left out where `skipZero`.
    void xMarks(int from, int to, float top, float bottom, bool skipZero)
    {
        for (int i = from; i <= to; ++i) {
            if (i != 0 || !skipZero) {
                line(static_cast<float>(i), top, static_cast<float>(i), bottom);
                label(static_cast<float>(i), bottom, integerLabel(i));
            }
        }
    }

    // Marks (left, i)-(right, i) for i = from down to `to`, as xMarks.
    void yMarks(int from, int to, float left, float right, bool skipZero)
    {
        for (int i = from; i >= to; --i) {
            if (i != 0 || !skipZero) {
                line(left, static_cast<float>(i), right, static_cast<float>(i));
                label(right, static_cast<float>(i), integerLabel(i));
            }
        }
    }

private:
    QPainter m_painter;
    const Frame &m_frame;
    int m_ascent = 0;
};

// A picture of the window (x1, y1)-(x2, y2) with both axes and integer marks on each, the x axis
// and its marks first.
struct AxesPicture {
    float x1, y1, x2, y2;
    int xFrom, xTo;
    float xMarkTop, xMarkBottom;
    bool xSkipsZero;
    int yFrom, yTo;
    float yMarkLeft, yMarkRight;
    bool ySkipsZero;
};

// clang-format off
// The power and linear windows: x marks (i, 0.1)-(i, -0.2) for -13 to 12, y marks
// (-0.1, i)-(0.2, i) for 13 to 1 and -1 to -12.
constexpr AxesPicture kPowerPicture{
    -13, 13, 13, -13,  -13, 12, 0.1f, -0.2f, false,  13, -12, -0.1f, 0.2f, true};
// The logarithmic window: x marks (i, 0.1)-(i, -0.1) for -1 to 12, y marks (-0.05, i)-(0.05, i)
// for 13 to 1 and -1 to -12.
constexpr AxesPicture kLogarithmicPicture{
    -1, 13, 12, -13,  -1, 12, 0.1f, -0.1f, false,  13, -12, -0.05f, 0.05f, true};
// The quadratic window's case U1 and the constant window's middle band: x marks (i, -0.1)-(i, 0)
// for -13 to -1 and 1 to 12, y marks (-0.1, i)-(0.1, i) for 13 to -13.
constexpr AxesPicture kBandPicture{
    -13, 13, 13, -13,  -13, 12, -0.1f, 0, true,  13, -13, -0.1f, 0.1f, false};

// clang-format on

// A curve run: x from `from` by repeated addition of `step` in double while x <= `to`.
struct Run {
    double from;
    double to;
    double step;
};

// How a floor finds the pixels of its points: by the program's own scan (surface/pixel_mapping.h),
// which maps a point only where it may leave the pixel just set, or by mapping every point, which
// costs less where nearly every point leaves it (the tangent's steep branches). Each floor takes
// the cheaper of the two for its curve, as measured here: a floor that did more than the program
// would not bound it.
enum class PixelScan { SkipsRepeats, MapsEveryPoint };

// The red points of one curve run, written straight into the image's rows: the ordinates of up
// to 512 points in one loop, then their pixels in another, so that no pixel's store waits on a
// long ordinate (pow, log) and the loop of ordinates runs at the arithmetic's own pace.
template <PixelScan Scan, typename Ordinate>
void points(QImage &image, const Frame &frame, const Run &run, Ordinate ordinate)
{
    constexpr int kBatch = 512;
    CurvePoint batch[kBatch];
    uchar *const bits = image.bits();
    const qsizetype bytesPerLine = image.bytesPerLine();
    const auto set = [=](int column, int row) {
        reinterpret_cast<QRgb *>(bits + row * bytesPerLine)[column] = kRedPixel;
    };
    PixelMapping mapping(image.width(), image.height());
    mapping.scale(frame.left, frame.top, frame.right, frame.bottom);
    // The fill and the painter before it leave the upper vector state dirty, as in the program.
    clearUpperVectorState();
    double x = run.from;
    while (x <= run.to) {
        int count = 0;
        for (; count < kBatch && x <= run.to; ++count, x += run.step) {
            batch[count] = {static_cast<float>(x), static_cast<float>(ordinate(x))};
        }
        if constexpr (Scan == PixelScan::SkipsRepeats) {
            mapping.forEachPixel(
                std::span<const CurvePoint>(batch, static_cast<std::size_t>(count)), set);
        } else {
            for (int i = 0; i < count; ++i) {
                const double px = frame.x(batch[i].x);
                const double py = frame.y(batch[i].y);
                if (px >= 0.0 && px < frame.width && py >= 0.0 && py < frame.height) {
                    set(static_cast<int>(px), static_cast<int>(py));
                }
            }
        }
    }
}

// The scan of a press's floor: the program's own, unless the press says otherwise.
template <typename Press> constexpr PixelScan scanOf()
{
    if constexpr (requires { Press::kScan; }) {
        return Press::kScan;
    } else {
        return PixelScan::SkipsRepeats;
    }
}

template <typename Ordinate> double sumOfRun(const Run &run, Ordinate ordinate, long &points)
{
    double sum = 0.0;
    clearUpperVectorState();
    for (double x = run.from; x <= run.to; x += run.step) {
        const float xSingle = static_cast<float>(x);
        const float ySingle = static_cast<float>(ordinate(x));
        sum += static_cast<double>(xSingle) + static_cast<double>(ySingle);
        ++points;
    }
    return sum;
}

// Both floors of one press, from its description `Press`: `picture(image, font, values)` clears
// the image, draws the axes and returns the frame; `kRuns` are the curve's runs and
// `ordinate(values)` the ordinate of x in double.
template <typename Press> void ideal(QImage &image, const QFont &font, const float *values)
{
    const Frame frame = Press::picture(image, font, values);
    const auto ordinate = Press::ordinate(values);
    for (const Run &run : Press::kRuns) {
        points<scanOf<Press>()>(image, frame, run, ordinate);
    }
}

template <typename Press> double arithmetic(const float *values, long &count)
{
    const auto ordinate = Press::ordinate(values);
    count = 0;
    double sum = 0.0;
    for (const Run &run : Press::kRuns) {
        sum += sumOfRun(run, ordinate, count);
    }
    return sum;
}

// The `picture` of a press drawn on an AxesPicture alone.
template <const AxesPicture &Picture> struct OnAxes {
    static Frame picture(QImage &image, const QFont &font, const float *)
    {
        const Frame frame = blank(image, Picture.x1, Picture.y1, Picture.x2, Picture.y2);
        Pen pen(image, font, frame);
        pen.xAxis();
        pen.xMarks(Picture.xFrom, Picture.xTo, Picture.xMarkTop, Picture.xMarkBottom,
                   Picture.xSkipsZero);
        pen.yAxis();
        pen.yMarks(Picture.yFrom, Picture.yTo, Picture.yMarkLeft, Picture.yMarkRight,
                   Picture.ySkipsZero);
        return frame;
    }
};

// Whether a double r that lies within a few hundred units of its last place of x^n, and so of
// pow's value, rounds to single precision as pow's value does: below the normal floats, where
// the floats are the multiples of 2^-149, its multiple of 2^-149 is more than 2^-16 from a half;
// above, its 29 bits that single precision drops are more than 2^16 from their midpoint 2^28.
// (The two power presses never reach the largest floats.)
bool roundsAsPow(double r)
{
    const double magnitude = std::fabs(r);
    if (magnitude < 0x1p-126) {
        const double t = magnitude * 0x1p149;
        return std::fabs(t - std::floor(t) - 0.5) > 0x1p-16;
    }
    // |dropped - 2^28| > 2^16 as one unsigned comparison, as the press tests it.
    std::uint64_t bits = 0;
    std::memcpy(&bits, &r, sizeof bits);
    const std::uint64_t dropped = bits & ((std::uint64_t{1} << 29) - 1);
    const std::uint64_t margin = std::uint64_t{1} << 16;
    return dropped - ((std::uint64_t{1} << 28) - margin) > 2 * margin;
}

// The power window, n = -3: two runs either side of the pole. The least arithmetic that gives
// pow's ordinates: the cube by one squaring and one product, its reciprocal, and pow wherever
// that could round otherwise.
struct PowerMinusThree : OnAxes<kPowerPicture> {
    static constexpr Run kRuns[] = {{-13, -0.425, 0.0002}, {0.425, 13, 0.0002}};

    static auto ordinate(const float *values)
    {
        const double n = values[0];
        return [n](double x) {
            const double r = 1.0 / (x * (x * x));
            return roundsAsPow(r) ? r : std::pow(x, n);
        };
    }
};

// The power window, n = 7: one run over -1.5 to 1.5; x^7 as x^1 x^2 x^4 by two squarings and two
// products, and pow wherever that could round otherwise.
struct PowerSeven : OnAxes<kPowerPicture> {
    static constexpr Run kRuns[] = {{-1.5, 1.5, 0.0002}};

    static auto ordinate(const float *values)
    {
        const double n = values[0];
        return [n](double x) {
            const double square = x * x;
            const double r = (x * square) * (square * square);
            return roundsAsPow(r) ? r : std::pow(x, n);
        };
    }
};

// The linear window's middle band: the power window's axes, then the line.
struct Linear : OnAxes<kPowerPicture> {
    static constexpr Run kRuns[] = {{-13, 13, 0.001}};

    static auto ordinate(const float *values)
    {
        const double k = values[0];
        const double b = values[1];
        return [k, b](double x) { return k * x + b; };
    }
};

// The exponential window for 1 < a <= 80: the window reaches M = a^5 up and down, x marks
// (i, 0.1)-(i, -0.1) for -5 to 4, one y mark (-0.1, M)-(0.1, M) labelled with M in full.
struct Exponential {
    static constexpr Run kRuns[] = {{-5, 5, 0.001}};

    static Frame picture(QImage &image, const QFont &font, const float *values)
    {
        const double extent = std::pow(static_cast<double>(values[0]), 5.0);
        const float top = static_cast<float>(extent);
        const Frame frame = blank(image, -5, top, 5, -top);
        Pen pen(image, font, frame);
        pen.xAxis();
        pen.xMarks(-5, 4, 0.1f, -0.1f, false);
        pen.yAxis();
        pen.line(-0.1f, top, 0.1f, top);
        pen.label(0.1f, top, realLabel(extent, 15));
        return frame;
    }

    static auto ordinate(const float *values)
    {
        const double a = values[0];
        return [a](double x) { return std::pow(a, x); };
    }
};

// The logarithmic window, then log x / log a.
struct Logarithmic : OnAxes<kLogarithmicPicture> {
    static constexpr Run kRuns[] = {{0.001, 12, 0.001}};

    static auto ordinate(const float *values)
    {
        const double logA = std::log(static_cast<double>(values[0]));
        return [logA](double x) { return std::log(x) / logA; };
    }
};

// The trigonometric window: x marks (t, 0.05)-(t, -0.05) at t = -3.14, -1.57, 0, 1.57, 3.14 (a
// single-precision sum), y marks (-0.05, t)-(0.05, t) at 2, 1 and -1, then tg(kx).
struct Tangent {
    static constexpr Run kRuns[] = {{-3.14, 3.14, 0.001}};
    static constexpr PixelScan kScan = PixelScan::MapsEveryPoint;

    static Frame picture(QImage &image, const QFont &font, const float *)
    {
        const Frame frame = blank(image, -3.14f, 2, 3.14f, -2);
        Pen pen(image, font, frame);
        pen.xAxis();
        for (float t = -3.14f; t <= 3.14f; t = static_cast<float>(t + 1.57f)) {
            pen.line(t, 0.05f, t, -0.05f);
            pen.label(t, -0.05f, realLabel(t, 7));
        }
        pen.yAxis();
        pen.yMarks(2, -1, -0.05f, 0.05f, true);
        return frame;
    }

    static auto ordinate(const float *values)
    {
        const double k = values[0];
        return [k](double x) { return std::tan(k * x); };
    }
};

// The quadratic window's case U1 (vertex near the origin), then the parabola.
struct Quadratic : OnAxes<kBandPicture> {
    static constexpr Run kRuns[] = {{-13, 13, 0.01}};

    static auto ordinate(const float *values)
    {
        const double a = values[0];
        const double b = values[1];
        const double c = values[2];
        return [a, b, c](double x) { return ((a * (x * x)) + (b * x)) + c; };
    }
};

// The constant window's middle band, then y = b.
struct Constant : OnAxes<kBandPicture> {
    static constexpr Run kRuns[] = {{-13, 13, 0.01}};

    static auto ordinate(const float *values)
    {
        const double b = values[0];
        return [b](double) { return b; };
    }
};

template <typename Press> constexpr Floors floorsOf()
{
    return {ideal<Press>, arithmetic<Press>};
}

} // namespace

const Floors kPowerMinusThreeFloors = floorsOf<PowerMinusThree>();
const Floors kPowerSevenFloors = floorsOf<PowerSeven>();
const Floors kLinearFloors = floorsOf<Linear>();
const Floors kExponentialFloors = floorsOf<Exponential>();
const Floors kLogarithmicFloors = floorsOf<Logarithmic>();
const Floors kTangentFloors = floorsOf<Tangent>();
const Floors kQuadraticFloors = floorsOf<Quadratic>();
const Floors kConstantFloors = floorsOf<Constant>();

} // namespace zorvel::bench

#include "bench/floors.h"

#include <QPainter>
#include <QPen>
#include <QString>

#include <cmath>
#include <cstdlib>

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
    Frame(float left, float top, float right, float bottom, const QImage &image)
        : x1(left), y1(top), xSpan(static_cast<double>(right) - static_cast<double>(left)),
          ySpan(static_cast<double>(bottom) - static_cast<double>(top)), width(image.width()),
          height(image.height())
    {
    }

    double x(float xUser) const { return (static_cast<double>(xUser) - x1) * width / xSpan; }

    double y(float yUser) const { return (static_cast<double>(yUser) - y1) * height / ySpan; }

    double x1;
    double y1;
    double xSpan;
    double ySpan;
    double width;
    double height;
};

// A segment from pixel centre to pixel centre, each end on the pixel whose square holds it.
void line(QPainter &painter, const Frame &frame, float x1, float y1, float x2, float y2)
{
    painter.drawLine(QPointF(std::floor(frame.x(x1)) + 0.5, std::floor(frame.y(y1)) + 0.5),
                     QPointF(std::floor(frame.x(x2)) + 0.5, std::floor(frame.y(y2)) + 0.5));
}

// A label with the top-left corner of its text on the pixel of (x, y).
void label(QPainter &painter, const Frame &frame, int ascent, float x, float y, const QString &text)
{
    painter.drawText(QPointF(std::floor(frame.x(x)), std::floor(frame.y(y)) + ascent), text);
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

// The pen and font of every line and label, and the ascent that puts a text's top at its point.
int begin(QPainter &painter, const QFont &font)
{
    painter.setPen(QPen(Qt::black));
    painter.setFont(font);
    return painter.fontMetrics().ascent();
}

// The red points of one curve run, written straight into the image's rows.
template <typename Ordinate>
void points(QImage &image, const Frame &frame, double from, double to, double step,
            Ordinate ordinate)
{
    uchar *const bits = image.bits();
    const qsizetype bytesPerLine = image.bytesPerLine();
    for (double x = from; x <= to; x += step) {
        const double px = frame.x(static_cast<float>(x));
        const double py = frame.y(static_cast<float>(ordinate(x)));
        if (px >= 0.0 && px < frame.width && py >= 0.0 && py < frame.height) {
            reinterpret_cast<QRgb *>(bits + static_cast<qsizetype>(py) *
                                                bytesPerLine)[static_cast<int>(px)] = kRedPixel;
        }
    }
}

template <typename Ordinate>
double sumOfRun(double from, double to, double step, Ordinate ordinate, long &points)
{
    double sum = 0.0;
    for (double x = from; x <= to; x += step) {
        const float xSingle = static_cast<float>(x);
        const float ySingle = static_cast<float>(ordinate(x));
        sum += static_cast<double>(xSingle) + static_cast<double>(ySingle);
        ++points;
    }
    return sum;
}

// The power window's axes: x marks (i, 0.1)-(i, -0.2) for -13 to 12, y marks (-0.1, i)-(0.2, i)
// for 13 to 1 and -1 to -12, each labelled at its second point.
void powerAxes(QImage &image, const QFont &font, const Frame &frame)
{
    QPainter painter(&image);
    const int ascent = begin(painter, font);
    line(painter, frame, -13, 0, 13, 0);
    for (int i = -13; i <= 12; ++i) {
        line(painter, frame, static_cast<float>(i), 0.1f, static_cast<float>(i), -0.2f);
        label(painter, frame, ascent, static_cast<float>(i), -0.2f, integerLabel(i));
    }
    line(painter, frame, 0, 13, 0, -13);
    for (int i = 13; i >= 1; --i) {
        line(painter, frame, -0.1f, static_cast<float>(i), 0.2f, static_cast<float>(i));
        label(painter, frame, ascent, 0.2f, static_cast<float>(i), integerLabel(i));
    }
    for (int i = -1; i >= -12; --i) {
        line(painter, frame, -0.1f, static_cast<float>(i), 0.2f, static_cast<float>(i));
        label(painter, frame, ascent, 0.2f, static_cast<float>(i), integerLabel(i));
    }
}

void powerMinusThreeIdeal(QImage &image, const QFont &font, const float *values)
{
    image.fill(Qt::white);
    const Frame frame(-13, 13, 13, -13, image);
    powerAxes(image, font, frame);
    const double n = values[0];
    const auto power = [n](double x) { return std::pow(x, n); };
    points(image, frame, -13, -0.425, 0.0002, power);
    points(image, frame, 0.425, 13, 0.0002, power);
}

double powerMinusThreeArithmetic(const float *values, long &count)
{
    const double n = values[0];
    const auto power = [n](double x) { return std::pow(x, n); };
    count = 0;
    return sumOfRun(-13, -0.425, 0.0002, power, count) + sumOfRun(0.425, 13, 0.0002, power, count);
}

void powerSevenIdeal(QImage &image, const QFont &font, const float *values)
{
    image.fill(Qt::white);
    const Frame frame(-13, 13, 13, -13, image);
    powerAxes(image, font, frame);
    const double n = values[0];
    points(image, frame, -1.5, 1.5, 0.0002, [n](double x) { return std::pow(x, n); });
}

double powerSevenArithmetic(const float *values, long &count)
{
    const double n = values[0];
    count = 0;
    return sumOfRun(
        -1.5, 1.5, 0.0002, [n](double x) { return std::pow(x, n); }, count);
}

// The linear window's middle band: x marks (i, 0.1)-(i, -0.2) for -13 to 12, y marks
// (-0.1, i)-(0.2, i) for 13 to 1 and -1 to -12, then the line over x = -13 -> 13 step 0.001.
void linearIdeal(QImage &image, const QFont &font, const float *values)
{
    image.fill(Qt::white);
    const Frame frame(-13, 13, 13, -13, image);
    {
        QPainter painter(&image);
        const int ascent = begin(painter, font);
        line(painter, frame, -13, 0, 13, 0);
        for (int i = -13; i <= 12; ++i) {
            line(painter, frame, static_cast<float>(i), 0.1f, static_cast<float>(i), -0.2f);
            label(painter, frame, ascent, static_cast<float>(i), -0.2f, integerLabel(i));
        }
        line(painter, frame, 0, 13, 0, -13);
        for (int i = 13; i >= 1; --i) {
            line(painter, frame, -0.1f, static_cast<float>(i), 0.2f, static_cast<float>(i));
            label(painter, frame, ascent, 0.2f, static_cast<float>(i), integerLabel(i));
        }
        for (int i = -1; i >= -12; --i) {
            line(painter, frame, -0.1f, static_cast<float>(i), 0.2f, static_cast<float>(i));
            label(painter, frame, ascent, 0.2f, static_cast<float>(i), integerLabel(i));
        }
    }
    const double k = values[0];
    const double b = values[1];
    points(image, frame, -13, 13, 0.001, [k, b](double x) { return k * x + b; });
}

double linearArithmetic(const float *values, long &count)
{
    const double k = values[0];
    const double b = values[1];
    count = 0;
    return sumOfRun(
        -13, 13, 0.001, [k, b](double x) { return k * x + b; }, count);
}

// The exponential window for 1 < a <= 80: the window reaches M = a^5 up and down, x marks
// (i, 0.1)-(i, -0.1) for -5 to 4, one y mark (-0.1, M)-(0.1, M) labelled with M in full.
void exponentialIdeal(QImage &image, const QFont &font, const float *values)
{
    const double a = values[0];
    const double extent = std::pow(a, 5.0);
    const float top = static_cast<float>(extent);
    image.fill(Qt::white);
    const Frame frame(-5, top, 5, -top, image);
    {
        QPainter painter(&image);
        const int ascent = begin(painter, font);
        line(painter, frame, -5, 0, 5, 0);
        for (int i = -5; i <= 4; ++i) {
            line(painter, frame, static_cast<float>(i), 0.1f, static_cast<float>(i), -0.1f);
            label(painter, frame, ascent, static_cast<float>(i), -0.1f, integerLabel(i));
        }
        line(painter, frame, 0, top, 0, -top);
        line(painter, frame, -0.1f, top, 0.1f, top);
        label(painter, frame, ascent, 0.1f, top, realLabel(extent, 15));
    }
    points(image, frame, -5, 5, 0.001, [a](double x) { return std::pow(a, x); });
}

double exponentialArithmetic(const float *values, long &count)
{
    const double a = values[0];
    count = 0;
    return sumOfRun(
        -5, 5, 0.001, [a](double x) { return std::pow(a, x); }, count);
}

// The logarithmic window: x marks (i, 0.1)-(i, -0.1) for -1 to 12, y marks (-0.05, i)-(0.05, i)
// for 13 to 1 and -1 to -12, then log x / log a over x = 0.001 -> 12 step 0.001.
void logarithmicIdeal(QImage &image, const QFont &font, const float *values)
{
    image.fill(Qt::white);
    const Frame frame(-1, 13, 12, -13, image);
    {
        QPainter painter(&image);
        const int ascent = begin(painter, font);
        line(painter, frame, -1, 0, 12, 0);
        for (int i = -1; i <= 12; ++i) {
            line(painter, frame, static_cast<float>(i), 0.1f, static_cast<float>(i), -0.1f);
            label(painter, frame, ascent, static_cast<float>(i), -0.1f, integerLabel(i));
        }
        line(painter, frame, 0, 13, 0, -13);
        for (int i = 13; i >= 1; --i) {
            line(painter, frame, -0.05f, static_cast<float>(i), 0.05f, static_cast<float>(i));
            label(painter, frame, ascent, 0.05f, static_cast<float>(i), integerLabel(i));
        }
        for (int i = -1; i >= -12; --i) {
            line(painter, frame, -0.05f, static_cast<float>(i), 0.05f, static_cast<float>(i));
            label(painter, frame, ascent, 0.05f, static_cast<float>(i), integerLabel(i));
        }
    }
    const double logA = std::log(static_cast<double>(values[0]));
    points(image, frame, 0.001, 12, 0.001, [logA](double x) { return std::log(x) / logA; });
}

double logarithmicArithmetic(const float *values, long &count)
{
    const double logA = std::log(static_cast<double>(values[0]));
    count = 0;
    return sumOfRun(
        0.001, 12, 0.001, [logA](double x) { return std::log(x) / logA; }, count);
}

// The trigonometric window: x marks (t, 0.05)-(t, -0.05) at t = -3.14, -1.57, 0, 1.57, 3.14 (a
// single-precision sum), y marks (-0.05, t)-(0.05, t) at 2, 1 and -1, then tg(kx).
void tangentIdeal(QImage &image, const QFont &font, const float *values)
{
    image.fill(Qt::white);
    const Frame frame(-3.14f, 2, 3.14f, -2, image);
    {
        QPainter painter(&image);
        const int ascent = begin(painter, font);
        line(painter, frame, -3.14f, 0, 3.14f, 0);
        for (float t = -3.14f; t <= 3.14f; t = static_cast<float>(t + 1.57f)) {
            line(painter, frame, t, 0.05f, t, -0.05f);
            label(painter, frame, ascent, t, -0.05f, realLabel(t, 7));
        }
        line(painter, frame, 0, 2, 0, -2);
        for (const float t : {2.0f, 1.0f, -1.0f}) {
            line(painter, frame, -0.05f, t, 0.05f, t);
            label(painter, frame, ascent, 0.05f, t, realLabel(t, 7));
        }
    }
    const double k = values[0];
    points(image, frame, -3.14, 3.14, 0.001, [k](double x) { return std::tan(k * x); });
}

double tangentArithmetic(const float *values, long &count)
{
    const double k = values[0];
    count = 0;
    return sumOfRun(
        -3.14, 3.14, 0.001, [k](double x) { return std::tan(k * x); }, count);
}

// The quadratic window's case U1 (vertex near the origin): x marks (i, -0.1)-(i, 0) for -13 to
// -1 and 1 to 12, y marks (-0.1, i)-(0.1, i) for 13 to -13, then the parabola over
// x = -13 -> 13 step 0.01.
void quadraticIdeal(QImage &image, const QFont &font, const float *values)
{
    image.fill(Qt::white);
    const Frame frame(-13, 13, 13, -13, image);
    {
        QPainter painter(&image);
        const int ascent = begin(painter, font);
        line(painter, frame, -13, 0, 13, 0);
        for (int i = -13; i <= 12; ++i) {
            if (i == 0) {
                continue;
            }
            line(painter, frame, static_cast<float>(i), -0.1f, static_cast<float>(i), 0);
            label(painter, frame, ascent, static_cast<float>(i), 0, integerLabel(i));
        }
        line(painter, frame, 0, 13, 0, -13);
        for (int i = 13; i >= -13; --i) {
            line(painter, frame, -0.1f, static_cast<float>(i), 0.1f, static_cast<float>(i));
            label(painter, frame, ascent, 0.1f, static_cast<float>(i), integerLabel(i));
        }
    }
    const double a = values[0];
    const double b = values[1];
    const double c = values[2];
    points(image, frame, -13, 13, 0.01,
           [a, b, c](double x) { return ((a * std::pow(x, 2)) + (b * x)) + c; });
}

double quadraticArithmetic(const float *values, long &count)
{
    const double a = values[0];
    const double b = values[1];
    const double c = values[2];
    count = 0;
    return sumOfRun(
        -13, 13, 0.01, [a, b, c](double x) { return ((a * std::pow(x, 2)) + (b * x)) + c; }, count);
}

// The constant window's middle band: x marks (i, -0.1)-(i, 0) for -13 to -1 and 1 to 12, y marks
// (-0.1, i)-(0.1, i) for 13 to -13, then y = b over x = -13 -> 13 step 0.01.
void constantIdeal(QImage &image, const QFont &font, const float *values)
{
    image.fill(Qt::white);
    const Frame frame(-13, 13, 13, -13, image);
    {
        QPainter painter(&image);
        const int ascent = begin(painter, font);
        line(painter, frame, -13, 0, 13, 0);
        for (int i = -13; i <= 12; ++i) {
            if (i == 0) {
                continue;
            }
            line(painter, frame, static_cast<float>(i), -0.1f, static_cast<float>(i), 0);
            label(painter, frame, ascent, static_cast<float>(i), 0, integerLabel(i));
        }
        line(painter, frame, 0, 13, 0, -13);
        for (int i = 13; i >= -13; --i) {
            line(painter, frame, -0.1f, static_cast<float>(i), 0.1f, static_cast<float>(i));
            label(painter, frame, ascent, 0.1f, static_cast<float>(i), integerLabel(i));
        }
    }
    const double b = values[0];
    points(image, frame, -13, 13, 0.01, [b](double) { return b; });
}

double constantArithmetic(const float *values, long &count)
{
    const double b = values[0];
    count = 0;
    return sumOfRun(
        -13, 13, 0.01, [b](double) { return b; }, count);
}

// clang-format off
const PressFloors kFloors[] = {
    {"Stepen",      "n = -3",              {-3, 0, 0}, powerMinusThreeIdeal, powerMinusThreeArithmetic},
    {"Stepen",      "n = 7",               {7, 0, 0},  powerSevenIdeal,      powerSevenArithmetic},
    {"Linia",       "k = 1, b = 0",        {1, 0, 0},  linearIdeal,          linearArithmetic},
    {"Pokazatel",   "a = 2",               {2, 0, 0},  exponentialIdeal,     exponentialArithmetic},
    {"Logarifm",    "a = 2",               {2, 0, 0},  logarithmicIdeal,     logarithmicArithmetic},
    {"Trigonometr", "tangent, k = 1",      {1, 0, 0},  tangentIdeal,         tangentArithmetic},
    {"Kvadrat",     "a = 1, b = 0, c = 0", {1, 0, 0},  quadraticIdeal,       quadraticArithmetic},
    {"Constanta",   "b = 0",               {0, 0, 0},  constantIdeal,        constantArithmetic},
};
// clang-format on

} // namespace

std::span<const PressFloors> pressFloors()
{
    return kFloors;
}

const PressFloors *floorsOf(std::string_view window, std::string_view press)
{
    for (const PressFloors &floors : kFloors) {
        if (floors.window == window && floors.press == press) {
            return &floors;
        }
    }
    return nullptr;
}

} // namespace zorvel::bench

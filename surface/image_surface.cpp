#include "surface/image_surface.h"

#include "surface/qt_text.h"

#include <QPainter>
#include <QString>

#include <algorithm>
#include <cmath>

namespace zorvel
{
namespace
{

// Segments are clipped in double precision to this margin around the drawing area before they
// reach QPainter, so that coordinates far beyond the window never overflow its integer raster.
constexpr double kClipMargin = 2.0;

// Cohen-Sutherland clipping of the segment (x0, y0)-(x1, y1) to [left, right] x [top, bottom].
// An end moved onto an edge takes the edge's coordinate exactly, so a horizontal or vertical
// segment keeps its position however far beyond the window its ends lie.
bool clipSegment(double &x0, double &y0, double &x1, double &y1, double left, double top,
                 double right, double bottom)
{
    enum : unsigned { kLeft = 1, kRight = 2, kTop = 4, kBottom = 8 };

    const auto outcode = [&](double x, double y) {
        unsigned code = 0;
        code |= x < left ? kLeft : (x > right ? kRight : 0u);
        code |= y < top ? kTop : (y > bottom ? kBottom : 0u);
        return code;
    };
    unsigned code0 = outcode(x0, y0);
    unsigned code1 = outcode(x1, y1);
    // Each pass puts one end on one edge; four passes per end suffice.
    for (int pass = 0; pass < 8; ++pass) {
        if ((code0 | code1) == 0) {
            return true;
        }
        if ((code0 & code1) != 0) {
            return false;
        }
        const unsigned code = code0 != 0 ? code0 : code1;
        double x = 0.0;
        double y = 0.0;
        if ((code & (kLeft | kRight)) != 0) {
            x = (code & kLeft) != 0 ? left : right;
            y = y0 + (y1 - y0) * ((x - x0) / (x1 - x0));
        } else {
            y = (code & kTop) != 0 ? top : bottom;
            x = x0 + (x1 - x0) * ((y - y0) / (y1 - y0));
        }
        if (code == code0) {
            x0 = x;
            y0 = y;
            code0 = outcode(x0, y0);
        } else {
            x1 = x;
            y1 = y;
            code1 = outcode(x1, y1);
        }
    }
    return (code0 | code1) == 0;
}

} // namespace

QStringList fallbackFamilies()
{
    return {QStringLiteral("PT Sans"), QStringLiteral("DejaVu Sans")};
}

QFont defaultLabelFont()
{
    QFont font;
    font.setFamilies(fallbackFamilies());
    font.setStyleHint(QFont::SansSerif);
    font.setPixelSize(10);
    return font;
}

QColor colourOf(ColourValue value)
{
    return QColor(static_cast<int>(value & 0xFFu), static_cast<int>((value >> 8) & 0xFFu),
                  static_cast<int>((value >> 16) & 0xFFu));
}

ImageSurface::ImageSurface(int widthPixels, int heightPixels, QColor back, QColor fore,
                           QFont labelFont, int scale)
    : m_width(widthPixels), m_height(heightPixels), m_scale(std::max(1, scale)), m_back(back),
      m_fore(fore), m_font(std::move(labelFont)),
      m_image(widthPixels * m_scale, heightPixels * m_scale, QImage::Format_RGB32),
      // Before the first Scale the coordinates are twips from the top-left corner.
      m_xSpan(static_cast<double>(static_cast<float>(widthPixels * kTwipsPerPixel))),
      m_ySpan(static_cast<double>(static_cast<float>(heightPixels * kTwipsPerPixel))),
      m_widthDouble(widthPixels), m_heightDouble(heightPixels)
{
    m_image.setDevicePixelRatio(m_scale);
    m_image.fill(m_back);
}

ImageSurface::~ImageSurface()
{
    finish();
}

QPainter &ImageSurface::painter()
{
    if (m_bits == nullptr) {
        // The painter works in pixels of the drawing area: the image's device pixel ratio scales
        // every line and label up to its blocks of device pixels.
        m_painter.begin(&m_image);
        m_painter.setRenderHint(QPainter::Antialiasing, false);
        QPen pen(m_fore);
        pen.setWidth(1);
        pen.setCapStyle(Qt::SquareCap);
        m_painter.setPen(pen);
        m_painter.setFont(m_font);
        m_ascent = m_painter.fontMetrics().ascent();
        m_bits = m_image.bits();
        m_rowBytes = m_image.bytesPerLine() * m_scale;
    }
    return m_painter;
}

void ImageSurface::finish() const
{
    if (m_bits != nullptr) {
        m_painter.end();
        m_bits = nullptr;
    }
}

const QImage &ImageSurface::image() const
{
    finish();
    return m_image;
}

void ImageSurface::Cls()
{
    m_image.fill(m_back);
    m_currentX = 0.0f;
    m_currentY = 0.0f;
}

void ImageSurface::Scale(float x1, float y1, float x2, float y2)
{
    m_left = x1;
    m_top = y1;
    m_xSpan = static_cast<double>(x2) - static_cast<double>(x1);
    m_ySpan = static_cast<double>(y2) - static_cast<double>(y1);
}

void ImageSurface::Line(float x1, float y1, float x2, float y2)
{
    m_currentX = x2;
    m_currentY = y2;
    double px0 = xOffset(x1);
    double py0 = yOffset(y1);
    double px1 = xOffset(x2);
    double py1 = yOffset(y2);
    if (!std::isfinite(px0) || !std::isfinite(py0) || !std::isfinite(px1) || !std::isfinite(py1)) {
        return;
    }
    if (!clipSegment(px0, py0, px1, py1, -kClipMargin, -kClipMargin, m_width + kClipMargin,
                     m_height + kClipMargin)) {
        return;
    }
    // Each end falls on the pixel whose square holds it; the pen runs through pixel centres.
    const QPointF from(std::floor(px0) + 0.5, std::floor(py0) + 0.5);
    const QPointF to(std::floor(px1) + 0.5, std::floor(py1) + 0.5);
    if (from == to) {
        painter().drawPoint(from);
    } else {
        painter().drawLine(from, to);
    }
}

void ImageSurface::setBlock(int column, int row, QRgb rgb)
{
    uchar *line = m_bits + static_cast<qsizetype>(row) * m_rowBytes;
    for (int dy = 0; dy < m_scale; ++dy, line += m_image.bytesPerLine()) {
        QRgb *block = reinterpret_cast<QRgb *>(line) + column * m_scale;
        for (int dx = 0; dx < m_scale; ++dx) {
            block[dx] = rgb;
        }
    }
}

void ImageSurface::PSet(float x, float y, ColourValue colour)
{
    const CurvePoint point{x, y};
    PSetRun(std::span<const CurvePoint>(&point, 1), colour);
}

// A press sets up to some hundred thousand points, so this loop is kept lean: the mapping of the
// current window inline and each point written straight into its row.
void ImageSurface::PSetRun(std::span<const CurvePoint> points, ColourValue colour)
{
    if (points.empty()) {
        return;
    }
    m_currentX = points.back().x;
    m_currentY = points.back().y;
    if (m_bits == nullptr) {
        painter();
    }
    const QRgb rgb = colourOf(colour).rgb();
    // The window in locals, which the pixel stores cannot be taken to change.
    const double left = m_left;
    const double top = m_top;
    const double xSpan = m_xSpan;
    const double ySpan = m_ySpan;
    const double width = m_widthDouble;
    const double height = m_heightDouble;
    const auto each = [&](auto &&set) {
        for (const CurvePoint &point : points) {
            // The offsets as xOffset and yOffset work them out.
            const double px = (static_cast<double>(point.x) - left) * width / xSpan;
            const double py = (static_cast<double>(point.y) - top) * height / ySpan;
            // Written so that NaN offsets fail the test too.
            if (px >= 0.0 && px < width && py >= 0.0 && py < height) {
                set(static_cast<int>(px), static_cast<int>(py));
            }
        }
    };
    if (m_scale == 1) {
        uchar *const bits = m_bits;
        const qsizetype rowBytes = m_rowBytes;
        each([=](int column, int row) {
            reinterpret_cast<QRgb *>(bits + row * rowBytes)[column] = rgb;
        });
    } else {
        each([this, rgb](int column, int row) { setBlock(column, row, rgb); });
    }
}

void ImageSurface::Print(std::string_view text)
{
    const double px = xOffset(m_currentX);
    const double py = yOffset(m_currentY);
    if (!std::isfinite(px) || !std::isfinite(py) || px < -m_width || px > 2.0 * m_width ||
        py < -m_height || py > 2.0 * m_height) {
        return;
    }
    QPainter &p = painter();
    const QString label = qtText(text);
    p.drawText(QPointF(std::floor(px), std::floor(py) + m_ascent), label);
}

QColor ImageSurface::pixelColour(int xPixel, int yPixel) const
{
    finish();
    return QColor(m_image.pixel(xPixel * m_scale, yPixel * m_scale));
}

QImage ImageSurface::framed() const
{
    finish();
    const int border = 2 * m_scale;
    QImage whole(m_image.width() + 2 * border, m_image.height() + 2 * border, QImage::Format_RGB32);
    // 96 dots per inch for each unit of scale (a pixel is 15 twips), so that a pasted or printed
    // picture has the size of the control on the form, with `scale` times the detail.
    const int dotsPerMeter =
        static_cast<int>(std::lround(1440.0 / kTwipsPerPixel / 0.0254 * m_scale));
    whole.setDotsPerMeterX(dotsPerMeter);
    whole.setDotsPerMeterY(dotsPerMeter);
    whole.fill(QColor(240, 240, 240));
    // Drawn in device pixels; the device pixel ratio is set once the frame is complete.
    QPainter painter(&whole);
    // A sunken border: dark on the top and left, light on the bottom and right.
    const int w = whole.width();
    const int h = whole.height();
    painter.fillRect(0, 0, w, m_scale, QColor(160, 160, 160));
    painter.fillRect(0, 0, m_scale, h, QColor(160, 160, 160));
    painter.fillRect(m_scale, m_scale, w - 2 * m_scale, m_scale, QColor(105, 105, 105));
    painter.fillRect(m_scale, m_scale, m_scale, h - 2 * m_scale, QColor(105, 105, 105));
    painter.fillRect(0, h - m_scale, w, m_scale, QColor(255, 255, 255));
    painter.fillRect(w - m_scale, 0, m_scale, h, QColor(255, 255, 255));
    painter.fillRect(m_scale, h - 2 * m_scale, w - 2 * m_scale, m_scale, QColor(227, 227, 227));
    painter.fillRect(w - 2 * m_scale, m_scale, m_scale, h - 2 * m_scale, QColor(227, 227, 227));
    QImage inner = m_image;
    inner.setDevicePixelRatio(1.0);
    painter.drawImage(QPoint(border, border), inner);
    painter.end();
    whole.setDevicePixelRatio(m_scale);
    return whole;
}

} // namespace zorvel

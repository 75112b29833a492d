#include "surface/image_surface.h"

#include "surface/qt_text.h"

#include <QPainter>
#include <QString>

#include <algorithm>
#include <cmath>

namespace zorvel
{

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
      m_mapping(widthPixels, heightPixels)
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
    m_mapping.scale(x1, y1, x2, y2);
}

void ImageSurface::Line(float x1, float y1, float x2, float y2)
{
    m_currentX = x2;
    m_currentY = y2;
    const std::optional<PixelSegment> segment = m_mapping.segment(x1, y1, x2, y2);
    if (!segment) {
        return;
    }
    // Each end falls on the pixel whose square holds it; the pen runs through pixel centres.
    const QPointF from(std::floor(segment->x0) + 0.5, std::floor(segment->y0) + 0.5);
    const QPointF to(std::floor(segment->x1) + 0.5, std::floor(segment->y1) + 0.5);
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
    // The window in a local, which the pixel stores cannot be taken to change.
    const PixelMapping mapping = m_mapping;
    const auto each = [&](auto &&set) {
        for (const CurvePoint &point : points) {
            const double px = mapping.xOffset(point.x);
            const double py = mapping.yOffset(point.y);
            if (mapping.inside(px, py)) {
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
    const std::optional<PixelPoint> corner = m_mapping.labelCorner(m_currentX, m_currentY);
    if (!corner) {
        return;
    }
    QPainter &p = painter();
    const QString label = qtText(text);
    p.drawText(QPointF(std::floor(corner->x), std::floor(corner->y) + m_ascent), label);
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

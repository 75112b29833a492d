#include "surface/image_surface.h"

#include <QGuiApplication>
#include <QPainter>
#include <QString>

#include <algorithm>
#include <cmath>

namespace zorvel
{
namespace
{

constexpr int kTwipsPerPixel = 15;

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

QFont defaultLabelFont()
{
    QFont font = QGuiApplication::font();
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
      m_x2(static_cast<float>(widthPixels * kTwipsPerPixel)),
      m_y2(static_cast<float>(heightPixels * kTwipsPerPixel))
{
    m_image.setDevicePixelRatio(m_scale);
    m_image.fill(m_back);
}

void ImageSurface::Cls()
{
    m_image.fill(m_back);
    m_currentX = 0.0f;
    m_currentY = 0.0f;
}

void ImageSurface::Scale(float x1, float y1, float x2, float y2)
{
    m_x1 = x1;
    m_y1 = y1;
    m_x2 = x2;
    m_y2 = y2;
}

double ImageSurface::xOffset(float xUser) const
{
    const double span = static_cast<double>(m_x2) - static_cast<double>(m_x1);
    return (static_cast<double>(xUser) - static_cast<double>(m_x1)) * m_width / span;
}

double ImageSurface::yOffset(float yUser) const
{
    const double span = static_cast<double>(m_y2) - static_cast<double>(m_y1);
    return (static_cast<double>(yUser) - static_cast<double>(m_y1)) * m_height / span;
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
    // The painter works in pixels of the drawing area: the image's device pixel ratio maps each
    // to a scale x scale block, the pen's width included.
    const QPointF from(std::floor(px0) + 0.5, std::floor(py0) + 0.5);
    const QPointF to(std::floor(px1) + 0.5, std::floor(py1) + 0.5);
    QPainter painter(&m_image);
    painter.setRenderHint(QPainter::Antialiasing, false);
    QPen pen(m_fore);
    pen.setWidth(1);
    pen.setCapStyle(Qt::SquareCap);
    painter.setPen(pen);
    if (from == to) {
        painter.drawPoint(from);
    } else {
        painter.drawLine(from, to);
    }
}

void ImageSurface::PSet(float x, float y, ColourValue colour)
{
    m_currentX = x;
    m_currentY = y;
    const double px = xOffset(x);
    const double py = yOffset(y);
    // Written so that NaN offsets fail the test too.
    if (!(px >= 0.0 && px < m_width && py >= 0.0 && py < m_height)) {
        return;
    }
    const int column = static_cast<int>(px) * m_scale;
    const int row = static_cast<int>(py) * m_scale;
    const QRgb rgb = qRgb(static_cast<int>(colour & 0xFFu), static_cast<int>((colour >> 8) & 0xFFu),
                          static_cast<int>((colour >> 16) & 0xFFu));
    for (int dy = 0; dy < m_scale; ++dy) {
        QRgb *line = reinterpret_cast<QRgb *>(m_image.scanLine(row + dy)) + column;
        for (int dx = 0; dx < m_scale; ++dx) {
            line[dx] = rgb;
        }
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
    // In pixels of the drawing area, as in Line: the text is laid out at scale times the size.
    QPainter painter(&m_image);
    painter.translate(std::floor(px), std::floor(py));
    painter.setPen(m_fore);
    painter.setFont(m_font);
    const QString label = QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
    painter.drawText(QPointF(0.0, painter.fontMetrics().ascent()), label);
}

QColor ImageSurface::pixelColour(int xPixel, int yPixel) const
{
    return QColor(m_image.pixel(xPixel * m_scale, yPixel * m_scale));
}

QImage ImageSurface::framed() const
{
    constexpr int kBorder = 2; // the control's sunken border, in pixels on each side
    QImage whole(m_image.width() + 2 * kBorder * m_scale, m_image.height() + 2 * kBorder * m_scale,
                 QImage::Format_RGB32);
    whole.setDevicePixelRatio(m_scale);
    // 96 dots per inch for each unit of scale (a pixel is 15 twips), so that a pasted or printed
    // picture has the size of the control on the form, with `scale` times the detail.
    const int dotsPerMeter =
        static_cast<int>(std::lround(1440.0 / kTwipsPerPixel / 0.0254 * m_scale));
    whole.setDotsPerMeterX(dotsPerMeter);
    whole.setDotsPerMeterY(dotsPerMeter);
    whole.fill(QColor(240, 240, 240));
    // In pixels of the control, which the device pixel ratio maps to scale x scale blocks.
    QPainter painter(&whole);
    // A sunken border: dark on the top and left, light on the bottom and right.
    const int w = m_width + 2 * kBorder;
    const int h = m_height + 2 * kBorder;
    painter.fillRect(0, 0, w, 1, QColor(160, 160, 160));
    painter.fillRect(0, 0, 1, h, QColor(160, 160, 160));
    painter.fillRect(1, 1, w - 2, 1, QColor(105, 105, 105));
    painter.fillRect(1, 1, 1, h - 2, QColor(105, 105, 105));
    painter.fillRect(0, h - 1, w, 1, QColor(255, 255, 255));
    painter.fillRect(w - 1, 0, 1, h, QColor(255, 255, 255));
    painter.fillRect(1, h - 2, w - 2, 1, QColor(227, 227, 227));
    painter.fillRect(w - 2, 1, 1, h - 2, QColor(227, 227, 227));
    painter.drawImage(QPoint(kBorder, kBorder), m_image);
    return whole;
}

} // namespace zorvel

#include "paint/image_surface.h"

#include "paint/picture_files.h"

#include <algorithm>
#include <cmath>

namespace zorvel
{
ImageSurface::ImageSurface(int widthPixels, int heightPixels, QColor back, QColor fore,
                           QFont labelFont, int scale)
    : PainterSurface(widthPixels, heightPixels, back, fore, std::move(labelFont), false),
      m_scale(std::max(1, scale)),
      m_image(widthPixels * m_scale, heightPixels * m_scale, QImage::Format_RGB32)
{
    m_image.setDevicePixelRatio(m_scale);
    m_image.fill(m_back);
}

ImageSurface::~ImageSurface()
{
    endPainting();
}

QPainter &ImageSurface::painter()
{
    if (m_bits == nullptr) {
        // The painter works in pixels of the drawing area: the image's device pixel ratio scales
        // every line and label up to its blocks of device pixels.
        m_painter.begin(&m_image);
        preparePainter(m_painter);
        m_bits = m_image.bits();
        m_rowBytes = m_image.bytesPerLine() * m_scale;
    }
    return m_painter;
}

void ImageSurface::endPainting() const
{
    if (m_bits != nullptr) {
        m_painter.end();
        m_bits = nullptr;
    }
}

const QImage &ImageSurface::image() const
{
    endPainting();
    return m_image;
}

void ImageSurface::fillBack()
{
    m_image.fill(m_back);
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

// A press sets up to some hundred thousand points, so this loop is kept lean: each point written
// straight into its row.
void ImageSurface::setPoints(std::span<const CurvePoint> points, QRgb rgb)
{
    if (m_bits == nullptr) {
        painter();
    }
    if (m_scale == 1) {
        uchar *const bits = m_bits;
        const qsizetype rowBytes = m_rowBytes;
        forEachPixel(points, [=](int column, int row) {
            reinterpret_cast<QRgb *>(bits + row * rowBytes)[column] = rgb;
        });
    } else {
        forEachPixel(points, [this, rgb](int column, int row) { setBlock(column, row, rgb); });
    }
}

QColor ImageSurface::pixelColour(int xPixel, int yPixel) const
{
    endPainting();
    return QColor(m_image.pixel(xPixel * m_scale, yPixel * m_scale));
}

QImage ImageSurface::framed() const
{
    endPainting();
    const int border = kSurfaceBorderPixels * m_scale;
    QImage whole(m_image.width() + 2 * border, m_image.height() + 2 * border, QImage::Format_RGB32);
    whole.setDotsPerMeterX(dotsPerMetre(m_scale));
    whole.setDotsPerMeterY(dotsPerMetre(m_scale));
    whole.fill(QColor(240, 240, 240));
    // Drawn in device pixels; the device pixel ratio is set once the frame is complete.
    QPainter painter(&whole);
    paintSunkenFrame(painter, whole.width(), whole.height(), m_scale);
    QImage inner = m_image;
    inner.setDevicePixelRatio(1.0);
    painter.drawImage(QPoint(border, border), inner);
    painter.end();
    whole.setDevicePixelRatio(m_scale);
    return whole;
}

} // namespace zorvel

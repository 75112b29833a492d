#include "paint/painter_surface.h"

#include "paint/qt_text.h"
#include "surface/segment_clip.h"

#include <QFontInfo>
#include <QFontMetrics>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QString>

#include <algorithm>
#include <cmath>
#include <map>

namespace zorvel
{
namespace
{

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

bool labelFontHasFace()
{
    // Loading the face for its metrics already tells: a face holds the digits and gives 0 and 1
    // glyphs of different extents, where the empty box of a missing face is the same for both.
    const QFontMetrics metrics(defaultLabelFont());
    return metrics.inFont(u'0') && metrics.inFont(u'1') &&
           metrics.boundingRect(u'0') != metrics.boundingRect(u'1');
}

QColor colourOf(ColourValue value)
{
    return QColor(static_cast<int>(value & 0xFFu), static_cast<int>((value >> 8) & 0xFFu),
                  static_cast<int>((value >> 16) & 0xFFu));
}

void paintSunkenFrame(QPainter &painter, int outerWidth, int outerHeight, int unit)
{
    // Dark on the top and left, light on the bottom and right.
    const int w = outerWidth;
    const int h = outerHeight;
    const int u = unit;
    painter.fillRect(0, 0, w, u, QColor(160, 160, 160));
    painter.fillRect(0, 0, u, h, QColor(160, 160, 160));
    painter.fillRect(u, u, w - 2 * u, u, QColor(105, 105, 105));
    painter.fillRect(u, u, u, h - 2 * u, QColor(105, 105, 105));
    painter.fillRect(0, h - u, w, u, QColor(255, 255, 255));
    painter.fillRect(w - u, 0, u, h, QColor(255, 255, 255));
    painter.fillRect(u, h - 2 * u, w - 2 * u, u, QColor(227, 227, 227));
    painter.fillRect(w - 2 * u, u, u, h - 2 * u, QColor(227, 227, 227));
}

PainterSurface::PainterSurface(int widthPixels, int heightPixels, QColor back, QColor fore,
                               QFont labelFont, bool cutLinesAtEdge)
    : m_back(back), m_fore(fore), m_font(std::move(labelFont)), m_width(widthPixels),
      m_height(heightPixels), m_cutLinesAtEdge(cutLinesAtEdge), m_mapping(widthPixels, heightPixels)
{
}

void PainterSurface::preparePainter(QPainter &painter)
{
    painter.setRenderHint(QPainter::Antialiasing, false);
    QPen pen(m_fore);
    pen.setWidth(1);
    pen.setCapStyle(Qt::SquareCap);
    painter.setPen(pen);
    painter.setFont(m_font);
    m_ascent = painter.fontMetrics().ascent();
}

void PainterSurface::Cls()
{
    fillBack();
    m_currentX = 0.0f;
    m_currentY = 0.0f;
}

void PainterSurface::Scale(float x1, float y1, float x2, float y2)
{
    m_mapping.scale(x1, y1, x2, y2);
}

void PainterSurface::Line(float x1, float y1, float x2, float y2)
{
    m_currentX = x2;
    m_currentY = y2;
    const std::optional<PixelSegment> segment = m_mapping.segment(x1, y1, x2, y2);
    if (!segment) {
        return;
    }
    // Each end falls on the pixel whose square holds it; the pen runs through pixel centres.
    double fromX = std::floor(segment->x0) + 0.5;
    double fromY = std::floor(segment->y0) + 0.5;
    double toX = std::floor(segment->x1) + 0.5;
    double toY = std::floor(segment->y1) + 0.5;
    // Cut between the centres of the edge pixels, so that the pen's square cap ends at the edge.
    if (m_cutLinesAtEdge &&
        !clipSegment(fromX, fromY, toX, toY, 0.5, 0.5, m_width - 0.5, m_height - 0.5)) {
        return;
    }
    const QPointF from(fromX, fromY);
    const QPointF to(toX, toY);
    if (from == to) {
        painter().drawPoint(from);
    } else {
        painter().drawLine(from, to);
    }
}

void PainterSurface::PSet(float x, float y, ColourValue colour)
{
    const CurvePoint point{x, y};
    PSetRun(std::span<const CurvePoint>(&point, 1), colour);
}

void PainterSurface::PSetRun(std::span<const CurvePoint> points, ColourValue colour)
{
    if (points.empty()) {
        return;
    }
    m_currentX = points.back().x;
    m_currentY = points.back().y;
    setPoints(points, colourOf(colour).rgb());
}

void PainterSurface::Print(std::string_view text)
{
    const std::optional<PixelPoint> corner = m_mapping.labelCorner(m_currentX, m_currentY);
    if (!corner) {
        return;
    }
    const double px = corner->x;
    const double py = corner->y;
    // A label that starts beyond the right or bottom edge shows nothing of itself; a device that
    // cuts nothing off itself would show it over the border.
    if (m_cutLinesAtEdge && (std::floor(px) >= m_width || std::floor(py) >= m_height)) {
        return;
    }
    placeLabel(std::floor(px), std::floor(py), qtText(text));
}

void PainterSurface::placeLabel(double left, double top, const QString &label)
{
    painter().drawText(QPointF(left, top + m_ascent), label);
}

DeviceSurface::DeviceSurface(QPainter &painter, int widthPixels, int heightPixels, QColor back,
                             QColor fore, QFont labelFont)
    : PainterSurface(widthPixels, heightPixels, back, fore, std::move(labelFont), true),
      m_painter(painter)
{
    // The face the font system chose, by its own name: a vector file names the face it was drawn
    // with, not a generic family that another reader may map to another face.
    m_font.setFamilies({QFontInfo(m_font).family()});
    m_painter.save();
    // Whatever a label or a line leaves beyond the drawing area is cut off, as on the screen.
    m_painter.setClipRect(QRect(0, 0, widthPixels, heightPixels), Qt::IntersectClip);
    preparePainter(m_painter);
    // A new surface shows its back colour, as a new image does.
    m_painter.fillRect(QRect(0, 0, widthPixels, heightPixels), m_back);
}

DeviceSurface::~DeviceSurface()
{
    drawGatheredPoints();
    m_painter.restore();
}

QPainter &DeviceSurface::painter()
{
    drawGatheredPoints();
    return m_painter;
}

void DeviceSurface::fillBack()
{
    std::fill(m_pending.begin(), m_pending.end(), QRgb(0));
    m_pendingPixels.clear();
    m_painter.fillRect(QRect(0, 0, widthPixels(), heightPixels()), m_back);
}

void DeviceSurface::setPoints(std::span<const CurvePoint> points, QRgb rgb)
{
    if (m_pending.empty()) {
        m_pending.assign(static_cast<std::size_t>(widthPixels()) * heightPixels(), QRgb(0));
    }
    const int width = widthPixels();
    forEachPixel(points, [&](int column, int row) {
        const std::size_t pixel = static_cast<std::size_t>(row) * width + column;
        if (m_pending[pixel] == 0) {
            m_pendingPixels.push_back(static_cast<int>(pixel));
        }
        m_pending[pixel] = rgb;
    });
}

void DeviceSurface::drawGatheredPoints()
{
    if (m_pendingPixels.empty()) {
        return;
    }
    // Row by row, left to right, so that neighbours in a row join into one rectangle; only the
    // last colour set on a pixel counts, as on the image.
    std::sort(m_pendingPixels.begin(), m_pendingPixels.end());
    const int width = widthPixels();
    std::map<QRgb, QPainterPath> paths;
    std::size_t i = 0;
    while (i < m_pendingPixels.size()) {
        const int start = m_pendingPixels[i];
        const QRgb rgb = m_pending[static_cast<std::size_t>(start)];
        std::size_t j = i + 1;
        while (j < m_pendingPixels.size() &&
               m_pendingPixels[j] == start + static_cast<int>(j - i) &&
               m_pendingPixels[j] % width != 0 &&
               m_pending[static_cast<std::size_t>(m_pendingPixels[j])] == rgb) {
            ++j;
        }
        paths[rgb].addRect(start % width, start / width, static_cast<int>(j - i), 1);
        i = j;
    }
    for (const int pixel : m_pendingPixels) {
        m_pending[static_cast<std::size_t>(pixel)] = 0;
    }
    m_pendingPixels.clear();
    for (const auto &[rgb, path] : paths) {
        m_painter.fillPath(path, QColor(rgb));
    }
}

} // namespace zorvel

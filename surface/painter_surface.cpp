#include "surface/painter_surface.h"

#include "surface/qt_text.h"

#include <QFontInfo>
#include <QPainterPath>
#include <QString>

#include <algorithm>
#include <cmath>
#include <map>

namespace zorvel
{
namespace
{

// Lines are clipped in double precision to this margin around the drawing area before their ends
// are placed.
constexpr double kLineMargin = 2.0;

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
      m_height(heightPixels), m_cutLinesAtEdge(cutLinesAtEdge),
      // Before the first Scale the coordinates are twips from the top-left corner.
      m_xSpan(static_cast<double>(static_cast<float>(widthPixels * kTwipsPerPixel))),
      m_ySpan(static_cast<double>(static_cast<float>(heightPixels * kTwipsPerPixel))),
      m_widthDouble(widthPixels), m_heightDouble(heightPixels)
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
    m_left = x1;
    m_top = y1;
    m_xSpan = static_cast<double>(x2) - static_cast<double>(x1);
    m_ySpan = static_cast<double>(y2) - static_cast<double>(y1);
}

void PainterSurface::Line(float x1, float y1, float x2, float y2)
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
    if (!clipSegment(px0, py0, px1, py1, -kLineMargin, -kLineMargin, m_width + kLineMargin,
                     m_height + kLineMargin)) {
        return;
    }
    // Each end falls on the pixel whose square holds it; the pen runs through pixel centres.
    double fromX = std::floor(px0) + 0.5;
    double fromY = std::floor(py0) + 0.5;
    double toX = std::floor(px1) + 0.5;
    double toY = std::floor(py1) + 0.5;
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
    const double px = xOffset(m_currentX);
    const double py = yOffset(m_currentY);
    if (!std::isfinite(px) || !std::isfinite(py) || px < -m_width || px > 2.0 * m_width ||
        py < -m_height || py > 2.0 * m_height) {
        return;
    }
    // A label that starts beyond the right or bottom edge shows nothing of itself; a device that
    // cuts nothing off itself would show it over the border.
    if (m_cutLinesAtEdge && (std::floor(px) >= m_width || std::floor(py) >= m_height)) {
        return;
    }
    QPainter &p = painter();
    const QString label = qtText(text);
    p.drawText(QPointF(std::floor(px), std::floor(py) + m_ascent), label);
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
    finish();
    m_painter.restore();
}

QPainter &DeviceSurface::painter()
{
    finish();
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

void DeviceSurface::finish()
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

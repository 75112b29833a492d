#include "paint/print_surface.h"

#include "paint/straight_runs.h"
#include "surface/segment_clip.h"

#include <QFontMetricsF>
#include <QPaintDevice>
#include <QPen>

#include <algorithm>
#include <cmath>

namespace zorvel
{

namespace
{

// Device units a unit of the painter's drawing stands for, by the scale of its transform.
double devicePerPixelOf(const QPainter &painter)
{
    const QTransform device = painter.deviceTransform();
    return std::max(1e-9, std::hypot(device.m11(), device.m12()));
}

// Device units a millimetre of the painter's device (96 to the inch where it has none).
double devicePerMmOf(const QPainter &painter)
{
    const QPaintDevice *device = painter.device();
    return (device != nullptr ? device->logicalDpiX() : 96) / 25.4;
}

} // namespace

PrintSurface::PrintSurface(QPainter &painter, int widthPixels, int heightPixels, QColor back,
                           QColor fore, QFont labelFont, bool showsCurve)
    : PainterSurface(widthPixels, heightPixels, back, fore, std::move(labelFont), true),
      m_painter(painter), m_showsCurve(showsCurve)
{
    m_devicePerPixel = devicePerPixelOf(painter);
    m_font.setFamilies({QFontInfo(m_font).family()});
    // The pixel size whose digits stand kPrintDigitMm high on the device.
    QFont probe = m_font;
    probe.setPixelSize(100);
    const double digitPerPixelSize =
        QFontMetricsF(probe).tightBoundingRect(QStringLiteral("0123456789")).height() / 100.0;
    m_font.setPixelSize(
        std::max(1, static_cast<int>(std::ceil(pixelsOf(kPrintDigitMm) / digitPerPixelSize))));
    m_painter.save();
    m_painter.setClipRect(QRect(0, 0, widthPixels, heightPixels), Qt::IntersectClip);
    preparePainter(m_painter);
    QPen pen = m_painter.pen();
    pen.setWidthF(std::max(1.0, pixelsOf(kPrintLineMm)));
    pen.setColor(Qt::black);
    m_painter.setPen(pen);
    m_painter.fillRect(QRect(0, 0, widthPixels, heightPixels), m_back);
}

PrintSurface::~PrintSurface()
{
    drawCurve();
    drawLabels();
    m_painter.restore();
}

double PrintSurface::pixelsOf(double mm) const
{
    return mm * devicePerMmOf(m_painter) / m_devicePerPixel;
}

QPainter &PrintSurface::painter()
{
    drawCurve();
    return m_painter;
}

void PrintSurface::Cls()
{
    m_strokes.clear();
    m_strokeOpen = false;
    m_havePoint = false;
    m_labels.clear();
    m_lines.clear();
    m_lastMarkLine = -1;
    PainterSurface::Cls();
}

void PrintSurface::fillBack()
{
    m_painter.fillRect(QRect(0, 0, widthPixels(), heightPixels()), m_back);
    if (!m_grid) {
        return;
    }
    const auto [originX, originY, step, stepDown] = *m_grid;
    if (!(step > 1.0) || !(stepDown > 1.0)) {
        return;
    }
    m_painter.save();
    QPen pen(QColor(200, 200, 200));
    pen.setWidthF(pixelsOf(0.1));
    m_painter.setPen(pen);
    const double width = widthPixels();
    const double height = heightPixels();
    // Counted from the origin, as the marks are; each on the centre of the pixel it falls on.
    for (long k = static_cast<long>(std::ceil(-originX / step));; ++k) {
        const double x = std::floor(originX + static_cast<double>(k) * step) + 0.5;
        if (x > width) {
            break;
        }
        m_painter.drawLine(QPointF(x, 0), QPointF(x, height));
    }
    for (long k = static_cast<long>(std::ceil(-originY / stepDown));; ++k) {
        const double y = std::floor(originY + static_cast<double>(k) * stepDown) + 0.5;
        if (y > height) {
            break;
        }
        m_painter.drawLine(QPointF(0, y), QPointF(width, y));
    }
    m_painter.restore();
}

void PrintSurface::setGrid(double originX, double originY, double stepPixels, double stepPixelsDown)
{
    m_grid = std::array<double, 4>{originX, originY, stepPixels, stepPixelsDown};
    fillBack();
}

void PrintSurface::Line(float x1, float y1, float x2, float y2)
{
    // A label after a vertical tick mark belongs to the x axis.
    m_lastLineAxis = x1 == x2 ? LabelAxis::X : LabelAxis::Y;
    m_lastMarkValue = x1 == x2 ? x1 : y1;
    m_lastMarkLine = -1;
    double fromX = xOffset(x1);
    double fromY = yOffset(y1);
    double toX = xOffset(x2);
    double toY = yOffset(y2);
    const double width = widthPixels();
    const double height = heightPixels();
    if (clipSegment(fromX, fromY, toX, toY, -2.0, -2.0, width + 2.0, height + 2.0)) {
        m_lastMarkLine = static_cast<int>(m_lines.size());
        m_lines.emplace_back(fromX, fromY, toX, toY);
    }
    // A line ends the stroke: the next point starts a new one.
    m_strokeOpen = false;
    m_havePoint = false;
    PainterSurface::Line(x1, y1, x2, y2);
}

void PrintSurface::setPoints(std::span<const CurvePoint> points, QRgb)
{
    if (!m_showsCurve) {
        return;
    }
    const double width = widthPixels();
    const double height = heightPixels();
    // Beyond the area by more than the pen, a stroke is cut: coordinates far outside never reach
    // the painter.
    const double margin = pixelsOf(kPrintCurveMm) + 2.0;
    for (const CurvePoint &point : points) {
        const QPointF now(xOffset(point.x), yOffset(point.y));
        if (!std::isfinite(now.x()) || !std::isfinite(now.y())) {
            m_strokeOpen = false;
            m_havePoint = false;
            continue;
        }
        const bool inside = now.x() >= 0 && now.x() < width && now.y() >= 0 && now.y() < height;
        const bool neighbours = m_havePoint && (inside || m_lastInside) &&
                                std::abs(now.y() - m_lastPoint.y()) <= height / 2 &&
                                std::abs(now.x() - m_lastPoint.x()) <= width / 2;
        if (neighbours) {
            double x0 = m_lastPoint.x();
            double y0 = m_lastPoint.y();
            double x1 = now.x();
            double y1 = now.y();
            if (clipSegment(x0, y0, x1, y1, -margin, -margin, width + margin, height + margin)) {
                if (!m_strokeOpen) {
                    m_strokes.emplace_back();
                    m_strokes.back() << QPointF(x0, y0);
                    m_strokeOpen = true;
                }
                // A point within a fifth of a pixel of the stroke's last one adds nothing to it
                // (a curve run sets a point every few hundredths of a pixel), unless the stroke
                // ends there.
                const QPointF &kept = m_strokes.back().back();
                if (!inside || std::abs(x1 - kept.x()) + std::abs(y1 - kept.y()) >= 0.2) {
                    m_strokes.back() << QPointF(x1, y1);
                }
            }
            if (!inside) {
                m_strokeOpen = false;
            }
        } else {
            m_strokeOpen = false;
            if (inside) {
                m_strokes.emplace_back();
                m_strokes.back() << now;
                m_strokeOpen = true;
            }
        }
        m_lastPoint = now;
        m_lastInside = inside;
        m_havePoint = true;
    }
}

void PrintSurface::drawCurve()
{
    if (m_strokes.empty()) {
        return;
    }
    m_painter.save();
    m_painter.setRenderHint(QPainter::Antialiasing, true);
    QPen pen{QColor::fromRgb(kPrintCurveRgb)};
    pen.setWidthF(pixelsOf(kPrintCurveMm));
    pen.setCapStyle(Qt::RoundCap);
    pen.setJoinStyle(Qt::RoundJoin);
    m_painter.setPen(pen);
    for (const QPolygonF &stroke : m_strokes) {
        if (stroke.size() == 1) {
            m_painter.drawPoint(stroke.front());
        } else {
            m_painter.drawPolyline(straightRuns(stroke));
        }
    }
    m_painter.restore();
    m_strokes.clear();
    // A stroke still open goes on in a new polygon that starts at its last point.
    if (m_strokeOpen) {
        m_strokes.emplace_back();
        m_strokes.back() << m_lastPoint;
    }
}

void PrintSurface::placeLabel(double left, double top, const QString &label)
{
    const QFontMetricsF metrics(m_font, m_painter.device());
    const QPointF baseline(left, top + labelAscent());
    // The label's characters, the sign column's blank left out, the font's whole height (as a
    // reader of the file measures a word), with room around them.
    const QString ink = label.trimmed();
    const double before = metrics.horizontalAdvance(label.left(label.indexOf(ink)));
    const QRectF tight(baseline.x() + before, baseline.y() - metrics.ascent(),
                       metrics.horizontalAdvance(ink), metrics.ascent() + metrics.descent());
    const double room = pixelsOf(0.25);
    m_labels.push_back(Label{label, baseline, tight.adjusted(-room, -room, room, room),
                             m_lastLineAxis, m_lastMarkValue, m_lastMarkLine});
}

void PrintSurface::drawLabels()
{
    if (m_labels.empty()) {
        return;
    }
    std::vector<TickLabelPlace> places;
    places.reserve(m_labels.size());
    for (const Label &label : m_labels) {
        const QPointF mark = label.markLine >= 0
                                 ? m_lines[static_cast<std::size_t>(label.markLine)].center()
                                 : label.box.topLeft();
        places.push_back(TickLabelPlace{label.axis, label.value, mark, label.box, label.markLine});
    }
    const PictureLines lines{m_lines, std::max(1.0, pixelsOf(kPrintLineMm)) / 2};
    const std::vector<std::optional<QPointF>> offsets = layOutTickLabels(
        places, lines, QRectF(0, 0, widthPixels(), heightPixels()), pixelsOf(0.15));
    m_painter.save();
    m_painter.setFont(m_font);
    for (std::size_t i = 0; i < m_labels.size(); ++i) {
        if (!offsets[i]) {
            continue;
        }
        // The halo: the curve passes under the label, never through it.
        m_painter.fillRect(m_labels[i].box.translated(*offsets[i]), Qt::white);
        m_painter.setPen(Qt::black);
        m_painter.drawText(m_labels[i].baseline + *offsets[i], m_labels[i].text);
    }
    m_painter.restore();
    m_labels.clear();
}

void paintPrintFrame(QPainter &painter, int outerWidth, int outerHeight)
{
    painter.save();
    painter.fillRect(QRect(0, 0, outerWidth, outerHeight), Qt::white);
    QPen pen(Qt::black);
    const double widthPixels = 0.3 * devicePerMmOf(painter) / devicePerPixelOf(painter);
    pen.setWidthF(widthPixels);
    pen.setJoinStyle(Qt::MiterJoin);
    painter.setPen(pen);
    painter.setBrush(Qt::NoBrush);
    const double inset = kSurfaceBorderPixels - widthPixels / 2;
    painter.drawRect(QRectF(inset, inset, outerWidth - 2 * inset, outerHeight - 2 * inset));
    painter.restore();
}

} // namespace zorvel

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
    m_lastLineSlanted = x1 != x2 && y1 != y2;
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

PrintSurface::Label PrintSurface::labelOf(double left, double top, const QString &text,
                                          LabelAxis axis, float value, int markLine) const
{
    const QFontMetricsF metrics(m_font, m_painter.device());
    const QPointF baseline(left, top + labelAscent());
    // The label's characters, the sign column's blank left out, the font's whole height (as a
    // reader of the file measures a word), with room around them.
    const QString ink = text.trimmed();
    const double before = metrics.horizontalAdvance(text.left(text.indexOf(ink)));
    const QRectF tight(baseline.x() + before, baseline.y() - metrics.ascent(),
                       metrics.horizontalAdvance(ink), metrics.ascent() + metrics.descent());
    const double room = pixelsOf(0.25);
    return Label{text,     baseline, tight.adjusted(-room, -room, room, room), axis, value,
                 markLine, false};
}

void PrintSurface::placeLabel(double left, double top, const QString &label)
{
    Label placed = labelOf(left, top, label, m_lastLineAxis, m_lastMarkValue, m_lastMarkLine);
    placed.free = m_lastLineSlanted;
    m_labels.push_back(placed);
}

std::vector<std::optional<QPointF>> PrintSurface::layOutLabels() const
{
    std::vector<TickLabelPlace> places;
    std::vector<std::size_t> indices;
    for (std::size_t i = 0; i < m_labels.size(); ++i) {
        const Label &label = m_labels[i];
        if (label.free) {
            continue;
        }
        const QPointF mark = label.markLine >= 0
                                 ? m_lines[static_cast<std::size_t>(label.markLine)].center()
                                 : label.box.topLeft();
        places.push_back(TickLabelPlace{label.axis, label.value, mark, label.box, label.markLine});
        indices.push_back(i);
    }
    const PictureLines lines{m_lines, std::max(1.0, pixelsOf(kPrintLineMm)) / 2};
    const std::vector<std::optional<QPointF>> laid = layOutTickLabels(
        places, lines, QRectF(0, 0, widthPixels(), heightPixels()), pixelsOf(0.15));
    std::vector<std::optional<QPointF>> offsets(m_labels.size());
    for (std::size_t k = 0; k < indices.size(); ++k) {
        offsets[indices[k]] = laid[k];
    }
    return offsets;
}

bool PrintSurface::labelAxisAnew(LabelAxis axis, QLineF axisLine,
                                 std::vector<std::optional<QPointF>> &offsets)
{
    // Pixels along the axis of a value, and the values at the area's two ends.
    const bool across = axis == LabelAxis::X;
    const double at0 = across ? xOffset(0.0f) : yOffset(0.0f);
    const double perUnit = (across ? xOffset(1.0f) : yOffset(1.0f)) - at0;
    if (!std::isfinite(at0) || !std::isfinite(perUnit) || perUnit == 0) {
        return false;
    }
    const double length = across ? widthPixels() : heightPixels();
    const double first = std::min(-at0 / perUnit, (length - at0) / perUnit);
    const double last = std::max(-at0 / perUnit, (length - at0) / perUnit);
    // Half a tick mark: as long as the press's on the other axis, or a millimetre.
    double half = pixelsOf(1.0);
    for (const QLineF &line : m_lines) {
        const bool tick = line.length() > 0 && line.length() < pixelsOf(5.0) &&
                          (across ? line.dx() == 0 : line.dy() == 0);
        if (tick) {
            half = line.length() / 2;
            break;
        }
    }
    const std::vector<Label> pressed = m_labels;
    const std::vector<QLineF> pressedLines = m_lines;
    // The least step of 1, 2 or 5 times a power of ten (from a hundredth) whose labels stand apart.
    for (int tried = 0; tried < 30; ++tried) {
        const int power = tried / 3 - 2;
        const double step = std::pow(10.0, power) * std::array<double, 3>{1, 2, 5}[tried % 3];
        const int decimals = std::max(0, -power);
        const long from = static_cast<long>(std::ceil(first / step));
        const long to = static_cast<long>(std::floor(last / step));
        if (to - from > 200) {
            continue;
        }
        if (to - from < 1) {
            break;
        }
        m_labels.clear();
        for (const Label &label : pressed) {
            if (label.free || label.axis != axis) {
                m_labels.push_back(label);
            }
        }
        const std::size_t added = m_labels.size();
        for (long k = from; k <= to; ++k) {
            if (k == 0) {
                continue;
            }
            const double value = static_cast<double>(k) * step;
            const double place = at0 + value * perUnit;
            // As the press writes its labels: a blank in the sign's column and after.
            const QString text =
                (value < 0 ? QString() : QStringLiteral(" ")) +
                QString::number(value, 'f', decimals).replace(QLatin1Char('.'), m_decimalSign) +
                QStringLiteral(" ");
            const int markLine = static_cast<int>(m_lines.size());
            if (across) {
                const double y = axisLine.y1();
                m_lines.emplace_back(place, y - half, place, y + half);
                m_labels.push_back(
                    labelOf(place, y + half, text, axis, static_cast<float>(value), markLine));
            } else {
                const double x = axisLine.x1();
                m_lines.emplace_back(x - half, place, x + half, place);
                m_labels.push_back(labelOf(x + half, place - labelAscent() / 2.0, text, axis,
                                           static_cast<float>(value), markLine));
            }
        }
        std::vector<std::optional<QPointF>> laid = layOutLabels();
        // Every mark labelled (but those at the area's ends): a mark without its label would
        // make the scale read unevenly; else a larger step.
        std::vector<double> values;
        for (std::size_t i = added; i < m_labels.size(); ++i) {
            if (laid[i]) {
                values.push_back(m_labels[i].value);
            }
        }
        std::sort(values.begin(), values.end());
        const long shown = static_cast<long>(values.size());
        for (std::size_t i = 1; i < values.size(); ++i) {
            if (values[i] - values[i - 1] > 1.5 * step &&
                !(values[i - 1] < 0 && values[i] > 0 && values[i] - values[i - 1] < 2.5 * step)) {
                values.clear();
            }
        }
        if (shown >= 2 && values.empty()) {
            m_lines = pressedLines;
            continue;
        }
        if (shown >= 2) {
            m_painter.save();
            for (std::size_t i = pressedLines.size(); i < m_lines.size(); ++i) {
                m_painter.drawLine(m_lines[i]);
            }
            m_painter.restore();
            offsets = std::move(laid);
            return true;
        }
        m_lines = pressedLines;
    }
    m_labels = pressed;
    m_lines = pressedLines;
    return false;
}

void PrintSurface::drawLabels()
{
    if (m_labels.empty()) {
        return;
    }
    std::vector<std::optional<QPointF>> offsets = layOutLabels();
    // A pupil expects each drawn axis labelled at least twice: an axis whose press's marks give
    // it fewer labels that fit (an exponential's y axis has one mark, a⁵ at the frame's edge) is
    // given marks and labels of its own at an even step instead.
    for (const LabelAxis axis : {LabelAxis::X, LabelAxis::Y}) {
        long shown = 0;
        bool hasLabels = false;
        for (std::size_t i = 0; i < m_labels.size(); ++i) {
            if (!m_labels[i].free && m_labels[i].axis == axis) {
                hasLabels = true;
                shown += offsets[i] ? 1 : 0;
            }
        }
        if (!hasLabels || shown >= 2) {
            continue;
        }
        // The axis itself: a line across (or down) nearly the whole area.
        const auto axisLine = std::find_if(m_lines.begin(), m_lines.end(), [&](const QLineF &line) {
            return axis == LabelAxis::X
                       ? line.dy() == 0 && std::abs(line.dx()) >= 0.9 * widthPixels()
                       : line.dx() == 0 && std::abs(line.dy()) >= 0.9 * heightPixels();
        });
        if (axisLine != m_lines.end()) {
            labelAxisAnew(axis, *axisLine, offsets);
        }
    }
    m_painter.save();
    m_painter.setFont(m_font);
    std::vector<QRectF> shownBoxes;
    for (std::size_t i = 0; i < m_labels.size(); ++i) {
        if (!offsets[i]) {
            continue;
        }
        const QRectF box = m_labels[i].box.translated(*offsets[i]);
        shownBoxes.push_back(box);
        // The halo: the curve passes under the label, never through it.
        m_painter.fillRect(box, Qt::white);
        m_painter.setPen(Qt::black);
        m_painter.drawText(m_labels[i].baseline + *offsets[i], m_labels[i].text);
    }
    // The free labels (a key point's coordinates) where they were written, each on its halo, moved
    // up or down by the least that clears the tick labels and the other free labels.
    for (const Label &label : m_labels) {
        if (!label.free) {
            continue;
        }
        QPointF offset;
        for (int round = 0; round < 8; ++round) {
            const QRectF box = label.box.translated(offset);
            const auto touched =
                std::find_if(shownBoxes.begin(), shownBoxes.end(),
                             [&](const QRectF &other) { return other.intersects(box); });
            if (touched == shownBoxes.end()) {
                break;
            }
            const double up = box.bottom() - touched->top();
            const double down = touched->bottom() - box.top();
            offset.ry() += up <= down ? -up : down;
        }
        const QRectF box = label.box.translated(offset);
        shownBoxes.push_back(box);
        m_painter.fillRect(box, Qt::white);
        m_painter.setPen(Qt::black);
        m_painter.drawText(label.baseline + offset, label.text);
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

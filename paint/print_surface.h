#pragma once

// The plotting surface as paper shows it best, on a painter active on any device (a PDF page, a
// printer, an SVG file, an image): the same operations as the window's, drawn for a
// black-and-white printer. The curve is a continuous stroke through its points, wide and dark,
// broken wherever two consecutive points are not neighbours on the curve (one of them outside
// the picture, or a jump across half of it, as at an asymptote of the tangent); axes and tick
// marks are black and at least kPrintLineMm wide; tick labels are set with digits at least
// kPrintDigitMm high, as an even scale that no line crosses (see tick_label_layout.h), each on a
// white halo that the curve passes under, every tick mark kept. Sizes are on the device,
// whatever the painter's scale: a picture shrunk into a small cell keeps readable labels.

#include "paint/painter_surface.h"
#include "paint/tick_label_layout.h"

#include <QPolygonF>
#include <QRectF>

#include <array>
#include <optional>
#include <vector>

namespace zorvel
{

// The digit height of a tick label, the width of an axis and of the curve on paper, in mm.
inline constexpr double kPrintDigitMm = 1.6;
inline constexpr double kPrintLineMm = 0.25;
inline constexpr double kPrintCurveMm = 0.6;
// The curve's colour on paper: a dark red, about 78 % black in grayscale.
inline constexpr QRgb kPrintCurveRgb = 0xFFB00000;

class PrintSurface final : public PainterSurface
{
public:
    // With `showsCurve` false, the curve's points are not drawn: the axes, ticks and labels of a
    // task where the pupil draws the graph.
    PrintSurface(QPainter &painter, int widthPixels, int heightPixels, QColor back, QColor fore,
                 QFont labelFont, bool showsCurve = true);
    ~PrintSurface() override;

    void Cls() override;
    void Line(float x1, float y1, float x2, float y2) override;

    // Draws light squared paper under everything that follows, lines `stepPixels` apart across
    // and `stepPixelsDown` down, one through (originX, originY), now and after every Cls. Each
    // line stands where a line of the picture at its place would (on a pixel's centre), so that
    // the axes and their marks lie on the grid's lines.
    void setGrid(double originX, double originY, double stepPixels, double stepPixelsDown);

    // The decimal sign of the labels the surface adds of its own, at a step below 1 ("," unless
    // set).
    void setDecimalSign(const QString &sign) { m_decimalSign = sign; }

protected:
    QPainter &painter() override;
    void fillBack() override;
    void setPoints(std::span<const CurvePoint> points, QRgb rgb) override;
    void placeLabel(double left, double top, const QString &label) override;

private:
    struct Label {
        QString text;
        QPointF baseline; // where the text is drawn
        QRectF box;       // its ink, with room around it
        LabelAxis axis;   // X under a vertical tick mark, Y beside a horizontal one
        float value;      // the mark's coordinate along its axis, in user units
        int markLine;     // its mark among m_lines, -1 where none came before it
        // Written after a slanted line (a key point's leader), not beside a tick mark: no tick
        // label, so left where it was written, on its halo, clear of the tick labels.
        bool free = false;
    };

    // Pixels of the drawing area in `mm` millimetres on the device.
    double pixelsOf(double mm) const;
    void drawCurve();
    void drawLabels();
    // The tick labels' places, as layOutTickLabels gives them, for the labels that are not free.
    std::vector<std::optional<QPointF>> layOutLabels() const;
    // Marks and labels of its own for an axis that shows fewer than two labels (see drawLabels):
    // whether it found a step that labels the axis twice or more.
    bool labelAxisAnew(LabelAxis axis, QLineF axisLine,
                       std::vector<std::optional<QPointF>> &offsets);
    Label labelOf(double left, double top, const QString &text, LabelAxis axis, float value,
                  int markLine) const;

    QPainter &m_painter;
    bool m_showsCurve;
    double m_devicePerPixel;
    // The curve: each stroke a polygon through its points, in pixels of the drawing area.
    std::vector<QPolygonF> m_strokes;
    bool m_strokeOpen = false;
    QPointF m_lastPoint;
    bool m_lastInside = false;
    bool m_havePoint = false;
    LabelAxis m_lastLineAxis = LabelAxis::X;
    bool m_lastLineSlanted = false;
    QString m_decimalSign = QStringLiteral(",");
    float m_lastMarkValue = 0.0f;
    int m_lastMarkLine = -1;
    // The axes and tick marks drawn so far, in pixels of the drawing area.
    std::vector<QLineF> m_lines;
    std::vector<Label> m_labels;
    std::optional<std::array<double, 4>> m_grid; // origin x, origin y, step across, step down
};

// The frame of a picture on paper: one black line at the drawing area's edge, `outerWidth` x
// `outerHeight` being the whole control's size in pixels, as the sunken border's.
void paintPrintFrame(QPainter &painter, int outerWidth, int outerHeight);

} // namespace zorvel

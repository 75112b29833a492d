#pragma once

// The plotting surface drawn with a QPainter, one drawing routine for every paint device: an
// image, an SVG generator, a PDF writer, a printer. The user-units-to-pixels mapping is
// PixelMapping's, as on the page's canvas: a point (x, y) lies at the offsets (x - x1) / (x2 - x1)
// * W and (y - y1) / (y2 - y1) * H from the top-left corner of the W x H drawing area, and falls
// on the pixel whose square holds it. What falls outside the drawing area is cut off. A point is
// that pixel's square in its colour; lines and labels go through QPainter in the fore colour, a
// line from the centre of its first end's pixel to the centre of its last's.
//
// The painter works in pixels of the drawing area, the origin at its top-left corner; a device of
// another resolution (a PDF page, a printer, an image of several device pixels per pixel) scales
// the whole picture with the painter's transform or the device pixel ratio.

#include "surface/pixel_mapping.h"
#include "surface/plot_surface.h"

#include <QColor>
#include <QFont>
#include <QPainter>
#include <QRgb>
#include <QStringList>

#include <span>
#include <utility>
#include <vector>

namespace zorvel
{

class PainterSurface : public PlotSurface
{
public:
    ~PainterSurface() override = default;

    PainterSurface(const PainterSurface &) = delete;
    PainterSurface &operator=(const PainterSurface &) = delete;

    void Cls() override;
    void Scale(float x1, float y1, float x2, float y2) override;
    void Line(float x1, float y1, float x2, float y2) override;
    void PSet(float x, float y, ColourValue colour) override;
    void Print(std::string_view text) override;
    void PSetRun(std::span<const CurvePoint> points, ColourValue colour) override;

    int widthPixels() const { return m_width; }

    int heightPixels() const { return m_height; }

    // Offsets from the drawing area's top-left corner, in pixels of the drawing area, of a point
    // in user units under the current coordinate window (not rounded; NaN without a window).
    double xOffset(float xUser) const { return m_mapping.xOffset(xUser); }

    double yOffset(float yUser) const { return m_mapping.yOffset(yUser); }

protected:
    // widthPixels x heightPixels is the drawing area. A line is clipped to two pixels around it
    // before its ends are placed, so that coordinates far beyond the window never overflow a
    // raster. A device that cuts off nothing itself (an SVG file) has each line cut at the
    // area's edge after that: the same line, only the part inside drawn; and a label that would
    // start beyond the right or bottom edge is left out.
    PainterSurface(int widthPixels, int heightPixels, QColor back, QColor fore, QFont labelFont,
                   bool cutLinesAtEdge);

    // The painter to draw a line or a label with, its pen and font set (see preparePainter).
    virtual QPainter &painter() = 0;

    // Fills the drawing area with the back colour.
    virtual void fillBack() = 0;

    // Sets the pixels (column, row) that the points fall on, all inside the drawing area.
    virtual void setPoints(std::span<const CurvePoint> points, QRgb rgb) = 0;

    // The painter's pen, font and hints for lines and labels, and the label font's ascent.
    void preparePainter(QPainter &painter);

    // Draws a label with its top-left corner at (left, top), in pixels of the drawing area.
    virtual void placeLabel(double left, double top, const QString &label);

    int labelAscent() const { return m_ascent; }

    // Calls set(column, row) for each point that falls inside the drawing area, in order.
    template <typename Set> void forEachPixel(std::span<const CurvePoint> points, Set &&set) const
    {
        m_mapping.forEachPixel(points, std::forward<Set>(set));
    }

    QColor m_back;
    QColor m_fore;
    QFont m_font;

private:
    int m_width;
    int m_height;
    bool m_cutLinesAtEdge;
    PixelMapping m_mapping;
    float m_currentX = 0.0f;
    float m_currentY = 0.0f;
    int m_ascent = 0; // of the label font: a label's top stands at its point
};

// The surface drawn on a painter that is already active on any device, with the drawing area at
// the painter's origin in its current coordinates, one unit per pixel. Points are gathered while
// they come, each pixel once, and drawn as one filled path per colour (rows of neighbouring
// pixels as one rectangle) before the next line, label or Cls and at drawGatheredPoints(): a curve
// of a hundred thousand points is a path of a few thousand rectangles, whatever the device.
class DeviceSurface final : public PainterSurface
{
public:
    DeviceSurface(QPainter &painter, int widthPixels, int heightPixels, QColor back, QColor fore,
                  QFont labelFont);
    ~DeviceSurface() override;

    // Draws the points gathered so far; the picture on the device is then complete.
    void drawGatheredPoints();

protected:
    QPainter &painter() override;
    void fillBack() override;
    void setPoints(std::span<const CurvePoint> points, QRgb rgb) override;

private:
    QPainter &m_painter;
    // The colour of each pixel set since the points were last drawn (0 where none is), and the
    // pixels in the order they were first set.
    std::vector<QRgb> m_pending;
    std::vector<int> m_pendingPixels;
};

// The sunken border of the surface control around a drawing area, drawn on any painter in units
// of `unit` device pixels: `outerWidth` x `outerHeight` is the whole control, border included.
void paintSunkenFrame(QPainter &painter, int outerWidth, int outerHeight, int unit);

// The faces of the program's own texts where the forms' "Comic Sans MS" is missing, first choice
// first: PT Sans, drawn for Russian and narrower than the usual desktop faces, so that a label's
// Cyrillic and digits come from one face and the tick labels of neighbouring marks stay apart;
// DejaVu Sans where PT Sans is not installed either. The Debian package depends on PT Sans.
QStringList fallbackFamilies();

// The font of the tick labels, the program's face for controls at the 8-point size of a control's
// default font (10 pixels): the first of fallbackFamilies() installed, whatever the desktop's own
// default face, so that a worksheet's picture looks the same on every system that has it.
QFont defaultLabelFont();

// Whether the label font draws with a real face. Where no font is installed, or the font
// configuration finds none, every character is drawn as the same empty box and the labels say
// nothing: that is what is checked, from the face's metrics (the digits missing from it, or 0 and
// 1 of the same extent). Its cost is the font system's start, which the first label pays anyway.
// Needs the GUI application.
bool labelFontHasFace();

// A colour as the window system holds it (0x00BBGGRR) as a QColor.
QColor colourOf(ColourValue value);

} // namespace zorvel

#pragma once

// The plotting surface drawn into an off-screen image that it keeps, so that the picture survives
// covering, hiding and repaints. The user-units-to-pixels mapping lives here and nowhere else:
// a point (x, y) lies at the offsets (x - x1) / (x2 - x1) * W and (y - y1) / (y2 - y1) * H from
// the top-left corner of the drawing area, and falls on the pixel whose square holds it. What
// falls outside the drawing area is cut off. PSet writes straight into the image's pixels (and
// takes the points of a curve run in batches); lines and labels go through QPainter in the fore
// colour.
//
// The image holds `scale` device pixels per pixel of the drawing area (for high-density screens
// and print-quality pictures); every pixel of the drawing, point, line or label, is then a
// scale x scale block.
//
// One press draws with one QPainter: it starts with the first step that draws and ends when the
// picture is read (image(), framed(), pixelColour()), so that what is read is always the whole
// picture so far.

#include "surface/drawing.h"
#include "surface/plot_surface.h"

#include <QColor>
#include <QFont>
#include <QImage>
#include <QPainter>
#include <QStringList>

namespace zorvel
{

class ImageSurface final : public PlotSurface
{
public:
    // widthPixels x heightPixels is the drawing area, inside the control's border.
    ImageSurface(int widthPixels, int heightPixels, QColor back, QColor fore, QFont labelFont,
                 int scale = 1);
    ~ImageSurface() override;

    ImageSurface(const ImageSurface &) = delete;
    ImageSurface &operator=(const ImageSurface &) = delete;

    void Cls() override;
    void Scale(float x1, float y1, float x2, float y2) override;
    void Line(float x1, float y1, float x2, float y2) override;
    void PSet(float x, float y, ColourValue colour) override;
    void Print(std::string_view text) override;
    void PSetRun(std::span<const CurvePoint> points, ColourValue colour) override;

    // The drawing area at device resolution (its device pixel ratio is the scale).
    const QImage &image() const;

    // The whole control as it looks on screen: the drawing area inside a sunken border, marked
    // 96 * scale dots per inch.
    QImage framed() const;

    int widthPixels() const { return m_width; }

    int heightPixels() const { return m_height; }

    int scale() const { return m_scale; }

    // The colour of a drawing-area pixel, for checking a picture.
    QColor pixelColour(int xPixel, int yPixel) const;

    // Offsets from the drawing area's top-left corner, in pixels of the drawing area, of a point
    // in user units under the current coordinate window (not rounded; NaN without a window).
    double xOffset(float xUser) const
    {
        return (static_cast<double>(xUser) - m_left) * m_widthDouble / m_xSpan;
    }

    double yOffset(float yUser) const
    {
        return (static_cast<double>(yUser) - m_top) * m_heightDouble / m_ySpan;
    }

private:
    // The press's painter, started if it is not running yet. While it runs the image is never
    // shared (a copy taken meanwhile is a deep one), so its pixels can be written through
    // m_bits.
    QPainter &painter();

    // Ends the press's painter, if it runs, so that the picture can be read and shared.
    void finish() const;

    // Sets the block of the drawing-area pixel (column, row), which lies inside, to `rgb`.
    void setBlock(int column, int row, QRgb rgb);

    int m_width;
    int m_height;
    int m_scale;
    QColor m_back;
    QColor m_fore;
    QFont m_font;
    QImage m_image;
    // The coordinate window as the mapping uses it, worked out once per Scale from the
    // single-precision corners: the left and top edges and the spans x2 - x1 and y2 - y1 in double
    // precision, and W and H.
    double m_left = 0.0;
    double m_top = 0.0;
    double m_xSpan;
    double m_ySpan;
    double m_widthDouble;
    double m_heightDouble;
    float m_currentX = 0.0f;
    float m_currentY = 0.0f;

    mutable QPainter m_painter;
    mutable uchar *m_bits = nullptr; // the image's pixels while the painter runs, else null
    qsizetype m_rowBytes = 0;        // bytes from one row of the drawing area to the next
    int m_ascent = 0;                // of the label font: a label's top stands at its point
};

// The faces of the program's own texts where the forms' "Comic Sans MS" is missing, first choice
// first: PT Sans, drawn for Russian and narrower than the usual desktop faces, so that a label's
// Cyrillic and digits come from one face and the tick labels of neighbouring marks stay apart;
// DejaVu Sans where PT Sans is not installed either. The Debian package depends on PT Sans.
QStringList fallbackFamilies();

// The font of the tick labels, the program's face for controls at the 8-point size of a control's
// default font (10 pixels): the first of fallbackFamilies() installed, whatever the desktop's own
// default face, so that a worksheet's picture looks the same on every system that has it.
QFont defaultLabelFont();

// A colour as the window system holds it (0x00BBGGRR) as a QColor.
QColor colourOf(ColourValue value);

} // namespace zorvel

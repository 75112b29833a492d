#pragma once

// The plotting surface drawn into an off-screen image that it keeps, so that the picture survives
// covering, hiding and repaints. It draws as every painter surface does (painter_surface.h); its
// points are written straight into the image's pixels.
//
// The image holds `scale` device pixels per pixel of the drawing area (for high-density screens
// and print-quality pictures); every pixel of the drawing, point, line or label, is then a
// scale x scale block.
//
// One press draws with one QPainter: it starts with the first step that draws and ends when the
// picture is read (image(), framed(), pixelColour()), so that what is read is always the whole
// picture so far.

#include "paint/painter_surface.h"

#include <QColor>
#include <QFont>
#include <QImage>
#include <QPainter>

namespace zorvel
{

class ImageSurface final : public PainterSurface
{
public:
    // widthPixels x heightPixels is the drawing area, inside the control's border.
    ImageSurface(int widthPixels, int heightPixels, QColor back, QColor fore, QFont labelFont,
                 int scale = 1);
    ~ImageSurface() override;

    // The drawing area at device resolution (its device pixel ratio is the scale).
    const QImage &image() const;

    // The whole control as it looks on screen: the drawing area inside a sunken border, marked
    // 96 * scale dots per inch.
    QImage framed() const;

    int scale() const { return m_scale; }

    // The colour of a drawing-area pixel, for checking a picture.
    QColor pixelColour(int xPixel, int yPixel) const;

protected:
    // The press's painter, started if it is not running yet. While it runs the image is never
    // shared (a copy taken meanwhile is a deep one), so its pixels can be written through
    // m_bits.
    QPainter &painter() override;
    void fillBack() override;
    void setPoints(std::span<const CurvePoint> points, QRgb rgb) override;

private:
    // Ends the press's painter, if it runs, so that the picture can be read and shared.
    void endPainting() const;

    // Sets the block of the drawing-area pixel (column, row), which lies inside, to `rgb`.
    void setBlock(int column, int row, QRgb rgb);

    int m_scale;
    QImage m_image;
    mutable QPainter m_painter;
    mutable uchar *m_bits = nullptr; // the image's pixels while the painter runs, else null
    qsizetype m_rowBytes = 0;        // bytes from one row of the drawing area to the next
};

} // namespace zorvel

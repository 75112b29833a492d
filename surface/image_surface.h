#pragma once

// The plotting surface drawn into an off-screen image that it keeps, so that the picture survives
// covering, hiding and repaints. The user-units-to-pixels mapping lives here and nowhere else:
// a point (x, y) lies at the offsets (x - x1) / (x2 - x1) * W and (y - y1) / (y2 - y1) * H from
// the top-left corner of the drawing area, and falls on the pixel whose square holds it. What
// falls outside the drawing area is cut off. PSet writes straight into the image's pixels;
// lines and labels go through QPainter in the fore colour.
//
// The image holds `scale` device pixels per pixel of the drawing area (for high-density screens
// and print-quality pictures); every pixel of the drawing is then a scale x scale block.

#include "surface/plot_surface.h"

#include <QColor>
#include <QFont>
#include <QImage>

namespace zorvel
{

class ImageSurface final : public PlotSurface
{
public:
    // widthPixels x heightPixels is the drawing area, inside the control's border.
    ImageSurface(int widthPixels, int heightPixels, QColor back, QColor fore, QFont labelFont,
                 int scale = 1);

    void Cls() override;
    void Scale(float x1, float y1, float x2, float y2) override;
    void Line(float x1, float y1, float x2, float y2) override;
    void PSet(float x, float y, ColourValue colour) override;
    void Print(std::string_view text) override;

    // The drawing area at device resolution (its device pixel ratio is the scale).
    const QImage &image() const { return m_image; }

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
    double xOffset(float xUser) const;
    double yOffset(float yUser) const;

private:
    int m_width;
    int m_height;
    int m_scale;
    QColor m_back;
    QColor m_fore;
    QFont m_font;
    QImage m_image;
    // The coordinate window, held in single precision as the rule says.
    float m_x1 = 0.0f;
    float m_y1 = 0.0f;
    float m_x2;
    float m_y2;
    float m_currentX = 0.0f;
    float m_currentY = 0.0f;
};

// The font of the tick labels: the window system's default face for controls, at the 8-point
// size of a control's default font (10 pixels), so that the labels of neighbouring ticks stay
// apart.
QFont defaultLabelFont();

// A colour as the window system holds it (0x00BBGGRR) as a QColor.
QColor colourOf(ColourValue value);

} // namespace zorvel

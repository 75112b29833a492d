#pragma once

// The file of one picture in each kind of the output table (surface/output_kind.h), made in
// memory so that it can be written whole or not at all: one writer per kind, and the rules they
// share (the dots per metre a PNG says, the print-style image, the school's squared paper of a
// PDF). Every front end that writes a picture's file comes here.

#include "paint/paper.h"
#include "surface/output_kind.h"
#include "surface/picture_style.h"

#include <QByteArray>
#include <QImage>

#include <optional>

namespace zorvel
{

// The coordinate window a picture was drawn under, in user units: x1 at the left edge, y1 at the
// top, x2 at the right, y2 at the bottom.
struct PaperView {
    double x1;
    double y1;
    double x2;
    double y2;
};

// What a picture's file is made from beside the picture itself.
struct PictureFileSettings {
    PictureStyle style = PictureStyle::Window;
    // PNG: device pixels per pixel of the drawing area; the file says 96 * scale dots per inch.
    int scale = 1;
    // PNG: the whole control as a window already shows it (the desktop's surface, at its zoom),
    // written as it is; without it the picture is drawn anew at `scale` in `style`.
    std::optional<QImage> shown;
    // PDF: an A4 page as it would be printed (the print style, the caption under the picture at
    // its true size, whatever `style` says); else one page the control's size.
    bool printedPage = false;
    // PDF, one page the control's size: one unit of the x axis this many millimetres, and a grid
    // of 5 mm squares through the origin behind the picture; both need the coordinate window.
    std::optional<int> unitMm;
    bool grid = false;
    std::optional<PaperView> view;
};

// The file of `kind`, one of the picture's kinds, for `picture`; nothing when it cannot be encoded.
// The picture is drawn from its `draw`, a replay of its record.
std::optional<QByteArray> pictureFile(OutputKind kind, const PaperPicture &picture,
                                      const PictureFileSettings &settings);

// The dots per metre that an image of `scale` device pixels per pixel says: 96 dots per inch for
// each unit of scale (a pixel is 15 twips), so that a pasted or printed picture has the size of
// the control on the form, with `scale` times the detail.
int dotsPerMetre(int scale);

// The whole control in the print style at `scale` device pixels per pixel, on white.
QImage printStyleImage(const PaperPicture &picture, int scale);

// A PDF page on the school's squared paper: millimetres per pixel of the drawing area (one unit
// of the x axis `unitMm` millimetres; else the true size, 96 pixels to the inch), and the grid of
// 5 mm squares through the origin when `grid` is asked. A degenerate coordinate window, or none,
// keeps the true size and draws no grid.
// With a unit, the picture's pixels are stretched apart on each axis so that one unit is that
// length across and down alike: mmPerPixel across, mmPerPixelDown down.
struct SquaredPaper {
    double mmPerPixel;
    std::optional<PaperGrid> grid;
    double mmPerPixelDown = mmPerPixel;
};

SquaredPaper squaredPaper(const PaperPicture &picture, const std::optional<PaperView> &view,
                          std::optional<int> unitMm, bool grid);

} // namespace zorvel

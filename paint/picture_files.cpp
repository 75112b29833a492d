/*
 * Makes the PNG, SVG or PDF bytes of one picture. pictureFile looks the writer up in a constexpr
 * table indexed by the output kind, and a compile-time check holds that table to the order of
 * kOutputKinds. The PNG writer encodes a ready image or draws a new one, while the PDF writer
 * chooses between a sheet and a single page scaled by squaredPaper.
 */
#include "paint/picture_files.h"

#include "paint/image_surface.h"
#include "paint/painter_surface.h"

#include <QPainter>

#include <array>
#include <cassert>
#include <cmath>
#include <span>

namespace zorvel
{
namespace
{

std::optional<QByteArray> pngOf(const PaperPicture &picture, const PictureFileSettings &settings)
{
    if (settings.shown) {
        return pngFile(*settings.shown);
    }
    if (settings.style == PictureStyle::Print) {
        return pngFile(printStyleImage(picture, settings.scale));
    }
    ImageSurface image(picture.widthPixels, picture.heightPixels, picture.back, picture.fore,
                       defaultLabelFont(), settings.scale);
    picture.draw(image);
    return pngFile(image.framed());
}

std::optional<QByteArray> svgOf(const PaperPicture &picture, const PictureFileSettings &settings)
{
    return svgFile(picture, settings.style);
}

std::optional<QByteArray> pdfOf(const PaperPicture &picture, const PictureFileSettings &settings)
{
    if (settings.printedPage) {
        // The default layout is one cell to a page in the print style; the span views the caller's
        // picture in place, and the caption doubles as the document title.
        return sheetFile(std::span<const PaperPicture>(&picture, 1), SheetLayout{},
                         picture.caption);
    }
    // Serves plain pages too: without a view, squaredPaper returns the true size and no grid.
    const SquaredPaper paper = squaredPaper(picture, settings.view, settings.unitMm, settings.grid);
    return pdfFile(picture, settings.style, paper.mmPerPixel, paper.grid, paper.mmPerPixelDown);
}

using PictureFileWriter = std::optional<QByteArray> (*)(const PaperPicture &,
                                                        const PictureFileSettings &);

struct WriterRow {
    OutputKind kind;
    PictureFileWriter write;
};

// The order is significant, since pictureFile uses the kind's numeric value as the index.
constexpr std::array kWriters = {
    WriterRow{OutputKind::Png, pngOf},
    WriterRow{OutputKind::Svg, svgOf},
    WriterRow{OutputKind::Pdf, pdfOf},
};

// The picture's kinds, the table's beginning (surface/output_kind.h), each with its writer here;
// the press's kinds (the sound) are written by the core.
constexpr bool writersMatchKinds()
{
    std::size_t pictureKinds = 0;
    for (const OutputKindRow &row : kOutputKinds) {
        pictureKinds += row.source == OutputSource::Picture ? 1 : 0;
    }
    // Equal counts also keep the index below within kOutputKinds.
    if (kWriters.size() != pictureKinds) {
        return false;
    }
    for (std::size_t i = 0; i < kWriters.size(); ++i) {
        if (kWriters[i].kind != kOutputKinds[i].kind) {
            return false;
        }
    }
    return true;
}

static_assert(writersMatchKinds(),
              "every picture kind of the output table has its writer, in its order");

} // namespace

std::optional<QByteArray> pictureFile(OutputKind kind, const PaperPicture &picture,
                                      const PictureFileSettings &settings)
{
    assert(outputKindRow(kind).source == OutputSource::Picture);
    return kWriters[static_cast<std::size_t>(kind)].write(picture, settings);
}

int dotsPerMetre(int scale)
{
    // Rounded after multiplying, so scale 1 gives 3780 but scale 2 gives 7559, not 7560.
    return static_cast<int>(std::lround(96.0 / 0.0254 * scale));
}

QImage printStyleImage(const PaperPicture &picture, int scale)
{
    QImage printed(framedWidth(picture) * scale, framedHeight(picture) * scale,
                   QImage::Format_RGB32);
    printed.fill(Qt::white);
    printed.setDotsPerMeterX(dotsPerMetre(scale));
    printed.setDotsPerMeterY(dotsPerMetre(scale));
    QPainter painter(&printed);
    // paintFramedPicture works in control pixels; scaling the painter turns each into `scale`
    // device pixels.
    painter.scale(scale, scale);
    paintFramedPicture(painter, picture, PictureStyle::Print);
    painter.end();
    return printed;
}

SquaredPaper squaredPaper(const PaperPicture &picture, const std::optional<PaperView> &view,
                          std::optional<int> unitMm, bool grid)
{
    // mmPerPixelDown is left to its default, a copy of mmPerPixel: about 0.265 both ways.
    SquaredPaper paper{25.4 / 96.0, std::nullopt};
    if (!view) {
        return paper;
    }
    const double x1 = view->x1;
    const double x2 = view->x2;
    const double y1 = view->y1;
    const double y2 = view->y2;
    // With x from -10 to 10, 400 pixels and a 10 mm unit, this gives 10 * 20 / 400 = 0.5 mm per
    // pixel. The absolute value allows a reversed axis; a window of no height borrows the scale
    // across.
    if (unitMm && x2 != x1) {
        paper.mmPerPixel = *unitMm * std::abs(x2 - x1) / picture.widthPixels;
        paper.mmPerPixelDown =
            y2 != y1 ? *unitMm * std::abs(y2 - y1) / picture.heightPixels : paper.mmPerPixel;
    }
    // Must follow the scale above, which the steps divide by: at 0.5 mm per pixel, lines stand 10
    // pixels apart. The differences keep their sign, so y from 10 down to -10 over 400 pixels puts
    // the origin at -10 / -20 * 400 = 200.
    if (grid && x2 != x1 && y2 != y1) {
        paper.grid =
            PaperGrid{-x1 / (x2 - x1) * picture.widthPixels, -y1 / (y2 - y1) * picture.heightPixels,
                      5.0 / paper.mmPerPixel, 5.0 / paper.mmPerPixelDown};
    }
    return paper;
}

} // namespace zorvel

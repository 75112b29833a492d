#pragma once

// Pictures on paint devices other than the screen: the whole control (its sunken border and the
// drawing area) drawn on any painter, and pictures laid out on the pages of a PDF writer or a
// printer, each with its caption line under it.

#include "surface/picture_style.h"

#include <QByteArray>
#include <QColor>
#include <QIODevice>
#include <QImage>
#include <QPageLayout>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>
#include <span>
#include <vector>

namespace zorvel
{

class PlotSurface;

// Draws on the surface it is given: a press, or a recorded picture played back.
using PictureDrawing = std::function<void(PlotSurface &surface)>;

// A picture to put on paper: its drawing area's size in pixels, its colours and what it shows.
struct PaperPicture {
    int widthPixels;
    int heightPixels;
    QColor back;
    QColor fore;
    PictureDrawing draw;
    QString caption;
    // The message box text the press ended with, if any: a sheet shows it inside the picture's
    // frame, since paper has no message box.
    QString message = QString();
    // The function's properties, one a line («Вершина: (1; −4)»), and its table of values (x and
    // y as the properties write them, «—» where it is not defined): what a sheet may print under
    // the caption. Empty where the press drew no curve.
    QStringList properties = {};
    QStringList tableX = {};
    QStringList tableY = {};
    // The decimal sign of labels the print style adds of its own (see PrintSurface): the press's
    // locale's; the system's where empty.
    QString decimalSign = QString();
};

// Squared paper behind a picture: lines `stepPixels` apart (in pixels of the drawing area), one of
// them through (originX, originY), the picture's origin.
struct PaperGrid {
    double originX;
    double originY;
    double stepPixels;     // across
    double stepPixelsDown; // down: another number of pixels where a unit is as long down
};

// The whole control, border included, at the painter's origin, one unit of the painter's
// coordinates per pixel: (widthPixels + 4) x (heightPixels + 4) units. In the print style the
// border is one black line, and the curve is left out where `showsCurve` is false.
void paintFramedPicture(QPainter &painter, const PaperPicture &picture,
                        PictureStyle style = PictureStyle::Window, bool showsCurve = true,
                        const std::optional<PaperGrid> &grid = std::nullopt);

// The size of the whole control in pixels, border included.
int framedWidth(const PaperPicture &picture);
int framedHeight(const PaperPicture &picture);

struct SheetLayout {
    int columns = 1;
    int rows = 1;
    std::optional<QString> title; // a line at the top of every page
    bool fitCells = false;        // each picture as large as its cell allows, not its true size
    PictureStyle style = PictureStyle::Print;
    bool numbered = false;    // each caption after its task number, "3. y = x²"
    bool pageNumbers = false; // "стр. 1 из 3" at the foot of every page
    bool nameLine = false; // "Фамилия, имя ______ Класс ____ Дата ______" under the title
    // The pupils' pages first, every picture without its curve, then the same pages whole.
    bool exercise = false;
    // A line at the left of every page's foot ("Вариант 3 из 30, --seed 7").
    std::optional<QString> footNote;
    // The device holds pages already: the first page of this layout is begun with newPage.
    bool afterOtherPages = false;
    // Each picture's properties under its caption, on the pages that show the curves (the key's,
    // with `exercise`).
    bool properties = false;
    // Each picture's table of values under its caption, the x filled in: the y too on the key's
    // pages, left empty for the pupil on the others.
    bool table = false;
};

// One block of a sheet's pages: its pictures and the line at the foot of its pages.
struct SheetBlock {
    std::vector<PaperPicture> pictures;
    QString footNote;
};

// Lays the pictures out on the device's pages, `columns` x `rows` to a page in reading order, each
// centred in its cell with its caption under it (wrapped, never cut; the captions of a row share
// their top). The title wraps to the page's width and the cells start below it. A picture is drawn
// at its true size (96 pixels to the inch), or smaller to fit its cell; with fitCells, as large as
// its cell allows. The painter must be active on `device`; each page after the first is begun with
// newPage.
void paintSheet(QPainter &painter, QPagedPaintDevice &device,
                std::span<const PaperPicture> pictures, const SheetLayout &layout);

// The files of a picture, made in memory so that they can be written whole or not at all: a PNG
// of the image (with a palette where that keeps every pixel), an SVG of the whole control, a PDF
// of one page the control's size with the picture at its true size, and a PDF of A4 pages laid
// out as paintSheet does. A PNG that cannot be encoded gives
// nothing.
std::optional<QByteArray> pngFile(const QImage &picture);
QByteArray svgFile(const PaperPicture &picture, PictureStyle style = PictureStyle::Window);
QByteArray pdfFile(const PaperPicture &picture, PictureStyle style = PictureStyle::Window);
// The PDF at `mmPerPixel` millimetres to a pixel of the picture across and `mmPerPixelDown`
// down (the same where not given), with `grid` behind it (which draws it in the print style).
QByteArray pdfFile(const PaperPicture &picture, PictureStyle style, double mmPerPixel,
                   const std::optional<PaperGrid> &grid,
                   std::optional<double> mmPerPixelDown = std::nullopt);
QByteArray sheetFile(std::span<const PaperPicture> pictures, const SheetLayout &layout,
                     const QString &documentTitle);
// Blocks of pages one after another, each laid out by `layout` and numbered on its own, with its
// foot note: the variants of a worksheet.
QByteArray sheetFile(std::span<const SheetBlock> blocks, const SheetLayout &layout,
                     const QString &documentTitle);
// The same with pages as `page` lays them out (a printer's: its paper, orientation and margins).
QByteArray sheetFile(std::span<const PaperPicture> pictures, const SheetLayout &layout,
                     const QString &documentTitle, const QPageLayout &page);
// The sheets above written into `out` as they are made, a page at a time: the writer hands each
// page to the device once it is full, and a picture is drawn only while its page is made, so that
// a sheet of thousands of cells takes the memory of one page (the pictures draw themselves again
// for each page they stand on). The same bytes as sheetFile's.
void writeSheet(QIODevice &out, std::span<const PaperPicture> pictures, const SheetLayout &layout,
                const QString &documentTitle);
void writeSheet(QIODevice &out, std::span<const SheetBlock> blocks, const SheetLayout &layout,
                const QString &documentTitle);

} // namespace zorvel

#include "surface/paper.h"

#include "surface/painter_surface.h"

#include <QBuffer>
#include <QFont>
#include <QFontMetricsF>
#include <QImageWriter>
#include <QPageLayout>
#include <QPageSize>
#include <QPdfWriter>
#include <QRectF>
#include <QSvgGenerator>

#include <algorithm>

namespace zorvel
{

int framedWidth(const PaperPicture &picture)
{
    return picture.widthPixels + 2 * kSurfaceFrameUnits;
}

int framedHeight(const PaperPicture &picture)
{
    return picture.heightPixels + 2 * kSurfaceFrameUnits;
}

void paintFramedPicture(QPainter &painter, const PaperPicture &picture)
{
    painter.save();
    paintSunkenFrame(painter, framedWidth(picture), framedHeight(picture), 1);
    painter.translate(kSurfaceFrameUnits, kSurfaceFrameUnits);
    {
        DeviceSurface surface(painter, picture.widthPixels, picture.heightPixels, picture.back,
                              picture.fore, defaultLabelFont());
        if (picture.draw) {
            picture.draw(surface);
        }
    }
    painter.restore();
}

void paintSheet(QPainter &painter, QPagedPaintDevice &device,
                std::span<const PaperPicture> pictures, const SheetLayout &layout)
{
    // Device units per pixel of a picture at its true size.
    const double unit = device.logicalDpiX() / 96.0;
    const QRectF page(0, 0, device.width(), device.height());
    QFont captionFont = defaultLabelFont();
    captionFont.setPointSizeF(9.0);
    QFont titleFont = captionFont;
    titleFont.setPointSizeF(13.0);
    titleFont.setBold(true);
    const double captionHeight = QFontMetricsF(captionFont, &device).height();
    const double titleHeight = layout.title ? QFontMetricsF(titleFont, &device).height() * 1.6 : 0;
    const double gap = captionHeight * 0.6;
    const int perPage = std::max(1, layout.columns * layout.rows);
    const double cellWidth = page.width() / std::max(1, layout.columns);
    const double cellHeight = (page.height() - titleHeight) / std::max(1, layout.rows);

    for (std::size_t i = 0; i < pictures.size(); ++i) {
        const int onPage = static_cast<int>(i % static_cast<std::size_t>(perPage));
        if (onPage == 0) {
            if (i > 0) {
                device.newPage();
            }
            if (layout.title) {
                painter.setFont(titleFont);
                painter.setPen(Qt::black);
                painter.drawText(QRectF(page.left(), page.top(), page.width(), titleHeight),
                                 Qt::AlignHCenter | Qt::AlignTop, *layout.title);
            }
        }
        const PaperPicture &picture = pictures[i];
        const QRectF cell(page.left() + (onPage % layout.columns) * cellWidth,
                          page.top() + titleHeight + (onPage / layout.columns) * cellHeight,
                          cellWidth, cellHeight);
        const double room = cell.width() - gap;
        const double roomHigh = cell.height() - captionHeight - 2 * gap;
        const double scale =
            std::min({unit, room / framedWidth(picture), roomHigh / framedHeight(picture)});
        const double width = framedWidth(picture) * scale;
        const double height = framedHeight(picture) * scale;
        const double left = cell.left() + (cell.width() - width) / 2;
        const double top = cell.top() + gap / 2;
        painter.save();
        painter.translate(left, top);
        painter.scale(scale, scale);
        paintFramedPicture(painter, picture);
        painter.restore();

        // A caption too long for its cell is set smaller, down to 6 points, before it is cut.
        QFont font = captionFont;
        while (font.pointSizeF() > 6.0 &&
               QFontMetricsF(font, &device).horizontalAdvance(picture.caption) > cell.width()) {
            font.setPointSizeF(font.pointSizeF() - 0.5);
        }
        painter.setFont(font);
        painter.setPen(Qt::black);
        const QRectF captionBox(cell.left(), top + height + gap / 2, cell.width(), captionHeight);
        const QString caption =
            QFontMetricsF(font, &device).elidedText(picture.caption, Qt::ElideRight, cell.width());
        painter.drawText(captionBox, Qt::AlignHCenter | Qt::AlignTop, caption);
    }
}

// The PNG file of a picture, encoded in memory: the encoder never meets a failing write (which
// would make it print a warning of its own and leave its buffers behind), and the file is written
// in one piece afterwards. A picture of at most 256 colours is written with a palette when that
// gives back exactly the same pixels: half the file, and faster to encode.
std::optional<QByteArray> pngFile(const QImage &picture)
{
    QImage indexed = picture.convertToFormat(
        QImage::Format_Indexed8, Qt::ThresholdDither | Qt::AvoidDither | Qt::NoOpaqueDetection);
    const bool exact = !indexed.isNull() && indexed.colorCount() <= 256 &&
                       indexed.convertToFormat(picture.format()) == picture;
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "PNG");
    if (!writer.write(exact ? indexed : picture)) {
        return std::nullopt;
    }
    return bytes;
}

QByteArray svgFile(const PaperPicture &picture)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QSvgGenerator svg;
    svg.setOutputDevice(&buffer);
    const QSize size(framedWidth(picture), framedHeight(picture));
    svg.setSize(size);
    svg.setViewBox(QRect(QPoint(0, 0), size));
    svg.setResolution(96);
    svg.setTitle(picture.caption);
    svg.setDescription(QStringLiteral("Зорвель: ") + picture.caption);
    QPainter painter(&svg);
    paintFramedPicture(painter, picture);
    painter.end();
    return bytes;
}

namespace
{

// A PDF writer with its pages laid out by `layout` and the document's title.
void preparePdf(QPdfWriter &pdf, const QPageLayout &layout, const QString &title)
{
    pdf.setPageLayout(layout);
    pdf.setResolution(1200);
    pdf.setTitle(title);
    pdf.setCreator(QStringLiteral("Зорвель"));
}

} // namespace

// One page the picture's size, the picture at its true size (96 pixels to the inch).
QByteArray pdfFile(const PaperPicture &picture)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QPdfWriter pdf(&buffer);
    const QSizeF points(framedWidth(picture) * 0.75, framedHeight(picture) * 0.75);
    preparePdf(pdf,
               QPageLayout(QPageSize(points, QPageSize::Point, QString(), QPageSize::ExactMatch),
                           QPageLayout::Portrait, QMarginsF()),
               picture.caption);
    QPainter painter(&pdf);
    const double unit = pdf.resolution() / 96.0;
    painter.scale(unit, unit);
    paintFramedPicture(painter, picture);
    painter.end();
    return bytes;
}

QByteArray sheetFile(std::span<const PaperPicture> pictures, const SheetLayout &layout,
                     const QString &documentTitle)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QPdfWriter pdf(&buffer);
    preparePdf(pdf,
               QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait,
                           QMarginsF(15, 15, 15, 15), QPageLayout::Millimeter),
               documentTitle);
    QPainter painter(&pdf);
    paintSheet(painter, pdf, pictures, layout);
    painter.end();
    return bytes;
}

} // namespace zorvel

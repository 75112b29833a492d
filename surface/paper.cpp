#include "surface/paper.h"

#include "surface/painter_surface.h"

#include <QBuffer>
#include <QFont>
#include <QFontMetricsF>
#include <QPageLayout>
#include <QPageSize>
#include <QPdfWriter>
#include <QRectF>
#include <QSvgGenerator>

#include <algorithm>
#include <csetjmp>
#include <png.h>
#include <vector>
#include <zlib.h>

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
        const double fitting =
            std::min(room / framedWidth(picture), roomHigh / framedHeight(picture));
        const double scale = layout.fitCells ? fitting : std::min(unit, fitting);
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
namespace
{

// The picture with a palette of its own colours, pixel for pixel the same, if it has at most 256
// colours. Neighbouring pixels are mostly of one colour, so the last one found is tried first.
std::optional<QImage> paletteImageOf(const QImage &picture)
{
    const QImage rgb = picture.format() == QImage::Format_RGB32
                           ? picture
                           : picture.convertToFormat(QImage::Format_RGB32);
    QImage indexed(rgb.size(), QImage::Format_Indexed8);
    QList<QRgb> palette;
    palette.reserve(256);
    QRgb last = 0;
    int lastIndex = -1;
    const int width = rgb.width();
    const int height = rgb.height();
    for (int y = 0; y < height; ++y) {
        const QRgb *from = reinterpret_cast<const QRgb *>(rgb.constScanLine(y));
        uchar *to = indexed.scanLine(y);
        for (int x = 0; x < width; ++x) {
            const QRgb colour = from[x] | 0xFF000000u;
            if (lastIndex < 0 || colour != last) {
                lastIndex = static_cast<int>(palette.indexOf(colour));
                if (lastIndex < 0) {
                    if (palette.size() == 256) {
                        return std::nullopt;
                    }
                    lastIndex = static_cast<int>(palette.size());
                    palette.push_back(colour);
                }
                last = colour;
            }
            to[x] = static_cast<uchar>(lastIndex);
        }
    }
    indexed.setColorTable(palette);
    indexed.setDotsPerMeterX(picture.dotsPerMeterX());
    indexed.setDotsPerMeterY(picture.dotsPerMeterY());
    indexed.setDevicePixelRatio(picture.devicePixelRatio());
    return indexed;
}

} // namespace

std::optional<QByteArray> pngFile(const QImage &picture)
{
    // Encoded with libpng straight, not through Qt's image writer, which looks through its image
    // format plugins (and loads one) for every file it writes.
    const std::optional<QImage> indexed = paletteImageOf(picture);
    const QImage image = indexed ? *indexed : picture.convertToFormat(QImage::Format_RGB888);
    QByteArray bytes;
    std::vector<png_color> palette;
    if (indexed) {
        for (const QRgb colour : indexed->colorTable()) {
            palette.push_back({static_cast<png_byte>(qRed(colour)),
                               static_cast<png_byte>(qGreen(colour)),
                               static_cast<png_byte>(qBlue(colour))});
        }
    }
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    if (png == nullptr) {
        return std::nullopt;
    }
    png_infop info = png_create_info_struct(png);
    // libpng reports a failure (of memory: the output is a byte array) by jumping back here;
    // every object with a destructor is made before.
    if (info == nullptr || setjmp(png_jmpbuf(png)) != 0) {
        png_destroy_write_struct(&png, &info);
        return std::nullopt;
    }
    png_set_write_fn(
        png, &bytes,
        [](png_structp state, png_bytep data, png_size_t size) {
            static_cast<QByteArray *>(png_get_io_ptr(state))
                ->append(reinterpret_cast<const char *>(data), static_cast<qsizetype>(size));
        },
        nullptr);
    png_set_IHDR(png, info, static_cast<png_uint_32>(image.width()),
                 static_cast<png_uint_32>(image.height()), 8,
                 indexed ? PNG_COLOR_TYPE_PALETTE : PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    if (indexed) {
        png_set_PLTE(png, info, palette.data(), static_cast<int>(palette.size()));
    }
    png_set_pHYs(png, info, static_cast<png_uint_32>(picture.dotsPerMeterX()),
                 static_cast<png_uint_32>(picture.dotsPerMeterY()), PNG_RESOLUTION_METER);
    // Large plain areas: runs of one byte, which zlib's run-length strategy packs about as well
    // as its default and many times faster.
    png_set_compression_level(png, 6);
    png_set_compression_strategy(png, Z_RLE);
    png_set_filter(png, PNG_FILTER_TYPE_BASE, indexed ? PNG_FILTER_NONE : PNG_FILTER_SUB);
    png_write_info(png, info);
    for (int y = 0; y < image.height(); ++y) {
        png_write_row(png, image.constScanLine(y));
    }
    png_write_end(png, info);
    png_destroy_write_struct(&png, &info);
    return bytes;
}

namespace
{

// The generator writes the title and the description into the file as they are, and a caption
// holds what was typed: its markup characters are escaped, and the control characters, which no
// XML file can hold, are shown as '?'.
QString xmlText(const QString &text)
{
    QString shown = text;
    for (QChar &c : shown) {
        if (c.unicode() < 0x20 || c.unicode() == 0xFFFE || c.unicode() == 0xFFFF) {
            c = u'?';
        }
    }
    return shown.toHtmlEscaped();
}

} // namespace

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
    svg.setTitle(xmlText(picture.caption));
    svg.setDescription(xmlText(QStringLiteral("Зорвель: ") + picture.caption));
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

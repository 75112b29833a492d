#include "paint/paper.h"

#include "paint/painter_surface.h"
#include "paint/print_surface.h"
#include "surface/vector_state.h"

#include <QBuffer>
#include <QFont>
#include <QFontMetricsF>
#include <QLocale>
#include <QPageLayout>
#include <QPageSize>
#include <QPdfWriter>
#include <QPen>
#include <QRectF>
#include <QSvgGenerator>
#include <QTextLayout>
#include <QTextOption>

#include <algorithm>
#include <array>
#include <csetjmp>
#include <cstdint>
#include <cstring>
#include <functional>
#include <numeric>
#include <png.h>
#include <vector>
#include <zlib.h>

namespace zorvel
{

namespace
{

// Text wrapped to `width` at blanks, and inside a word only where the word alone is wider: the
// height it takes and the width of its widest line, in device units.
QSizeF wrappedSize(const QString &text, const QFont &font, QPaintDevice &device, double width)
{
    QTextLayout layout(text, font, &device);
    QTextOption option(Qt::AlignHCenter);
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    layout.beginLayout();
    double height = 0;
    double widest = 0;
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(width);
        height += line.height();
        widest = std::max(widest, line.naturalTextWidth());
    }
    layout.endLayout();
    return QSizeF(widest, height);
}

// A caption broken into lines that fit `width`: only after the task number, after a comma or
// before an opening bracket, so that a formula («y = 0,5x + 3», «a = 0») stays on one line; a
// piece wider than the line alone is broken between its letters.
QString captionLines(const QString &caption, const QFontMetricsF &metrics, double width)
{
    QStringList pieces;
    QString piece;
    for (qsizetype i = 0; i < caption.size(); ++i) {
        piece += caption[i];
        const bool blank = caption[i] == u' ';
        const bool afterBreak = blank && i > 0 &&
                                (caption[i - 1] == u',' || caption[i - 1] == u'.' ||
                                 (i + 1 < caption.size() && caption[i + 1] == u'('));
        if (afterBreak) {
            pieces.push_back(piece);
            piece.clear();
        }
    }
    if (!piece.isEmpty()) {
        pieces.push_back(piece);
    }
    QStringList lines;
    QString line;
    const auto fits = [&](const QString &text) {
        return metrics.horizontalAdvance(text.trimmed()) <= width;
    };
    for (const QString &next : pieces) {
        if (line.isEmpty() || fits(line + next)) {
            line += next;
            continue;
        }
        lines.push_back(line.trimmed());
        line = next;
    }
    lines.push_back(line.trimmed());
    QStringList broken;
    for (QString rest : lines) {
        while (!fits(rest)) {
            // The longest head that fits, ended at a blank (before an operator) where one is.
            qsizetype end = 1;
            while (end < rest.size() && fits(rest.left(end + 1))) {
                ++end;
            }
            const qsizetype blank = rest.left(end + 1).lastIndexOf(u' ');
            if (blank > 0) {
                end = blank;
            }
            broken.push_back(rest.left(end).trimmed());
            rest = rest.mid(end).trimmed();
        }
        broken.push_back(rest);
    }
    return broken.join(u'\n');
}

void drawWrapped(QPainter &painter, const QRectF &box, const QString &text, Qt::Alignment align)
{
    QTextOption option(align);
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    painter.drawText(box, text, option);
}

} // namespace

int framedWidth(const PaperPicture &picture)
{
    return picture.widthPixels + 2 * kSurfaceBorderPixels;
}

int framedHeight(const PaperPicture &picture)
{
    return picture.heightPixels + 2 * kSurfaceBorderPixels;
}

void paintFramedPicture(QPainter &painter, const PaperPicture &picture, PictureStyle style,
                        bool showsCurve, const std::optional<PaperGrid> &grid)
{
    painter.save();
    if (style == PictureStyle::Print || grid) {
        paintPrintFrame(painter, framedWidth(picture), framedHeight(picture));
        painter.translate(kSurfaceBorderPixels, kSurfaceBorderPixels);
        // Paper is white and its ink black, whatever the window's colour scheme.
        PrintSurface surface(painter, picture.widthPixels, picture.heightPixels, QColor(Qt::white),
                             QColor(Qt::black), defaultLabelFont(), showsCurve);
        surface.setDecimalSign(picture.decimalSign.isEmpty() ? QLocale::system().decimalPoint()
                                                             : picture.decimalSign);
        if (grid) {
            surface.setGrid(grid->originX, grid->originY, grid->stepPixels, grid->stepPixelsDown);
        }
        if (picture.draw) {
            picture.draw(surface);
        }
        painter.restore();
        return;
    }
    paintSunkenFrame(painter, framedWidth(picture), framedHeight(picture), 1);
    painter.translate(kSurfaceBorderPixels, kSurfaceBorderPixels);
    {
        DeviceSurface surface(painter, picture.widthPixels, picture.heightPixels, picture.back,
                              picture.fore, defaultLabelFont());
        if (picture.draw) {
            picture.draw(surface);
        }
    }
    painter.restore();
}

namespace
{

// The message a press ended with, as paper shows it: in a box of its own in the middle of the
// picture's frame, black on white with a black border, its words wrapped to the box. In a small
// frame the letters are made smaller until every word fits whole; only where even the smallest
// would cut a word is it broken between letters, so that nothing of the message is lost.
void paintMessageInFrame(QPainter &painter, QPaintDevice &device, const QRectF &frame,
                         const QString &message, QFont font)
{
    font.setBold(true);
    const double width = frame.width() * 0.9;
    const double largest = font.pointSizeF();
    QSizeF text;
    double margin = 0;
    for (double size = largest;; size *= 0.92) {
        font.setPointSizeF(size);
        margin = QFontMetricsF(font, &device).height() * 0.5;
        const double roomWidth = width - 2 * margin;
        text = wrappedSize(message, font, device, roomWidth);
        // Every word whole (no line wider than the room takes a word apart) and every line in.
        const QStringList words = message.split(u' ');
        const QFontMetricsF metrics(font, &device);
        const bool wordsWhole = std::all_of(words.begin(), words.end(), [&](const QString &word) {
            return metrics.horizontalAdvance(word) <= roomWidth;
        });
        if ((wordsWhole && text.height() <= frame.height() * 0.9 - 2 * margin) ||
            size < largest * 0.4) {
            break;
        }
    }
    const double height = text.height() + 2 * margin;
    const QRectF box(frame.center().x() - width / 2, frame.center().y() - height / 2, width,
                     height);
    painter.save();
    QPen pen(Qt::black);
    pen.setWidthF(QFontMetricsF(font, &device).height() / 12);
    painter.setPen(pen);
    painter.setBrush(Qt::white);
    painter.drawRect(box);
    painter.setFont(font);
    drawWrapped(painter, box.adjusted(margin, margin, -margin, -margin), message,
                Qt::AlignHCenter | Qt::AlignVCenter);
    painter.restore();
}

// What a cell prints under its caption on one kind of page: the lines of its properties, set in
// as many columns as the cell's width takes (each column as wide as the widest line, filled down
// and then across; a line wider than its column wrapped in it), and its table of values as a grid
// of two rows, «x» and «y», broken into grids one under another where its columns are wider than
// the cell. The table's columns are as wide on the pupils' pages, whose y is left empty for the
// pupil to write in, as on the key's, and wide enough to write a number in.
class CellNotes
{
public:
    CellNotes(const PaperPicture &picture, const QFont &font, QPaintDevice &device, double width,
              bool properties, bool table, bool filled)
        : m_picture(picture), m_font(font), m_device(device), m_width(width), m_filled(filled)
    {
        const QFontMetricsF metrics(font, &device);
        m_line = metrics.height();
        m_gap = m_line * 0.5;
        if (properties && !picture.properties.empty()) {
            layOutProperties(metrics);
        }
        if (table && !picture.tableX.empty()) {
            layOutTable(metrics);
        }
    }

    double height() const
    {
        const double properties = std::accumulate(m_rowHeights.begin(), m_rowHeights.end(), 0.0);
        const double grids = static_cast<double>(m_grids.size());
        const double table = grids > 0 ? grids * 2 * tableRow() + (grids - 1) * m_gap / 2 : 0;
        return properties + (properties > 0 && table > 0 ? m_gap : 0) + table;
    }

    void paint(QPainter &painter, const QPointF &topLeft) const
    {
        painter.save();
        painter.setFont(m_font);
        painter.setPen(Qt::black);
        double y = topLeft.y();
        const std::size_t rows = m_rowHeights.size();
        for (qsizetype i = 0; rows > 0 && i < m_picture.properties.size(); ++i) {
            const std::size_t row = static_cast<std::size_t>(i) % rows;
            const std::size_t column = static_cast<std::size_t>(i) / rows;
            const double top =
                y + std::accumulate(m_rowHeights.begin(),
                                    m_rowHeights.begin() + static_cast<long>(row), 0.0);
            const double left = topLeft.x() + static_cast<double>(column) * (m_columnWidth + m_gap);
            drawWrapped(painter, QRectF(left, top, m_columnWidth, m_rowHeights[row]),
                        m_picture.properties[i], Qt::AlignLeft | Qt::AlignTop);
        }
        y += std::accumulate(m_rowHeights.begin(), m_rowHeights.end(), 0.0);
        if (rows > 0 && !m_grids.empty()) {
            y += m_gap;
        }
        QPen pen(Qt::black);
        pen.setWidthF(m_device.logicalDpiX() * 0.2 / 25.4);
        for (const std::vector<qsizetype> &grid : m_grids) {
            double width = m_headWidth;
            for (const qsizetype column : grid) {
                width += m_columnWidths[static_cast<std::size_t>(column)];
            }
            double x = topLeft.x() + (m_width - width) / 2;
            const auto cell = [&](double cellWidth, const QString &top, const QString &bottom) {
                painter.setPen(pen);
                painter.setBrush(Qt::NoBrush);
                painter.drawRect(QRectF(x, y, cellWidth, tableRow()));
                painter.drawRect(QRectF(x, y + tableRow(), cellWidth, tableRow()));
                painter.setPen(Qt::black);
                painter.drawText(QRectF(x, y, cellWidth, tableRow()), Qt::AlignCenter, top);
                painter.drawText(QRectF(x, y + tableRow(), cellWidth, tableRow()), Qt::AlignCenter,
                                 bottom);
                x += cellWidth;
            };
            cell(m_headWidth, QStringLiteral("x"), QStringLiteral("y"));
            for (const qsizetype column : grid) {
                cell(m_columnWidths[static_cast<std::size_t>(column)], m_picture.tableX[column],
                     m_filled && column < m_picture.tableY.size() ? m_picture.tableY[column]
                                                                  : QString());
            }
            y += 2 * tableRow() + m_gap / 2;
        }
        painter.restore();
    }

private:
    // A row of the table, tall enough to write in by hand.
    double tableRow() const { return m_line * 1.6; }

    void layOutProperties(const QFontMetricsF &metrics)
    {
        const QStringList &lines = m_picture.properties;
        double widest = 0;
        for (const QString &line : lines) {
            widest = std::max(widest, metrics.horizontalAdvance(line));
        }
        const auto count = static_cast<long>(lines.size());
        const long columns = std::clamp(
            static_cast<long>(std::floor((m_width + m_gap) / (widest + m_gap))), 1L, count);
        m_columnWidth =
            (m_width - static_cast<double>(columns - 1) * m_gap) / static_cast<double>(columns);
        const long rows = (count + columns - 1) / columns;
        m_rowHeights.assign(static_cast<std::size_t>(rows), 0.0);
        for (long i = 0; i < count; ++i) {
            double &row = m_rowHeights[static_cast<std::size_t>(i % rows)];
            row = std::max(row, wrappedSize(lines[i], m_font, m_device, m_columnWidth).height());
        }
    }

    void layOutTable(const QFontMetricsF &metrics)
    {
        const double padding = m_line * 0.4;
        m_headWidth = std::max(metrics.horizontalAdvance(QStringLiteral("x")),
                               metrics.horizontalAdvance(QStringLiteral("y"))) +
                      2 * padding;
        const double least = metrics.horizontalAdvance(QStringLiteral("−00,0"));
        std::vector<qsizetype> grid;
        double width = m_headWidth;
        for (qsizetype i = 0; i < m_picture.tableX.size(); ++i) {
            const QString y = i < m_picture.tableY.size() ? m_picture.tableY[i] : QString();
            const double column = std::max({least, metrics.horizontalAdvance(m_picture.tableX[i]),
                                            metrics.horizontalAdvance(y)}) +
                                  2 * padding;
            m_columnWidths.push_back(column);
            if (!grid.empty() && width + column > m_width) {
                m_grids.push_back(grid);
                grid.clear();
                width = m_headWidth;
            }
            grid.push_back(i);
            width += column;
        }
        m_grids.push_back(grid);
    }

    const PaperPicture &m_picture;
    QFont m_font;
    QPaintDevice &m_device;
    double m_width;
    bool m_filled;
    double m_line = 0;
    double m_gap = 0;
    double m_columnWidth = 0;
    std::vector<double> m_rowHeights;
    double m_headWidth = 0;
    std::vector<double> m_columnWidths;
    std::vector<std::vector<qsizetype>> m_grids;
};

} // namespace

void paintSheet(QPainter &painter, QPagedPaintDevice &device,
                std::span<const PaperPicture> pictures, const SheetLayout &layout)
{
    // Device units per pixel of a picture at its true size.
    const double unit = device.logicalDpiX() / 96.0;
    const QRectF page(0, 0, device.width(), device.height());
    QFont captionFont = defaultLabelFont();
    captionFont.setPointSizeF(layout.style == PictureStyle::Print ? 10.0 : 9.0);
    QFont titleFont = captionFont;
    titleFont.setPointSizeF(13.0);
    titleFont.setBold(true);
    const QFontMetricsF captionMetrics(captionFont, &device);
    const double captionLine = captionMetrics.height();
    const double gap = captionLine * 0.6;
    const QString nameLine = QStringLiteral("Фамилия, имя ____________________   Класс ______   "
                                            "Дата __________");
    // The key's pages say that they are the answers, in their title; both passes keep the room
    // of the taller title, so that a key's page lies over its pupils' page cell for cell.
    const QString answers = QStringLiteral("Ответы");
    const QString keyTitle =
        layout.title ? *layout.title + QStringLiteral(". ") + answers : answers;
    const auto heightOfTitle = [&](const QString &title) {
        return wrappedSize(title, titleFont, device, page.width()).height() + gap;
    };
    const double titleHeight = std::max(layout.title ? heightOfTitle(*layout.title) : 0.0,
                                        layout.exercise ? heightOfTitle(keyTitle) : 0.0);
    const double nameHeight = layout.nameLine ? captionLine * 2.0 : 0.0;
    const double footHeight = layout.pageNumbers || layout.footNote ? captionLine * 1.5 : 0.0;
    const int columns = std::max(1, layout.columns);
    const int rows = std::max(1, layout.rows);
    const double top = page.top() + titleHeight + nameHeight;
    const double cellsHeight = page.height() - titleHeight - nameHeight - footHeight;
    const double cellWidth = page.width() / columns;
    const auto captionOf = [&](std::size_t i) {
        return layout.numbered ? QString::number(i + 1) + QStringLiteral(". ") + pictures[i].caption
                               : pictures[i].caption;
    };
    // The room each caption takes: the tallest of its row's wrapped captions, in every row alike,
    // so that every picture of a sheet is as large and the captions of a row share their top.
    double captionHeight = captionLine;
    for (std::size_t i = 0; i < pictures.size(); ++i) {
        captionHeight = std::max(
            captionHeight,
            captionMetrics
                .boundingRect(QRectF(0, 0, cellWidth - gap, page.height()), Qt::AlignHCenter,
                              captionLines(captionOf(i), captionMetrics, cellWidth - gap))
                .height());
    }
    const int passes = layout.exercise ? 2 : 1;
    // What the cells print under their captions on the pages of each pass: the properties where
    // the curves are shown, the table on every page, its y filled in on the key's.
    QFont notesFont = captionFont;
    notesFont.setPointSizeF(7.5);
    const auto notesOf = [&](const PaperPicture &picture, int pass) {
        const bool showsAnswers = !layout.exercise || pass == 1;
        return CellNotes(picture, notesFont, device, cellWidth - gap,
                         layout.properties && showsAnswers, layout.table,
                         layout.exercise && pass == 1);
    };
    // The room the notes take under each caption: the tallest cell's, in every cell alike; the
    // table's alone, and each pass's.
    const auto roomOf = [&](const std::function<CellNotes(const PaperPicture &)> &notes) {
        double room = 0;
        for (const PaperPicture &picture : pictures) {
            if (const double height = notes(picture).height(); height > 0) {
                room = std::max(room, height + gap / 2);
            }
        }
        return room;
    };
    const bool hasNotes = layout.properties || layout.table;
    const double tableRoom = !hasNotes ? 0 : roomOf([&](const PaperPicture &picture) {
        return CellNotes(picture, notesFont, device, cellWidth - gap, false, layout.table, false);
    });

    // Each pass's cells. The pictures are as large as the cells of `rows` rows allow them beside
    // their tables; a pass whose cells print the properties too takes fewer rows to a page where
    // it must, so that its pictures keep most of their size rather than shrinking to a stamp,
    // and never grow beyond it.
    struct PassCells {
        int rows;
        double height;    // of a cell
        double notesRoom; // under its caption
        double pictureRoom;
    };

    const double pictureRoom = cellsHeight / rows - captionHeight - 2 * gap - tableRoom;
    std::array<PassCells, 2> passCells{};
    for (int pass = 0; pass < passes; ++pass) {
        const double notesRoom =
            !hasNotes ? 0
                      : roomOf([&](const PaperPicture &picture) { return notesOf(picture, pass); });
        // The most rows whose pictures keep at least kKeptShare of their size.
        constexpr double kKeptShare = 0.6;
        int passRows = rows;
        while (passRows > 1 && cellsHeight / passRows - captionHeight - 2 * gap - notesRoom <
                                   kKeptShare * pictureRoom) {
            --passRows;
        }
        const double height = cellsHeight / passRows;
        passCells[static_cast<std::size_t>(pass)] =
            PassCells{passRows, height, notesRoom,
                      std::max(captionLine, std::min(pictureRoom, height - captionHeight - 2 * gap -
                                                                      notesRoom))};
    }
    // Device units per pixel of a picture in its cell, on the pages of `pass`.
    const auto scaleOf = [&](const PaperPicture &picture, int pass) {
        const double fitting =
            std::min((cellWidth - gap) / framedWidth(picture),
                     passCells[static_cast<std::size_t>(pass)].pictureRoom / framedHeight(picture));
        return layout.fitCells ? fitting : std::min(unit, fitting);
    };
    std::size_t pageNumber = 0;
    bool firstPage = !layout.afterOtherPages;
    for (int pass = 0; pass < passes; ++pass) {
        const bool showsCurve = !(layout.exercise && pass == 0);
        const bool isKey = layout.exercise && pass == 1;
        const PassCells &cells = passCells[static_cast<std::size_t>(pass)];
        const int perPage = columns * cells.rows;
        const double cellHeight = cells.height;
        // The pupils' pages and the key's are numbered apart: each set is handed out on its own.
        const std::size_t pageCount = (pictures.size() + static_cast<std::size_t>(perPage) - 1) /
                                      static_cast<std::size_t>(perPage);
        pageNumber = 0;
        for (std::size_t i = 0; i < pictures.size(); ++i) {
            const int onPage = static_cast<int>(i % static_cast<std::size_t>(perPage));
            if (onPage == 0) {
                if (!firstPage) {
                    device.newPage();
                }
                firstPage = false;
                ++pageNumber;
                painter.setPen(Qt::black);
                if (layout.title || isKey) {
                    // A title of one long word is broken where it must be, never run off the page.
                    painter.setFont(titleFont);
                    drawWrapped(painter, QRectF(page.left(), page.top(), page.width(), titleHeight),
                                isKey ? keyTitle : *layout.title, Qt::AlignHCenter | Qt::AlignTop);
                }
                if (layout.nameLine && !isKey) {
                    painter.setFont(captionFont);
                    painter.drawText(
                        QRectF(page.left(), page.top() + titleHeight, page.width(), nameHeight),
                        Qt::AlignLeft | Qt::AlignVCenter, nameLine);
                }
                if (layout.footNote) {
                    painter.setFont(captionFont);
                    painter.drawText(
                        QRectF(page.left(), page.bottom() - footHeight, page.width(), footHeight),
                        Qt::AlignLeft | Qt::AlignBottom, *layout.footNote);
                }
                if (layout.pageNumbers) {
                    painter.setFont(captionFont);
                    painter.drawText(
                        QRectF(page.left(), page.bottom() - footHeight, page.width(), footHeight),
                        Qt::AlignHCenter | Qt::AlignBottom,
                        (isKey ? answers + QStringLiteral(", стр. %1 из %2")
                               : QStringLiteral("стр. %1 из %2"))
                            .arg(pageNumber)
                            .arg(pageCount));
                }
            }
            const PaperPicture &picture = pictures[i];
            const QRectF cell(page.left() + (onPage % columns) * cellWidth,
                              top + (onPage / columns) * cellHeight, cellWidth, cellHeight);
            const double scale = scaleOf(picture, pass);
            const double width = framedWidth(picture) * scale;
            const double height = framedHeight(picture) * scale;
            // The tallest picture of the row: each stands on the row's caption line.
            double rowHeight = height;
            const std::size_t rowStart = i - static_cast<std::size_t>(onPage % columns);
            for (std::size_t k = rowStart;
                 k < std::min(pictures.size(), rowStart + static_cast<std::size_t>(columns)); ++k) {
                rowHeight =
                    std::max(rowHeight, framedHeight(pictures[k]) * scaleOf(pictures[k], pass));
            }
            const double left = cell.left() + (cell.width() - width) / 2;
            // Each picture stands on its caption: the pictures of a row end at one height.
            const double pictureTop = cell.top() + gap / 2 + (rowHeight - height);
            painter.save();
            painter.translate(left, pictureTop);
            painter.scale(scale, scale);
            paintFramedPicture(painter, picture, layout.style, showsCurve);
            painter.restore();
            if (showsCurve && !picture.message.isEmpty()) {
                paintMessageInFrame(painter, device, QRectF(left, pictureTop, width, height),
                                    picture.message, captionFont);
            }
            // Every caption of the sheet starts at the same distance under its cell's top.
            const double captionTop = cell.top() + gap / 2 + rowHeight + gap / 2;
            painter.setFont(captionFont);
            painter.setPen(Qt::black);
            painter.drawText(QRectF(cell.left() + gap / 2, captionTop, cell.width() - gap,
                                    captionHeight + captionLine),
                             Qt::AlignHCenter | Qt::AlignTop,
                             captionLines(captionOf(i), captionMetrics, cell.width() - gap));
            if (cells.notesRoom > 0) {
                notesOf(picture, pass)
                    .paint(painter,
                           QPointF(cell.left() + gap / 2, captionTop + captionHeight + gap / 2));
            }
        }
    }
}

// The PNG file of a picture, encoded in memory: the encoder never meets a failing write (which
// would make it print a warning of its own and leave its buffers behind), and the file is written
// in one piece afterwards. A picture of at most 256 colours is written with a palette when that
// gives back exactly the same pixels: half the file, and faster to encode.
namespace
{

constexpr QRgb kOpaque = 0xFF000000u;

// How many of the `count` pixels from `pixels` on are, made opaque, `colour` before the first
// that is not: four at a time, as one vector comparison where the CPU has one, then one by one
// from the four that holds another colour.
int sameColourAfter(const QRgb *pixels, int count, QRgb colour)
{
    using Four = QRgb __attribute__((vector_size(16)));
    int same = 0;
    for (; same + 4 <= count; same += 4) {
        Four four;
        std::memcpy(&four, pixels + same, sizeof four);
        const auto equal = (four | kOpaque) == colour;
        std::uint64_t halves[2];
        static_assert(sizeof equal == sizeof halves);
        std::memcpy(halves, &equal, sizeof halves);
        if ((halves[0] & halves[1]) != ~std::uint64_t{0}) {
            break;
        }
    }
    while (same < count && (pixels[same] | kOpaque) == colour) {
        ++same;
    }
    return same;
}

// The picture with a palette of its own colours, pixel for pixel the same, if it has at most 256
// colours, in the order the colours are first met (so the file's bytes depend on the pixels
// alone). A picture is mostly long runs of one colour and rows like the row above: a row the same
// as the one before takes that row's indices whole, and elsewhere a run is found four pixels at
// a time and filled at once; a colour is looked up only where one run ends and the next begins.
std::optional<QImage> paletteImageOf(const QImage &picture)
{
    const QImage rgb = picture.format() == QImage::Format_RGB32
                           ? picture
                           : picture.convertToFormat(QImage::Format_RGB32);
    QImage indexed(rgb.size(), QImage::Format_Indexed8);
    const int width = rgb.width();
    const int height = rgb.height();
    // The opaque colours found so far, by a table of twice the palette's room where a colour is
    // looked for from its hash on (0, which no opaque colour is, marks a free place).
    constexpr std::size_t kPlaces = 512;
    std::array<QRgb, kPlaces> placeColour{};
    std::array<uchar, kPlaces> placeIndex{};
    QList<QRgb> palette;
    palette.reserve(256);
    const auto indexOf = [&](QRgb colour) -> int {
        std::size_t place = (colour * 0x9E3779B1u) >> 23;
        while (placeColour[place] != 0) {
            if (placeColour[place] == colour) {
                return placeIndex[place];
            }
            place = (place + 1) % kPlaces;
        }
        if (palette.size() == 256) {
            return -1;
        }
        placeColour[place] = colour;
        placeIndex[place] = static_cast<uchar>(palette.size());
        palette.push_back(colour);
        return static_cast<int>(palette.size()) - 1;
    };
    const QRgb *above = nullptr;
    const uchar *aboveIndices = nullptr;
    for (int y = 0; y < height; ++y) {
        const QRgb *from = reinterpret_cast<const QRgb *>(rgb.constScanLine(y));
        uchar *to = indexed.scanLine(y);
        if (above != nullptr && std::memcmp(from, above, sizeof(QRgb) * width) == 0) {
            std::memcpy(to, aboveIndices, static_cast<std::size_t>(width));
        } else {
            int x = 0;
            while (x < width) {
                const QRgb colour = from[x] | kOpaque;
                const int index = indexOf(colour);
                if (index < 0) {
                    return std::nullopt;
                }
                const int end = x + 1 + sameColourAfter(from + x + 1, width - x - 1, colour);
                std::memset(to + x, index, static_cast<std::size_t>(end - x));
                x = end;
            }
        }
        above = from;
        aboveIndices = to;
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
    // The picture comes straight from Qt's painting: the scan and the encoder below run on
    // clean vector state (surface/vector_state.h).
    clearUpperVectorState();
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
#ifdef PNG_WRITE_CHECK_FOR_INVALID_INDEX_SUPPORTED
    // Every index names a colour of the palette, made from the same pixels just above, so the
    // encoder's own look at every index for one beyond it is left out.
    if (indexed) {
        png_set_check_for_invalid_index(png, 0);
    }
#endif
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

QByteArray svgFile(const PaperPicture &picture, PictureStyle style)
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
    paintFramedPicture(painter, picture, style);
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
QByteArray pdfFile(const PaperPicture &picture, PictureStyle style)
{
    return pdfFile(picture, style, 25.4 / 96.0, std::nullopt);
}

QByteArray pdfFile(const PaperPicture &picture, PictureStyle style, double mmPerPixel,
                   const std::optional<PaperGrid> &grid, std::optional<double> mmPerPixelDown)
{
    const double down = mmPerPixelDown.value_or(mmPerPixel);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QPdfWriter pdf(&buffer);
    const double pointsPerPixel = mmPerPixel * 72.0 / 25.4;
    const QSizeF points(framedWidth(picture) * pointsPerPixel,
                        framedHeight(picture) * down * 72.0 / 25.4);
    preparePdf(pdf,
               QPageLayout(QPageSize(points, QPageSize::Point, QString(), QPageSize::ExactMatch),
                           QPageLayout::Portrait, QMarginsF()),
               picture.caption);
    QPainter painter(&pdf);
    painter.scale(pdf.resolution() * mmPerPixel / 25.4, pdf.resolution() * down / 25.4);
    paintFramedPicture(painter, picture, style, true, grid);
    painter.end();
    return bytes;
}

namespace
{

// The sheets' pages: A4, upright, with margins of 15 mm.
QPageLayout sheetPage()
{
    return QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(15, 15, 15, 15),
                       QPageLayout::Millimeter);
}

} // namespace

namespace
{

// The pictures laid out on pages of `page`'s size, as a PDF written into `out`.
void writeSheetOn(QIODevice &out, std::span<const PaperPicture> pictures, const SheetLayout &layout,
                  const QString &documentTitle, const QPageLayout &page)
{
    QPdfWriter pdf(&out);
    preparePdf(pdf, page, documentTitle);
    QPainter painter(&pdf);
    paintSheet(painter, pdf, pictures, layout);
    painter.end();
}

// What `write` writes into a device, as bytes.
template <typename Write> QByteArray bytesOf(const Write &write)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    write(buffer);
    return bytes;
}

} // namespace

void writeSheet(QIODevice &out, std::span<const PaperPicture> pictures, const SheetLayout &layout,
                const QString &documentTitle)
{
    writeSheetOn(out, pictures, layout, documentTitle, sheetPage());
}

void writeSheet(QIODevice &out, std::span<const SheetBlock> blocks, const SheetLayout &layout,
                const QString &documentTitle)
{
    QPdfWriter pdf(&out);
    preparePdf(pdf, sheetPage(), documentTitle);
    QPainter painter(&pdf);
    for (std::size_t i = 0; i < blocks.size(); ++i) {
        SheetLayout blockLayout = layout;
        blockLayout.footNote = blocks[i].footNote;
        blockLayout.afterOtherPages = i > 0;
        paintSheet(painter, pdf, blocks[i].pictures, blockLayout);
    }
    painter.end();
}

QByteArray sheetFile(std::span<const PaperPicture> pictures, const SheetLayout &layout,
                     const QString &documentTitle)
{
    return bytesOf([&](QIODevice &out) { writeSheet(out, pictures, layout, documentTitle); });
}

QByteArray sheetFile(std::span<const SheetBlock> blocks, const SheetLayout &layout,
                     const QString &documentTitle)
{
    return bytesOf([&](QIODevice &out) { writeSheet(out, blocks, layout, documentTitle); });
}

QByteArray sheetFile(std::span<const PaperPicture> pictures, const SheetLayout &layout,
                     const QString &documentTitle, const QPageLayout &page)
{
    return bytesOf(
        [&](QIODevice &out) { writeSheetOn(out, pictures, layout, documentTitle, page); });
}

} // namespace zorvel

#include "app/surface_widget.h"

#include "app/help_window.h"
#include "app/look.h"
#include "app/message_box.h"
#include "app/zoom.h"
#include "files/output_file.h"
#include "paint/picture_files.h"
#include "paint/qt_text.h"
#include "plotters/picture_caption.h"
#include "surface/output_kind.h"
#include "surface/tee_surface.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QKeySequence>
#include <QMenu>
#include <QPaintEngine>
#include <QPainter>
#include <QPalette>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QPrinterInfo>
#include <QStandardPaths>
#include <QStringList>
#include <QToolBar>

#include <cmath>

namespace zorvel
{
namespace
{

// The save dialog's line for a kind of the output table: "Рисунок PNG (*.png)".
QString fileFilter(const OutputKindRow &row)
{
    return qtText(row.fileType) + QStringLiteral(" (*.") + qtText(row.suffix) + QLatin1Char(')');
}

// What the session keeps of saving and printing: the folder last saved to, and whether the
// preview fits the picture to the page.
struct PaperSession {
    QString folder;
    bool fitPage = false;
};

PaperSession &paperSession()
{
    static PaperSession session;
    return session;
}

// Where a picture is offered to be saved: the folder last saved to in this session, else the
// user's pictures folder where it exists, else the home folder.
QString pictureFolder()
{
    if (!paperSession().folder.isEmpty() && QFileInfo(paperSession().folder).isDir()) {
        return paperSession().folder;
    }
    const QString pictures = QStandardPaths::writableLocation(QStandardPaths::PicturesLocation);
    return !pictures.isEmpty() && QFileInfo(pictures).isDir() ? pictures : QDir::homePath();
}

// Puts the bytes of a picture's file at `path` whole, through a temporary file beside it; a file
// that could not be made or written is said in a message box, and the previous file stays.
bool writePictureFile(QWidget *parent, const QString &path, const std::optional<QByteArray> &bytes)
{
    OutputFile file;
    const std::string name = QFile::encodeName(path).toStdString();
    const bool saved =
        bytes && !file.open(name) &&
        !file.commit(std::string_view(bytes->constData(), static_cast<std::size_t>(bytes->size())));
    if (!saved) {
        showMessage(parent, QStringLiteral("Не удалось сохранить график в файл «%1». Проверьте, "
                                           "что папка существует, доступна для записи и на диске "
                                           "есть место.")
                                .arg(QDir::toNativeSeparators(path)));
    }
    return saved;
}

} // namespace

static_assert(kFocusMarkPixels <= kSurfaceBorderPixels, "the focus mark covers the border alone");

SurfaceWidget::SurfaceWidget(const PlotterForm &form, QWidget *parent) : QFrame(parent)
{
    setFrameStyle(QFrame::Panel | QFrame::Sunken);
    setFocusPolicy(Qt::StrongFocus);
    m_widthPixels = drawingWidthPixels(form);
    m_heightPixels = drawingHeightPixels(form);
    m_backColour = form.surfaceBack;
    const PictureColours colours = pictureColours(m_backColour);
    m_back = colours.back;
    m_fore = colours.fore;
    setZoom(1.0);

    setAccessibleName(QStringLiteral("График"));
    // In the window's scope, so that Ctrl+C after a click on "Строить" still copies the graph;
    // an entry field with the focus takes Ctrl+C for its own text first.
    m_copy = new QAction(QStringLiteral("Копировать график"), this);
    m_copy->setShortcut(QKeySequence::Copy);
    m_copy->setShortcutContext(Qt::WindowShortcut);
    connect(m_copy, &QAction::triggered, this, &SurfaceWidget::copyPicture);
    addAction(m_copy);
    m_save = new QAction(QStringLiteral("Сохранить график…"), this);
    m_save->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_S));
    m_save->setShortcutContext(Qt::WindowShortcut);
    connect(m_save, &QAction::triggered, this, &SurfaceWidget::savePictureAs);
    addAction(m_save);
    m_print = new QAction(QStringLiteral("Печать…"), this);
    m_print->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_P));
    m_print->setShortcutContext(Qt::WindowShortcut);
    connect(m_print, &QAction::triggered, this, &SurfaceWidget::printWithPreview);
    addAction(m_print);
    // Offered whatever the picture shows: the window of the function's properties, which says
    // when there are none, and the guide at this window's section.
    auto *properties = new QAction(QStringLiteral("Свойства функции…"), this);
    properties->setObjectName(QStringLiteral("propertiesAction"));
    properties->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_I));
    properties->setShortcutContext(Qt::WindowShortcut);
    connect(properties, &QAction::triggered, this, &SurfaceWidget::propertiesAsked);
    addAction(properties);
    // The guide at this window's section.
    auto *help = new QAction(QStringLiteral("Справка"), this);
    help->setShortcut(QKeySequence(Qt::Key_F1));
    help->setShortcutContext(Qt::WindowShortcut);
    connect(help, &QAction::triggered, this, [this] { openHelp(*this); });
    addAction(help);
    pressed(false, QString());
}

SurfaceWidget::~SurfaceWidget() = default;

void SurfaceWidget::setZoom(double zoom)
{
    m_zoom = zoom;
    setLineWidth(zoomedPixels(kSurfaceBorderPixels, zoom));
    // The image has as many device pixels as the drawing area has on the screen, so labels stay
    // crisp: a high-density screen's and the zoom's, the next whole number where either is not.
    const int scale = std::max(1, static_cast<int>(std::ceil(qApp->devicePixelRatio() * zoom)));
    if (m_surface != nullptr && m_surface->scale() == scale) {
        return;
    }
    remakeImage(scale);
}

void SurfaceWidget::remakeImage(int scale)
{
    m_surface = std::make_unique<ImageSurface>(m_widthPixels, m_heightPixels, m_back, m_fore,
                                               defaultLabelFont(), scale);
    m_record.replay(*m_surface);
    m_drawing = std::make_unique<TeeSurface>(*m_surface, m_record);
    update();
}

PlotSurface &SurfaceWidget::drawingSurface()
{
    return *m_drawing;
}

void SurfaceWidget::pressed(bool showsPicture, const QString &caption)
{
    m_showsPicture = showsPicture;
    m_caption = caption;
    // An empty picture has nothing to copy, save or print: none is offered, nor do their keys
    // act (a hidden action's shortcut is off).
    m_copy->setVisible(m_showsPicture);
    m_save->setVisible(m_showsPicture);
    m_print->setVisible(m_showsPicture);
}

void SurfaceWidget::contextMenuEvent(QContextMenuEvent *event)
{
    // Every action of the surface, in a menu that pops up without an event loop of its own: a
    // close request that comes while it is open discards the window, and the menu with it, as
    // the close box does. (A menu run in its own loop would be deleted with the window while
    // that loop still ran.)
    auto *menu = new QMenu(this);
    menu->setObjectName(QStringLiteral("PictureMenu"));
    // A screen reader says the menu's name as it pops up, then the item chosen.
    menu->setAccessibleName(QStringLiteral("Меню графика"));
    menu->setAttribute(Qt::WA_DeleteOnClose);
    QFont font = QApplication::font("QMenu");
    font.setPointSizeF(font.pointSizeF() * m_zoom);
    menu->setFont(font); // the menu goes with the window's zoom
    menu->addActions(actions());
    menu->popup(event->globalPos());
    QStringList commands;
    for (const QAction *action : actions()) {
        if (action->isVisible()) {
            commands << action->text();
        }
    }
    emit menuOpened(commands);
    event->accept();
}

void SurfaceWidget::copyPicture()
{
    QGuiApplication::clipboard()->setImage(m_surface->framed());
    emit commandDone(QStringLiteral("График скопирован в буфер обмена."));
}

PaperPicture SurfaceWidget::paperPicture() const
{
    const PictureRecord *record = &m_record;
    return PaperPicture{m_surface->widthPixels(),
                        m_surface->heightPixels(),
                        m_back,
                        m_fore,
                        [record](PlotSurface &surface) { record->replay(surface); },
                        m_caption};
}

void SurfaceWidget::savePictureAs()
{
    if (!m_showsPicture) {
        return;
    }
    // Every picture kind of the output table (its beginning), the first offered first.
    QStringList filters;
    for (const OutputKindRow &row : kOutputKinds) {
        if (row.source == OutputSource::Picture) {
            filters.push_back(fileFilter(row));
        }
    }
    const OutputKindRow &first = kOutputKinds.front();
    QString filter = filters.front();
    QString path = QFileDialog::getSaveFileName(window(), QStringLiteral("Сохранить график"),
                                                pictureFolder() + QLatin1Char('/') +
                                                    qtText(pictureFileName(utf8Text(m_caption))) +
                                                    QLatin1Char('.') + qtText(first.suffix),
                                                filters.join(QStringLiteral(";;")), &filter);
    if (path.isEmpty()) {
        return;
    }
    // A name without a known suffix gets the one of the type chosen. The dialog asked before
    // replacing the file it was named, not the one with the suffix, so that is asked here.
    const OutputKindRow *typed = outputKindOfSuffix(utf8Text(QFileInfo(path).suffix().toLower()));
    if (typed == nullptr || typed->source != OutputSource::Picture) {
        const qsizetype chosen = filters.indexOf(filter);
        const OutputKindRow &row =
            chosen < 0 ? first : kOutputKinds[static_cast<std::size_t>(chosen)];
        path += QLatin1Char('.') + qtText(row.suffix);
        if (QFileInfo::exists(path) &&
            !askYesOrNo(this, QStringLiteral("Файл «%1» уже существует. Заменить его?")
                                  .arg(QDir::toNativeSeparators(path)))) {
            return;
        }
    }
    savePicture(path);
}

bool SurfaceWidget::savePicture(const QString &path)
{
    // A name of no kind of the table is written as the first kind, as the dialog offers it.
    const OutputKindRow *kind = outputKindOfSuffix(utf8Text(QFileInfo(path).suffix().toLower()));
    if (kind != nullptr && kind->source != OutputSource::Picture) {
        kind = nullptr;
    }
    // The window's look, its picture as shown for a PNG; a PDF is the page as it would be
    // printed, the picture at its true size with its caption under it.
    PictureFileSettings settings;
    settings.shown = m_surface->framed();
    settings.printedPage = true;
    const std::optional<QByteArray> bytes = pictureFile(
        kind != nullptr ? kind->kind : kOutputKinds.front().kind, paperPicture(), settings);
    const bool saved = writePictureFile(this, path, bytes);
    if (saved) {
        paperSession().folder = QFileInfo(path).absolutePath();
        emit commandDone(
            QStringLiteral("График сохранён в файл «%1».").arg(QFileInfo(path).fileName()));
    }
    return saved;
}

void SurfaceWidget::printWithPreview()
{
    if (!m_showsPicture) {
        return;
    }
    QPrinter printer(QPrinter::HighResolution);
    // The print dialog names its file after the document, with the suffix the name has cut off.
    const QString name = qtText(pictureFileName(utf8Text(m_caption)));
    const QString pdfSuffix = QLatin1Char('.') + qtText(outputKindRow(OutputKind::Pdf).suffix);
    printer.setDocName(name + pdfSuffix);
    // With no printer installed, printing is to a file only: it goes beside the saved pictures.
    // (With a printer, a file name set here would send the printer's pages to the file.)
    if (QPrinterInfo::availablePrinterNames().isEmpty()) {
        printer.setOutputFileName(pictureFolder() + QLatin1Char('/') + name + pdfSuffix);
    }
    QPrintPreviewDialog preview(&printer, window());
    preview.setWindowTitle(QStringLiteral("Печать графика"));
    bool &fitPage = paperSession().fitPage;
    connect(&preview, &QPrintPreviewDialog::paintRequested, this,
            [this, &fitPage](QPrinter *target) { printPicture(*target, fitPage); });
    // The picture's true size unless the page is asked to be filled.
    if (auto *tools = preview.findChild<QToolBar *>()) {
        QAction *fit = tools->addAction(QStringLiteral("Вписать в страницу"));
        fit->setObjectName(QStringLiteral("fitPage"));
        fit->setCheckable(true);
        fit->setChecked(fitPage);
        auto *view = preview.findChild<QPrintPreviewWidget *>();
        connect(fit, &QAction::toggled, &preview, [&fitPage, view](bool on) {
            fitPage = on;
            if (view != nullptr) {
                view->updatePreview();
            }
        });
    }
    m_printed.reset();
    if (preview.exec() != QDialog::Accepted || !m_printed.value_or(false)) {
        return; // not printed, or said in a message box why not
    }
    if (printer.outputFileName().isEmpty()) {
        emit commandDone(QStringLiteral("Страница с графиком отправлена на печать."));
    } else {
        emit commandDone(QStringLiteral("Страница с графиком записана в файл «%1».")
                             .arg(QFileInfo(printer.outputFileName()).fileName()));
    }
}

bool SurfaceWidget::printPicture(QPrinter &printer, bool fitPage)
{
    const PaperPicture picture = paperPicture();
    const std::span<const PaperPicture> pictures(&picture, 1);
    SheetLayout layout;
    layout.fitCells = fitPage;
    // Qt's file printer (the only printer where none is installed) would write straight over the
    // file chosen, and a full disk would leave it cut short: the page is made in memory with the
    // printer's paper and margins instead, and put there whole, as a saved picture is. The
    // preview paints on an engine of its own, which writes no file.
    const QPaintEngine *engine = printer.paintEngine();
    if (printer.outputFormat() == QPrinter::PdfFormat && !printer.outputFileName().isEmpty() &&
        engine != nullptr && engine->type() == QPaintEngine::Pdf) {
        m_printed = writePictureFile(this, printer.outputFileName(),
                                     sheetFile(pictures, layout, m_caption, printer.pageLayout()));
        return *m_printed;
    }
    QPainter painter(&printer);
    paintSheet(painter, printer, pictures, layout);
    m_printed = true;
    return true;
}

void SurfaceWidget::followPalette()
{
    const PictureColours colours = pictureColours(m_backColour);
    if (colours.back != m_back || colours.fore != m_fore) {
        m_back = colours.back;
        m_fore = colours.fore;
        remakeImage(m_surface->scale());
    }
}

void SurfaceWidget::paintEvent(QPaintEvent *event)
{
    QFrame::paintEvent(event);
    QPainter painter(this);
    // At a whole step of the zoom the image fills the drawing area pixel for pixel; between
    // steps it is drawn smoothly to the area's size.
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    const QImage &image = m_surface->image();
    painter.drawImage(QRectF(contentsRect()), image, QRectF(image.rect()));
    // With the focus the sunken border turns into the focus mark; the drawing area stays whole.
    if (hasFocus()) {
        drawFocusMark(painter, rect(), m_zoom);
    }
}

} // namespace zorvel

#include "app/surface_widget.h"

#include "app/look.h"
#include "app/message_box.h"
#include "surface/output_file.h"
#include "surface/tee_surface.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QKeySequence>
#include <QMenu>
#include <QPainter>
#include <QPalette>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QStandardPaths>
#include <QToolBar>

#include <cmath>

namespace zorvel
{
namespace
{

const QString kPngFilter = QStringLiteral("Рисунок PNG (*.png)");
const QString kSvgFilter = QStringLiteral("Рисунок SVG (*.svg)");
const QString kPdfFilter = QStringLiteral("Документ PDF (*.pdf)");

} // namespace

static_assert(kFocusMarkPixels <= kSurfaceBorderPixels, "the focus mark covers the border alone");

QColor systemColour(SystemColour colour)
{
    const QPalette palette = QApplication::palette();
    switch (colour) {
    case SystemColour::ActiveTitleText:
        // Qt's palette has no role for the text of active title bars; it is white in the
        // default scheme, as the highlighted text is.
        return palette.color(QPalette::Active, QPalette::HighlightedText);
    case SystemColour::SelectedText:
        return palette.color(QPalette::Active, QPalette::HighlightedText);
    case SystemColour::ButtonText:
        return palette.color(QPalette::Active, QPalette::ButtonText);
    }
    return QColor(Qt::white);
}

SurfaceWidget::SurfaceWidget(const PlotterForm &form, QWidget *parent) : QFrame(parent)
{
    setFrameStyle(QFrame::Panel | QFrame::Sunken);
    setLineWidth(kSurfaceBorderPixels);
    setFocusPolicy(Qt::StrongFocus);
    // A high-density screen gets an image with as many device pixels, so labels stay crisp.
    const int scale = std::max(1, static_cast<int>(std::ceil(qApp->devicePixelRatio())));
    m_back = systemColour(form.surfaceBack);
    m_fore = systemColour(SystemColour::ButtonText);
    m_surface = std::make_unique<ImageSurface>(drawingWidthPixels(form), drawingHeightPixels(form),
                                               m_back, m_fore, defaultLabelFont(), scale);
    m_drawing = std::make_unique<TeeSurface>(*m_surface, m_record);

    setAccessibleName(QStringLiteral("График"));
    // In the window's scope, so that Ctrl+C after a click on "Строить" still copies the graph;
    // an entry field with the focus takes Ctrl+C for its own text first.
    auto *copy = new QAction(QStringLiteral("Копировать график"), this);
    copy->setShortcut(QKeySequence::Copy);
    copy->setShortcutContext(Qt::WindowShortcut);
    connect(copy, &QAction::triggered, this, &SurfaceWidget::copyPicture);
    addAction(copy);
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
    pressed(false, QString());
}

SurfaceWidget::~SurfaceWidget() = default;

PlotSurface &SurfaceWidget::drawingSurface()
{
    return *m_drawing;
}

void SurfaceWidget::pressed(bool cleared, const QString &caption)
{
    if (cleared) {
        m_caption = caption;
    }
    // An empty picture has nothing to save or print: neither is offered, nor do their keys act.
    m_save->setVisible(!m_record.empty());
    m_print->setVisible(!m_record.empty());
}

void SurfaceWidget::contextMenuEvent(QContextMenuEvent *event)
{
    // Every action of the surface, in a menu that pops up without an event loop of its own: a
    // close request that comes while it is open discards the window, and the menu with it, as
    // the close box does. (A menu run in its own loop would be deleted with the window while
    // that loop still ran.)
    auto *menu = new QMenu(this);
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->addActions(actions());
    menu->popup(event->globalPos());
    event->accept();
}

void SurfaceWidget::copyPicture() const
{
    QGuiApplication::clipboard()->setImage(m_surface->framed());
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
    if (m_record.empty()) {
        return;
    }
    QString filter = kPngFilter;
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::PicturesLocation);
    QString path = QFileDialog::getSaveFileName(
        window(), QStringLiteral("Сохранить график"), folder + QStringLiteral("/график.png"),
        kPngFilter + QStringLiteral(";;") + kSvgFilter + QStringLiteral(";;") + kPdfFilter,
        &filter);
    if (path.isEmpty()) {
        return;
    }
    // A name without a known suffix gets the one of the type chosen. The dialog asked before
    // replacing the file it was named, not the one with the suffix, so that is asked here.
    const QString suffix = QFileInfo(path).suffix().toLower();
    if (suffix != QStringLiteral("png") && suffix != QStringLiteral("svg") &&
        suffix != QStringLiteral("pdf")) {
        path += filter == kSvgFilter   ? QStringLiteral(".svg")
                : filter == kPdfFilter ? QStringLiteral(".pdf")
                                       : QStringLiteral(".png");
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
    const QString suffix = QFileInfo(path).suffix().toLower();
    std::optional<QByteArray> bytes;
    if (suffix == QStringLiteral("svg")) {
        bytes = svgFile(paperPicture());
    } else if (suffix == QStringLiteral("pdf")) {
        // The page as it would be printed: the picture at its true size, its caption under it.
        const PaperPicture picture = paperPicture();
        bytes = sheetFile(std::span<const PaperPicture>(&picture, 1), SheetLayout{}, m_caption);
    } else {
        bytes = pngFile(m_surface->framed());
    }
    // Written to a temporary file beside the target and put in its place only when complete.
    OutputFile file;
    const std::string name = QFile::encodeName(path).toStdString();
    const bool saved =
        bytes && !file.open(name) &&
        !file.commit(std::string_view(bytes->constData(), static_cast<std::size_t>(bytes->size())));
    if (!saved) {
        showMessage(this, QStringLiteral("Не удалось сохранить график в файл «%1». Проверьте, "
                                         "что папка существует, доступна для записи и на диске "
                                         "есть место.")
                              .arg(QDir::toNativeSeparators(path)));
    }
    return saved;
}

void SurfaceWidget::printWithPreview()
{
    if (m_record.empty()) {
        return;
    }
    QPrinter printer(QPrinter::HighResolution);
    printer.setDocName(m_caption);
    QPrintPreviewDialog preview(&printer, window());
    preview.setWindowTitle(QStringLiteral("Печать графика"));
    bool fitPage = false;
    connect(&preview, &QPrintPreviewDialog::paintRequested, this,
            [this, &fitPage](QPrinter *target) { printPicture(*target, fitPage); });
    // The picture's true size unless the page is asked to be filled.
    if (auto *tools = preview.findChild<QToolBar *>()) {
        QAction *fit = tools->addAction(QStringLiteral("Вписать в страницу"));
        fit->setObjectName(QStringLiteral("fitPage"));
        fit->setCheckable(true);
        auto *view = preview.findChild<QPrintPreviewWidget *>();
        connect(fit, &QAction::toggled, &preview, [&fitPage, view](bool on) {
            fitPage = on;
            if (view != nullptr) {
                view->updatePreview();
            }
        });
    }
    preview.exec();
}

void SurfaceWidget::printPicture(QPrinter &printer, bool fitPage) const
{
    QPainter painter(&printer);
    const PaperPicture picture = paperPicture();
    SheetLayout layout;
    layout.fitCells = fitPage;
    paintSheet(painter, printer, std::span<const PaperPicture>(&picture, 1), layout);
}

void SurfaceWidget::paintEvent(QPaintEvent *event)
{
    QFrame::paintEvent(event);
    QPainter painter(this);
    painter.drawImage(contentsRect().topLeft(), m_surface->image());
    // With the focus the sunken border turns into the focus mark; the drawing area stays whole.
    if (hasFocus()) {
        drawFocusMark(painter, rect());
    }
}

} // namespace zorvel

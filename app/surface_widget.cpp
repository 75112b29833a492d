#include "app/surface_widget.h"

#include "app/help_window.h"
#include "app/look.h"
#include "app/message_box.h"
#include "app/sound_player.h"
#include "app/sound_settings.h"
#include "app/zoom.h"
#include "files/output_file.h"
#include "locale/system_locale.h"
#include "paint/picture_files.h"
#include "paint/qt_text.h"
#include "plotters/curve_sound.h"
#include "plotters/key_point_marks.h"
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
#include <QFontMetricsF>
#include <QKeyEvent>
#include <QKeySequence>
#include <QMenu>
#include <QMouseEvent>
#include <QPaintEngine>
#include <QPainter>
#include <QPalette>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QPrinterInfo>
#include <QStandardPaths>
#include <QStringList>
#include <QTimer>
#include <QToolBar>

#include <algorithm>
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

// How long the mouse rests over the picture before the point it shows is announced: a pointer
// swept across the curve is not told column by column.
constexpr int kHoverRestMilliseconds = 400;

// In pixels at 1 ×: the walking point's ring, the room around its label's text, and the gap
// between the two.
constexpr double kRingRadius = 5.0;
constexpr double kLabelPadding = 3.0;
constexpr double kLabelGap = 4.0;

// Where a step that has nowhere to go leaves the point.
QString nowhereWords(WalkStep step)
{
    switch (step) {
    case WalkStep::ColumnLeft:
    case WalkStep::UnitLeft:
        return QStringLiteral("Левый край рисунка.");
    case WalkStep::ColumnRight:
    case WalkStep::UnitRight:
        return QStringLiteral("Правый край рисунка.");
    case WalkStep::PreviousKeyPoint:
        return QStringLiteral("Левее особых точек нет.");
    case WalkStep::NextKeyPoint:
    case WalkStep::LeftEdge:
    case WalkStep::RightEdge:
        break;
    }
    return QStringLiteral("Правее особых точек нет.");
}

} // namespace

static_assert(kFocusMarkPixels <= kSurfaceBorderPixels, "the focus mark covers the border alone");

SurfaceWidget::SurfaceWidget(const PlotterForm &form, QWidget *parent) : QFrame(parent)
{
    setFrameStyle(QFrame::Panel | QFrame::Sunken);
    setFocusPolicy(Qt::StrongFocus);
    setMouseTracking(true);
    m_form = &form;
    m_player = new SoundPlayer(this);
    m_hoverTimer = new QTimer(this);
    m_hoverTimer->setSingleShot(true);
    m_hoverTimer->setInterval(kHoverRestMilliseconds);
    connect(m_hoverTimer, &QTimer::timeout, this, [this] {
        if (m_point) {
            emit pointTold(qtText(m_point->spoken));
        }
    });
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
    // The key points marked after each press, until it is turned off: the picture is then the
    // press's alone again.
    m_marks = new QAction(QStringLiteral("Отметить точки"), this);
    m_marks->setObjectName(QStringLiteral("marksAction"));
    m_marks->setCheckable(true);
    m_marks->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_M));
    m_marks->setShortcutContext(Qt::WindowShortcut);
    connect(m_marks, &QAction::toggled, this, &SurfaceWidget::showMarks);
    addAction(m_marks);
    // The curve as sound, and how it sounds.
    auto *play = new QAction(QStringLiteral("Озвучить график"), this);
    play->setObjectName(QStringLiteral("playAction"));
    play->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_L));
    play->setShortcutContext(Qt::WindowShortcut);
    connect(play, &QAction::triggered, this, &SurfaceWidget::playCurve);
    addAction(play);
    auto *sound = new QAction(QStringLiteral("Настройка звука…"), this);
    sound->setObjectName(QStringLiteral("soundAction"));
    sound->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_L));
    sound->setShortcutContext(Qt::WindowShortcut);
    connect(sound, &QAction::triggered, this, [this] { askSoundChoice(window()); });
    addAction(sound);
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
    drawMarks(*m_surface);
    m_drawing = std::make_unique<TeeSurface>(*m_surface, m_record);
    update();
}

bool SurfaceWidget::marksShown() const
{
    return m_marks != nullptr && m_marks->isChecked();
}

void SurfaceWidget::drawMarks(PlotSurface &surface) const
{
    if (marksShown() && m_markedPress) {
        markKeyPoints(surface, *m_markedPress, *m_form);
    }
}

void SurfaceWidget::showMarks(bool on)
{
    if (on) {
        drawMarks(*m_surface);
    } else {
        remakeImage(m_surface->scale());
    }
    update();
    const bool marked = m_markedPress && m_markedPress->properties;
    emit commandDone(!on ? QStringLiteral("Отметки точек сняты с рисунка.")
                     : marked
                         ? QStringLiteral("Вершина, нули и точка на оси y отмечены на рисунке.")
                         : QStringLiteral("Точки будут отмечены на следующем графике."));
}

void SurfaceWidget::followPress(const PressReport &report, int buttonIndex)
{
    hidePoint();
    if (!report.cleared) {
        return; // the picture drawn on: its curve and its marks stay
    }
    m_walk = curveWalkOf(*m_form, buttonIndex, report, systemLocaleFacts(), m_widthPixels);
    m_markedPress = report;
    drawMarks(*m_surface);
    update();
}

bool SurfaceWidget::hidePoint()
{
    const bool shown = m_point.has_value() || m_player->playing();
    m_player->stop();
    m_hoverTimer->stop();
    m_point.reset();
    m_pointHovered = false;
    update();
    return shown;
}

void SurfaceWidget::walk(WalkStep step)
{
    if (!m_walk) {
        emit pointTold(QStringLiteral("На рисунке нет графика: вести по нему точку нельзя."));
        return;
    }
    const CurveWalk &curve = *m_walk;
    std::optional<WalkPoint> next;
    if (m_point) {
        next = curve.step(*m_point, step);
    } else {
        // The first step starts at the edge it leads away from: ←, Shift+← and End at the right
        // one, the others at the left; Page Up and Page Down go to the first key point from there,
        // one on the edge itself included.
        const WalkPoint edge = *curve.step(curve.atColumn(0), WalkStep::LeftEdge);
        const double span = std::fabs(curve.right() - curve.left());
        WalkPoint beyond = edge;
        switch (step) {
        case WalkStep::ColumnRight:
        case WalkStep::UnitRight:
        case WalkStep::LeftEdge:
            next = edge;
            break;
        case WalkStep::ColumnLeft:
        case WalkStep::UnitLeft:
        case WalkStep::RightEdge:
            next = curve.step(edge, WalkStep::RightEdge);
            break;
        case WalkStep::NextKeyPoint:
            beyond.x = std::min(curve.left(), curve.right()) - span;
            next = curve.step(beyond, step);
            break;
        case WalkStep::PreviousKeyPoint:
            beyond.x = std::max(curve.left(), curve.right()) + span;
            next = curve.step(beyond, step);
            break;
        }
    }
    if (!next) {
        emit pointTold(nowhereWords(step));
        return;
    }
    showPoint(*next, true, true);
}

void SurfaceWidget::showPoint(const WalkPoint &point, bool announce, bool tone)
{
    m_point = point;
    m_pointHovered = false;
    update();
    if (announce) {
        emit pointTold(qtText(point.spoken));
    }
    // A step's tone where the session asks for it; with no audio output the step is silent, and
    // only «Озвучить график» says why.
    if (tone && sessionSoundChoice().stepTones && m_walk) {
        m_player->play(stepSound(*m_walk, point, sessionSoundSettings()));
    }
}

void SurfaceWidget::playCurve()
{
    if (!m_walk) {
        emit commandDone(QStringLiteral("На рисунке нет графика: озвучивать нечего."));
        return;
    }
    switch (m_player->play(curveSound(*m_walk, sessionSoundSettings()))) {
    case SoundPlayer::Outcome::Playing:
        return;
    case SoundPlayer::Outcome::NoDevice:
        showMessage(this, QStringLiteral("Звук не воспроизвести: в системе не найдено устройство "
                                         "вывода звука. Подключите наушники или колонки. Звук "
                                         "графика можно записать в файл WAV командой "
                                         "zorvel-render --wav."));
        return;
    case SoundPlayer::Outcome::Unsupported:
        showMessage(this, QStringLiteral("Звук не воспроизвести: устройство вывода звука не "
                                         "принимает стереозвук 16 бит с частотой 22 050 Гц."));
        return;
    case SoundPlayer::Outcome::Failed:
        showMessage(this, QStringLiteral("Звук не воспроизвести: устройство вывода звука не "
                                         "открылось. Возможно, его занимает другая программа."));
        return;
    }
}

int SurfaceWidget::columnAt(const QPoint &place) const
{
    // The column under the middle of the widget's pixel: at a zoom between whole steps a pixel
    // may straddle two columns.
    const QRect area = contentsRect();
    return static_cast<int>(std::floor((place.x() - area.left() + 0.5) *
                                       static_cast<double>(m_widthPixels) / area.width()));
}

void SurfaceWidget::keyPressEvent(QKeyEvent *event)
{
    const bool shift = (event->modifiers() & Qt::ShiftModifier) != 0;
    const Qt::KeyboardModifiers others =
        event->modifiers() & ~(Qt::ShiftModifier | Qt::KeypadModifier);
    std::optional<WalkStep> step;
    if (others == Qt::NoModifier) {
        switch (event->key()) {
        case Qt::Key_Left:
            step = shift ? WalkStep::UnitLeft : WalkStep::ColumnLeft;
            break;
        case Qt::Key_Right:
            step = shift ? WalkStep::UnitRight : WalkStep::ColumnRight;
            break;
        case Qt::Key_Home:
            step = shift ? std::nullopt : std::optional(WalkStep::LeftEdge);
            break;
        case Qt::Key_End:
            step = shift ? std::nullopt : std::optional(WalkStep::RightEdge);
            break;
        case Qt::Key_PageUp:
            step = shift ? std::nullopt : std::optional(WalkStep::PreviousKeyPoint);
            break;
        case Qt::Key_PageDown:
            step = shift ? std::nullopt : std::optional(WalkStep::NextKeyPoint);
            break;
        case Qt::Key_Escape:
            if (!shift && hidePoint()) {
                event->accept();
                return;
            }
            break;
        default:
            break;
        }
    }
    if (!step) {
        QFrame::keyPressEvent(event);
        return;
    }
    event->accept();
    walk(*step);
}

void SurfaceWidget::mouseMoveEvent(QMouseEvent *event)
{
    QFrame::mouseMoveEvent(event);
    if (!m_walk) {
        return;
    }
    if (!contentsRect().contains(event->position().toPoint())) {
        if (m_pointHovered) {
            hidePoint();
        }
        return;
    }
    const int column = columnAt(event->position().toPoint());
    if (!m_point || m_point->column != column) {
        showPoint(m_walk->atColumn(column), false, false);
        // After a click the point stays where the mouse leaves it.
        m_pointHovered = !m_clickedOver;
        m_hoverTimer->start();
    }
}

void SurfaceWidget::mousePressEvent(QMouseEvent *event)
{
    QFrame::mousePressEvent(event);
    if (m_walk && event->button() == Qt::LeftButton &&
        contentsRect().contains(event->position().toPoint())) {
        m_hoverTimer->stop();
        m_clickedOver = true;
        showPoint(m_walk->atColumn(columnAt(event->position().toPoint())), true, true);
    }
}

void SurfaceWidget::leaveEvent(QEvent *event)
{
    QFrame::leaveEvent(event);
    m_clickedOver = false;
    m_hoverTimer->stop();
    if (m_pointHovered) {
        hidePoint();
    }
}

void SurfaceWidget::hideEvent(QHideEvent *event)
{
    QFrame::hideEvent(event);
    m_player->stop();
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
    return PaperPicture{m_surface->widthPixels(),
                        m_surface->heightPixels(),
                        m_back,
                        m_fore,
                        [this](PlotSurface &surface) {
                            m_record.replay(surface);
                            drawMarks(surface);
                        },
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
    paintPoint(painter);
    // With the focus the sunken border turns into the focus mark; the drawing area stays whole.
    if (hasFocus()) {
        drawFocusMark(painter, rect(), m_zoom);
    }
}

void SurfaceWidget::paintPoint(QPainter &painter) const
{
    if (!m_point || !m_walk) {
        return;
    }
    const WalkPoint &point = *m_point;
    const CurveWalk &curve = *m_walk;
    const QRectF area(contentsRect());
    painter.save();
    painter.setClipRect(area);
    painter.setRenderHint(QPainter::Antialiasing);
    const double x =
        area.left() + (point.x - curve.left()) / (curve.right() - curve.left()) * area.width();
    const double ring = kRingRadius * m_zoom;
    const double line = std::max(1.0, std::round(m_zoom));
    std::optional<QPointF> centre;
    if (point.y && point.inView) {
        centre = QPointF(x, area.top() + (curve.top() - *point.y) / (curve.top() - curve.bottom()) *
                                             area.height());
        // A ring in the picture's fore colour with a rim of its back colour, seen on the curve,
        // on an axis and on the empty field alike.
        painter.setBrush(Qt::NoBrush);
        painter.setPen(QPen(m_back, line * 4));
        painter.drawEllipse(*centre, ring, ring);
        painter.setPen(QPen(m_fore, line * 2));
        painter.drawEllipse(*centre, ring, ring);
    } else {
        // No point to ring: a dashed line across the picture at x.
        painter.setPen(QPen(m_fore, line, Qt::DashLine));
        painter.drawLine(QPointF(x, area.top()), QPointF(x, area.bottom()));
    }
    // The label beside the point, up and to the right where there is room, else to the left or
    // below, always inside the picture.
    QFont font = defaultLabelFont();
    font.setPixelSize(std::max(1, static_cast<int>(std::lround(12 * m_zoom))));
    painter.setFont(font);
    const QString text = qtText(point.label);
    const QFontMetricsF metrics(font);
    const double padding = kLabelPadding * m_zoom;
    const double gap = kLabelGap * m_zoom;
    const QSizeF size(metrics.horizontalAdvance(text) + 2 * padding,
                      metrics.height() + 2 * padding);
    const QPointF at = centre.value_or(QPointF(x, area.top() + size.height() + gap + ring));
    QPointF corner(at.x() + ring + gap, at.y() - ring - gap - size.height());
    if (corner.x() + size.width() > area.right()) {
        corner.setX(at.x() - ring - gap - size.width());
    }
    if (corner.y() < area.top()) {
        corner.setY(at.y() + ring + gap);
    }
    corner.setX(
        std::clamp(corner.x(), area.left(), std::max(area.left(), area.right() - size.width())));
    corner.setY(
        std::clamp(corner.y(), area.top(), std::max(area.top(), area.bottom() - size.height())));
    const QRectF box(corner, size);
    painter.setPen(QPen(m_fore, line));
    painter.setBrush(m_back);
    painter.drawRect(box);
    painter.drawText(box, Qt::AlignCenter, text);
    painter.restore();
}

} // namespace zorvel

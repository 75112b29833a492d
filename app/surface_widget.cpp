#include "app/surface_widget.h"

#include "app/look.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QKeySequence>
#include <QMenu>
#include <QPainter>
#include <QPalette>

#include <cmath>

namespace zorvel
{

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
    m_surface = std::make_unique<ImageSurface>(
        drawingWidthPixels(form), drawingHeightPixels(form), systemColour(form.surfaceBack),
        systemColour(SystemColour::ButtonText), defaultLabelFont(), scale);

    setAccessibleName(QStringLiteral("График"));
    // In the window's scope, so that Ctrl+C after a click on "Строить" still copies the graph;
    // an entry field with the focus takes Ctrl+C for its own text first.
    auto *copy = new QAction(QStringLiteral("Копировать график"), this);
    copy->setShortcut(QKeySequence::Copy);
    copy->setShortcutContext(Qt::WindowShortcut);
    connect(copy, &QAction::triggered, this, &SurfaceWidget::copyPicture);
    addAction(copy);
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

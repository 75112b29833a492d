#include "app/begin.h"

#include "app/announcer.h"
#include "app/help_window.h"
#include "app/look.h"
#include "app/message_box.h"
#include "app/windows.h"
#include "app/zoom.h"
#include "paint/qt_text.h"
#include "plotters/menu_form.h"
#include "plotters/plotter_form.h"

#include <QAction>
#include <QKeySequence>
#include <QPushButton>

namespace zorvel
{

Begin::Begin()
    : QWidget(nullptr, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                           Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint |
                           Qt::MSWindowsFixedSizeDialogHint)
{
    const MenuForm &form = menuForm();
    setObjectName(QStringLiteral("Begin"));
    setWindowTitle(programTitle());
    setBackColour(*this, kWindowBack);

    QWidget *previous = nullptr;
    for (const MenuButton &item : form.buttons) {
        auto *button = new QPushButton(qtText(item.text), this);
        button->setObjectName(qtText(item.name));
        button->setAutoDefault(false);
        setButtonColour(*button, kMenuButtonBack);
        const WindowId opens = item.opens;
        connect(button, &QPushButton::clicked, this, [opens] { plotterWindow(opens).open(); });
        if (previous != nullptr) {
            QWidget::setTabOrder(previous, button);
        } else {
            button->setFocus();
        }
        previous = button;
        m_buttons.emplace_back(button, &item);
    }
    const QSize pixelsAtOne(pixelsOf(form.clientWidthTwips), pixelsOf(form.clientHeightTwips));
    // At the session's zoom, or the largest step below it at which the menu fits its screen.
    setZoom(fittingZoom(*this, pixelsAtOne, sessionZoom()));
    // The menu has no free line for a note: what a zoom key did is said to screen readers, and
    // seen in the menu's size.
    m_announcer = new Announcer(this);
    addZoomKeys(
        *this, pixelsAtOne, [this](double zoom) { setZoom(zoom); },
        [this](const QString &words) { m_announcer->announce(words); });
    // F1 opens the guide at the main menu's section.
    auto *help = new QAction(QStringLiteral("Справка"), this);
    help->setShortcut(QKeySequence(Qt::Key_F1));
    help->setShortcutContext(Qt::WindowShortcut);
    connect(help, &QAction::triggered, this, [this] { openHelp(*this); });
    addAction(help);
}

double Begin::zoom() const
{
    return zoomOf(this);
}

void Begin::setZoom(double zoom)
{
    markZoom(*this, zoom);
    const MenuForm &form = menuForm();
    const QFont font = comicFont(form.fontPoints * zoom);
    for (const auto &[button, item] : m_buttons) {
        // Always computed from the table's twips, never from the present geometry, so repeated
        // zooming gathers no rounding error.
        button->setGeometry(
            zoomedRect(QRect(pixelsOf(item->leftTwips), pixelsOf(item->topTwips),
                             pixelsOf(item->widthTwips), pixelsOf(item->heightTwips)),
                       zoom));
        button->setFont(font);
    }
    setFixedSize(zoomedPixels(pixelsOf(form.clientWidthTwips), zoom),
                 zoomedPixels(pixelsOf(form.clientHeightTwips), zoom));
}

} // namespace zorvel

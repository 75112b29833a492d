#include "app/begin.h"

#include "app/look.h"
#include "app/message_box.h"
#include "app/windows.h"
#include "plotters/menu_form.h"
#include "plotters/plotter_form.h"
#include "surface/qt_text.h"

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
    setFixedSize(pixelsOf(form.clientWidthTwips), pixelsOf(form.clientHeightTwips));
    setBackColour(*this, kWindowBack);

    const QFont font = comicFont(form.fontPoints);
    QWidget *previous = nullptr;
    for (const MenuButton &item : form.buttons) {
        auto *button = new QPushButton(qtText(item.caption), this);
        button->setObjectName(qtText(item.name));
        button->setGeometry(pixelsOf(item.leftTwips), pixelsOf(item.topTwips),
                            pixelsOf(item.widthTwips), pixelsOf(item.heightTwips));
        button->setFont(font);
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
    }
}

} // namespace zorvel

// zorvel_floor_menu [--empty]: the floor of the program's start, the least a Qt Widgets program
// does to show a window like the main menu, ending the same way as zorvel does under
// ZORVEL_EXIT_AFTER_FIRST_PAINT, at the window's first paint: a window of the main menu's size
// with one push button captioned as the menu's first, in the menu's face and size, so that it
// starts the font system and finds the face as the menu does. With --empty the window is empty:
// the floor of a window that shows no text, for reference.

#include "app/exit_after_first_paint.h"

#include <QApplication>
#include <QFont>
#include <QPushButton>
#include <QStringList>
#include <QWidget>

#include <cstring>

int main(int argc, char **argv)
{
    const bool empty = argc > 1 && std::strcmp(argv[argc - 1], "--empty") == 0;
    QApplication application(argc, argv);
    QWidget window;
    // The main menu's client area: 8775 x 7800 twips.
    window.setFixedSize(585, 520);
    if (!empty) {
        // The menu's buttons: 14.25 pt, the comic face or the first of its stand-ins.
        QFont font;
        font.setFamilies({QStringLiteral("Comic Sans MS"), QStringLiteral("PT Sans"),
                          QStringLiteral("DejaVu Sans")});
        font.setStyleHint(QFont::SansSerif);
        font.setPointSizeF(14.25);
        auto *button = new QPushButton(QString::fromUtf8("Постоянная функция"), &window);
        button->setFont(font);
        button->setGeometry(104, 16, 369, 49);
    }
    const zorvel::ExitAfterFirstPaint exitAfterFirstPaint(window);
    window.show();
    return QApplication::exec();
}

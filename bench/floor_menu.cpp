// zorvel_floor_menu [--caption]: the floor of the program's start, the least a Qt Widgets program
// does to show a window of the main menu's size, ending the same way as zorvel does under
// ZORVEL_EXIT_AFTER_FIRST_PAINT, at the window's first paint. With --caption the window holds one
// push button with the main menu's first caption in the default font: the floor of any window that
// shows text, for reference, since it starts the font system that the empty window never needs.

#include "app/exit_after_first_paint.h"

#include <QApplication>
#include <QPushButton>
#include <QWidget>

#include <cstring>

int main(int argc, char **argv)
{
    const bool caption = argc > 1 && std::strcmp(argv[argc - 1], "--caption") == 0;
    QApplication application(argc, argv);
    QWidget window;
    // The main menu's client area: 8775 x 7800 twips.
    window.setFixedSize(585, 520);
    if (caption) {
        auto *button = new QPushButton(QString::fromUtf8("Постоянная функция"), &window);
        button->setGeometry(104, 16, 369, 49);
    }
    const zorvel::ExitAfterFirstPaint exitAfterFirstPaint(window);
    window.show();
    return QApplication::exec();
}

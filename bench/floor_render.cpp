// zorvel_floor_render FILE: the floor of `zorvel-render --png`. It starts a Qt GUI application
// offscreen, draws one line and one label in the program's label face into an image of the power
// window's surface size, encodes it with the program's own PNG writer, writes it whole as the
// program does and ends as the program does, without tearing the GUI down: the least that drawing
// a labelled picture into a file can cost.

#include "files/output_file.h"
#include "paint/painter_surface.h"
#include "paint/paper.h"

#include <QByteArray>
#include <QColor>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QString>

#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>

int main(int argc, char **argv)
{
    if (argc != 2) {
        std::fputs("usage: zorvel_floor_render FILE\n", stderr);
        return 2;
    }
    zorvel::OutputFile file;
    if (file.open(argv[1])) {
        return 1;
    }
    char platformOption[] = "-platform";
    char platform[] = "offscreen";
    char *qtArgv[] = {argv[0], platformOption, platform, nullptr};
    int qtArgc = 3;
    QGuiApplication application(qtArgc, qtArgv);

    // The power window's surface: 7095 x 6975 twips, border included.
    QImage image(473, 465, QImage::Format_RGB32);
    image.fill(Qt::white);
    {
        QPainter painter(&image);
        painter.setPen(QColor(Qt::black));
        painter.setFont(zorvel::defaultLabelFont());
        painter.drawLine(QPointF(2.5, 232.5), QPointF(470.5, 232.5));
        painter.drawText(QPointF(236.0, 236.0 + painter.fontMetrics().ascent()),
                         QStringLiteral(" 1 "));
    }
    const std::optional<QByteArray> png = zorvel::pngFile(image);
    if (!png ||
        file.commit(std::string_view(png->constData(), static_cast<std::size_t>(png->size())))) {
        std::_Exit(1);
    }
    std::_Exit(0);
}

// zorvel_floor_render FILE: the floor of `zorvel-render --png`. It starts a Qt GUI application
// offscreen, draws one line and one label into an image of the power window's surface size and
// saves it as a PNG file: the least that drawing a labelled picture into a file can cost.

#include <QColor>
#include <QFont>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QString>

#include <cstdio>

int main(int argc, char **argv)
{
    if (argc != 2) {
        std::fputs("usage: zorvel_floor_render FILE\n", stderr);
        return 2;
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
        QFont font = QGuiApplication::font();
        font.setPixelSize(10);
        painter.setFont(font);
        painter.drawLine(QPointF(2.5, 232.5), QPointF(470.5, 232.5));
        painter.drawText(QPointF(236.0, 236.0 + painter.fontMetrics().ascent()),
                         QStringLiteral(" 1 "));
    }
    return image.save(QString::fromLocal8Bit(argv[1]), "PNG") ? 0 : 1;
}

// Looks at one surface in a screenshot of the whole screen: either a picture (red curve points
// and black axes, each axis a line across most of the drawing area) or a cleared surface (one
// colour throughout, neither red nor black).
//
//   zorvel_x11_picture_check SHOT.png LEFT TOP WIDTH HEIGHT picture|cleared
//
// LEFT, TOP, WIDTH, HEIGHT: the drawing area on the screen, in pixels. Prints what it found;
// exits 0 when the surface is as expected, 1 when not, 2 on misuse.

#include <QColor>
#include <QImage>
#include <QString>

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace
{

// An axis runs across the drawing area; the curve and the labels may cover a little of it.
constexpr double kAxisShare = 0.8;
// A curve of a build has hundreds of red points on the surface.
constexpr int kFewestRedPixels = 100;

bool isRed(QRgb pixel)
{
    return qRed(pixel) == 255 && qGreen(pixel) == 0 && qBlue(pixel) == 0;
}

// The fore colour of the surface: black in the default scheme, with a margin for the screen's
// own rounding.
bool isBlack(QRgb pixel)
{
    return qRed(pixel) <= 32 && qGreen(pixel) <= 32 && qBlue(pixel) <= 32;
}

} // namespace

int main(int argc, char **argv)
{
    if (argc != 7 ||
        (std::strcmp(argv[6], "picture") != 0 && std::strcmp(argv[6], "cleared") != 0)) {
        std::fprintf(stderr, "usage: zorvel_x11_picture_check SHOT.png LEFT TOP WIDTH HEIGHT "
                             "picture|cleared\n");
        return 2;
    }
    const QImage shot(QString::fromLocal8Bit(argv[1]));
    const int left = std::atoi(argv[2]);
    const int top = std::atoi(argv[3]);
    const int width = std::atoi(argv[4]);
    const int height = std::atoi(argv[5]);
    const bool picture = std::strcmp(argv[6], "picture") == 0;
    if (shot.isNull() || width <= 0 || height <= 0 || left < 0 || top < 0 ||
        left + width > shot.width() || top + height > shot.height()) {
        std::fprintf(stderr, "zorvel_x11_picture_check: no %dx%d area at %d,%d in %s\n", width,
                     height, left, top, argv[1]);
        return 2;
    }

    int red = 0;
    int black = 0;
    int other = 0;
    const QRgb first = shot.pixel(left, top);
    int bestRow = 0;
    int bestRowBlack = 0;
    for (int y = top; y < top + height; ++y) {
        int rowBlack = 0;
        for (int x = left; x < left + width; ++x) {
            const QRgb pixel = shot.pixel(x, y);
            red += isRed(pixel) ? 1 : 0;
            rowBlack += isBlack(pixel) ? 1 : 0;
            other += pixel != first ? 1 : 0;
        }
        black += rowBlack;
        if (rowBlack > bestRowBlack) {
            bestRowBlack = rowBlack;
            bestRow = y - top;
        }
    }
    int bestColumn = 0;
    int bestColumnBlack = 0;
    for (int x = left; x < left + width; ++x) {
        int columnBlack = 0;
        for (int y = top; y < top + height; ++y) {
            columnBlack += isBlack(shot.pixel(x, y)) ? 1 : 0;
        }
        if (columnBlack > bestColumnBlack) {
            bestColumnBlack = columnBlack;
            bestColumn = x - left;
        }
    }
    std::printf("red pixels %d, black pixels %d; the blackest row %d (%d of %d), the blackest "
                "column %d (%d of %d)\n",
                red, black, bestRow, bestRowBlack, width, bestColumn, bestColumnBlack, height);

    if (picture) {
        const bool axes =
            bestRowBlack >= kAxisShare * width && bestColumnBlack >= kAxisShare * height;
        return red >= kFewestRedPixels && axes ? 0 : 1;
    }
    std::printf("pixels of another colour than the first: %d\n", other);
    return other == 0 && !isRed(first) && !isBlack(first) ? 0 : 1;
}

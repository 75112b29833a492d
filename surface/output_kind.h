#pragma once

// The kinds of file a press is written to, one table for every front end: the render tool's
// options and help, the desktop's save dialog and the page's save button all read it. A kind is a
// row here and its writer: a picture's kinds are written from the picture, by the paint layer's
// writer of the row (paint/picture_files.h); the sound's from the press, by the core
// (plotters/curve_sound.h), since a sound is no picture.

#include <array>
#include <cstddef>
#include <string_view>

namespace zorvel
{

enum class OutputKind { Png, Svg, Pdf, Wav };

// What a kind's writer takes: the picture of the press (a replay of its record), or the press
// itself (its values and view).
enum class OutputSource { Picture, Press };

struct OutputKindRow {
    OutputKind kind;
    OutputSource source;
    std::string_view name;     // "PNG", as the help and the dialogs name the kind
    std::string_view option;   // "--png FILE" of zorvel-render
    std::string_view suffix;   // "png", without the dot, in lower case
    std::string_view mimeType; // "image/png"
    std::string_view fileType; // the desktop's save dialog: "Рисунок PNG"
    bool onPage;               // the page's canvas writes it (its save button offers it)
    // The option's part of zorvel-render's synopsis after "--png FILE" (its own settings), and its
    // lines of the --help text, Russian and English, each line ending in "\n".
    std::string_view synopsisSettings;
    std::string_view helpRussian;
    std::string_view helpEnglish;
};

// clang-format off
inline constexpr std::array kOutputKinds = {
    OutputKindRow{OutputKind::Png, OutputSource::Picture, "PNG", "--png", "png", "image/png",
        "Рисунок PNG", true,
        " [--scale N]",
        "  --png ФАЙЛ        записать рисунок в файл PNG (с палитрой, если цветов мало)\n"
        "  --scale N         рисунок PNG в N раз крупнее, от 1 до 8, для печати: каждая\n"
        "                    точка становится квадратом N x N, линии и подписи крупнее\n"
        "                    в N раз; разрешение в файле 96*N точек на дюйм\n",
        "  --png FILE        write the picture to a PNG file (with a palette when it has\n"
        "                    few colours)\n"
        "  --scale N         the PNG picture N times larger, 1 to 8, for printing: every\n"
        "                    pixel becomes an N x N square, lines and labels grow N times;\n"
        "                    the file says 96*N dots per inch\n"},
    OutputKindRow{OutputKind::Svg, OutputSource::Picture, "SVG", "--svg", "svg", "image/svg+xml",
        "Рисунок SVG", false,
        "",
        "  --svg ФАЙЛ        записать рисунок в векторном виде, в файл SVG\n",
        "  --svg FILE        write the picture as vectors, to an SVG file\n"},
    OutputKindRow{OutputKind::Pdf, OutputSource::Picture, "PDF", "--pdf", "pdf", "application/pdf",
        "Документ PDF", false,
        " [--unit 5mm|1cm] [--grid]",
        "  --pdf ФАЙЛ        записать рисунок в файл PDF: страница размером с рисунок\n"
        "  --unit 5mm|1cm    в PDF единица каждой оси — 5 мм или 1 см, как в тетради\n"
        "  --grid            в PDF светлая сетка клеток по 5 мм за рисунком («в клетку»)\n",
        "  --pdf FILE        write the picture to a PDF file: a page the picture's size\n"
        "  --unit 5mm|1cm    in the PDF one unit of each axis is 5 mm or 1 cm\n"
        "  --grid            a light grid of 5 mm squares behind the PDF's picture\n"},
    OutputKindRow{OutputKind::Wav, OutputSource::Press, "WAV", "--wav", "wav", "audio/wav",
        "Звук WAV", false,
        " [--seconds N] [--ticks]",
        "  --wav ФАЙЛ        записать график звуком, в файл WAV: три секунды слева\n"
        "                    направо, высота тона — значение y (выше — выше), ниже оси x\n"
        "                    звук глуше, щелчок — пересечение оси x, звон — вершина и\n"
        "                    другие особые точки, тишина — функция не определена или\n"
        "                    за пределами рисунка\n"
        "  --seconds N       звук WAV проходит рисунок за N секунд, от 1 до 12; по\n"
        "                    умолчанию 3\n"
        "  --ticks           в звуке WAV тихий стук у каждого целого x\n",
        "  --wav FILE        write the graph as sound, to a WAV file: three seconds from\n"
        "                    left to right, the pitch following y, a hollow tone below\n"
        "                    the x axis, a click where the curve crosses it, a bell at the\n"
        "                    vertex and the other key points, silence where the function\n"
        "                    has no value or leaves the picture\n"
        "  --seconds N       the WAV's sound crosses the picture in N seconds, 1 to 12;\n"
        "                    3 by default\n"
        "  --ticks           a faint tick at each whole x in the WAV's sound\n"},
};
// clang-format on

inline constexpr std::size_t kOutputKindCount = kOutputKinds.size();

constexpr bool outputKindsInOrder()
{
    for (std::size_t i = 0; i < kOutputKinds.size(); ++i) {
        if (static_cast<std::size_t>(kOutputKinds[i].kind) != i) {
            return false;
        }
    }
    return true;
}

static_assert(outputKindsInOrder(), "the table holds each OutputKind once, in its order");

// A suffix or an option of two kinds would leave a saved file's kind, or a call's, to chance.
constexpr bool outputKindsApart()
{
    for (std::size_t i = 0; i < kOutputKinds.size(); ++i) {
        for (std::size_t j = i + 1; j < kOutputKinds.size(); ++j) {
            if (kOutputKinds[i].suffix == kOutputKinds[j].suffix ||
                kOutputKinds[i].option == kOutputKinds[j].option) {
                return false;
            }
        }
    }
    return true;
}

static_assert(outputKindsApart(), "each kind has a suffix and an option of its own");

// The picture's kinds come first, so that a list of them is the table's beginning.
constexpr bool pictureKindsFirst()
{
    for (std::size_t i = 1; i < kOutputKinds.size(); ++i) {
        if (kOutputKinds[i - 1].source == OutputSource::Press &&
            kOutputKinds[i].source == OutputSource::Picture) {
            return false;
        }
    }
    return true;
}

static_assert(pictureKindsFirst(), "the picture's kinds stand before the press's");

constexpr const OutputKindRow &outputKindRow(OutputKind kind)
{
    return kOutputKinds[static_cast<std::size_t>(kind)];
}

// The kind whose suffix `suffix` is (in lower case, without the dot); nothing for another.
constexpr const OutputKindRow *outputKindOfSuffix(std::string_view suffix)
{
    for (const OutputKindRow &row : kOutputKinds) {
        if (row.suffix == suffix) {
            return &row;
        }
    }
    return nullptr;
}

} // namespace zorvel

#include "tools/render/render_options.h"

#include <charconv>

namespace zorvel
{
namespace
{

// A whole number from 1 to kMaxRenderScale, written in decimal digits only, without a leading zero.
std::optional<int> scaleOf(const std::string &text)
{
    int scale = 0;
    const char *end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, scale);
    if (text.empty() || text.front() == '-' || text.front() == '0' || error != std::errc() ||
        stop != end || scale < 1 || scale > kMaxRenderScale) {
        return std::nullopt;
    }
    return scale;
}

} // namespace

ParsedOptions parseRenderOptions(const std::vector<std::string> &arguments)
{
    RenderOptions options;
    bool haveWindow = false;
    bool haveScale = false;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string &option = arguments[i];
        if (option == "--trace") {
            options.trace = true;
            continue;
        }
        if (option == "--help" || option == "-h") {
            options.help = true;
            return {options, {}};
        }
        if (option == "--scale") {
            const std::optional<int> scale =
                i + 1 < arguments.size() ? scaleOf(arguments[i + 1]) : std::nullopt;
            if (!scale) {
                return {std::nullopt, "zorvel-render: --scale needs a whole number from 1 to " +
                                          std::to_string(kMaxRenderScale)};
            }
            options.scale = *scale;
            haveScale = true;
            ++i;
            continue;
        }
        std::string *target = nullptr;
        if (option == "--window") {
            target = &options.window;
            haveWindow = true;
        } else if (option == "--button") {
            target = &options.button;
        } else if (option == "--text1") {
            target = &options.texts[0];
        } else if (option == "--text2") {
            target = &options.texts[1];
        } else if (option == "--text3") {
            target = &options.texts[2];
        } else if (option == "--locale") {
            options.locale.emplace();
            target = &*options.locale;
        } else if (option == "--png") {
            options.pngPath.emplace();
            target = &*options.pngPath;
        } else {
            return {std::nullopt, "zorvel-render: unknown option " + option};
        }
        if (i + 1 >= arguments.size()) {
            return {std::nullopt, "zorvel-render: " + option + " needs a value"};
        }
        *target = arguments[++i];
    }
    if (!haveWindow) {
        return {std::nullopt, "zorvel-render: --window NAME is required"};
    }
    if (haveScale && !options.pngPath) {
        return {std::nullopt, "zorvel-render: --scale sizes a picture and needs --png FILE"};
    }
    return {options, {}};
}

std::string_view renderUsage()
{
    return R"(Использование: zorvel-render --window ОКНО [--button КНОПКА] [--locale ЛОКАЛЬ]
                     [--text1 ТЕКСТ] [--text2 ТЕКСТ] [--text3 ТЕКСТ]
                     [--trace] [--png ФАЙЛ [--scale N]]
Выполняет одно нажатие кнопки построения в одном окне Зорвеля, без оконной системы,
по тем же правилам, что и программа.

  --window ОКНО     окно: Constanta, Linia, Stepen, Kvadrat, Pokazatel, Logarifm,
                    Trigonometr (обязательно)
  --button КНОПКА   нажатая кнопка: Command1; в окне Trigonometr также Command2
                    (косинус) и Command3 (тангенс); по умолчанию Command1
  --locale ЛОКАЛЬ   локаль для чтения чисел и для дробных подписей: ru_RU, en_US,
                    de_DE, C и т. п.; по умолчанию локаль системы
  --text1 ТЕКСТ     что введено в поле Text1 (так же --text2 и --text3);
                    по умолчанию поле пустое
  --trace           вывести на стандартный вывод трассу: по строке на операцию
  --png ФАЙЛ        записать рисунок поля графика после нажатия в файл PNG
  --scale N         рисунок в N раз крупнее, от 1 до 8, для печати: каждая точка
                    становится квадратом N x N, линии и подписи крупнее в N раз;
                    разрешение в файле 96*N точек на дюйм, размер на бумаге тот же
  -h, --help        показать эту справку

Код выхода 0, если нажатие выполнено, что бы оно ни нарисовало или ни сообщило;
2 и одна строка в стандартный поток ошибок, если вызов выполнить нельзя или вывод
не записан. Файл записывается целиком или никак: прежний файл с тем же именем
остаётся как был.

Пример: zorvel-render --window Linia --locale ru_RU --text1 0,5 --text2 3 \
            --png linia.png --scale 4

Usage: zorvel-render --window WINDOW [--button BUTTON] [--locale LOCALE]
                     [--text1 TEXT] [--text2 TEXT] [--text3 TEXT]
                     [--trace] [--png FILE [--scale N]]
Carries out one press of a build button in one Zorvel window, without a window
system, by the same rules as the program.

  --window WINDOW   the window: Constanta, Linia, Stepen, Kvadrat, Pokazatel,
                    Logarifm, Trigonometr (required)
  --button BUTTON   the button pressed: Command1; in Trigonometr also Command2
                    (cosine) and Command3 (tangent); Command1 by default
  --locale LOCALE   the locale for reading numbers and for fractional labels:
                    ru_RU, en_US, de_DE, C, ...; the system's locale by default
  --text1 TEXT      what was typed into the box Text1 (likewise --text2 and
                    --text3); an empty box by default
  --trace           write the trace to standard output, one line per operation
  --png FILE        write the picture of the plotting surface after the press to
                    a PNG file
  --scale N         the picture N times larger, 1 to 8, for printing: every pixel
                    becomes an N x N square, lines and labels grow N times; the
                    file says 96*N dots per inch, so the printed size stays the same
  -h, --help        show this help

Exit status 0 when the press was carried out, whatever it drew or said; 2 and one
line on standard error for a call that cannot be carried out or an output that
could not be written. A file is written whole or not at all: a previous file of
the same name stays as it was.

Example: zorvel-render --window Linia --locale ru_RU --text1 0,5 --text2 3 \
             --png linia.png --scale 4
)";
}

} // namespace zorvel

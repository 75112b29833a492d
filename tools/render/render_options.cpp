/*
 * Turns the words of a call, or one line of a batch, into checked render options, and holds the
 * help text. One scanner, readOptions, serves both sources. It collects what was written into a
 * Read, and parseRenderCall and parseBatchLine then apply the rules that depend on how options
 * combine. A call is either one press or a batch; the BatchOptions from the call go back into
 * parseBatchLine for every line, as the source of the default locale and of whether a sheet is
 * made. Window and button names pass through unchecked until pressTargetOf looks them up.
 */
#include "tools/render/render_options.h"

#include "surface/output_file.h"

#include <charconv>

namespace zorvel
{
namespace
{

// A whole number from 1 to `largest`, written in decimal digits only, without a leading zero.
std::optional<int> countOf(const std::string &text, int largest)
{
    int count = 0;
    const char *end = text.data() + text.size();
    // from_chars reads no leading blanks or plus sign and ignores the locale, so " 3" and "+3"
    // fail here. A number too big for int comes back as an error instead of wrapping.
    const auto [stop, error] = std::from_chars(text.data(), end, count);
    // The emptiness test must stay first, because front() may not be called on an empty string.
    // Comparing stop with end refuses trailing characters: "4x" parses as 4 but stops one short of
    // the end. With largest 8, "8" passes, while "9", "0" and "08" do not.
    if (text.empty() || text.front() == '-' || text.front() == '0' || error != std::errc() ||
        stop != end || count < 1 || count > largest) {
        return std::nullopt;
    }
    return count;
}

// Where the options of a call stand: on the command line or on a line of a batch.
enum class Place { CommandLine, BatchLine };

// What one pass over the words found, before any rule about combinations is applied. When error is
// not empty the other members may be half filled, so callers look at error first.
struct Read {
    bool help = false;
    RenderOptions press;
    // Records that --window was written, whatever its value. An empty name therefore gets past
    // pressFault and is left to pressTargetOf.
    bool haveWindow = false;
    bool haveScale = false;
    bool haveLocale = false;
    // Options of the press other than --locale, which with --batch belong on its lines.
    std::optional<std::string> pressOption;
    // This and the sheet members below can be set only from the command line, since readOptions
    // refuses their options on a batch line.
    std::optional<std::string> batchPath;
    std::optional<std::string> sheetPath;
    // Left empty when the option was not given, which lets parseRenderCall both refuse it without
    // a sheet and fall back to the sheet's own default.
    std::optional<int> columns;
    std::optional<int> rows;
    std::optional<std::string> title;
    std::string error;
};

// Scans left to right and stops at the first error. An option that takes a value consumes the next
// word whatever it looks like, so "--text2 -2" gives the text "-2" and "--text1 --trace" gives the
// text "--trace" without turning the trace on. An option given twice keeps its last value.
Read readOptions(const std::vector<std::string> &arguments, Place place)
{
    Read read;
    RenderOptions &options = read.press;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string &option = arguments[i];
        const bool batchOption = option == "--batch" || option == "--sheet" ||
                                 option == "--columns" || option == "--rows" || option == "--title";
        // Tested before the value is read, so a misplaced option is reported as such even when its
        // value is missing or bad.
        if (batchOption && place == Place::BatchLine) {
            read.error = option + " belongs on the command line, not on a line of the batch";
            return read;
        }
        // Keeps only the first such option, for the message in parseRenderCall. An unknown option
        // lands here too, but the scan then ends with an error that is reported instead.
        if (option != "--locale" && !batchOption && option != "--help" && option != "-h" &&
            !read.pressOption) {
            read.pressOption = option;
        }
        if (option == "--trace") {
            options.trace = true;
            continue;
        }
        if (option == "--help" || option == "-h") {
            if (place == Place::BatchLine) {
                read.error = option + " belongs on the command line, not on a line of the batch";
                return read;
            }
            // Help ends the scan, so later words are not checked: "--help --bogus" shows the help,
            // while "--bogus --help" is an error.
            read.help = true;
            return read;
        }
        if (option == "--scale" || option == "--columns" || option == "--rows") {
            const int largest = option == "--scale" ? kMaxRenderScale : kMaxSheetCells;
            // A missing value and a malformed one both become nullopt and share one message. The
            // bounds test comes first so that arguments[i + 1] is never read past the end.
            const std::optional<int> count =
                i + 1 < arguments.size() ? countOf(arguments[i + 1], largest) : std::nullopt;
            if (!count) {
                read.error = option + " needs a whole number from 1 to " + std::to_string(largest);
                return read;
            }
            if (option == "--scale") {
                options.scale = *count;
                read.haveScale = true;
            } else {
                (option == "--columns" ? read.columns : read.rows) = *count;
            }
            // Steps over the number, which would otherwise be scanned as an option of its own.
            ++i;
            continue;
        }
        // The remaining options all take one free text. The chain picks where it goes, creating
        // the optional first where there is one, and the shared code below checks that a value
        // follows and stores it. The pointer leads into read, so it holds for this turn of the
        // loop.
        std::string *target = nullptr;
        if (option == "--window") {
            target = &options.window;
            read.haveWindow = true;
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
            read.haveLocale = true;
        } else if (option == "--png") {
            target = &options.pngPath.emplace();
        } else if (option == "--svg") {
            target = &options.svgPath.emplace();
        } else if (option == "--pdf") {
            target = &options.pdfPath.emplace();
        } else if (option == "--batch") {
            target = &read.batchPath.emplace();
        } else if (option == "--sheet") {
            target = &read.sheetPath.emplace();
        } else if (option == "--title") {
            target = &read.title.emplace();
        } else {
            read.error = "unknown option " + printableName(option);
            return read;
        }
        // By now the chosen optional may already exist with an empty string in it. That does no
        // harm only because the error makes the callers drop the whole Read.
        if (i + 1 >= arguments.size()) {
            read.error = option + " needs a value";
            return read;
        }
        *target = arguments[++i];
    }
    return read;
}

// What is wrong with the options of one press, if anything.
std::optional<std::string> pressFault(const Read &read)
{
    // Shared by a single press and a batch line, so both follow the same rules. It never runs for
    // the batch call itself, which has no window.
    if (!read.haveWindow) {
        return "--window NAME is required";
    }
    // Tests that --scale was written, not its value, so even "--scale 1" without --png is refused.
    if (read.haveScale && !read.press.pngPath) {
        return "--scale sizes a PNG picture and needs --png FILE";
    }
    return std::nullopt;
}

} // namespace

// Every path sets exactly one of error, help, press or batch in the result. The order matters:
// scan errors come first, then help, which needs no other option to be valid, and only then the
// rules for a press or a batch. Messages carry the program's name here, while those of
// parseBatchLine do not.
ParsedCall parseRenderCall(const std::vector<std::string> &arguments)
{
    ParsedCall call;
    const Read read = readOptions(arguments, Place::CommandLine);
    if (!read.error.empty()) {
        call.error = "zorvel-render: " + read.error;
        return call;
    }
    if (read.help) {
        call.help = true;
        return call;
    }
    // Without --batch the call is one press. The layout options are checked before the press
    // itself, so "--sheet a.pdf" alone is told that it needs --batch, not that --window is
    // missing.
    if (!read.batchPath) {
        if (read.sheetPath || read.columns || read.rows || read.title) {
            call.error = "zorvel-render: --sheet, --columns, --rows and --title lay out a batch "
                         "and need --batch FILE";
        } else if (const std::optional<std::string> fault = pressFault(read)) {
            call.error = "zorvel-render: " + *fault;
        } else {
            call.press = read.press;
        }
        return call;
    }
    // Options of a press would have no line to apply to, so they are refused rather than ignored.
    // --locale is the exception, because it serves as the default for the lines.
    if (read.pressOption) {
        call.error = "zorvel-render: with --batch, " + *read.pressOption +
                     " belongs on the lines of the batch";
        return call;
    }
    if ((read.columns || read.rows || read.title) && !read.sheetPath) {
        call.error = "zorvel-render: --columns, --rows and --title lay out a sheet and need "
                     "--sheet FILE";
        return call;
    }
    BatchOptions &batch = call.batch.emplace();
    batch.path = *read.batchPath;
    // Stays empty when --locale was not given; parseBatchLine hands it on to lines that name no
    // locale.
    batch.locale = read.press.locale;
    if (read.sheetPath) {
        SheetOptions &sheet = batch.sheet.emplace();
        sheet.path = *read.sheetPath;
        // The value already in the new SheetOptions is the fallback, so "--columns 4" alone
        // changes the columns and leaves the rows at their default.
        sheet.columns = read.columns.value_or(sheet.columns);
        sheet.rows = read.rows.value_or(sheet.rows);
        sheet.title = read.title;
    }
    return call;
}

namespace
{

// The words of a batch line, or the reason it cannot be split.
std::optional<std::vector<std::string>> wordsOf(std::string_view line, std::string &error)
{
    // Splits much as a shell does. Quoted and bare pieces that touch join into one word, so 'a b'c
    // is the single word "a bc". A pair of quotes with nothing between them still makes an empty
    // word, which is how a line can pass an empty value.
    std::vector<std::string> words;
    std::size_t i = 0;
    // The carriage return counts as blank so that a line ending in CR LF does not leave a stray
    // character on its last word.
    const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r'; };
    while (true) {
        while (i < line.size() && blank(line[i])) {
            ++i;
        }
        // Checked after the blanks are skipped, so trailing blanks do not add an empty word.
        if (i == line.size()) {
            return words;
        }
        std::string word;
        while (i < line.size() && !blank(line[i])) {
            const char c = line[i++];
            if (c == '\\') {
                if (i == line.size()) {
                    error = "a backslash ends the line";
                    return std::nullopt;
                }
                word += line[i++];
            } else if (c == '\'' || c == '"') {
                // Finds the closing quote before anything is copied. Inside double quotes a
                // backslash and the character after it are stepped over together, so an escaped
                // quote does not close the word: in "a\"b" the scan passes the inner quote and
                // stops at the last. Inside single quotes a backslash is an ordinary character.
                // Without a closing quote the result is line.size().
                const std::size_t close = [&] {
                    std::size_t j = i;
                    while (j < line.size() && line[j] != c) {
                        j += c == '"' && line[j] == '\\' && j + 1 < line.size() ? 2 : 1;
                    }
                    return j;
                }();
                if (close >= line.size()) {
                    error = std::string("a quote ") + c + " is not closed";
                    return std::nullopt;
                }
                // Drops the backslash only before a double quote or another backslash; "a\n" keeps
                // both the backslash and the n. Reading line[j + 1] stays in range because close
                // is itself a valid index, and the search above stepped over the same pairs, so
                // the extra step never reaches close.
                for (std::size_t j = i; j < close; ++j) {
                    if (c == '"' && line[j] == '\\' &&
                        (line[j + 1] == '"' || line[j + 1] == '\\')) {
                        ++j;
                    }
                    word += line[j];
                }
                i = close + 1;
            } else {
                word += c;
            }
        }
        words.push_back(std::move(word));
    }
}

} // namespace

// Takes one line to one of three results: blank, an error, or a press ready to carry out. The
// checks run from splitting, through scanning, to the rules for a press, and the first failure is
// the one reported.
ParsedLine parseBatchLine(std::string_view line, const BatchOptions &batch)
{
    ParsedLine parsed;
    const std::size_t first = line.find_first_not_of(" \t\r");
    // Only a # that is the first thing on the line makes a comment. Further on it is part of a
    // word, so "--text1 #5" gives the text "#5". Testing npos first keeps line[first] in range.
    if (first == std::string_view::npos || line[first] == '#') {
        parsed.blank = true;
        return parsed;
    }
    const std::optional<std::vector<std::string>> words = wordsOf(line, parsed.error);
    // wordsOf has already put its reason into parsed.error.
    if (!words) {
        return parsed;
    }
    const Read read = readOptions(*words, Place::BatchLine);
    if (!read.error.empty()) {
        parsed.error = read.error;
        return parsed;
    }
    if (const std::optional<std::string> fault = pressFault(read)) {
        parsed.error = *fault;
        return parsed;
    }
    // A line must produce something: a picture file, a trace, or a place on the batch's sheet.
    // With a sheet, "--window Linia" alone is enough.
    if (!batch.sheet && !read.press.drawsPicture() && !read.press.trace) {
        parsed.error = "the line names no output (--png, --svg, --pdf or --trace) and the batch "
                       "makes no sheet";
        return parsed;
    }
    parsed.press = read.press;
    // The line's own locale wins over the one from the command line. If neither was given, the
    // locale stays empty.
    if (!read.haveLocale) {
        parsed.press->locale = batch.locale;
    }
    return parsed;
}

// The view refers to a string literal, which lives as long as the program, so callers may keep it.
std::string_view renderUsage()
{
    // The text is written twice, in Russian and in English, and its limits and defaults are typed
    // by hand. A change to kMaxRenderScale, kMaxSheetCells, the sheet defaults or any option has
    // to be carried into both halves. A closing parenthesis directly followed by a double quote
    // would end the raw string early.
    return R"(Использование: zorvel-render --window ОКНО [--button КНОПКА] [--locale ЛОКАЛЬ]
                     [--text1 ТЕКСТ] [--text2 ТЕКСТ] [--text3 ТЕКСТ] [--trace]
                     [--png ФАЙЛ [--scale N]] [--svg ФАЙЛ] [--pdf ФАЙЛ]
               zorvel-render --batch ФАЙЛ [--locale ЛОКАЛЬ]
                     [--sheet ФАЙЛ.pdf [--columns N] [--rows N] [--title ТЕКСТ]]
Выполняет нажатие кнопки построения в окне Зорвеля, без оконной системы, по тем же
правилам, что и программа, и записывает рисунок поля графика или трассу.

  --window ОКНО     окно: Constanta, Linia, Stepen, Kvadrat, Pokazatel, Logarifm,
                    Trigonometr (обязательно)
  --button КНОПКА   нажатая кнопка: Command1; в окне Trigonometr также Command2
                    (косинус) и Command3 (тангенс); по умолчанию Command1
  --locale ЛОКАЛЬ   локаль для чтения чисел и для дробных подписей: ru_RU, en_US,
                    de_DE, C и т. п.; по умолчанию локаль системы
  --text1 ТЕКСТ     что введено в поле Text1 (так же --text2 и --text3);
                    по умолчанию поле пустое
  --trace           вывести на стандартный вывод трассу: по строке на операцию
  --png ФАЙЛ        записать рисунок в файл PNG (с палитрой, если цветов мало)
  --scale N         рисунок PNG в N раз крупнее, от 1 до 8, для печати: каждая
                    точка становится квадратом N x N, линии и подписи крупнее
                    в N раз; разрешение в файле 96*N точек на дюйм
  --svg ФАЙЛ        записать рисунок в векторном виде, в файл SVG
  --pdf ФАЙЛ        записать рисунок в файл PDF: страница размером с рисунок
  --batch ФАЙЛ      выполнить по нажатию на каждую строку файла (- читает
                    стандартный ввод): в строке те же параметры, что и в вызове
                    для одного нажатия, слова через пробел, '...' и "..." —
                    кавычки; пустые строки и строки с # пропускаются
  --sheet ФАЙЛ.pdf  разложить рисунки всех строк на листы A4 с подписью под
                    каждым (функция и коэффициенты, как они введены); строке
                    тогда не нужен свой файл
  --columns N       рисунков в ряд на листе, от 1 до 8; по умолчанию 2
  --rows N          рядов на листе, от 1 до 8; по умолчанию 3
  --title ТЕКСТ     заголовок вверху каждого листа
  -h, --help        показать эту справку

Код выхода 0, если нажатие выполнено, что бы оно ни нарисовало или ни сообщило;
2 и одна строка в стандартный поток ошибок, если вызов выполнить нельзя или вывод
не записан. Файл записывается целиком или никак: прежний файл с тем же именем
остаётся как был. В пакете плохая строка сообщается с её номером, остальные
строки выполняются, и код выхода 1. Если нажатие строки кончилось сообщением,
рисунок всё равно рисуется, а сообщение и номер строки выводятся в стандартный
поток ошибок как замечание (note); код выхода от этого не меняется. Лист или
рисунок строки не записывается на место самого файла пакета.

Пример: zorvel-render --window Linia --locale ru_RU --text1 0,5 --text2 3 \
            --png linia.png --scale 4
Пример листа: в файле lesson.txt строки
    --window Kvadrat --text1 1 --text2 -2 --text3 -3
    --window Trigonometr --button Command2 --text1 2
и вызов zorvel-render --batch lesson.txt --sheet lesson.pdf --title "Урок 5"

Usage: zorvel-render --window WINDOW [--button BUTTON] [--locale LOCALE]
                     [--text1 TEXT] [--text2 TEXT] [--text3 TEXT] [--trace]
                     [--png FILE [--scale N]] [--svg FILE] [--pdf FILE]
       zorvel-render --batch FILE [--locale LOCALE]
                     [--sheet FILE.pdf [--columns N] [--rows N] [--title TEXT]]
Carries out a press of a build button in a Zorvel window, without a window
system, by the same rules as the program, and writes the picture of the plotting
surface or the trace.

  --window WINDOW   the window: Constanta, Linia, Stepen, Kvadrat, Pokazatel,
                    Logarifm, Trigonometr (required)
  --button BUTTON   the button pressed: Command1; in Trigonometr also Command2
                    (cosine) and Command3 (tangent); Command1 by default
  --locale LOCALE   the locale for reading numbers and for fractional labels:
                    ru_RU, en_US, de_DE, C, ...; the system's locale by default
  --text1 TEXT      what was typed into the box Text1 (likewise --text2 and
                    --text3); an empty box by default
  --trace           write the trace to standard output, one line per operation
  --png FILE        write the picture to a PNG file (with a palette when it has
                    few colours)
  --scale N         the PNG picture N times larger, 1 to 8, for printing: every
                    pixel becomes an N x N square, lines and labels grow N times;
                    the file says 96*N dots per inch
  --svg FILE        write the picture as vectors, to an SVG file
  --pdf FILE        write the picture to a PDF file: a page the picture's size
  --batch FILE      carry out one press per line of the file (- reads standard
                    input): a line holds the options of a call for one press,
                    words split at blanks, '...' and "..." quote; empty lines and
                    lines starting with # are skipped
  --sheet FILE.pdf  lay the pictures of every line out on A4 pages, each with a
                    caption (the function and its coefficients as typed); a line
                    then needs no file of its own
  --columns N       pictures side by side on a page, 1 to 8; 2 by default
  --rows N          rows of pictures on a page, 1 to 8; 3 by default
  --title TEXT      a title at the top of every page
  -h, --help        show this help

Exit status 0 when the press was carried out, whatever it drew or said; 2 and one
line on standard error for a call that cannot be carried out or an output that
could not be written. A file is written whole or not at all: a previous file of
the same name stays as it was. In a batch a bad line is reported with its
number, the other lines are still carried out, and the exit status is 1. When
a line's press ends with a message, its picture is drawn all the same, and a
note on standard error names the line and the message; the exit status stays.
Neither the sheet nor a line's picture is written over the batch file itself.

Example: zorvel-render --window Linia --locale ru_RU --text1 0,5 --text2 3 \
             --png linia.png --scale 4
Example sheet: with lesson.txt holding the lines
    --window Kvadrat --text1 1 --text2 -2 --text3 -3
    --window Trigonometr --button Command2 --text1 2
the call zorvel-render --batch lesson.txt --sheet lesson.pdf --title "Lesson 5"
)";
}

// Resolves the names in the options to a window and the index of its button. The button is looked
// up in that window's own form, so the same button name can be valid in one window and refused in
// another. On failure it fills error and returns nullopt; on success error is left untouched.
std::optional<PressTarget> pressTargetOf(const RenderOptions &options, std::string &error)
{
    const std::optional<WindowId> window = windowNamed(options.window);
    if (!window) {
        error = "unknown window " + printableName(options.window);
        return std::nullopt;
    }
    const ControlForm *control = findControl(formOf(*window), options.button);
    // The null test must come before the kind is read. A control that exists but is not a build
    // button, such as a text box, gets the same message as a name that is not there.
    if (control == nullptr || control->kind != ControlKind::BuildButton) {
        error = options.window + " has no build button " + printableName(options.button);
        return std::nullopt;
    }
    return PressTarget{*window, control->buttonIndex};
}

} // namespace zorvel

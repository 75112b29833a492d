/*
 * Builds the programs' command-line sentences in English or Russian from one constant table.
 * sessionLanguage turns the values of three locale variables into a Language. wordsOf takes that
 * Language and a ToolWord, reads the row whose index is the word's numeric value, and copies its
 * text while putting the given parts in place of the "{}" marks. The index is right only while the
 * rows stand in the enumeration's order, which inOrder checks at compile time. Nothing here
 * changes at run time, so each result depends on the arguments alone.
 */
#include "command_line/tool_words.h"

#include <array>
#include <cassert>
#include <cstring>

namespace zorvel
{
namespace
{

// One sentence in both languages. The marks carry no numbers, so a translation must name the parts
// in the same order as the English text: in SameFile the third mark is the file in both. The views
// point at string literals, which live as long as the program, so a row owns nothing.
struct ToolWordRow {
    // Finding a row does not need this, since that goes by index. It lets inOrder and the
    // assertion in wordsOf compare a row with its position.
    ToolWord word;
    // Chosen for any Language other than Russian, so it also serves a session in a third language
    // or with no locale set.
    std::string_view english;
    // Needs as many marks as the English text: one more would be printed as a bare "{}", and one
    // fewer would silently drop the last part.
    std::string_view russian;
};

// clang-format off
constexpr std::array kToolWords = {
    ToolWordRow{ToolWord::GivenTwice, "{} is given twice", "{} дан дважды"},
    ToolWordRow{ToolWord::BelongsOnCommandLine, "{} belongs on the command line, not on a line of the batch",
            "{} ставится в вызове команды, а не в строке файла заданий"},
    ToolWordRow{ToolWord::NeedsWholeNumber, "{} needs a whole number from 1 to {}", "{} требует целого числа от 1 до {}"},
    ToolWordRow{ToolWord::UnknownOption, "unknown option {}", "неизвестный параметр {}"},
    ToolWordRow{ToolWord::NeedsValue, "{} needs a value", "{} требует значения"},
    ToolWordRow{ToolWord::WindowRequired, "--window NAME is required", "нужен параметр --window ОКНО"},
    ToolWordRow{ToolWord::ScaleNeedsPng, "--scale sizes a PNG picture and needs --png FILE",
            "--scale задаёт размер рисунка PNG и требует --png ФАЙЛ"},
    ToolWordRow{ToolWord::SameFile, "{} and {} name the same file {}", "{} и {} называют один и тот же файл {}"},
    ToolWordRow{ToolWord::SheetNeedsBatch, "--sheet, --columns, --rows, --title, --exercise, --name-line, --answer-properties and --exercise-table lay out a batch and need --batch FILE",
            "--sheet, --columns, --rows, --title, --exercise, --name-line, --answer-properties и --exercise-table раскладывают файл заданий и требуют --batch ФАЙЛ"},
    ToolWordRow{ToolWord::BelongsOnLines, "with --batch, {} belongs on the lines of the batch",
            "при --batch параметр {} ставится в строках файла заданий"},
    ToolWordRow{ToolWord::LayoutNeedsSheet, "--columns, --rows, --title, --exercise, --name-line, --answer-properties and --exercise-table lay out a sheet and need --sheet FILE",
            "--columns, --rows, --title, --exercise, --name-line, --answer-properties и --exercise-table раскладывают лист и требуют --sheet ФАЙЛ"},
    ToolWordRow{ToolWord::SheetNotPdf, "--sheet writes a PDF file: its name must end in .pdf, not {}",
            "--sheet записывает файл PDF: его имя должно кончаться на .pdf, а не {}"},
    ToolWordRow{ToolWord::CallWithoutOutput, "the call names no output: give {}, --trace or --properties",
            "в вызове нет вывода: укажите {}, --trace или --properties"},
    ToolWordRow{ToolWord::BackslashEndsLine, "a backslash ends the line", "строка кончается обратной косой чертой"},
    ToolWordRow{ToolWord::QuoteNotClosed, "a quote {} is not closed", "кавычка {} не закрыта"},
    ToolWordRow{ToolWord::LineWithoutOutput,
            "the line names no output ({}, --trace or --properties) and the batch makes no sheet",
            "в строке нет вывода ({}, --trace или --properties), а лист (--sheet) не задан"},
    ToolWordRow{ToolWord::LineNotUtf8,
            "the line is not UTF-8 text; save the file in UTF-8, for example: iconv -f cp1251 -t utf-8 {} > {}",
            "строка записана не в UTF-8; сохраните файл в UTF-8, например: iconv -f cp1251 -t utf-8 {} > {}"},
    ToolWordRow{ToolWord::UnknownWindowNearest, "unknown window {}; did you mean {}?", "неизвестное окно {}; может быть, {}?"},
    ToolWordRow{ToolWord::UnknownWindowList, "unknown window {}: the windows are {}, or as the menu names them (\"Квадратичная функция\")",
            "неизвестное окно {}: окна называются {} или так, как в меню («Квадратичная функция»)"},
    ToolWordRow{ToolWord::NoBuildButton, "{} has no build button {}", "в окне {} нет кнопки построения {}"},
    ToolWordRow{ToolWord::NoLabelFont, "no font is found for the labels: they are drawn as empty boxes",
            "не найден шрифт для подписей: они нарисованы пустыми прямоугольниками"},
    ToolWordRow{ToolWord::UnknownLocale, "unknown locale \"{}\": --locale takes a name such as ru_RU, en_US, de_DE.UTF-8, or C",
            "неизвестная локаль \"{}\": --locale принимает имя вроде ru_RU, en_US, de_DE.UTF-8 или C"},
    ToolWordRow{ToolWord::CannotEncode, "cannot encode the picture for {}", "не удалось закодировать рисунок для {}"},
    ToolWordRow{ToolWord::OutputIsWorksheet, "cannot write {}: it is the batch file itself",
            "нельзя записать {}: это сам файл заданий"},
    ToolWordRow{ToolWord::CannotRead, "cannot read {}: {}", "не удалось прочитать {}: {}"},
    ToolWordRow{ToolWord::StandardInput, "standard input", "стандартный ввод"},
    ToolWordRow{ToolWord::CannotWriteStandardOutput, "cannot write to standard output: {}",
            "не удалось записать в стандартный вывод: {}"},
    ToolWordRow{ToolWord::Note, "note: ", "замечание: "},
    ToolWordRow{ToolWord::EndsWithMessage, "the press ends with the message «{}»", "нажатие кончилось сообщением «{}»"},
    ToolWordRow{ToolWord::LineEndsWithMessage, "the press of line {} ends with a message",
            "нажатие в строке {} кончилось сообщением"},
    ToolWordRow{ToolWord::LinesEndWithMessage, "the presses of lines {} end with a message",
            "нажатия в строках {} кончились сообщением"},
    ToolWordRow{ToolWord::ListFinalAnd, " and ", " и "},
    ToolWordRow{ToolWord::NoPictureForSheet, "{} gives no picture for the sheet {}", "{} не дал ни одного рисунка для листа {}"},
    ToolWordRow{ToolWord::StyleValue, "--style needs print or window", "--style требует print или window"},
    ToolWordRow{ToolWord::CaptionOnLines, "--caption belongs on a line of the batch", "--caption ставится в строке файла заданий"},
    ToolWordRow{ToolWord::UnitValue, "--unit needs 5mm or 1cm", "--unit требует 5mm или 1cm"},
    ToolWordRow{ToolWord::UnitNeedsPdf, "--unit and --grid size a PDF picture and need --pdf FILE",
            "--unit и --grid задают рисунок PDF и требуют --pdf ФАЙЛ"},
    ToolWordRow{ToolWord::BatchIsUtf16,
            "{} is UTF-16 text (Notepad's \"Unicode\"), not UTF-8: save it as UTF-8, for example: iconv -f utf-16 -t utf-8 {} > {}",
            "{} записан в UTF-16 («Юникод» Блокнота), а не в UTF-8: сохраните его в UTF-8, например: iconv -f utf-16 -t utf-8 {} > {}"},
    ToolWordRow{ToolWord::BatchNotText, "{} is {}, not a text file of presses", "{} — это {}, а не текстовый файл заданий"},
    ToolWordRow{ToolWord::KindPdf, "a PDF document", "документ PDF"},
    ToolWordRow{ToolWord::KindImage, "an image", "изображение"},
    ToolWordRow{ToolWord::KindArchive, "an archive", "архив"},
    ToolWordRow{ToolWord::LineReadInPart,
            "a box of line {} was read in part: without --locale the session's language reads \",\" between groups of digits; give --locale (ru_RU for a decimal comma)",
            "поле в строке {} прочитано не целиком: без --locale язык сеанса читает «,» как разделитель разрядов; укажите --locale (ru_RU для десятичной запятой)"},
    ToolWordRow{ToolWord::LinesReadInPart,
            "boxes of lines {} were read in part: without --locale the session's language reads \",\" between groups of digits; give --locale (ru_RU for a decimal comma)",
            "поля в строках {} прочитаны не целиком: без --locale язык сеанса читает «,» как разделитель разрядов; укажите --locale (ru_RU для десятичной запятой)"},
    ToolWordRow{ToolWord::VaryOnLines, "--vary1, --vary2 ... belong on a line of the batch", "--vary1, --vary2 … ставятся в строке файла заданий"},
    ToolWordRow{ToolWord::SeedNeedsVariants, "--seed draws the variants and needs --variants N", "--seed выбирает варианты и требует --variants N"},
    ToolWordRow{ToolWord::BadVary,
            "{} needs the values a box may take: whole numbers A..B (\"-3..3\") or texts between blanks (\"0.5 1 2\")",
            "{} требует значения поля: целые числа A..B («-3..3») или тексты через пробел («0,5 1 2»)"},
    ToolWordRow{ToolWord::VariantKeepsLine,
            "no values that its --vary1, --vary2 ... allow keep the press's case in variant {}: the line is drawn as typed",
            "в варианте {} ни одно значение из --vary1, --vary2 … не сохраняет случай нажатия: строка нарисована как введена"},
    ToolWordRow{ToolWord::VariantFoot, "Variant {} of {}, --seed {}", "Вариант {} из {}, --seed {}"},
    ToolWordRow{ToolWord::VaryBeyondBoxes, "{} names a box that the window {} does not have",
            "{} называет поле, которого в окне {} нет"},
    ToolWordRow{ToolWord::SoundNeedsWav, "--seconds and --ticks shape the sound and need --wav FILE",
            "--seconds и --ticks задают звук и нужны вместе с --wav ФАЙЛ"},
    ToolWordRow{ToolWord::CannotWrite, "cannot write {}: {}", "не удалось записать {}: {}"},
    ToolWordRow{ToolWord::EmptyFileName, "cannot write to an empty file name", "нельзя записать файл с пустым именем"},
    ToolWordRow{ToolWord::DanglingLink, "it is a symbolic link to a file that does not exist",
            "это символическая ссылка на файл, которого нет"},
    ToolWordRow{ToolWord::FileNotOpen, "the file is not open", "файл не открыт"},
    ToolWordRow{ToolWord::NoSuchBox, "{}: {} has no box {} (its boxes: {})",
            "{}: в окне {} нет поля {} (его поля: {})"},
        ToolWordRow{ToolWord::NulInName, "the name holds a NUL byte", "в имени есть нулевой байт (NUL)"},
    ToolWordRow{ToolWord::PipeWithoutReader, "it is a pipe that no program reads", "это канал, из которого никакая программа не читает"},
    ToolWordRow{ToolWord::SameFileAsLine, "{} names the file {} that line {} writes", "{} называет файл {}, который записывает строка {}"},
    ToolWordRow{ToolWord::LineTooLong, "line {} is longer than {} bytes: the rest of the batch is not read",
            "строка {} длиннее {} байт: остальное в файле заданий не читается"},
    ToolWordRow{ToolWord::OutOfMemory, "not enough memory", "не хватает памяти"},
    ToolWordRow{ToolWord::CannotStartPictures, "cannot start drawing pictures: {}", "не удалось начать рисование: {}"},
    ToolWordRow{ToolWord::NoProperties, "the press drew no curve: there are no properties to write",
            "нажатие не построило график: свойств функции нет"},
    ToolWordRow{ToolWord::NoSound, "the press drew no curve: there is no sound to write, {} is not written",
            "нажатие не построило график: звука нет, {} не записан"},
    ToolWordRow{ToolWord::DesktopUnknownOption, "unknown option '{}'; zorvel --help lists the options",
            "неизвестный параметр «{}»; параметры перечисляет zorvel --help"},
    ToolWordRow{ToolWord::DesktopZoomStep, "--zoom takes 1, 1.25, 1.5, 1.75, 2, 2.5 or 3, not '{}'",
            "--zoom принимает 1, 1.25, 1.5, 1.75, 2, 2.5 или 3, а не «{}»"},
};

// clang-format on

constexpr bool inOrder()
{
    // The array's size is deduced from its rows, so the loop follows the table as it grows. Row 0
    // must hold GivenTwice, row 1 BelongsOnCommandLine, and so on. Were the row of
    // NeedsWholeNumber (value 2) left out, index 2 would hold UnknownOption (value 3) and the
    // result would be false.
    for (std::size_t i = 0; i < kToolWords.size(); ++i) {
        if (static_cast<std::size_t>(kToolWords[i].word) != i) {
            return false;
        }
    }
    return true;
}

// A row standing at another index than its enumerator's value stops the build here, instead of
// making wordsOf say the wrong sentence. A new enumerator therefore needs its row at the matching
// place in the table.
static_assert(inOrder(), "the table holds each ToolWord once, in the enumeration's order");

// Tells whether a locale name has the language ru. The name must be a non-null C string, which
// sessionLanguage checks before it calls.
bool namesRussian(const char *name)
{
    // The character after "ru" must end the language part: "ru", "ru_RU.UTF-8" and "ru@x" pass,
    // while "rue" fails on its 'e'. Reading name[2] is within bounds because && gets there only
    // once two characters have matched, so index 2 is at worst the terminating NUL. The comparison
    // minds case, so "RU" is not Russian.
    return std::strncmp(name, "ru", 2) == 0 &&
           (name[2] == '\0' || name[2] == '_' || name[2] == '.' || name[2] == '@');
}

} // namespace

// The order of the arguments is their precedence. The first value that is set decides alone, even
// when it is not Russian: "C" in lcAll with "ru_RU.UTF-8" in lang gives English. The strings are
// only read during the call, and no pointer to them is kept.
Language sessionLanguage(const char *lcAll, const char *lcMessages, const char *lang)
{
    for (const char *name : {lcAll, lcMessages, lang}) {
        // The null test has to come first, as the second test reads through the pointer. An empty
        // value counts as not set and lets the next variable decide.
        if (name != nullptr && *name != '\0') {
            // Returning from inside the loop is what keeps a later variable from overriding an
            // earlier one.
            return namesRussian(name) ? Language::Russian : Language::English;
        }
    }
    // Reached only when all three are null or empty.
    return Language::English;
}

// Parts are matched to marks by position alone, so callers pass them in the order of the text:
// SameFile with "--png", "--pdf" and "a.pdf" gives "--png and --pdf name the same file a.pdf".
// Marks without a part stay in the result as "{}", and parts without a mark are ignored. The
// result is a string of its own, so the parts need to live only for the call.
std::string wordsOf(Language language, ToolWord word, std::initializer_list<std::string_view> parts)
{
    // A direct index with no search and no range test of its own: the word must be an enumerator
    // that has a row, not an arbitrary number cast to ToolWord.
    const ToolWordRow &row = kToolWords[static_cast<std::size_t>(word)];
    // Checks at run time, for the one row used, what inOrder checks for the table; it is gone in
    // builds with NDEBUG.
    assert(row.word == word);
    const std::string_view text = language == Language::Russian ? row.russian : row.english;
    std::string words;
    // Points at the next part not yet used, and equals parts.end() once they have run out.
    const std::string_view *part = parts.begin();
    for (std::size_t i = 0; i < text.size(); ++i) {
        // At the last byte compare sees a single character, which cannot equal "{}", so a lone
        // brace at the end is plain text and nothing past the end is read. The scan runs over the
        // table's text, not over the result, so a file name that itself holds "{}" is put in
        // unchanged and takes no further part.
        if (text.compare(i, 2, "{}") == 0 && part != parts.end()) {
            words += *part++;
            // Steps over the "{", and the loop's own increment steps over the "}".
            ++i;
        } else {
            // Copying byte by byte leaves the Russian text whole: in UTF-8 the bytes of a longer
            // character are all above 0x7F, so none can be taken for a brace.
            words += text[i];
        }
    }
    return words;
}

} // namespace zorvel

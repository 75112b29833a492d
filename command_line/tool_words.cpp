#include "command_line/tool_words.h"

#include <array>
#include <cassert>
#include <cstring>

namespace zorvel
{
namespace
{

struct SaidRow {
    Said said;
    std::string_view english;
    std::string_view russian;
};

// clang-format off
constexpr std::array kSaid = {
    SaidRow{Said::GivenTwice, "{} is given twice", "{} дан дважды"},
    SaidRow{Said::BelongsOnCommandLine, "{} belongs on the command line, not on a line of the batch",
            "{} ставится в вызове команды, а не в строке файла заданий"},
    SaidRow{Said::NeedsWholeNumber, "{} needs a whole number from 1 to {}", "{} требует целого числа от 1 до {}"},
    SaidRow{Said::UnknownOption, "unknown option {}", "неизвестный параметр {}"},
    SaidRow{Said::NeedsValue, "{} needs a value", "{} требует значения"},
    SaidRow{Said::WindowRequired, "--window NAME is required", "нужен параметр --window ОКНО"},
    SaidRow{Said::ScaleNeedsPng, "--scale sizes a PNG picture and needs --png FILE",
            "--scale задаёт размер рисунка PNG и требует --png ФАЙЛ"},
    SaidRow{Said::SameFile, "{} and {} name the same file {}", "{} и {} называют один и тот же файл {}"},
    SaidRow{Said::SheetNeedsBatch, "--sheet, --columns, --rows, --title, --exercise and --name-line lay out a batch and need --batch FILE",
            "--sheet, --columns, --rows, --title, --exercise и --name-line раскладывают файл заданий и требуют --batch ФАЙЛ"},
    SaidRow{Said::BelongsOnLines, "with --batch, {} belongs on the lines of the batch",
            "при --batch параметр {} ставится в строках файла заданий"},
    SaidRow{Said::LayoutNeedsSheet, "--columns, --rows, --title, --exercise and --name-line lay out a sheet and need --sheet FILE",
            "--columns, --rows, --title, --exercise и --name-line раскладывают лист и требуют --sheet ФАЙЛ"},
    SaidRow{Said::SheetNotPdf, "--sheet writes a PDF file: its name must end in .pdf, not {}",
            "--sheet записывает файл PDF: его имя должно кончаться на .pdf, а не {}"},
    SaidRow{Said::CallWithoutOutput, "the call names no output: give --png, --svg, --pdf or --trace",
            "в вызове нет вывода: укажите --png, --svg, --pdf или --trace"},
    SaidRow{Said::BackslashEndsLine, "a backslash ends the line", "строка кончается обратной косой чертой"},
    SaidRow{Said::QuoteNotClosed, "a quote {} is not closed", "кавычка {} не закрыта"},
    SaidRow{Said::LineWithoutOutput,
            "the line names no output (--png, --svg, --pdf or --trace) and the batch makes no sheet",
            "в строке нет вывода (--png, --svg, --pdf или --trace), а лист (--sheet) не задан"},
    SaidRow{Said::LineNotUtf8,
            "the line is not UTF-8 text; save the file in UTF-8, for example: iconv -f cp1251 -t utf-8 {} > {}",
            "строка записана не в UTF-8; сохраните файл в UTF-8, например: iconv -f cp1251 -t utf-8 {} > {}"},
    SaidRow{Said::UnknownWindowNearest, "unknown window {}; did you mean {}?", "неизвестное окно {}; может быть, {}?"},
    SaidRow{Said::UnknownWindowList, "unknown window {}: the windows are {}, or as the menu names them (\"Квадратичная функция\")",
            "неизвестное окно {}: окна называются {} или так, как в меню («Квадратичная функция»)"},
    SaidRow{Said::NoBuildButton, "{} has no build button {}", "в окне {} нет кнопки построения {}"},
    SaidRow{Said::NoLabelFont, "no font is found for the labels: they are drawn as empty boxes",
            "не найден шрифт для подписей: они нарисованы пустыми прямоугольниками"},
    SaidRow{Said::UnknownLocale, "unknown locale \"{}\": --locale takes a name such as ru_RU, en_US, de_DE.UTF-8, or C",
            "неизвестная локаль \"{}\": --locale принимает имя вроде ru_RU, en_US, de_DE.UTF-8 или C"},
    SaidRow{Said::CannotEncode, "cannot encode the picture for {}", "не удалось закодировать рисунок для {}"},
    SaidRow{Said::OutputIsWorksheet, "cannot write {}: it is the batch file itself",
            "нельзя записать {}: это сам файл заданий"},
    SaidRow{Said::CannotRead, "cannot read {}: {}", "не удалось прочитать {}: {}"},
    SaidRow{Said::StandardInput, "standard input", "стандартный ввод"},
    SaidRow{Said::CannotWriteStandardOutput, "cannot write to standard output: {}",
            "не удалось записать в стандартный вывод: {}"},
    SaidRow{Said::Note, "note: ", "замечание: "},
    SaidRow{Said::EndsWithMessage, "the press ends with the message «{}»", "нажатие кончилось сообщением «{}»"},
    SaidRow{Said::LineEndsWithMessage, "the press of line {} ends with a message",
            "нажатие в строке {} кончилось сообщением"},
    SaidRow{Said::LinesEndWithMessage, "the presses of lines {} end with a message",
            "нажатия в строках {} кончились сообщением"},
    SaidRow{Said::And, " and ", " и "},
    SaidRow{Said::NoPictureForSheet, "{} gives no picture for the sheet {}", "{} не дал ни одного рисунка для листа {}"},
    SaidRow{Said::StyleValue, "--style needs print or window", "--style требует print или window"},
    SaidRow{Said::CaptionOnLines, "--caption belongs on a line of the batch", "--caption ставится в строке файла заданий"},
    SaidRow{Said::UnitValue, "--unit needs 5mm or 1cm", "--unit требует 5mm или 1cm"},
    SaidRow{Said::UnitNeedsPdf, "--unit and --grid size a PDF picture and need --pdf FILE",
            "--unit и --grid задают рисунок PDF и требуют --pdf ФАЙЛ"},
    SaidRow{Said::CannotWrite, "cannot write {}: {}", "не удалось записать {}: {}"},
    SaidRow{Said::EmptyFileName, "cannot write to an empty file name", "нельзя записать файл с пустым именем"},
    SaidRow{Said::DanglingLink, "it is a symbolic link to a file that does not exist",
            "это символическая ссылка на файл, которого нет"},
    SaidRow{Said::FileNotOpen, "the file is not open", "файл не открыт"},
    SaidRow{Said::NulInName, "the name holds a NUL byte", "в имени есть нулевой байт (NUL)"},
    SaidRow{Said::PipeWithoutReader, "it is a pipe that no program reads", "это канал, из которого никакая программа не читает"},
    SaidRow{Said::SameFileAsLine, "{} names the file {} that line {} writes", "{} называет файл {}, который записывает строка {}"},
    SaidRow{Said::LineTooLong, "line {} is longer than {} bytes: the rest of the batch is not read",
            "строка {} длиннее {} байт: остальное в файле заданий не читается"},
    SaidRow{Said::OutOfMemory, "not enough memory", "не хватает памяти"},
    SaidRow{Said::CannotStartPictures, "cannot start drawing pictures: {}", "не удалось начать рисование: {}"},
};

// clang-format on

constexpr bool inOrder()
{
    for (std::size_t i = 0; i < kSaid.size(); ++i) {
        if (static_cast<std::size_t>(kSaid[i].said) != i) {
            return false;
        }
    }
    return true;
}

static_assert(inOrder(), "the table holds each Said once, in the enumeration's order");

bool namesRussian(const char *name)
{
    return std::strncmp(name, "ru", 2) == 0 &&
           (name[2] == '\0' || name[2] == '_' || name[2] == '.' || name[2] == '@');
}

} // namespace

Language sessionLanguage(const char *lcAll, const char *lcMessages, const char *lang)
{
    for (const char *name : {lcAll, lcMessages, lang}) {
        if (name != nullptr && *name != '\0') {
            return namesRussian(name) ? Language::Russian : Language::English;
        }
    }
    return Language::English;
}

std::string wordsOf(Language language, Said said, std::initializer_list<std::string_view> parts)
{
    const SaidRow &row = kSaid[static_cast<std::size_t>(said)];
    assert(row.said == said);
    const std::string_view text = language == Language::Russian ? row.russian : row.english;
    std::string words;
    const std::string_view *part = parts.begin();
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text.compare(i, 2, "{}") == 0 && part != parts.end()) {
            words += *part++;
            ++i;
        } else {
            words += text[i];
        }
    }
    return words;
}

} // namespace zorvel

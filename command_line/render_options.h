#pragma once

// The command line of zorvel-render, read without any Qt: one press of one window, or a batch
// file of presses, one a line, optionally laid out on the pages of a sheet.

#include "command_line/tool_words.h"
#include "numbers/locale_facts.h"
#include "plotters/registry.h"
#include "surface/output_kind.h"
#include "surface/picture_style.h"

#include <array>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace zorvel
{

// One press and its outputs.
struct RenderOptions {
    std::string window;
    std::string button = "Command1";
    std::optional<std::string> locale; // absent: the system's locale
    // What --text1, --text2 … gave, the text of --textN at N - 1; a box not named is empty. As
    // long as the highest N named: the window's form decides how many boxes it has.
    std::vector<std::string> texts;
    bool trace = false;
    // --properties: the function's properties and its table of values as text on standard output.
    bool properties = false;
    // --marks: the key points (vertex, zeros, the point on the y axis) marked on the picture and
    // in the trace, after the press's own operations.
    bool marks = false;
    // The file of each kind of the output table asked for (--png FILE …), by its kind.
    std::array<std::optional<std::string>, kOutputKindCount> outputs;
    // Device pixels per pixel of the PNG picture (--scale): every pixel of the drawing becomes a
    // scale x scale block, lines and labels grow with it.
    int scale = 1;
    // --style: absent, the window's look for a picture of its own and the print style on a sheet.
    std::optional<PictureStyle> style;
    // --caption: the caption of the line's picture on a sheet in place of the function (empty for
    // a "find the formula" task).
    std::optional<std::string> caption;
    // --unit: the PDF at the school's squared paper's scale, one unit of the x axis this many
    // millimetres (5 or 10); --grid: a light grid of 5 mm squares behind the PDF's picture.
    std::optional<int> unitMm;
    bool grid = false;
    // --varyN on a line of a batch with variants: what box N may hold in the variants, as written
    // ("1..5" or a list "1 2 3"), at N - 1; empty where the box keeps its text.
    std::vector<std::string> varies;
    // --seconds: the WAV's sweep of the view lasts this many seconds (1 to 12; else three);
    // --ticks: a faint tick at each whole x.
    std::optional<int> soundSeconds;
    bool wholeTicks = false;

    const std::optional<std::string> &output(OutputKind kind) const
    {
        return outputs[static_cast<std::size_t>(kind)];
    }

    // Whether a picture's file is asked for (PNG, SVG, PDF), and whether any file is.
    bool drawsPicture() const
    {
        for (const OutputKindRow &row : kOutputKinds) {
            if (row.source == OutputSource::Picture && output(row.kind)) {
                return true;
            }
        }
        return false;
    }

    bool writesFile() const
    {
        for (const std::optional<std::string> &path : outputs) {
            if (path) {
                return true;
            }
        }
        return false;
    }
};

inline constexpr int kMaxRenderScale = 8;
inline constexpr int kMaxSoundSeconds = 12;
inline constexpr int kMaxSheetCells = 8; // columns or rows of a sheet, at most

// The pictures of a batch laid out on A4 pages.
struct SheetOptions {
    std::string path;
    int columns = 2;
    int rows = 3;
    std::optional<std::string> title; // a line at the top of every page
    // --exercise: the pupils' pages first (axes and ticks, no curve), then the same pages with
    // the graphs as the key.
    bool exercise = false;
    // --name-line: the line "Фамилия, имя ______ Класс ____ Дата ______" under the title.
    bool nameLine = false;
    // --answer-properties: each graph's properties under its caption, on the key's pages (or, with
    // no --exercise, on the sheet's).
    bool answerProperties = false;
    // --exercise-table: each graph's table of values under its caption, its y left empty for the
    // pupil (filled in on the key's pages).
    bool exerciseTable = false;
    // --variants N: N variants of the worksheet, one block of pages each, their boxes drawn as
    // the lines' --varyN allow by --seed S (1 unless given).
    int variants = 0;
    unsigned long seed = 1;
};

inline constexpr int kMaxVariants = 99;
inline constexpr unsigned long kMaxSeed = 999999999;

// A batch file (or "-" for standard input) of presses, one a line.
struct BatchOptions {
    std::string path;
    std::optional<SheetOptions> sheet;
    std::optional<std::string> locale;     // for every line that names none
    Language language = Language::English; // of the tool's words about its lines
    std::optional<PictureStyle> style;     // for the sheet and every line that names none
};

struct ParsedCall {
    bool help = false;    // --help: print the usage and do nothing else
    bool version = false; // --version: print the version and do nothing else
    std::optional<RenderOptions> press;
    std::optional<BatchOptions> batch;
    std::string error; // one line, when the call is misuse
};

// The call's arguments: an option given twice is misuse, and so are two outputs that name one file,
// a sheet whose name does not end in .pdf and a press with no output. "--option=value" reads as
// "--option value". The reason is in `language`.
ParsedCall parseRenderCall(const std::vector<std::string> &arguments,
                           Language language = Language::English);

struct ParsedLine {
    bool blank = false; // an empty line or a # comment: nothing to do
    std::optional<RenderOptions> press;
    std::string error; // one line, when the line is bad
};

// The lines of a batch's text, each without its end: a line ends at LF, at CR LF, or at a CR
// alone (as an old editor saves it), and the last one may have no end. A UTF-8 byte order mark
// at the start of the file (`startOfFile`) is skipped.
std::vector<std::string_view> batchLines(std::string_view text, bool startOfFile = true);

// Whether `text` is well-formed UTF-8: no stray continuation byte, no sequence cut short, no
// overlong form, no surrogate, nothing beyond U+10FFFF. A worksheet's words must be.
bool isUtf8(const std::string &text);

// How much of `text`, the start of a batch's text still arriving, holds whole lines: up to and
// with its last line end, but for a CR at its very end, which may be the start of a CR LF.
std::size_t wholeLinesLength(std::string_view text);

// One line of a batch: the options of one press, as they would stand on the command line, split
// into words at blanks; '…' and "…" quote (inside "…" a backslash keeps the next " or \), a
// backslash outside quotes keeps the next character; a # where a word would start begins a
// comment. "--option=value" reads as "--option value". A line that is not UTF-8 is refused, with
// the fix. A relative output path is taken from the batch file's folder. A line without a picture
// of its own is good only when the batch makes a sheet. An option given twice is refused, and so
// are two outputs that name one file (the batch's sheet among them). Reasons are in the batch's
// language.
ParsedLine parseBatchLine(std::string_view line, const BatchOptions &batch);

// The window and the build button that options name.
struct PressTarget {
    WindowId window;
    int buttonIndex;
};

// The press the options name, or nothing and the reason in `error`, in `language` (an unknown
// window, with the nearest name, or a button that is not one of its build buttons). The window is
// named as windowOfName reads it.
std::optional<PressTarget> pressTargetOf(const RenderOptions &options, std::string &error,
                                         Language language = Language::English);

// One press, resolved: the window, the button, the boxes' texts (one per box of the window's form,
// in its field order) and the locale they are read in.
struct PressPlan {
    WindowId window;
    int buttonIndex;
    std::vector<std::string> texts;
    LocaleFacts locale;
};

// The locale facts a front end finds for a --locale name, or for none given (absent): nothing
// when the name names no locale it knows.
using LocaleLookup = std::function<std::optional<LocaleFacts>(const std::optional<std::string> &)>;

// The press the options name, or nothing and the reason in `error`, in `language`: the window and
// button as pressTargetOf finds them, a --textN beyond the window's boxes refused (an empty one is
// an empty box that is not there and is let pass), and the locale as `lookup` finds it.
std::optional<PressPlan> pressPlanOf(const RenderOptions &options, const LocaleLookup &lookup,
                                     std::string &error, Language language = Language::English);

// The option that names the values box `box` (from 0) may take in variants: "--vary2" for 1.
std::string varyOptionOf(std::size_t box);

// The name to give a file converted to UTF-8: "lesson.txt" becomes "lesson.utf8.txt".
std::string utf8NameOf(const std::string &name);

// A file name as a POSIX shell reads it back as one word, for a command the user may paste: as
// it is where every character is plain, else in single quotes (a quote in it as '\''), and with
// "./" before a name that would read as an option.
std::string shellWord(const std::string &name);

// What the start of a batch file (its first line, as read) shows it to be when it is no text of
// presses in UTF-8: a UTF-16 text (Notepad's «Юникод», with or without its byte order mark), or a
// file that is no text at all (a PDF, an image, an archive), named by its kind.
enum class BatchStart { Text, Utf16, Pdf, Image, Archive };
BatchStart batchStartOf(std::string_view firstLine);

// The text of --help: every option, in Russian and then in English (UTF-8).
std::string_view renderUsage();

// The reason a --locale name that names no locale is refused, in `language`.
std::string unknownLocale(const std::string &name, Language language = Language::English);

} // namespace zorvel

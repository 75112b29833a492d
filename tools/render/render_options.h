#pragma once

// The command line of zorvel-render, read without any Qt: one press of one window, or a batch
// file of presses, one a line, optionally laid out on the pages of a sheet.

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
    std::string texts[3];
    bool trace = false;
    std::optional<std::string> pngPath;
    std::optional<std::string> svgPath;
    std::optional<std::string> pdfPath;
    // Device pixels per pixel of the PNG picture (--scale): every pixel of the drawing becomes a
    // scale x scale block, lines and labels grow with it.
    int scale = 1;

    bool drawsPicture() const { return pngPath || svgPath || pdfPath; }
};

inline constexpr int kMaxRenderScale = 8;
inline constexpr int kMaxSheetCells = 8; // columns or rows of a sheet, at most

// The pictures of a batch laid out on A4 pages.
struct SheetOptions {
    std::string path;
    int columns = 2;
    int rows = 3;
    std::optional<std::string> title; // a line at the top of every page
};

// A batch file (or "-" for standard input) of presses, one a line.
struct BatchOptions {
    std::string path;
    std::optional<SheetOptions> sheet;
    std::optional<std::string> locale; // for every line that names none
};

struct ParsedCall {
    bool help = false; // --help: print the usage and do nothing else
    std::optional<RenderOptions> press;
    std::optional<BatchOptions> batch;
    std::string error; // one line, when the call is misuse
};

ParsedCall parseRenderCall(const std::vector<std::string> &arguments);

struct ParsedLine {
    bool blank = false; // an empty line or a # comment: nothing to do
    std::optional<RenderOptions> press;
    std::string error; // one line, when the line is bad
};

// One line of a batch: the options of one press, as they would stand on the command line, split
// into words at blanks; '…' and "…" quote (inside "…" a backslash keeps the next " or \), a
// backslash outside quotes keeps the next character. A line without a picture of its own is good
// only when the batch makes a sheet.
ParsedLine parseBatchLine(std::string_view line, const BatchOptions &batch);

// The text of --help: every option, in Russian and then in English (UTF-8).
std::string_view renderUsage();

} // namespace zorvel

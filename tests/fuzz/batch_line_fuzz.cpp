// The lines of a worksheet on any text: the text split into lines, each line read as the options of
// a press, in a batch with a sheet and without. The properties come from the rules of a batch
// file: no line holds a line end, the lines and their ends make up the text, every line is blank,
// a press or a reason; and a text quoted in any of the ways a line allows reads back as itself.

#include "command_line/render_options.h"
#include "tests/fuzz/fuzz_check.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace zorvel::fuzz
{
namespace
{

// The ways a text can stand as one word on a line.
std::string doubleQuoted(std::string_view text)
{
    std::string word = "\"";
    for (const char c : text) {
        if (c == '"' || c == '\\') {
            word += '\\';
        }
        word += c;
    }
    return word + '"';
}

std::string singleQuoted(std::string_view text)
{
    std::string word = "'";
    for (const char c : text) {
        word += c == '\'' ? std::string("'\\''") : std::string(1, c);
    }
    return word + '\'';
}

std::string escaped(std::string_view text)
{
    std::string word = "''"; // an empty text is still a word
    for (const char c : text) {
        word += '\\';
        word += c;
    }
    return word;
}

void checkLines(std::string_view text)
{
    BatchOptions plain;
    plain.path = "lines.txt";
    BatchOptions withSheet = plain;
    withSheet.sheet.emplace();
    withSheet.sheet->path = "sheet.pdf";

    // A byte order mark at the start is no part of the first line.
    std::size_t at = text.starts_with("\xEF\xBB\xBF") ? 3 : 0;
    for (const std::string_view line : batchLines(text)) {
        check(line.find_first_of("\r\n") == std::string_view::npos, "a line holds a line end",
              text);
        check(text.substr(at, line.size()) == line, "the lines are not the text in order", text);
        at += line.size();
        if (at < text.size()) {
            check(text[at] == '\n' || text[at] == '\r', "a line ends at no line end", text);
            at += text.compare(at, 2, "\r\n") == 0 ? 2 : 1;
        }
        for (const BatchOptions *batch : {&plain, &withSheet}) {
            const ParsedLine parsed = parseBatchLine(line, *batch);
            const int outcomes =
                (parsed.blank ? 1 : 0) + (parsed.press ? 1 : 0) + (parsed.error.empty() ? 0 : 1);
            check(outcomes == 1, "a line is not exactly one of blank, a press and a reason", text);
            check(parsed.error.find('\n') == std::string::npos, "a reason of more than one line",
                  text);
        }
    }
    check(at == text.size(), "the lines and their ends are not the whole text", text);
}

// Standard input arrives in pieces: cut anywhere, the whole lines carried out as they come and
// the rest at the end are the lines of the whole text.
void checkStreamedLines(std::string_view text)
{
    const std::vector<std::string_view> whole = batchLines(text);
    for (std::size_t cut = 0; cut <= text.size(); cut += 1 + text.size() / 16) {
        std::vector<std::string> streamed;
        std::string pending;
        bool startOfFile = true;
        for (const std::string_view piece : {text.substr(0, cut), text.substr(cut)}) {
            pending += piece;
            if (const std::size_t ready = wholeLinesLength(pending); ready > 0) {
                for (const std::string_view line :
                     batchLines(std::string_view(pending).substr(0, ready), startOfFile)) {
                    streamed.emplace_back(line);
                }
                pending.erase(0, ready);
                startOfFile = false;
            }
        }
        for (const std::string_view line : batchLines(pending, startOfFile)) {
            streamed.emplace_back(line);
        }
        check(streamed == std::vector<std::string>(whole.begin(), whole.end()),
              "lines read as they come differ from the lines of the whole text", text);
    }
}

// The input as two texts (split at its first NUL byte), quoted each way and read back.
void checkQuoting(std::string_view input)
{
    const std::size_t split = input.find('\0');
    const std::string_view first = input.substr(0, split);
    const std::string_view second =
        split == std::string_view::npos ? std::string_view() : input.substr(split + 1);
    // A worksheet's words must be UTF-8: other texts are refused, as the worksheet test shows.
    if (!isUtf8(std::string(first)) || !isUtf8(std::string(second))) {
        return;
    }
    BatchOptions batch;
    batch.path = "lines.txt";
    for (std::string (*quote)(std::string_view) : {doubleQuoted, singleQuoted, escaped}) {
        const std::string line =
            "--window Linia --text1 " + quote(first) + " --text2 " + quote(second) + " --trace";
        const ParsedLine parsed = parseBatchLine(line, batch);
        check(parsed.press.has_value(), "a quoted line is not a press", input);
        check(parsed.press->window == "Linia" && parsed.press->trace, "a quoted line lost words",
              input);
        check(parsed.press->texts[0] == first, "a quoted text reads back otherwise", input);
        check(parsed.press->texts[1] == second, "a quoted text reads back otherwise", input);
    }
}

} // namespace
} // namespace zorvel::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const std::string_view input(reinterpret_cast<const char *>(data), size);
    zorvel::fuzz::checkLines(input);
    zorvel::fuzz::checkStreamedLines(input);
    zorvel::fuzz::checkQuoting(input);
    return 0;
}

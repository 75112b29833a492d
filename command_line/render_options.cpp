/*
 * Turns the words of a command line, or of one line of a batch, into checked options, and a
 * press's options into a plan to carry out. Both sources go through one reader, readOptions, and
 * one check of a press, pressFault; parseRenderCall and parseBatchLine add what holds for their
 * own source. A batch's text is first cut by batchLines into views, and wholeLinesLength tells how
 * much of a partly read text is ready for that. Failures travel as worded text in an error string,
 * in the language passed down, and no press or batch is handed over with one.
 */
#include "command_line/render_options.h"

#include "command_line/window_name.h"
#include "text/printable_name.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <filesystem>
#include <set>
#include <system_error>
#include <utility>

namespace zorvel
{
namespace
{

// The options of the boxes' texts, --text1, --text2 …: the first, and the stem they share.
constexpr std::string_view kFirstTextOption = "--text1";
// Cut from the first option so that the two cannot drift apart: "--text1" without its last
// character is "--text". The view points into the same literal, so it needs no storage of its own.
constexpr std::string_view kTextOptionStem =
    kFirstTextOption.substr(0, kFirstTextOption.size() - 1);

// The options of the values a box may take in variants, --vary1, --vary2 …, and their stem.
constexpr std::string_view kFirstVaryOption = "--vary1";
constexpr std::string_view kVaryOptionStem =
    kFirstVaryOption.substr(0, kFirstVaryOption.size() - 1);

// The largest N of a --textN option read: far more boxes than any window has, and small enough
// that the texts of one call never take much memory.
constexpr int kMaxTextOption = 999;

// A whole number from 1 to `largest`, written in decimal digits only, without a leading zero.
std::optional<int> countOf(const std::string &text, int largest)
{
    // from_chars takes no leading blank or plus sign, does not depend on the locale and reports
    // overflow through its error code, so a number too long for an int is refused like any other
    // bad text.
    int count = 0;
    const char *end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, count);
    // The test for an empty text stands first because front() must not be called on one. A leading
    // zero refuses both "0" and "007", and stop != end refuses trailing characters: "12x" stops at
    // the x. With `largest` 999, "999" passes and "1000" does not.
    if (text.empty() || text.front() == '-' || text.front() == '0' || error != std::errc() ||
        stop != end || count < 1 || count > largest) {
        return std::nullopt;
    }
    return count;
}

// The output options of the table, as the tool's words list them: "--png, --svg, --pdf".
std::string outputOptions()
{
    // An empty list marks the first row, which gets no separator before it.
    std::string list;
    for (const OutputKindRow &row : kOutputKinds) {
        list += (list.empty() ? "" : ", ") + std::string(row.option);
    }
    return list;
}

// Where the options of a call stand: on the command line or on a line of a batch.
enum class OptionSource { CommandLine, BatchLine };

// What the options of one call or one batch line said, or the error that stopped their reading.
struct OptionsRead {
    // Set by --help or --version, at which reading ends at once; the other fields then hold just
    // what stood before that word.
    bool help = false;
    bool version = false;
    RenderOptions press;
    // The three flags tell an option that was given from a value that is merely the default, which
    // the press's own fields do not show to the checks made later.
    bool haveWindow = false;
    bool haveScale = false;
    bool haveLocale = false;
    // Options of the press other than --locale, which with --batch belong on its lines.
    std::optional<std::string> pressOption;
    // An absent option and an empty value stay different in these optionals: --title "" gives a
    // title that is present and empty.
    std::optional<std::string> batchPath;
    std::optional<std::string> sheetPath;
    std::optional<int> columns;
    std::optional<int> rows;
    std::optional<std::string> title;
    bool exercise = false;
    bool nameLine = false;
    bool answerProperties = false;
    bool exerciseTable = false;
    std::optional<int> variants;
    std::optional<unsigned long> seed;
    // Empty means that the reading succeeded. When it is set, reading stopped at the faulty option
    // and the other fields are only partly filled, so callers look here first.
    std::string error;
};

// An option written with its value, "--text1=2": the option and the value; else nothing.
std::optional<std::pair<std::string, std::string>> optionWithValue(const std::string &word)
{
    // The first equals sign ends the option, so "--title=a=b" has the value "a=b". A position
    // below 3 would leave no name after the two dashes, as in "--=x".
    const std::size_t equals = word.find('=');
    if (word.rfind("--", 0) != 0 || equals == std::string::npos || equals < 3) {
        return std::nullopt;
    }
    return std::pair(word.substr(0, equals), word.substr(equals + 1));
}

// Options written "--option=value" split into "--option" and "value": only where an option stands,
// never in a value ("--title --a=b" keeps its title).
std::vector<std::string> splitOptionValues(const std::vector<std::string> &arguments)
{
    // The options that take no value, which must agree with the branches of readOptions that read
    // none. A value option listed here would lose its "=value" form; a flag left out would make
    // the word after it pass as a value, so that in "--flag --text1=2" the second word would stay
    // unsplit.
    static const std::set<std::string, std::less<>> kFlags = {"--trace",
                                                              "--properties",
                                                              "--help",
                                                              "-h",
                                                              "--exercise",
                                                              "--name-line",
                                                              "--version",
                                                              "--grid",
                                                              "--ticks",
                                                              "--marks",
                                                              "--answer-properties",
                                                              "--exercise-table"};
    std::vector<std::string> split;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string &word = arguments[i];
        // A flag written with a value, such as "--trace=1", is left whole and later refused as an
        // unknown option. An empty value is kept as a word: "--text1=" becomes "--text1" and "".
        if (const auto pair = optionWithValue(word); pair && !kFlags.contains(pair->first)) {
            split.push_back(pair->first);
            split.push_back(pair->second);
            continue;
        }
        split.push_back(word);
        // The word after an option that takes a value is copied unread, which is what protects a
        // value that looks like an option. An unknown option is treated the same way; readOptions
        // refuses it when it gets there.
        if (!kFlags.contains(word) && word.rfind("--", 0) == 0 && i + 1 < arguments.size()) {
            split.push_back(arguments[++i]);
        }
    }
    return split;
}

// The box an option "--textN" names, N - 1, for any whole N from 1 (written without a leading
// zero): which boxes there are is the window's form's to say, once the window is known.
std::optional<std::size_t> boxOfOption(const std::string &option)
{
    // rfind from position 0 can match only at the start, so this is a test for a prefix.
    if (option.rfind(kTextOptionStem, 0) != 0) {
        return std::nullopt;
    }
    // "--text3" leaves "3" and gives box 2, while "--text" leaves an empty text and "--text03" a
    // leading zero, so neither names a box and both end as unknown options.
    const std::optional<int> number =
        countOf(option.substr(kTextOptionStem.size()), kMaxTextOption);
    return number ? std::optional<std::size_t>(static_cast<std::size_t>(*number - 1))
                  : std::nullopt;
}

// The box an option "--varyN" names, N - 1, as boxOfOption reads "--textN".
std::optional<std::size_t> boxOfVary(const std::string &option)
{
    // The stem differs from that of the texts, so one option can never name both a text and its
    // variants.
    if (option.rfind(kVaryOptionStem, 0) != 0) {
        return std::nullopt;
    }
    const std::optional<int> number =
        countOf(option.substr(kVaryOptionStem.size()), kMaxTextOption);
    return number ? std::optional<std::size_t>(static_cast<std::size_t>(*number - 1))
                  : std::nullopt;
}

// The row of the output table whose option `option` is ("--png"), if any.
const OutputKindRow *outputKindOfOption(std::string_view option)
{
    for (const OutputKindRow &row : kOutputKinds) {
        if (row.option == option) {
            return &row;
        }
    }
    return nullptr;
}

// One pass from left to right that ends at the first error. Flags are stored and the loop goes on;
// options with a restricted value check it and step over it themselves; the rest choose a target
// and share the reading of the value at the bottom. `source` decides which options may stand
// where, and rules that need several options together are left to the callers.
OptionsRead readOptions(const std::vector<std::string> &written, OptionSource source,
                        Language language)
{
    // Splitting comes first so that both spellings look alike below, and "--text1=1 --text1 2" is
    // found to give the option twice.
    const std::vector<std::string> arguments = splitOptionValues(written);
    OptionsRead read;
    RenderOptions &options = read.press;
    // Each option once: a second one would silently override the first.
    std::set<std::string> given;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string &option = arguments[i];
        // Only words standing as options get here, since the branches below step over their
        // values: in "--text1 --trace --trace" the first --trace is the text of the box and the
        // second the flag.
        if (!given.insert(option == "-h" ? "--help" : option).second) {
            read.error = wordsOf(language, ToolWord::GivenTwice, {printableName(option)});
            return read;
        }
        // The options that describe the batch as a whole. They have no place on a line of it, and
        // they do not count as options of a press when pressOption is noted below.
        const bool batchOption =
            option == "--batch" || option == "--sheet" || option == "--columns" ||
            option == "--rows" || option == "--title" || option == "--exercise" ||
            option == "--name-line" || option == "--variants" || option == "--seed" ||
            option == "--answer-properties" || option == "--exercise-table";
        if (batchOption && source == OptionSource::BatchLine) {
            read.error = wordsOf(language, ToolWord::BelongsOnCommandLine, {option});
            return read;
        }
        const bool answered = option == "--help" || option == "-h" || option == "--version";
        // The first such option is kept so that parseRenderCall can name it when it stands beside
        // --batch. --locale and --style are left out because with a batch they serve as defaults
        // for its lines.
        if (option != "--locale" && option != "--style" && !batchOption && !answered &&
            !read.pressOption) {
            read.pressOption = option;
        }
        if (option == "--trace") {
            options.trace = true;
            continue;
        }
        if (option == "--properties") {
            options.properties = true;
            continue;
        }
        if (option == "--marks") {
            options.marks = true;
            continue;
        }
        if (option == "--grid") {
            options.grid = true;
            continue;
        }
        if (option == "--ticks") {
            options.wholeTicks = true;
            continue;
        }
        if (option == "--unit") {
            // A missing value is read as an empty text, which fails the same comparison as a wrong
            // one, so both give the one message.
            const std::string value = i + 1 < arguments.size() ? arguments[i + 1] : std::string();
            if (value != "5mm" && value != "1cm") {
                read.error = wordsOf(language, ToolWord::UnitValue);
                return read;
            }
            // Stored in millimetres: "5mm" gives 5 and "1cm" gives 10.
            options.unitMm = value == "5mm" ? 5 : 10;
            // Steps over the value, which the next turn would otherwise read as an option.
            ++i;
            continue;
        }
        if (option == "--exercise" || option == "--name-line") {
            (option == "--exercise" ? read.exercise : read.nameLine) = true;
            continue;
        }
        if (option == "--answer-properties" || option == "--exercise-table") {
            (option == "--answer-properties" ? read.answerProperties : read.exerciseTable) = true;
            continue;
        }
        if (option == "--style") {
            const std::string value = i + 1 < arguments.size() ? arguments[i + 1] : std::string();
            if (value != "print" && value != "window") {
                read.error = wordsOf(language, ToolWord::StyleValue);
                return read;
            }
            // A style given here on a batch line wins over the batch's own, which parseBatchLine
            // fills in only where none was read.
            options.style = value == "print" ? PictureStyle::Print : PictureStyle::Window;
            ++i;
            continue;
        }
        // Answered at once, without reading further: "--help --nonsense" shows the help, while
        // "--nonsense --help" is refused at its first word.
        if (answered) {
            if (source == OptionSource::BatchLine) {
                read.error = wordsOf(language, ToolWord::BelongsOnCommandLine, {option});
                return read;
            }
            read.help = option != "--version";
            read.version = option == "--version";
            return read;
        }
        if (option == "--variants" || option == "--seed") {
            // As with --unit, a missing value becomes an empty text, which countOf refuses.
            const std::string value = i + 1 < arguments.size() ? arguments[i + 1] : std::string();
            if (option == "--variants") {
                read.variants = countOf(value, kMaxVariants);
            } else if (value == "0") {
                // Zero is a valid seed but not a valid count, and countOf starts at 1, so it needs
                // a case of its own.
                read.seed = 0;
            } else if (const std::optional<int> seed = countOf(value, static_cast<int>(kMaxSeed))) {
                read.seed = static_cast<unsigned long>(*seed);
            }
            // Whatever was wrong with the value, its optional is still empty here, so this one
            // test covers a missing value, a malformed one and one above the limit.
            if (option == "--variants" ? !read.variants : !read.seed) {
                read.error = wordsOf(
                    language, ToolWord::NeedsWholeNumber,
                    {option, std::to_string(option == "--variants" ? kMaxVariants
                                                                   : static_cast<long>(kMaxSeed))});
                return read;
            }
            ++i;
            continue;
        }
        if (const std::optional<std::size_t> box = boxOfVary(option)) {
            // The values to vary belong to one press of a batch, so a call for a single press
            // cannot carry them.
            if (source == OptionSource::CommandLine) {
                read.error = wordsOf(language, ToolWord::VaryOnLines);
                return read;
            }
            // Unlike the text of a box, which may be empty, a list of values must hold something.
            if (i + 1 >= arguments.size() || arguments[i + 1].empty()) {
                read.error = wordsOf(language, ToolWord::NeedsValue, {option});
                return read;
            }
            // The options may come in any order and with gaps: --vary3 alone makes the list three
            // long and leaves the first two entries as they are by default. A later --vary1 fills
            // its entry without shrinking the list.
            if (options.varies.size() <= *box) {
                options.varies.resize(*box + 1);
            }
            options.varies[*box] = arguments[++i];
            continue;
        }
        if (option == "--scale" || option == "--columns" || option == "--rows" ||
            option == "--seconds") {
            // The limit serves both the check and the message, so the number the user is told is
            // the one that was applied. --columns and --rows share the last case.
            const int largest = option == "--scale"     ? kMaxRenderScale
                                : option == "--seconds" ? kMaxSoundSeconds
                                                        : kMaxSheetCells;
            // The length is tested before the next word is read, and a missing value ends in the
            // same error as a bad number.
            const std::optional<int> count =
                i + 1 < arguments.size() ? countOf(arguments[i + 1], largest) : std::nullopt;
            if (!count) {
                read.error = wordsOf(language, ToolWord::NeedsWholeNumber,
                                     {option, std::to_string(largest)});
                return read;
            }
            if (option == "--scale") {
                options.scale = *count;
                // Noted apart from the number because pressFault must refuse a scale without a PNG
                // even when the number given equals the default.
                read.haveScale = true;
            } else if (option == "--seconds") {
                options.soundSeconds = *count;
            } else {
                (option == "--columns" ? read.columns : read.rows) = *count;
            }
            ++i;
            continue;
        }
        // Points at the string that will receive the next word. Each branch below either sets it
        // or returns, so it is never null where the value is stored.
        std::string *target = nullptr;
        if (option == "--window") {
            target = &options.window;
            read.haveWindow = true;
        } else if (option == "--button") {
            target = &options.button;
        } else if (const std::optional<std::size_t> box = boxOfOption(option)) {
            // The list grows before the address is taken, since resizing may move the strings.
            // --text3 alone gives three texts, the first two of them empty.
            if (options.texts.size() <= *box) {
                options.texts.resize(*box + 1);
            }
            target = &options.texts[*box];
        } else if (const OutputKindRow *kind = outputKindOfOption(option)) {
            // The kind's enum value is the index into the outputs. emplace makes an empty string
            // to point at; if the value turns out to be missing, the error returned below makes
            // that string irrelevant.
            target = &options.outputs[static_cast<std::size_t>(kind->kind)].emplace();
        } else if (option == "--locale") {
            options.locale.emplace();
            target = &*options.locale;
            read.haveLocale = true;
        } else if (option == "--batch") {
            target = &read.batchPath.emplace();
        } else if (option == "--sheet") {
            target = &read.sheetPath.emplace();
        } else if (option == "--title") {
            target = &read.title.emplace();
        } else if (option == "--caption") {
            // A caption belongs to one picture of a batch, so it is refused in a call; --title is
            // the text for the sheet as a whole.
            if (source == OptionSource::CommandLine) {
                read.error = wordsOf(language, ToolWord::CaptionOnLines);
                return read;
            }
            target = &options.caption.emplace();
        } else {
            // A word without dashes lands here too when it stands where an option is expected, for
            // example a file name left over after a value.
            read.error = wordsOf(language, ToolWord::UnknownOption, {printableName(option)});
            return read;
        }
        // The shared check for the options that only set a target. An empty word counts as a
        // value, so --text1 "" is accepted and means an empty box.
        if (i + 1 >= arguments.size()) {
            read.error = wordsOf(language, ToolWord::NeedsValue, {option});
            return read;
        }
        *target = arguments[++i];
    }
    return read;
}

// Where an output's file stands: its folder and its name there, the links of both followed (the
// name's only when it names a file), for a file that does not exist yet too; nothing when the
// folder does not exist (the output cannot be written) or the name is no file's.
std::optional<std::pair<std::filesystem::path, std::filesystem::path>>
placeOf(const std::string &path)
{
    namespace fs = std::filesystem;
    // Taken by the file system calls in place of exceptions: a path that cannot be examined yields
    // no place rather than ending the program.
    std::error_code error;
    fs::path place(path);
    if (fs::exists(place, error)) {
        // canonical needs an existing path, hence the test above. For a link latest.png to
        // out/a.png it gives the folder of a.png and the name a.png, so the link and its target
        // get the same place.
        place = fs::canonical(place, error);
        if (error) {
            return std::nullopt;
        }
    }
    fs::path folder = place.parent_path();
    const fs::path name = place.filename();
    // A bare "a.png" has no parent path; without the dot the folder test below would fail for a
    // file in the current folder.
    if (folder.empty()) {
        folder = ".";
    }
    // A path ending in a slash has no file name, and "." and ".." name folders; none of them can
    // be told apart by a name within a folder.
    if (name.empty() || name == "." || name == ".." || !fs::is_directory(folder, error)) {
        return std::nullopt;
    }
    return std::pair{folder, name};
}

// Whether two output paths name one file: the same name in the same folder (by device and
// inode, however either is spelt or linked to), the same existing regular file by another name (a
// hard link), or, where a folder does not exist, spelt alike once made absolute and normal.
bool sameFile(const std::string &first, const std::string &second)
{
    namespace fs = std::filesystem;
    std::error_code error;
    // equivalent compares what the file system holds, not the spelling, so it catches two hard
    // links to one file. For outputs not yet written it gives false, and the comparison goes on by
    // place.
    if (fs::equivalent(first, second, error) && fs::is_regular_file(first, error)) {
        return true;
    }
    const auto firstPlace = placeOf(first);
    const auto secondPlace = placeOf(second);
    // This also works before either file exists: "out/a.svg" and "out/../out/a.svg" have the same
    // name, and their folders are the same one. Names are compared exactly, case included.
    if (firstPlace && secondPlace) {
        return firstPlace->second == secondPlace->second &&
               fs::equivalent(firstPlace->first, secondPlace->first, error);
    }
    // At least one path has no usable place, so only the spelling is left. Both are made absolute
    // so that a relative path can match a full one to the same spot.
    const fs::path firstPath = fs::absolute(first, error);
    // Skipped if the first call failed, so that a success here cannot clear its error; the test
    // below then covers both calls.
    const fs::path secondPath = error ? fs::path() : fs::absolute(second, error);
    // Normalising removes detours in the text: "new/./a.png" and "new/a.png" agree although the
    // folder new is not there. If no absolute path could be made, the paths are compared as given.
    return error ? fs::path(first).lexically_normal() == fs::path(second).lexically_normal()
                 : firstPath.lexically_normal() == secondPath.lexically_normal();
}

// What is wrong with the options of one press, if anything. The outputs of a press (and the sheet
// of its batch, if given) must be different files: one written after another would replace it.
std::optional<std::string> pressFault(const OptionsRead &read, Language language,
                                      const std::optional<std::string> &sheetPath = std::nullopt)
{
    // The checks run in a fixed order and the first fault is the one reported, so a line with
    // several faults shows one at a time.
    if (!read.haveWindow) {
        return wordsOf(language, ToolWord::WindowRequired);
    }
    // A scale has an effect only on the PNG; refusing it elsewhere tells the user that it would
    // have been ignored.
    if (read.haveScale && !read.press.output(OutputKind::Png)) {
        return wordsOf(language, ToolWord::ScaleNeedsPng);
    }
    // --unit and --grid apply to the PDF alone, so either of them without --pdf is a fault even if
    // other files are written.
    if ((read.press.unitMm || read.press.grid) && !read.press.output(OutputKind::Pdf)) {
        return wordsOf(language, ToolWord::UnitNeedsPdf);
    }
    // Likewise --seconds and --ticks concern only the sound file.
    if ((read.press.soundSeconds || read.press.wholeTicks) && !read.press.output(OutputKind::Wav)) {
        return wordsOf(language, ToolWord::SoundNeedsWav);
    }
    // Every output of the press in the table's order, and the batch's sheet after them.
    std::vector<std::pair<std::string_view, const std::optional<std::string> *>> outputs;
    // Pointers to the optionals are kept, not copies; the press and the sheet's path outlive the
    // list, the default argument too, which lives until the call ends.
    for (const OutputKindRow &row : kOutputKinds) {
        outputs.emplace_back(row.option, &read.press.output(row.kind));
    }
    outputs.emplace_back("--sheet", &sheetPath);
    // Starting j after i compares each pair once and no output with itself. The sheet stands last,
    // so in a clash with it the press's own option is named first.
    for (std::size_t i = 0; i < outputs.size(); ++i) {
        for (std::size_t j = i + 1; j < outputs.size(); ++j) {
            const auto &[firstOption, first] = outputs[i];
            const auto &[secondOption, second] = outputs[j];
            if (*first && *second && sameFile(**first, **second)) {
                return wordsOf(language, ToolWord::SameFile,
                               {firstOption, secondOption, printableName(**second)});
            }
        }
    }
    return std::nullopt;
}

} // namespace

// Whether a sheet's name ends in ".pdf", in any case.
bool namesPdf(const std::string &path)
{
    // Below four characters the subtraction that follows would wrap round to a huge position and
    // substr would throw. The name ".pdf" itself passes.
    if (path.size() < 4) {
        return false;
    }
    std::string end = path.substr(path.size() - 4);
    // The character goes through unsigned char because tolower is undefined for negative values,
    // which the bytes of a Cyrillic name may have where char is signed.
    std::transform(end.begin(), end.end(), end.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return end == ".pdf";
}

// The result holds one outcome: an error, a request for help or version, a press, or a batch. Each
// check that fails returns before press or batch is set, so a caller may go by which of them is
// present.
ParsedCall parseRenderCall(const std::vector<std::string> &arguments, Language language)
{
    ParsedCall call;
    const OptionsRead read = readOptions(arguments, OptionSource::CommandLine, language);
    if (!read.error.empty()) {
        // The program's name is put before the errors of a call here; those of a batch line come
        // from parseBatchLine without it.
        call.error = "zorvel-render: " + read.error;
        return call;
    }
    if (read.help || read.version) {
        call.help = read.help;
        call.version = read.version;
        return call;
    }
    if (!read.batchPath) {
        // All of these describe a batch or its sheet and would have no effect on a single press,
        // so one of them is enough to refuse the call.
        if (read.sheetPath || read.columns || read.rows || read.title || read.exercise ||
            read.nameLine || read.answerProperties || read.exerciseTable || read.variants ||
            read.seed) {
            call.error = "zorvel-render: " + wordsOf(language, ToolWord::SheetNeedsBatch);
        } else if (const std::optional<std::string> fault = pressFault(read, language)) {
            // Reached only when no batch option was given, so the outputs are compared among
            // themselves, without a sheet.
            call.error = "zorvel-render: " + *fault;
        } else if (!read.press.writesFile() && !read.press.trace && !read.press.properties) {
            call.error = "zorvel-render: " +
                         wordsOf(language, ToolWord::CallWithoutOutput, {outputOptions()});
        } else {
            // The press is stored only in the last branch, once it has a window, consistent
            // outputs and something to write or print.
            call.press = read.press;
        }
        return call;
    }
    // With --batch the presses come from the lines, so an option such as --text1 in the call would
    // apply to nothing; the first one found is named.
    if (read.pressOption) {
        call.error =
            "zorvel-render: " + wordsOf(language, ToolWord::BelongsOnLines, {*read.pressOption});
        return call;
    }
    // --seed is missing from this list because the next check covers it: a seed needs --variants,
    // and --variants needs a sheet here.
    if ((read.columns || read.rows || read.title || read.exercise || read.nameLine ||
         read.answerProperties || read.exerciseTable || read.variants) &&
        !read.sheetPath) {
        call.error = "zorvel-render: " + wordsOf(language, ToolWord::LayoutNeedsSheet);
        return call;
    }
    if (read.seed && !read.variants) {
        call.error = "zorvel-render: " + wordsOf(language, ToolWord::SeedNeedsVariants);
        return call;
    }
    if (read.sheetPath && !namesPdf(*read.sheetPath)) {
        call.error = "zorvel-render: " +
                     wordsOf(language, ToolWord::SheetNotPdf, {printableName(*read.sheetPath)});
        return call;
    }
    // Created only after the checks, so a batch that is present is complete.
    BatchOptions &batch = call.batch.emplace();
    batch.path = *read.batchPath;
    // Left empty if the call names no locale; a line without one of its own takes this value over,
    // empty or not.
    batch.locale = read.press.locale;
    batch.language = language;
    batch.style = read.press.style;
    if (read.sheetPath) {
        SheetOptions &sheet = batch.sheet.emplace();
        sheet.path = *read.sheetPath;
        // Where an option is absent, the default that a new SheetOptions brings is kept, so the
        // defaults are stated in one place.
        sheet.columns = read.columns.value_or(sheet.columns);
        sheet.rows = read.rows.value_or(sheet.rows);
        sheet.title = read.title;
        sheet.exercise = read.exercise;
        sheet.nameLine = read.nameLine;
        sheet.answerProperties = read.answerProperties;
        sheet.exerciseTable = read.exerciseTable;
        // Zero stands for no variants asked for; it cannot be typed, since countOf starts at 1.
        sheet.variants = read.variants.value_or(0);
        sheet.seed = read.seed.value_or(sheet.seed);
    }
    return call;
}

namespace
{

// The words of a batch line, or the reason it cannot be split.
std::optional<std::vector<std::string>> wordsOfLine(std::string_view line, Language language,
                                                    std::string &error)
{
    // Splits in the manner of a shell, but with quotes, backslashes and comments only; nothing is
    // expanded. On failure the words read so far are dropped and `error` says why.
    std::vector<std::string> words;
    std::size_t i = 0;
    // A carriage return counts as a blank, so one left at the end of a line does not become part
    // of the last word.
    const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r'; };
    while (true) {
        while (i < line.size() && blank(line[i])) {
            ++i;
        }
        // A # where a word would start (after a blank, outside quotes) begins a comment.
        if (i == line.size() || line[i] == '#') {
            return words;
        }
        // A word is built from adjoining pieces until a blank outside quotes: a"b c"d gives the
        // one word ab cd. Because it is pushed even when nothing was added, "" makes an empty
        // word, which is how a line gives an empty text or caption.
        std::string word;
        while (i < line.size() && !blank(line[i])) {
            const char c = line[i++];
            // Outside quotes a backslash makes the next character literal, whether a blank, a
            // quote or a #. At the end of a line there is nothing for it to apply to, and lines
            // are not joined.
            if (c == '\\') {
                if (i == line.size()) {
                    error = wordsOf(language, ToolWord::BackslashEndsLine);
                    return std::nullopt;
                }
                word += line[i++];
            } else if (c == '\'' || c == '"') {
                // Finds the closing quote before anything is copied. Within double quotes a
                // backslash and its neighbour are stepped over together, so \" does not close
                // them; within single quotes a backslash is an ordinary character.
                const std::size_t close = [&] {
                    std::size_t j = i;
                    while (j < line.size() && line[j] != c) {
                        j += c == '"' && line[j] == '\\' && j + 1 < line.size() ? 2 : 1;
                    }
                    return j;
                }();
                if (close >= line.size()) {
                    error = wordsOf(language, ToolWord::QuoteNotClosed, {std::string(1, c)});
                    return std::nullopt;
                }
                // In double quotes a backslash is dropped only before a quote or another
                // backslash: "a\"b" gives a"b, while "a\n" keeps both characters. Looking at j + 1
                // stays within the line, because the closing quote stands at or after it.
                for (std::size_t j = i; j < close; ++j) {
                    if (c == '"' && line[j] == '\\' &&
                        (line[j + 1] == '"' || line[j + 1] == '\\')) {
                        ++j;
                    }
                    word += line[j];
                }
                // Goes on right after the closing quote, still in the same word.
                i = close + 1;
            } else {
                word += c;
            }
        }
        words.push_back(std::move(word));
    }
}

} // namespace

// The reverse of boxOfVary: box 0 gives "--vary1". The stem is shared, so what this writes is what
// the reader accepts.
std::string varyOptionOf(std::size_t box)
{
    return std::string(kVaryOptionStem) + std::to_string(box + 1);
}

// Writes a name so that it can be pasted into a POSIX shell as one word; parseBatchLine uses it
// for the file names in a message.
std::string shellWord(const std::string &name)
{
    // Bytes from 0x80 up count as plain, so Cyrillic names stay readable without quotes. An empty
    // name is not plain and becomes '', since otherwise it would vanish from the command.
    const bool plain = !name.empty() && std::all_of(name.begin(), name.end(), [](char c) {
        const auto byte = static_cast<unsigned char>(c);
        return byte >= 0x80 || std::isalnum(byte) != 0 ||
               std::string_view("._/-+,:@%=").find(c) != std::string_view::npos;
    });
    // A name starting with a dash would be taken for an option by the command it is pasted into;
    // "./" in front keeps it a file. This comes before the quoting, so "-a b" becomes './-a b'.
    const std::string word = name.starts_with('-') ? "./" + name : name;
    if (plain) {
        return word;
    }
    std::string quoted = "'";
    for (const char c : word) {
        // Nothing can be escaped inside single quotes, so a quote in the name closes them, adds an
        // escaped quote and opens them again: it's becomes 'it'\''s'.
        quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    }
    return quoted + "'";
}

// Judges a file by its first bytes alone, so that a batch of the wrong kind can be named as such
// and not give an error for each of its lines.
BatchStart batchStartOf(std::string_view firstLine)
{
    const auto startsWith = [&](std::string_view magic) { return firstLine.starts_with(magic); };
    if (startsWith("\xFF\xFE") || startsWith("\xFE\xFF")) {
        return BatchStart::Utf16;
    }
    // Without its mark, a UTF-16 text of presses has a NUL beside each of its ASCII characters.
    if (firstLine.size() >= 4 && ((firstLine[0] == '-' && firstLine[1] == '\0') ||
                                  (firstLine[0] == '\0' && firstLine[1] == '-'))) {
        return BatchStart::Utf16;
    }
    if (startsWith("%PDF-")) {
        return BatchStart::Pdf;
    }
    if (startsWith("\x89PNG") || startsWith("GIF87a") || startsWith("GIF89a") ||
        startsWith("\xFF\xD8\xFF") || startsWith("II*") || startsWith("MM\0*")) {
        return BatchStart::Image;
    }
    if (startsWith("PK\x03\x04") || startsWith("\x1F\x8B") || startsWith("7z\xBC\xAF")) {
        return BatchStart::Archive;
    }
    // Text here means only that no known beginning was found, an empty line included; whether the
    // words are UTF-8 is checked line by line in parseBatchLine.
    return BatchStart::Text;
}

// The name to give the file converted to UTF-8: "lesson.txt" becomes "lesson.utf8.txt".
std::string utf8NameOf(const std::string &name)
{
    const std::size_t slash = name.rfind('/');
    const std::size_t dot = name.rfind('.');
    // The dot must lie in the last part of the path and not begin it. "a.b/lesson" has its dot in
    // a folder and ".lesson" begins with one, so both just get ".utf8" at the end.
    const bool hasExtension =
        dot != std::string::npos && dot != 0 && (slash == std::string::npos || dot > slash + 1);
    return hasExtension ? name.substr(0, dot) + ".utf8" + name.substr(dot) : name + ".utf8";
}

namespace
{

// An output path of a worksheet line: a relative one is taken from the worksheet file's folder,
// as the file's author sees it, wherever the tool is called from; standard input has no folder.
std::string besideWorksheet(const std::string &worksheetPath, const std::string &output)
{
    namespace fs = std::filesystem;
    // These three are passed through unchanged. An empty output has to stay empty, because joined
    // to a folder it would turn into the folder's path.
    if (worksheetPath == "-" || output.empty() || fs::path(output).is_absolute()) {
        return output;
    }
    // For the worksheet "lessons/a.txt" the output "p.png" becomes "lessons/p.png". A worksheet
    // named without a folder leaves the output as it is, which means the current folder.
    const fs::path folder = fs::path(worksheetPath).parent_path();
    return folder.empty() ? output : (folder / output).string();
}

} // namespace

// Decodes the text one character at a time and stops at the first sequence that is not well
// formed. An empty text passes.
bool isUtf8(const std::string &text)
{
    for (std::size_t i = 0; i < text.size();) {
        const auto byte = static_cast<unsigned char>(text[i]);
        std::size_t length = 0;
        char32_t point = 0;
        if (byte < 0x80) {
            ++i;
            continue;
        }
        // The first byte gives the length and the top bits of the character. 0xC0 and 0xC1 are
        // left out because they could only begin overlong forms, and bytes above 0xF4 because they
        // lead past the last code point; a stray continuation byte also falls to the refusal.
        if (byte >= 0xC2 && byte <= 0xDF) {
            length = 2;
            point = byte & 0x1F;
        } else if (byte >= 0xE0 && byte <= 0xEF) {
            length = 3;
            point = byte & 0x0F;
        } else if (byte >= 0xF0 && byte <= 0xF4) {
            length = 4;
            point = byte & 0x07;
        } else {
            return false;
        }
        // The sequence is cut off by the end of the text; this must be known before the loop reads
        // its bytes.
        if (i + length > text.size()) {
            return false;
        }
        // Each further byte must begin with the bits 10 and adds six bits. For D0 96 the first
        // byte gives 0x10, and (0x10 << 6) | 0x16 is 0x416, the letter Ж.
        for (std::size_t k = 1; k < length; ++k) {
            const auto next = static_cast<unsigned char>(text[i + k]);
            if ((next & 0xC0) != 0x80) {
                return false;
            }
            point = (point << 6) | (next & 0x3F);
        }
        // The smallest character that needs each length, indexed by the length; entries 0 and 1
        // only fill the places. E0 80 80 decodes to 0, which is below 0x800, so it is refused as
        // overlong. Surrogates, which belong to UTF-16, are refused as well.
        constexpr char32_t kSmallest[] = {0, 0, 0x80, 0x800, 0x10000};
        if (point < kSmallest[length] || point > 0x10FFFF || (point >= 0xD800 && point <= 0xDFFF)) {
            return false;
        }
        i += length;
    }
    return true;
}

// The lines are views into `text`, which must outlive them. `startOfFile` should be true just for
// the piece that begins the file, so that the same three bytes further on are kept as content.
std::vector<std::string_view> batchLines(std::string_view text, bool startOfFile)
{
    std::vector<std::string_view> lines;
    // A byte order mark, as Windows' Notepad starts a UTF-8 file, is no part of the first line.
    std::size_t start = startOfFile && text.starts_with("\xEF\xBB\xBF") ? 3 : 0;
    while (start < text.size()) {
        // Without a further line end, find_first_of gives the largest size, which min turns into
        // the end of the text; a last line without a line end is therefore still returned.
        const std::size_t end = std::min(text.find_first_of("\r\n", start), text.size());
        lines.push_back(text.substr(start, end - start));
        // CR LF counts as one line end, a lone CR or LF as one each, so "a\r\nb" gives two lines
        // and "a\n\nb" three. Empty lines are kept, which keeps positions in the list in step with
        // the file's lines. A line end at the very end adds no empty line.
        start = end + (text.compare(end, 2, "\r\n") == 0 ? 2 : 1);
    }
    return lines;
}

// The length of the front part of `text` that consists of finished lines, for input that arrives
// in pieces: "abc\nde" gives 4, and "de" waits for more.
std::size_t wholeLinesLength(std::string_view text)
{
    std::size_t end = text.find_last_of("\r\n");
    if (end == std::string_view::npos) {
        return 0;
    }
    // Taking the CR as finished would make an LF at the start of the next piece look like an empty
    // line, and the numbers of the following lines would be off by one.
    if (text[end] == '\r' && end + 1 == text.size()) {
        // A CR LF may be cut between its two bytes: the CR waits for what follows it.
        if (end == 0) {
            return 0;
        }
        // Falls back to the line end before the CR: in "a\nb\r" that is at 1, so 2 is returned and
        // "b\r" is held back. A text that ends in CR never counts as whole here, so its last line
        // is left over.
        const std::size_t before = text.find_last_of("\r\n", end - 1);
        return before == std::string_view::npos ? 0 : before + 1;
    }
    return end + 1;
}

// The result is a blank line, an error or a press. The order of the steps matters: words are split
// before they are checked as UTF-8, and outputs are placed in their folder before they are
// compared.
ParsedLine parseBatchLine(std::string_view line, const BatchOptions &batch)
{
    ParsedLine parsed;
    // Checked before the splitting, so that such a line is marked as blank and does not come out
    // as a press lacking its window.
    const std::size_t first = line.find_first_not_of(" \t\r");
    if (first == std::string_view::npos || line[first] == '#') {
        parsed.blank = true;
        return parsed;
    }
    const std::optional<std::vector<std::string>> words =
        wordsOfLine(line, batch.language, parsed.error);
    if (!words) {
        return parsed;
    }
    // Each word as it is read: a backslash may stand between the bytes of a character.
    if (!std::all_of(words->begin(), words->end(), isUtf8)) {
        // Standard input has no name to show, so an example name stands in for it in the advice.
        // Both names pass through shellWord because the message may hold them as parts of a
        // command.
        const std::string name = batch.path == "-" ? "lesson.txt" : printableName(batch.path);
        parsed.error = wordsOf(batch.language, ToolWord::LineNotUtf8,
                               {shellWord(name), shellWord(utf8NameOf(name))});
        return parsed;
    }
    OptionsRead read = readOptions(*words, OptionSource::BatchLine, batch.language);
    if (!read.error.empty()) {
        parsed.error = read.error;
        return parsed;
    }
    // Must come before pressFault, which compares real places: with the worksheet "lessons/a.txt"
    // the output "p.pdf" is lessons/p.pdf and clashes with a sheet of that name. The sheet's own
    // path comes from the command line and is not moved.
    for (std::optional<std::string> &output : read.press.outputs) {
        if (output) {
            *output = besideWorksheet(batch.path, *output);
        }
    }
    if (const std::optional<std::string> fault = pressFault(
            read, batch.language,
            batch.sheet ? std::optional<std::string>(batch.sheet->path) : std::nullopt)) {
        parsed.error = *fault;
        return parsed;
    }
    // With a sheet the picture has a place to go, so a line needs no output of its own; without
    // one it must write a file, a trace or the properties.
    if (!batch.sheet && !read.press.writesFile() && !read.press.trace && !read.press.properties) {
        parsed.error = wordsOf(batch.language, ToolWord::LineWithoutOutput, {outputOptions()});
        return parsed;
    }
    parsed.press = read.press;
    // What the line says wins; the batch's locale and style fill in only what it left open.
    if (!read.haveLocale) {
        parsed.press->locale = batch.locale;
    }
    if (!read.press.style) {
        parsed.press->style = batch.style;
    }
    return parsed;
}

namespace
{

// The parts of the --help text around what the output table gives: the synopsis of the outputs,
// the kinds named and each kind's option lines.
constexpr std::string_view kUsageRussianHead =
    R"(Использование: zorvel-render --window ОКНО [--button КНОПКА] [--locale ЛОКАЛЬ]
                     [--text1 ТЕКСТ] [--text2 ТЕКСТ] [--text3 ТЕКСТ] [--trace]
                     [--properties] [--marks] [--style print|window]
)";
// @KINDS@ is replaced by usageIn with the names from the output table. Both languages' middle
// parts must keep the marker: if it were missing, the replacement would throw.
constexpr std::string_view kUsageRussianMiddle =
    R"(          или: zorvel-render --batch ФАЙЛ|- [--locale ЛОКАЛЬ]
                     [--sheet ФАЙЛ.pdf [--columns N] [--rows N] [--title ТЕКСТ]
                     [--name-line] [--exercise] [--answer-properties]
                     [--exercise-table] [--style print|window]
                     [--variants N [--seed S]]]
Выполняет нажатие кнопки построения в окне Зорвеля, без оконной системы, по тем же
правилам, что и программа, и записывает рисунок поля графика в файлы или трассу,
а рисунки файла заданий (по нажатию на строку) — на листы A4. Строка файла
заданий — параметры одного нажатия (первая форма) и, для листа, --caption ТЕКСТ
и --vary1 ЗНАЧЕНИЯ, --vary2 …
Виды файлов: @KINDS@.

Параметры:

  --window ОКНО     окно: Constanta, Linia, Stepen, Kvadrat, Pokazatel, Logarifm,
                    Trigonometr (обязательно)
                    в любом регистре или как в меню: "Квадратичная функция"
  --button КНОПКА   нажатая кнопка: Command1; в окне Trigonometr также Command2
                    (косинус) и Command3 (тангенс); по умолчанию Command1
  --locale ЛОКАЛЬ   локаль для чтения чисел и для дробных подписей: ru_RU, en_US,
                    de_DE, C и т. п.; по умолчанию локаль системы
  --text1 ТЕКСТ     что введено в поле Text1 (так же --text2, --text3 и дальше,
                    по полю окна на каждый); по умолчанию поле пустое; непустой
                    текст для поля, которого в окне нет, — ошибка
  --trace           вывести на стандартный вывод трассу: по строке на операцию
  --properties      вывести на стандартный вывод свойства функции (область
                    определения и значений, нули, промежутки знакопостоянства и
                    монотонности, вершина, асимптоты, период) и таблицу значений
  --marks           отметить на рисунке и в трассе вершину, нули и точку на оси y
                    с их координатами
)";
// Follows the option lines of the kinds of output, which usageIn puts between the middle and this
// part; a kind's own options are therefore described in the table and not here.
constexpr std::string_view kUsageRussianTail =
    R"(  --batch ФАЙЛ      выполнить по нажатию на каждую строку файла (- читает
                    стандартный ввод): в строке те же параметры, что и в вызове
                    для одного нажатия, слова через пробел, '...' и "..." —
                    кавычки; пустые строки и строки с # пропускаются
                    (# после пробела вне кавычек начинает комментарий);
                    файл в UTF-8; файлы строк без полного пути пишутся в
                    папку этого файла
  --sheet ФАЙЛ.pdf  разложить рисунки всех строк на листы A4 с подписью под
                    каждым (функция и коэффициенты, как они введены); строке
                    тогда не нужен свой файл
  --columns N       рисунков в ряд на листе, от 1 до 8; по умолчанию 2
  --rows N          рядов на листе, от 1 до 8; по умолчанию 3
  --title ТЕКСТ     заголовок вверху каждого листа
  --name-line       строка «Фамилия, имя ___ Класс ___ Дата ___» под заголовком
  --exercise        сначала листы для учеников (оси и деления без графиков, номер
                    задания и функция), затем те же листы с графиками — ответы
  --answer-properties  на листах ответов (без --exercise — на листах с
                    графиками) под каждым рисунком свойства его функции
  --exercise-table  под каждым рисунком таблица значений: x заполнены, клетки y
                    пусты для ученика (на листах ответов заполнены)
  --style СТИЛЬ     print — для печати на чёрно-белом принтере (толстая тёмная
                    линия графика, крупные подписи; так на листе по умолчанию),
                    window — точно как в окне (так по умолчанию для --png,
                    --svg и --pdf)
  --caption ТЕКСТ   в строке файла заданий: своя подпись рисунка на листе
                    (--caption "" — без функции, для задания «найдите формулу»)
  --variants N      N вариантов листа (от 1 до 99), у каждого свои листы
                    (с --exercise — листы учеников и ответы), внизу каждого
                    листа «Вариант 3 из 30, --seed 7»
  --seed S          число, от которого зависят варианты (от 0 до 999999999;
                    по умолчанию 1): то же число даёт те же варианты
  --vary1 ЗНАЧЕНИЯ  в строке файла заданий: какие значения может принять поле
                    Text1 в вариантах (так же --vary2, --vary3): целые числа
                    "-3..3" или тексты через пробел "0,5 1 1,5"; вариант
                    сохраняет случай строки (то же окно, та же кнопка, та же
                    строка таблиц параболы, те же знаки, нет сообщения, если
                    его не было, целые точки остаются целыми)
  -h, --help        показать эту справку
      --version     показать версию программы

Код выхода 0, если нажатие выполнено, что бы оно ни нарисовало или ни сообщило;
2 и одна строка в стандартный поток ошибок, если вызов выполнить нельзя или вывод
не записан. Файл записывается целиком или никак: прежний файл с тем же именем
остаётся как был. В файле заданий плохая строка сообщается с её номером,
остальные строки выполняются, и код выхода 1. Если нажатие строки кончилось
сообщением, рисунок всё равно рисуется (на листе сообщение стоит в рамке
графика), сообщение и номер строки выводятся в стандартный поток ошибок как
замечание (note), а в конце одна строка называет все такие строки; код выхода
тогда 1.
Поле, прочитанное не целиком, тоже даёт замечание: как оно прочитано и почему;
без --locale в сеансе, где «,» разделяет разряды, в конце одна строка называет
такие строки, и код выхода 1. Если лист не записан (ни одна строка не дала
рисунка или файл записать не удалось), код выхода 2. Файл заданий в UTF-16 или
вовсе не текст (PDF, изображение) отвергается одной строкой, код выхода 2.
Лист или рисунок строки не записывается на место самого файла заданий.
Вызов без файла, без --trace и без --properties не выполняется (код 2).
Параметр можно записать и как --параметр=значение. Ошибки и замечания пишутся
на языке сеанса (LC_ALL, LC_MESSAGES, LANG): по-русски в русском сеансе, иначе
по-английски.

Примеры:
Пример: zorvel-render --window Linia --locale ru_RU --text1 0,5 --text2 3 \
            --png linia.png --scale 4

Пример листа: в файле lesson.txt строки
    --window Kvadrat --text1 1 --text2 -2 --text3 -3
    --window Trigonometr --button Command2 --text1 2
и вызов zorvel-render --batch lesson.txt --sheet lesson.pdf --title "Урок 5"
)";
// The English parts are cut at the same places as the Russian ones, since usageIn joins either set
// in the same order.
constexpr std::string_view kUsageEnglishHead =
    R"(Usage: zorvel-render --window WINDOW [--button BUTTON] [--locale LOCALE]
                     [--text1 TEXT] [--text2 TEXT] [--text3 TEXT] [--trace]
                     [--properties] [--marks] [--style print|window]
)";
constexpr std::string_view kUsageEnglishMiddle =
    R"(   or: zorvel-render --batch FILE|- [--locale LOCALE]
                     [--sheet FILE.pdf [--columns N] [--rows N] [--title TEXT]
                     [--name-line] [--exercise] [--answer-properties]
                     [--exercise-table] [--style print|window]
                     [--variants N [--seed S]]]
Carries out a press of a build button in a Zorvel window, without a window
system, by the same rules as the program, and writes the picture of the plotting
surface to files, the pictures of a batch of presses on A4 sheets, or the trace.
A line of a batch holds the options of one press (the first form) and, for a
sheet, --caption TEXT and --vary1 VALUES, --vary2 ...
The kinds of file: @KINDS@.

Options:

  --window WINDOW   the window: Constanta, Linia, Stepen, Kvadrat, Pokazatel,
                    Logarifm, Trigonometr (required)
                    in any case, or as the menu names it: "Квадратичная функция"
  --button BUTTON   the button pressed: Command1; in Trigonometr also Command2
                    (cosine) and Command3 (tangent); Command1 by default
  --locale LOCALE   the locale for reading numbers and for fractional labels:
                    ru_RU, en_US, de_DE, C, ...; the system's locale by default
  --text1 TEXT      what was typed into the box Text1 (likewise --text2, --text3
                    and on, one for each box of the window); an empty box by
                    default; a text for a box the window lacks is refused
  --trace           write the trace to standard output, one line per operation
  --properties      write the function's properties (domain and range, zeros,
                    intervals of sign and of monotony, vertex, asymptotes,
                    period) and its table of values to standard output
  --marks           mark the vertex, the zeros and the point on the y axis with
                    their coordinates, on the picture and in the trace
)";
constexpr std::string_view kUsageEnglishTail =
    R"(  --batch FILE      carry out one press per line of the file (- reads standard
                    input): a line holds the options of a call for one press,
                    words split at blanks, '...' and "..." quote; empty lines and
                    lines starting with # are skipped
                    (# after a blank outside quotes starts a comment); the file
                    is UTF-8; a line's files without a full path are written
                    in the file's folder
  --sheet FILE.pdf  lay the pictures of every line out on A4 pages, each with a
                    caption (the function and its coefficients as typed); a line
                    then needs no file of its own
  --columns N       pictures side by side on a page, 1 to 8; 2 by default
  --rows N          rows of pictures on a page, 1 to 8; 3 by default
  --title TEXT      a title at the top of every page
  --name-line       the line «Фамилия, имя ___ Класс ___ Дата ___» under the title
  --exercise        the pupils' pages first (axes and ticks without the graphs,
                    the task number and the function), then the same pages with
                    the graphs as the key
  --answer-properties  each graph's properties under it on the key's pages (with
                    no --exercise, on the pages of the graphs)
  --exercise-table  a table of values under each picture: the x filled in, the
                    y left empty for the pupil (filled in on the key's pages)
  --style STYLE     print: for a black-and-white printer (a wide dark curve,
                    large labels; a sheet's default), window: exactly as in the
                    window (the default for --png, --svg and --pdf)
  --caption TEXT    on a line of the batch: the picture's own caption on a sheet
                    (--caption "" for none, a "find the formula" task)
  --variants N      N variants of the sheet (1 to 99), each its own block of
                    pages (with --exercise the pupils' pages and the key), with
                    "Вариант 3 из 30, --seed 7" at the foot of every page
  --seed S          the number the variants are drawn from (0 to 999999999; 1
                    by default): the same number gives the same variants
  --vary1 VALUES    on a line of the batch: the values the box Text1 may take
                    in the variants (likewise --vary2, --vary3): whole numbers
                    "-3..3" or texts between blanks "0.5 1 1.5"; a variant keeps
                    the line's case (the same window and button, the same row
                    of the parabola's tables, the same signs, no message where
                    it had none, whole-number points still whole)
  -h, --help        show this help
      --version     show the program's version

Exit status 0 when the press was carried out, whatever it drew or said; 2 and one
line on standard error for a call that cannot be carried out or an output that
could not be written. A file is written whole or not at all: a previous file of
the same name stays as it was. In a batch a bad line is reported with its
number, the other lines are still carried out, and the exit status is 1. When
a line's press ends with a message, its picture is drawn all the same (a sheet
shows the message in the picture's frame), a note on standard error names the
line and the message, one summary line at the end names every such line, and
the exit status is 1. A box read but not whole gets a note too: what it was
read as, and why; without --locale, in a session that reads "," between groups
of digits, a summary line names such lines and the exit status is 1. When no
sheet is written (no line gave a picture, or the file could not be written),
the exit status is 2. A batch that is UTF-16 text or no text at all (a PDF, an
image) is refused in one line, with status 2.
Neither the sheet nor a line's picture is written over the batch file itself.
A call with no file, no --trace and no --properties is refused (status 2).
An option may be written as --option=value too. Errors and notes are in the
session's language (LC_ALL, LC_MESSAGES, LANG): Russian in a Russian session,
English otherwise.

Examples:
Example: zorvel-render --window Linia --locale ru_RU --text1 0,5 --text2 3 \
             --png linia.png --scale 4

Example sheet: with lesson.txt holding the lines
    --window Kvadrat --text1 1 --text2 -2 --text3 -3
    --window Trigonometr --button Command2 --text1 2
the call zorvel-render --batch lesson.txt --sheet lesson.pdf --title "Lesson 5"
)";

// One language's half of the --help text.
std::string usageIn(Language language)
{
    const bool russian = language == Language::Russian;
    // The kinds' part of the synopsis, broken into lines of at most 80 characters.
    const std::string indent = "                    ";
    std::string synopsis = indent;
    std::size_t lineStart = 0;
    // Counts characters, not bytes, by leaving out the continuation bytes of UTF-8: " ФАЙЛ" is 5
    // characters but 9 bytes, so a count of bytes would break the Russian lines too early.
    const auto characters = [](std::string_view text) {
        return static_cast<std::size_t>(std::count_if(text.begin(), text.end(), [](char c) {
            return (static_cast<unsigned char>(c) & 0xC0) != 0x80;
        }));
    };
    std::vector<std::string> names;
    std::string kindLines;
    for (const OutputKindRow &row : kOutputKinds) {
        const std::string kind = std::string(" [") + std::string(row.option) +
                                 (russian ? " ФАЙЛ" : " FILE") + std::string(row.synopsisSettings) +
                                 "]";
        // A line is broken only if it already holds a kind beyond its indent, so a kind too long
        // for any line does not leave an empty one before it. lineStart is the position where the
        // current line begins.
        if (synopsis.size() > lineStart + indent.size() &&
            characters(std::string_view(synopsis).substr(lineStart)) + characters(kind) > 80) {
            synopsis += "\n";
            // Taken after the line break and before the indent, so that the indent counts towards
            // the 80 characters.
            lineStart = synopsis.size();
            synopsis += indent;
        }
        synopsis += kind;
        names.emplace_back(row.name);
        // Added as it stands, with no separator, so the line breaks have to come from the table's
        // text.
        kindLines += russian ? row.helpRussian : row.helpEnglish;
    }
    std::string kinds;
    for (std::size_t i = 0; i < names.size(); ++i) {
        if (i > 0) {
            // The last name is joined by the language's word for "and", those before it by commas;
            // a single name gets neither.
            kinds += i + 1 == names.size() ? wordsOf(language, ToolWord::ListFinalAnd) : ", ";
        }
        kinds += names[i];
    }
    std::string middle(russian ? kUsageRussianMiddle : kUsageEnglishMiddle);
    // 7 is the length of the marker @KINDS@ and has to change with it.
    middle.replace(middle.find("@KINDS@"), 7, kinds);
    const std::string_view head = russian ? kUsageRussianHead : kUsageEnglishHead;
    const std::string_view tail = russian ? kUsageRussianTail : kUsageEnglishTail;
    return std::string(head) + synopsis + "\n" + middle + kindLines + std::string(tail);
}

} // namespace

// Built on the first call and kept in a static string, so the view returned stays valid for later
// use. Both languages are always given, Russian first.
std::string_view renderUsage()
{
    static const std::string usage = usageIn(Language::Russian) + "\n" + usageIn(Language::English);
    return usage;
}

// Resolves the names of the window and the button. `error` is written only when nothing is
// returned.
std::optional<PressTarget> pressTargetOf(const RenderOptions &options, std::string &error,
                                         Language language)
{
    const std::optional<WindowId> window = windowOfName(options.window);
    if (!window) {
        // A name close to a known one gets that as a suggestion; otherwise the message lists the
        // windows there are.
        const std::optional<std::string> nearest = nearestWindowName(options.window);
        error = nearest ? wordsOf(language, ToolWord::UnknownWindowNearest,
                                  {printableName(options.window), *nearest})
                        : wordsOf(language, ToolWord::UnknownWindowList,
                                  {printableName(options.window), windowNames()});
        return std::nullopt;
    }
    const ControlSpec *control = findControl(formOf(*window), options.button);
    // The name must belong to a build button: naming another control of the form, such as a text
    // box, is refused just like a name that does not exist.
    if (control == nullptr || control->kind != ControlKind::BuildButton) {
        error = wordsOf(language, ToolWord::NoBuildButton,
                        {std::string(formOf(*window).className), printableName(options.button)});
        return std::nullopt;
    }
    return PressTarget{*window, control->buttonIndex};
}

// Checks in order the window and button, the texts and the locale, and stops at the first failure,
// so `lookup` is called only for a press that is otherwise sound.
std::optional<PressPlan> pressPlanOf(const RenderOptions &options, const LocaleLookup &lookup,
                                     std::string &error, Language language)
{
    const std::optional<PressTarget> target = pressTargetOf(options, error, language);
    if (!target) {
        return std::nullopt;
    }
    const PlotterForm &form = formOf(target->window);
    // A text typed for a box the window lacks would be read by nothing: refused, never dropped.
    for (std::size_t box = form.fields.size(); box < options.texts.size(); ++box) {
        // An empty text for a missing box does no harm and passes: for a form of two boxes --text3
        // "" is accepted, while --text3 5 is refused with the boxes that exist listed.
        if (!options.texts[box].empty()) {
            std::string boxes;
            for (const EntryField &field : form.fields) {
                boxes += (boxes.empty() ? "" : ", ") + std::string(field.textBox);
            }
            const std::string number = std::to_string(box + 1);
            error = wordsOf(language, ToolWord::NoSuchBox,
                            {std::string(kTextOptionStem) + number, std::string(form.className),
                             "Text" + number, boxes});
            return std::nullopt;
        }
    }
    // The name is passed on even when absent, which leaves the choice of a default to `lookup`.
    const std::optional<LocaleFacts> locale = lookup(options.locale);
    if (!locale) {
        error = unknownLocale(options.locale.value_or(std::string()), language);
        return std::nullopt;
    }
    // The plan holds exactly one text for each box of the form. Missing ones stay empty, and
    // anything beyond the last box is known from the loop above to be empty, so the copy can stop
    // at the shorter of the two lengths.
    std::vector<std::string> texts(form.fields.size());
    std::copy_n(options.texts.begin(), std::min(options.texts.size(), texts.size()), texts.begin());
    return PressPlan{target->window, target->buttonIndex, std::move(texts), *locale};
}

std::string unknownLocale(const std::string &name, Language language)
{
    return wordsOf(language, ToolWord::UnknownLocale, {printableName(name)});
}

} // namespace zorvel

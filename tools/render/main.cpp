// zorvel-render: presses of the plotter windows, carried out by the program's own rules off the
// screen, reported as traces, pictures (PNG, SVG, PDF) and the curve's sound (WAV), one press per
// call or a batch file of them, optionally laid out on the pages of a worksheet. A trace or a
// sound alone starts no GUI.

#include "command_line/render_options.h"
#include "command_line/tool_words.h"
#include "command_line/variants.h"
#include "files/line_reader.h"
#include "files/output_claims.h"
#include "files/output_file.h"
#include "files/standard_streams.h"
#include "locale/system_locale.h"
#include "numbers/locale_table.h"
#include "paint/painter_surface.h"
#include "paint/paper.h"
#include "paint/picture_files.h"
#include "paint/qt_text.h"
#include "plotters/key_point_marks.h"
#include "plotters/picture_caption.h"
#include "plotters/press.h"
#include "plotters/press_case.h"
#include "plotters/press_files.h"
#include "plotters/press_trace.h"
#include "plotters/properties/function_properties.h"
#include "plotters/registry.h"
#include "surface/no_surface.h"
#include "surface/output_kind.h"
#include "surface/picture_record.h"
#include "surface/plot_surface.h"
#include "text/printable_name.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QDateTime>
#include <QGuiApplication>
#include <QHashSeed>
#include <QIODevice>
#include <QString>
#include <QTimeZone>

#include <algorithm>
#include <array>
#include <cctype>
#include <cerrno>
#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <fcntl.h>
#include <iostream>
#include <malloc.h>
#include <map>
#include <memory>
#include <new>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace zorvel
{
namespace
{

// The language of everything the tool says, the session's (sessionLanguage): set once at the
// start, before anything is said.
Language g_toolLanguage = Language::English;

// Where the run stands, for a line said when it must end abruptly: "zorvel-render: " or the
// batch line's "zorvel-render: lesson.txt:3: ".
std::string g_where = "zorvel-render: ";

// A sentence of the tool in its language.
std::string words(ToolWord word, std::initializer_list<std::string_view> parts = {})
{
    return wordsOf(g_toolLanguage, word, parts);
}

// An output file that says its failures in the session's language.
OutputWords outputWords()
{
    return OutputWords{words(ToolWord::CannotWrite),  words(ToolWord::EmptyFileName),
                       words(ToolWord::DanglingLink), words(ToolWord::FileNotOpen),
                       words(ToolWord::NulInName),    words(ToolWord::PipeWithoutReader)};
}

int fail(const std::string &line)
{
    std::cerr << line << '\n';
    return 2;
}

// Whether the process can open only a few more descriptors: what a library that gives up on
// starting most often lacks (ulimit -n), and says otherwise.
bool fewDescriptorsLeft()
{
    constexpr int kEnough = 16;
    int held[kEnough];
    int count = 0;
    while (count < kEnough && (held[count] = ::fcntl(STDERR_FILENO, F_DUPFD_CLOEXEC, 0)) >= 0) {
        ++count;
    }
    const bool few = count < kEnough && (errno == EMFILE || errno == ENFILE);
    for (int i = 0; i < count; ++i) {
        ::close(held[i]);
    }
    return few;
}

// A fatal error of Qt's (a platform plugin that cannot start, with too few descriptors left, say)
// would abort the process with a core dump: the tool says it in its own words instead, removes
// what it has left half made, and ends with status 2. The outputs put in place stay.
[[noreturn]] void endOnQtFatal(const std::string &message)
{
    removeNamedTemporaries();
    const std::string reason = fewDescriptorsLeft() ? std::string(std::strerror(EMFILE))
                                                    : message.substr(0, message.find('\n'));
    std::cerr << "zorvel-render: " << words(ToolWord::CannotStartPictures, {reason}) << '\n';
    std::_Exit(2);
}

// Qt's own notes (a runtime folder it defaults, a warning from an image codec) are not the tool's
// to report: standard error carries only the tool's lines about calls and outputs that failed.
void keepQtQuiet(QtMsgType type, const QMessageLogContext &, const QString &message)
{
    if (type == QtFatalMsg) {
        endOnQtFatal(message.toStdString());
    }
}

// Standard output, written whole; the reason when it cannot be.
std::optional<std::string> writeStandardOutput(std::string_view bytes)
{
    if (std::optional<std::string> failed = writeWhole(STDOUT_FILENO, bytes)) {
        return words(ToolWord::CannotWriteStandardOutput, {*failed});
    }
    return std::nullopt;
}

std::string_view bytesOf(const QByteArray &bytes)
{
    return std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size()));
}

// The GUI that pictures need (fonts for the labels), started once, when the first picture is
// drawn. It never needs a window system, so the offscreen platform is named on the application's
// own command line, which outweighs any platform the environment names (a desktop session's
// QT_QPA_PLATFORM=wayland, say).
class PictureGui
{
public:
    explicit PictureGui(char *programName) : m_programName(programName) {}

    void start()
    {
        if (m_application) {
            return;
        }
        qInstallMessageHandler(keepQtQuiet);
        m_application = std::make_unique<QGuiApplication>(m_argc, m_argv);
        if (!labelFontHasFace()) {
            std::cerr << "zorvel-render: " << words(ToolWord::Note) << words(ToolWord::NoLabelFont)
                      << '\n';
            m_faceMissing = true;
        }
    }

    // No face was found for the labels: the pictures do not say what they should.
    bool faceMissing() const { return m_faceMissing; }

private:
    char *m_programName;
    char m_platformOption[10] = "-platform";
    char m_platform[10] = "offscreen";
    char *m_argv[4] = {m_programName, m_platformOption, m_platform, nullptr};
    int m_argc = 3;
    std::unique_ptr<QGuiApplication> m_application;
    bool m_faceMissing = false;
};

// The locale facts of a --locale name as the desktop reads them, or of the system's locale.
std::optional<LocaleFacts> toolLocale(const std::optional<std::string> &name)
{
    return name ? localeFactsNamed(*name) : std::optional<LocaleFacts>(systemLocaleFacts());
}

// The PDF's creation date as SOURCE_DATE_EPOCH says (seconds since 1970, UTC), where it is set,
// for a file made again byte for byte; the writer's own date has the same length, so no offset in
// the file moves. A value that is no such number leaves the date as written.
void pinCreationDate(QByteArray &pdf)
{
    const char *epoch = std::getenv("SOURCE_DATE_EPOCH");
    if (epoch == nullptr || *epoch == '\0') {
        return;
    }
    char *end = nullptr;
    errno = 0;
    const long long seconds = std::strtoll(epoch, &end, 10);
    if (errno != 0 || *end != '\0' || seconds < 0 || seconds > 253402300799LL) {
        return;
    }
    const QByteArray key("/CreationDate (D:");
    const qsizetype at = pdf.indexOf(key);
    if (at < 0 || pdf.size() < at + key.size() + 15) {
        return;
    }
    const QByteArray date = QDateTime::fromSecsSinceEpoch(seconds, QTimeZone::utc())
                                .toString(QStringLiteral("yyyyMMddHHmmss"))
                                .toLatin1();
    if (date.size() == 14 && pdf[at + key.size() + 14] == 'Z') {
        pdf.replace(at + key.size(), 14, date);
    }
}

// A sheet's bytes on their way into its file, as the PDF writer makes them: the file's head held
// back until the creation date in it has passed, to be pinned (pinCreationDate), then every piece
// written as it comes. The first failed write is kept, and nothing is written after it.
class SheetStream final : public QIODevice
{
public:
    explicit SheetStream(OutputFile &file) : m_file(file) { open(QIODevice::WriteOnly); }

    // Writes what is held back and puts the file in place; the reason when any write failed.
    std::optional<std::string> finish()
    {
        writeHead();
        if (m_failed) {
            return m_failed;
        }
        return m_file.commit({});
    }

protected:
    qint64 readData(char *, qint64) override { return -1; }

    qint64 writeData(const char *data, qint64 size) override
    {
        if (m_failed) {
            return -1;
        }
        if (m_headWritten) {
            m_failed = m_file.write(std::string_view(data, static_cast<std::size_t>(size)));
        } else {
            m_head.append(data, size);
            const qsizetype date = m_head.indexOf(kDateKey);
            // The date's 14 digits and its 'Z' in; a head without one (never seen) goes on
            // unpinned once it is long.
            if ((date >= 0 && m_head.size() >= date + kDateKey.size() + 15) ||
                m_head.size() > kLongestHead) {
                writeHead();
            }
        }
        return m_failed ? -1 : size;
    }

private:
    static constexpr QByteArrayView kDateKey = "/CreationDate (D:";
    static constexpr qsizetype kLongestHead = 1 << 20;

    void writeHead()
    {
        if (m_headWritten) {
            return;
        }
        m_headWritten = true;
        pinCreationDate(m_head);
        if (!m_failed) {
            m_failed = m_file.write(bytesOf(m_head));
        }
        m_head = QByteArray();
    }

    OutputFile &m_file;
    QByteArray m_head;
    bool m_headWritten = false;
    std::optional<std::string> m_failed;
};

// The picture of a press for paper, drawn again from the record of the one press: every output
// of a press (PNG, SVG, PDF, a sheet's cell) is a replay of it. The default colour scheme: the
// back colour white, the fore colour black.
PaperPicture paperOf(const PressPlan &plan, std::shared_ptr<const PictureRecord> record,
                     const PressReport &report, const std::optional<std::string> &caption)
{
    const PlotterForm &form = formOf(plan.window);
    return PaperPicture{drawingWidthPixels(form),
                        drawingHeightPixels(form),
                        QColor(Qt::white),
                        QColor(Qt::black),
                        [record](PlotSurface &surface) { record->replay(surface); },
                        qtText(caption.value_or(report.caption)),
                        qtText(report.messageText),
                        {},
                        {},
                        {},
                        qtText(plan.locale.decimalSeparator)};
}

// The picture of a press for a sheet's cell: drawn by the same press again, into a record of its
// own, each time a page shows it, so that a sheet holds no cell's record longer than one page
// takes to draw. The press is deterministic: every drawing is the first one's. With `notes`, the
// cell keeps its function's properties and its table of values, for the sheet to print under it.
PaperPicture sheetPictureOf(const PressPlan &plan, bool marks, const PressReport &report,
                            const std::optional<std::string> &caption, bool notes)
{
    PaperPicture picture = paperOf(plan, nullptr, report, caption);
    if (notes && report.properties) {
        for (const std::string &line : propertyLinesText(*report.properties)) {
            picture.properties.push_back(qtText(line));
        }
        for (const TableColumn &column : report.properties->table) {
            picture.tableX.push_back(qtText(column.xText));
            picture.tableY.push_back(qtText(column.yText));
        }
    }
    picture.draw = [again = std::make_shared<const PressPlan>(plan), marks](PlotSurface &surface) {
        PictureRecord record;
        const std::unique_ptr<PlotterRules> rules = makeRules(again->window);
        const PressReport drawn =
            press(*rules, again->buttonIndex, again->texts, again->locale, record);
        if (marks) {
            markKeyPoints(record, drawn, rules->form());
        }
        record.replay(surface);
    };
    return picture;
}

// A sheet's pages: the pictures fill their cells, each caption after its task number, the page
// numbers at the foot.
SheetLayout layoutOfSheet(const SheetOptions &options, std::optional<PictureStyle> style)
{
    SheetLayout layout;
    layout.columns = options.columns;
    layout.rows = options.rows;
    layout.fitCells = true;
    layout.style = style.value_or(PictureStyle::Print);
    layout.numbered = true;
    layout.pageNumbers = true;
    layout.nameLine = options.nameLine;
    layout.exercise = options.exercise;
    layout.properties = options.answerProperties;
    layout.table = options.exerciseTable;
    if (options.title) {
        layout.title = qtText(*options.title);
    }
    return layout;
}

// The files of one press's outputs, by kind: each opened before the press, so that an unwritable
// place fails before anything is drawn, and each put in place whole once it is complete.
using OutputFiles = std::array<std::optional<OutputFile>, kOutputKindCount>;

std::optional<std::string> openOutputs(const RenderOptions &options, OutputFiles &files)
{
    for (const OutputKindRow &row : kOutputKinds) {
        if (const std::optional<std::string> &path = options.output(row.kind)) {
            OutputFile &file = files[static_cast<std::size_t>(row.kind)].emplace(outputWords());
            if (std::optional<std::string> failed = file.open(*path)) {
                return failed;
            }
        }
    }
    return std::nullopt;
}

// The coordinate window of the press, for the squared paper of a PDF.
std::optional<PaperView> paperViewOf(const std::optional<CoordinateWindow> &coordinateWindow)
{
    if (!coordinateWindow) {
        return std::nullopt;
    }
    return PaperView{coordinateWindow->x1, coordinateWindow->y1, coordinateWindow->x2,
                     coordinateWindow->y2};
}

// What a press said beside its outputs, for the notes on standard error: the sentence on each box
// it did not read whole, and the message it ended with where it drew a picture (a picture on paper
// shows no message box; a trace holds the message in its last line).
struct PressRemarks {
    std::vector<std::string> readingNotes;
    std::optional<std::string> message;
    // Asked for --properties, the press drew no curve.
    bool noProperties = false;
    // The sound's files asked for and not written, since the press drew no curve.
    std::vector<std::string> noSound;
};

// The cells of a sheet, one a press, and whether they keep what the sheet prints under them.
struct SheetCells {
    std::vector<PaperPicture> pictures;
    bool notes = false;
};

// Carries out one press and writes its outputs; with a sheet, its picture is kept for the sheet
// too. Returns the reason, one line, when the press names nothing to press or an output cannot be
// written; `remarks` receives what the press said beside its outputs.
std::optional<std::string> renderPress(const RenderOptions &options, PictureGui &gui,
                                       SheetCells *sheet, PressRemarks &remarks)
{
    std::string error;
    const std::optional<PressPlan> plan = pressPlanOf(options, toolLocale, error, g_toolLanguage);
    if (!plan) {
        return error;
    }
    OutputFiles files;
    if (std::optional<std::string> failed = openOutputs(options, files)) {
        return failed;
    }
    // The one press of the call or line: into the record of its picture, which every output
    // replays, and into the trace when asked. A sheet's cell draws its press again when its page
    // is made (sheetPictureOf), so a line with no picture of its own records none.
    const bool drawsPicture = options.drawsPicture() || sheet != nullptr;
    const bool recordsPicture = options.drawsPicture();
    const auto record = std::make_shared<PictureRecord>();
    NoSurface noSurface;
    PlotSurface &surface = recordsPicture ? static_cast<PlotSurface &>(*record) : noSurface;
    const std::unique_ptr<PlotterRules> rules = makeRules(plan->window);
    PressReport report;
    if (options.trace) {
        // Written as it is formed, a piece at a time. The first write that fails is the press's
        // failure: nothing more is written after it, so what stands on standard output is the
        // trace's beginning, never a trace with a gap.
        std::optional<std::string> failed;
        report = pressTrace(
            *rules, plan->buttonIndex, plan->texts, plan->locale,
            [&failed](std::string_view piece) {
                if (!failed) {
                    failed = writeStandardOutput(piece);
                }
            },
            recordsPicture ? record.get() : nullptr, options.marks);
        if (failed) {
            return failed;
        }
    } else {
        report = press(*rules, plan->buttonIndex, plan->texts, plan->locale, surface);
        if (options.marks) {
            markKeyPoints(surface, report, rules->form());
        }
    }
    remarks.readingNotes = report.readingNotes;
    if (options.properties) {
        if (report.properties) {
            if (std::optional<std::string> failed =
                    writeStandardOutput(propertiesText(*report.properties))) {
                return failed;
            }
        } else {
            remarks.noProperties = true;
        }
    }
    // The press's own kinds (the sound), written from the report without a picture.
    for (const OutputKindRow &row : kOutputKinds) {
        std::optional<OutputFile> &file = files[static_cast<std::size_t>(row.kind)];
        if (row.source != OutputSource::Press || !file) {
            continue;
        }
        const std::optional<std::string> bytes =
            pressFile(row.kind, formOf(plan->window), plan->buttonIndex, report, plan->locale,
                      soundSettingsOf(options.soundSeconds, options.wholeTicks));
        if (!bytes) {
            remarks.noSound.push_back(printableName(*options.output(row.kind)));
            continue;
        }
        if (std::optional<std::string> failed = file->commit(*bytes)) {
            return failed;
        }
    }
    if (!drawsPicture) {
        return std::nullopt;
    }
    if (report.message) {
        remarks.message = report.messageText;
    }
    gui.start();
    const PaperPicture picture = paperOf(*plan, record, report, options.caption);
    PictureFileSettings settings;
    settings.style = options.style.value_or(PictureStyle::Window);
    settings.scale = options.scale;
    settings.unitMm = options.unitMm;
    settings.grid = options.grid;
    settings.view = paperViewOf(report.coordinates);
    for (const OutputKindRow &row : kOutputKinds) {
        std::optional<OutputFile> &file = files[static_cast<std::size_t>(row.kind)];
        if (row.source != OutputSource::Picture || !file) {
            continue;
        }
        const std::optional<QByteArray> bytes = pictureFile(row.kind, picture, settings);
        if (!bytes) {
            return words(ToolWord::CannotEncode, {printableName(*options.output(row.kind))});
        }
        if (std::optional<std::string> failed = file->commit(bytesOf(*bytes))) {
            return failed;
        }
    }
    if (sheet != nullptr) {
        sheet->pictures.push_back(
            sheetPictureOf(*plan, options.marks, report, options.caption, sheet->notes));
    }
    return std::nullopt;
}

// Whether `path` names the file `batch` was read from (by a link or another spelling too): an
// output written there would replace the batch itself.
bool isBatchFile(const std::optional<struct stat> &batch, const std::string &path)
{
    struct stat output {
    };

    return batch && ::stat(path.c_str(), &output) == 0 && output.st_dev == batch->st_dev &&
           output.st_ino == batch->st_ino;
}

// The first output of a batch line that names the batch file itself, if any.
std::optional<std::string> outputOnBatch(const std::optional<struct stat> &batch,
                                         const RenderOptions &options)
{
    for (const std::optional<std::string> &path : options.outputs) {
        if (path && isBatchFile(batch, *path)) {
            return words(ToolWord::OutputIsWorksheet, {printableName(*path)});
        }
    }
    return std::nullopt;
}

// The longest line a batch may hold, in bytes (without its end). A press's options take a few
// hundred; a line longer than this is no batch of presses (a picture or /dev/zero given by
// mistake), and reading stops there rather than holding it all in memory.
constexpr std::size_t kLongestBatchLine = 1 << 20;

// Every line of the batch read from `descriptor` as it comes, each handed to `runLine` as soon as
// it is whole, until `runLine` says to stop (false). The reason, one line, when the batch cannot
// be read or holds a line longer than kLongestBatchLine (`lineNumber` counts the lines handed on);
// the lines before it have been carried out.
template <typename RunLine>
std::optional<std::string> readBatchLines(int descriptor, const std::string &name,
                                          const int &lineNumber, RunLine &runLine)
{
    LineReader reader(descriptor, kLongestBatchLine);
    std::string_view line;
    for (;;) {
        switch (reader.next(line)) {
        case LineReader::Got::Line:
            if (!runLine(line)) {
                return std::nullopt;
            }
            break;
        case LineReader::Got::End:
            return std::nullopt;
        case LineReader::Got::TooLong:
            return name + ": " +
                   words(ToolWord::LineTooLong,
                         {std::to_string(lineNumber + 1), std::to_string(kLongestBatchLine)});
        case LineReader::Got::Failed:
            return words(ToolWord::CannotRead, {name, std::strerror(reader.error())});
        }
    }
}

// The option that names `path` among a line's outputs.
std::string outputOptionOf(const RenderOptions &options, const std::string &path)
{
    for (const OutputKindRow &row : kOutputKinds) {
        if (options.output(row.kind) == path) {
            return std::string(row.option);
        }
    }
    return std::string();
}

// The output paths a line names.
std::vector<std::string> outputPathsOf(const RenderOptions &options)
{
    std::vector<std::string> paths;
    for (const std::optional<std::string> &path : options.outputs) {
        if (path) {
            paths.push_back(*path);
        }
    }
    return paths;
}

// The notes of a press on standard error, each line starting with `where` ("zorvel-render: " or
// "zorvel-render: lesson.txt:3: ").
void writeRemarks(const std::string &where, const PressRemarks &remarks)
{
    for (const std::string &note : remarks.readingNotes) {
        std::cerr << where << words(ToolWord::Note) << note << '\n';
    }
    if (remarks.message) {
        std::cerr << where << words(ToolWord::Note)
                  << words(ToolWord::EndsWithMessage, {*remarks.message}) << '\n';
    }
    if (remarks.noProperties) {
        std::cerr << where << words(ToolWord::Note) << words(ToolWord::NoProperties) << '\n';
    }
    for (const std::string &file : remarks.noSound) {
        std::cerr << where << words(ToolWord::Note) << words(ToolWord::NoSound, {file}) << '\n';
    }
}

// The line numbers as a summary names them: "3", "3 and 7", "3, 5 and 7".
std::string lineList(const std::vector<int> &lines)
{
    std::string list;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (i > 0) {
            list += i + 1 == lines.size() ? words(ToolWord::ListFinalAnd) : std::string(", ");
        }
        list += std::to_string(lines[i]);
    }
    return list;
}

// What a variant of a line must keep of the line's press with `texts` in its boxes: the press's
// case (pressCaseOf), its message (none where the line has none) and whether every box was read
// whole. Nothing when the press cannot be carried out.
std::optional<std::string> keptOfPress(const RenderOptions &options,
                                       const std::vector<std::string> &texts)
{
    RenderOptions variant = options;
    variant.texts = texts;
    std::string error;
    const std::optional<PressPlan> plan = pressPlanOf(variant, toolLocale, error, g_toolLanguage);
    if (!plan) {
        return std::nullopt;
    }
    NoSurface surface;
    const std::unique_ptr<PlotterRules> rules = makeRules(plan->window);
    const PressReport report = press(*rules, plan->buttonIndex, plan->texts, plan->locale, surface);
    return pressCaseOf(plan->window, plan->buttonIndex, report.values) + '|' + report.messageText +
           '|' + (report.readingNotes.empty() ? "whole" : "in part");
}

// A line of a batch kept for the variants of its sheet.
struct VariantLine {
    int number;
    RenderOptions options;
    std::vector<std::optional<std::vector<std::string>>> choices; // by box, from --varyN
};

// The choices of each box a line's --varyN name; the reason when one of them is not well formed.
std::optional<std::string>
choicesOfLine(const RenderOptions &options,
              std::vector<std::optional<std::vector<std::string>>> &choices)
{
    choices.assign(options.varies.size(), std::nullopt);
    std::string error;
    const std::optional<PressTarget> target = pressTargetOf(options, error, g_toolLanguage);
    for (std::size_t box = 0; box < options.varies.size(); ++box) {
        if (options.varies[box].empty()) {
            continue;
        }
        if (target && box >= formOf(target->window).fields.size()) {
            return words(ToolWord::VaryBeyondBoxes,
                         {varyOptionOf(box), std::string(formOf(target->window).className)});
        }
        choices[box] = varyChoicesOf(options.varies[box]);
        if (!choices[box]) {
            return words(ToolWord::BadVary, {varyOptionOf(box)});
        }
    }
    return std::nullopt;
}

// Whether the sheet prints anything under its cells' captions.
bool notesOf(const SheetOptions &sheet)
{
    return sheet.answerProperties || sheet.exerciseTable;
}

// The pages of every variant of the sheet, one block each: each line's boxes drawn as its
// --varyN allow, keeping its case. Notes name a line whose case no allowed values keep.
std::optional<std::string> variantBlocks(const std::vector<VariantLine> &lines,
                                         const SheetOptions &sheet, const std::string &name,
                                         PictureGui &gui, std::vector<SheetBlock> &blocks)
{
    std::vector<std::vector<std::vector<std::string>>> taken(lines.size());
    // What each line's press with given texts keeps, once per texts: a few values drawn again
    // and again cost one press each.
    std::vector<std::map<std::vector<std::string>, std::optional<std::string>>> known(lines.size());
    for (int variant = 1; variant <= sheet.variants; ++variant) {
        SheetBlock &block = blocks.emplace_back();
        block.footNote = qtText(wordsOf(
            Language::Russian, ToolWord::VariantFoot,
            {std::to_string(variant), std::to_string(sheet.variants), std::to_string(sheet.seed)}));
        for (std::size_t i = 0; i < lines.size(); ++i) {
            const VariantLine &line = lines[i];
            RenderOptions options = line.options;
            options.outputs = {};
            options.trace = false;
            const auto keptOf = [&](const std::vector<std::string> &texts) {
                const auto found = known[i].find(texts);
                if (found != known[i].end()) {
                    return found->second;
                }
                return known[i][texts] = keptOfPress(options, texts);
            };
            const std::optional<std::string> kept = keptOf(options.texts);
            const std::optional<std::vector<std::string>> texts = variantTexts(
                options.texts, line.choices, sheet.seed, variant, line.number,
                [&](const std::vector<std::string> &candidate) {
                    return keptOf(candidate) == kept;
                },
                taken[i]);
            if (texts) {
                options.texts = *texts;
                taken[i].push_back(*texts);
            } else if (std::any_of(line.choices.begin(), line.choices.end(),
                                   [](const auto &choices) { return choices.has_value(); })) {
                std::cerr << "zorvel-render: " << name << ':' << line.number << ": "
                          << words(ToolWord::Note)
                          << words(ToolWord::VariantKeepsLine, {std::to_string(variant)}) << '\n';
            }
            PressRemarks remarks;
            SheetCells cells{std::move(block.pictures), notesOf(sheet)};
            const std::optional<std::string> failed = renderPress(options, gui, &cells, remarks);
            block.pictures = std::move(cells.pictures);
            if (failed) {
                return name + ':' + std::to_string(line.number) + ": " + *failed;
            }
        }
    }
    return std::nullopt;
}

// Why a batch that starts as `start` shows is refused whole, in one line; nothing for a text.
std::optional<std::string> notTextReason(BatchStart start, const std::string &name)
{
    switch (start) {
    case BatchStart::Text:
        return std::nullopt;
    case BatchStart::Utf16:
        return words(ToolWord::BatchIsUtf16, {name, shellWord(name), shellWord(utf8NameOf(name))});
    case BatchStart::Pdf:
        return words(ToolWord::BatchNotText, {name, words(ToolWord::KindPdf)});
    case BatchStart::Image:
        return words(ToolWord::BatchNotText, {name, words(ToolWord::KindImage)});
    case BatchStart::Archive:
        return words(ToolWord::BatchNotText, {name, words(ToolWord::KindArchive)});
    }
    return std::nullopt;
}

// Every line of the batch, in order: a bad one is reported with its number and the rest are still
// carried out. A good line whose press ends with a message draws its picture all the same (a
// sheet's cell shows the message inside its frame) and a note names the line and the message;
// one summary line at the end names every such line. 0 when every line was good and drew its
// picture without a message, 1 when one was bad or ended with a message (or, see commaGroups,
// had a box read in part), 2 when the batch itself could not be read (or is no UTF-8 text) or its
// sheet was not written.
int runBatch(const BatchOptions &batch, PictureGui &gui)
{
    if (batch.locale && !localeFactsNamed(*batch.locale)) {
        return fail("zorvel-render: " + unknownLocale(*batch.locale, g_toolLanguage));
    }
    // The batch is read as it comes, from a named file as from standard input, each line carried
    // out as soon as it is whole, so that a batch fed by another program draws as it goes.
    const int descriptor =
        batch.path == "-" ? STDIN_FILENO : ::open(batch.path.c_str(), O_RDONLY | O_CLOEXEC);
    if (descriptor < 0) {
        return fail("zorvel-render: " +
                    words(ToolWord::CannotRead, {printableName(batch.path), std::strerror(errno)}));
    }
    // The batch file as it was read, when it is a file (standard input too, when it reads one): no
    // output may replace it.
    std::optional<struct stat> batchFile;
    if (struct stat read{}; ::fstat(descriptor, &read) == 0 && S_ISREG(read.st_mode)) {
        batchFile = read;
    }
    OutputFile sheetFile(outputWords());
    if (batch.sheet && isBatchFile(batchFile, batch.sheet->path)) {
        return fail("zorvel-render: " +
                    words(ToolWord::OutputIsWorksheet, {printableName(batch.sheet->path)}));
    }
    if (batch.sheet) {
        if (std::optional<std::string> failed = sheetFile.open(batch.sheet->path)) {
            return fail("zorvel-render: " + *failed);
        }
    }
    const std::string name =
        batch.path == "-" ? words(ToolWord::StandardInput) : printableName(batch.path);
    SheetCells cells;
    cells.notes = batch.sheet && notesOf(*batch.sheet);
    const std::vector<PaperPicture> &pictures = cells.pictures;
    bool lineFailed = false;
    // Set when the memory or the descriptors ran out: the batch ends at that line, with the
    // outputs of the lines before it in place and no sheet.
    bool ranOut = false;
    OutputClaims claims;
    std::vector<int> messageLines;
    const bool variants = batch.sheet && batch.sheet->variants > 0;
    std::vector<VariantLine> variantLines;
    int lineNumber = 0;
    // Without --locale, in a session that reads "," between groups of digits, a box read in part
    // is most likely a decimal comma read as a group mark ("0,5" read as 5): a run by a script
    // must not look successful.
    const bool commaGroups = !batch.locale && systemLocaleFacts().groupSeparator == ",";
    std::vector<int> readInPartLines;
    // Set when the first line shows the file to be no UTF-8 text of presses: one line says so,
    // where each of its lines would be refused on its own.
    std::optional<std::string> notText;
    const auto runLine = [&](std::string_view line) {
        ++lineNumber;
        if (lineNumber == 1) {
            notText = notTextReason(batchStartOf(line), name);
            if (notText) {
                return false;
            }
        }
        const ParsedLine parsed = parseBatchLine(line, batch);
        if (parsed.blank) {
            return true;
        }
        PressRemarks remarks;
        const std::string where =
            "zorvel-render: " + name + ':' + std::to_string(lineNumber) + ": ";
        g_where = where;
        std::optional<std::string> failed =
            !parsed.press ? parsed.error : outputOnBatch(batchFile, *parsed.press);
        std::vector<std::optional<std::vector<std::string>>> choices;
        if (!failed) {
            failed = choicesOfLine(*parsed.press, choices);
        }
        if (!failed) {
            // No line writes a file that an earlier line wrote: the earlier picture would be lost.
            const std::optional<OutputClaims::Clash> clash =
                claims.claim(outputPathsOf(*parsed.press), lineNumber);
            if (clash) {
                failed = words(ToolWord::SameFileAsLine,
                               {outputOptionOf(*parsed.press, clash->path),
                                printableName(clash->path), std::to_string(clash->line)});
            }
        }
        if (!failed) {
            try {
                failed = renderPress(*parsed.press, gui, batch.sheet ? &cells : nullptr, remarks);
            } catch (const std::bad_alloc &) {
                failed = words(ToolWord::OutOfMemory);
                ranOut = true;
            }
            ranOut = ranOut || (failed && outputsRanOutOfResources());
        }
        if (failed) {
            std::cerr << where << *failed << '\n';
            lineFailed = true;
            return !ranOut;
        }
        writeRemarks(where, remarks);
        if (remarks.message) {
            messageLines.push_back(lineNumber);
        }
        if (variants) {
            variantLines.push_back(VariantLine{lineNumber, *parsed.press, std::move(choices)});
        }
        if (commaGroups && !remarks.readingNotes.empty()) {
            readInPartLines.push_back(lineNumber);
        }
        return true;
    };
    const std::optional<std::string> unread = readBatchLines(descriptor, name, lineNumber, runLine);
    if (descriptor != STDIN_FILENO) {
        ::close(descriptor);
    }
    if (unread) {
        return fail("zorvel-render: " + *unread);
    }
    if (notText) {
        return fail("zorvel-render: " + *notText);
    }
    if (ranOut) {
        return 2;
    }
    if (!messageLines.empty()) {
        std::cerr << "zorvel-render: " << name << ": "
                  << words(messageLines.size() > 1 ? ToolWord::LinesEndWithMessage
                                                   : ToolWord::LineEndsWithMessage,
                           {lineList(messageLines)})
                  << '\n';
        lineFailed = true;
    }
    if (!readInPartLines.empty()) {
        std::cerr << "zorvel-render: " << name << ": "
                  << words(readInPartLines.size() > 1 ? ToolWord::LinesReadInPart
                                                      : ToolWord::LineReadInPart,
                           {lineList(readInPartLines)})
                  << '\n';
        lineFailed = true;
    }
    if (batch.sheet) {
        if (pictures.empty()) {
            std::cerr << "zorvel-render: "
                      << words(ToolWord::NoPictureForSheet,
                               {name, printableName(batch.sheet->path)})
                      << '\n';
            // No sheet written is status 2 however the lines went, as a sheet that failed to be
            // written.
            return 2;
        }
        gui.start();
        const SheetLayout layout = layoutOfSheet(*batch.sheet, batch.style);
        SheetStream stream(sheetFile);
        if (variants) {
            std::vector<SheetBlock> blocks;
            if (std::optional<std::string> failed =
                    variantBlocks(variantLines, *batch.sheet, name, gui, blocks)) {
                return fail("zorvel-render: " + *failed);
            }
            writeSheet(stream, blocks, layout, layout.title.value_or(QString()));
        } else {
            writeSheet(stream, pictures, layout, layout.title.value_or(QString()));
        }
        if (std::optional<std::string> failed = stream.finish()) {
            return fail("zorvel-render: " + *failed);
        }
    }
    return lineFailed ? 1 : 0;
}

// Every output is written and closed by now, and standard output and error are written
// unbuffered: what remains, the tear-down of the GUI and its font system, changes nothing outside
// the process and costs a picture a tenth of its time, so the process ends here. A sanitized
// build tears down as usual, so that its leak check sees everything.
int endNow(int status)
{
#if defined(__SANITIZE_ADDRESS__)
    return status;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
    return status;
#else
    std::_Exit(status);
#endif
#else
    std::_Exit(status);
#endif
}

// An exception that nothing catches: Qt's painters end their page again in their destructors,
// so that memory running out while a PDF is finished throws a second time during the unwinding,
// past any handler. The memory running out is said where it happened, with status 2; anything
// else aborts as it would have. Either way the named temporaries go first, and the outputs put in
// place stay.
[[noreturn]] void endOnUncaught()
{
    removeNamedTemporaries();
    try {
        if (const std::exception_ptr thrown = std::current_exception()) {
            std::rethrow_exception(thrown);
        }
    } catch (const std::bad_alloc &) {
        std::cerr << g_where << words(ToolWord::OutOfMemory) << '\n';
        std::_Exit(2);
    } catch (...) {
    }
    std::abort();
}

// The memory ran out outside any one press (starting the pictures, laying out the sheet): said,
// with status 2; the outputs put in place before stay, and those under way were discarded.
int outOfMemory()
{
    std::cerr << "zorvel-render: " << words(ToolWord::OutOfMemory) << '\n';
    return 2;
}

// The system's reasons (a full disk, a missing folder) in Russian too, where the system has the
// Russian locale, and in Cyrillic: the C library spells a translated reason in the character set
// of LC_CTYPE, and transliterates it in the C locale's ASCII. So the character set is the
// session's where that is UTF-8, or else C.UTF-8 (as Qt sets it when it starts); where neither
// exists it stays C. LC_NUMERIC is never touched, so that numbers are written as before.
void useSessionReasons()
{
    std::setlocale(LC_MESSAGES, "");
    // A locale's name ends with its character set where it has one ("ru_RU.UTF-8", "C.utf8"); a
    // name without one ("ru_RU") takes the language's older set.
    const auto isUtf8 = [](const char *name) {
        if (name == nullptr) {
            return false;
        }
        std::string set(name);
        set = set.substr(std::min(set.size(), set.find('.') + 1));
        std::erase(set, '-');
        std::transform(set.begin(), set.end(), set.begin(),
                       [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
        return set.starts_with("utf8");
    };
    if (isUtf8(std::setlocale(LC_CTYPE, ""))) {
        return;
    }
    if (isUtf8(std::setlocale(LC_CTYPE, "C.UTF-8"))) {
        return;
    }
    std::setlocale(LC_CTYPE, "C");
}

int run(int argc, char **argv)
{
    g_toolLanguage =
        sessionLanguage(std::getenv("LC_ALL"), std::getenv("LC_MESSAGES"), std::getenv("LANG"));
    if (g_toolLanguage == Language::Russian) {
        useSessionReasons();
    }
    const ParsedCall call =
        parseRenderCall(std::vector<std::string>(argv + 1, argv + argc), g_toolLanguage);
    if (!call.error.empty()) {
        return fail(call.error);
    }
    if (call.help) {
        if (std::optional<std::string> failed = writeStandardOutput(renderUsage())) {
            return fail("zorvel-render: " + *failed);
        }
        return 0;
    }
    if (call.version) {
        if (std::optional<std::string> failed =
                writeStandardOutput("zorvel-render " ZORVEL_VERSION "\n")) {
            return fail("zorvel-render: " + *failed);
        }
        return 0;
    }
    removeTemporariesOnInterrupt();
    std::set_terminate(endOnUncaught);
    PictureGui gui(argv[0]);
    int status = 0;
    if (call.batch) {
        status = runBatch(*call.batch, gui);
    } else {
        PressRemarks remarks;
        std::optional<std::string> failed;
        try {
            failed = renderPress(*call.press, gui, nullptr, remarks);
        } catch (const std::bad_alloc &) {
            failed = words(ToolWord::OutOfMemory);
        }
        if (failed) {
            status = fail("zorvel-render: " + *failed);
        } else {
            writeRemarks("zorvel-render: ", remarks);
        }
    }
    if (gui.faceMissing()) {
        status = 2;
    }
    return endNow(status);
}

} // namespace
} // namespace zorvel

int main(int argc, char **argv)
{
    if (!zorvel::holdClosedStandardStreams()) {
        return 2;
    }
    // Qt's hashes in a fixed order, so that the PDF writer lays out a sheet's fonts alike on every
    // run: the same worksheet (and the same --seed) gives the same file.
    QHashSeed::setDeterministicGlobalSeed();
    // The images of a picture are a few hundred kilobytes each: kept on the heap when freed, so
    // that the next picture of a batch reuses their pages instead of faulting in new ones.
    mallopt(M_MMAP_THRESHOLD, 64 << 20);
    mallopt(M_TRIM_THRESHOLD, 128 << 20);
    try {
        return zorvel::run(argc, argv);
    } catch (const std::bad_alloc &) {
        return zorvel::outOfMemory();
    }
}

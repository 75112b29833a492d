// zorvel-render: presses of the plotter windows, carried out by the program's own rules off the
// screen, reported as traces and pictures (PNG, SVG, PDF), one press per call or a batch file of
// them, optionally laid out on the pages of a worksheet. A trace alone starts no GUI.

#include "command_line/printable_name.h"
#include "command_line/render_options.h"
#include "command_line/tool_words.h"
#include "files/line_reader.h"
#include "files/output_claims.h"
#include "files/output_file.h"
#include "files/standard_streams.h"
#include "locale/system_locale.h"
#include "numbers/locale_table.h"
#include "paint/image_surface.h"
#include "paint/paper.h"
#include "paint/qt_text.h"
#include "plotters/picture_caption.h"
#include "plotters/press.h"
#include "plotters/press_trace.h"
#include "plotters/registry.h"
#include "surface/picture_record.h"
#include "surface/plot_surface.h"

#include <QByteArray>
#include <QFont>
#include <QGuiApplication>
#include <QImage>
#include <QLocale>
#include <QPainter>
#include <QString>

#include <cerrno>
#include <clocale>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <fcntl.h>
#include <iostream>
#include <malloc.h>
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

// The language of everything the tool says: the session's.
Language g_language = Language::English;

// Where the run stands, for a line said when it must end abruptly: "zorvel-render: " or the
// batch line's "zorvel-render: lesson.txt:3: ".
std::string g_where = "zorvel-render: ";

std::string said(Said what, std::initializer_list<std::string_view> parts = {})
{
    return wordsOf(g_language, what, parts);
}

// An output file that says its failures in the session's language.
OutputWords outputWords()
{
    return OutputWords{said(Said::CannotWrite),  said(Said::EmptyFileName),
                       said(Said::DanglingLink), said(Said::FileNotOpen),
                       said(Said::NulInName),    said(Said::PipeWithoutReader)};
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
    std::cerr << "zorvel-render: " << said(Said::CannotStartPictures, {reason}) << '\n';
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
        return said(Said::CannotWriteStandardOutput, {*failed});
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
            std::cerr << "zorvel-render: " << said(Said::Note) << said(Said::NoLabelFont) << '\n';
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

// One press, resolved: the window, the button, the texts and the locale they are read in.
struct PressPlan {
    WindowId window;
    int buttonIndex;
    std::vector<std::string> texts;
    LocaleFacts locale;
};

// The plan of a press, or the reason the options name none.
std::optional<PressPlan> planOf(const RenderOptions &options, std::string &error)
{
    const std::optional<PressTarget> target = pressTargetOf(options, error, g_language);
    if (!target) {
        return std::nullopt;
    }
    const PlotterForm &form = formOf(target->window);
    const std::optional<LocaleFacts> locale =
        options.locale ? localeFactsNamed(*options.locale) : systemLocaleFacts();
    if (!locale) {
        error = unknownLocale(*options.locale, g_language);
        return std::nullopt;
    }
    return PressPlan{target->window, target->buttonIndex,
                     std::vector<std::string>(options.texts, options.texts + form.fields.size()),
                     *locale};
}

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
                        qtText(report.messageText)};
}

PaperStyle paperStyleOf(std::optional<PictureStyle> style, PaperStyle otherwise)
{
    return !style                          ? otherwise
           : *style == PictureStyle::Print ? PaperStyle::Print
                                           : PaperStyle::Window;
}

// A sheet's pages: the pictures fill their cells, each caption after its task number, the page
// numbers at the foot.
QByteArray sheetOfBatch(std::span<const PaperPicture> pictures, const SheetOptions &options,
                        std::optional<PictureStyle> style)
{
    SheetLayout layout{options.columns, options.rows, std::nullopt};
    layout.fitCells = true;
    layout.style = paperStyleOf(style, PaperStyle::Print);
    layout.numbered = true;
    layout.pageNumbers = true;
    layout.nameLine = options.nameLine;
    layout.exercise = options.exercise;
    if (options.title) {
        layout.title = qtText(*options.title);
    }
    return sheetFile(pictures, layout, layout.title.value_or(QString()));
}

// The outputs of one press, each made before the press, so that an unwritable place fails before
// anything is drawn, and each put in place whole once it is complete.
struct Outputs {
    OutputFile png{outputWords()};
    OutputFile svg{outputWords()};
    OutputFile pdf{outputWords()};
};

std::optional<std::string> openOutputs(const RenderOptions &options, Outputs &outputs)
{
    const std::pair<const std::optional<std::string> *, OutputFile *> files[] = {
        {&options.pngPath, &outputs.png},
        {&options.svgPath, &outputs.svg},
        {&options.pdfPath, &outputs.pdf}};
    for (const auto &[path, file] : files) {
        if (*path) {
            if (std::optional<std::string> failed = file->open(**path)) {
                return failed;
            }
        }
    }
    return std::nullopt;
}

// What a press said beside its outputs, for the notes on standard error: the sentence on each box
// it did not read whole, and the message it ended with where it drew a picture (a picture on paper
// shows no message box; a trace holds the message in its last line).
struct PressNotes {
    std::vector<std::string> readingNotes;
    std::optional<std::string> message;
};

// Carries out one press and writes its outputs; with a sheet, its picture is kept for the sheet
// too. Returns the reason, one line, when the press names nothing to press or an output cannot be
// written; `notes` receives what the press said beside its outputs.
std::optional<std::string> renderPress(const RenderOptions &options, PictureGui &gui,
                                       std::vector<PaperPicture> *sheet, PressNotes &notes)
{
    std::string error;
    const std::optional<PressPlan> plan = planOf(options, error);
    if (!plan) {
        return error;
    }
    Outputs outputs;
    if (std::optional<std::string> failed = openOutputs(options, outputs)) {
        return failed;
    }
    // The one press of the call or line: into the record of its picture, which every output
    // replays, and into the trace when asked.
    const bool drawsPicture = options.drawsPicture() || sheet != nullptr;
    const auto record = std::make_shared<PictureRecord>();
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
            drawsPicture ? record.get() : nullptr);
        if (failed) {
            return failed;
        }
    } else {
        report = press(*rules, plan->buttonIndex, plan->texts, plan->locale, *record);
    }
    notes.readingNotes = report.readingNotes;
    if (!drawsPicture) {
        return std::nullopt;
    }
    if (report.message) {
        notes.message = report.messageText;
    }
    gui.start();
    const PaperPicture picture = paperOf(*plan, record, report, options.caption);
    const PaperStyle style = paperStyleOf(options.style, PaperStyle::Window);
    if (options.pngPath) {
        std::optional<QByteArray> bytes;
        if (style == PaperStyle::Print) {
            // The print style at 96 dots per inch times the scale, on white.
            QImage printed(framedWidth(picture) * options.scale,
                           framedHeight(picture) * options.scale, QImage::Format_RGB32);
            printed.fill(Qt::white);
            const int dotsPerMeter = static_cast<int>(std::lround(96 * options.scale / 0.0254));
            printed.setDotsPerMeterX(dotsPerMeter);
            printed.setDotsPerMeterY(dotsPerMeter);
            QPainter painter(&printed);
            painter.scale(options.scale, options.scale);
            paintFramedPicture(painter, picture, PaperStyle::Print);
            painter.end();
            bytes = pngFile(printed);
        } else {
            ImageSurface image(picture.widthPixels, picture.heightPixels, picture.back,
                               picture.fore, defaultLabelFont(), options.scale);
            picture.draw(image);
            bytes = pngFile(image.framed());
        }
        if (!bytes) {
            return said(Said::CannotEncode, {printableName(*options.pngPath)});
        }
        if (std::optional<std::string> failed = outputs.png.commit(bytesOf(*bytes))) {
            return failed;
        }
    }
    if (options.svgPath) {
        if (std::optional<std::string> failed =
                outputs.svg.commit(bytesOf(svgFile(picture, style)))) {
            return failed;
        }
    }
    if (options.pdfPath) {
        // The school's squared paper: one unit of the x axis --unit millimetres, and its 5 mm
        // squares through the origin; else the true size, 96 pixels to the inch.
        double mmPerPixel = 25.4 / 96.0;
        std::optional<PaperGrid> grid;
        if (const std::optional<CoordinateWindow> &window = report.coordinates) {
            const double x1 = window->x1;
            const double x2 = window->x2;
            const double y1 = window->y1;
            const double y2 = window->y2;
            if (options.unitMm && x2 != x1) {
                mmPerPixel = *options.unitMm * std::abs(x2 - x1) / picture.widthPixels;
            }
            if (options.grid && x2 != x1 && y2 != y1) {
                grid = PaperGrid{-x1 / (x2 - x1) * picture.widthPixels,
                                 -y1 / (y2 - y1) * picture.heightPixels, 5.0 / mmPerPixel};
            }
        }
        if (std::optional<std::string> failed =
                outputs.pdf.commit(bytesOf(pdfFile(picture, style, mmPerPixel, grid)))) {
            return failed;
        }
    }
    if (sheet != nullptr) {
        sheet->push_back(picture);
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
    for (const std::optional<std::string> *path :
         {&options.pngPath, &options.svgPath, &options.pdfPath}) {
        if (*path && isBatchFile(batch, **path)) {
            return said(Said::OutputIsWorksheet, {printableName(**path)});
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
                   said(Said::LineTooLong,
                        {std::to_string(lineNumber + 1), std::to_string(kLongestBatchLine)});
        case LineReader::Got::Failed:
            return said(Said::CannotRead, {name, std::strerror(reader.error())});
        }
    }
}

// The option that names `path` among a line's outputs.
std::string outputOptionOf(const RenderOptions &options, const std::string &path)
{
    return options.pngPath == path ? "--png" : options.svgPath == path ? "--svg" : "--pdf";
}

// The output paths a line names.
std::vector<std::string> outputPathsOf(const RenderOptions &options)
{
    std::vector<std::string> paths;
    for (const std::optional<std::string> *path :
         {&options.pngPath, &options.svgPath, &options.pdfPath}) {
        if (*path) {
            paths.push_back(**path);
        }
    }
    return paths;
}

// The notes of a press on standard error, each line starting with `where` ("zorvel-render: " or
// "zorvel-render: lesson.txt:3: ").
void writeNotes(const std::string &where, const PressNotes &notes)
{
    for (const std::string &note : notes.readingNotes) {
        std::cerr << where << said(Said::Note) << note << '\n';
    }
    if (notes.message) {
        std::cerr << where << said(Said::Note) << said(Said::EndsWithMessage, {*notes.message})
                  << '\n';
    }
}

// The line numbers as a summary names them: "3", "3 and 7", "3, 5 and 7".
std::string lineList(const std::vector<int> &lines)
{
    std::string list;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (i > 0) {
            list += i + 1 == lines.size() ? said(Said::And) : std::string(", ");
        }
        list += std::to_string(lines[i]);
    }
    return list;
}

// Every line of the batch, in order: a bad one is reported with its number and the rest are still
// carried out. A good line whose press ends with a message draws its picture all the same (a
// sheet's cell shows the message inside its frame) and a note names the line and the message;
// one summary line at the end names every such line. 0 when every line was good and drew its
// picture without a message, 1 when one was bad or ended with a message, 2 when the batch itself
// could not be read or its sheet not written.
int runBatch(const BatchOptions &batch, PictureGui &gui)
{
    if (batch.locale && !localeFactsNamed(*batch.locale)) {
        return fail("zorvel-render: " + unknownLocale(*batch.locale, g_language));
    }
    // The batch is read as it comes, from a named file as from standard input, each line carried
    // out as soon as it is whole, so that a batch fed by another program draws as it goes.
    const int descriptor =
        batch.path == "-" ? STDIN_FILENO : ::open(batch.path.c_str(), O_RDONLY | O_CLOEXEC);
    if (descriptor < 0) {
        return fail("zorvel-render: " +
                    said(Said::CannotRead, {printableName(batch.path), std::strerror(errno)}));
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
                    said(Said::OutputIsWorksheet, {printableName(batch.sheet->path)}));
    }
    if (batch.sheet) {
        if (std::optional<std::string> failed = sheetFile.open(batch.sheet->path)) {
            return fail("zorvel-render: " + *failed);
        }
    }
    const std::string name =
        batch.path == "-" ? said(Said::StandardInput) : printableName(batch.path);
    std::vector<PaperPicture> pictures;
    bool lineFailed = false;
    // Set when the memory or the descriptors ran out: the batch ends at that line, with the
    // outputs of the lines before it in place and no sheet.
    bool ranOut = false;
    OutputClaims claims;
    std::vector<int> messageLines;
    int lineNumber = 0;
    const auto runLine = [&](std::string_view line) {
        ++lineNumber;
        const ParsedLine parsed = parseBatchLine(line, batch);
        if (parsed.blank) {
            return true;
        }
        PressNotes notes;
        const std::string where =
            "zorvel-render: " + name + ':' + std::to_string(lineNumber) + ": ";
        g_where = where;
        std::optional<std::string> failed =
            !parsed.press ? parsed.error : outputOnBatch(batchFile, *parsed.press);
        if (!failed) {
            // No line writes a file that an earlier line wrote: the earlier picture would be lost.
            const std::optional<OutputClaims::Clash> clash =
                claims.claim(outputPathsOf(*parsed.press), lineNumber);
            if (clash) {
                failed = said(Said::SameFileAsLine,
                              {outputOptionOf(*parsed.press, clash->path),
                               printableName(clash->path), std::to_string(clash->line)});
            }
        }
        if (!failed) {
            try {
                failed = renderPress(*parsed.press, gui, batch.sheet ? &pictures : nullptr, notes);
            } catch (const std::bad_alloc &) {
                failed = said(Said::OutOfMemory);
                ranOut = true;
            }
            ranOut = ranOut || (failed && outputsRanOutOfResources());
        }
        if (failed) {
            std::cerr << where << *failed << '\n';
            lineFailed = true;
            return !ranOut;
        }
        writeNotes(where, notes);
        if (notes.message) {
            messageLines.push_back(lineNumber);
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
    if (ranOut) {
        return 2;
    }
    if (!messageLines.empty()) {
        std::cerr << "zorvel-render: " << name << ": "
                  << said(messageLines.size() > 1 ? Said::LinesEndWithMessage
                                                  : Said::LineEndsWithMessage,
                          {lineList(messageLines)})
                  << '\n';
        lineFailed = true;
    }
    if (batch.sheet) {
        if (pictures.empty()) {
            std::cerr << "zorvel-render: "
                      << said(Said::NoPictureForSheet, {name, printableName(batch.sheet->path)})
                      << '\n';
            return lineFailed ? 1 : 2;
        }
        gui.start();
        if (std::optional<std::string> failed =
                sheetFile.commit(bytesOf(sheetOfBatch(pictures, *batch.sheet, batch.style)))) {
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
        std::cerr << g_where << said(Said::OutOfMemory) << '\n';
        std::_Exit(2);
    } catch (...) {
    }
    std::abort();
}

// The memory ran out outside any one press (starting the pictures, laying out the sheet): said,
// with status 2; the outputs put in place before stay, and those under way were discarded.
int outOfMemory()
{
    std::cerr << "zorvel-render: " << said(Said::OutOfMemory) << '\n';
    return 2;
}

int run(int argc, char **argv)
{
    g_language =
        sessionLanguage(std::getenv("LC_ALL"), std::getenv("LC_MESSAGES"), std::getenv("LANG"));
    // The system's reasons (a full disk, a missing folder) in Russian too, where the system has
    // the Russian locale; only the messages' category, so that numbers are written as before.
    if (g_language == Language::Russian) {
        std::setlocale(LC_MESSAGES, "");
    }
    const ParsedCall call =
        parseRenderCall(std::vector<std::string>(argv + 1, argv + argc), g_language);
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
        PressNotes notes;
        std::optional<std::string> failed;
        try {
            failed = renderPress(*call.press, gui, nullptr, notes);
        } catch (const std::bad_alloc &) {
            failed = said(Said::OutOfMemory);
        }
        if (failed) {
            status = fail("zorvel-render: " + *failed);
        } else {
            writeNotes("zorvel-render: ", notes);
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

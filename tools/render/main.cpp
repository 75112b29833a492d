// zorvel-render: presses of the plotter windows, carried out by the program's own rules off the
// screen, reported as traces and pictures (PNG, SVG, PDF), one press per call or a batch file of
// them, optionally laid out on the pages of a worksheet. A trace alone starts no GUI.

#include "app/system_locale.h"
#include "plotters/picture_caption.h"
#include "plotters/press.h"
#include "plotters/press_trace.h"
#include "plotters/registry.h"
#include "surface/image_surface.h"
#include "surface/output_file.h"
#include "surface/paper.h"
#include "surface/plot_surface.h"
#include "surface/qt_text.h"
#include "tools/render/render_options.h"

#include <QByteArray>
#include <QFont>
#include <QGuiApplication>
#include <QLocale>
#include <QString>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <malloc.h>
#include <memory>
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

int fail(const std::string &line)
{
    std::cerr << line << '\n';
    return 2;
}

// Qt's own notes (a runtime folder it defaults, a warning from an image codec) are not the tool's
// to report: standard error carries only the tool's lines about calls and outputs that failed.
void keepQtQuiet(QtMsgType type, const QMessageLogContext &, const QString &message)
{
    if (type == QtFatalMsg) {
        std::cerr << message.toStdString() << '\n';
    }
}

// Standard output, written whole; the reason when it cannot be.
std::optional<std::string> writeStandardOutput(std::string_view bytes)
{
    if (std::optional<std::string> failed = writeWhole(STDOUT_FILENO, bytes)) {
        return "cannot write to standard output: " + *failed;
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
    }

private:
    char *m_programName;
    char m_platformOption[10] = "-platform";
    char m_platform[10] = "offscreen";
    char *m_argv[4] = {m_programName, m_platformOption, m_platform, nullptr};
    int m_argc = 3;
    std::unique_ptr<QGuiApplication> m_application;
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
    const std::optional<PressTarget> target = pressTargetOf(options, error);
    if (!target) {
        return std::nullopt;
    }
    const PlotterForm &form = formOf(target->window);
    const LocaleFacts locale =
        options.locale ? localeFactsOf(QLocale(qtText(*options.locale))) : systemLocaleFacts();
    return PressPlan{target->window, target->buttonIndex,
                     std::vector<std::string>(options.texts, options.texts + form.fields.size()),
                     locale};
}

// The picture of a press for paper: each drawing is a press of its own on fresh rules, as a
// window just opened would carry it out. The default colour scheme: the back colour white, the
// fore colour black. Each drawing leaves the message its press ended with in `message`, if given.
PaperPicture paperOf(const PressPlan &plan,
                     std::shared_ptr<std::optional<std::string>> message = nullptr)
{
    const PlotterForm &form = formOf(plan.window);
    return PaperPicture{drawingWidthPixels(form),
                        drawingHeightPixels(form),
                        QColor(Qt::white),
                        QColor(Qt::black),
                        [plan, message](PlotSurface &surface) {
                            std::unique_ptr<PlotterRules> rules = makeRules(plan.window);
                            const PressReport report =
                                press(*rules, plan.buttonIndex, plan.texts, plan.locale, surface);
                            if (message) {
                                *message = report.message
                                               ? std::optional<std::string>(report.messageText)
                                               : std::nullopt;
                            }
                        },
                        qtText(pictureCaption(form, plan.buttonIndex, plan.texts))};
}

QByteArray sheetOfBatch(std::span<const PaperPicture> pictures, const SheetOptions &options)
{
    SheetLayout layout{options.columns, options.rows, std::nullopt};
    if (options.title) {
        layout.title = qtText(*options.title);
    }
    return sheetFile(pictures, layout, layout.title.value_or(QString()));
}

// A surface that keeps nothing: the press is run on it only for the message it ends with.
class UnseenSurface final : public PlotSurface
{
public:
    void Cls() override {}

    void Scale(float, float, float, float) override {}

    void Line(float, float, float, float) override {}

    void PSet(float, float, ColourValue) override {}

    void Print(std::string_view) override {}

    void PSetRun(std::span<const CurvePoint>, ColourValue) override {}
};

// The message box text a press ends with, or nothing when it ends without one.
std::optional<std::string> messageOf(const PressPlan &plan)
{
    UnseenSurface unseen;
    const PressReport report =
        press(*makeRules(plan.window), plan.buttonIndex, plan.texts, plan.locale, unseen);
    if (!report.message) {
        return std::nullopt;
    }
    return report.messageText;
}

// The outputs of one press, each made before the press, so that an unwritable place fails before
// anything is drawn, and each put in place whole once it is complete.
struct Outputs {
    OutputFile png;
    OutputFile svg;
    OutputFile pdf;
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

// Carries out one press and writes its outputs; with a sheet, its picture is kept for the sheet
// too. Returns the reason, one line, when the press names nothing to press or an output cannot be
// written. When `message` is given and the press draws a picture, it receives the message the
// press ended with, if any: a picture on paper shows no message box.
std::optional<std::string> renderPress(const RenderOptions &options, PictureGui &gui,
                                       std::vector<PaperPicture> *sheet,
                                       std::optional<std::string> *message = nullptr)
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
    if (options.trace) {
        // Written as it is formed, a piece at a time. The first write that fails is the press's
        // failure: nothing more is written after it, so what stands on standard output is the
        // trace's beginning, never a trace with a gap.
        std::optional<std::string> failed;
        pressTrace(*makeRules(plan->window), plan->buttonIndex, plan->texts, plan->locale,
                   [&failed](std::string_view piece) {
                       if (!failed) {
                           failed = writeStandardOutput(piece);
                       }
                   });
        if (failed) {
            return failed;
        }
    }
    if (!options.drawsPicture() && sheet == nullptr) {
        return std::nullopt;
    }
    gui.start();
    // The message of the press, known once its picture is drawn for a file.
    const auto drawnMessage = std::make_shared<std::optional<std::string>>();
    const PaperPicture picture = paperOf(*plan, drawnMessage);
    if (options.pngPath) {
        ImageSurface image(picture.widthPixels, picture.heightPixels, picture.back, picture.fore,
                           defaultLabelFont(), options.scale);
        picture.draw(image);
        const std::optional<QByteArray> bytes = pngFile(image.framed());
        if (!bytes) {
            return "cannot encode the picture for " + printableName(*options.pngPath);
        }
        if (std::optional<std::string> failed = outputs.png.commit(bytesOf(*bytes))) {
            return failed;
        }
    }
    if (options.svgPath) {
        if (std::optional<std::string> failed = outputs.svg.commit(bytesOf(svgFile(picture)))) {
            return failed;
        }
    }
    if (options.pdfPath) {
        if (std::optional<std::string> failed = outputs.pdf.commit(bytesOf(pdfFile(picture)))) {
            return failed;
        }
    }
    if (sheet != nullptr) {
        sheet->push_back(paperOf(*plan));
    }
    if (message != nullptr) {
        *message = options.drawsPicture() ? *drawnMessage : messageOf(*plan);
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
            return "cannot write " + printableName(**path) + ": it is the batch file itself";
        }
    }
    return std::nullopt;
}

// The whole text of the batch file, or of standard input for "-".
std::optional<std::string> readBatch(const std::string &path, std::string &error)
{
    const bool standardInput = path == "-";
    FILE *file = standardInput ? stdin : std::fopen(path.c_str(), "rb");
    if (file == nullptr) {
        error = "cannot read " + printableName(path) + ": " + std::strerror(errno);
        return std::nullopt;
    }
    std::string text;
    char buffer[65536];
    std::size_t n = 0;
    while ((n = std::fread(buffer, 1, sizeof buffer, file)) > 0) {
        text.append(buffer, n);
    }
    const bool failed = std::ferror(file) != 0;
    const int readError = errno;
    if (!standardInput) {
        std::fclose(file);
    }
    if (failed) {
        error = "cannot read " + printableName(path) + ": " + std::strerror(readError);
        return std::nullopt;
    }
    return text;
}

// Every line of the batch, in order: a bad one is reported with its number and the rest are still
// carried out. A good line whose press ends with a message draws its picture all the same, and a
// note names the line and the message; a press never fails the batch. 0 when every line was good, 1
// when one was not, 2 when the batch itself could not be read or its sheet not written.
int runBatch(const BatchOptions &batch, PictureGui &gui)
{
    std::string error;
    const std::optional<std::string> text = readBatch(batch.path, error);
    if (!text) {
        return fail("zorvel-render: " + error);
    }
    // The batch file as it was read, when it is a file: no output may replace it.
    std::optional<struct stat> batchFile;
    if (struct stat read{};
        batch.path != "-" && ::stat(batch.path.c_str(), &read) == 0 && S_ISREG(read.st_mode)) {
        batchFile = read;
    }
    OutputFile sheetFile;
    if (batch.sheet && isBatchFile(batchFile, batch.sheet->path)) {
        return fail("zorvel-render: cannot write " + printableName(batch.sheet->path) +
                    ": it is the batch file itself");
    }
    if (batch.sheet) {
        if (std::optional<std::string> failed = sheetFile.open(batch.sheet->path)) {
            return fail("zorvel-render: " + *failed);
        }
    }
    const std::string name = batch.path == "-" ? "standard input" : printableName(batch.path);
    std::vector<PaperPicture> pictures;
    bool lineFailed = false;
    int lineNumber = 0;
    std::size_t start = 0;
    while (start < text->size()) {
        std::size_t end = text->find('\n', start);
        if (end == std::string::npos) {
            end = text->size();
        }
        const std::string_view line(text->data() + start, end - start);
        start = end + 1;
        ++lineNumber;
        const ParsedLine parsed = parseBatchLine(line, batch);
        if (parsed.blank) {
            continue;
        }
        std::optional<std::string> message;
        std::optional<std::string> failed =
            !parsed.press ? parsed.error : outputOnBatch(batchFile, *parsed.press);
        if (!failed) {
            failed = renderPress(*parsed.press, gui, batch.sheet ? &pictures : nullptr, &message);
        }
        if (failed) {
            std::cerr << "zorvel-render: " << name << ':' << lineNumber << ": " << *failed << '\n';
            lineFailed = true;
        } else if (message) {
            std::cerr << "zorvel-render: " << name << ':' << lineNumber
                      << ": note: the press ends with the message «" << *message << "»\n";
        }
    }
    if (batch.sheet) {
        if (pictures.empty()) {
            std::cerr << "zorvel-render: " << name << " gives no picture for the sheet "
                      << printableName(batch.sheet->path) << '\n';
            return lineFailed ? 1 : 2;
        }
        gui.start();
        if (std::optional<std::string> failed =
                sheetFile.commit(bytesOf(sheetOfBatch(pictures, *batch.sheet)))) {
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

int run(int argc, char **argv)
{
    const ParsedCall call = parseRenderCall(std::vector<std::string>(argv + 1, argv + argc));
    if (!call.error.empty()) {
        return fail(call.error);
    }
    if (call.help) {
        if (std::optional<std::string> failed = writeStandardOutput(renderUsage())) {
            return fail("zorvel-render: " + *failed);
        }
        return 0;
    }
    removeTemporariesOnInterrupt();
    PictureGui gui(argv[0]);
    int status = 0;
    if (call.batch) {
        status = runBatch(*call.batch, gui);
    } else if (std::optional<std::string> failed = renderPress(*call.press, gui, nullptr)) {
        status = fail("zorvel-render: " + *failed);
    }
    return endNow(status);
}

} // namespace
} // namespace zorvel

int main(int argc, char **argv)
{
    // The images of a picture are a few hundred kilobytes each: kept on the heap when freed, so
    // that the next picture of a batch reuses their pages instead of faulting in new ones.
    mallopt(M_MMAP_THRESHOLD, 64 << 20);
    mallopt(M_TRIM_THRESHOLD, 128 << 20);
    return zorvel::run(argc, argv);
}

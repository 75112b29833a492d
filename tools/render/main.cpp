// zorvel-render: one press of one plotter window, carried out by the program's own rules on an
// off-screen surface, reported as a trace and/or a PNG picture. The trace alone starts no GUI.

#include "app/system_locale.h"
#include "plotters/press.h"
#include "plotters/press_trace.h"
#include "plotters/registry.h"
#include "surface/image_surface.h"
#include "surface/qt_text.h"
#include "tools/render/output_file.h"
#include "tools/render/render_options.h"

#include <QBuffer>
#include <QByteArray>
#include <QFont>
#include <QGuiApplication>
#include <QImageWriter>
#include <QLocale>
#include <QString>

#include <iostream>
#include <memory>
#include <unistd.h>
#include <vector>

namespace zorvel
{
namespace
{

// The buttonIndex of a build button of the form, if `button` names one.
std::optional<int> buttonIndexOf(const PlotterForm &form, std::string_view button)
{
    const ControlForm *control = findControl(form, button);
    if (control == nullptr || control->kind != ControlKind::BuildButton) {
        return std::nullopt;
    }
    return control->buttonIndex;
}

int fail(const std::string &line)
{
    std::cerr << line << '\n';
    return 2;
}

// The PNG file of a picture, encoded in memory: the encoder never meets a failing write (which
// would make it print a warning of its own and leave its buffers behind), and the file is written
// in one piece afterwards.
std::optional<QByteArray> pngOf(const QImage &picture)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "PNG");
    if (!writer.write(picture)) {
        return std::nullopt;
    }
    return bytes;
}

// Qt's own notes (a runtime folder it defaults, a warning from an image codec) are not the tool's
// to report: standard error carries only the tool's one line when a call fails.
void keepQtQuiet(QtMsgType type, const QMessageLogContext &, const QString &message)
{
    if (type == QtFatalMsg) {
        std::cerr << message.toStdString() << '\n';
    }
}

// Standard output, written whole; the one line to report when it cannot be.
std::optional<std::string> writeStandardOutput(std::string_view bytes)
{
    if (std::optional<std::string> failed = writeWhole(STDOUT_FILENO, bytes)) {
        return "zorvel-render: cannot write to standard output: " + *failed;
    }
    return std::nullopt;
}

int run(int argc, char **argv)
{
    const ParsedOptions parsed =
        parseRenderOptions(std::vector<std::string>(argv + 1, argv + argc));
    if (!parsed.options) {
        return fail(parsed.error);
    }
    const RenderOptions &options = *parsed.options;
    if (options.help) {
        if (std::optional<std::string> failed = writeStandardOutput(renderUsage())) {
            return fail(*failed);
        }
        return 0;
    }
    const std::optional<WindowId> window = windowNamed(options.window);
    if (!window) {
        return fail("zorvel-render: unknown window " + options.window);
    }
    const PlotterForm &form = formOf(*window);
    const std::optional<int> buttonIndex = buttonIndexOf(form, options.button);
    if (!buttonIndex) {
        return fail("zorvel-render: " + options.window + " has no build button " + options.button);
    }
    // The picture's file is made before the press, so that an unwritable place fails at once.
    OutputFile png;
    if (options.pngPath) {
        if (std::optional<std::string> failed = png.open(*options.pngPath)) {
            return fail("zorvel-render: " + *failed);
        }
    }
    const LocaleFacts locale =
        options.locale ? localeFactsOf(QLocale(qtText(*options.locale))) : systemLocaleFacts();

    // Only a picture needs the GUI: fonts for the labels. It never needs a window system, so the
    // offscreen platform is named on the application's own command line, which outweighs any
    // platform the environment names (a desktop session's QT_QPA_PLATFORM=wayland, say).
    std::unique_ptr<QGuiApplication> application;
    std::unique_ptr<ImageSurface> image;
    char platformOption[] = "-platform";
    char platform[] = "offscreen";
    char *qtArgv[] = {argv[0], platformOption, platform, nullptr};
    int qtArgc = 3;
    if (options.pngPath) {
        qInstallMessageHandler(keepQtQuiet);
        application = std::make_unique<QGuiApplication>(qtArgc, qtArgv);
        // The default colour scheme: both surface back colours are white, the fore colour black.
        image = std::make_unique<ImageSurface>(drawingWidthPixels(form), drawingHeightPixels(form),
                                               QColor(Qt::white), QColor(Qt::black),
                                               defaultLabelFont(), options.scale);
    }

    // Each output is drawn by a press of its own on fresh rules, as a window just opened would
    // carry it out, so that the picture and the trace are the same press.
    const std::vector<std::string> texts(options.texts, options.texts + form.fields.size());
    if (options.trace) {
        const std::string trace = pressTrace(*makeRules(*window), *buttonIndex, texts, locale);
        if (std::optional<std::string> failed = writeStandardOutput(trace)) {
            return fail(*failed);
        }
    }
    if (image) {
        std::unique_ptr<PlotterRules> rules = makeRules(*window);
        press(*rules, *buttonIndex, texts, locale, *image);
    }
    if (image) {
        const std::optional<QByteArray> bytes = pngOf(image->framed());
        if (!bytes) {
            return fail("zorvel-render: cannot encode the picture for " +
                        printableName(*options.pngPath));
        }
        if (std::optional<std::string> failed = png.commit(
                std::string_view(bytes->constData(), static_cast<std::size_t>(bytes->size())))) {
            return fail("zorvel-render: " + *failed);
        }
    }
    return 0;
}

} // namespace
} // namespace zorvel

int main(int argc, char **argv)
{
    return zorvel::run(argc, argv);
}

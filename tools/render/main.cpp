// zorvel-render: one press of one plotter window, carried out by the program's own rules on an
// off-screen surface, reported as a trace and/or a PNG picture. The trace alone starts no GUI.

#include "app/system_locale.h"
#include "plotters/press.h"
#include "plotters/press_trace.h"
#include "plotters/registry.h"
#include "surface/image_surface.h"
#include "surface/qt_text.h"
#include "tools/render/render_options.h"

#include <QFont>
#include <QGuiApplication>
#include <QLocale>
#include <QString>

#include <cstdio>
#include <fstream>
#include <iostream>
#include <memory>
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

int run(int argc, char **argv)
{
    const ParsedOptions parsed =
        parseRenderOptions(std::vector<std::string>(argv + 1, argv + argc));
    if (!parsed.options) {
        return fail(parsed.error);
    }
    const RenderOptions &options = *parsed.options;
    if (options.help) {
        const std::string_view usage = renderUsage();
        std::fwrite(usage.data(), 1, usage.size(), stdout);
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
    if (options.pngPath) {
        std::ofstream probe(*options.pngPath, std::ios::binary | std::ios::app);
        if (!probe) {
            return fail("zorvel-render: cannot write " + *options.pngPath);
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
        std::fwrite(trace.data(), 1, trace.size(), stdout);
        std::fflush(stdout);
    }
    if (image) {
        std::unique_ptr<PlotterRules> rules = makeRules(*window);
        press(*rules, *buttonIndex, texts, locale, *image);
    }
    if (image && !image->framed().save(qtText(*options.pngPath), "PNG")) {
        return fail("zorvel-render: cannot write " + *options.pngPath);
    }
    return 0;
}

} // namespace
} // namespace zorvel

int main(int argc, char **argv)
{
    return zorvel::run(argc, argv);
}

// zorvel-render: one press of one plotter window, carried out by the program's own rules on an
// off-screen surface, reported as a trace and/or a PNG picture. The trace alone starts no GUI.

#include "app/system_locale.h"
#include "plotters/press.h"
#include "plotters/registry.h"
#include "surface/image_surface.h"
#include "surface/trace_surface.h"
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

// Hands every operation to both surfaces, so that the trace and the picture are one press.
class TeeSurface final : public PlotSurface
{
public:
    TeeSurface(PlotSurface &first, PlotSurface *second) : m_first(first), m_second(second) {}

    void Cls() override
    {
        m_first.Cls();
        if (m_second) {
            m_second->Cls();
        }
    }

    void Scale(float x1, float y1, float x2, float y2) override
    {
        m_first.Scale(x1, y1, x2, y2);
        if (m_second) {
            m_second->Scale(x1, y1, x2, y2);
        }
    }

    void Line(float x1, float y1, float x2, float y2) override
    {
        m_first.Line(x1, y1, x2, y2);
        if (m_second) {
            m_second->Line(x1, y1, x2, y2);
        }
    }

    void PSet(float x, float y, ColourValue colour) override
    {
        m_first.PSet(x, y, colour);
        if (m_second) {
            m_second->PSet(x, y, colour);
        }
    }

    void Print(std::string_view text) override
    {
        m_first.Print(text);
        if (m_second) {
            m_second->Print(text);
        }
    }

private:
    PlotSurface &m_first;
    PlotSurface *m_second;
};

// The build index of a build button of the form, if `button` names one.
std::optional<int> buildOf(const PlotterForm &form, std::string_view button)
{
    const ControlForm *control = findControl(form, button);
    if (control == nullptr || control->kind != ControlKind::BuildButton) {
        return std::nullopt;
    }
    return control->build;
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
    std::unique_ptr<PlotterRules> rules = makeRules(*window);
    const PlotterForm &form = rules->form();
    const std::optional<int> build = buildOf(form, options.button);
    if (!build) {
        return fail("zorvel-render: " + options.window + " has no build button " + options.button);
    }
    if (options.pngPath) {
        std::ofstream probe(*options.pngPath, std::ios::binary | std::ios::app);
        if (!probe) {
            return fail("zorvel-render: cannot write " + *options.pngPath);
        }
    }
    const LocaleFacts locale = options.locale
                                   ? localeFactsOf(QLocale(QString::fromStdString(*options.locale)))
                                   : systemLocaleFacts();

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

    // The trace is recorded only when it is asked for: formatting a line per point would cost a
    // picture of the power window more than drawing it.
    TraceSurface trace;
    TeeSurface tee(trace, image.get());
    PlotSurface &surface = options.trace || !image ? static_cast<PlotSurface &>(tee) : *image;
    std::vector<std::string> texts(options.texts, options.texts + form.fields.size());
    pressAndTell(*rules, *build, texts, locale, surface, trace);

    if (options.trace) {
        std::fwrite(trace.text().data(), 1, trace.text().size(), stdout);
        std::fflush(stdout);
    }
    if (image && !image->framed().save(QString::fromStdString(*options.pngPath), "PNG")) {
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

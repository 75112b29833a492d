// zorvel-render.js: the trace of one press under node, by the browser edition's build of the
// core, for checking it against the desktop's zorvel-render --trace. It takes the same options;
// pictures (--png) are the desktop tool's, and the key points' marks (--marks), the properties
// (--properties) and the sound (--wav) come from the call's one press by the same core, so that
// their bytes can be checked against the desktop's. The locale facts come from the JavaScript
// engine's Intl, as the page takes them, for the --locale name or else the environment's locale.
//
// `zorvel-render.js --presses` carries out many presses in one process, for the parity test: each
// line of the standard input is one press, "WINDOW\tBUTTON\tLOCALE\tTEXT1\tTEXT2…", a text for
// each box of the window in its field order (a missing one is empty; the fields after the window's
// boxes, such as a golden list's digest, are not read), and for each the output is "Trace BYTES\n"
// and then the trace (BYTES long; "Trace -1\n" alone for a press that cannot be carried out).

#include "command_line/render_options.h"
#include "command_line/window_name.h"
#include "numbers/locale_table.h"
#include "plotters/press_files.h"
#include "plotters/press_trace.h"
#include "plotters/properties/function_properties.h"
#include "plotters/registry.h"

#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <string>
#include <string_view>
#include <vector>

// Writes the name of the environment's locale for numbers (LC_ALL, LC_NUMERIC or LANG, as the
// desktop's Qt takes it) into the buffer (node_locale.js).
extern "C" void zorvel_environment_locale(char *name, int room);

namespace zorvel
{
namespace
{

int fail(const std::string &line)
{
    std::cerr << line << '\n';
    return 2;
}

// The facts of the --locale named, from the core's table as the desktop's zorvel-render takes
// them: a name the table does not know is refused, and the environment's locale, which nobody
// chose on the command line, reads as C when the table does not know it.
std::optional<LocaleFacts> localeFacts(const std::optional<std::string> &name)
{
    if (name) {
        return localeFactsNamed(*name);
    }
    char environment[256] = {};
    zorvel_environment_locale(environment, sizeof environment);
    return localeFactsNamed(environment).value_or(pointLocale());
}

// The trace of a press as the options describe it, or nothing and the reason in `error`.
std::optional<std::string> traceOf(const RenderOptions &options, std::string &error)
{
    const std::optional<PressPlan> plan = pressPlanOf(options, localeFacts, error);
    if (!plan) {
        return std::nullopt;
    }
    return pressTrace(*makeRules(plan->window), plan->buttonIndex, plan->texts, plan->locale);
}

// The press's own files (the sound), from the report of the press `plan` describes, each
// written to a file beside it and renamed into place once it is whole; the reason when one cannot
// be, and a note when the press drew no curve.
std::optional<std::string> writePressFiles(const RenderOptions &options, const PressPlan &plan,
                                           const PressReport &report)
{
    for (const OutputKindRow &row : kOutputKinds) {
        const std::optional<std::string> &path = options.output(row.kind);
        if (row.source != OutputSource::Press || !path) {
            continue;
        }
        const std::optional<std::string> bytes =
            pressFile(row.kind, formOf(plan.window), plan.buttonIndex, report, plan.locale,
                      soundSettingsOf(options.soundSeconds, options.wholeTicks));
        if (!bytes) {
            std::cerr << "zorvel-render: note: "
                      << wordsOf(Language::English, ToolWord::NoSound, {*path}) << '\n';
            continue;
        }
        const std::string part = *path + ".part";
        std::FILE *file = std::fopen(part.c_str(), "wb");
        const bool written =
            file != nullptr && std::fwrite(bytes->data(), 1, bytes->size(), file) == bytes->size();
        const bool closed = file != nullptr && std::fclose(file) == 0;
        if (!written || !closed || std::rename(part.c_str(), path->c_str()) != 0) {
            std::remove(part.c_str());
            return "cannot write " + *path;
        }
    }
    return std::nullopt;
}

int runPresses()
{
    std::string line;
    while (std::getline(std::cin, line)) {
        std::vector<std::string> fields;
        std::size_t start = 0;
        for (std::size_t tab = line.find('\t'); tab != std::string::npos;
             tab = line.find('\t', start)) {
            fields.push_back(line.substr(start, tab - start));
            start = tab + 1;
        }
        fields.push_back(line.substr(start));
        if (fields.size() < 3) {
            fields.resize(3);
        }
        RenderOptions options;
        options.window = fields[0];
        options.button = fields[1];
        options.locale = fields[2];
        // The window's boxes only: what stands after them is not a box's text.
        if (const std::optional<WindowId> window = windowOfName(options.window)) {
            const std::size_t boxes = formOf(*window).fields.size();
            for (std::size_t i = 0; i < boxes; ++i) {
                options.texts.push_back(3 + i < fields.size() ? fields[3 + i] : std::string());
            }
        }
        std::string error;
        const std::optional<std::string> trace = traceOf(options, error);
        const std::string header =
            "Trace " + (trace ? std::to_string(trace->size()) : std::string("-1")) + "\n";
        std::fwrite(header.data(), 1, header.size(), stdout);
        if (trace) {
            std::fwrite(trace->data(), 1, trace->size(), stdout);
        }
    }
    std::fflush(stdout);
    return 0;
}

int run(int argc, char **argv)
{
    if (argc == 2 && std::string_view(argv[1]) == "--presses") {
        return runPresses();
    }
    const ParsedCall parsed = parseRenderCall(std::vector<std::string>(argv + 1, argv + argc));
    if (!parsed.error.empty()) {
        return fail(parsed.error);
    }
    if (parsed.help) {
        const std::string_view usage = renderUsage();
        std::fwrite(usage.data(), 1, usage.size(), stdout);
        return 0;
    }
    if (!parsed.press) {
        return fail("zorvel-render: batches and sheets are the desktop's zorvel-render's");
    }
    const RenderOptions &options = *parsed.press;
    if (options.drawsPicture()) {
        return fail("zorvel-render: pictures are drawn by the desktop's zorvel-render");
    }
    std::string error;
    const std::optional<PressPlan> plan = pressPlanOf(options, localeFacts, error);
    if (!plan) {
        return fail("zorvel-render: " + error);
    }
    // The call's one press: its trace, with the key points' marks after it where asked, and the
    // report that the sound and the properties are written from. The files are written first; a
    // file that cannot be fails the call before anything stands on standard output.
    std::string out;
    const PressReport report = pressTrace(
        *makeRules(plan->window), plan->buttonIndex, plan->texts, plan->locale,
        [&](std::string_view piece) {
            if (options.trace) {
                out += piece;
            }
        },
        nullptr, options.marks);
    if (const std::optional<std::string> failed = writePressFiles(options, *plan, report)) {
        return fail("zorvel-render: " + *failed);
    }
    if (options.properties) {
        if (report.properties) {
            out += propertiesText(*report.properties);
        } else {
            std::cerr << "zorvel-render: note: "
                      << wordsOf(Language::English, ToolWord::NoProperties) << '\n';
        }
    }
    std::fwrite(out.data(), 1, out.size(), stdout);
    std::fflush(stdout);
    return 0;
}

} // namespace
} // namespace zorvel

int main(int argc, char **argv)
{
    return zorvel::run(argc, argv);
}

/*
 * Prepares the same function plots for zorvel-render and for gnuplot and registers the commands
 * that draw them, so that the two can be timed side by side. Each press is first run once with a
 * trace, and the coordinate window and point count read from it go into the gnuplot script. The
 * batch files and scripts are written into a scratch folder before the commands naming them are
 * registered. Sheets, exercises, variants and single pictures reuse the same presses. An empty
 * returned string means success; any other text says why registration stopped.
 */
#include "bench/paper.h"

#include "process/process_run.h"

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <unistd.h>

namespace zorvel::bench
{
namespace
{

// A press of the batches: the window, the button, the texts (read with the C locale), and the
// function gnuplot draws for it in the same coefficients.
struct PaperPress {
    const char *window;
    // Picks the curve where a window has several: for Trigonometr, Command1 is paired with sin,
    // Command2 with cos and Command3 with tan.
    const char *button;
    std::vector<std::string> texts;
    // Written by hand beside the texts and not checked against them, so a changed coefficient has
    // to be changed in both.
    std::string function;
};

// The table holds 30 presses. registerPaperBenchmarks indexes it up to kPaperBatch - 1, so it must
// never have fewer entries than kPaperBatch.
std::vector<PaperPress> variedPresses()
{
    return {
        {"Constanta", "Command1", {"3"}, "3"},
        {"Constanta", "Command1", {"-5"}, "-5"},
        {"Constanta", "Command1", {"10"}, "10"},
        {"Linia", "Command1", {"1", "2"}, "1*x+2"},
        {"Linia", "Command1", {"-0.5", "3"}, "-0.5*x+3"},
        {"Linia", "Command1", {"2", "-1"}, "2*x-1"},
        {"Linia", "Command1", {"0.25", "0"}, "0.25*x"},
        {"Linia", "Command1", {"3", "1"}, "3*x+1"},
        {"Stepen", "Command1", {"2"}, "x**2"},
        {"Stepen", "Command1", {"3"}, "x**3"},
        {"Stepen", "Command1", {"-1"}, "x**(-1)"},
        {"Stepen", "Command1", {"-2"}, "x**(-2)"},
        {"Stepen", "Command1", {"4"}, "x**4"},
        {"Stepen", "Command1", {"5"}, "x**5"},
        {"Kvadrat", "Command1", {"1", "-2", "-3"}, "x**2-2*x-3"},
        {"Kvadrat", "Command1", {"-1", "2", "3"}, "-x**2+2*x+3"},
        {"Kvadrat", "Command1", {"0.5", "0", "-4"}, "0.5*x**2-4"},
        {"Kvadrat", "Command1", {"2", "4", "1"}, "2*x**2+4*x+1"},
        {"Pokazatel", "Command1", {"2"}, "2**x"},
        {"Pokazatel", "Command1", {"0.5"}, "0.5**x"},
        {"Pokazatel", "Command1", {"3"}, "3**x"},
        {"Logarifm", "Command1", {"2"}, "log(x)/log(2)"},
        {"Logarifm", "Command1", {"0.5"}, "log(x)/log(0.5)"},
        {"Logarifm", "Command1", {"10"}, "log(x)/log(10)"},
        {"Trigonometr", "Command1", {"1"}, "sin(1*x)"},
        {"Trigonometr", "Command1", {"2"}, "sin(2*x)"},
        {"Trigonometr", "Command2", {"1"}, "cos(1*x)"},
        {"Trigonometr", "Command2", {"0.5"}, "cos(0.5*x)"},
        {"Trigonometr", "Command3", {"1"}, "tan(1*x)"},
        {"Trigonometr", "Command3", {"2"}, "tan(2*x)"},
    };
}

// Fills the whole heavy batch and also serves the single-picture benchmarks at the end.
const PaperPress kHeaviest{"Stepen", "Command1", {"-3"}, "x**(-3)"};

// Builds the arguments shared by the trace, the batch lines and the single pictures; each caller
// appends its own output option.
std::vector<std::string> pressArguments(const PaperPress &press)
{
    std::vector<std::string> arguments{"--window",   press.window, "--button",
                                       press.button, "--locale",   "C"};
    for (std::size_t i = 0; i < press.texts.size(); ++i) {
        // Options count from 1 while the vector counts from 0: {"1", "2"} becomes --text1 1
        // --text2 2.
        arguments.insert(arguments.end(), {"--text" + std::to_string(i + 1), press.texts[i]});
    }
    return arguments;
}

// The press's coordinate window and points, from its trace: what the plotter is asked to draw.
struct Extent {
    // Kept in the order of the trace's Scale line. The top is the upper y value, not a pixel row,
    // so gnuplotPlot has to swap the vertical pair.
    double left = 0, top = 0, right = 0, bottom = 0;
    long points = 0;
};

// Fails when the program does not run, exits with a nonzero status or prints no Scale line. The
// point count is added to whatever `extent` already holds, so callers pass a fresh one.
bool extentOf(const PaperPress &press, Extent &extent)
{
    std::vector<std::string> arguments{ZORVEL_RENDER_PATH};
    const std::vector<std::string> own = pressArguments(press);
    arguments.insert(arguments.end(), own.begin(), own.end());
    arguments.push_back("--trace");
    const ProcessRun run = runProcess(arguments);
    if (!run.ran || run.status != 0) {
        return false;
    }
    std::istringstream lines(run.out);
    std::string line;
    bool scaled = false;
    while (std::getline(lines, line)) {
        if (line.starts_with("Scale ")) {
            // Skips the six characters of "Scale " and leaves the four numbers. Should several
            // such lines appear, the last one wins.
            std::istringstream numbers(line.substr(6));
            numbers >> extent.left >> extent.top >> extent.right >> extent.bottom;
            scaled = true;
        } else if (line.starts_with("PSet ")) {
            ++extent.points;
        }
    }
    return scaled;
}

// One plot of a gnuplot script into `png`: the window's surface size, the press's coordinate
// window, both axes through the origin with a labelled mark at every integer, and the curve as
// red dots sampled at as many points as the press sets.
std::string gnuplotPlot(const PaperPress &press, const Extent &extent, const std::string &png)
{
    // Relies on the settings of gnuplotHeader, which stands once at the top of the script and
    // holds for each plot after it.
    std::ostringstream script;
    // gnuplot takes ranges from low to high, hence bottom before top: a window from 13 down to -13
    // gives [-13:13]. It also refuses fewer than two samples, so a trace with no points or one
    // still asks for 2.
    script << "set output '" << png << "'\n"
           << "set xrange [" << extent.left << ":" << extent.right << "]\n"
           << "set yrange [" << extent.bottom << ":" << extent.top << "]\n"
           << "set samples " << std::max(2L, extent.points) << "\n"
           << "plot " << press.function << " with dots lc rgb 'red'\n";
    return script.str();
}

std::string gnuplotHeader()
{
    return "set terminal png size 473,465\n"
           "set border 0\n"
           "set xzeroaxis lt -1\n"
           "set yzeroaxis lt -1\n"
           "set xtics axis 1 nomirror\n"
           "set ytics axis 1 nomirror\n"
           "unset key\n";
}

// Returns the first executable match in PATH order, or an empty string when there is none, which
// the caller reports as gnuplot not being installed.
std::string onPath(const std::string &program)
{
    const char *path = std::getenv("PATH");
    std::istringstream folders(path != nullptr ? path : "/usr/bin:/bin");
    std::string folder;
    while (std::getline(folders, folder, ':')) {
        const std::string candidate = folder + "/" + program;
        if (access(candidate.c_str(), X_OK) == 0) {
            return candidate;
        }
    }
    return {};
}

} // namespace

std::string registerPaperBenchmarks(
    const std::filesystem::path &scratch,
    const std::function<void(const std::string &, std::vector<std::string>)> &registerProcess)
{
    const std::string gnuplot = onPath("gnuplot");
    if (gnuplot.empty()) {
        return "gnuplot is not installed (Debian: gnuplot-nox)";
    }
    const std::filesystem::path folder = scratch / "paper";
    std::filesystem::create_directories(folder);
    const auto file = [&](const std::string &name) { return (folder / name).string(); };
    const auto write = [](const std::string &path, const std::string &text) {
        // The temporary stream closes at the end of the statement, so the text is flushed before a
        // command that reads the file is registered.
        std::ofstream(path) << text;
    };

    struct Batch {
        std::string name;
        std::vector<PaperPress> presses;
    };

    std::vector<PaperPress> heavy(kPaperBatch, kHeaviest);
    const std::vector<Batch> batches{{"varied", variedPresses()}, {"heavy", heavy}};
    for (const Batch &batch : batches) {
        // Runs parallel to batch.presses: entry i belongs to press i. Tracing happens here,
        // outside the registered commands.
        std::vector<Extent> extents;
        for (const PaperPress &press : batch.presses) {
            Extent extent;
            if (!extentOf(press, extent)) {
                // The batches are handled in turn, so a failure in the heavy one comes after the
                // varied benchmarks are already registered.
                return std::string("zorvel-render could not trace a press of ") + press.window;
            }
            extents.push_back(extent);
        }
        // A count of 1 takes only the batch's first press. Picture names carry no count, so both
        // sizes write the same first file, such as varied-z0.png.
        for (const int count : {1, kPaperBatch}) {
            std::string lines;
            std::string sheetLines;
            std::string script = gnuplotHeader();
            for (int i = 0; i < count; ++i) {
                const PaperPress &press = batch.presses[static_cast<std::size_t>(i)];
                std::string line;
                for (const std::string &word : pressArguments(press)) {
                    // Words are joined by single spaces without quoting, so no window, button or
                    // text in the table may contain a space.
                    line += (line.empty() ? "" : " ") + word;
                }
                const std::string index = std::to_string(i);
                lines += line + " --png " + file(batch.name + "-z" + index + ".png") + "\n";
                // Sheet lines carry no --png, because their pictures go into the one PDF named on
                // the command line.
                sheetLines += line + "\n";
                script += gnuplotPlot(press, extents[static_cast<std::size_t>(i)],
                                      file(batch.name + "-g" + index + ".png"));
            }
            const std::string key = batch.name + std::to_string(count);
            write(file(key + ".txt"), lines);
            write(file(key + ".gp"), script);
            registerProcess("paper/zorvel/" + key,
                            {ZORVEL_RENDER_PATH, "--batch", file(key + ".txt")});
            registerProcess("paper/gnuplot/" + key, {gnuplot, file(key + ".gp")});
            if (batch.name == "varied" && count == kPaperBatch) {
                // Written once and read by the sheet30, exercise30 and variants30 commands alike.
                write(file("sheet.txt"), sheetLines);
                registerProcess("paper/zorvel/sheet30",
                                {ZORVEL_RENDER_PATH, "--batch", file("sheet.txt"), "--sheet",
                                 file("sheet.pdf"), "--columns", "3", "--rows", "4"});
                // The same lesson as the pupils' pages and then the key: 60 cells.
                registerProcess("paper/zorvel/exercise30",
                                {ZORVEL_RENDER_PATH, "--batch", file("sheet.txt"), "--sheet",
                                 file("exercise.pdf"), "--columns", "3", "--rows", "4",
                                 "--exercise"});
                // Ten and a hundred times the lesson on one sheet, 300 and 3,000 cells: how time,
                // size and memory grow with the cells (the pages are written as they are made, so
                // the memory should not).
                for (const int copies : {10, 100}) {
                    std::string many;
                    for (int copy = 0; copy < copies; ++copy) {
                        many += sheetLines;
                    }
                    // With a batch of 30, 10 copies give sheet300. This name follows kPaperBatch,
                    // whereas the 30 in sheet30 and exercise30 is fixed text.
                    const std::string name = "sheet" + std::to_string(copies * kPaperBatch);
                    write(file(name + ".txt"), many);
                    registerProcess("paper/zorvel/" + name,
                                    {ZORVEL_RENDER_PATH, "--batch", file(name + ".txt"), "--sheet",
                                     file(name + ".pdf"), "--columns", "3", "--rows", "4"});
                }
                // Thirty variants of the lesson, pupils' pages and key each: 1,800 cells.
                registerProcess("paper/zorvel/variants30",
                                {ZORVEL_RENDER_PATH, "--batch", file("sheet.txt"), "--sheet",
                                 file("variants.pdf"), "--columns", "3", "--rows", "4",
                                 "--exercise", "--variants", "30", "--seed", "7"});
            }
        }
    }
    // One picture, each program started for it alone.
    std::vector<std::string> one{ZORVEL_RENDER_PATH};
    const std::vector<std::string> own = pressArguments(kHeaviest);
    one.insert(one.end(), own.begin(), own.end());
    one.insert(one.end(), {"--png", file("one.png")});
    registerProcess("paper/zorvel/one", one);
    // One picture on a page of its own in each style: the print style's strokes and labels
    // against the window's exact look.
    for (const std::string style : {"print", "window"}) {
        std::vector<std::string> styled{ZORVEL_RENDER_PATH};
        styled.insert(styled.end(), own.begin(), own.end());
        styled.insert(styled.end(), {"--pdf", file(style + ".pdf"), "--style", style});
        registerProcess("paper/zorvel/pdf-" + style, styled);
    }
    // Reuses the script that the loop wrote for the heavy batch with a count of 1, so the name
    // depends on that batch's name and on that count staying in the loop.
    registerProcess("paper/gnuplot/one", {gnuplot, file("heavy1.gp")});
    return {};
}

} // namespace zorvel::bench

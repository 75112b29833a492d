// zorvel_bench: the speed of every window's heaviest press against its two floors, the start and
// memory of zorvel against a floor Qt program, and zorvel-render against a floor program, all in
// one run with the repetitions interleaved, printed as one table of medians and ratios.
//
// Besides the Google Benchmark flags it takes, for its own child processes only,
// --first-press=INDEX: one press of kHeavyPresses[INDEX] in this fresh process, its time printed
// in nanoseconds.

#include "bench/floors.h"
#include "bench/heavy_presses.h"
#include "bench/launch_sample.h"
#include "bench/results.h"
#include "plotters/press.h"
#include "plotters/registry.h"
#include "surface/image_surface.h"

#include <QGuiApplication>

#include <benchmark/benchmark.h>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <iostream>
#include <memory>
#include <sstream>
#include <string>
#include <unistd.h>
#include <vector>

namespace zorvel::bench
{
namespace
{

constexpr int kPressRepetitions = 25;
constexpr double kPressMinSeconds = 0.05;
constexpr int kProcessRepetitions = 31;

// The targets, as ratios of medians taken in one run.
constexpr double kPressTarget = 1.2;       // of the ideal-drawing floor
constexpr double kArithmeticTarget = 1.5;  // of the arithmetic floor, for the power press n = -3
constexpr double kStartTarget = 1.3;       // of the floor program's time to its first paint
constexpr double kMenuMemoryTarget = 1.2;  // of the floor program's peak memory
constexpr double kSessionMemoryMib = 15.0; // on top of the floor program's peak memory
constexpr double kRenderTarget = 1.2;      // of the floor program's whole-process time

const char *const kFirstPressOption = "--first-press=";

std::string keyOf(const HeavyPress &press)
{
    return std::string(press.window) + ": " + std::string(press.press);
}

std::vector<std::string> textsOf(const HeavyPress &press)
{
    return {std::string(press.texts[0]), std::string(press.texts[1]), std::string(press.texts[2])};
}

// The surface as zorvel-render makes it: the window's drawing area, white, black lines and
// labels in the label font.
std::unique_ptr<ImageSurface> surfaceFor(const PlotterForm &form)
{
    return std::make_unique<ImageSurface>(drawingWidthPixels(form), drawingHeightPixels(form),
                                          QColor(Qt::white), QColor(Qt::black), defaultLabelFont());
}

// Counts the points a press sets.
class CountingSurface final : public PlotSurface
{
public:
    void Cls() override {}

    void Scale(float, float, float, float) override {}

    void Line(float, float, float, float) override {}

    void PSet(float, float, ColourValue) override { ++m_points; }

    void Print(std::string_view) override {}

    long points() const { return m_points; }

private:
    long m_points = 0;
};

// What is known of a press before it is timed: how many points it sets, whether its floors
// compute as many, and how many pixels of its picture differ from the ideal floor's.
struct PressCheck {
    const PressFloors *floors = nullptr;
    long points = 0;
    long arithmeticPoints = 0;
    long differingPixels = 0;
};

PressCheck checkPress(const HeavyPress &press)
{
    PressCheck check;
    check.floors = floorsOf(press.window, press.press);
    const std::vector<std::string> texts = textsOf(press);
    {
        std::unique_ptr<PlotterRules> rules = makeRules(press.id);
        CountingSurface counting;
        zorvel::press(*rules, press.build, texts, pointLocale(), counting);
        check.points = counting.points();
    }
    if (check.floors == nullptr) {
        return check;
    }
    std::unique_ptr<PlotterRules> rules = makeRules(press.id);
    std::unique_ptr<ImageSurface> surface = surfaceFor(rules->form());
    zorvel::press(*rules, press.build, texts, pointLocale(), *surface);
    QImage ideal(surface->widthPixels(), surface->heightPixels(), QImage::Format_RGB32);
    check.floors->ideal(ideal, defaultLabelFont(), check.floors->values);
    const QImage &real = surface->image();
    for (int y = 0; y < ideal.height(); ++y) {
        const auto *realRow = reinterpret_cast<const QRgb *>(real.constScanLine(y));
        const auto *idealRow = reinterpret_cast<const QRgb *>(ideal.constScanLine(y));
        for (int x = 0; x < ideal.width(); ++x) {
            check.differingPixels += realRow[x] != idealRow[x] ? 1 : 0;
        }
    }
    check.floors->arithmetic(check.floors->values, check.arithmeticPoints);
    return check;
}

// The whole press as the window makes it, through the program's own rules and surface. The
// window's first press, which loads the label font, comes before the timing.
void surfacePress(benchmark::State &state, const HeavyPress &press)
{
    std::unique_ptr<PlotterRules> rules = makeRules(press.id);
    std::unique_ptr<ImageSurface> surface = surfaceFor(rules->form());
    const std::vector<std::string> texts = textsOf(press);
    const LocaleFacts locale = pointLocale();
    zorvel::press(*rules, press.build, texts, locale, *surface);
    for (auto _ : state) {
        zorvel::press(*rules, press.build, texts, locale, *surface);
        // The window then shows the picture: it is complete at this point.
        benchmark::DoNotOptimize(surface->image().constBits());
    }
}

void idealPress(benchmark::State &state, const HeavyPress &press)
{
    const PressFloors *floors = floorsOf(press.window, press.press);
    if (floors == nullptr) {
        state.SkipWithError("no floor is written for this press");
        return;
    }
    const PlotterForm &form = formOf(press.id);
    QImage image(drawingWidthPixels(form), drawingHeightPixels(form), QImage::Format_RGB32);
    image.fill(Qt::white);
    const QFont font = defaultLabelFont();
    float values[3] = {floors->values[0], floors->values[1], floors->values[2]};
    benchmark::DoNotOptimize(values);
    floors->ideal(image, font, values);
    for (auto _ : state) {
        floors->ideal(image, font, values);
        benchmark::DoNotOptimize(image.constBits());
    }
}

void arithmeticPress(benchmark::State &state, const HeavyPress &press)
{
    const PressFloors *floors = floorsOf(press.window, press.press);
    if (floors == nullptr) {
        state.SkipWithError("no floor is written for this press");
        return;
    }
    float values[3] = {floors->values[0], floors->values[1], floors->values[2]};
    benchmark::DoNotOptimize(values);
    for (auto _ : state) {
        long points = 0;
        double sum = floors->arithmetic(values, points);
        benchmark::DoNotOptimize(sum);
        benchmark::DoNotOptimize(points);
    }
}

// The first press of a window in a fresh process: the label font is loaded by it.
void firstPress(benchmark::State &state, std::size_t index)
{
    for (auto _ : state) {
        const ProcessRun run =
            runProcess({"/proc/self/exe", kFirstPressOption + std::to_string(index)});
        long long nanoseconds = 0;
        if (!run.ran || run.status != 0 || !(std::istringstream(run.out) >> nanoseconds)) {
            state.SkipWithError("the first-press child failed");
            break;
        }
        state.SetIterationTime(static_cast<double>(nanoseconds) * 1e-9);
    }
}

int firstPressChild(std::size_t index, int argc, char **argv)
{
    if (index >= std::size(kHeavyPresses)) {
        return 2;
    }
    const HeavyPress &press = kHeavyPresses[index];
    QGuiApplication application(argc, argv);
    std::unique_ptr<PlotterRules> rules = makeRules(press.id);
    std::unique_ptr<ImageSurface> surface = surfaceFor(rules->form());
    const std::vector<std::string> texts = textsOf(press);
    const auto start = std::chrono::steady_clock::now();
    zorvel::press(*rules, press.build, texts, pointLocale(), *surface);
    benchmark::DoNotOptimize(surface->image().constBits());
    const auto end = std::chrono::steady_clock::now();
    std::printf("%lld\n",
                static_cast<long long>(
                    std::chrono::duration_cast<std::chrono::nanoseconds>(end - start).count()));
    return 0;
}

// One program run through the launcher per iteration: its whole-process time, and its peak
// resident memory as the counter "peak_kib".
void processRun(benchmark::State &state, const std::vector<std::string> &arguments,
                const Environment &environment)
{
    for (auto _ : state) {
        const LaunchSample sample = launch(arguments, environment);
        if (!sample.ran || sample.status != 0) {
            state.SkipWithError(
                ("exit status " + std::to_string(sample.status) + " from " + arguments.front())
                    .c_str());
            break;
        }
        state.SetIterationTime(sample.seconds);
        state.counters["peak_kib"] = sample.peakKib;
    }
}

void registerProcess(const std::string &name, std::vector<std::string> arguments,
                     Environment environment = {})
{
    benchmark::RegisterBenchmark(name.c_str(),
                                 [arguments, environment](benchmark::State &state) {
                                     processRun(state, arguments, environment);
                                 })
        ->UseManualTime()
        ->Iterations(1)
        ->Repetitions(kProcessRepetitions)
        ->Unit(benchmark::kMillisecond);
}

void registerAll(const std::filesystem::path &scratch)
{
    for (std::size_t i = 0; i < std::size(kHeavyPresses); ++i) {
        const HeavyPress &press = kHeavyPresses[i];
        const std::string key = keyOf(press);
        const auto pressBenchmark = [&](const std::string &kind,
                                        void (*body)(benchmark::State &, const HeavyPress &)) {
            benchmark::RegisterBenchmark(
                (key + "/" + kind).c_str(),
                [body, &press](benchmark::State &state) { body(state, press); })
                ->MinTime(kPressMinSeconds)
                ->Repetitions(kPressRepetitions)
                ->Unit(benchmark::kMillisecond);
        };
        pressBenchmark("surface", surfacePress);
        pressBenchmark("ideal", idealPress);
        pressBenchmark("arithmetic", arithmeticPress);
        benchmark::RegisterBenchmark((key + "/first").c_str(),
                                     [i](benchmark::State &state) { firstPress(state, i); })
            ->UseManualTime()
            ->Iterations(1)
            ->Repetitions(kProcessRepetitions)
            ->Unit(benchmark::kMillisecond);
    }

    const Environment firstPaint{{"ZORVEL_EXIT_AFTER_FIRST_PAINT", "1"}};
    registerProcess("start/zorvel", {ZORVEL_PATH}, firstPaint);
    registerProcess("start/floor", {ZORVEL_FLOOR_MENU_PATH}, firstPaint);
    registerProcess("start/caption", {ZORVEL_FLOOR_MENU_PATH, "--caption"}, firstPaint);
    registerProcess("session/zorvel", {ZORVEL_SESSION_PATH});
    const std::vector<std::string> stepen{"--window", "Stepen", "--text1", "-3"};
    std::vector<std::string> png{ZORVEL_RENDER_PATH};
    png.insert(png.end(), stepen.begin(), stepen.end());
    std::vector<std::string> trace = png;
    png.insert(png.end(), {"--png", (scratch / "render.png").string()});
    trace.push_back("--trace");
    registerProcess("render/png", png);
    registerProcess("render/floor", {ZORVEL_FLOOR_RENDER_PATH, (scratch / "floor.png").string()});
    registerProcess("render/trace", trace);
}

// The table.

std::string milliseconds(double seconds, int decimals)
{
    if (std::isnan(seconds)) {
        return "—";
    }
    char text[32];
    std::snprintf(text, sizeof text, "%.*f ms", decimals, seconds * 1e3);
    return text;
}

std::string mebibytes(double kib)
{
    if (std::isnan(kib)) {
        return "—";
    }
    char text[32];
    std::snprintf(text, sizeof text, "%.1f MiB", kib / 1024.0);
    return text;
}

std::string ratio(double value)
{
    if (std::isnan(value) || std::isinf(value)) {
        return "—";
    }
    char text[32];
    std::snprintf(text, sizeof text, "%.2f", value);
    return text;
}

struct Row {
    std::string window;
    std::string measure;
    std::string points;
    std::string program;
    std::string floor;
    std::string arithmetic;
    std::string ratioFloor;
    std::string ratioArithmetic;
    std::string firstPress;
    std::string target;
    std::string met;
};

void printTable(std::ostream &out, const std::vector<Row> &rows)
{
    const std::vector<std::string> header{
        "window",  "press or measure", "points set",  "program", "floor", "arithmetic floor",
        "÷ floor", "÷ arithmetic",     "first press", "target",  "met"};
    const auto cellsOf = [](const Row &row) {
        return std::vector<std::string>{
            row.window,     row.measure,    row.points,     row.program,
            row.floor,      row.arithmetic, row.ratioFloor, row.ratioArithmetic,
            row.firstPress, row.target,     row.met};
    };
    // Column widths in characters, not bytes (the table has a few non-ASCII signs).
    const auto width = [](const std::string &text) {
        std::size_t n = 0;
        for (const char c : text) {
            n += (static_cast<unsigned char>(c) & 0xC0) != 0x80 ? 1 : 0;
        }
        return n;
    };
    std::vector<std::size_t> widths(header.size());
    for (std::size_t c = 0; c < header.size(); ++c) {
        widths[c] = width(header[c]);
    }
    for (const Row &row : rows) {
        const std::vector<std::string> cells = cellsOf(row);
        for (std::size_t c = 0; c < cells.size(); ++c) {
            widths[c] = std::max(widths[c], width(cells[c]));
        }
    }
    const auto line = [&](const std::vector<std::string> &cells) {
        out << '|';
        for (std::size_t c = 0; c < cells.size(); ++c) {
            out << ' ' << cells[c] << std::string(widths[c] - width(cells[c]), ' ') << " |";
        }
        out << '\n';
    };
    line(header);
    out << '|';
    for (const std::size_t w : widths) {
        out << std::string(w + 2, '-') << '|';
    }
    out << '\n';
    for (const Row &row : rows) {
        line(cellsOf(row));
    }
}

// The targets missed, for the summary under the table.
struct Verdict {
    std::vector<std::string> missed;
};

const Measured &resultOf(const std::map<std::string, Measured> &results, const std::string &name)
{
    static const Measured kNone;
    const auto found = results.find(name);
    return found == results.end() ? kNone : found->second;
}

// The "met" cell of a row: "not measured" when a benchmark it needs was filtered out, the error
// when one failed, else whether the target holds.
std::string verdictOf(const std::string &what, bool within,
                      std::initializer_list<const Measured *> needed, Verdict &verdict)
{
    for (const Measured *measured : needed) {
        if (!measured->error.empty()) {
            verdict.missed.push_back(what + ": " + measured->error);
            return "no: " + measured->error;
        }
    }
    for (const Measured *measured : needed) {
        if (measured->seconds.empty()) {
            return "not measured";
        }
    }
    if (!within) {
        verdict.missed.push_back(what);
    }
    return within ? "yes" : "no";
}

void addPressRows(std::vector<Row> &rows, const std::map<std::string, Measured> &results,
                  const std::vector<PressCheck> &checks, Verdict &verdict)
{
    for (std::size_t i = 0; i < std::size(kHeavyPresses); ++i) {
        const HeavyPress &press = kHeavyPresses[i];
        const PressCheck &check = checks[i];
        const std::string key = keyOf(press);
        const Measured &surface = resultOf(results, key + "/surface");
        const Measured &ideal = resultOf(results, key + "/ideal");
        const Measured &arithmetic = resultOf(results, key + "/arithmetic");
        const Measured &first = resultOf(results, key + "/first");
        const double toFloor = surface.medianSeconds() / ideal.medianSeconds();
        const double toArithmetic = surface.medianSeconds() / arithmetic.medianSeconds();
        // Light presses are dominated by their labels; only the power press n = -3 is held to
        // its arithmetic floor.
        const bool countsArithmetic = press.window == "Stepen" && press.press == "n = -3";
        Row row;
        row.window = press.window;
        row.measure = press.press;
        row.points = std::to_string(check.points);
        row.program = milliseconds(surface.medianSeconds(), 3);
        row.floor = milliseconds(ideal.medianSeconds(), 3);
        row.arithmetic = milliseconds(arithmetic.medianSeconds(), 3);
        row.ratioFloor = ratio(toFloor);
        row.ratioArithmetic = ratio(toArithmetic);
        row.firstPress = milliseconds(first.medianSeconds(), 1);
        row.target = "≤ " + ratio(kPressTarget) + " × floor" +
                     (countsArithmetic ? ", ≤ " + ratio(kArithmeticTarget) + " × arithmetic" : "");
        // A floor whose picture is not the program's does not measure the same work.
        std::string problem;
        if (check.floors == nullptr) {
            problem = "no floor is written for this press";
        } else if (check.differingPixels != 0) {
            problem = "its picture differs from the floor's in " +
                      std::to_string(check.differingPixels) + " pixels";
        } else if (check.arithmeticPoints != check.points) {
            problem = "the arithmetic floor computes " + std::to_string(check.arithmeticPoints) +
                      " points";
        }
        if (!problem.empty()) {
            verdict.missed.push_back(key + ": " + problem);
            row.met = "no: " + problem;
        } else {
            row.met = verdictOf(key,
                                toFloor <= kPressTarget &&
                                    (!countsArithmetic || toArithmetic <= kArithmeticTarget),
                                {&surface, &ideal, &arithmetic}, verdict);
        }
        rows.push_back(row);
    }
}

void addProcessRows(std::vector<Row> &rows, const std::map<std::string, Measured> &results,
                    long powerPoints, Verdict &verdict)
{
    const Measured &start = resultOf(results, "start/zorvel");
    const Measured &floor = resultOf(results, "start/floor");
    const Measured &caption = resultOf(results, "start/caption");
    const Measured &session = resultOf(results, "session/zorvel");
    const Measured &png = resultOf(results, "render/png");
    const Measured &pngFloor = resultOf(results, "render/floor");
    const Measured &trace = resultOf(results, "render/trace");
    const auto kib = [](const Measured &measured) { return measured.medianCounter("peak_kib"); };

    const auto timed = [&](const std::string &window, const std::string &measure,
                           const Measured &program, const Measured &against, double target) {
        Row row;
        row.window = window;
        row.measure = measure;
        row.program = milliseconds(program.medianSeconds(), 1);
        row.floor = milliseconds(against.medianSeconds(), 1);
        const double value = program.medianSeconds() / against.medianSeconds();
        row.ratioFloor = ratio(value);
        if (target > 0) {
            row.target = "≤ " + ratio(target) + " × floor";
            row.met =
                verdictOf(window + ": " + measure, value <= target, {&program, &against}, verdict);
        } else {
            row.target = "for reference";
            row.met = "—";
        }
        return row;
    };
    const auto memory = [&](const std::string &measure, const Measured &program,
                            const Measured &against, double target) {
        Row row;
        row.window = "zorvel";
        row.measure = measure;
        row.program = mebibytes(kib(program));
        row.floor = mebibytes(kib(against));
        const double value = kib(program) / kib(against);
        row.ratioFloor = ratio(value);
        if (target > 0) {
            row.target = "≤ " + ratio(target) + " × floor";
            row.met =
                verdictOf("zorvel: " + measure, value <= target, {&program, &against}, verdict);
        } else {
            row.target = "for reference";
            row.met = "—";
        }
        return row;
    };

    rows.push_back(
        timed("zorvel", "start to the main menu's first paint", start, floor, kStartTarget));
    rows.push_back(timed("zorvel", "the same, floor window with one caption", start, caption, 0));
    rows.push_back(memory("peak memory with the main menu", start, floor, kMenuMemoryTarget));
    rows.push_back(memory("the same, floor window with one caption", start, caption, 0));
    {
        Row row;
        row.window = "zorvel";
        row.measure = "peak memory, all seven windows built";
        row.program = mebibytes(kib(session));
        row.floor = mebibytes(kib(floor));
        const double extraMib = (kib(session) - kib(floor)) / 1024.0;
        char extra[32];
        std::snprintf(extra, sizeof extra, "+%.1f MiB", extraMib);
        row.ratioFloor = std::isnan(extraMib) ? "—" : extra;
        char target[48];
        std::snprintf(target, sizeof target, "≤ floor + %.0f MiB", kSessionMemoryMib);
        row.target = target;
        row.met = verdictOf("zorvel: " + row.measure, extraMib <= kSessionMemoryMib,
                            {&session, &floor}, verdict);
        rows.push_back(row);
    }
    Row pngRow = timed("zorvel-render", "--png, Stepen n = -3", png, pngFloor, kRenderTarget);
    pngRow.points = std::to_string(powerPoints);
    rows.push_back(pngRow);
    Row traceRow = timed("zorvel-render", "--trace, Stepen n = -3 (floor: --png)", trace, png, 0);
    traceRow.points = pngRow.points;
    traceRow.target = "< 1 × --png";
    const double toPng = trace.medianSeconds() / png.medianSeconds();
    traceRow.met =
        verdictOf("zorvel-render: --trace against --png", toPng < 1.0, {&trace, &png}, verdict);
    rows.push_back(traceRow);
}

std::vector<char *> withDefaults(int argc, char **argv)
{
    // Repetitions of different benchmarks are interleaved, so that a burst of load on the
    // machine falls on all of them alike; a flag given on the command line comes later and wins.
    static char interleave[] = "--benchmark_enable_random_interleaving=true";
    std::vector<char *> all{argv[0], interleave};
    all.insert(all.end(), argv + 1, argv + argc);
    all.push_back(nullptr);
    return all;
}

} // namespace
} // namespace zorvel::bench

int main(int argc, char **argv)
{
    using namespace zorvel::bench;

    // Every measurement, the child processes' too, runs without a window system.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    if (argc == 2 && std::string_view(argv[1]).starts_with(kFirstPressOption)) {
        const std::string_view index =
            std::string_view(argv[1]).substr(std::strlen(kFirstPressOption));
        return firstPressChild(static_cast<std::size_t>(std::atoi(std::string(index).c_str())),
                               argc, argv);
    }

    std::vector<char *> arguments = withDefaults(argc, argv);
    int benchmarkArgc = static_cast<int>(arguments.size()) - 1;
    QGuiApplication application(benchmarkArgc, arguments.data());
    benchmark::Initialize(&benchmarkArgc, arguments.data());
    if (benchmark::ReportUnrecognizedArguments(benchmarkArgc, arguments.data())) {
        return 2;
    }

    std::vector<PressCheck> checks;
    for (const HeavyPress &press : kHeavyPresses) {
        checks.push_back(checkPress(press));
    }

    std::error_code error;
    const std::filesystem::path scratch =
        std::filesystem::temp_directory_path() / ("zorvel-bench-" + std::to_string(getpid()));
    std::filesystem::create_directories(scratch, error);
    registerAll(scratch);

    ResultCollector collector;
    benchmark::RunSpecifiedBenchmarks(&collector);
    benchmark::Shutdown();
    std::filesystem::remove_all(scratch, error);

    Verdict verdict;
    std::vector<Row> rows;
    addPressRows(rows, collector.results(), checks, verdict);
    addProcessRows(rows, collector.results(), checks.front().points, verdict);
    std::cout << "\nMedians of " << kPressRepetitions << " repetitions (presses) and "
              << kProcessRepetitions
              << " runs (processes), all interleaved; QT_QPA_PLATFORM=offscreen; "
              << collector.machine() << ".\n\n";
    printTable(std::cout, rows);
    std::cout << '\n';
    if (verdict.missed.empty()) {
        std::cout << "Every target is met.\n";
    } else {
        std::cout << "Missed:\n";
        for (const std::string &what : verdict.missed) {
            std::cout << "  " << what << '\n';
        }
    }
    return 0;
}

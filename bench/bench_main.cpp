// zorvel_bench: the speed of every window's heaviest press against its two floors, the start and
// memory of zorvel against a floor Qt program, and zorvel-render against a floor program, all in
// one run with the repetitions interleaved, printed as one table of medians and ratios.
//
// Besides the Google Benchmark flags it takes, for its own child processes only,
// --first-press=INDEX: one press of heavyPresses()[INDEX] in this fresh process, its time printed
// in nanoseconds;
// --press-rounds: for the page's benchmark, which pairs each round of its page's presses with the
// desktop's: the power press n = -3 made on request, each line COUNT read from the standard input
// answered with the median of COUNT presses in nanoseconds.

#include "bench/floors.h"
#include "bench/heavy_presses.h"
#include "bench/launch_sample.h"
#include "bench/paper.h"
#include "bench/report.h"
#include "bench/results.h"
#include "paint/image_surface.h"
#include "plotters/press.h"
#include "plotters/registry.h"

#include <QGuiApplication>

#include <algorithm>
#include <benchmark/benchmark.h>
#include <chrono>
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

const char *const kFirstPressOption = "--first-press=";
const char *const kPressRoundsOption = "--press-rounds";

// The surface as zorvel-render makes it: the window's drawing area, white, black lines and
// labels in the label font.
std::unique_ptr<ImageSurface> surfaceFor(const PlotterForm &form)
{
    return std::make_unique<ImageSurface>(drawingWidthPixels(form), drawingHeightPixels(form),
                                          QColor(Qt::white), QColor(Qt::black), defaultLabelFont());
}

PressCheck checkPress(const HeavyPress &press)
{
    PressCheck check;
    std::unique_ptr<PlotterRules> rules = makeRules(press.id);
    std::unique_ptr<ImageSurface> surface = surfaceFor(rules->form());
    check.points =
        zorvel::press(*rules, press.buttonIndex, press.texts, pointLocale(), *surface).points;
    QImage ideal(surface->widthPixels(), surface->heightPixels(), QImage::Format_RGB32);
    press.floors->ideal(ideal, defaultLabelFont(), press.values.data());
    const QImage &real = surface->image();
    for (int y = 0; y < ideal.height(); ++y) {
        const auto *realRow = reinterpret_cast<const QRgb *>(real.constScanLine(y));
        const auto *idealRow = reinterpret_cast<const QRgb *>(ideal.constScanLine(y));
        for (int x = 0; x < ideal.width(); ++x) {
            check.differingPixels += realRow[x] != idealRow[x] ? 1 : 0;
        }
    }
    press.floors->arithmetic(press.values.data(), check.arithmeticPoints);
    return check;
}

// The whole press as the window makes it, through the program's own rules and surface. The
// window's first press, which loads the label font, comes before the timing.
void surfacePress(benchmark::State &state, const HeavyPress &press)
{
    std::unique_ptr<PlotterRules> rules = makeRules(press.id);
    std::unique_ptr<ImageSurface> surface = surfaceFor(rules->form());
    const std::vector<std::string> &texts = press.texts;
    const LocaleFacts locale = pointLocale();
    zorvel::press(*rules, press.buttonIndex, texts, locale, *surface);
    for (auto _ : state) {
        zorvel::press(*rules, press.buttonIndex, texts, locale, *surface);
        // The window then shows the picture: it is complete at this point.
        benchmark::DoNotOptimize(surface->image().constBits());
    }
}

void idealPress(benchmark::State &state, const HeavyPress &press)
{
    const Floors &floors = *press.floors;
    const PlotterForm &form = formOf(press.id);
    QImage image(drawingWidthPixels(form), drawingHeightPixels(form), QImage::Format_RGB32);
    image.fill(Qt::white);
    const QFont font = defaultLabelFont();
    std::vector<float> values = press.values;
    benchmark::DoNotOptimize(values.data());
    floors.ideal(image, font, values.data());
    for (auto _ : state) {
        floors.ideal(image, font, values.data());
        benchmark::DoNotOptimize(image.constBits());
    }
}

void arithmeticPress(benchmark::State &state, const HeavyPress &press)
{
    const Floors &floors = *press.floors;
    std::vector<float> values = press.values;
    benchmark::DoNotOptimize(values.data());
    for (auto _ : state) {
        long points = 0;
        double sum = floors.arithmetic(values.data(), points);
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
    if (index >= heavyPresses().size()) {
        return 2;
    }
    const HeavyPress &press = heavyPresses()[index];
    QGuiApplication application(argc, argv);
    std::unique_ptr<PlotterRules> rules = makeRules(press.id);
    std::unique_ptr<ImageSurface> surface = surfaceFor(rules->form());
    const std::vector<std::string> &texts = press.texts;
    const auto start = std::chrono::steady_clock::now();
    zorvel::press(*rules, press.buttonIndex, texts, pointLocale(), *surface);
    benchmark::DoNotOptimize(surface->image().constBits());
    const auto end = std::chrono::steady_clock::now();
    std::printf("%lld\n",
                static_cast<long long>(
                    std::chrono::duration_cast<std::chrono::nanoseconds>(end - start).count()));
    return 0;
}

int pressRoundsChild(int argc, char **argv)
{
    const HeavyPress &press = heavyPresses()[powerPressIndex()];
    QGuiApplication application(argc, argv);
    std::unique_ptr<PlotterRules> rules = makeRules(press.id);
    std::unique_ptr<ImageSurface> surface = surfaceFor(rules->form());
    const std::vector<std::string> &texts = press.texts;
    const LocaleFacts locale = pointLocale();
    zorvel::press(*rules, press.buttonIndex, texts, locale, *surface);
    std::printf("ready\n");
    std::fflush(stdout);
    int count = 0;
    while (std::cin >> count && count > 0) {
        std::vector<long long> nanoseconds;
        for (int i = 0; i < count; ++i) {
            const auto start = std::chrono::steady_clock::now();
            zorvel::press(*rules, press.buttonIndex, texts, locale, *surface);
            benchmark::DoNotOptimize(surface->image().constBits());
            const auto end = std::chrono::steady_clock::now();
            nanoseconds.push_back(
                std::chrono::duration_cast<std::chrono::nanoseconds>(end - start).count());
        }
        std::sort(nanoseconds.begin(), nanoseconds.end());
        std::printf("%lld\n", nanoseconds[nanoseconds.size() / 2]);
        std::fflush(stdout);
    }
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
    for (std::size_t i = 0; i < heavyPresses().size(); ++i) {
        const HeavyPress &press = heavyPresses()[i];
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
    registerProcess("start/empty", {ZORVEL_FLOOR_MENU_PATH, "--empty"}, firstPaint);
    registerProcess("session/zorvel", {ZORVEL_SESSION_PATH});
    // The power press n = -3, as zorvel-render takes it.
    const HeavyPress &power = heavyPresses()[powerPressIndex()];
    std::vector<std::string> png{ZORVEL_RENDER_PATH, "--window", std::string(power.window),
                                 "--button", std::string(power.button)};
    for (std::size_t i = 0; i < power.texts.size(); ++i) {
        png.insert(png.end(), {"--text" + std::to_string(i + 1), power.texts[i]});
    }
    std::vector<std::string> trace = png;
    png.insert(png.end(), {"--png", (scratch / "render.png").string()});
    trace.push_back("--trace");
    registerProcess("render/png", png);
    registerProcess("render/floor", {ZORVEL_FLOOR_RENDER_PATH, (scratch / "floor.png").string()});
    registerProcess("render/trace", trace);

    const std::string missing = registerPaperBenchmarks(
        scratch, [](const std::string &name, std::vector<std::string> arguments) {
            registerProcess(name, std::move(arguments));
        });
    if (!missing.empty()) {
        std::fprintf(stderr, "zorvel_bench: the pictures for paper are not measured: %s\n",
                     missing.c_str());
    }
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
    if (argc == 2 && std::string_view(argv[1]) == kPressRoundsOption) {
        return pressRoundsChild(argc, argv);
    }

    std::vector<char *> arguments = withDefaults(argc, argv);
    int benchmarkArgc = static_cast<int>(arguments.size()) - 1;
    QGuiApplication application(benchmarkArgc, arguments.data());
    benchmark::Initialize(&benchmarkArgc, arguments.data());
    if (benchmark::ReportUnrecognizedArguments(benchmarkArgc, arguments.data())) {
        return 2;
    }

    std::vector<PressCheck> checks;
    for (const HeavyPress &press : heavyPresses()) {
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

    printReport(std::cout, collector, checks, kPressRepetitions, kProcessRepetitions);
    return 0;
}

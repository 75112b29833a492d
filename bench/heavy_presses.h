#pragma once

// The heaviest presses of every plotter window, as the windows' units list them (window_unit.h),
// each with the two floors the benchmarks time it against. The floors are the benchmark's own,
// written by hand for each press (floors.h): a unit's heavy press without a row below stops the
// benchmark at its start, naming the press.

#include "bench/floors.h"
#include "plotters/registry.h"

#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace zorvel::bench
{

struct HeavyPress {
    std::string_view window; // the window's class name, as zorvel-render takes it
    std::string_view press;  // what the pupil typed, as the table shows it
    WindowId id;
    std::string_view button; // the build button pressed
    int buttonIndex;
    std::vector<std::string> texts; // one per box, in the form's field order
    // The coefficients as the window stores them after reading the texts, for the floors.
    std::vector<float> values;
    const Floors *floors;
    // Whether the report holds the press to its arithmetic floor as well: only the power press
    // n = -3 is heavy enough in its arithmetic for that, the others are dominated by their labels.
    bool heldToArithmetic;
};

// The floors of each heavy press, by its window and its name in the unit.
struct PressFloors {
    WindowId window;
    std::string_view press;
    const Floors *floors;
    bool heldToArithmetic;
};

// clang-format off
inline constexpr PressFloors kPressFloors[] = {
    {WindowId::Constanta,   "b = 0",               &kConstantFloors,        false},
    {WindowId::Linia,       "k = 1, b = 0",        &kLinearFloors,          false},
    {WindowId::Stepen,      "n = -3",              &kPowerMinusThreeFloors, true},
    {WindowId::Stepen,      "n = 7",               &kPowerSevenFloors,      false},
    {WindowId::Kvadrat,     "a = 1, b = 0, c = 0", &kQuadraticFloors,       false},
    {WindowId::Pokazatel,   "a = 2",               &kExponentialFloors,     false},
    {WindowId::Logarifm,    "a = 2",               &kLogarithmicFloors,     false},
    {WindowId::Trigonometr, "tangent, k = 1",      &kTangentFloors,         false},
};

// clang-format on

// Every window's heaviest presses, in the registry's order and each window's own.
inline const std::vector<HeavyPress> &heavyPresses()
{
    static const std::vector<HeavyPress> presses = [] {
        std::vector<HeavyPress> all;
        for (const WindowId id : kAllWindows) {
            const WindowUnit &unit = unitOf(id);
            const PlotterForm &form = unit.form();
            for (const zorvel::HeavyPress &heavy : unit.heaviestPresses) {
                const PressFloors *floors = nullptr;
                for (const PressFloors &row : kPressFloors) {
                    floors = row.window == id && row.press == heavy.name ? &row : floors;
                }
                const std::optional<int> buttonIndex = buildButtonIndex(form, heavy.press.button);
                if (floors == nullptr || !buttonIndex) {
                    std::fprintf(stderr, "zorvel_bench: %s: %s has %s\n",
                                 std::string(form.className).c_str(),
                                 std::string(heavy.name).c_str(),
                                 floors == nullptr ? "no floors in bench/heavy_presses.h"
                                                   : "no such build button");
                    std::exit(2);
                }
                all.push_back(
                    {form.className, heavy.name, id, heavy.press.button, *buttonIndex,
                     std::vector<std::string>(heavy.press.texts.begin(), heavy.press.texts.end()),
                     std::vector<float>(heavy.values.begin(), heavy.values.end()), floors->floors,
                     floors->heldToArithmetic});
            }
        }
        return all;
    }();
    return presses;
}

// The index in heavyPresses() of the power press n = -3, the heaviest of all, which the render
// tool's rows and the page's rounds time as well: the one held to its arithmetic floor.
inline std::size_t powerPressIndex()
{
    const std::vector<HeavyPress> &presses = heavyPresses();
    for (std::size_t i = 0; i < presses.size(); ++i) {
        if (presses[i].heldToArithmetic) {
            return i;
        }
    }
    std::fprintf(stderr, "zorvel_bench: no heavy press is held to its arithmetic floor\n");
    std::exit(2);
}

// The name its benchmarks are registered under, and its rows in the report.
inline std::string keyOf(const HeavyPress &press)
{
    return std::string(press.window) + ": " + std::string(press.press);
}

} // namespace zorvel::bench

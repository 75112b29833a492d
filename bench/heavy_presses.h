#pragma once

// The heaviest press of every plotter window, as a pupil makes it: the window, the build button
// pressed, the texts typed into its boxes and the two floors the benchmarks time it against. The
// session opens every window and makes the first press listed for it.

#include "bench/floors.h"
#include "plotters/registry.h"

#include <array>
#include <string>
#include <string_view>

namespace zorvel::bench
{

struct HeavyPress {
    std::string_view window; // the window's class name, as zorvel-render takes it
    std::string_view press;  // what the pupil typed, as the table shows it
    WindowId id;
    std::string_view button; // the build button pressed
    int buttonIndex;
    std::array<std::string_view, 3> texts;
    // The coefficients as the window stores them after reading the texts, for the floors.
    std::array<float, 3> values;
    const Floors *floors;
};

// clang-format off
inline constexpr HeavyPress kHeavyPresses[] = {
    {"Stepen",      "n = -3",              WindowId::Stepen,      "Command1", 0, {"-3", "", ""},   {-3, 0, 0}, &kPowerMinusThreeFloors},
    {"Stepen",      "n = 7",               WindowId::Stepen,      "Command1", 0, {"7", "", ""},    {7, 0, 0},  &kPowerSevenFloors},
    {"Linia",       "k = 1, b = 0",        WindowId::Linia,       "Command1", 0, {"1", "0", ""},   {1, 0, 0},  &kLinearFloors},
    {"Pokazatel",   "a = 2",               WindowId::Pokazatel,   "Command1", 0, {"2", "", ""},    {2, 0, 0},  &kExponentialFloors},
    {"Logarifm",    "a = 2",               WindowId::Logarifm,    "Command1", 0, {"2", "", ""},    {2, 0, 0},  &kLogarithmicFloors},
    {"Trigonometr", "tangent, k = 1",      WindowId::Trigonometr, "Command3", 2, {"1", "", ""},    {1, 0, 0},  &kTangentFloors},
    {"Kvadrat",     "a = 1, b = 0, c = 0", WindowId::Kvadrat,     "Command1", 0, {"1", "0", "0"},  {1, 0, 0},  &kQuadraticFloors},
    {"Constanta",   "b = 0",               WindowId::Constanta,   "Command1", 0, {"0", "", ""},    {0, 0, 0},  &kConstantFloors},
};

// clang-format on

// The name its benchmarks are registered under, and its rows in the report.
inline std::string keyOf(const HeavyPress &press)
{
    return std::string(press.window) + ": " + std::string(press.press);
}

} // namespace zorvel::bench

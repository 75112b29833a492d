#pragma once

// The heaviest press of every plotter window, as a pupil makes it: the window, the build button
// pressed and the texts typed into its boxes. The benchmarks time each on the image surface and
// against its two floors; the session opens every window and makes the first press listed for it.

#include "plotters/registry.h"

#include <array>
#include <string_view>

namespace zorvel::bench
{

struct HeavyPress {
    std::string_view window; // the window's class name, as zorvel-render takes it
    std::string_view press;  // what the pupil typed, as the table shows it
    WindowId id;
    std::string_view button; // the build button pressed
    int build;               // its build index
    std::array<std::string_view, 3> texts;
};

// clang-format off
inline constexpr HeavyPress kHeavyPresses[] = {
    {"Stepen",      "n = -3",            WindowId::Stepen,      "Command1", 0, {"-3", "", ""}},
    {"Stepen",      "n = 7",             WindowId::Stepen,      "Command1", 0, {"7", "", ""}},
    {"Linia",       "k = 1, b = 0",      WindowId::Linia,       "Command1", 0, {"1", "0", ""}},
    {"Pokazatel",   "a = 2",             WindowId::Pokazatel,   "Command1", 0, {"2", "", ""}},
    {"Logarifm",    "a = 2",             WindowId::Logarifm,    "Command1", 0, {"2", "", ""}},
    {"Trigonometr", "tangent, k = 1",    WindowId::Trigonometr, "Command3", 2, {"1", "", ""}},
    {"Kvadrat",     "a = 1, b = 0, c = 0", WindowId::Kvadrat,   "Command1", 0, {"1", "0", "0"}},
    {"Constanta",   "b = 0",             WindowId::Constanta,   "Command1", 0, {"0", "", ""}},
};
// clang-format on

} // namespace zorvel::bench

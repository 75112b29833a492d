#pragma once

// One plotter window as a unit: everything that differs from one window to another beside its
// rules' code — its form (with its spoken formulas and its school notation), a fresh set of its
// rules, its button in the main menu, the heading of its section in the user's guide, the press its
// picture there is drawn from, its heaviest presses and the most a press of it hands the surface.
// The registry lists one unit per window, and every list of windows (the menu, the desktop's
// window classes, the guide's sections and pictures, the fuzz seeds, the bench) is read from it.

#include "plotters/plotter_rules.h"

#include <memory>
#include <span>
#include <string_view>

namespace zorvel
{

// The window's button in the main menu: its control name, fixed by the product ("Command6"), and
// its text ("Квадратичная функция"). The menu places the buttons in the registry's order.
struct MenuEntry {
    std::string_view name;
    std::string_view text;
};

// A press as a pupil makes it: the build button pressed and the texts typed into the boxes, in
// the form's field order.
struct TypedPress {
    std::string_view button; // "Command1"
    std::span<const std::string_view> texts;
};

// One of the presses of the window that set the most points, for the benchmarks: its name in their
// table ("n = -3"), the press (typed so that any locale reads it alike) and the coefficients the
// window stores once it has read the texts, in field order.
struct HeavyPress {
    std::string_view name;
    TypedPress press;
    std::span<const float> values;
};

// The most one press can hand the surface, from the window's rules: curve points (a curve run
// A -> B with the step s sets at most (B - A) / s + 1, whatever the drift of its abscissa) and
// lines (the two axes and one line per tick mark of the longest set of tick runs).
struct PressBound {
    long points;
    long lines;
};

struct WindowUnit {
    const PlotterForm &(*form)();
    std::unique_ptr<PlotterRules> (*makeRules)();
    MenuEntry menuButton;
    // The heading of the window's section in docs/guide.md, by which the help window finds it;
    // the section shows the picture docs/<class name in lower case>.png.
    std::string_view guideHeading;
    // As a pupil in a Russian session types it: the picture of the window's guide section and of
    // the README, drawn by scripts/pictures.
    TypedPress typicalPress;
    std::span<const HeavyPress> heaviestPresses;
    PressBound mostPerPress;
};

// The rules of one window, fresh for each window instance.
template <typename Rules> std::unique_ptr<PlotterRules> makeRulesOf()
{
    return std::make_unique<Rules>();
}

} // namespace zorvel

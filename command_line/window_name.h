#pragma once

// The name of a plotter window as a worksheet's author writes it: its class name in any case
// ("Kvadrat", "kvadrat", "KVADRAT") or its button's caption in the main menu, in any case and
// with any blanks between its words ("Квадратичная функция", "квадратичная  функция"). For a
// name that is neither, the nearest of these names, to suggest.

#include "plotters/registry.h"

#include <optional>
#include <string>
#include <string_view>

namespace zorvel
{

std::optional<WindowId> windowOfName(std::string_view name);

// The window whose name is near `name`, written as its class name and its menu caption:
// "Kvadrat («Квадратичная функция»)". A name that starts the first word of a caption or a class
// name ("Квадрат", "Trig") is nearest to it; otherwise the one with the fewest letters changed,
// inserted or removed (case and blanks ignored), if that is at most a third of the name's letters
// (at least 2). Nothing when no name is that near.
std::optional<std::string> nearestWindowName(std::string_view name);

// Every window's class name, as a list to show: "Constanta, Linia, …, Trigonometr".
std::string windowNames();

} // namespace zorvel

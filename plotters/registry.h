#pragma once

// Every plotter window, one unit each (window_unit.h), in the main menu's order: their forms and a
// fresh set of rules (with fields of their own) for each window instance, from one table. Adding a
// window is its unit, its enumerator and its row below. An id outside the table is a programmer's
// error: it aborts, and never stands for some other window.

#include "plotters/constanta.h"
#include "plotters/kvadrat/kvadrat.h"
#include "plotters/linia.h"
#include "plotters/logarifm.h"
#include "plotters/pokazatel.h"
#include "plotters/stepen.h"
#include "plotters/trigonometr.h"
#include "plotters/window_unit.h"

#include <array>
#include <cstddef>
#include <memory>
#include <optional>
#include <string_view>

namespace zorvel
{

enum class WindowId { Constanta, Linia, Stepen, Kvadrat, Pokazatel, Logarifm, Trigonometr };

struct WindowEntry {
    WindowId id;
    const WindowUnit &(*unit)();
};

// In the order of WindowId, which is the main menu's order, top to bottom.
inline constexpr WindowEntry kWindows[] = {
    {WindowId::Constanta, constantaUnit},     {WindowId::Linia, liniaUnit},
    {WindowId::Stepen, stepenUnit},           {WindowId::Kvadrat, kvadratUnit},
    {WindowId::Pokazatel, pokazatelUnit},     {WindowId::Logarifm, logarifmUnit},
    {WindowId::Trigonometr, trigonometrUnit},
};

// Every window's id, in the table's order.
inline constexpr auto kAllWindows = [] {
    std::array<WindowId, std::size(kWindows)> ids{};
    for (std::size_t i = 0; i < ids.size(); ++i) {
        ids[i] = kWindows[i].id;
    }
    return ids;
}();

// Each row stands at the index of its id, so that an id is its row and no enumerator is left out
// before the last row.
static_assert(
    [] {
        for (std::size_t i = 0; i < std::size(kWindows); ++i) {
            if (static_cast<std::size_t>(kWindows[i].id) != i) {
                return false;
            }
        }
        return true;
    }(),
    "kWindows lists every WindowId once, in the enumeration's order");

const WindowUnit &unitOf(WindowId id);

const PlotterForm &formOf(WindowId id);

std::unique_ptr<PlotterRules> makeRules(WindowId id);

// The window whose class name is `className` ("Stepen"), if there is one.
std::optional<WindowId> windowNamed(std::string_view className);

} // namespace zorvel

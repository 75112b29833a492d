#pragma once

// The seven plotter windows by name: their forms and a fresh set of rules (with fields of their
// own) for each window instance, from one table. An id outside the table is a programmer's
// error: it aborts, and never stands for some other window.

#include "plotters/plotter_rules.h"

#include <array>
#include <memory>
#include <optional>
#include <string_view>

namespace zorvel
{

enum class WindowId { Constanta, Linia, Stepen, Kvadrat, Pokazatel, Logarifm, Trigonometr };

inline constexpr std::array kAllWindows{
    WindowId::Constanta, WindowId::Linia,    WindowId::Stepen,     WindowId::Kvadrat,
    WindowId::Pokazatel, WindowId::Logarifm, WindowId::Trigonometr};

const PlotterForm &formOf(WindowId id);

std::unique_ptr<PlotterRules> makeRules(WindowId id);

// The window whose class name is `className` ("Stepen"), if there is one.
std::optional<WindowId> windowNamed(std::string_view className);

} // namespace zorvel

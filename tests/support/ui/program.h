#pragma once

// The program as the UI tests start and drive it.

#include "plotters/plotter_form.h"
#include "plotters/registry.h"

#include <vector>

namespace zorvel::test
{

// The Russian locale, the application's look and accessible roles, and the main menu shown.
void startProgram();

// Every plotter window that exists now is deleted, so that the next row opens fresh ones.
void discardPlotterWindows();

// The main-menu button that opens each window, as the menu shows it.
const char *menuButtonOf(WindowId id);

// One row a plotter window, named after its class, holding its id in the data slot's int column.
void addWindowRows();

// The form's controls of one kind, in the form's order.
std::vector<const ControlSpec *> controlsOf(const PlotterForm &form, ControlKind kind);

} // namespace zorvel::test

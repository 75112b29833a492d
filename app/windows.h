#pragma once

// The eight window classes and the one window of each. The main menu exists from start to end; a
// plotter window is created by its first Open, reused by every later one, and created anew after
// its close box has discarded it. Every plotter window of the registry has its class here, made
// from one template: a new window needs only the line that names its class.

#include "app/plotter_window.h"
#include "plotters/registry.h"

namespace zorvel
{

class Begin;

// The class of the plotter window `Id`: the common frame, built from that window's form.
template <WindowId Id> class PlotterWindowOf final : public PlotterWindow
{
public:
    PlotterWindowOf() : PlotterWindow(Id) {}
};

using Constanta = PlotterWindowOf<WindowId::Constanta>;
using Linia = PlotterWindowOf<WindowId::Linia>;
using Stepen = PlotterWindowOf<WindowId::Stepen>;
using Kvadrat = PlotterWindowOf<WindowId::Kvadrat>;
using Pokazatel = PlotterWindowOf<WindowId::Pokazatel>;
using Logarifm = PlotterWindowOf<WindowId::Logarifm>;
using Trigonometr = PlotterWindowOf<WindowId::Trigonometr>;

// The main menu, created at the first call.
Begin &mainMenu();

// The accessor of the window with the given id.
PlotterWindow &plotterWindow(WindowId id);

// The window if it exists now (not created by asking), else null.
PlotterWindow *existingPlotterWindow(WindowId id);

// At the end of the run: every window that still exists, shown or hidden, is destroyed.
void destroyAllWindows();

} // namespace zorvel

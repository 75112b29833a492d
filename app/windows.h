#pragma once

// The eight window classes and the one window of each. The main menu exists from start to end; a
// plotter window is created by its first Open, reused by every later one, and created anew after
// its close box has discarded it.

#include "app/plotter_window.h"
#include "plotters/registry.h"

namespace zorvel
{

class Begin;

class Constanta final : public PlotterWindow
{
public:
    Constanta();
};

class Linia final : public PlotterWindow
{
public:
    Linia();
};

class Stepen final : public PlotterWindow
{
public:
    Stepen();
};

class Kvadrat final : public PlotterWindow
{
public:
    Kvadrat();
};

class Pokazatel final : public PlotterWindow
{
public:
    Pokazatel();
};

class Logarifm final : public PlotterWindow
{
public:
    Logarifm();
};

class Trigonometr final : public PlotterWindow
{
public:
    Trigonometr();
};

// The main menu, created at the first call.
Begin &mainMenu();

// The accessor of the window with the given id.
PlotterWindow &plotterWindow(WindowId id);

// The window if it exists now (not created by asking), else null.
PlotterWindow *existingPlotterWindow(WindowId id);

// At the end of the run: every window that still exists, shown or hidden, is destroyed.
void destroyAllWindows();

} // namespace zorvel

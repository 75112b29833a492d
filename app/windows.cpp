/*
 * Keeps one slot per window class, a function-local static QPointer, that creating, looking up and
 * destroying a window all share. Callers that know only a WindowId go through a constant table of
 * function pointers, which lead to the same slots. Asking for a window creates it when its slot is
 * empty, while asking for an existing one leaves the slot as it is.
 */
#include "app/windows.h"

#include "app/begin.h"
#include "app/help_window.h"

#include <QPointer>

namespace zorvel
{
namespace
{

// The one window of each class, if it exists. A QPointer forgets a window that its close box has
// deleted.
template <typename Window> QPointer<Window> &pointerTo()
{
    static QPointer<Window> window;
    return window;
}

template <typename Window> Window &windowOf()
{
    QPointer<Window> &window = pointerTo<Window>();
    if (window.isNull()) {
        window = new Window();
    }
    return *window;
}

template <typename Window> void destroy()
{
    // Deleting null does nothing, so a window never opened is no special case. The QPointer turns
    // null as the window dies, and a later windowOf would create a new one.
    delete pointerTo<Window>().data();
}

} // namespace

Constanta::Constanta() : PlotterWindow(WindowId::Constanta)
{
}

Linia::Linia() : PlotterWindow(WindowId::Linia)
{
}

Stepen::Stepen() : PlotterWindow(WindowId::Stepen)
{
}

Kvadrat::Kvadrat() : PlotterWindow(WindowId::Kvadrat)
{
}

Pokazatel::Pokazatel() : PlotterWindow(WindowId::Pokazatel)
{
}

Logarifm::Logarifm() : PlotterWindow(WindowId::Logarifm)
{
}

Trigonometr::Trigonometr() : PlotterWindow(WindowId::Trigonometr)
{
}

Begin &mainMenu()
{
    return windowOf<Begin>();
}

namespace
{

// The accessor of each plotter window and the window it has now, in the order of WindowId.
struct WindowAccess {
    WindowId id;
    PlotterWindow &(*accessor)();
    PlotterWindow *(*existing)();
};

// Returns the base class, so that the functions of all the plotter classes fit one pointer type in
// the table.
template <typename Window> PlotterWindow &access()
{
    return windowOf<Window>();
}

template <typename Window> PlotterWindow *existing()
{
    return pointerTo<Window>().data();
}

template <typename Window> constexpr WindowAccess accessOf(WindowId id)
{
    return {id, access<Window>, existing<Window>};
}

// A row's position must equal its id's value, because the lookup indexes by it. A new plotter
// window needs a row here and a line in destroyAllWindows.
constexpr WindowAccess kAccess[] = {
    accessOf<Constanta>(WindowId::Constanta),     accessOf<Linia>(WindowId::Linia),
    accessOf<Stepen>(WindowId::Stepen),           accessOf<Kvadrat>(WindowId::Kvadrat),
    accessOf<Pokazatel>(WindowId::Pokazatel),     accessOf<Logarifm>(WindowId::Logarifm),
    accessOf<Trigonometr>(WindowId::Trigonometr),
};

const WindowAccess &accessOf(WindowId id)
{
    const auto index = static_cast<std::size_t>(id);
    // The range is tested first, so that the id is read only from a row that exists; the second
    // test catches rows out of order. qFatal ends the program, so no bad index reaches the return.
    if (index >= std::size(kAccess) || kAccess[index].id != id) {
        qFatal("zorvel: no plotter window with id %zu", index);
    }
    return kAccess[index];
}

} // namespace

PlotterWindow &plotterWindow(WindowId id)
{
    return accessOf(id).accessor();
}

PlotterWindow *existingPlotterWindow(WindowId id)
{
    return accessOf(id).existing();
}

// The static QPointers own nothing and delete nothing at exit, so the windows still open end here.
void destroyAllWindows()
{
    destroy<Constanta>();
    destroy<Linia>();
    destroy<Stepen>();
    destroy<Kvadrat>();
    destroy<Pokazatel>();
    destroy<Logarifm>();
    destroy<Trigonometr>();
    destroy<Begin>();
    delete existingHelpWindow();
}

} // namespace zorvel

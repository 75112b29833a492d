#include "app/windows.h"

#include "app/begin.h"
#include "app/help_window.h"

#include <QPointer>

#include <array>
#include <cstddef>
#include <utility>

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

// The accessor of each plotter window, the window it has now and its end, in the order of
// WindowId.
struct WindowAccess {
    WindowId id;
    PlotterWindow &(*accessor)();
    PlotterWindow *(*existing)();
    void (*destroy)();
};

template <WindowId Id> PlotterWindow &access()
{
    return windowOf<PlotterWindowOf<Id>>();
}

template <WindowId Id> PlotterWindow *existing()
{
    return pointerTo<PlotterWindowOf<Id>>().data();
}

template <std::size_t... I> constexpr auto accessOf(std::index_sequence<I...>)
{
    return std::array<WindowAccess, sizeof...(I)>{
        WindowAccess{kAllWindows[I], access<kAllWindows[I]>, existing<kAllWindows[I]>,
                     destroy<PlotterWindowOf<kAllWindows[I]>>}...};
}

// One row for every window of the registry, at the index of its id.
constexpr auto kAccess = accessOf(std::make_index_sequence<kAllWindows.size()>());

static_assert(kAccess.size() == kAllWindows.size());
static_assert(
    [] {
        for (std::size_t i = 0; i < kAccess.size(); ++i) {
            if (static_cast<std::size_t>(kAccess[i].id) != i) {
                return false;
            }
        }
        return true;
    }(),
    "every plotter window's accessor stands at the index of its id");

const WindowAccess &accessOf(WindowId id)
{
    const auto index = static_cast<std::size_t>(id);
    if (index >= kAccess.size()) {
        qFatal("zorvel: no plotter window with id %zu", index);
    }
    return kAccess[index];
}

} // namespace

Begin &mainMenu()
{
    return windowOf<Begin>();
}

PlotterWindow &plotterWindow(WindowId id)
{
    return accessOf(id).accessor();
}

PlotterWindow *existingPlotterWindow(WindowId id)
{
    return accessOf(id).existing();
}

void destroyAllWindows()
{
    for (const WindowAccess &window : kAccess) {
        window.destroy();
    }
    destroy<Begin>();
    delete existingHelpWindow();
}

} // namespace zorvel

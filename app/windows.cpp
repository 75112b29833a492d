#include "app/windows.h"

#include "app/begin.h"

#include <QPointer>

namespace zorvel
{
namespace
{

// One slot per window class. A QPointer forgets a window that its close box has deleted.
template <typename Window> QPointer<Window> &slot()
{
    static QPointer<Window> window;
    return window;
}

template <typename Window> Window &instance()
{
    QPointer<Window> &window = slot<Window>();
    if (window.isNull()) {
        window = new Window();
    }
    return *window;
}

template <typename Window> void destroy()
{
    delete slot<Window>().data();
}

} // namespace

Constanta::Constanta() : PlotterWindow(makeRules(WindowId::Constanta))
{
}

Linia::Linia() : PlotterWindow(makeRules(WindowId::Linia))
{
}

Stepen::Stepen() : PlotterWindow(makeRules(WindowId::Stepen))
{
}

Kvadrat::Kvadrat() : PlotterWindow(makeRules(WindowId::Kvadrat))
{
}

Pokazatel::Pokazatel() : PlotterWindow(makeRules(WindowId::Pokazatel))
{
}

Logarifm::Logarifm() : PlotterWindow(makeRules(WindowId::Logarifm))
{
}

Trigonometr::Trigonometr() : PlotterWindow(makeRules(WindowId::Trigonometr))
{
}

Begin &begin()
{
    return instance<Begin>();
}

Constanta &constanta()
{
    return instance<Constanta>();
}

Linia &linia()
{
    return instance<Linia>();
}

Stepen &stepen()
{
    return instance<Stepen>();
}

Kvadrat &kvadrat()
{
    return instance<Kvadrat>();
}

Pokazatel &pokazatel()
{
    return instance<Pokazatel>();
}

Logarifm &logarifm()
{
    return instance<Logarifm>();
}

Trigonometr &trigonometr()
{
    return instance<Trigonometr>();
}

namespace
{

// The accessor of each plotter window and the window it has now, in the order of WindowId.
struct WindowSlot {
    WindowId id;
    PlotterWindow &(*accessor)();
    PlotterWindow *(*existing)();
};

template <typename Window> PlotterWindow &access()
{
    return instance<Window>();
}

template <typename Window> PlotterWindow *existing()
{
    return slot<Window>().data();
}

template <typename Window> constexpr WindowSlot slotOf(WindowId id)
{
    return {id, access<Window>, existing<Window>};
}

constexpr WindowSlot kSlots[] = {
    slotOf<Constanta>(WindowId::Constanta),     slotOf<Linia>(WindowId::Linia),
    slotOf<Stepen>(WindowId::Stepen),           slotOf<Kvadrat>(WindowId::Kvadrat),
    slotOf<Pokazatel>(WindowId::Pokazatel),     slotOf<Logarifm>(WindowId::Logarifm),
    slotOf<Trigonometr>(WindowId::Trigonometr),
};

const WindowSlot &slotOf(WindowId id)
{
    const auto index = static_cast<std::size_t>(id);
    if (index >= std::size(kSlots) || kSlots[index].id != id) {
        qFatal("zorvel: no plotter window with id %zu", index);
    }
    return kSlots[index];
}

} // namespace

PlotterWindow &plotterWindow(WindowId id)
{
    return slotOf(id).accessor();
}

PlotterWindow *existingPlotterWindow(WindowId id)
{
    return slotOf(id).existing();
}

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
}

} // namespace zorvel

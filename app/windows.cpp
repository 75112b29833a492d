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

PlotterWindow &plotterWindow(WindowId id)
{
    switch (id) {
    case WindowId::Constanta:
        return constanta();
    case WindowId::Linia:
        return linia();
    case WindowId::Stepen:
        return stepen();
    case WindowId::Kvadrat:
        return kvadrat();
    case WindowId::Pokazatel:
        return pokazatel();
    case WindowId::Logarifm:
        return logarifm();
    case WindowId::Trigonometr:
        return trigonometr();
    }
    return constanta();
}

PlotterWindow *existingPlotterWindow(WindowId id)
{
    switch (id) {
    case WindowId::Constanta:
        return slot<Constanta>().data();
    case WindowId::Linia:
        return slot<Linia>().data();
    case WindowId::Stepen:
        return slot<Stepen>().data();
    case WindowId::Kvadrat:
        return slot<Kvadrat>().data();
    case WindowId::Pokazatel:
        return slot<Pokazatel>().data();
    case WindowId::Logarifm:
        return slot<Logarifm>().data();
    case WindowId::Trigonometr:
        return slot<Trigonometr>().data();
    }
    return nullptr;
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

#include "plotters/registry.h"

#include "plotters/constanta.h"
#include "plotters/kvadrat/kvadrat.h"
#include "plotters/linia.h"
#include "plotters/logarifm.h"
#include "plotters/pokazatel.h"
#include "plotters/stepen.h"
#include "plotters/trigonometr.h"

namespace zorvel
{

const PlotterForm &formOf(WindowId id)
{
    switch (id) {
    case WindowId::Constanta:
        return constantaForm();
    case WindowId::Linia:
        return liniaForm();
    case WindowId::Stepen:
        return stepenForm();
    case WindowId::Kvadrat:
        return kvadratForm();
    case WindowId::Pokazatel:
        return pokazatelForm();
    case WindowId::Logarifm:
        return logarifmForm();
    case WindowId::Trigonometr:
        return trigonometrForm();
    }
    return constantaForm();
}

std::unique_ptr<PlotterRules> makeRules(WindowId id)
{
    switch (id) {
    case WindowId::Constanta:
        return std::make_unique<ConstantaRules>();
    case WindowId::Linia:
        return std::make_unique<LiniaRules>();
    case WindowId::Stepen:
        return std::make_unique<StepenRules>();
    case WindowId::Kvadrat:
        return std::make_unique<KvadratRules>();
    case WindowId::Pokazatel:
        return std::make_unique<PokazatelRules>();
    case WindowId::Logarifm:
        return std::make_unique<LogarifmRules>();
    case WindowId::Trigonometr:
        return std::make_unique<TrigonometrRules>();
    }
    return nullptr;
}

std::optional<WindowId> windowNamed(std::string_view className)
{
    for (WindowId id : kAllWindows) {
        if (formOf(id).className == className) {
            return id;
        }
    }
    return std::nullopt;
}

} // namespace zorvel

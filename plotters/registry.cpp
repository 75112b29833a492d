/*
 * Maps each WindowId to its form and to a factory for its rules through one constant table.
 * Lookups by id go through entryOf, which uses the id as an index and confirms that the row found
 * carries that id. Lookup by name walks the table instead.
 */
#include "plotters/registry.h"

#include "plotters/constanta.h"
#include "plotters/kvadrat/kvadrat.h"
#include "plotters/linia.h"
#include "plotters/logarifm.h"
#include "plotters/pokazatel.h"
#include "plotters/stepen.h"
#include "plotters/trigonometr.h"

#include <cstdio>
#include <cstdlib>

namespace zorvel
{
namespace
{

// Holds plain function pointers, so a form can be had without constructing any rules.
struct WindowEntry {
    WindowId id;
    const PlotterForm &(*form)();
    std::unique_ptr<PlotterRules> (*makeRules)();
};

// Gives the factories of all rules classes one signature, so that they fit the same table column.
template <typename Rules> std::unique_ptr<PlotterRules> make()
{
    return std::make_unique<Rules>();
}

// In the order of WindowId.
constexpr WindowEntry kWindows[] = {
    {WindowId::Constanta, constantaForm, make<ConstantaRules>},
    {WindowId::Linia, liniaForm, make<LiniaRules>},
    {WindowId::Stepen, stepenForm, make<StepenRules>},
    {WindowId::Kvadrat, kvadratForm, make<KvadratRules>},
    {WindowId::Pokazatel, pokazatelForm, make<PokazatelRules>},
    {WindowId::Logarifm, logarifmForm, make<LogarifmRules>},
    {WindowId::Trigonometr, trigonometrForm, make<TrigonometrRules>},
};

// Compares only the number of rows; a row in the wrong place is caught by entryOf at run time.
static_assert(std::size(kWindows) == kAllWindows.size());

const WindowEntry &entryOf(WindowId id)
{
    // A negative id turns into a huge unsigned index, so the single upper bound check covers both
    // ends.
    const auto index = static_cast<std::size_t>(id);
    if (index >= std::size(kWindows) || kWindows[index].id != id) {
        // Not an assert: a release build must not go on with another window's rules either.
        std::fprintf(stderr, "zorvel: no plotter window with id %zu\n", index);
        std::abort();
    }
    return kWindows[index];
}

} // namespace

const PlotterForm &formOf(WindowId id)
{
    return entryOf(id).form();
}

std::unique_ptr<PlotterRules> makeRules(WindowId id)
{
    return entryOf(id).makeRules();
}

// The match is exact, including case: "Stepen" is found, "stepen" gives nullopt.
std::optional<WindowId> windowNamed(std::string_view className)
{
    for (const WindowEntry &entry : kWindows) {
        if (entry.form().className == className) {
            return entry.id;
        }
    }
    return std::nullopt;
}

} // namespace zorvel

#include "plotters/registry.h"

#include <cstdio>
#include <cstdlib>

namespace zorvel
{

const WindowUnit &unitOf(WindowId id)
{
    const auto index = static_cast<std::size_t>(id);
    if (index >= std::size(kWindows)) {
        // Not an assert: a release build must not go on with another window's rules either.
        std::fprintf(stderr, "zorvel: no plotter window with id %zu\n", index);
        std::abort();
    }
    return kWindows[index].unit();
}

const PlotterForm &formOf(WindowId id)
{
    return unitOf(id).form();
}

std::unique_ptr<PlotterRules> makeRules(WindowId id)
{
    return unitOf(id).makeRules();
}

std::optional<WindowId> windowNamed(std::string_view className)
{
    for (const WindowEntry &entry : kWindows) {
        if (entry.unit().form().className == className) {
            return entry.id;
        }
    }
    return std::nullopt;
}

} // namespace zorvel

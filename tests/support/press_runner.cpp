#include "tests/support/press_runner.h"

#include "plotters/press.h"
#include "surface/trace_surface.h"

namespace zorvel::test
{

PressTrace pressAgain(PlotterRules &rules, const std::vector<std::string> &texts,
                      const LocaleFacts &locale, int build)
{
    TraceSurface trace;
    pressAndTell(rules, build, texts, locale, trace, trace);
    return pressTraceOf(trace.text());
}

PressTrace pressOnce(WindowId window, const std::vector<std::string> &texts,
                     const LocaleFacts &locale, int build)
{
    const std::unique_ptr<PlotterRules> rules = makeRules(window);
    return pressAgain(*rules, texts, locale, build);
}

} // namespace zorvel::test

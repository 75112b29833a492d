/*
 * Hands the texts to pressTrace and parses the trace it returns; pressOnce builds rules that live
 * for that one call, while pressAgain works on the caller's rules object.
 */
#include "tests/support/press_runner.h"

#include "plotters/press_trace.h"

namespace zorvel::test
{

ParsedTrace pressAgain(PlotterRules &rules, const std::vector<std::string> &texts,
                       const LocaleFacts &locale, int buttonIndex)
{
    return parsedTrace(pressTrace(rules, buttonIndex, texts, locale));
}

ParsedTrace pressOnce(WindowId window, const std::vector<std::string> &texts,
                      const LocaleFacts &locale, int buttonIndex)
{
    const std::unique_ptr<PlotterRules> rules = makeRules(window);
    return pressAgain(*rules, texts, locale, buttonIndex);
}

} // namespace zorvel::test

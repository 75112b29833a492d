#pragma once

// One press of a window's rules on a trace surface, read back for checking. A fixture can keep
// the rules object to press the same window (with its fields) several times.

#include "numbers/locale_facts.h"
#include "plotters/registry.h"
#include "tests/support/trace_reader.h"

#include <memory>
#include <string>
#include <vector>

namespace zorvel::test
{

// A fresh window's rules, pressed once.
ParsedTrace pressOnce(WindowId window, const std::vector<std::string> &texts,
                      const LocaleFacts &locale = commaLocale(), int buttonIndex = 0);

// The same rules pressed again and again; each press's trace stands alone.
ParsedTrace pressAgain(PlotterRules &rules, const std::vector<std::string> &texts,
                       const LocaleFacts &locale = commaLocale(), int buttonIndex = 0);

} // namespace zorvel::test

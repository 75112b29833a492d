#pragma once

// One press of a fresh window, kept with its report, and the walk of the curve it drew across the
// window's drawing area: what the walk's and the sound's tests start from.

#include "numbers/locale_facts.h"
#include "plotters/curve_walk.h"
#include "plotters/press.h"
#include "plotters/registry.h"
#include "surface/picture_record.h"

#include <optional>
#include <string>
#include <vector>

namespace zorvel::test
{

struct PressedCurve {
    const PlotterForm *form;
    int buttonIndex;
    PressReport report;
    std::optional<CurveWalk> walk;
};

inline PressedCurve pressedCurve(WindowId window, const std::vector<std::string> &texts,
                                 const LocaleFacts &locale = commaLocale(), int buttonIndex = 0)
{
    const auto rules = makeRules(window);
    PictureRecord record;
    PressedCurve pressed{&formOf(window), buttonIndex,
                         press(*rules, buttonIndex, texts, locale, record), std::nullopt};
    pressed.walk = curveWalkOf(*pressed.form, buttonIndex, pressed.report, locale,
                               drawingWidthPixels(*pressed.form));
    return pressed;
}

} // namespace zorvel::test

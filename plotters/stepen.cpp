#include "plotters/stepen.h"

#include "plotters/school_notation.h"
#include "plotters/whole_power.h"
#include "surface/drawing.h"

#include <cmath>
#include <limits>
#include <optional>
#include <string>
#include <string_view>

namespace zorvel
{
namespace
{

// clang-format off
constexpr ControlSpec kControls[] = {
    //  name        kind          text     left top width height buttonIndex
    {"Picture1", ControlKind::Surface, "", 240, 240, 7095, 6975, 0},
    {"Label1", ControlKind::Label, "n  =", 8160, 1920, 495, 255, 0},
    {"Text1", ControlKind::Entry, "", 8760, 1920, 1095, 375, 0},
    {"Command1", ControlKind::BuildButton, "Строить", 8160, 3000, 1695, 735, 0},
    {"Command2", ControlKind::ReturnButton, "Вернуться", 8160, 4080, 1695, 735, 0},
};
// clang-format on

constexpr EntryField kFields[] = {{"Text1", "n", "Label1"}};

constexpr std::string_view kFocusOrder[] = {"Picture1", "Text1", "Command1", "Command2"};

// The function each build button plots, in words a screen reader reads well, and in school
// notation.
constexpr std::string_view kSpokenFormulas[] = {"y = x в степени n"};
constexpr std::string_view kSchoolNotations[] = {"y = xⁿ"};

// x marks reach 0.1 above the axis and 0.2 below it, with their labels below; y marks reach 0.1
// left of the axis and 0.2 right of it, with their labels on the right.
constexpr MarkShape kXMark{Axis::X, 0.1f, -0.2f};
constexpr MarkShape kYMark{Axis::Y, -0.1f, 0.2f};

// The curve runs of the band of n, in test order, the bounds compared in single precision; n = 0
// draws no curve.
template <typename Power> void drawCurve(PlotSurface &surface, float n, const Power &power)
{
    if (n > 0 && n <= 6) {
        curveRun(surface, -13, 13, 0.001, power);
    } else if (n > 6) {
        curveRun(surface, -1.5, 1.5, 0.0002, power);
    } else if (n < 0 && n > -3) {
        // One step short of 0 on either side.
        curveRun(surface, -13, -0.001, 0.001, power);
        curveRun(surface, 0.001, 13, 0.001, power);
    } else if (n <= -3) {
        // At |x| = 0.425 the value |x|^-3 already lies just beyond the window's edges.
        curveRun(surface, -13, -0.425, 0.0002, power);
        curveRun(surface, 0.425, 13, 0.0002, power);
    }
}

std::optional<std::string> stepenNotation(int, std::span<const float> values,
                                          const LocaleFacts &locale)
{
    return values[0] == 1.0f ? std::string("y = x") : "y = x" + superscript(values[0], locale);
}

} // namespace

const PlotterForm &stepenForm()
{
    static constexpr PlotterForm form{"Stepen",
                                      "График степенной функции  y=x^n",
                                      10275,
                                      7455,
                                      SystemColour::ActiveTitleText,
                                      NumberRule::ParseSingle,
                                      kFields,
                                      kControls,
                                      kFocusOrder,
                                      kSpokenFormulas,
                                      kSchoolNotations,
                                      stepenNotation,
                                      stepenProperties,
                                      stepenCurveValue};
    return form;
}

namespace
{

constexpr std::string_view kTypicalTexts[] = {"3"};
constexpr std::string_view kHeavyTexts0[] = {"-3"};
constexpr float kHeavyValues0[] = {-3.0f};
constexpr std::string_view kHeavyTexts1[] = {"7"};
constexpr float kHeavyValues1[] = {7.0f};
constexpr HeavyPress kHeaviestPresses[] = {
    {"n = -3", {"Command1", kHeavyTexts0}, kHeavyValues0},
    {"n = 7", {"Command1", kHeavyTexts1}, kHeavyValues1},
};

} // namespace

const WindowUnit &stepenUnit()
{
    // n <= -3: -13 -> -0.425 and 0.425 -> 13, both step 0.0002, 62876 points each; the other bands
    // set at most 26001. 2 axes, x marks -13..12, y marks 13..1 and -1..-12.
    static constexpr WindowUnit unit{stepenForm,
                                     makeRulesOf<StepenRules>,
                                     {"Command5", "Степенная функция"},
                                     "Степенная функция: y = xⁿ",
                                     {"Command1", kTypicalTexts},
                                     kHeaviestPresses,
                                     {2 * 62876, 2 + 26 + 25}};
    return unit;
}

std::optional<Message> StepenRules::plot(int, std::span<const float> values, const LocaleFacts &,
                                         PlotSurface &surface)
{
    m_n = values[0];

    // The window, the axes and the tick runs are the same for every n. There is no x mark at 13,
    // no y mark at 0 (the x run's label 0 marks the origin) and none at -13.
    surface.Cls();
    surface.Scale(-13, 13, 13, -13);
    xAxis(surface, -13, 13);
    tickRun(surface, m_tick, -13, 12, +1, kXMark);
    yAxis(surface, 13, -13);
    tickRun(surface, m_tick, 13, 1, -1, kYMark);
    tickRun(surface, m_tick, -1, -12, -1, kYMark);

    // x^n in double from n widened from single precision. For a non-integer n the points with
    // x < 0 have no real value (NaN), and ordinates beyond the single-precision range (large n
    // near |x| = 1.5, very negative n near |x| = 0.425) cannot be set either: curveRun leaves
    // both out point by point, so only what has a place on the surface is drawn. A whole n up to
    // 64 in size is worked out by repeated squaring wherever that rounds to the ordinate std::pow
    // gives, which sets the same points at a fraction of the cost.
    const double n = m_n;
    if (WholePower::takes(n)) {
        withWholePower(n, [&](const auto &power) { drawCurve(surface, m_n, power); });
    } else if (std::trunc(n) != n) {
        // pow of a finite x < 0 and a finite non-integer n is NaN by IEEE 754 (C's Annex F), so
        // those points are left out without calling it; the abscissa still advances through them.
        constexpr double kNoValue = std::numeric_limits<double>::quiet_NaN();
        drawCurve(surface, m_n, [n](double x) { return x < 0 ? kNoValue : std::pow(x, n); });
    } else {
        drawCurve(surface, m_n, [n](double x) { return std::pow(x, n); });
    }
    return std::nullopt;
}

} // namespace zorvel

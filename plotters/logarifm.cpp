#include "plotters/logarifm.h"

#include "plotters/school_notation.h"
#include "surface/drawing.h"

#include <cmath>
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
    {"Picture1", ControlKind::Surface, "", 240, 240, 7095, 7215, 0},
    {"Label2", ControlKind::Label, "Задайте основание логарифма  а, принадлежащее промежуткам (0 ; 1) и от 1 до плюс бесконечности  ", 7440, 120, 2895, 1575, 0},
    {"Label1", ControlKind::Label, " a =", 7920, 2040, 615, 495, 0},
    {"Text1", ControlKind::Entry, "", 8640, 2040, 1095, 495, 0},
    {"Command1", ControlKind::BuildButton, "Строить", 8160, 2880, 1815, 855, 0},
    {"Command2", ControlKind::ReturnButton, "Вернуться", 8160, 4080, 1815, 855, 0},
};
// clang-format on

constexpr EntryField kFields[] = {{"Text1", "a", "Label1"}};

constexpr std::string_view kFocusOrder[] = {"Picture1", "Command1", "Command2", "Text1"};

// The function each build button plots, in words a screen reader reads well, and in school
// notation.
constexpr std::string_view kSpokenFormulas[] = {"y = логарифм x по основанию a"};
constexpr std::string_view kSchoolNotations[] = {"y = logₐx"};

std::optional<std::string> logarifmNotation(int, std::span<const float> values,
                                            const LocaleFacts &locale)
{
    return values[0] == 10.0f ? std::string("y = lg x")
                              : "y = log" + subscript(values[0], locale) + " x";
}

} // namespace

const PlotterForm &logarifmForm()
{
    static constexpr PlotterForm form{"Logarifm",
                                      "График логарифмической функции",
                                      10440,
                                      7770,
                                      SystemColour::ActiveTitleText,
                                      NumberRule::ParseVal,
                                      kFields,
                                      kControls,
                                      kFocusOrder,
                                      kSpokenFormulas,
                                      kSchoolNotations,
                                      logarifmNotation,
                                      logarifmProperties,
                                      logarifmCurveValue};
    return form;
}

namespace
{

constexpr std::string_view kTypicalTexts[] = {"2"};
constexpr std::string_view kHeavyTexts0[] = {"2"};
constexpr float kHeavyValues0[] = {2.0f};
constexpr HeavyPress kHeaviestPresses[] = {
    {"a = 2", {"Command1", kHeavyTexts0}, kHeavyValues0},
};

} // namespace

const WindowUnit &logarifmUnit()
{
    // 0.001 -> 12 step 0.001; 2 axes, x marks -1..12, y marks 13..1 and -1..-12.
    static constexpr WindowUnit unit{logarifmForm,
                                     makeRulesOf<LogarifmRules>,
                                     {"Command8", "Логарифмическая функция"},
                                     "Логарифмическая функция: y = logₐ x",
                                     {"Command1", kTypicalTexts},
                                     kHeaviestPresses,
                                     {12000, 2 + 14 + 25}};
    return unit;
}

std::optional<Message> LogarifmRules::plot(int, std::span<const float> values, const LocaleFacts &,
                                           PlotSurface &surface)
{
    m_a = values[0];
    // Admitted: a > 0 and a not exactly 1, comparing the stored single-precision base, so that
    // 1.00000001 (which is 1 there) is refused. A base beyond the single-precision range (a text
    // such as 1e39) is stored as infinity, whose logarithm would flatten the curve to the x-axis
    // without any real base behind it; it is refused with the same message.
    if (!(m_a > 0 && m_a != 1 && std::isfinite(m_a))) {
        surface.Cls();
        return Message{MessageId::LogarifmRange};
    }

    // The x marks cross the axis 0.1 each way, the y marks only 0.05.
    constexpr MarkShape kXMark{Axis::X, 0.1f, -0.1f};
    constexpr MarkShape kYMark{Axis::Y, -0.05f, 0.05f};
    surface.Cls();
    surface.Scale(-1, 13, 12, -13);
    xAxis(surface, -1, 12);
    // The mark at x = 12 stands on the right edge; its label falls outside the surface.
    tickRun(surface, m_tick, -1, 12, +1, kXMark);
    yAxis(surface, 13, -13);
    // No y mark at 0, where the x-axis is, and none at the bottom edge.
    tickRun(surface, m_tick, 13, 1, -1, kYMark);
    tickRun(surface, m_tick, -1, -12, -1, kYMark);
    // Natural logarithms in double precision, the base widened from single precision. Log(a) is
    // the same for every point and is never 0 for an admitted base.
    const double logA = std::log(static_cast<double>(m_a));
    curveRun(surface, 0.001, 12, 0.001, [logA](double x) { return std::log(x) / logA; });
    return std::nullopt;
}

} // namespace zorvel

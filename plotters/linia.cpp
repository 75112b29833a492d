#include "plotters/linia.h"

#include "plotters/school_notation.h"
#include "surface/drawing.h"

#include <array>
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
    {"Label3", ControlKind::Label, "Внимание! Программа выполняет построение графика для                      -45 < = b < = 46 ", 7560, 240, 2655, 1215, 0},
    {"Label1", ControlKind::Label, "k =", 8160, 1800, 375, 375, 0},
    {"Text1", ControlKind::Entry, "", 8640, 1800, 1095, 375, 0},
    {"Label2", ControlKind::Label, "b =", 8160, 2520, 375, 375, 0},
    {"Text2", ControlKind::Entry, "", 8640, 2520, 1095, 375, 0},
    {"Command1", ControlKind::BuildButton, "Строить", 8160, 3240, 1695, 735, 0},
    {"Command2", ControlKind::ReturnButton, "Вернуться", 8160, 4200, 1695, 735, 0},
};
// clang-format on

constexpr EntryField kFields[] = {{"Text1", "k", "Label1"}, {"Text2", "b", "Label2"}};

constexpr std::string_view kFocusOrder[] = {"Picture1", "Text1", "Text2", "Command1", "Command2"};

// The function each build button plots, in words a screen reader reads well, and in school
// notation.
constexpr std::string_view kSpokenFormulas[] = {"y = kx + b"};
constexpr std::string_view kSchoolNotations[] = {"y = kx + b"};

// x marks reach 0.1 above the axis and 0.2 below it, with their labels below; y marks reach 0.1
// left of the axis and 0.2 right of it, with their labels on the right.
constexpr MarkShape kXMark{Axis::X, 0.1f, -0.2f};
constexpr MarkShape kYMark{Axis::Y, -0.1f, 0.2f};

std::optional<std::string> liniaNotation(int, std::span<const float> values,
                                         const LocaleFacts &locale)
{
    const std::array<Term, 2> terms{Term{values[0], "x"}, Term{values[1], ""}};
    return "y = " + sumOf(terms, locale);
}

} // namespace

const PlotterForm &liniaForm()
{
    static constexpr PlotterForm form{"Linia",
                                      "График линейной функции",
                                      10365,
                                      7785,
                                      SystemColour::ActiveTitleText,
                                      NumberRule::ParseSingle,
                                      kFields,
                                      kControls,
                                      kFocusOrder,
                                      kSpokenFormulas,
                                      kSchoolNotations,
                                      liniaNotation,
                                      liniaProperties,
                                      liniaCurveValue};
    return form;
}

namespace
{

constexpr std::string_view kTypicalTexts[] = {"0,5", "3"};
constexpr std::string_view kHeavyTexts0[] = {"1", "0"};
constexpr float kHeavyValues0[] = {1.0f, 0.0f};
constexpr HeavyPress kHeaviestPresses[] = {
    {"k = 1, b = 0", {"Command1", kHeavyTexts0}, kHeavyValues0},
};

} // namespace

const WindowUnit &liniaUnit()
{
    // -13 -> 13 step 0.001; the band 8..21: 2 axes, 25 x marks, 27 y marks.
    static constexpr WindowUnit unit{liniaForm,
                                     makeRulesOf<LiniaRules>,
                                     {"Command4", "Линейная функция"},
                                     "Линейная функция: y = kx + b",
                                     {"Command1", kTypicalTexts},
                                     kHeaviestPresses,
                                     {26001, 2 + 25 + 27}};
    return unit;
}

std::optional<Message> LiniaRules::plot(int, std::span<const float> values, const LocaleFacts &,
                                        PlotSurface &surface)
{
    m_k = values[0];
    m_b = values[1];
    // Both numbers are read: every press from here on starts from a clear surface, and a refused
    // b leaves it empty.
    surface.Cls();

    // Bands in test order; 8, 21, -8 and -21 belong to bands 2 and 4, so band 3 is open at both
    // ends and bands 1 and 5 are open at their inner ends.
    if (m_b > 46) {
        return Message{MessageId::LiniaRange};
    }
    if (m_b > 21 && m_b <= 46) {
        surface.Scale(-13, 46, 13, 20);
        yAxis(surface, 46, 20);
        tickRun(surface, m_tick, 46, 20, -1, kYMark);
    } else if (m_b >= 8 && m_b <= 21) {
        surface.Scale(-13, 25, 13, -1);
        xAxis(surface, -13, 13);
        tickRun(surface, m_tick, -13, -1, +1, kXMark);
        tickRun(surface, m_tick, 1, 12, +1, kXMark);
        yAxis(surface, 25, -1);
        tickRun(surface, m_tick, 25, -1, -1, kYMark);
    } else if (m_b > -8 && m_b < 8) {
        surface.Scale(-13, 13, 13, -13);
        xAxis(surface, -13, 13);
        tickRun(surface, m_tick, -13, 12, +1, kXMark);
        yAxis(surface, 13, -13);
        tickRun(surface, m_tick, 13, 1, -1, kYMark);
        tickRun(surface, m_tick, -1, -12, -1, kYMark);
    } else if (m_b >= -21 && m_b <= -8) {
        surface.Scale(-13, 1, 13, -25);
        xAxis(surface, -13, 13);
        tickRun(surface, m_tick, -13, -1, +1, kXMark);
        tickRun(surface, m_tick, 1, 12, +1, kXMark);
        yAxis(surface, 1, -25);
        tickRun(surface, m_tick, 1, -25, -1, kYMark);
    } else if (m_b >= -45 && m_b < -21) {
        surface.Scale(-13, -20, 13, -46);
        yAxis(surface, -20, -46);
        tickRun(surface, m_tick, -20, -46, -1, kYMark);
    } else {
        // b < -45: too low.
        return Message{MessageId::LiniaRange};
    }

    // Each ordinate is formed in double from k and b widened from single precision. A slope
    // beyond about 2.6e37 drives the ordinates near the edges beyond the single-precision range;
    // curveRun leaves those points out, and the rest of the line is drawn.
    const double k = m_k;
    const double b = m_b;
    curveRun(surface, -13, 13, 0.001, [k, b](double x) { return k * x + b; });
    return std::nullopt;
}

} // namespace zorvel

/*
 * Describes the window of the constant function y = b in constexpr tables and draws its picture.
 * The form and the unit, both handed out by reference, tie the controls, texts, callbacks and
 * sample presses together. A press reaches plot, which picks by b one of three views, each 26
 * units wide and 26 high, so that the horizontal line lies inside the picture for b from -38 to
 * 39. Only the middle view holds the x axis. A b outside that range gives a message instead of a
 * curve.
 */
#include "plotters/constanta.h"

#include "plotters/school_notation.h"
#include "surface/drawing.h"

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
    {"Label2", ControlKind::Label, "Внимание! Программа выполняет построение графика для                  -38 <= b <= 39", 7560, 360, 2535, 1335, 0},
    {"Label1", ControlKind::Label, "  b  =", 7920, 2040, 495, 375, 0},
    {"Text1", ControlKind::Entry, "", 8520, 2040, 735, 375, 0},
    {"Command1", ControlKind::BuildButton, "Строить", 8040, 2760, 1695, 735, 0},
    {"Command2", ControlKind::ReturnButton, "Вернуться", 8040, 3840, 1695, 735, 0},
};
// clang-format on

constexpr EntryField kFields[] = {{"Text1", "b", "Label1"}};

// These names must match those in kControls; the two labels are left out, since nothing is typed
// or pressed there.
constexpr std::string_view kFocusOrder[] = {"Picture1", "Text1", "Command1", "Command2"};

// The function each build button plots, in words a screen reader reads well, and in school
// notation.
constexpr std::string_view kSpokenFormulas[] = {"y = b"};
constexpr std::string_view kSchoolNotations[] = {"y = b"};

std::optional<std::string> constantaNotation(int, std::span<const float> values,
                                             const LocaleFacts &locale)
{
    // values[0] is b, the single entry of kFields, so the span must not be empty.
    return "y = " + signedNumber(values[0], locale);
}

} // namespace

const PlotterForm &constantaForm()
{
    // Static, so that the reference stays valid after the call; CurveWalk keeps a pointer to its
    // form and relies on this.
    static constexpr PlotterForm form{"Constanta",
                                      "График постоянной функции  y=b",
                                      10440,
                                      7770,
                                      SystemColour::SelectedText,
                                      NumberRule::ParseVal,
                                      kFields,
                                      kControls,
                                      kFocusOrder,
                                      kSpokenFormulas,
                                      kSchoolNotations,
                                      constantaNotation,
                                      constantaProperties,
                                      constantaCurveValue};
    return form;
}

namespace
{

constexpr std::string_view kTypicalTexts[] = {"7"};
constexpr std::string_view kHeavyTexts0[] = {"0"};
constexpr float kHeavyValues0[] = {0.0f};
// b = 0 falls in the middle view, the one with both axes: 2 + 25 + 27 = 54 lines, against 1 + 27 =
// 28 in either outer view. The text "0" and the value 0.0f state the same number and must change
// together.
constexpr HeavyPress kHeaviestPresses[] = {
    {"b = 0", {"Command1", kHeavyTexts0}, kHeavyValues0},
};

} // namespace

const WindowUnit &constantaUnit()
{
    // -13 -> 13 step 0.01; the middle band: 2 axes, x marks -13..-1 and 1..12, y marks 13..-13.
    static constexpr WindowUnit unit{constantaForm,
                                     makeRulesOf<ConstantaRules>,
                                     {"Command1", "Постоянная функция"},
                                     "Постоянная функция: y = b",
                                     {"Command1", kTypicalTexts},
                                     kHeaviestPresses,
                                     {2601, 2 + 13 + 12 + 27}};
    return unit;
}

std::optional<Message> ConstantaRules::plot(int, std::span<const float> values, const LocaleFacts &,
                                            PlotSurface &surface)
{
    // Stored before the range is tested, so m_b holds a refused value too.
    m_b = values[0];
    // The y marks cross the axis symmetrically; the x marks of the middle band hang below it.
    constexpr MarkShape kYMark{Axis::Y, -0.1f, 0.1f};
    constexpr MarkShape kXMark{Axis::X, -0.1f, 0.0f};
    const double b = m_b;
    // Run after Cls and Scale in each band, since its -13 to 13 are units of the view then in
    // force.
    const auto curve = [&] { curveRun(surface, -13, 13, 0.01, [b](double) { return b; }); };

    // Bands in test order; a value too high leaves the previous picture under the message, one
    // too low clears it first.
    if (m_b > 39) {
        return Message{MessageId::ConstantaRange};
    }
    // b = 13 fails this test and becomes the top edge of the middle view; b = -13 fails the next
    // one and becomes the top edge of the lower view.
    if (m_b > 13) {
        surface.Cls();
        surface.Scale(-13, 39, 13, 13);
        yAxis(surface, 39, 13);
        tickRun(surface, m_tick, 39, 13, -1, kYMark);
        curve();
    } else if (m_b > -13) {
        surface.Cls();
        surface.Scale(-13, 13, 13, -13);
        xAxis(surface, -13, 13);
        tickRun(surface, m_tick, -13, -1, +1, kXMark);
        tickRun(surface, m_tick, 1, 12, +1, kXMark);
        yAxis(surface, 13, -13);
        tickRun(surface, m_tick, 13, -13, -1, kYMark);
        curve();
    } else if (m_b >= -38) {
        surface.Cls();
        surface.Scale(-13, -13, 13, -39);
        yAxis(surface, -13, -39);
        tickRun(surface, m_tick, -13, -39, -1, kYMark);
        curve();
    } else {
        // Reached for b below -38, and for a NaN, which fails each comparison above.
        surface.Cls();
        return Message{MessageId::ConstantaRange};
    }
    return std::nullopt;
}

} // namespace zorvel

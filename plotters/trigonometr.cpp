#include "plotters/trigonometr.h"

#include "plotters/school_notation.h"
#include "plotters/written_number.h"
#include "surface/drawing.h"

#include <array>
#include <cassert>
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
    {"Label1", ControlKind::Label, " k =", 7800, 960, 735, 495, 0},
    {"Text1", ControlKind::Entry, "", 8640, 960, 1335, 495, 0},
    {"Command1", ControlKind::BuildButton, "Y = SIN (K*X)", 8040, 2160, 1935, 855, 0},
    {"Command2", ControlKind::BuildButton, "Y = COS (K*X)", 8040, 3360, 1935, 855, 1},
    {"Command3", ControlKind::BuildButton, "Y = Tg (K*X)", 8040, 4560, 1935, 855, 2},
    {"Command4", ControlKind::ReturnButton, "Вернуться", 8040, 5760, 1935, 855, 0},
};
// clang-format on

constexpr EntryField kFields[] = {{"Text1", "k", "Label1"}};

constexpr std::string_view kFocusOrder[] = {"Picture1", "Text1",    "Command1",
                                            "Command2", "Command3", "Command4"};

// The function each build button plots, in words a screen reader reads well, and in school
// notation.
constexpr std::string_view kSpokenFormulas[] = {"y = sin(kx)", "y = cos(kx)", "y = tg(kx)"};
constexpr std::string_view kSchoolNotations[] = {"y = sin(kx)", "y = cos(kx)", "y = tg(kx)"};

// The function of kx by the button: "sin x", "sin 2x", "sin 0,5x", "sin(−2x)", "sin(−x)"; k = 0
// gives the function of 0.
std::optional<std::string> trigonometrNotation(int buttonIndex, std::span<const float> values,
                                               const LocaleFacts &locale)
{
    static constexpr std::array<std::string_view, 3> kNames = {"sin", "cos", "tg"};
    assert(buttonIndex >= 0 && static_cast<std::size_t>(buttonIndex) < kNames.size());
    const std::string name(kNames[static_cast<std::size_t>(buttonIndex)]);
    const float k = values[0];
    std::string argument;
    if (k == 0.0f) {
        argument = "0";
    } else if (k == 1.0f || k == -1.0f) {
        argument = "x";
    } else {
        argument = writtenNumber(k < 0.0f ? -k : k, locale) + "x";
    }
    if (k < 0.0f) {
        return "y = " + name + "(" + std::string(kMinusSign) + argument + ")";
    }
    return "y = " + name + " " + argument;
}

} // namespace

const PlotterForm &trigonometrForm()
{
    static constexpr PlotterForm form{"Trigonometr",
                                      "Зорвель тригонометрических функций",
                                      10440,
                                      7770,
                                      SystemColour::ActiveTitleText,
                                      NumberRule::ParseVal,
                                      kFields,
                                      kControls,
                                      kFocusOrder,
                                      kSpokenFormulas,
                                      kSchoolNotations,
                                      trigonometrNotation,
                                      trigonometrProperties,
                                      trigonometrCurveValue};
    return form;
}

namespace
{

constexpr std::string_view kTypicalTexts[] = {"1"};
constexpr std::string_view kHeavyTexts0[] = {"1"};
constexpr float kHeavyValues0[] = {1.0f};
constexpr HeavyPress kHeaviestPresses[] = {
    {"tangent, k = 1", {"Command3", kHeavyTexts0}, kHeavyValues0},
};

} // namespace

const WindowUnit &trigonometrUnit()
{
    // -3.14 -> 3.14 step 0.001; 2 axes, 5 x marks, y marks 2, 1 and -1.
    static constexpr WindowUnit unit{
        trigonometrForm,
        makeRulesOf<TrigonometrRules>,
        {"Command2", "Тригонометрические функции"},
        "Тригонометрические функции: y = sin kx, y = cos kx, y = tg kx",
        {"Command1", kTypicalTexts},
        kHeaviestPresses,
        {6281, 2 + 5 + 3}};
    return unit;
}

std::optional<Message> TrigonometrRules::plot(int buttonIndex, std::span<const float> values,
                                              const LocaleFacts &locale, PlotSurface &surface)
{
    assert(buttonIndex >= 0 && buttonIndex < 3);

    // Every press reads the box again; k is not bounded and nothing is refused.
    m_k = values[0];
    const double k = m_k;

    constexpr float kEdge = 3.14f;
    surface.Cls();
    surface.Scale(-kEdge, 2, kEdge, -2);
    xAxis(surface, -kEdge, kEdge);
    xTickRun(surface, locale);
    yAxis(surface, 2, -2);
    yTicks(surface, locale);
    // The argument k*x in double precision, k widened from single precision. Where |k*x| is so
    // large that the functions lose all precision the curve shows whatever they return; a k
    // beyond the single-precision range gives no finite point at all, and the axes stand alone.
    // The function of each button, by its button index: Command1 sine, Command2 cosine,
    // Command3 tangent; each run its own loop, so that the function is called straight.
    const auto run = [&surface](auto ordinate) { curveRun(surface, -3.14, 3.14, 0.001, ordinate); };
    switch (buttonIndex) {
    case 0:
        run([k](double x) { return std::sin(k * x); });
        break;
    case 1:
        run([k](double x) { return std::cos(k * x); });
        break;
    default:
        run([k](double x) { return std::tan(k * x); });
        break;
    }
    return std::nullopt;
}

void TrigonometrRules::xTickRun(PlotSurface &surface, const LocaleFacts &locale)
{
    // The counter is a single-precision real here: each sum is rounded to single precision, and
    // the run goes on while it has not passed the end. 3.14f is exactly twice 1.57f, so every
    // sum is exact and the fifth mark lands on the end itself, on the right edge.
    constexpr float kFrom = -3.14f;
    constexpr float kTo = 3.14f;
    constexpr float kStep = 1.57f;
    constexpr MarkShape kMark{Axis::X, 0.05f, -0.05f};
    for (m_tick = kFrom; m_tick <= kTo; m_tick = static_cast<float>(m_tick + kStep)) {
        tickMark(surface, kMark, m_tick, labelOf(m_tick, locale.decimalSeparator));
    }
}

void TrigonometrRules::yTicks(PlotSurface &surface, const LocaleFacts &locale)
{
    // A run 2 -> 1 step -1 on the same counter, then one more mark at -1: no mark at 0, where
    // the x-axis is, and none at the bottom edge.
    constexpr MarkShape kMark{Axis::Y, -0.05f, 0.05f};
    for (m_tick = 2.0f; m_tick >= 1.0f; m_tick = static_cast<float>(m_tick - 1.0f)) {
        tickMark(surface, kMark, m_tick, labelOf(m_tick, locale.decimalSeparator));
    }
    m_tick = -1.0f;
    tickMark(surface, kMark, m_tick, labelOf(m_tick, locale.decimalSeparator));
}

} // namespace zorvel

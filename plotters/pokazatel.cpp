#include "plotters/pokazatel.h"

#include "plotters/school_notation.h"
#include "surface/drawing.h"

#include <cmath>
#include <cstdint>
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
    {"Label1", ControlKind::Label, "Введите число  а , принадлежащее промежуткам  (0 ; 1) ,       (1 ; 80]", 7560, 360, 2775, 1215, 0},
    {"Label2", ControlKind::Label, "a =", 7680, 2160, 615, 495, 0},
    {"Text1", ControlKind::Entry, "", 8400, 2160, 1335, 495, 0},
    {"Command1", ControlKind::BuildButton, "Строить", 7920, 3120, 1815, 855, 0},
    {"Command2", ControlKind::ReturnButton, "Вернуться", 7920, 4320, 1815, 855, 0},
};
// clang-format on

constexpr EntryField kFields[] = {{"Text1", "a", "Label2"}};

constexpr std::string_view kFocusOrder[] = {"Picture1", "Text1", "Command1", "Command2"};

// The function each build button plots, in words a screen reader reads well, and in school
// notation.
constexpr std::string_view kSpokenFormulas[] = {"y = a в степени x"};
constexpr std::string_view kSchoolNotations[] = {"y = aˣ"};

// a^5 of a single-precision base, correctly rounded to double. A float's significand has 24 bits,
// so its fifth power has at most 120 and is held exactly in a 128-bit integer; rounding it once
// gives the same M on every CPU and every libm, where pow(a, 5) may differ in the last bit.
double fifthPower(float a)
{
    __extension__ using Wide = unsigned __int128;
    int exponent = 0;
    const double fraction =
        std::frexp(static_cast<double>(a), &exponent); // a = fraction * 2^exponent
    const auto significand = static_cast<std::uint32_t>(std::ldexp(fraction, 24));
    const Wide s = significand;
    const Wide power = s * s * s * s * s; // a^5 = power * 2^(5 * (exponent - 24))
    int bits = 0;
    while (bits < 128 && (power >> bits) != 0) {
        ++bits;
    }
    const int shift = bits > 53 ? bits - 53 : 0;
    auto kept = static_cast<std::uint64_t>(power >> shift);
    if (shift > 0) {
        const Wide rest = power & ((Wide(1) << shift) - 1);
        const Wide half = Wide(1) << (shift - 1);
        if (rest > half || (rest == half && (kept & 1) != 0)) {
            ++kept; // reaching 2^53 is still exact in double
        }
    }
    return std::ldexp(static_cast<double>(kept), shift + 5 * (exponent - 24));
}

std::optional<std::string> pokazatelNotation(int, std::span<const float> values,
                                             const LocaleFacts &locale)
{
    const std::string base = signedNumber(values[0], locale);
    return "y = " + (values[0] < 0.0f ? "(" + base + ")" : base) + "ˣ";
}

} // namespace

const PlotterForm &pokazatelForm()
{
    static constexpr PlotterForm form{"Pokazatel",
                                      "График показательной функции  y = a ^ x",
                                      10440,
                                      7770,
                                      SystemColour::ActiveTitleText,
                                      NumberRule::ParseVal,
                                      kFields,
                                      kControls,
                                      kFocusOrder,
                                      kSpokenFormulas,
                                      kSchoolNotations,
                                      pokazatelNotation,
                                      pokazatelProperties,
                                      pokazatelCurveValue};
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

const WindowUnit &pokazatelUnit()
{
    // -5 -> 5 step 0.001; 2 axes, x marks -5..4, one y mark.
    static constexpr WindowUnit unit{pokazatelForm,
                                     makeRulesOf<PokazatelRules>,
                                     {"Command7", "Показательная функция"},
                                     "Показательная функция: y = aˣ",
                                     {"Command1", kTypicalTexts},
                                     kHeaviestPresses,
                                     {10001, 2 + 10 + 1}};
    return unit;
}

std::optional<Message> PokazatelRules::plot(int, std::span<const float> values,
                                            const LocaleFacts &locale, PlotSurface &surface)
{
    m_a = values[0];
    const double a = m_a;

    // The cases R1, A, R2, B, R3 in the order they are tried, each comparing the stored
    // single-precision base exactly: a text such as 0.99999999 is 1 here and is refused,
    // 80.000001 is 80 and is drawn.
    double extent = 0; // M, the top of the window and the y label, in double precision
    float halfMark = 0;
    if (m_a <= 0) {
        return refuse(surface);
    } else if (m_a < 1) {
        // 0 < a^5 < 1 here, so the floor is 0 and the window is always (-5, 1)-(5, -1).
        extent = std::floor(fifthPower(m_a)) + 1;
        halfMark = 0.015f;
    } else if (m_a == 1) {
        return refuse(surface);
    } else if (m_a <= 80) {
        extent = fifthPower(m_a);
        halfMark = 0.1f;
    } else {
        return refuse(surface);
    }

    const float top = static_cast<float>(extent);
    surface.Cls();
    surface.Scale(-5, top, 5, -top);
    xAxis(surface, -5, 5);
    // No mark at x = 5, on the right edge.
    tickRun(surface, m_tick, -5, 4, +1, MarkShape{Axis::X, halfMark, -halfMark});
    yAxis(surface, top, -top);
    // The y-axis carries one mark, at its top, labelled with M written in full.
    tickMark(surface, MarkShape{Axis::Y, -0.1f, 0.1f}, top,
             labelOf(extent, locale.decimalSeparator));
    // For a below about 2e-8 the values near x = -5 pass the single-precision range; the run
    // leaves those points out.
    curveRun(surface, -5, 5, 0.001, [a](double x) { return std::pow(a, x); });
    return std::nullopt;
}

std::optional<Message> PokazatelRules::refuse(PlotSurface &surface)
{
    surface.Cls();
    return Message{MessageId::PokazatelRange};
}

} // namespace zorvel

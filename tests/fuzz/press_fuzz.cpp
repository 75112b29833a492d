// One press of one plotter window through the core, on a surface that checks everything it is
// handed. The window is fixed when the target is built (ZORVEL_FUZZ_WINDOW names its WindowId).
//
// The input is read as lines. In a window with more than one build button the first line picks
// the button (its first byte modulo their number; an empty line picks the first); the lines after
// it are the texts of the entry fields in the form's order, a missing one an empty box, extra
// ones ignored. Every input is pressed in a comma locale and in a point locale, each time on a
// fresh window and then once more on the same window.

#include "numbers/number_rules.h"
#include "plotters/curve_sound.h"
#include "plotters/curve_walk.h"
#include "plotters/key_point_marks.h"
#include "plotters/press.h"
#include "plotters/registry.h"
#include "tests/fuzz/fuzz_check.h"
#include "tests/fuzz/recording_surface.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

namespace zorvel::fuzz
{
namespace
{

constexpr WindowId kWindow = WindowId::ZORVEL_FUZZ_WINDOW;

// The most one press can hand the surface, as the window's unit works it out from its rules.
PressLimits limitsOf(WindowId window)
{
    const PressBound &most = unitOf(window).mostPerPress;
    return {most.points, most.lines};
}

std::vector<std::string> linesOf(std::string_view input)
{
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start <= input.size()) {
        const std::size_t end = input.find('\n', start);
        if (end == std::string_view::npos) {
            lines.emplace_back(input.substr(start));
            break;
        }
        lines.emplace_back(input.substr(start, end - start));
        start = end + 1;
    }
    return lines;
}

std::vector<int> buttonIndicesOf(const PlotterForm &form)
{
    std::vector<int> buttonIndices;
    for (const ControlSpec &control : form.controls) {
        if (control.kind == ControlKind::BuildButton) {
            buttonIndices.push_back(control.buttonIndex);
        }
    }
    return buttonIndices;
}

void checkOutcome(const PressReport &result, const RecordingSurface &surface,
                  const std::vector<std::string> &texts, const LocaleFacts &locale,
                  std::string_view input)
{
    const PlotterForm &form = formOf(kWindow);

    // The first box that the locale-aware rule cannot read, if the window uses that rule.
    std::optional<std::size_t> unreadable;
    if (form.rule == NumberRule::ParseSingle) {
        for (std::size_t i = 0; i < texts.size() && !unreadable; ++i) {
            if (!parseSingle(texts[i], locale)) {
                unreadable = i;
            }
        }
    }
    if (unreadable) {
        // Nothing may be drawn from a made-up value: the press stops at that box, untouched.
        check(result.message && result.message->id == MessageId::NotANumber,
              "a box without a number did not end the press with its message", input);
        check(result.message->coefficient == form.fields[*unreadable].coefficient,
              "the message names another box than the unreadable one", input);
        check(result.unreadField == static_cast<int>(*unreadable),
              "the focus would go to another box than the unreadable one", input);
        check(surface.operations() == 0, "a press with an unreadable box touched the surface",
              input);
        return;
    }
    check(!result.unreadField, "a readable press named an unreadable box", input);
    if (result.message) {
        check(result.message->id != MessageId::NotANumber,
              "every box is readable, yet the press says one is not", input);
        check(result.messageText == messageText(*result.message, locale) &&
                  !result.messageText.empty(),
              "a message without its text", input);
        return;
    }
    check(surface.drewPicture(), "the press ended with neither a picture nor a message", input);
}

// The key points' marks of a press: every coordinate finite and every label written.
class MarksSurface final : public PlotSurface
{
public:
    explicit MarksSurface(std::string_view input) : m_input(input) {}

    void Cls() override {}

    void Scale(float x1, float y1, float x2, float y2) override
    {
        finite({x1, y1, x2, y2}, "the marks scale the surface to a value that is not finite");
    }

    void Line(float x1, float y1, float x2, float y2) override
    {
        finite({x1, y1, x2, y2}, "a mark's line at a value that is not finite");
    }

    void PSet(float x, float y, ColourValue) override
    {
        finite({x, y}, "a mark's point at a value that is not finite");
    }

    void Print(std::string_view text) override
    {
        check(!text.empty(), "a mark with an empty label", m_input);
    }

private:
    void finite(std::initializer_list<float> values, const char *what)
    {
        for (const float value : values) {
            check(std::isfinite(value), what, m_input);
        }
    }

    std::string_view m_input;
};

// The point that walks a press's curve, the sound of its sweep and of a step, and its marks: no
// step leaves the view or the drawing area, every point has its words, and a value said to lie in
// the view is a finite one within it.
void checkWalkSoundAndMarks(const PlotterForm &form, int buttonIndex, const PressReport &report,
                            const LocaleFacts &locale, std::string_view input)
{
    MarksSurface marks(input);
    markKeyPoints(marks, report, form);

    const std::optional<CurveWalk> walk = curveWalkOf(form, buttonIndex, report, locale, 64);
    if (!walk) {
        return;
    }
    const auto checkPoint = [&](const WalkPoint &point) {
        check(point.column >= 0 && point.column < walk->columns(),
              "a walking point outside the drawing area", input);
        check(std::isfinite(point.x) && point.x >= walk->left() - 1e-9 * std::fabs(walk->left()) &&
                  point.x <= walk->right() + 1e-9 * std::fabs(walk->right()),
              "a walking point outside the view's x range", input);
        check(!point.label.empty() && !point.spoken.empty(), "a walking point without its words",
              input);
        check(!point.inView || (point.y && std::isfinite(*point.y) && walk->inView(*point.y)),
              "a walking point said to be in the view that is not", input);
    };
    WalkPoint point = walk->atColumn(0);
    checkPoint(point);
    // Right by columns and units to the edge, then the key points both ways: each walk ends.
    for (const WalkStep step : {WalkStep::ColumnRight, WalkStep::UnitRight, WalkStep::NextKeyPoint,
                                WalkStep::PreviousKeyPoint, WalkStep::UnitLeft}) {
        point = walk->atColumn(step == WalkStep::PreviousKeyPoint || step == WalkStep::UnitLeft
                                   ? walk->columns() - 1
                                   : 0);
        for (int taken = 0;; ++taken) {
            check(taken <= walk->columns() + static_cast<int>(walk->keyPoints().size()),
                  "a walk that does not reach the edge", input);
            const std::optional<WalkPoint> next = walk->step(point, step);
            if (!next) {
                break;
            }
            checkPoint(*next);
            point = *next;
        }
    }
    const SoundSettings fast = {kFastestSpeed, 1.0, true};
    const CurveSound sweep = curveSound(*walk, fast);
    check(sweep.frames() > 0 && sweep.samples.size() % kSoundChannels == 0,
          "a sweep without its frames", input);
    const CurveSound tone = stepSound(*walk, walk->atColumn(walk->columns() / 2), fast);
    check(tone.samples.size() % kSoundChannels == 0, "a step's tone with half a frame", input);
}

} // namespace
} // namespace zorvel::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    using namespace zorvel;
    using namespace zorvel::fuzz;
    const std::string_view input(reinterpret_cast<const char *>(data), size);
    const PlotterForm &form = formOf(kWindow);
    const std::vector<std::string> lines = linesOf(input);

    const std::vector<int> buttons = buttonIndicesOf(form);
    check(!buttons.empty(), "a window without a build button", input);
    int buttonIndex = buttons.front();
    std::size_t next = 0;
    if (buttons.size() > 1) {
        if (!lines.front().empty()) {
            const auto pick = static_cast<unsigned char>(lines.front().front());
            buttonIndex = buttons[pick % buttons.size()];
        }
        next = 1;
    }
    std::vector<std::string> texts;
    for (std::size_t i = 0; i < form.fields.size(); ++i) {
        texts.push_back(next + i < lines.size() ? lines[next + i] : std::string());
    }

    for (const LocaleFacts &locale : {commaLocale(), pointLocale()}) {
        const std::unique_ptr<PlotterRules> rules = makeRules(kWindow);
        RecordingSurface first(limitsOf(kWindow), input);
        const PressReport once = press(*rules, buttonIndex, texts, locale, first);
        checkOutcome(once, first, texts, locale, input);
        checkWalkSoundAndMarks(form, buttonIndex, once, locale, input);

        // The window keeps its fields between presses, but no press reads what an earlier one
        // left: the same texts give the same operations and the same message again.
        RecordingSurface second(limitsOf(kWindow), input);
        const PressReport again = press(*rules, buttonIndex, texts, locale, second);
        check(again.message == once.message && again.unreadField == once.unreadField &&
                  second.operations() == first.operations() && second.digest() == first.digest(),
              "the same texts pressed again on the same window did something else", input);
    }
    return 0;
}

// One press of one plotter window through the core, on a surface that checks everything it is
// handed. The window is fixed when the target is built (ZORVEL_FUZZ_WINDOW names its WindowId).
//
// The input is read as lines. In a window with more than one build button the first line picks
// the button (its first byte modulo their number; an empty line picks the first); the lines after
// it are the texts of the entry fields in the form's order, a missing one an empty box, extra
// ones ignored. Every input is pressed in a comma locale and in a point locale, each time on a
// fresh window and then once more on the same window.

#include "numbers/number_rules.h"
#include "plotters/press.h"
#include "plotters/registry.h"
#include "tests/fuzz/fuzz_check.h"
#include "tests/fuzz/recording_surface.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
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

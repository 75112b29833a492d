#include "plotters/press.h"

#include "numbers/number_rules.h"

#include <vector>

namespace zorvel
{

PressResult press(PlotterRules &rules, int build, std::span<const std::string> texts,
                  const LocaleFacts &locale, PlotSurface &surface)
{
    const PlotterForm &form = rules.form();
    std::vector<float> values;
    values.reserve(form.fields.size());
    for (std::size_t i = 0; i < form.fields.size(); ++i) {
        const std::string_view text = i < texts.size() ? std::string_view(texts[i]) : "";
        if (form.rule == NumberRule::ParseVal) {
            values.push_back(static_cast<float>(parseVal(text)));
            continue;
        }
        const std::optional<float> value = parseSingle(text, locale);
        if (!value) {
            return {Message{MessageId::NotANumber, std::string(form.fields[i].coefficient)},
                    static_cast<int>(i)};
        }
        values.push_back(*value);
    }
    return {rules.build(build, values, locale, surface), std::nullopt};
}

PressResult pressAndTell(PlotterRules &rules, int build, std::span<const std::string> texts,
                         const LocaleFacts &locale, PlotSurface &surface, MessageSink &sink)
{
    PressResult result = press(rules, build, texts, locale, surface);
    if (result.message) {
        sink.showMessage(messageText(*result.message, locale));
    }
    return result;
}

} // namespace zorvel

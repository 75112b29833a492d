#include "plotters/picture_caption.h"

#include <cassert>
#include <string_view>

namespace zorvel
{
namespace
{

std::string shownText(std::string_view text, NumberRule rule)
{
    const std::size_t first = text.find_first_not_of(" \t");
    if (first == std::string_view::npos) {
        return rule == NumberRule::ParseVal ? "0" : "?";
    }
    const std::size_t last = text.find_last_not_of(" \t");
    std::string shown;
    for (const char c : text.substr(first, last - first + 1)) {
        if (c == '-') {
            shown += "\u2212";
        } else {
            shown += c;
        }
    }
    return shown;
}

} // namespace

std::string pictureCaption(const PlotterForm &form, int buttonIndex,
                           std::span<const std::string> texts)
{
    assert(buttonIndex >= 0 && static_cast<std::size_t>(buttonIndex) < form.notations.size());
    std::string caption(form.notations[static_cast<std::size_t>(buttonIndex)]);
    for (std::size_t i = 0; i < form.fields.size(); ++i) {
        caption += ", ";
        caption += form.fields[i].coefficient;
        caption += " = ";
        caption += shownText(i < texts.size() ? std::string_view(texts[i]) : "", form.rule);
    }
    return caption;
}

} // namespace zorvel

#include "plotters/box_description.h"

#include "plotters/number_hint.h"

#include <algorithm>
#include <string_view>

namespace zorvel
{
namespace
{

bool isBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

// The label's text as one line: the captions space their text with runs of blanks to lay it out
// in the label's box ("для                  -38 <= b <= 39"), which a screen reader need not hear.
std::string oneLine(std::string_view text)
{
    std::string line;
    bool blankBefore = false;
    for (const char c : text) {
        if (isBlank(c)) {
            blankBefore = true;
            continue;
        }
        if (blankBefore && !line.empty()) {
            line += ' ';
        }
        blankBefore = false;
        line += c;
    }
    return line;
}

} // namespace

bool statesAdmittedValues(const PlotterForm &form, const ControlSpec &control)
{
    return control.kind == ControlKind::Label &&
           std::none_of(form.fields.begin(), form.fields.end(),
                        [&](const EntryField &field) { return field.label == control.name; });
}

std::string boxDescription(const PlotterForm &form, const LocaleFacts &locale)
{
    std::string description = numberHint(form.rule, locale).advice;
    for (const ControlSpec &control : form.controls) {
        if (statesAdmittedValues(form, control)) {
            description += ' ';
            description += oneLine(control.text);
        }
    }
    return description;
}

} // namespace zorvel

/*
 * Answers questions about a form from its data alone: finding controls by name or kind, composing
 * the spoken words and measuring the drawing area. Lookups scan the controls in order and return
 * the first match, as a pointer or reference into the form's own table.
 */
#include "plotters/plotter_form.h"

#include <cassert>

namespace zorvel
{

const ControlSpec *findControl(const PlotterForm &form, std::string_view name)
{
    for (const ControlSpec &control : form.controls) {
        if (control.name == name) {
            return &control;
        }
    }
    return nullptr;
}

std::optional<int> buildButtonIndex(const PlotterForm &form, std::string_view name)
{
    const ControlSpec *control = findControl(form, name);
    // A name that belongs to another kind of control gives nothing: "Command2" in the logarithm
    // window is its return button.
    if (control == nullptr || control->kind != ControlKind::BuildButton) {
        return std::nullopt;
    }
    return control->buttonIndex;
}

const ControlSpec &surfaceControl(const PlotterForm &form)
{
    for (const ControlSpec &control : form.controls) {
        if (control.kind == ControlKind::Surface) {
            return control;
        }
    }
    // With assertions compiled out the first control is returned, which needs a non-empty table.
    assert(false && "every plotter form has its surface");
    return form.controls.front();
}

std::string spokenTitle(const PlotterForm &form)
{
    // Without a double blank find gives npos, and substr then keeps the whole title.
    std::string spoken(form.title.substr(0, form.title.find("  ")));
    const char *separator = " ";
    for (std::string_view formula : form.spokenFormulas) {
        spoken += separator;
        spoken += formula;
        separator = ", ";
    }
    return spoken;
}

std::string buildButtonName(const PlotterForm &form, int buttonIndex)
{
    assert(buttonIndex >= 0 && static_cast<std::size_t>(buttonIndex) < form.spokenFormulas.size());
    return "Строить график " +
           std::string(form.spokenFormulas[static_cast<std::size_t>(buttonIndex)]);
}

int drawingWidthPixels(const PlotterForm &form)
{
    return pixelsOf(surfaceControl(form).widthTwips) - 2 * kSurfaceBorderPixels;
}

int drawingHeightPixels(const PlotterForm &form)
{
    return pixelsOf(surfaceControl(form).heightTwips) - 2 * kSurfaceBorderPixels;
}

} // namespace zorvel

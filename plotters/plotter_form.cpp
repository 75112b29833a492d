#include "plotters/plotter_form.h"

#include <cassert>

namespace zorvel
{

const ControlForm *findControl(const PlotterForm &form, std::string_view name)
{
    for (const ControlForm &control : form.controls) {
        if (control.name == name) {
            return &control;
        }
    }
    return nullptr;
}

const ControlForm &surfaceControl(const PlotterForm &form)
{
    for (const ControlForm &control : form.controls) {
        if (control.kind == ControlKind::Surface) {
            return control;
        }
    }
    assert(false && "every plotter form has its surface");
    return form.controls.front();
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

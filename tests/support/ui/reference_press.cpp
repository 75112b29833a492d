/*
 * Makes the expected outcome of a press by running the plotter rules straight onto an image, with
 * no widget involved. referencePress draws on a surface from freshSurface and returns the report
 * and picture together.
 */
#include "tests/support/ui/reference_press.h"

#include "app/look.h"
#include "app/surface_widget.h"
#include "locale/system_locale.h"

#include <memory>

namespace zorvel::test
{
ImageSurface freshSurface(const PlotterForm &form, int scale)
{
    const PictureColours colours = pictureColours(form.surfaceBack);
    return ImageSurface(drawingWidthPixels(form), drawingHeightPixels(form), colours.back,
                        colours.fore, defaultLabelFont(), scale);
}

Reference referencePress(WindowId id, int buttonIndex, const std::vector<std::string> &texts,
                         int scale)
{
    const PlotterForm &form = formOf(id);
    ImageSurface image = freshSurface(form, scale);
    const std::unique_ptr<PlotterRules> rules = makeRules(id);
    Reference reference;
    // The texts are read under the system's locale facts, and the picture is taken only after the
    // press has drawn.
    reference.result = press(*rules, buttonIndex, texts, systemLocaleFacts(), image);
    reference.image = image.image();
    return reference;
}

} // namespace zorvel::test

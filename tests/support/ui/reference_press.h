#pragma once

// What the core draws and says for a press, made on a fresh window's rules and a blank surface,
// for the UI tests to hold a real window's picture and message against.

#include "paint/image_surface.h"
#include "plotters/press.h"
#include "plotters/registry.h"

#include <QImage>

#include <string>
#include <vector>

namespace zorvel::test
{

// A blank surface made as the window makes its own.
ImageSurface freshSurface(const PlotterForm &form, int scale);

// What the core does with these texts, on a fresh window's rules and a blank surface.
struct Reference {
    PressReport result;
    QImage image;
};

Reference referencePress(WindowId id, int buttonIndex, const std::vector<std::string> &texts,
                         int scale);

} // namespace zorvel::test

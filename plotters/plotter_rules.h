#pragma once

// What every plotter window's rules look like to the press: the window's fields live in the rules
// object, one per window, and plot() turns the values read from the entry fields into operations
// on a surface and at most one message.

#include "numbers/locale_facts.h"
#include "numbers/messages.h"
#include "plotters/plotter_form.h"
#include "surface/plot_surface.h"

#include <optional>
#include <span>

namespace zorvel
{

class PlotterRules
{
public:
    virtual ~PlotterRules() = default;

    virtual const PlotterForm &form() const = 0;

    // The rules' step of one press. `values` holds one single-precision value per entry field of
    // the form, in the form's field order, already read by the form's number rule. `buttonIndex`
    // is that of the build button pressed (ControlSpec::buttonIndex). The returned message is the
    // press's last step.
    virtual std::optional<Message> plot(int buttonIndex, std::span<const float> values,
                                        const LocaleFacts &locale, PlotSurface &surface) = 0;
};

} // namespace zorvel

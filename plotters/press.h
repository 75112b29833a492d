#pragma once

// One press of a build button, from the typed texts to the picture and the message: every entry
// field is read by the window's number rule before anything is cleared or drawn. A box that the
// locale-aware rule cannot read ends the press with a message naming its coefficient, and the
// surface is left as it was.

#include "numbers/locale_facts.h"
#include "numbers/messages.h"
#include "plotters/plotter_rules.h"
#include "surface/message_sink.h"
#include "surface/plot_surface.h"

#include <optional>
#include <span>
#include <string>

namespace zorvel
{

struct PressResult {
    std::optional<Message> message;
    // The index (into the form's fields) of the box that could not be read, if that ended the
    // press; the shell puts the keyboard focus there.
    std::optional<int> unreadField;
};

// `texts` holds the text of each entry field, in the form's field order; a missing one is empty.
PressResult press(PlotterRules &rules, int build, std::span<const std::string> texts,
                  const LocaleFacts &locale, PlotSurface &surface);

// The press, then its message, if any, handed to the sink as its exact text.
PressResult pressAndTell(PlotterRules &rules, int build, std::span<const std::string> texts,
                         const LocaleFacts &locale, PlotSurface &surface, MessageSink &sink);

} // namespace zorvel

#pragma once

// The file of a press in each kind of the output table whose writer takes the press rather than
// its picture (surface/output_kind.h): the sound, as a WAV file. Made in memory, in the core, so
// that every front end writes the same bytes, whole or not at all.

#include "numbers/locale_facts.h"
#include "plotters/curve_sound.h"
#include "plotters/plotter_form.h"
#include "plotters/press.h"
#include "surface/output_kind.h"

#include <optional>
#include <string>

namespace zorvel
{

// The file of `kind`, one of the press's kinds, for the press of `form`'s button `buttonIndex`
// that `report` tells of; nothing where the press drew no curve.
std::optional<std::string> pressFile(OutputKind kind, const PlotterForm &form, int buttonIndex,
                                     const PressReport &report, const LocaleFacts &locale,
                                     const SoundSettings &settings = {});

} // namespace zorvel

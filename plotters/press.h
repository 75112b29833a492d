#pragma once

// One press of a build button, from the typed texts to the picture and a report of everything a
// front end shows: every entry field is read by the window's number rule before anything is
// cleared or drawn. A box that the locale-aware rule cannot read ends the press with a message
// naming its coefficient, and the surface is left as it was.

#include "numbers/locale_facts.h"
#include "numbers/messages.h"
#include "numbers/reading.h"
#include "plotters/plotter_rules.h"
#include "surface/plot_surface.h"

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace zorvel
{

// A coordinate window as Scale received it: x1 left, y1 top, x2 right, y2 bottom.
struct CoordinateWindow {
    float x1;
    float y1;
    float x2;
    float y2;

    bool operator==(const CoordinateWindow &) const = default;
};

// What one box's text became: the text as typed, the single-precision value read (none where the
// box could not be read), and why it was not read whole, if it was not.
struct BoxReading {
    std::string text;
    std::optional<float> value;
    ReadingNote note = ReadingNote::Whole;
};

struct PressReport {
    // The message the press ended with, and its exact text for the message box (empty if none).
    std::optional<Message> message;
    std::string messageText;
    // The index (into the form's fields) of the box that could not be read, if that ended the
    // press; a front end puts the keyboard focus there.
    std::optional<int> unreadField;
    // The build button pressed, and the values read, in the form's field order: all of them
    // unless a box could not be read.
    int buttonIndex = 0;
    std::vector<float> values;
    // What each box read, in the form's field order, up to the box that could not be read; and
    // for each box whose text was read but not whole, or not as its writer may expect, one
    // sentence that names it, the value read and why ("b прочитано как 1: …"), with no full stop:
    // the session ends each with one for the windows (PlotterSession::readingNotes), and the
    // render tool writes each as a note on a line of its own.
    std::vector<BoxReading> readings;
    std::vector<std::string> readingNotes;
    // The box (an index into the form's fields) each reading note is about, in the same order, so
    // that a front end can show a note beside its box.
    std::vector<int> readingNoteFields;
    // Whether the press cleared the surface, the press's last coordinate window, the curve points
    // set since its last clearing (all the press set, if it did not clear), and whether it drew
    // anything there (a line, a point or a label) in that span.
    bool cleared = false;
    std::optional<CoordinateWindow> coordinates;
    long points = 0;
    bool drew = false;
    // When the press cleared the surface: what the picture now shows, in words for a screen
    // reader. A press that does not clear leaves the picture, and its words, as they were.
    std::optional<std::string> pictureWords;
    // What the curve this press drew means (its properties, key points and table of values) for
    // the values read, when the press cleared the surface and drew a curve; the key points of a
    // periodic function are those in the press's coordinate window.
    std::optional<FunctionProperties> properties;
    // The caption line of this press's picture on paper: the function in school notation from
    // the values read, with what was typed where a box was not read whole.
    std::string caption;
};

// `texts` holds the text of each entry field, in the form's field order; a missing one is empty.
PressReport press(PlotterRules &rules, int buttonIndex, std::span<const std::string> texts,
                  const LocaleFacts &locale, PlotSurface &surface);

// The words of a surface that shows nothing yet.
inline constexpr std::string_view kEmptyPictureWords = "Поле графика пусто.";

} // namespace zorvel

#pragma once

// One open plotter window as every front end keeps it: its rules (the fields a press keeps from
// one press to the next) and what its picture shows now, in words, as a caption and whether it
// shows anything at all. A front end presses through it and shows what it says; it never keeps
// the picture's words or caption itself.

#include "plotters/press.h"
#include "plotters/registry.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace zorvel
{

class PlotterSession
{
public:
    explicit PlotterSession(WindowId window);

    WindowId window() const { return m_window; }

    const PlotterForm &form() const { return m_rules->form(); }

    // One press of the build button `buttonIndex` on `surface`, which shows this window's picture.
    PressReport press(int buttonIndex, std::span<const std::string> texts,
                      const LocaleFacts &locale, PlotSurface &surface);

    // Whether the picture shows anything but the back colour.
    bool showsPicture() const { return m_showsPicture; }

    // What the picture shows, in words for a screen reader.
    const std::string &pictureWords() const { return m_pictureWords; }

    // The caption line of the picture shown, from the press that drew it (PressReport::caption);
    // empty before any press cleared the surface.
    const std::string &caption() const { return m_caption; }

    // The notes of the last press on the boxes it did not read whole (PressReport::readingNotes),
    // each a sentence ending with its full stop, as a front end shows them beside the picture.
    const std::vector<std::string> &readingNotes() const { return m_readingNotes; }

    // The sentence a screen reader reads after the last press: the picture's words, the reading
    // notes and the message it ended with, if any.
    const std::string &description() const { return m_description; }

    // The same sentence without its message: what a front end announces after the press when a
    // message box of its own says the message as it opens (the whole description when there is
    // no message).
    const std::string &descriptionWithoutMessage() const { return m_descriptionWithoutMessage; }

    // What the curve of the last press means (PressReport::properties): none before any press and
    // after a press that drew no curve, so that a window opened later shows the last press's.
    const std::optional<FunctionProperties> &properties() const { return m_properties; }

private:
    WindowId m_window;
    std::unique_ptr<PlotterRules> m_rules;
    bool m_showsPicture = false;
    std::string m_pictureWords{kEmptyPictureWords};
    std::string m_caption;
    std::vector<std::string> m_readingNotes;
    std::string m_descriptionWithoutMessage{kEmptyPictureWords};
    std::string m_description{kEmptyPictureWords};
    std::optional<FunctionProperties> m_properties;
};

} // namespace zorvel

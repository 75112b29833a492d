/*
 * Runs each press through the rules object made for the window and folds the report into the state
 * that front ends read. A press that leaves the surface uncleared keeps the earlier caption and
 * words, while properties, notes and descriptions are replaced every time.
 */
#include "plotters/plotter_session.h"

namespace zorvel
{

PlotterSession::PlotterSession(WindowId window) : m_window(window), m_rules(makeRules(window))
{
}

PressReport PlotterSession::press(int buttonIndex, std::span<const std::string> texts,
                                  const LocaleFacts &locale, PlotSurface &surface)
{
    PressReport report = zorvel::press(*m_rules, buttonIndex, texts, locale, surface);
    // A press that does not clear draws over the picture it finds, words and caption unchanged.
    if (report.cleared) {
        m_showsPicture = report.drew;
        m_caption = report.caption;
    } else {
        m_showsPicture = m_showsPicture || report.drew;
    }
    if (report.pictureWords) {
        m_pictureWords = *report.pictureWords;
    }
    m_properties = report.properties;
    m_readingNotes.clear();
    // Starts again from the stored words, so notes of an earlier press never pile up.
    m_descriptionWithoutMessage = m_pictureWords;
    for (const std::string &note : report.readingNotes) {
        m_readingNotes.push_back(note + ".");
        m_descriptionWithoutMessage += " " + m_readingNotes.back();
    }
    m_description = m_descriptionWithoutMessage;
    if (report.message) {
        m_description += " Сообщение: «" + report.messageText + "»";
    }
    return report;
}

} // namespace zorvel

#include "plotters/press.h"

#include "numbers/number_rules.h"
#include "surface/forwarding_surface.h"
#include "surface/label_text.h"

#include <algorithm>

namespace zorvel
{
namespace
{

// Passes a press's operations on to the surface and notes what they do to the picture.
class PressRecorder final : public ForwardingSurface
{
public:
    PressRecorder(PlotSurface &target, PressReport &report)
        : ForwardingSurface(target), m_report(report)
    {
    }

    void Cls() override
    {
        ForwardingSurface::Cls();
        m_report.cleared = true;
        m_report.points = 0;
        m_drew = false;
    }

    void Scale(float x1, float y1, float x2, float y2) override
    {
        ForwardingSurface::Scale(x1, y1, x2, y2);
        m_report.window = CoordinateWindow{x1, y1, x2, y2};
    }

    void Line(float x1, float y1, float x2, float y2) override
    {
        ForwardingSurface::Line(x1, y1, x2, y2);
        m_drew = true;
    }

    void PSet(float x, float y, ColourValue colour) override
    {
        ForwardingSurface::PSet(x, y, colour);
        m_drew = true;
        ++m_report.points;
    }

    void Print(std::string_view text) override
    {
        ForwardingSurface::Print(text);
        m_drew = true;
    }

    void PSetRun(std::span<const CurvePoint> points, ColourValue colour) override
    {
        ForwardingSurface::PSetRun(points, colour);
        m_drew = m_drew || !points.empty();
        m_report.points += static_cast<long>(points.size());
    }

    // Whether anything was drawn since the last clearing.
    bool drew() const { return m_drew; }

private:
    PressReport &m_report;
    bool m_drew = false;
};

// A number as the tick labels write it, without their sign column and trailing blank.
std::string spoken(float value, const LocaleFacts &locale)
{
    std::string text = labelOf(value, locale.decimalSeparator);
    const std::size_t first = text.find_first_not_of(' ');
    const std::size_t last = text.find_last_not_of(' ');
    return first == std::string::npos ? std::string() : text.substr(first, last - first + 1);
}

// The words for a picture that a press has just drawn after clearing the surface.
std::string pictureWordsOf(const PlotterForm &form, int buttonIndex, const PressReport &report,
                           const LocaleFacts &locale, bool drew)
{
    if (!drew) {
        return std::string(kEmptyPictureWords);
    }
    std::string words =
        report.points > 0 ? "График функции " : "Только оси координат, без графика: ";
    words += form.formulas[static_cast<std::size_t>(buttonIndex)];
    words += ", где ";
    for (std::size_t i = 0; i < form.fields.size(); ++i) {
        if (i > 0) {
            words += ", ";
        }
        words += form.fields[i].coefficient;
        words += " = ";
        words += spoken(report.values[i], locale);
    }
    words += '.';
    if (const std::optional<CoordinateWindow> &w = report.window) {
        words += " По оси x от " + spoken(std::min(w->x1, w->x2), locale) + " до " +
                 spoken(std::max(w->x1, w->x2), locale) + ", по оси y от " +
                 spoken(std::min(w->y1, w->y2), locale) + " до " +
                 spoken(std::max(w->y1, w->y2), locale) + ".";
    }
    return words;
}

} // namespace

PressReport press(PlotterRules &rules, int buttonIndex, std::span<const std::string> texts,
                  const LocaleFacts &locale, PlotSurface &surface)
{
    const PlotterForm &form = rules.form();
    PressReport report;
    report.values.reserve(form.fields.size());
    for (std::size_t i = 0; i < form.fields.size(); ++i) {
        const std::string_view text = i < texts.size() ? std::string_view(texts[i]) : "";
        if (form.rule == NumberRule::ParseVal) {
            report.values.push_back(static_cast<float>(parseVal(text)));
            continue;
        }
        const std::optional<float> value = parseSingle(text, locale);
        if (!value) {
            report.message =
                Message{MessageId::NotANumber, std::string(form.fields[i].coefficient)};
            report.messageText = messageText(*report.message, locale);
            report.unreadField = static_cast<int>(i);
            return report;
        }
        report.values.push_back(*value);
    }
    PressRecorder recorder(surface, report);
    report.message = rules.plot(buttonIndex, report.values, locale, recorder);
    if (report.message) {
        report.messageText = messageText(*report.message, locale);
    }
    if (report.cleared) {
        report.pictureWords = pictureWordsOf(form, buttonIndex, report, locale, recorder.drew());
    }
    return report;
}

std::string pressDescription(std::string_view pictureWords, const PressReport &report)
{
    std::string description(pictureWords);
    if (report.message) {
        description += " Сообщение: «" + report.messageText + "»";
    }
    return description;
}

} // namespace zorvel

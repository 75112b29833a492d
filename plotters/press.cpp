/*
 * Carries one press from texts to report in two stages. First each box is read in field order, and
 * the first one without a value ends the press before the surface is touched. Then the window's
 * rules plot through a recorder that forwards each operation and notes in the same report whether
 * the surface was cleared, which coordinates were set and how many points were placed. Properties
 * and picture words come last, because they are worked out from those records.
 */
#include "plotters/press.h"

#include "numbers/number_rules.h"
#include "plotters/number_hint.h"
#include "plotters/picture_caption.h"
#include "plotters/properties/school_writing.h"
#include "plotters/written_number.h"
#include "surface/forwarding_surface.h"

#include <algorithm>

namespace zorvel
{
namespace
{

// Passes a press's operations on to the surface and records what they do to the picture.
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
        // Stays true for the rest of the press, while the point count and the drawn flag start
        // again, so they describe only what is left on the picture. The coordinates are not reset
        // here.
        m_report.cleared = true;
        m_report.points = 0;
        m_drew = false;
    }

    void Scale(float x1, float y1, float x2, float y2) override
    {
        ForwardingSurface::Scale(x1, y1, x2, y2);
        // A later Scale replaces an earlier one, so the report ends with the last window set.
        m_report.coordinates = CoordinateWindow{x1, y1, x2, y2};
    }

    void Line(float x1, float y1, float x2, float y2) override
    {
        ForwardingSurface::Line(x1, y1, x2, y2);
        // Lines and printed text count as drawing but add no points; that difference lets
        // pictureWordsOf tell bare axes from a graph.
        m_drew = true;
    }

    void PSet(float x, float y, ColourValue colour) override
    {
        ForwardingSurface::PSet(x, y, colour);
        m_drew = true;
        // Counts each point handed over, even one that falls outside the coordinate window.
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
        // An empty run leaves the flag as it was, so a curve with no points left doesn't count as
        // drawing.
        m_drew = m_drew || !points.empty();
        m_report.points += static_cast<long>(points.size());
    }

    // Whether anything was drawn since the last clearing.
    bool drew() const { return m_drew; }

private:
    PressReport &m_report;
    bool m_drew = false;
};

// The sentence for a box read but not whole, or not as its writer may expect, and for a box the
// whole-text rule refused because its number is too large (the press's message names the box,
// and this says why); none for a box read whole or one that is no number at all.
std::optional<std::string> readingNoteOf(std::string_view coefficient, const BoxReading &reading,
                                         NumberRule rule, const LocaleFacts &locale)
{
    const std::string largest =
        "числа больше 3" + locale.decimalSeparator + "4 × 10^38 по модулю программа не читает";
    // Has to come before the next test, which returns no note for any box without a value. Here
    // the note accompanies the message that ends the press.
    if (!reading.value && reading.note == ReadingNote::TooLarge) {
        return std::string(coefficient) + " не прочитано: слишком большое число; " + largest;
    }
    if (!reading.value || reading.note == ReadingNote::Whole) {
        return std::nullopt;
    }
    const std::string start =
        std::string(coefficient) + " прочитано как " + writtenNumber(*reading.value, locale) + ": ";
    const std::string example = numberHint(rule, locale).example;
    switch (reading.note) {
    case ReadingNote::Empty:
        return start + "поле пустое";
    case ReadingNote::NoNumberAtStart:
        return start + "поле не начинается с числа";
    case ReadingNote::StoppedAtComma:
        return start + "после запятой число не читается; дробную часть отделяйте точкой (" +
               example + ")";
    case ReadingNote::RestIgnored:
        return start + "знаки после числа не читаются";
    case ReadingNote::BlanksJoined:
        return start + "пробелы внутри числа пропускаются";
    case ReadingNote::GroupSeparatorRead:
        return start + "«" + locale.groupSeparator + "» здесь разделяет разряды; дробную часть " +
               "отделяйте знаком «" + locale.decimalSeparator + "» (" + example + ")";
    // Reached only when a value was still read; the same note without a value was answered above.
    case ReadingNote::TooLarge:
        return start + "слишком большое число; " + largest;
    case ReadingNote::TooSmall:
        return start + "слишком малое число; числа меньше 1" + locale.decimalSeparator +
               "4 × 10^-45 по модулю программа не различает";
    // Whole has already returned above and the other three give no note. A kind missing from this
    // switch would also end up without one.
    case ReadingNote::Whole:
    case ReadingNote::PointNotDecimal:
    case ReadingNote::CommaNotDecimal:
    case ReadingNote::NotANumber:
        break;
    }
    return std::nullopt;
}

// The words for a picture that a press has just drawn after clearing the surface.
std::string pictureWordsOf(const PlotterForm &form, int buttonIndex, const PressReport &report,
                           const LocaleFacts &locale, bool drew)
{
    if (!drew) {
        return std::string(kEmptyPictureWords);
    }
    // Something was drawn but no points were set, so only axes and labels can be on the picture.
    std::string words =
        report.points > 0 ? "График функции " : "Только оси координат, без графика: ";
    // The index must lie within the form's formulas; nothing here checks it.
    words += form.spokenFormulas[static_cast<std::size_t>(buttonIndex)];
    words += ", где ";
    for (std::size_t i = 0; i < form.fields.size(); ++i) {
        if (i > 0) {
            words += ", ";
        }
        words += form.fields[i].coefficient;
        words += " = ";
        // Needs a value for every field, which holds because press() returns early when a box has
        // none.
        words += writtenNumber(report.values[i], locale);
    }
    words += '.';
    if (const std::optional<CoordinateWindow> &w = report.coordinates) {
        // Scale may be given its edges in either order: the exponential window with a = 2 uses top
        // 32 and bottom -32, and min and max turn that into "from -32 to 32".
        words += " По оси x от " + writtenNumber(std::min(w->x1, w->x2), locale) + " до " +
                 writtenNumber(std::max(w->x1, w->x2), locale) + ", по оси y от " +
                 writtenNumber(std::min(w->y1, w->y2), locale) + " до " +
                 writtenNumber(std::max(w->y1, w->y2), locale) + ".";
    }
    // The two or three properties a pupil needs first.
    if (report.properties && !report.properties->summary.empty()) {
        words += " " + sentenceStart(report.properties->summary) + ".";
    }
    return words;
}

} // namespace

PressReport press(PlotterRules &rules, int buttonIndex, std::span<const std::string> texts,
                  const LocaleFacts &locale, PlotSurface &surface)
{
    const PlotterForm &form = rules.form();
    PressReport report;
    report.buttonIndex = buttonIndex;
    report.values.reserve(form.fields.size());
    for (std::size_t i = 0; i < form.fields.size(); ++i) {
        // Texts beyond the form's fields are ignored.
        const std::string_view text = i < texts.size() ? std::string_view(texts[i]) : "";
        BoxReading reading{std::string(text), std::nullopt, ReadingNote::Whole};
        if (form.rule == NumberRule::ParseVal) {
            const ValReading read = readVal(text);
            // This rule yields a value for any text, so a form using it never takes the early
            // return below; only the other rule can leave the value empty.
            reading.value = static_cast<float>(read.value);
            reading.note = read.note;
        } else {
            const SingleReading read = readSingle(text, locale);
            reading.value = read.value;
            reading.note = read.note;
        }
        // Copied out first because the reading is moved into the report before the value is
        // tested.
        const std::optional<float> value = reading.value;
        if (std::optional<std::string> note =
                readingNoteOf(form.fields[i].coefficient, reading, form.rule, locale)) {
            report.readingNotes.push_back(std::move(*note));
            report.readingNoteFields.push_back(static_cast<int>(i));
        }
        report.readings.push_back(std::move(reading));
        // The failed reading is already stored, so the caption built here sees it as the last
        // entry. The report's cleared flag is still false, and a session therefore keeps its
        // earlier picture and caption.
        if (!value) {
            report.message =
                Message{MessageId::NotANumber, std::string(form.fields[i].coefficient)};
            report.messageText = messageText(*report.message, locale);
            report.unreadField = static_cast<int>(i);
            report.caption = pictureCaption(form, buttonIndex, texts, report.readings, locale);
            return report;
        }
        report.values.push_back(*value);
    }
    // Built before plotting, so a press that the rules refuse has a caption too.
    report.caption = pictureCaption(form, buttonIndex, texts, report.readings, locale);
    // The recorder writes into the report while plot() runs, so cleared, points and coordinates
    // are final only after that call.
    PressRecorder recorder(surface, report);
    report.message = rules.plot(buttonIndex, report.values, locale, recorder);
    if (report.message) {
        report.messageText = messageText(*report.message, locale);
    }
    report.drew = recorder.drew();
    // A refused base clears but sets no points, and a press that draws over an older picture
    // doesn't clear; neither gets properties.
    if (report.cleared && report.points > 0) {
        // If no Scale was called, the span handed on is 0 to 0.
        const CoordinateWindow view = report.coordinates.value_or(CoordinateWindow{0, 0, 0, 0});
        report.properties =
            form.propertiesOf(buttonIndex, report.values, locale,
                              KeySpan{std::min(view.x1, view.x2), std::max(view.x1, view.x2)});
        if (report.properties) {
            // Falls back to the caption when the form has no notation for these values.
            report.properties->notation =
                form.schoolNotationFor(buttonIndex, report.values, locale).value_or(report.caption);
        }
    }
    // Must follow the properties, whose summary ends the words.
    if (report.cleared) {
        report.pictureWords = pictureWordsOf(form, buttonIndex, report, locale, recorder.drew());
    }
    return report;
}

} // namespace zorvel

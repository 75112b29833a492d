// The page's way into the core: the forms as JSON, and plotter windows that carry out presses on
// a canvas surface. Plain C functions exported from the module; every text goes in and out as
// UTF-8, and a returned text stays valid until the next call.

#include "numbers/locale_table.h"
#include "plotters/box_description.h"
#include "plotters/curve_sound.h"
#include "plotters/curve_walk.h"
#include "plotters/key_point_marks.h"
#include "plotters/look_colours.h"
#include "plotters/menu_form.h"
#include "plotters/number_hint.h"
#include "plotters/picture_caption.h"
#include "plotters/plotter_session.h"
#include "plotters/registry.h"
#include "surface/output_kind.h"
#include "web/canvas_surface.h"

#include <cmath>
#include <cstdint>
#include <emscripten/emscripten.h>
#include <fmt/format.h>
#include <iterator>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace zorvel
{
namespace
{

// The length of the well-formed UTF-8 character that starts at `at` in `text` (its lead byte at
// 0xC2 or above), or 0 where the bytes there make none: an overlong form, a surrogate, a code
// point above U+10FFFF, a sequence cut short.
std::size_t characterLength(std::string_view text, std::size_t at)
{
    const auto byte = [&](std::size_t i) {
        return at + i < text.size() ? static_cast<unsigned char>(text[at + i]) : 0u;
    };
    const unsigned lead = byte(0);
    const auto within = [](unsigned value, unsigned low, unsigned high) {
        return value >= low && value <= high;
    };
    if (within(lead, 0xC2, 0xDF)) {
        return within(byte(1), 0x80, 0xBF) ? 2 : 0;
    }
    if (within(lead, 0xE0, 0xEF)) {
        const unsigned low = lead == 0xE0 ? 0xA0 : 0x80;
        const unsigned high = lead == 0xED ? 0x9F : 0xBF;
        return within(byte(1), low, high) && within(byte(2), 0x80, 0xBF) ? 3 : 0;
    }
    if (within(lead, 0xF0, 0xF4)) {
        const unsigned low = lead == 0xF0 ? 0x90 : 0x80;
        const unsigned high = lead == 0xF4 ? 0x8F : 0xBF;
        return within(byte(1), low, high) && within(byte(2), 0x80, 0xBF) &&
                       within(byte(3), 0x80, 0xBF)
                   ? 4
                   : 0;
    }
    return 0;
}

template <typename T> struct IsOptional : std::false_type {
};

template <typename T> struct IsOptional<std::optional<T>> : std::true_type {
};

// JSON text written as it is made, for the page's JSON.parse: objects and arrays opened and
// ended in turn, each value after its key in an object. A text goes as UTF-8 with quotes,
// backslashes and control characters escaped, a byte that is part of no well-formed character
// as U+FFFD (every text here is the core's or the page's UTF-8: a stray byte is replaced, never
// thrown over); a number as the shortest text that reads back as the same double, null where it
// is not finite; a missing optional value as null.
class JsonText
{
public:
    JsonText &object()
    {
        open('{', '}');
        return *this;
    }

    JsonText &array()
    {
        open('[', ']');
        return *this;
    }

    JsonText &end()
    {
        m_text += m_closers.back();
        m_closers.pop_back();
        m_filled.pop_back();
        return *this;
    }

    JsonText &key(std::string_view name)
    {
        separate();
        quoted(name);
        m_text += ':';
        m_afterKey = true;
        return *this;
    }

    template <typename T> JsonText &field(std::string_view name, const T &value)
    {
        key(name);
        return put(value);
    }

    template <typename T> JsonText &put(const T &value)
    {
        if constexpr (std::is_same_v<T, bool>) {
            separate();
            m_text += value ? "true" : "false";
        } else if constexpr (std::is_same_v<T, std::nullptr_t>) {
            separate();
            m_text += "null";
        } else if constexpr (std::is_integral_v<T>) {
            separate();
            fmt::format_to(std::back_inserter(m_text), "{}", value);
        } else if constexpr (std::is_floating_point_v<T>) {
            separate();
            const double number = static_cast<double>(value);
            if (std::isfinite(number)) {
                fmt::format_to(std::back_inserter(m_text), "{}", number);
            } else {
                m_text += "null";
            }
        } else if constexpr (std::is_convertible_v<const T &, std::string_view>) {
            separate();
            quoted(value);
        } else if constexpr (IsOptional<T>::value) {
            if (value) {
                put(*value);
            } else {
                put(nullptr);
            }
        } else {
            array();
            for (const auto &item : value) {
                put(item);
            }
            end();
        }
        return *this;
    }

    // The text, in the one buffer every exported function returns its text in.
    const char *returned()
    {
        static std::string text;
        text = std::move(m_text);
        m_text.clear();
        return text.c_str();
    }

private:
    void open(char opener, char closer)
    {
        separate();
        m_text += opener;
        m_closers.push_back(closer);
        m_filled.push_back(false);
    }

    // The comma before a value that is not its container's first (a key's value has it before
    // its key).
    void separate()
    {
        if (m_afterKey) {
            m_afterKey = false;
        } else if (!m_filled.empty()) {
            if (m_filled.back()) {
                m_text += ',';
            }
            m_filled.back() = true;
        }
    }

    void quoted(std::string_view text)
    {
        m_text += '"';
        for (std::size_t i = 0; i < text.size();) {
            const auto byte = static_cast<unsigned char>(text[i]);
            if (byte >= 0x80) {
                const std::size_t length = characterLength(text, i);
                if (length == 0) {
                    m_text += "\xEF\xBF\xBD"; // U+FFFD
                    ++i;
                } else {
                    m_text.append(text.substr(i, length));
                    i += length;
                }
                continue;
            }
            switch (byte) {
            case '"':
                m_text += "\\\"";
                break;
            case '\\':
                m_text += "\\\\";
                break;
            case '\n':
                m_text += "\\n";
                break;
            case '\r':
                m_text += "\\r";
                break;
            case '\t':
                m_text += "\\t";
                break;
            default:
                if (byte < 0x20) {
                    fmt::format_to(std::back_inserter(m_text), "\\u{:04X}", byte);
                } else {
                    m_text += static_cast<char>(byte);
                }
            }
            ++i;
        }
        m_text += '"';
    }

    std::string m_text;
    std::vector<char> m_closers;
    std::vector<bool> m_filled;
    bool m_afterKey = false;
};

std::string_view kindName(ControlKind kind)
{
    switch (kind) {
    case ControlKind::Surface:
        return "surface";
    case ControlKind::Label:
        return "label";
    case ControlKind::Entry:
        return "entry";
    case ControlKind::BuildButton:
        return "build";
    case ControlKind::ReturnButton:
        return "return";
    }
    return "";
}

void formJson(JsonText &json, const PlotterForm &form)
{
    json.object()
        .field("className", form.className)
        .field("title", form.title)
        .field("clientWidthTwips", form.clientWidthTwips)
        .field("clientHeightTwips", form.clientHeightTwips)
        .field("surfaceBack", defaultSchemeColour(form.surfaceBack))
        .field("drawingWidth", drawingWidthPixels(form))
        .field("drawingHeight", drawingHeightPixels(form));
    json.key("fields").array();
    for (const EntryField &field : form.fields) {
        json.object()
            .field("textBox", field.textBox)
            .field("coefficient", field.coefficient)
            .field("label", field.label)
            .end();
    }
    json.end().key("controls").array();
    for (const ControlSpec &control : form.controls) {
        json.object()
            .field("name", control.name)
            .field("kind", kindName(control.kind))
            .field("text", control.text)
            .field("leftTwips", control.leftTwips)
            .field("topTwips", control.topTwips)
            .field("widthTwips", control.widthTwips)
            .field("heightTwips", control.heightTwips)
            .field("buttonIndex", control.buttonIndex)
            .end();
    }
    json.end().field("focusOrder", form.focusOrder).end();
}

void menuJson(JsonText &json)
{
    const MenuForm &menu = menuForm();
    json.object()
        .field("title", menu.title)
        .field("clientWidthTwips", menu.clientWidthTwips)
        .field("clientHeightTwips", menu.clientHeightTwips)
        .field("fontPoints", menu.fontPoints)
        .key("buttons")
        .array();
    for (const MenuButton &button : menu.buttons) {
        json.object()
            .field("name", button.name)
            .field("text", button.text)
            .field("leftTwips", button.leftTwips)
            .field("topTwips", button.topTwips)
            .field("widthTwips", button.widthTwips)
            .field("heightTwips", button.heightTwips)
            .field("opens", formOf(button.opens).className)
            .end();
    }
    json.end().end();
}

// The colours of the windows, each 0x00BBGGRR as the drawing steps give theirs; the system
// colours as the default scheme has them.
void lookJson(JsonText &json)
{
    json.object()
        .field("windowBack", kWindowBack)
        .field("menuButtonBack", kMenuButtonBack)
        .field("plotterButtonBack", kPlotterButtonBack)
        .field("surfaceFore", defaultSchemeColour(SystemColour::ButtonText))
        .end();
}

// Named as the surface's operations: ["Cls"], ["Line", c0, r0, c1, r1], ["Print", column, row,
// "text"], ["PSetRun", first, count, colour].
void stepsJson(JsonText &json, const std::vector<DrawStep> &steps)
{
    json.array();
    for (const DrawStep &step : steps) {
        const auto *n = step.numbers;
        json.array();
        switch (step.kind) {
        case DrawStep::Kind::Cls:
            json.put("Cls");
            break;
        case DrawStep::Kind::Line:
            json.put("Line").put(n[0]).put(n[1]).put(n[2]).put(n[3]);
            break;
        case DrawStep::Kind::Print:
            json.put("Print").put(n[0]).put(n[1]).put(step.text);
            break;
        case DrawStep::Kind::PSetRun:
            json.put("PSetRun").put(n[0]).put(n[1]).put(n[2]);
            break;
        }
        json.end();
    }
    json.end();
}

// One open plotter window: its session (the rules and what the picture shows) and its surface;
// the report of the press that drew the picture shown (for its key points' marks), the walk of
// the curve the picture shows, where the point stands, and the last sound made.
struct Session {
    PlotterSession plotter;
    CanvasSurface surface;
    std::optional<PressReport> drawn = std::nullopt;
    std::optional<CurveWalk> walk = std::nullopt;
    std::optional<WalkPoint> point = std::nullopt;
    std::vector<std::int16_t> samples = {};
};

// The point with where it stands in the drawing area `width` × `height` pixels wide, in pixels
// from its top-left corner, not rounded: "left" by x, "top" by y where y lies in the view (else
// null), for the page's mark of the point over its picture.
void walkPointJson(JsonText &json, const WalkPoint &point, const CurveWalk &walk, int width,
                   int height)
{
    const double left = (point.x - walk.left()) * width / (walk.right() - walk.left());
    const std::optional<double> top =
        point.y && point.inView
            ? std::optional<double>((walk.top() - *point.y) * height / (walk.top() - walk.bottom()))
            : std::nullopt;
    json.object()
        .field("column", point.column)
        .field("left", left)
        .field("top", top)
        .field("x", point.x)
        .field("y", point.y)
        .field("inView", point.inView)
        .field("keyPoint", point.keyPoint
                               ? std::optional<std::string>(keyPointWord(*point.keyPoint))
                               : std::nullopt)
        .field("label", point.label)
        .field("spoken", point.spoken)
        .end();
}

std::map<int, Session> &sessions()
{
    static std::map<int, Session> open;
    return open;
}

// What the curve shown means, for the page's «Свойства» panel: {"notation", "lines": [{"name",
// "value"}], "table": [{"x", "y"}]}, or null where the picture shows no curve.
void propertiesJson(JsonText &json, const std::optional<FunctionProperties> &properties)
{
    if (!properties) {
        json.put(nullptr);
        return;
    }
    json.object().field("notation", properties->notation).key("lines").array();
    for (const PropertyLine &line : properties->lines) {
        json.object().field("name", line.name).field("value", line.value).end();
    }
    json.end().key("table").array();
    for (const TableColumn &column : properties->table) {
        json.object().field("x", column.xText).field("y", column.yText).end();
    }
    json.end().end();
}

void reportJson(JsonText &json, Session &session, const PressReport &report)
{
    json.object()
        .field("messageText", report.messageText)
        .field("unreadField", report.unreadField)
        .field("readingNotes", session.plotter.readingNotes())
        .field("readingNoteFields", report.readingNoteFields)
        .field("description", session.plotter.description())
        .key("properties");
    propertiesJson(json, session.plotter.properties());
    json.field("walkable", session.walk.has_value())
        .field("fileName", pictureFileName(session.plotter.caption()))
        .key("steps");
    stepsJson(json, session.surface.steps());
    json.end();
}

} // namespace
} // namespace zorvel

extern "C" {

// The main menu, every plotter window's form, the windows' colours, the texts the page shows as
// they are, and the twips a pixel that every measure of a form is converted by.
EMSCRIPTEN_KEEPALIVE const char *zorvel_forms()
{
    using namespace zorvel;
    JsonText json;
    json.object()
        .field("twipsPerPixel", kTwipsPerPixel)
        .field("programTitle", kProgramTitle)
        .key("pictureFile");
    // The kind of file the page's save button writes: the first of the output table that the
    // canvas can make.
    const OutputKindRow *pictureFile = nullptr;
    for (const OutputKindRow &row : kOutputKinds) {
        if (row.onPage) {
            pictureFile = &row;
            break;
        }
    }
    if (pictureFile) {
        json.object()
            .field("suffix", pictureFile->suffix)
            .field("mimeType", pictureFile->mimeType)
            .end();
    } else {
        json.put(nullptr);
    }
    json.field("emptyPictureWords", kEmptyPictureWords)
        .field("noPropertiesWords", kNoPropertiesWords)
        .key("look");
    lookJson(json);
    json.key("menu");
    menuJson(json);
    json.key("windows").array();
    for (const WindowId id : kAllWindows) {
        formJson(json, formOf(id));
    }
    return json.end().end().returned();
}

// The number conventions of the locale named as a browser or the C library names it ("de-CH",
// "ru_RU.UTF-8"), from the core's one table of locales: {"name", "decimal", "group", "known",
// "note"}, where a name the table does not know gives C's conventions, known = false and the
// sentence that says so as note (else an empty one).
EMSCRIPTEN_KEEPALIVE const char *zorvel_locale(const char *name)
{
    using namespace zorvel;
    const std::optional<LocaleFacts> facts = localeFactsNamed(name);
    const LocaleFacts shown = facts.value_or(pointLocale());
    return JsonText()
        .object()
        .field("name", facts ? tableLocaleName(name) : std::string("C"))
        .field("decimal", shown.decimalSeparator)
        .field("group", shown.groupSeparator)
        .field("known", facts.has_value())
        .field("note", facts ? std::string() : unknownLocaleNote(name))
        .end()
        .returned();
}

// A fresh window of the class named (its rules start empty); 0 for an unknown name.
EMSCRIPTEN_KEEPALIVE int zorvel_open(const char *className)
{
    using namespace zorvel;
    static int next = 0;
    const std::optional<WindowId> window = windowNamed(className);
    if (!window) {
        return 0;
    }
    const PlotterForm &form = formOf(*window);
    const int handle = ++next;
    sessions().emplace(std::piecewise_construct, std::forward_as_tuple(handle),
                       std::forward_as_tuple(Session{
                           PlotterSession(*window),
                           CanvasSurface(drawingWidthPixels(form), drawingHeightPixels(form))}));
    return handle;
}

EMSCRIPTEN_KEEPALIVE void zorvel_close(int handle)
{
    zorvel::sessions().erase(handle);
}

// One press of a build button; `texts` points at `count` texts, the boxes' in field order, each of
// `lengths[i]` bytes of UTF-8 (a text may hold any character, NUL among them: each box is read
// whole and alone). Returns the report as JSON with the drawing steps, or "null" for an unknown
// window.
EMSCRIPTEN_KEEPALIVE const char *zorvel_press(int handle, int buttonIndex, const char *const *texts,
                                              const int *lengths, int count,
                                              const char *decimalSeparator,
                                              const char *groupSeparator)
{
    using namespace zorvel;
    const auto found = sessions().find(handle);
    if (found == sessions().end()) {
        return JsonText().put(nullptr).returned();
    }
    Session &session = found->second;
    std::vector<std::string> boxes;
    for (int i = 0; i < count; ++i) {
        boxes.emplace_back(texts[i], static_cast<std::size_t>(lengths[i]));
    }
    boxes.resize(session.plotter.form().fields.size());
    const LocaleFacts locale{decimalSeparator, groupSeparator};
    session.surface.start();
    const PressReport report = session.plotter.press(buttonIndex, boxes, locale, session.surface);
    // A press that clears the picture gives it a new curve, or none, to walk; one that leaves the
    // picture leaves its walk.
    if (report.cleared) {
        const PlotterForm &form = session.plotter.form();
        session.drawn = report;
        session.walk = curveWalkOf(form, buttonIndex, report, locale, drawingWidthPixels(form));
        session.point.reset();
    }
    JsonText json;
    reportJson(json, session, report);
    return json.returned();
}

// What the window's boxes tell, in the locale's conventions: {"example": …, "advice": …,
// "description": …}, as the desktop shows them (an empty box's placeholder, every box's tooltip
// and its description for a screen reader); "null" for an unknown window.
EMSCRIPTEN_KEEPALIVE const char *zorvel_hint(int handle, const char *decimalSeparator,
                                             const char *groupSeparator)
{
    using namespace zorvel;
    const auto found = sessions().find(handle);
    if (found == sessions().end()) {
        return JsonText().put(nullptr).returned();
    }
    const PlotterForm &form = found->second.plotter.form();
    const LocaleFacts locale{decimalSeparator, groupSeparator};
    const NumberHint hint = numberHint(form.rule, locale);
    return JsonText()
        .object()
        .field("example", hint.example)
        .field("advice", hint.advice)
        .field("description", boxDescription(form, locale))
        .end()
        .returned();
}

// The pixel indices of the last press's points, for the steps that name them.
EMSCRIPTEN_KEEPALIVE const std::uint32_t *zorvel_pixels(int handle)
{
    const auto found = zorvel::sessions().find(handle);
    return found == zorvel::sessions().end() ? nullptr
                                             : found->second.surface.pixelIndices().data();
}

// The walking point of the curve the window's picture shows: with `step` -1 the point of the
// pixel column `column` (a hover, a tap), else the step WalkStep(step) from where the point
// stands (from the left edge where it stands nowhere yet): its {"column", "x", "y", "inView",
// "keyPoint" (the word, or null), "label", "spoken"}; "null" where the picture shows no curve or
// the step has nowhere to go (the point then stays).
EMSCRIPTEN_KEEPALIVE const char *zorvel_walk(int handle, int step, int column)
{
    using namespace zorvel;
    const auto found = sessions().find(handle);
    if (found == sessions().end() || !found->second.walk) {
        return JsonText().put(nullptr).returned();
    }
    Session &session = found->second;
    const CurveWalk &walk = *session.walk;
    std::optional<WalkPoint> point;
    if (step < 0) {
        point = walk.atColumn(column);
    } else if (step <= static_cast<int>(WalkStep::NextKeyPoint)) {
        const WalkPoint from = session.point.value_or(walk.atColumn(0));
        point = walk.step(from, static_cast<WalkStep>(step));
    }
    if (!point) {
        return JsonText().put(nullptr).returned();
    }
    session.point = point;
    const PlotterForm &form = session.plotter.form();
    JsonText json;
    walkPointJson(json, *point, walk, drawingWidthPixels(form), drawingHeightPixels(form));
    return json.returned();
}

// «Отметить точки»: the marks of the key points of the picture shown (its last clearing press's),
// as the drawing steps that draw them after the press's own, as zorvel-render --marks draws
// them; none where the picture shows no curve. They are drawn on a copy of the surface, so that
// the window's own surface (its mapping and current point) is as the press left it, whether the
// marks are shown or not.
EMSCRIPTEN_KEEPALIVE const char *zorvel_marks(int handle)
{
    using namespace zorvel;
    const auto found = sessions().find(handle);
    JsonText json;
    if (found == sessions().end() || !found->second.drawn) {
        return json.array().end().returned();
    }
    Session &session = found->second;
    CanvasSurface marks = session.surface;
    marks.start();
    markKeyPoints(marks, *session.drawn, session.plotter.form());
    stepsJson(json, marks.steps());
    return json.returned();
}

// The sound of the curve the picture shows (`whole` 1: the sweep of the view; 0: the tone of the
// walking point's place), 16-bit stereo at 22050 frames a second, kept for zorvel_samples; the
// number of frames, 0 where there is no curve or no point.
EMSCRIPTEN_KEEPALIVE int zorvel_sound(int handle, int whole, double speed, double volume,
                                      int wholeTicks)
{
    using namespace zorvel;
    const auto found = sessions().find(handle);
    if (found == sessions().end() || !found->second.walk) {
        return 0;
    }
    Session &session = found->second;
    const SoundSettings settings{speed, volume, wholeTicks != 0};
    if (whole != 0) {
        session.samples = curveSound(*session.walk, settings).samples;
    } else if (session.point) {
        session.samples = stepSound(*session.walk, *session.point, settings).samples;
    } else {
        session.samples.clear();
    }
    return static_cast<int>(session.samples.size() / kSoundChannels);
}

// The samples of the last zorvel_sound, left and right interleaved.
EMSCRIPTEN_KEEPALIVE const std::int16_t *zorvel_samples(int handle)
{
    const auto found = zorvel::sessions().find(handle);
    return found == zorvel::sessions().end() ? nullptr : found->second.samples.data();
}
}

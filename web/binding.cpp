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

#include <emscripten/emscripten.h>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace zorvel
{
namespace
{

using Json = nlohmann::ordered_json;

// Writes `value` as JSON text into the one buffer every exported function returns its text in.
const char *returnedText(const Json &value)
{
    static std::string text;
    // Every text here is the core's or the page's UTF-8; a stray byte would be replaced, never
    // thrown over.
    text = value.dump(-1, ' ', false, Json::error_handler_t::replace);
    return text.c_str();
}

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

template <typename Range> Json texts(const Range &items)
{
    Json out = Json::array();
    for (const std::string_view item : items) {
        out.push_back(item);
    }
    return out;
}

Json formJson(const PlotterForm &form)
{
    Json fields = Json::array();
    for (const EntryField &field : form.fields) {
        fields.push_back({{"textBox", field.textBox},
                          {"coefficient", field.coefficient},
                          {"label", field.label}});
    }
    Json controls = Json::array();
    for (const ControlSpec &control : form.controls) {
        controls.push_back({{"name", control.name},
                            {"kind", kindName(control.kind)},
                            {"text", control.text},
                            {"leftTwips", control.leftTwips},
                            {"topTwips", control.topTwips},
                            {"widthTwips", control.widthTwips},
                            {"heightTwips", control.heightTwips},
                            {"buttonIndex", control.buttonIndex}});
    }
    return {{"className", form.className},
            {"title", form.title},
            {"clientWidthTwips", form.clientWidthTwips},
            {"clientHeightTwips", form.clientHeightTwips},
            {"surfaceBack", defaultSchemeColour(form.surfaceBack)},
            {"drawingWidth", drawingWidthPixels(form)},
            {"drawingHeight", drawingHeightPixels(form)},
            {"fields", fields},
            {"controls", controls},
            {"focusOrder", texts(form.focusOrder)}};
}

Json menuJson()
{
    const MenuForm &menu = menuForm();
    Json buttons = Json::array();
    for (const MenuButton &button : menu.buttons) {
        buttons.push_back({{"name", button.name},
                           {"text", button.text},
                           {"leftTwips", button.leftTwips},
                           {"topTwips", button.topTwips},
                           {"widthTwips", button.widthTwips},
                           {"heightTwips", button.heightTwips},
                           {"opens", formOf(button.opens).className}});
    }
    return {{"title", menu.title},
            {"clientWidthTwips", menu.clientWidthTwips},
            {"clientHeightTwips", menu.clientHeightTwips},
            {"fontPoints", menu.fontPoints},
            {"buttons", buttons}};
}

// The colours of the windows, each 0x00BBGGRR as the drawing steps give theirs; the system
// colours as the default scheme has them.
Json lookJson()
{
    return {{"windowBack", kWindowBack},
            {"menuButtonBack", kMenuButtonBack},
            {"plotterButtonBack", kPlotterButtonBack},
            {"surfaceFore", defaultSchemeColour(SystemColour::ButtonText)}};
}

// Named as the surface's operations: ["Cls"], ["Line", c0, r0, c1, r1], ["Print", column, row,
// "text"], ["PSetRun", first, count, colour].
Json stepJson(const DrawStep &step)
{
    const auto *n = step.numbers;
    switch (step.kind) {
    case DrawStep::Kind::Cls:
        return Json::array({"Cls"});
    case DrawStep::Kind::Line:
        return Json::array({"Line", n[0], n[1], n[2], n[3]});
    case DrawStep::Kind::Print:
        return Json::array({"Print", n[0], n[1], step.text});
    case DrawStep::Kind::PSetRun:
        return Json::array({"PSetRun", n[0], n[1], n[2]});
    }
    return Json::array();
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
Json walkPointJson(const WalkPoint &point, const CurveWalk &walk, int width, int height)
{
    const double left = (point.x - walk.left()) * width / (walk.right() - walk.left());
    const Json top = point.y && point.inView
                         ? Json((walk.top() - *point.y) * height / (walk.top() - walk.bottom()))
                         : Json(nullptr);
    return {{"column", point.column},
            {"left", left},
            {"top", top},
            {"x", point.x},
            {"y", point.y ? Json(*point.y) : Json(nullptr)},
            {"inView", point.inView},
            {"keyPoint", point.keyPoint ? Json(keyPointWord(*point.keyPoint)) : Json(nullptr)},
            {"label", point.label},
            {"spoken", point.spoken}};
}

std::map<int, Session> &sessions()
{
    static std::map<int, Session> open;
    return open;
}

// What the curve shown means, for the page's «Свойства» panel: {"notation", "lines": [{"name",
// "value"}], "table": [{"x", "y"}]}, or null where the picture shows no curve.
Json propertiesJson(const std::optional<FunctionProperties> &properties)
{
    if (!properties) {
        return nullptr;
    }
    Json lines = Json::array();
    for (const PropertyLine &line : properties->lines) {
        lines.push_back({{"name", line.name}, {"value", line.value}});
    }
    Json table = Json::array();
    for (const TableColumn &column : properties->table) {
        table.push_back({{"x", column.xText}, {"y", column.yText}});
    }
    return {{"notation", properties->notation}, {"lines", lines}, {"table", table}};
}

Json reportJson(Session &session, const PressReport &report)
{
    Json steps = Json::array();
    for (const DrawStep &step : session.surface.steps()) {
        steps.push_back(stepJson(step));
    }
    return {{"messageText", report.messageText},
            {"unreadField", report.unreadField ? Json(*report.unreadField) : Json(nullptr)},
            {"readingNotes", session.plotter.readingNotes()},
            {"readingNoteFields", report.readingNoteFields},
            {"description", session.plotter.description()},
            {"properties", propertiesJson(session.plotter.properties())},
            {"walkable", session.walk.has_value()},
            {"fileName", pictureFileName(session.plotter.caption())},
            {"steps", steps}};
}

} // namespace
} // namespace zorvel

extern "C" {

// The main menu, every plotter window's form, the windows' colours, the texts the page shows as
// they are, and the twips a pixel that every measure of a form is converted by.
EMSCRIPTEN_KEEPALIVE const char *zorvel_forms()
{
    using namespace zorvel;
    Json windows = Json::array();
    for (const WindowId id : kAllWindows) {
        windows.push_back(formJson(formOf(id)));
    }
    // The kind of file the page's save button writes: the first of the output table that the
    // canvas can make.
    Json pictureFile = nullptr;
    for (const OutputKindRow &row : kOutputKinds) {
        if (row.onPage) {
            pictureFile = {{"suffix", row.suffix}, {"mimeType", row.mimeType}};
            break;
        }
    }
    return returnedText({{"twipsPerPixel", kTwipsPerPixel},
                         {"programTitle", kProgramTitle},
                         {"pictureFile", pictureFile},
                         {"emptyPictureWords", kEmptyPictureWords},
                         {"noPropertiesWords", kNoPropertiesWords},
                         {"look", lookJson()},
                         {"menu", menuJson()},
                         {"windows", windows}});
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
    return returnedText({{"name", facts ? tableLocaleName(name) : std::string("C")},
                         {"decimal", shown.decimalSeparator},
                         {"group", shown.groupSeparator},
                         {"known", facts.has_value()},
                         {"note", facts ? std::string() : unknownLocaleNote(name)}});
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
        return returnedText(nullptr);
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
    return returnedText(reportJson(session, report));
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
        return returnedText(nullptr);
    }
    const PlotterForm &form = found->second.plotter.form();
    const LocaleFacts locale{decimalSeparator, groupSeparator};
    const NumberHint hint = numberHint(form.rule, locale);
    return returnedText({{"example", hint.example},
                         {"advice", hint.advice},
                         {"description", boxDescription(form, locale)}});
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
        return returnedText(nullptr);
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
        return returnedText(nullptr);
    }
    session.point = point;
    const PlotterForm &form = session.plotter.form();
    return returnedText(
        walkPointJson(*point, walk, drawingWidthPixels(form), drawingHeightPixels(form)));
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
    Json steps = Json::array();
    if (found == sessions().end() || !found->second.drawn) {
        return returnedText(steps);
    }
    Session &session = found->second;
    CanvasSurface marks = session.surface;
    marks.start();
    markKeyPoints(marks, *session.drawn, session.plotter.form());
    for (const DrawStep &step : marks.steps()) {
        steps.push_back(stepJson(step));
    }
    return returnedText(steps);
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

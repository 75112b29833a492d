// The page's way into the core: the forms as JSON, and plotter windows that carry out presses on
// a canvas surface. Plain C functions exported from the module; every text goes in and out as
// UTF-8, and a returned text stays valid until the next call.

#include "plotters/menu_form.h"
#include "plotters/press.h"
#include "plotters/registry.h"
#include "surface/trace_surface.h"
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

const char *give(const Json &value)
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
    for (const ControlForm &control : form.controls) {
        controls.push_back({{"name", control.name},
                            {"kind", kindName(control.kind)},
                            {"caption", control.caption},
                            {"leftTwips", control.leftTwips},
                            {"topTwips", control.topTwips},
                            {"widthTwips", control.widthTwips},
                            {"heightTwips", control.heightTwips},
                            {"buttonIndex", control.buttonIndex}});
    }
    return {{"className", form.className},
            {"caption", form.caption},
            {"clientWidthTwips", form.clientWidthTwips},
            {"clientHeightTwips", form.clientHeightTwips},
            {"surfaceBack", static_cast<int>(form.surfaceBack)},
            {"drawingWidth", drawingWidthPixels(form)},
            {"drawingHeight", drawingHeightPixels(form)},
            {"fields", fields},
            {"controls", controls},
            {"focusOrder", texts(form.focusOrder)},
            {"formulas", texts(form.formulas)}};
}

Json menuJson()
{
    const MenuForm &menu = menuForm();
    Json buttons = Json::array();
    for (const MenuButton &button : menu.buttons) {
        buttons.push_back({{"name", button.name},
                           {"caption", button.caption},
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

// ["cls"], ["line", c0, r0, c1, r1], ["print", column, row, "text"], ["points", first, count,
// colour].
Json stepJson(const DrawStep &step)
{
    const auto *n = step.numbers;
    switch (step.kind) {
    case DrawStep::Kind::Clear:
        return Json::array({"cls"});
    case DrawStep::Kind::Line:
        return Json::array({"line", n[0], n[1], n[2], n[3]});
    case DrawStep::Kind::Label:
        return Json::array({"print", n[0], n[1], step.text});
    case DrawStep::Kind::Points:
        return Json::array({"points", n[0], n[1], n[2]});
    }
    return Json::array();
}

// One open plotter window: its rules (the fields a press keeps), its surface and the words of
// the picture it shows.
struct Session {
    WindowId window;
    std::unique_ptr<PlotterRules> rules;
    CanvasSurface surface;
    std::string pictureWords{kEmptyPictureWords};
};

std::map<int, Session> &sessions()
{
    static std::map<int, Session> open;
    return open;
}

Json reportJson(Session &session, const PressReport &report)
{
    Json window = nullptr;
    if (report.window) {
        const CoordinateWindow &w = *report.window;
        // As the trace writes them: a float's shortest text, which JSON numbers may not hold.
        window = {traceNumber(w.x1), traceNumber(w.y1), traceNumber(w.x2), traceNumber(w.y2)};
    }
    Json steps = Json::array();
    for (const DrawStep &step : session.surface.steps()) {
        steps.push_back(stepJson(step));
    }
    return {{"messageText", report.messageText},
            {"unreadField", report.unreadField ? Json(*report.unreadField) : Json(nullptr)},
            {"cleared", report.cleared},
            {"window", window},
            {"points", report.points},
            {"description", pressDescription(session.pictureWords, report)},
            {"steps", steps}};
}

} // namespace
} // namespace zorvel

extern "C" {

// The main menu, every plotter window's form and the texts the page shows as they are.
EMSCRIPTEN_KEEPALIVE const char *zorvel_forms()
{
    using namespace zorvel;
    Json windows = Json::array();
    for (const WindowId id : kAllWindows) {
        windows.push_back(formJson(formOf(id)));
    }
    return give({{"programTitle", kProgramTitle},
                 {"emptyPictureWords", kEmptyPictureWords},
                 {"menu", menuJson()},
                 {"windows", windows}});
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
                           *window, makeRules(*window),
                           CanvasSurface(drawingWidthPixels(form), drawingHeightPixels(form))}));
    return handle;
}

EMSCRIPTEN_KEEPALIVE void zorvel_close(int handle)
{
    zorvel::sessions().erase(handle);
}

// One press of a build button; `texts` holds the boxes' texts in field order, each ended by a
// 0x1F unit separator. Returns the report as JSON with the drawing steps, or "null" for an
// unknown window.
EMSCRIPTEN_KEEPALIVE const char *zorvel_press(int handle, int buttonIndex, const char *texts,
                                              const char *decimalSeparator,
                                              const char *groupSeparator)
{
    using namespace zorvel;
    const auto found = sessions().find(handle);
    if (found == sessions().end()) {
        return give(nullptr);
    }
    Session &session = found->second;
    std::vector<std::string> boxes;
    std::string current;
    for (const char *c = texts; *c != '\0'; ++c) {
        if (*c == '\x1f') {
            boxes.push_back(current);
            current.clear();
        } else {
            current += *c;
        }
    }
    boxes.resize(formOf(session.window).fields.size());
    const LocaleFacts locale{decimalSeparator, groupSeparator};
    session.surface.start();
    const PressReport report = press(*session.rules, buttonIndex, boxes, locale, session.surface);
    if (report.pictureWords) {
        session.pictureWords = *report.pictureWords;
    }
    return give(reportJson(session, report));
}

// The pixel indices of the last press's points, for the steps that name them.
EMSCRIPTEN_KEEPALIVE const std::uint32_t *zorvel_pixels(int handle)
{
    const auto found = zorvel::sessions().find(handle);
    return found == zorvel::sessions().end() ? nullptr
                                             : found->second.surface.pixelIndices().data();
}
}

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
#include <string>
#include <vector>

namespace zorvel
{
namespace
{

std::string &returned()
{
    static std::string text;
    return text;
}

const char *give(std::string text)
{
    returned() = std::move(text);
    return returned().c_str();
}

std::string kindName(ControlKind kind)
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

template <typename Range, typename Write> std::string jsonArray(const Range &items, Write write)
{
    std::string out = "[";
    for (const auto &item : items) {
        if (out.size() > 1) {
            out += ',';
        }
        out += write(item);
    }
    return out + "]";
}

std::string formJson(const PlotterForm &form)
{
    const auto text = [](std::string_view s) { return jsonString(s); };
    std::string out = "{\"className\":" + jsonString(form.className);
    out += ",\"caption\":" + jsonString(form.caption);
    out += ",\"clientWidthTwips\":" + std::to_string(form.clientWidthTwips);
    out += ",\"clientHeightTwips\":" + std::to_string(form.clientHeightTwips);
    out += ",\"surfaceBack\":" + std::to_string(static_cast<int>(form.surfaceBack));
    out += ",\"drawingWidth\":" + std::to_string(drawingWidthPixels(form));
    out += ",\"drawingHeight\":" + std::to_string(drawingHeightPixels(form));
    out += ",\"fields\":" + jsonArray(form.fields, [](const EntryField &field) {
               return "{\"textBox\":" + jsonString(field.textBox) +
                      ",\"coefficient\":" + jsonString(field.coefficient) +
                      ",\"label\":" + jsonString(field.label) + "}";
           });
    out += ",\"controls\":" + jsonArray(form.controls, [](const ControlForm &control) {
               return "{\"name\":" + jsonString(control.name) + ",\"kind\":\"" +
                      kindName(control.kind) + "\",\"caption\":" + jsonString(control.caption) +
                      ",\"leftTwips\":" + std::to_string(control.leftTwips) +
                      ",\"topTwips\":" + std::to_string(control.topTwips) +
                      ",\"widthTwips\":" + std::to_string(control.widthTwips) +
                      ",\"heightTwips\":" + std::to_string(control.heightTwips) +
                      ",\"buttonIndex\":" + std::to_string(control.buttonIndex) + "}";
           });
    out += ",\"focusOrder\":" + jsonArray(form.focusOrder, text);
    out += ",\"formulas\":" + jsonArray(form.formulas, text);
    return out + "}";
}

std::string menuJson()
{
    const MenuForm &menu = menuForm();
    std::string out = "{\"title\":" + jsonString(menu.title);
    out += ",\"clientWidthTwips\":" + std::to_string(menu.clientWidthTwips);
    out += ",\"clientHeightTwips\":" + std::to_string(menu.clientHeightTwips);
    out += ",\"fontPoints\":" + std::to_string(menu.fontPoints);
    out += ",\"buttons\":" + jsonArray(menu.buttons, [](const MenuButton &button) {
               return "{\"name\":" + jsonString(button.name) +
                      ",\"caption\":" + jsonString(button.caption) +
                      ",\"leftTwips\":" + std::to_string(button.leftTwips) +
                      ",\"topTwips\":" + std::to_string(button.topTwips) +
                      ",\"widthTwips\":" + std::to_string(button.widthTwips) +
                      ",\"heightTwips\":" + std::to_string(button.heightTwips) +
                      ",\"opens\":" + jsonString(formOf(button.opens).className) + "}";
           });
    return out + "}";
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

std::string reportJson(Session &session, const PressReport &report)
{
    std::string out = "{\"messageText\":" + jsonString(report.messageText);
    out += ",\"unreadField\":";
    out += report.unreadField ? std::to_string(*report.unreadField) : "null";
    out += ",\"cleared\":";
    out += report.cleared ? "true" : "false";
    out += ",\"window\":";
    if (report.window) {
        const CoordinateWindow &w = *report.window;
        out += "[" + jsonString(traceNumber(w.x1)) + "," + jsonString(traceNumber(w.y1)) + "," +
               jsonString(traceNumber(w.x2)) + "," + jsonString(traceNumber(w.y2)) + "]";
    } else {
        out += "null";
    }
    out += ",\"points\":" + std::to_string(report.points);
    out += ",\"description\":" + jsonString(pressDescription(session.pictureWords, report));
    out += ",\"pixels\":" + std::to_string(session.surface.pixelIndices().size());
    out += ",\"steps\":" + session.surface.steps();
    return out + "}";
}

} // namespace
} // namespace zorvel

extern "C" {

// The main menu, every plotter window's form and the texts the page shows as they are.
EMSCRIPTEN_KEEPALIVE const char *zorvel_forms()
{
    using namespace zorvel;
    std::string out = "{\"programTitle\":" + jsonString(kProgramTitle);
    out += ",\"emptyPictureWords\":" + jsonString(kEmptyPictureWords);
    out += ",\"menu\":" + menuJson();
    out +=
        ",\"windows\":" + jsonArray(kAllWindows, [](WindowId id) { return formJson(formOf(id)); });
    return give(out + "}");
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
        return give("null");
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

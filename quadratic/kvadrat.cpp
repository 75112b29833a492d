/*
 * Holds a window's layout as constant tables and hands them out as one form object. The tables are
 * joined by control name: the entry fields and the focus order repeat names given in the control
 * table, so a control renamed there has to be renamed in them too. The form is built at compile
 * time and is the same object for every caller.
 */
#include "quadratic/kvadrat.h"

#include <string_view>

namespace zorvel
{
namespace
{

// clang-format off
constexpr ControlForm kControls[] = {
    //  name        kind          caption  left top width height build charset
    {"Picture1", ControlKind::Surface, "", 240, 240, 7095, 6975, 0, Charset::Cyrillic},
    {"Label1", ControlKind::Label, "a =", 7920, 840, 615, 375, 0, Charset::Cyrillic},
    {"Text1", ControlKind::Entry, "", 8640, 720, 855, 495, 0, Charset::Cyrillic},
    {"Label2", ControlKind::Label, "b = ", 7920, 1560, 615, 375, 0, Charset::Cyrillic},
    {"Text2", ControlKind::Entry, "", 8640, 1440, 855, 495, 0, Charset::Cyrillic},
    {"Label3", ControlKind::Label, "c =", 7920, 2280, 615, 375, 0, Charset::Cyrillic},
    {"Text3", ControlKind::Entry, "", 8640, 2160, 855, 495, 0, Charset::Cyrillic},
    {"Command1", ControlKind::BuildButton, "Строить", 7920, 3000, 1935, 855, 0, Charset::Cyrillic},
    {"Command2", ControlKind::ReturnButton, "Вернуться", 7920, 4080, 1935, 855, 0, Charset::Cyrillic},
};
// clang-format on

constexpr EntryField kFields[] = {{"Text1", "a"}, {"Text2", "b"}, {"Text3", "c"}};

// Names six of the nine controls: the picture, the two buttons, then the entries for a, b and c.
// The three labels are left out.
constexpr std::string_view kFocusOrder[] = {"Picture1", "Command1", "Command2",
                                            "Text1",    "Text2",    "Text3"};

} // namespace

const PlotterForm &kvadratForm()
{
    // Static storage keeps the reference returned below valid for the rest of the program.
    static constexpr PlotterForm form{"Kvadrat",
                                      "График квадратичной функции  y = a*x^2 + b*x + c",
                                      10155,
                                      7440,
                                      SystemColour::ActiveTitleText,
                                      NumberRule::ParseSingle,
                                      kFields,
                                      kControls,
                                      kFocusOrder};
    return form;
}

std::optional<Message> KvadratRules::build(int, std::span<const float>, const LocaleFacts &,
                                           PlotSurface &)
{
    return std::nullopt;
}

} // namespace zorvel

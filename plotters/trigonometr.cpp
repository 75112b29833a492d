#include "plotters/trigonometr.h"

#include <string_view>

namespace zorvel
{
namespace
{

// clang-format off
constexpr ControlForm kControls[] = {
    //  name        kind          caption  left top width height build charset
    {"Picture1", ControlKind::Surface, "", 240, 240, 7095, 7215, 0, Charset::Cyrillic},
    {"Label1", ControlKind::Label, " k =", 7800, 960, 735, 495, 0, Charset::Cyrillic},
    {"Text1", ControlKind::Entry, "", 8640, 960, 1335, 495, 0, Charset::Cyrillic},
    {"Command1", ControlKind::BuildButton, "Y = SIN (K*X)", 8040, 2160, 1935, 855, 0, Charset::Cyrillic},
    {"Command2", ControlKind::BuildButton, "Y = COS (K*X)", 8040, 3360, 1935, 855, 1, Charset::Cyrillic},
    {"Command3", ControlKind::BuildButton, "Y = Tg (K*X)", 8040, 4560, 1935, 855, 2, Charset::Cyrillic},
    {"Command4", ControlKind::ReturnButton, "Вернуться", 8040, 5760, 1935, 855, 0, Charset::Cyrillic},
};
// clang-format on

constexpr EntryField kFields[] = {{"Text1", "k"}};

constexpr std::string_view kFocusOrder[] = {"Picture1", "Text1",    "Command1",
                                            "Command2", "Command3", "Command4"};

} // namespace

const PlotterForm &trigonometrForm()
{
    static constexpr PlotterForm form{"Trigonometr",
                                      "Зорвель тригонометрических функций",
                                      10440,
                                      7770,
                                      SystemColour::ActiveTitleText,
                                      NumberRule::ParseVal,
                                      kFields,
                                      kControls,
                                      kFocusOrder};
    return form;
}

std::optional<Message> TrigonometrRules::build(int, std::span<const float>, const LocaleFacts &,
                                               PlotSurface &)
{
    return std::nullopt;
}

} // namespace zorvel

#include "plotters/stepen.h"

#include <string_view>

namespace zorvel
{
namespace
{

// clang-format off
constexpr ControlForm kControls[] = {
    //  name        kind          caption  left top width height build charset
    {"Picture1", ControlKind::Surface, "", 240, 240, 7095, 6975, 0, Charset::Cyrillic},
    {"Label1", ControlKind::Label, "n  =", 8160, 1920, 495, 255, 0, Charset::Cyrillic},
    {"Text1", ControlKind::Entry, "", 8760, 1920, 1095, 375, 0, Charset::Cyrillic},
    {"Command1", ControlKind::BuildButton, "Строить", 8160, 3000, 1695, 735, 0, Charset::Cyrillic},
    {"Command2", ControlKind::ReturnButton, "Вернуться", 8160, 4080, 1695, 735, 0, Charset::Cyrillic},
};
// clang-format on

constexpr EntryField kFields[] = {{"Text1", "n"}};

constexpr std::string_view kFocusOrder[] = {"Picture1", "Text1", "Command1", "Command2"};

} // namespace

const PlotterForm &stepenForm()
{
    static constexpr PlotterForm form{"Stepen",
                                      "График степенной функции  y=x^n",
                                      10275,
                                      7455,
                                      SystemColour::ActiveTitleText,
                                      NumberRule::ParseSingle,
                                      kFields,
                                      kControls,
                                      kFocusOrder};
    return form;
}

std::optional<Message> StepenRules::build(int, std::span<const float>, const LocaleFacts &,
                                          PlotSurface &)
{
    return std::nullopt;
}

} // namespace zorvel

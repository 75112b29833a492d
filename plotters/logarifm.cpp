#include "plotters/logarifm.h"

#include <string_view>

namespace zorvel
{
namespace
{

// clang-format off
constexpr ControlForm kControls[] = {
    //  name        kind          caption  left top width height build charset
    {"Picture1", ControlKind::Surface, "", 240, 240, 7095, 7215, 0, Charset::Cyrillic},
    {"Label2", ControlKind::Label, "Задайте основание логарифма  а, принадлежащее промежуткам (0 ; 1) и от 1 до плюс бесконечности  ", 7440, 120, 2895, 1575, 0, Charset::Cyrillic},
    {"Label1", ControlKind::Label, " a =", 7920, 2040, 615, 495, 0, Charset::Cyrillic},
    {"Text1", ControlKind::Entry, "", 8640, 2040, 1095, 495, 0, Charset::Cyrillic},
    {"Command1", ControlKind::BuildButton, "Строить", 8160, 2880, 1815, 855, 0, Charset::Cyrillic},
    {"Command2", ControlKind::ReturnButton, "Вернуться", 8160, 4080, 1815, 855, 0, Charset::Cyrillic},
};
// clang-format on

constexpr EntryField kFields[] = {{"Text1", "a"}};

constexpr std::string_view kFocusOrder[] = {"Picture1", "Command1", "Command2", "Text1"};

} // namespace

const PlotterForm &logarifmForm()
{
    static constexpr PlotterForm form{"Logarifm",
                                      "График логарифмической функции",
                                      10440,
                                      7770,
                                      SystemColour::ActiveTitleText,
                                      NumberRule::ParseVal,
                                      kFields,
                                      kControls,
                                      kFocusOrder};
    return form;
}

std::optional<Message> LogarifmRules::build(int, std::span<const float>, const LocaleFacts &,
                                            PlotSurface &)
{
    return std::nullopt;
}

} // namespace zorvel

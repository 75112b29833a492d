#include "plotters/linia.h"

#include <string_view>

namespace zorvel
{
namespace
{

// clang-format off
constexpr ControlForm kControls[] = {
    //  name        kind          caption  left top width height build charset
    {"Picture1", ControlKind::Surface, "", 240, 240, 7095, 7215, 0, Charset::Cyrillic},
    {"Label3", ControlKind::Label, "Внимание! Программа выполняет построение графика для                      -45 < = b < = 46 ", 7560, 240, 2655, 1215, 0, Charset::Cyrillic},
    {"Label1", ControlKind::Label, "k =", 8160, 1800, 375, 375, 0, Charset::Cyrillic},
    {"Text1", ControlKind::Entry, "", 8640, 1800, 1095, 375, 0, Charset::Cyrillic},
    {"Label2", ControlKind::Label, "b =", 8160, 2520, 375, 375, 0, Charset::Western},
    {"Text2", ControlKind::Entry, "", 8640, 2520, 1095, 375, 0, Charset::Cyrillic},
    {"Command1", ControlKind::BuildButton, "Строить", 8160, 3240, 1695, 735, 0, Charset::Cyrillic},
    {"Command2", ControlKind::ReturnButton, "Вернуться", 8160, 4200, 1695, 735, 0, Charset::Cyrillic},
};
// clang-format on

constexpr EntryField kFields[] = {{"Text1", "k"}, {"Text2", "b"}};

constexpr std::string_view kFocusOrder[] = {"Picture1", "Text1", "Text2", "Command1", "Command2"};

} // namespace

const PlotterForm &liniaForm()
{
    static constexpr PlotterForm form{"Linia",
                                      "График линейной функции",
                                      10365,
                                      7785,
                                      SystemColour::ActiveTitleText,
                                      NumberRule::ParseSingle,
                                      kFields,
                                      kControls,
                                      kFocusOrder};
    return form;
}

std::optional<Message> LiniaRules::build(int, std::span<const float>, const LocaleFacts &,
                                         PlotSurface &)
{
    return std::nullopt;
}

} // namespace zorvel

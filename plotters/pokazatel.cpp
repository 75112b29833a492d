#include "plotters/pokazatel.h"

#include <string_view>

namespace zorvel
{
namespace
{

// clang-format off
constexpr ControlForm kControls[] = {
    //  name        kind          caption  left top width height build charset
    {"Picture1", ControlKind::Surface, "", 240, 240, 7095, 7215, 0, Charset::Cyrillic},
    {"Label1", ControlKind::Label, "Введите число  а , принадлежащее промежуткам  (0 ; 1) ,       (1 ; 80]", 7560, 360, 2775, 1215, 0, Charset::Cyrillic},
    {"Label2", ControlKind::Label, "a =", 7680, 2160, 615, 495, 0, Charset::Cyrillic},
    {"Text1", ControlKind::Entry, "", 8400, 2160, 1335, 495, 0, Charset::Cyrillic},
    {"Command1", ControlKind::BuildButton, "Строить", 7920, 3120, 1815, 855, 0, Charset::Cyrillic},
    {"Command2", ControlKind::ReturnButton, "Вернуться", 7920, 4320, 1815, 855, 0, Charset::Cyrillic},
};
// clang-format on

constexpr EntryField kFields[] = {{"Text1", "a"}};

constexpr std::string_view kFocusOrder[] = {"Picture1", "Text1", "Command1", "Command2"};

} // namespace

const PlotterForm &pokazatelForm()
{
    static constexpr PlotterForm form{"Pokazatel",
                                      "График показательной функции  y = a ^ x",
                                      10440,
                                      7770,
                                      SystemColour::ActiveTitleText,
                                      NumberRule::ParseVal,
                                      kFields,
                                      kControls,
                                      kFocusOrder};
    return form;
}

std::optional<Message> PokazatelRules::build(int, std::span<const float>, const LocaleFacts &,
                                             PlotSurface &)
{
    return std::nullopt;
}

} // namespace zorvel

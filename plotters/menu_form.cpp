#include "plotters/menu_form.h"

#include <vector>

namespace zorvel
{
namespace
{

// The buttons stand one under another, 1080 twips apart from the top one, all of one size; the
// client area ends as far below the last one as the first stands from the top edge after a gap
// (240 + 1080 twips a button: 7800 for seven).
constexpr int kButtonLeftTwips = 1560;
constexpr int kFirstButtonTopTwips = 240;
constexpr int kButtonPitchTwips = 1080;
constexpr int kButtonWidthTwips = 5535;
constexpr int kButtonHeightTwips = 735;

std::vector<MenuButton> menuButtons()
{
    std::vector<MenuButton> buttons;
    int topTwips = kFirstButtonTopTwips;
    for (const WindowEntry &entry : kWindows) {
        const MenuEntry &button = entry.unit().menuButton;
        buttons.push_back({button.name, button.text, kButtonLeftTwips, topTwips, kButtonWidthTwips,
                           kButtonHeightTwips, entry.id});
        topTwips += kButtonPitchTwips;
    }
    return buttons;
}

} // namespace

const MenuForm &menuForm()
{
    static const std::vector<MenuButton> buttons = menuButtons();
    static const MenuForm form{
        kProgramTitle,
        8775,
        kFirstButtonTopTwips + kButtonPitchTwips * static_cast<int>(buttons.size()),
        14.25,
        buttons,
        "Запуск и главное меню"};
    return form;
}

} // namespace zorvel

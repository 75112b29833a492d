#pragma once

// The main menu `Begin` as data: its title, client size, font size and one button per plotter
// window, in the registry's order, with their rectangles in twips and the window each opens.
// Every front end builds its menu from this.

#include "plotters/registry.h"

#include <span>
#include <string_view>

namespace zorvel
{

// The program's title, in the main menu's title bar and in every message box.
inline constexpr std::string_view kProgramTitle = "Зорвель";

struct MenuButton {
    std::string_view name; // "Command1"
    std::string_view text;
    int leftTwips;
    int topTwips;
    int widthTwips;
    int heightTwips;
    WindowId opens;
};

struct MenuForm {
    std::string_view title;
    int clientWidthTwips;
    int clientHeightTwips;
    double fontPoints;
    // Top to bottom, which is also the tab order.
    std::span<const MenuButton> buttons;
    // The heading of the main menu's section in docs/guide.md.
    std::string_view guideHeading;
};

const MenuForm &menuForm();

} // namespace zorvel

// Every plotter window is a whole unit: words for each of its build buttons, a typical press that
// draws, heaviest presses that read what they say and stay within the window's bound, a button of
// its own in the main menu; and the build's list of windows is the registry's.

#include "plotters/menu_form.h"
#include "plotters/press.h"
#include "plotters/registry.h"
#include "surface/plot_surface.h"
#include "surface/trace_surface.h"
#include "tests/support/core_print.h"

#include <gtest/gtest.h>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace zorvel::test
{
namespace
{

std::vector<std::string> textsOf(const TypedPress &press)
{
    return {press.texts.begin(), press.texts.end()};
}

std::vector<const ControlSpec *> buildButtons(const PlotterForm &form)
{
    std::vector<const ControlSpec *> buttons;
    for (const ControlSpec &control : form.controls) {
        if (control.kind == ControlKind::BuildButton) {
            buttons.push_back(&control);
        }
    }
    return buttons;
}

// A surface that counts the curve points and lines it is handed.
class CountingSurface final : public PlotSurface
{
public:
    void Cls() override {}

    void Scale(float, float, float, float) override {}

    void Line(float, float, float, float) override { ++lines; }

    void PSet(float, float, ColourValue) override { ++points; }

    void Print(std::string_view) override {}

    long points = 0;
    long lines = 0;
};

using WindowUnits = ::testing::TestWithParam<WindowId>;

struct WindowName {
    std::string operator()(const ::testing::TestParamInfo<WindowId> &info) const
    {
        return std::string(formOf(info.param).className);
    }
};

// The buttonIndex of each build button is 0, 1, … in turn, and each has its spoken formula and its
// school notation, general and for values.
TEST_P(WindowUnits, EveryBuildButtonHasItsWords)
{
    const PlotterForm &form = formOf(GetParam());
    const std::vector<const ControlSpec *> buttons = buildButtons(form);
    ASSERT_FALSE(buttons.empty());
    EXPECT_EQ(form.spokenFormulas.size(), buttons.size());
    EXPECT_EQ(form.schoolNotations.size(), buttons.size());
    ASSERT_NE(form.schoolNotationFor, nullptr);
    std::set<int> indices;
    for (const ControlSpec *button : buttons) {
        indices.insert(button->buttonIndex);
        ASSERT_GE(button->buttonIndex, 0);
        ASSERT_LT(static_cast<std::size_t>(button->buttonIndex), form.spokenFormulas.size());
        ASSERT_LT(static_cast<std::size_t>(button->buttonIndex), form.schoolNotations.size());
        EXPECT_FALSE(form.spokenFormulas[static_cast<std::size_t>(button->buttonIndex)].empty());
        EXPECT_TRUE(form.schoolNotations[static_cast<std::size_t>(button->buttonIndex)].starts_with(
            "y = "));
    }
    EXPECT_EQ(indices.size(), buttons.size()) << "two build buttons plot the same function";
}

// Each build button's press with the typical texts ends with a caption in school notation for the
// values read, never the general notation with the values after it.
TEST_P(WindowUnits, EveryBuildButtonWritesItsFunctionForTheValuesRead)
{
    const WindowUnit &unit = unitOf(GetParam());
    const PlotterForm &form = unit.form();
    for (const ControlSpec *button : buildButtons(form)) {
        TraceSurface surface;
        const PressReport report = press(*unit.makeRules(), button->buttonIndex,
                                         textsOf(unit.typicalPress), commaLocale(), surface);
        const std::string_view general =
            form.schoolNotations[static_cast<std::size_t>(button->buttonIndex)];
        EXPECT_TRUE(report.caption.starts_with("y = ")) << button->name << ": " << report.caption;
        EXPECT_NE(report.caption.substr(0, general.size()), general)
            << button->name << ": " << report.caption;
    }
}

// The typical press, the one the guide's and the README's picture is drawn from, draws a curve in
// a Russian session and says nothing; its unit tells what the curve means (its properties, a key
// point, a table of values and the words a screen reader says first).
TEST_P(WindowUnits, TheTypicalPressDrawsItsCurve)
{
    const WindowUnit &unit = unitOf(GetParam());
    const PlotterForm &form = unit.form();
    const std::optional<int> buttonIndex = buildButtonIndex(form, unit.typicalPress.button);
    ASSERT_TRUE(buttonIndex) << unit.typicalPress.button;
    ASSERT_EQ(unit.typicalPress.texts.size(), form.fields.size());
    TraceSurface surface;
    const PressReport report =
        press(*unit.makeRules(), *buttonIndex, textsOf(unit.typicalPress), commaLocale(), surface);
    EXPECT_FALSE(report.message) << report.messageText;
    EXPECT_TRUE(report.cleared);
    EXPECT_GT(report.points, 0);
    EXPECT_TRUE(report.readingNotes.empty());
    ASSERT_NE(form.propertiesOf, nullptr);
    ASSERT_NE(form.curveValueOf, nullptr);
    ASSERT_TRUE(report.properties);
    EXPECT_FALSE(report.properties->lines.empty());
    EXPECT_FALSE(report.properties->keyPoints.empty());
    EXPECT_FALSE(report.properties->table.empty());
    EXPECT_FALSE(report.properties->summary.empty());
}

// A heaviest press reads, in either locale, the values the benchmark's floors are given; it draws,
// and hands the surface no more than the window's bound.
TEST_P(WindowUnits, TheHeaviestPressesReadWhatTheySayWithinTheBound)
{
    const WindowUnit &unit = unitOf(GetParam());
    const PlotterForm &form = unit.form();
    ASSERT_FALSE(unit.heaviestPresses.empty());
    std::set<std::string_view> names;
    for (const HeavyPress &heavy : unit.heaviestPresses) {
        EXPECT_TRUE(names.insert(heavy.name).second) << heavy.name;
        const std::optional<int> buttonIndex = buildButtonIndex(form, heavy.press.button);
        ASSERT_TRUE(buttonIndex) << heavy.name;
        ASSERT_EQ(heavy.press.texts.size(), form.fields.size()) << heavy.name;
        for (const LocaleFacts &locale : {commaLocale(), pointLocale()}) {
            CountingSurface surface;
            const PressReport report =
                press(*unit.makeRules(), *buttonIndex, textsOf(heavy.press), locale, surface);
            EXPECT_FALSE(report.message) << heavy.name << ": " << report.messageText;
            EXPECT_EQ(report.values, std::vector<float>(heavy.values.begin(), heavy.values.end()))
                << heavy.name;
            EXPECT_GT(surface.points, 0) << heavy.name;
            EXPECT_LE(surface.points, unit.mostPerPress.points) << heavy.name;
            EXPECT_LE(surface.lines, unit.mostPerPress.lines) << heavy.name;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Registry, WindowUnits, ::testing::ValuesIn(kAllWindows), WindowName());

// Each window opens from a button of its own, named and worded apart from every other.
TEST(MainMenu, EveryWindowHasAButtonOfItsOwn)
{
    std::set<std::string_view> names;
    std::set<std::string_view> texts;
    std::set<std::string_view> classNames;
    for (const WindowId id : kAllWindows) {
        const WindowUnit &unit = unitOf(id);
        EXPECT_TRUE(unit.menuButton.name.starts_with("Command")) << unit.menuButton.name;
        EXPECT_FALSE(unit.menuButton.text.empty());
        EXPECT_TRUE(names.insert(unit.menuButton.name).second) << unit.menuButton.name;
        EXPECT_TRUE(texts.insert(unit.menuButton.text).second) << unit.menuButton.text;
        EXPECT_TRUE(classNames.insert(unit.form().className).second) << unit.form().className;
    }
}

// The product's seven buttons, top to bottom: names that do not follow the order on screen, and
// their places in twips. A window added after them gets the next place below, and the menu grows
// to keep the bottom margin.
TEST(MainMenu, KeepsTheProductsButtonsInTheirPlaces)
{
    struct Fixed {
        const char *name;
        const char *text;
        int topTwips;
        WindowId opens;
    };

    const Fixed fixed[] = {
        {"Command1", "Постоянная функция", 240, WindowId::Constanta},
        {"Command4", "Линейная функция", 1320, WindowId::Linia},
        {"Command5", "Степенная функция", 2400, WindowId::Stepen},
        {"Command6", "Квадратичная функция", 3480, WindowId::Kvadrat},
        {"Command7", "Показательная функция", 4560, WindowId::Pokazatel},
        {"Command8", "Логарифмическая функция", 5640, WindowId::Logarifm},
        {"Command2", "Тригонометрические функции", 6720, WindowId::Trigonometr},
    };
    const MenuForm &menu = menuForm();
    EXPECT_EQ(menu.title, "Зорвель");
    EXPECT_EQ(menu.clientWidthTwips, 8775);
    EXPECT_EQ(menu.fontPoints, 14.25);
    ASSERT_EQ(menu.buttons.size(), kAllWindows.size());
    ASSERT_GE(menu.buttons.size(), std::size(fixed));
    for (std::size_t i = 0; i < menu.buttons.size(); ++i) {
        const MenuButton &button = menu.buttons[i];
        EXPECT_EQ(button.leftTwips, 1560);
        EXPECT_EQ(button.widthTwips, 5535);
        EXPECT_EQ(button.heightTwips, 735);
        EXPECT_EQ(button.topTwips, 240 + 1080 * static_cast<int>(i));
        EXPECT_EQ(button.opens, kAllWindows[i]);
        if (i < std::size(fixed)) {
            EXPECT_EQ(button.name, fixed[i].name);
            EXPECT_EQ(button.text, fixed[i].text);
            EXPECT_EQ(button.topTwips, fixed[i].topTwips);
            EXPECT_EQ(button.opens, fixed[i].opens);
        }
    }
    // 7800 twips with the product's seven: 345 below the last button.
    const MenuButton &last = menu.buttons.back();
    EXPECT_EQ(menu.clientHeightTwips, last.topTwips + last.heightTwips + 345);
}

// The build's list of windows (ZORVEL_WINDOWS, comma-separated here, read from the registry's
// enumeration by plotters/windows.cmake) is the registry's, in its order.
TEST(WindowRegistry, TheBuildListsTheRegistrysWindows)
{
    std::vector<std::string> registry;
    for (const WindowId id : kAllWindows) {
        registry.emplace_back(formOf(id).className);
    }
    std::vector<std::string> build;
    std::istringstream list(ZORVEL_WINDOWS);
    for (std::string name; std::getline(list, name, ',');) {
        build.push_back(name);
    }
    EXPECT_EQ(build, registry);
}

} // namespace
} // namespace zorvel::test

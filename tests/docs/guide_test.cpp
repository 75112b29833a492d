// The user's guide quotes the program as it speaks: every message a press can end with, every
// menu button and every build button, word for word as the program shows them; and it has a
// section for the main menu and for every window of the registry, under the heading the help
// window opens it at, each plotter window's with its picture.

#include "numbers/locale_facts.h"
#include "numbers/messages.h"
#include "plotters/menu_form.h"
#include "plotters/plotter_form.h"
#include "plotters/registry.h"

#include <cctype>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>
#include <string>

namespace zorvel
{
namespace
{

std::string guide()
{
    std::ifstream file(ZORVEL_GUIDE);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

// Quoted as the guide quotes the program's words: «TEXT», with each sign that Markdown would take
// as its own (the asterisk of «K*X») written escaped, as the guide must write it to show it.
bool quotes(const std::string &guideText, std::string_view words)
{
    std::string escaped;
    for (const char c : words) {
        if (c == '*' || c == '_' || c == '`') {
            escaped += '\\';
        }
        escaped += c;
    }
    return guideText.find("«" + escaped + "»") != std::string::npos;
}

TEST(Guide, QuotesEveryMessage)
{
    const std::string text = guide();
    ASSERT_FALSE(text.empty()) << ZORVEL_GUIDE;
    for (int id = 0; id <= static_cast<int>(MessageId::NotANumber); ++id) {
        // The unreadable box's message as a Russian session shows it for the box k.
        const Message message{static_cast<MessageId>(id), "k"};
        const std::string words = messageText(message, commaLocale());
        EXPECT_TRUE(quotes(text, words)) << "the guide does not quote «" << words << "»";
    }
}

TEST(Guide, QuotesEveryButton)
{
    const std::string text = guide();
    for (const MenuButton &button : menuForm().buttons) {
        EXPECT_TRUE(quotes(text, button.text)) << button.text;
    }
    for (WindowId id : kAllWindows) {
        for (const ControlSpec &control : formOf(id).controls) {
            if (control.kind == ControlKind::BuildButton ||
                control.kind == ControlKind::ReturnButton) {
                EXPECT_TRUE(quotes(text, control.text)) << control.text;
            }
        }
    }
}

// The text of the section under the heading `heading` (at any level), to the next heading; none
// where the guide has no such heading.
std::optional<std::string> sectionOf(const std::string &guideText, std::string_view heading)
{
    std::istringstream lines(guideText);
    std::optional<std::string> section;
    for (std::string line; std::getline(lines, line);) {
        const bool isHeading = line.starts_with("#");
        if (section && isHeading) {
            break;
        }
        if (section) {
            *section += line + "\n";
        } else if (isHeading &&
                   line.substr(line.find_first_not_of('#')) == " " + std::string(heading)) {
            section.emplace();
        }
    }
    return section;
}

TEST(Guide, HasASectionForEveryWindowWithItsPicture)
{
    const std::string text = guide();
    EXPECT_TRUE(sectionOf(text, menuForm().guideHeading)) << menuForm().guideHeading;
    const std::filesystem::path docs = std::filesystem::path(ZORVEL_GUIDE).parent_path();
    for (WindowId id : kAllWindows) {
        const WindowUnit &unit = unitOf(id);
        const std::optional<std::string> section = sectionOf(text, unit.guideHeading);
        ASSERT_TRUE(section) << unit.form().className << ": no heading «" << unit.guideHeading
                             << "» in the guide";
        std::string picture(unit.form().className);
        for (char &c : picture) {
            c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        }
        picture += ".png";
        EXPECT_NE(section->find("](" + picture + ")"), std::string::npos)
            << unit.guideHeading << " does not show " << picture;
        EXPECT_TRUE(std::filesystem::is_regular_file(docs / picture)) << picture;
    }
}

} // namespace
} // namespace zorvel

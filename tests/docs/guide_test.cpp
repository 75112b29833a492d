// The user's guide quotes the program as it speaks: every message a press can end with, every
// menu button and every build button, word for word as the program shows them.

#include "numbers/locale_facts.h"
#include "numbers/messages.h"
#include "plotters/menu_form.h"
#include "plotters/plotter_form.h"
#include "plotters/registry.h"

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

// Quoted as the guide quotes the program's words: «TEXT».
bool quotes(const std::string &guideText, std::string_view words)
{
    return guideText.find("«" + std::string(words) + "»") != std::string::npos;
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

} // namespace
} // namespace zorvel

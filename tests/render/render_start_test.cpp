// What zorvel-render starts: the trace no GUI at all, the picture only the offscreen one, whatever
// window system the environment names; and a picture is the same with the trace or without it.

#include "tests/render/run_render.h"
#include "tests/support/file_bytes.h"
#include "tests/support/scratch_test.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <optional>
#include <ostream>
#include <string>
#include <unistd.h>
#include <vector>

namespace zorvel::test
{
namespace
{

// The environment of a desktop session whose window system cannot be reached: a platform that
// does not exist, and no display.
class RenderStart : public ScratchTest
{
protected:
    void SetUp() override
    {
        for (const char *name : {"QT_QPA_PLATFORM", "DISPLAY", "WAYLAND_DISPLAY"}) {
            const char *value = std::getenv(name);
            m_saved.push_back({name, value ? std::optional<std::string>(value) : std::nullopt});
        }
        setenv("QT_QPA_PLATFORM", "zorvel-no-such-platform", 1);
        unsetenv("DISPLAY");
        unsetenv("WAYLAND_DISPLAY");
    }

    void TearDown() override
    {
        for (const auto &[name, value] : m_saved) {
            if (value) {
                setenv(name.c_str(), value->c_str(), 1);
            } else {
                unsetenv(name.c_str());
            }
        }
    }

private:
    std::vector<std::pair<std::string, std::optional<std::string>>> m_saved;
};

TEST_F(RenderStart, NeedsNoWindowSystem)
{
    const std::string png = (m_folder / "power.png").string();
    const std::vector<std::string> power{"--window", "Stepen", "--text1", "2"};
    for (const std::vector<std::string> &output :
         {std::vector<std::string>{"--trace"}, {"--png", png}, {"--png", png, "--trace"}}) {
        std::vector<std::string> arguments = power;
        arguments.insert(arguments.end(), output.begin(), output.end());
        const ProcessRun run = runRender(arguments);
        EXPECT_EQ(run.status, 0) << output.front() << ": " << run.err;
    }
    EXPECT_EQ(contentsOf(png).substr(1, 3), "PNG");
}

// Without --trace the picture is drawn on the image surface alone, its curve in batches; with it
// every point goes to the trace and the picture one by one. Both must give the same file.
TEST_F(RenderStart, PictureIsTheSameWithAndWithoutTheTrace)
{
    const std::filesystem::path alone = m_folder / "alone.png";
    const std::filesystem::path traced = m_folder / "traced.png";
    const std::vector<std::string> power{"--window", "Stepen", "--text1", "-3"};
    std::vector<std::string> first = power;
    first.insert(first.end(), {"--png", alone.string()});
    std::vector<std::string> second = power;
    second.insert(second.end(), {"--png", traced.string(), "--trace"});
    ASSERT_EQ(runRender(first).status, 0);
    ASSERT_EQ(runRender(second).status, 0);
    const std::string picture = contentsOf(alone);
    EXPECT_GT(picture.size(), 1000u);
    EXPECT_EQ(picture, contentsOf(traced));
}

// A font configuration that finds no face draws every label as an empty box: the tool says so and
// fails, the picture it drew notwithstanding. A trace needs no font and is not troubled.
TEST_F(RenderStart, NoFontFaceIsSaidAndFails)
{
    const std::filesystem::path configuration = m_folder / "fonts.conf";
    std::ofstream(configuration) << "<?xml version=\"1.0\"?>\n<fontconfig><cachedir>"
                                 << (m_folder / "cache").string() << "</cachedir></fontconfig>\n";
    const std::string png = (m_folder / "boxes.png").string();
    const std::vector<std::string> picture{"--window", "Stepen", "--text1", "2", "--png", png};
    const ProcessRun withFonts = runRender(picture);
    EXPECT_EQ(withFonts.status, 0);
    EXPECT_EQ(withFonts.err, "");

    ProcessPlace noFonts;
    noFonts.environment = {{"FONTCONFIG_FILE", configuration.string()}};
    const ProcessRun boxes = runRender(picture, noFonts);
    const ProcessRun trace = runRender({"--window", "Stepen", "--text1", "2", "--trace"}, noFonts);
    EXPECT_EQ(boxes.status, 2);
    EXPECT_EQ(boxes.err, "zorvel-render: note: no font is found for the labels: they are drawn as "
                         "empty boxes\n");
    EXPECT_EQ(trace.status, 0);
    EXPECT_EQ(trace.err, "");
    EXPECT_FALSE(trace.out.empty());
}

// The desktop says the same over its main menu (a message box) and on standard error.
TEST_F(RenderStart, TheDesktopWithoutAFontFaceSaysSo)
{
    const std::filesystem::path configuration = m_folder / "fonts.conf";
    std::ofstream(configuration) << "<?xml version=\"1.0\"?>\n<fontconfig><cachedir>"
                                 << (m_folder / "cache").string() << "</cachedir></fontconfig>\n";
    ProcessPlace place;
    place.environment = {{"QT_QPA_PLATFORM", "offscreen"}, {"ZORVEL_EXIT_AFTER_FIRST_PAINT", "1"}};
    const ProcessRun withFonts = runProcess({ZORVEL_PROGRAM_PATH}, place);
    EXPECT_EQ(withFonts.status, 0);
    EXPECT_EQ(withFonts.err.find("note:"), std::string::npos) << withFonts.err;

    place.environment.push_back({"FONTCONFIG_FILE", configuration.string()});

    // Standard error speaks the session's language, as the command line's refusals do.
    const struct {
        const char *locale;
        const char *said;
    } sessions[] = {
        {"C.UTF-8", "zorvel: note: no font is found for the labels: they are drawn as empty "
                    "boxes\n"},
        {"ru_RU.UTF-8", "zorvel: замечание: не найден шрифт для подписей: они нарисованы пустыми "
                        "прямоугольниками\n"},
    };

    for (const auto &session : sessions) {
        ProcessPlace inSession = place;
        inSession.environment.push_back({"LC_ALL", session.locale});
        const ProcessRun noFonts = runProcess({ZORVEL_PROGRAM_PATH}, inSession);
        EXPECT_EQ(noFonts.status, 0) << session.locale;
        EXPECT_NE(noFonts.err.find(session.said), std::string::npos) << noFonts.err;
    }
}

} // namespace
} // namespace zorvel::test

// What zorvel-render starts: the trace no GUI at all, the picture only the offscreen one, whatever
// window system the environment names; and a picture is the same with the trace or without it.

#include "tests/render/run_render.h"
#include "tests/support/file_bytes.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <optional>
#include <string>
#include <unistd.h>
#include <vector>

namespace zorvel::test
{
namespace
{

// The environment of a desktop session whose window system cannot be reached: a platform that
// does not exist, and no display.
class RenderStart : public ::testing::Test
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
        m_folder = std::filesystem::temp_directory_path() /
                   ("zorvel-render-start-" + std::to_string(getpid()));
        std::filesystem::create_directories(m_folder);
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
        std::error_code ignored;
        std::filesystem::remove_all(m_folder, ignored);
    }

    std::filesystem::path m_folder;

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
        const RenderRun run = runRender(arguments);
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

} // namespace
} // namespace zorvel::test

// --wav: the sound of a press as a WAV file, the core's very samples, written whole or not at
// all; from a call or a line of a batch; a press that draws no curve writes none and says so.

#include "plotters/curve_sound.h"
#include "tests/render/run_render.h"
#include "tests/support/file_bytes.h"
#include "tests/support/pressed_curve.h"
#include "tests/support/scratch_folder.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace zorvel::test
{
namespace
{

// Each WavOutput test runs zorvel-render as a process and compares the file it leaves with bytes
// computed in this process. The expected side takes the same press through pressedCurve, hands its
// walk to curveSound and wraps the result with wavBytes, so the tool and the core must agree to
// the byte. Both sides need the same window, button, texts and locale. Files go into the fixture's
// m_folder, and the help is checked apart, without a folder.
class WavOutput : public ::testing::Test
{
protected:
    ScratchFolder m_folder;
};

TEST_F(WavOutput, TheFileHoldsTheCoresSamples)
{
    const ProcessRun run =
        runRender({"--window", "Kvadrat", "--locale", "ru_RU", "--text1", "1", "--text2", "-2",
                   "--text3", "-3", "--wav", m_folder.file("p.wav")});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.err, "");
    const PressedCurve pressed = pressedCurve(WindowId::Kvadrat, {"1", "-2", "-3"});
    // The walk is dereferenced below, so a press without one has to end the test here.
    ASSERT_TRUE(pressed.walk);
    const std::string wav = contentsOf(m_folder / "p.wav");
    // 44 bytes of WAV header, then 66150 frames of 4 bytes: 264644 in all. At 22050 frames a
    // second that is 3 seconds, the length when --seconds is not given.
    EXPECT_EQ(wav.size(), 44u + 66150u * 4);
    // EXPECT_TRUE over == keeps a mismatch from printing both binary strings, as EXPECT_EQ would.
    EXPECT_TRUE(wav == wavBytes(curveSound(*pressed.walk, SoundSettings{})));
}

TEST_F(WavOutput, BesidePicturesOfTheSamePress)
{
    const ProcessRun run =
        runRender({"--window", "Trigonometr", "--button", "Command3", "--text1", "1", "--png",
                   m_folder.file("tg.png"), "--wav", m_folder.file("tg.wav")});
    ASSERT_EQ(run.status, 0) << run.err;
    // Button indexes count from 0, so Command3 is 2.
    const PressedCurve pressed = pressedCurve(WindowId::Trigonometr, {"1"}, commaLocale(), 2);
    ASSERT_TRUE(pressed.walk);
    EXPECT_TRUE(contentsOf(m_folder / "tg.wav") ==
                wavBytes(curveSound(*pressed.walk, SoundSettings{})));
    EXPECT_TRUE(std::filesystem::exists(m_folder / "tg.png"));
}

TEST_F(WavOutput, APressWithoutACurveWritesNoneAndSaysSo)
{
    {
        // The inner scope closes the stream, so the text is on disk before the tool runs.
        std::ofstream earlier(m_folder / "c.wav");
        earlier << "earlier";
    }
    // The axes alone, and a refusal over the picture.
    for (const std::vector<std::string> &press :
         {std::vector<std::string>{"--window", "Stepen", "--text1", "0"},
          std::vector<std::string>{"--window", "Constanta", "--text1", "50"}}) {
        std::vector<std::string> arguments = press;
        arguments.insert(arguments.end(), {"--wav", m_folder.file("c.wav")});
        const ProcessRun run = runRender(arguments);
        EXPECT_EQ(run.status, 0) << run.err;
        EXPECT_NE(run.err.find("no sound to write, " + m_folder.file("c.wav") + " is not written"),
                  std::string::npos)
            << run.err;
        EXPECT_EQ(contentsOf(m_folder / "c.wav"), "earlier");
        // The whole folder is compared, so a leftover temporary file would fail this too.
        EXPECT_EQ(m_folder.names(), std::set<std::string>{"c.wav"});
    }
}

TEST_F(WavOutput, ALineOfABatchAsksForOne)
{
    {
        std::ofstream batch(m_folder / "lesson.txt");
        // The WAV name is relative and is looked for beside lesson.txt, though the tool is given
        // no working folder. Locale C makes 0.5 readable with a point, hence pointLocale() below.
        batch << "--window Linia --text1 0.5 --text2 3 --locale C --wav line.wav\n";
    }
    const ProcessRun run = runRender({"--batch", m_folder.file("lesson.txt")});
    ASSERT_EQ(run.status, 0) << run.err;
    const PressedCurve pressed = pressedCurve(WindowId::Linia, {"0.5", "3"}, pointLocale());
    ASSERT_TRUE(pressed.walk);
    EXPECT_TRUE(contentsOf(m_folder / "line.wav") ==
                wavBytes(curveSound(*pressed.walk, SoundSettings{})));
}

TEST_F(WavOutput, SecondsAndTicksShapeTheSound)
{
    const ProcessRun run =
        runRender({"--window", "Linia", "--locale", "C", "--text1", "0.5", "--text2", "3", "--wav",
                   m_folder.file("slow.wav"), "--seconds", "6", "--ticks"});
    ASSERT_EQ(run.status, 0) << run.err;
    const PressedCurve pressed = pressedCurve(WindowId::Linia, {"0.5", "3"}, pointLocale());
    ASSERT_TRUE(pressed.walk);
    SoundSettings settings;
    // Half speed doubles the usual 3 seconds to the 6 asked for: 3 / 6 = 0.5.
    settings.speed = 0.5;
    settings.wholeTicks = true;
    const std::string wav = contentsOf(m_folder / "slow.wav");
    EXPECT_EQ(wav.size(), 44u + 6u * 22050 * 4);
    EXPECT_TRUE(wav == wavBytes(curveSound(*pressed.walk, settings)));
    // Without a WAV to shape, and beyond twelve seconds, they are misuse.
    const ProcessRun alone = runRender({"--window", "Linia", "--text1", "1", "--trace", "--ticks"});
    EXPECT_EQ(alone.status, 2);
    EXPECT_EQ(alone.err,
              "zorvel-render: --seconds and --ticks shape the sound and need --wav FILE\n");
    const ProcessRun tooLong = runRender(
        {"--window", "Linia", "--text1", "1", "--wav", m_folder.file("l.wav"), "--seconds", "13"});
    EXPECT_EQ(tooLong.status, 2);
    EXPECT_FALSE(std::filesystem::exists(m_folder / "l.wav"));
}

TEST(WavHelp, TheHelpNamesIt)
{
    const ProcessRun run = runRender({"--help"});
    ASSERT_EQ(run.status, 0);
    // One string from the Russian half of the help, then one from the English half.
    EXPECT_NE(run.out.find("[--wav ФАЙЛ [--seconds N] [--ticks]]"), std::string::npos);
    EXPECT_NE(run.out.find("  --wav FILE        write the graph as sound"), std::string::npos);
}

} // namespace
} // namespace zorvel::test

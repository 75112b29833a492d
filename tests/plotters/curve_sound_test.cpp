#include "plotters/curve_sound.h"
#include "tests/support/param_name.h"
#include "tests/support/pressed_curve.h"
#include "tests/support/sound_analysis.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <gtest/gtest.h>
#include <ostream>
#include <string>
#include <vector>

namespace zorvel::test
{
namespace
{

constexpr std::size_t kSweepFrames = 66150; // three seconds at 22050 frames a second

// A click's second difference on the two channels added: at least 4 · 0.4 of full scale, where
// the loudest tone (with its harmonics) stays below 1.4 · 0.35 · √2 of it.
constexpr double kClickThreshold = 1.2 * 32767;

// The x of the middle of a frame of the sweep.
double xOfFrame(const CurveWalk &walk, double frame, std::size_t frames)
{
    return walk.left() + (walk.right() - walk.left()) * (frame + 0.5) / frames;
}

// The y a pitch stands for, by the scale of the view: 220 Hz at the bottom, three octaves up at
// the top.
double heardY(double hz, const CurveWalk &walk)
{
    return walk.bottom() + (walk.top() - walk.bottom()) * std::log2(hz / 220.0) / 3.0;
}

struct SweepCase {
    const char *name;
    WindowId window;
    int buttonIndex;
    std::vector<std::string> texts;
    // The zeros the curve crosses in the view, by hand, where the clicks must be.
    std::vector<double> crossings;
};

void PrintTo(const SweepCase &row, std::ostream *out)
{
    *out << row.name;
}

// clang-format off
const SweepCase kSweepCases[] = {
    {"Kvadrat_1_m2_m3", WindowId::Kvadrat, 0, {"1", "-2", "-3"}, {-1, 3}},
    {"Kvadrat_m1_0_4", WindowId::Kvadrat, 0, {"-1", "0", "4"}, {-2, 2}},
    {"Linia_half_3", WindowId::Linia, 0, {"0,5", "3"}, {-6}},
    {"Constanta_minus_5", WindowId::Constanta, 0, {"-5"}, {}},
    {"Stepen_3", WindowId::Stepen, 0, {"3"}, {0}},
    {"Pokazatel_2", WindowId::Pokazatel, 0, {"2"}, {}},
    {"Logarifm_2", WindowId::Logarifm, 0, {"2"}, {1}},
    {"Trigonometr_sin_1", WindowId::Trigonometr, 0, {"1"}, {0}},
    {"Trigonometr_cos_2", WindowId::Trigonometr, 1, {"2"},
     {-3 * 3.141592653589793 / 4, -3.141592653589793 / 4, 3.141592653589793 / 4,
      3 * 3.141592653589793 / 4}},
    // No click at the asymptotes ±π/2, where the curve leaves the view and comes back.
    {"Trigonometr_tan_1", WindowId::Trigonometr, 2, {"1"}, {0}},
};

// clang-format on

class SweepTest : public ::testing::TestWithParam<SweepCase>
{
protected:
    void SetUp() override
    {
        m_pressed = pressedCurve(GetParam().window, GetParam().texts, commaLocale(),
                                 GetParam().buttonIndex);
        ASSERT_TRUE(m_pressed.walk);
        m_sound = curveSound(*m_pressed.walk, SoundSettings{});
        ASSERT_EQ(m_sound.frames(), kSweepFrames);
        m_mono = monoOf(m_sound.samples);
    }

    const CurveWalk &walk() const { return *m_pressed.walk; }

    PressedCurve m_pressed;
    CurveSound m_sound;
    std::vector<double> m_mono;
};

// The pitch of every 20 ms stretch where the curve stays in the view, away from the clicks and
// bells, maps back to y at the stretch's middle: within 2 % of the view's height (a third of a
// semitone), besides the change of y across the stretch.
TEST_P(SweepTest, PitchFollowsY)
{
    constexpr std::size_t kStretch = 441;
    std::vector<double> cueX = GetParam().crossings;
    for (const KeyPoint &key : walk().keyPoints()) {
        cueX.push_back(key.x);
    }
    const double framesPerX = kSweepFrames / (walk().right() - walk().left());
    int heard = 0;
    for (std::size_t from = 0; from + kStretch <= kSweepFrames; from += kStretch) {
        const std::size_t to = from + kStretch;
        bool inView = true;
        double lowest = 1e300;
        double highest = -1e300;
        for (std::size_t i = from - std::min<std::size_t>(from, 120); i < to + 120; i += 10) {
            const std::optional<double> y =
                walk().valueAt(xOfFrame(walk(), static_cast<double>(i), kSweepFrames));
            inView = inView && y && walk().inView(*y);
            if (y) {
                lowest = std::min(lowest, *y);
                highest = std::max(highest, *y);
            }
        }
        // A click lasts 3 ms and a bell 80 ms (1764 frames) from its frame.
        const bool nearCue = std::any_of(cueX.begin(), cueX.end(), [&](double x) {
            const double frame = (x - walk().left()) * framesPerX;
            return frame > static_cast<double>(from) - 1800 && frame < static_cast<double>(to) + 20;
        });
        if (!inView || nearCue) {
            continue;
        }
        const std::optional<double> hz = zeroCrossingPitch(m_mono, from, to, kSoundRate);
        ASSERT_TRUE(hz) << "no pitch from frame " << from;
        const double middle = xOfFrame(walk(), (from + to) / 2.0, kSweepFrames);
        const double y = *walk().valueAt(middle);
        EXPECT_NEAR(heardY(*hz, walk()), y,
                    0.02 * (walk().top() - walk().bottom()) + (highest - lowest))
            << "x = " << middle << ", " << *hz << " Hz";
        ++heard;
    }
    EXPECT_GT(heard, 5);
}

// A click where the curve crosses the x axis, at the frame of the crossing (to two frames), and
// nowhere else.
TEST_P(SweepTest, ClicksAtTheCrossings)
{
    const std::vector<std::size_t> clicks = clickFrames(m_mono, kClickThreshold, 220);
    ASSERT_EQ(clicks.size(), GetParam().crossings.size());
    for (std::size_t i = 0; i < clicks.size(); ++i) {
        const double frame = (GetParam().crossings[i] - walk().left()) /
                             (walk().right() - walk().left()) * kSweepFrames;
        EXPECT_NEAR(static_cast<double>(clicks[i]), frame, 2.0)
            << "x = " << GetParam().crossings[i];
    }
}

// Where the function has no value or is out of the view, 5 ms and more from where it was last
// heard, every sample is 0.
TEST_P(SweepTest, SilentWhereTheCurveIsNotInTheView)
{
    std::size_t lastHeard = 0;
    bool everHeard = false;
    for (std::size_t i = 0; i < kSweepFrames; ++i) {
        const std::optional<double> y =
            walk().valueAt(xOfFrame(walk(), static_cast<double>(i), kSweepFrames));
        if (y && walk().inView(static_cast<float>(*y))) {
            lastHeard = i;
            everHeard = true;
        } else if (!everHeard || i > lastHeard + 111) {
            ASSERT_EQ(m_sound.samples[2 * i], 0) << "frame " << i;
            ASSERT_EQ(m_sound.samples[2 * i + 1], 0) << "frame " << i;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Windows, SweepTest, ::testing::ValuesIn(kSweepCases), RowName{});

TEST(CurveSound, TheLogarithmIsSilentLeftOfZero)
{
    const PressedCurve pressed = pressedCurve(WindowId::Logarifm, {"2"});
    ASSERT_TRUE(pressed.walk);
    const CurveSound sound = curveSound(*pressed.walk, SoundSettings{});
    // x from −1 to 12: the first thirteenth of the sweep.
    const std::size_t zero = kSweepFrames / 13;
    EXPECT_TRUE(std::all_of(sound.samples.begin(), sound.samples.begin() + 2 * (zero - 1),
                            [](std::int16_t s) { return s == 0; }));
    EXPECT_NE(sound.samples[2 * (zero + 300)], 0);
}

TEST(CurveSound, TheLowestPitchIsAtTheVertex)
{
    const PressedCurve pressed = pressedCurve(WindowId::Kvadrat, {"1", "-2", "-3"});
    ASSERT_TRUE(pressed.walk);
    const std::vector<double> mono = monoOf(curveSound(*pressed.walk, SoundSettings{}).samples);
    double lowestHz = 1e9;
    std::size_t lowestAt = 0;
    constexpr std::size_t kStretch = 882;
    for (std::size_t from = 0; from + kStretch <= kSweepFrames; from += kStretch / 2) {
        if (const std::optional<double> hz = zeroCrossingPitch(mono, from, from + kStretch, 22050);
            hz && *hz < lowestHz) {
            lowestHz = *hz;
            lowestAt = from + kStretch / 2;
        }
    }
    // x = 1 in −13 … 13: 14/26 of three seconds, 1.615 s; y = −4 sounds 220 · 2^(3 · 9/26) Hz.
    EXPECT_NEAR(lowestAt / 22050.0, 1.615, 0.03);
    EXPECT_NEAR(lowestHz, 220.0 * std::pow(2.0, 27.0 / 26), 4.0);
}

// A constant tone: its pitch by hand, hollow (with its third harmonic) below the axis only, and
// the sound moving from the left ear to the right.
struct ToneCase {
    const char *name;
    const char *b;
    double hz;    // 220 · 2^(3 (b + 13) / 26), by hand
    double third; // the third harmonic's share of the fundamental
};

void PrintTo(const ToneCase &row, std::ostream *out)
{
    *out << row.name;
}

class ConstantTone : public ::testing::TestWithParam<ToneCase>
{
};

TEST_P(ConstantTone, PitchTimbreAndPlace)
{
    const PressedCurve pressed = pressedCurve(WindowId::Constanta, {GetParam().b});
    ASSERT_TRUE(pressed.walk);
    const CurveSound sound = curveSound(*pressed.walk, SoundSettings{});
    const std::vector<double> mono = monoOf(sound.samples);
    // Past the bell of the point on the y axis, at the middle of the sweep.
    const std::size_t from = 36000;
    const std::size_t to = 42000;
    const std::optional<double> hz = zeroCrossingPitch(mono, from, to, kSoundRate);
    ASSERT_TRUE(hz);
    EXPECT_NEAR(*hz, GetParam().hz, 0.01);
    const double fundamental = toneStrength(mono, from, to, GetParam().hz, kSoundRate);
    const double third = toneStrength(mono, from, to, 3 * GetParam().hz, kSoundRate);
    EXPECT_NEAR(third / fundamental, GetParam().third, 0.02);
    EXPECT_GT(loudness(sound.samples, 0, 1000, 5000), 3 * loudness(sound.samples, 1, 1000, 5000));
    EXPECT_GT(loudness(sound.samples, 1, 61000, 65000),
              3 * loudness(sound.samples, 0, 61000, 65000));
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Bands, ConstantTone, ::testing::Values(
    ToneCase{"above_axis", "5", 220.0 * 4.2190643059, 0.0},
    ToneCase{"below_axis", "-5", 220.0 * 1.8961550287, 1.0 / 3}),
    RowName{});

// clang-format on

TEST(CurveSound, ABellAtTheVertexOnly)
{
    const PressedCurve pressed = pressedCurve(WindowId::Kvadrat, {"1", "-2", "-3"});
    ASSERT_TRUE(pressed.walk);
    const std::vector<double> mono = monoOf(curveSound(*pressed.walk, SoundSettings{}).samples);
    // The vertex x = 1 at frame 14/26 of the sweep; the y axis point x = 0 at 13/26; a stretch
    // with no key point at x = 4, where y = 5 sounds a pure tone of 928 Hz.
    const auto frame = [](double x) { return static_cast<std::size_t>((x + 13) / 26 * 66150); };
    const double atVertex = toneStrength(mono, frame(1), frame(1) + 1700, 2637, kSoundRate);
    const double atYAxis = toneStrength(mono, frame(0), frame(0) + 1700, 2637, kSoundRate);
    const double elsewhere = toneStrength(mono, frame(4), frame(4) + 1700, 2637, kSoundRate);
    EXPECT_GT(atVertex, 0.08 * 32767);
    EXPECT_GT(atYAxis, 0.08 * 32767);
    EXPECT_LT(elsewhere, 0.01 * 32767);
}

TEST(CurveSound, SpeedVolumeAndTicks)
{
    const PressedCurve pressed = pressedCurve(WindowId::Linia, {"0,5", "3"});
    ASSERT_TRUE(pressed.walk);
    const CurveSound full = curveSound(*pressed.walk, SoundSettings{});
    SoundSettings quieter;
    quieter.volume = 0.5;
    const CurveSound half = curveSound(*pressed.walk, quieter);
    ASSERT_EQ(half.frames(), full.frames());
    for (std::size_t i = 0; i < full.samples.size(); ++i) {
        ASSERT_NEAR(half.samples[i], full.samples[i] / 2.0, 1.0) << "sample " << i;
    }
    SoundSettings faster;
    faster.speed = 2;
    EXPECT_EQ(curveSound(*pressed.walk, faster).frames(), kSweepFrames / 2);
    // A speed beyond the fastest is the fastest: 16537.5 frames, to the nearest.
    faster.speed = 100;
    EXPECT_EQ(curveSound(*pressed.walk, faster).frames(), 16538u);
    // A sweep of seven seconds, its speed 3/7.
    EXPECT_EQ(curveSound(*pressed.walk, soundSettingsOf(7, false)).frames(), 7u * 22050);
    // Faint ticks at each whole x, −13 … 12, none of them a click (the tick of 13 would start
    // after the sweep's last frame).
    SoundSettings ticks;
    ticks.wholeTicks = true;
    const std::vector<double> ticked = monoOf(curveSound(*pressed.walk, ticks).samples);
    const std::vector<double> plain = monoOf(full.samples);
    EXPECT_EQ(clickFrames(ticked, kClickThreshold, 220), clickFrames(plain, kClickThreshold, 220));
    std::vector<double> difference(ticked.size());
    for (std::size_t i = 0; i < ticked.size(); ++i) {
        difference[i] = ticked[i] - plain[i];
    }
    EXPECT_EQ(clickFrames(difference, 0.05 * 32767, 220).size(), 26u);
}

TEST(StepSound, AStepSoundsItsPointAndItsCue)
{
    const PressedCurve pressed = pressedCurve(WindowId::Kvadrat, {"1", "-2", "-3"});
    ASSERT_TRUE(pressed.walk);
    const CurveWalk &walk = *pressed.walk;
    // The zero x = −1, the y axis point, then the vertex.
    std::optional<WalkPoint> vertex = walk.atColumn(0);
    for (int i = 0; i < 3 && vertex; ++i) {
        vertex = walk.step(*vertex, WalkStep::NextKeyPoint);
    }
    ASSERT_TRUE(vertex);
    ASSERT_EQ(vertex->keyPoint, KeyPointKind::Vertex);
    const CurveSound sound = stepSound(walk, *vertex, SoundSettings{});
    EXPECT_EQ(sound.frames(), 3307u);
    const std::vector<double> mono = monoOf(sound.samples);
    const std::optional<double> hz = zeroCrossingPitch(mono, 1800, 3200, kSoundRate);
    ASSERT_TRUE(hz);
    EXPECT_NEAR(*hz, 220.0 * std::pow(2.0, 27.0 / 26), 0.5);
    EXPECT_GT(toneStrength(mono, 0, 1700, 2637, kSoundRate), 0.05 * 32767);
    // A zero: a click at its start.
    const std::optional<WalkPoint> zero = walk.step(walk.atColumn(0), WalkStep::NextKeyPoint);
    ASSERT_TRUE(zero);
    EXPECT_EQ(
        clickFrames(monoOf(stepSound(walk, *zero, SoundSettings{}).samples), kClickThreshold, 220),
        std::vector<std::size_t>{0});
    // Out of the view: silence.
    const CurveSound outside = stepSound(walk, walk.atColumn(0), SoundSettings{});
    EXPECT_TRUE(std::all_of(outside.samples.begin(), outside.samples.end(),
                            [](std::int16_t s) { return s == 0; }));
}

TEST(WavBytes, AStandardPcmHeader)
{
    CurveSound sound;
    sound.samples = {1, -1, 0x1234, -32767};
    const std::string bytes = wavBytes(sound);
    const std::string expected("RIFF\x2c\0\0\0WAVEfmt \x10\0\0\0\x01\0\x02\0"
                               "\x22\x56\0\0\x88\x58\x01\0\x04\0\x10\0"
                               "data\x08\0\0\0"
                               "\x01\0\xff\xff\x34\x12\x01\x80",
                               52);
    EXPECT_EQ(bytes, expected);
}

} // namespace
} // namespace zorvel::test

#pragma once

// The curve of a press as sound: 16-bit PCM samples, stereo, 22050 frames a second, of the view
// swept from its left edge to its right one. The same bytes on every front end: the function's
// values are rounded to single precision as the surface receives them, and everything after that
// (pitch, oscillator, pan, envelopes) is the core's own arithmetic in double precision (+, −, ×, ÷
// and square roots only, no library function whose last bit may differ between platforms).
//
// What each sound means:
// - the pitch follows y on a musical scale: 220 Hz at the bottom of the view, 1760 Hz at its top,
//   three octaves, 2^(3t) times 220 Hz where t = (y − bottom) / (top − bottom);
// - the sound moves from the left ear to the right one with x (equal power: √(1 − p) and √p);
// - while y < 0 the tone is hollow, its odd harmonics 3 and 5 added (1/3 and 1/5);
// - a short click (3 ms at the highest frequency the samples hold) where the curve crosses the
//   x axis inside the view (crossings closer than a click, one click);
// - a bell (80 ms at 2637 Hz) at each key point in the view other than a zero (a vertex, the point
//   on the y axis, a maximum, a minimum, a point the graph always passes through); key points
//   closer than a bell, one bell;
// - silence where the function has no value or leaves the view, with 5 ms fades at its ends;
// - with wholeTicks, a faint tick at each whole x.
// A sample is floor(32767 · v + 0.5) of the mixed value v, which never leaves [−1, 1].

#include "plotters/curve_walk.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace zorvel
{

inline constexpr int kSoundRate = 22050; // frames a second
inline constexpr int kSoundChannels = 2; // left, right
inline constexpr double kLowestHz = 220.0;
inline constexpr double kOctaves = 3.0; // the top of the view sounds 1760 Hz
inline constexpr double kSweepSeconds = 3.0;

struct SoundSettings {
    // The sweep takes kSweepSeconds / speed: 0.25 (twelve seconds) to 4 (three quarters of one).
    double speed = 1.0;
    // Of full scale, 0 to 1.
    double volume = 1.0;
    bool wholeTicks = false;
};

inline constexpr double kSlowestSpeed = 0.25;
inline constexpr double kFastestSpeed = 4.0;

// The settings of a sweep that lasts `seconds` (none: kSweepSeconds), at full volume.
SoundSettings soundSettingsOf(std::optional<int> seconds, bool wholeTicks);

struct CurveSound {
    // Interleaved frames: left, right.
    std::vector<std::int16_t> samples;

    std::size_t frames() const { return samples.size() / kSoundChannels; }
};

// The pitch of a value in the view, in Hz: kLowestHz at `bottom`, 2^kOctaves times it at `top`
// (clamped to them).
double pitchOf(double y, double bottom, double top);

// The sweep of the walk's curve over its view, left to right.
CurveSound curveSound(const CurveWalk &curve, const SoundSettings &settings);

// The tone of one step of the walking point: 150 ms at its pitch and place, hollow below the axis,
// with the bell at a key point and the click at a zero; silence where the point has no value in
// the view.
CurveSound stepSound(const CurveWalk &curve, const WalkPoint &point, const SoundSettings &settings);

// The sound as a WAV file's bytes: RIFF, PCM, 16 bits, kSoundChannels, kSoundRate.
std::string wavBytes(const CurveSound &sound);

} // namespace zorvel

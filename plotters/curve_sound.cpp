#include "plotters/curve_sound.h"

#include <algorithm>
#include <cmath>

namespace zorvel
{
namespace
{

// Peak amplitudes of the parts, of full scale at volume 1: together they never pass 1, so that
// the mixed value needs no limiting.
constexpr double kToneAmplitude = 0.35;
constexpr double kClickAmplitude = 0.4;
constexpr double kBellAmplitude = 0.2;
constexpr double kTickAmplitude = 0.05;

constexpr int kFadeFrames = kSoundRate * 5 / 1000;   // 5 ms
constexpr int kClickFrames = kSoundRate * 3 / 1000;  // 3 ms
constexpr int kBellFrames = kSoundRate * 80 / 1000;  // 80 ms
constexpr int kTickFrames = kSoundRate * 1 / 1000;   // 1 ms
constexpr int kStepFrames = kSoundRate * 150 / 1000; // 150 ms
constexpr double kBellHz = 2637.0;

constexpr double kPi = 3.141592653589793;
constexpr double kLn2 = 0.6931471805599453;
constexpr double kTwoTo32 = 4294967296.0;

// 2^u for 0 <= u <= kOctaves: the whole part exactly, the fraction by the series of e^(f ln 2)
// to its 14th term (an error below 10^-13).
double powerOfTwo(double u)
{
    const double whole = std::floor(u);
    const double z = (u - whole) * kLn2;
    double term = 1.0;
    double sum = 1.0;
    for (int k = 1; k <= 14; ++k) {
        term = term * z / k;
        sum = sum + term;
    }
    return std::ldexp(sum, static_cast<int>(whole));
}

// sin and cos of a in [0, π/2] by their series to the 17th and 18th powers (errors below 10^-12).
double sineSeries(double a)
{
    const double a2 = a * a;
    double term = a;
    double sum = a;
    for (int k = 1; k <= 8; ++k) {
        term = -term * a2 / ((2 * k) * (2 * k + 1));
        sum = sum + term;
    }
    return sum;
}

double cosineSeries(double a)
{
    const double a2 = a * a;
    double term = 1.0;
    double sum = 1.0;
    for (int k = 1; k <= 9; ++k) {
        term = -term * a2 / ((2 * k - 1) * (2 * k));
        sum = sum + term;
    }
    return sum;
}

// The sine of a phase in 2^-32 turns, from the quarter turn it lies in.
double sineOfPhase(std::uint32_t phase)
{
    const std::uint32_t quarter = phase >> 30;
    const double a = static_cast<double>(phase & 0x3FFFFFFFu) / 1073741824.0 * (kPi / 2);
    switch (quarter) {
    case 0:
        return sineSeries(a);
    case 1:
        return cosineSeries(a);
    case 2:
        return -sineSeries(a);
    default:
        return -cosineSeries(a);
    }
}

// The phase step of a frequency, in 2^-32 turns a frame.
std::uint32_t phaseStep(double hz)
{
    return static_cast<std::uint32_t>(std::floor(hz / kSoundRate * kTwoTo32 + 0.5));
}

// The tone's wave at a phase: the sine, and below the axis its odd harmonics too (their phases
// wrap around exactly as multiples of the turn).
double toneWave(std::uint32_t phase, bool below)
{
    double wave = sineOfPhase(phase);
    if (below) {
        wave = wave + sineOfPhase(phase * 3u) / 3 + sineOfPhase(phase * 5u) / 5;
    }
    return wave;
}

struct Pan {
    double left;
    double right;
};

// Equal power across the view: p = 0 at the left edge, 1 at the right.
Pan panOf(double p)
{
    const double clamped = std::clamp(p, 0.0, 1.0);
    return Pan{std::sqrt(1.0 - clamped), std::sqrt(clamped)};
}

struct Mix {
    explicit Mix(std::size_t frames) : left(frames, 0.0), right(frames, 0.0) {}

    void add(std::size_t frame, double value, Pan pan)
    {
        if (frame < left.size()) {
            left[frame] = left[frame] + value * pan.left;
            right[frame] = right[frame] + value * pan.right;
        }
    }

    std::vector<double> left;
    std::vector<double> right;
};

// A click from `frame`: the highest frequency the samples hold, +a, −a, …, dying away linearly.
void addClick(Mix &mix, std::size_t frame, Pan pan, double amplitude, int frames)
{
    for (int k = 0; k < frames; ++k) {
        const double envelope = amplitude * (frames - k) / frames;
        mix.add(frame + static_cast<std::size_t>(k), (k % 2 == 0 ? envelope : -envelope), pan);
    }
}

void addBell(Mix &mix, std::size_t frame, Pan pan, double amplitude)
{
    const std::uint32_t step = phaseStep(kBellHz);
    std::uint32_t phase = 0;
    for (int k = 0; k < kBellFrames; ++k) {
        const double envelope = amplitude * (kBellFrames - k) / kBellFrames;
        mix.add(frame + static_cast<std::size_t>(k), envelope * sineOfPhase(phase), pan);
        phase += step;
    }
}

CurveSound samplesOf(const Mix &mix)
{
    CurveSound sound;
    sound.samples.reserve(mix.left.size() * kSoundChannels);
    const auto sample = [](double v) {
        const double scaled = std::floor(32767.0 * std::clamp(v, -1.0, 1.0) + 0.5);
        return static_cast<std::int16_t>(scaled);
    };
    for (std::size_t i = 0; i < mix.left.size(); ++i) {
        sound.samples.push_back(sample(mix.left[i]));
        sound.samples.push_back(sample(mix.right[i]));
    }
    return sound;
}

// The value the surface would receive, in single precision, where it is in the view.
std::optional<float> heardValue(const CurveWalk &curve, double x)
{
    const std::optional<double> y = curve.valueAt(x);
    if (!y) {
        return std::nullopt;
    }
    const float single = static_cast<float>(*y);
    if (!std::isfinite(single) || !curve.inView(single)) {
        return std::nullopt;
    }
    return single;
}

bool rings(KeyPointKind kind)
{
    return kind != KeyPointKind::Zero;
}

} // namespace

double pitchOf(double y, double bottom, double top)
{
    const double t = top > bottom ? std::clamp((y - bottom) / (top - bottom), 0.0, 1.0) : 0.5;
    return kLowestHz * powerOfTwo(kOctaves * t);
}

SoundSettings soundSettingsOf(std::optional<int> seconds, bool wholeTicks)
{
    SoundSettings settings;
    if (seconds && *seconds > 0) {
        settings.speed = kSweepSeconds / *seconds;
    }
    settings.wholeTicks = wholeTicks;
    return settings;
}

CurveSound curveSound(const CurveWalk &curve, const SoundSettings &settings)
{
    const double speed = std::clamp(settings.speed, kSlowestSpeed, kFastestSpeed);
    const double volume = std::clamp(settings.volume, 0.0, 1.0);
    // To the nearest frame: 3 / 7 of a speed is no exact double, and its sweep of 7 seconds still
    // has 7 · 22050 frames.
    const auto frames =
        static_cast<std::size_t>(std::floor(kSweepSeconds * kSoundRate / speed + 0.5));
    const double span = curve.right() - curve.left();
    Mix mix(frames);

    // The tone, frame by frame, at the x of each frame's middle; and where the curve crosses the
    // axis between two frames in the view, a click.
    std::vector<std::size_t> clicks;
    std::uint32_t phase = 0;
    std::uint32_t step = phaseStep(kLowestHz);
    double gain = 0.0;
    bool below = false;
    int lastSign = 0;
    for (std::size_t i = 0; i < frames; ++i) {
        const double p = (static_cast<double>(i) + 0.5) / static_cast<double>(frames);
        const double x = curve.left() + span * p;
        const std::optional<float> y = heardValue(curve, x);
        if (y) {
            step = phaseStep(pitchOf(*y, curve.bottom(), curve.top()));
            const int sign = (*y > 0) - (*y < 0);
            if (sign != 0) {
                // Crossings closer than a click (sin kx for a large k) sound as one click, so that
                // the clicks never pile up past the peak the parts are sized for.
                if (lastSign != 0 && sign != lastSign &&
                    (clicks.empty() || i >= clicks.back() + kClickFrames)) {
                    clicks.push_back(i);
                }
                lastSign = sign;
                below = sign < 0;
            }
            gain = std::min(1.0, gain + 1.0 / kFadeFrames);
        } else {
            // Out of the view or without a value: the sign before the gap says nothing of the
            // one after it (the tangent's asymptote is no crossing).
            lastSign = 0;
            gain = std::max(0.0, gain - 1.0 / kFadeFrames);
        }
        if (gain > 0.0) {
            mix.add(i, volume * kToneAmplitude * gain * toneWave(phase, below), panOf(p));
            phase += step;
        } else {
            phase = 0;
        }
    }
    const auto frameOf = [&](double x) {
        return static_cast<std::size_t>(std::floor((x - curve.left()) / span * frames));
    };
    for (const std::size_t click : clicks) {
        addClick(mix, click, panOf((click + 0.5) / frames), volume * kClickAmplitude, kClickFrames);
    }
    // Key points closer than a bell ring once, for the same reason.
    std::optional<std::size_t> lastBell;
    for (const KeyPoint &key : curve.keyPoints()) {
        const std::size_t frame = frameOf(key.x);
        if (rings(key.kind) && heardValue(curve, key.x) &&
            (!lastBell || frame >= *lastBell + kBellFrames)) {
            addBell(mix, frame, panOf((key.x - curve.left()) / span), volume * kBellAmplitude);
            lastBell = frame;
        }
    }
    if (settings.wholeTicks) {
        for (double x = std::ceil(curve.left()); x <= curve.right(); x += 1.0) {
            addClick(mix, frameOf(x), panOf((x - curve.left()) / span), volume * kTickAmplitude,
                     kTickFrames);
        }
    }
    return samplesOf(mix);
}

CurveSound stepSound(const CurveWalk &curve, const WalkPoint &point, const SoundSettings &settings)
{
    const double volume = std::clamp(settings.volume, 0.0, 1.0);
    Mix mix(kStepFrames);
    const std::optional<float> y = heardValue(curve, point.x);
    if (!y) {
        return samplesOf(mix);
    }
    const Pan pan = panOf((point.x - curve.left()) / (curve.right() - curve.left()));
    const std::uint32_t step = phaseStep(pitchOf(*y, curve.bottom(), curve.top()));
    std::uint32_t phase = 0;
    for (int k = 0; k < kStepFrames; ++k) {
        const double envelope = std::min({1.0, static_cast<double>(k + 1) / kFadeFrames,
                                          static_cast<double>(kStepFrames - k) / kFadeFrames});
        mix.add(static_cast<std::size_t>(k),
                volume * kToneAmplitude * envelope * toneWave(phase, *y < 0), pan);
        phase += step;
    }
    if (point.keyPoint) {
        if (rings(*point.keyPoint)) {
            addBell(mix, 0, pan, volume * kBellAmplitude);
        } else {
            addClick(mix, 0, pan, volume * kClickAmplitude, kClickFrames);
        }
    }
    return samplesOf(mix);
}

std::string wavBytes(const CurveSound &sound)
{
    std::string bytes;
    const auto put = [&bytes](std::uint32_t value, int size) {
        for (int i = 0; i < size; ++i) {
            bytes += static_cast<char>((value >> (8 * i)) & 0xFFu);
        }
    };
    const auto dataSize = static_cast<std::uint32_t>(sound.samples.size() * 2);
    constexpr std::uint32_t kBlockAlign = kSoundChannels * 2;
    bytes += "RIFF";
    put(36 + dataSize, 4);
    bytes += "WAVEfmt ";
    put(16, 4);
    put(1, 2); // PCM
    put(kSoundChannels, 2);
    put(kSoundRate, 4);
    put(kSoundRate * kBlockAlign, 4);
    put(kBlockAlign, 2);
    put(16, 2);
    bytes += "data";
    put(dataSize, 4);
    bytes.reserve(bytes.size() + dataSize);
    for (const std::int16_t sample : sound.samples) {
        put(static_cast<std::uint16_t>(sample), 2);
    }
    return bytes;
}

} // namespace zorvel

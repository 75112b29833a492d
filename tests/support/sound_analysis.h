#pragma once

// What the sound tests hear in interleaved 16-bit stereo samples: the pitch of a stretch from its
// upward zero crossings (between two samples, interpolated), the clicks as spikes of the second
// difference, the strength of one frequency (Goertzel's filter), and the loudness of a channel.

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace zorvel::test
{

// The two channels added, frame by frame.
inline std::vector<double> monoOf(std::span<const std::int16_t> samples)
{
    std::vector<double> mono(samples.size() / 2);
    for (std::size_t i = 0; i < mono.size(); ++i) {
        mono[i] = static_cast<double>(samples[2 * i]) + samples[2 * i + 1];
    }
    return mono;
}

// The frequency of [from, to) in Hz from its upward zero crossings; nothing for fewer than three.
inline std::optional<double> zeroCrossingPitch(const std::vector<double> &mono, std::size_t from,
                                               std::size_t to, int rate)
{
    std::vector<double> ups;
    for (std::size_t i = from + 1; i < to && i < mono.size(); ++i) {
        if (mono[i - 1] < 0 && mono[i] >= 0) {
            ups.push_back(static_cast<double>(i - 1) + -mono[i - 1] / (mono[i] - mono[i - 1]));
        }
    }
    if (ups.size() < 3) {
        return std::nullopt;
    }
    return static_cast<double>(ups.size() - 1) / ((ups.back() - ups.front()) / rate);
}

// The frames where a click starts: the second difference beyond `threshold`, spikes closer than
// `apart` frames counted once.
inline std::vector<std::size_t> clickFrames(const std::vector<double> &mono, double threshold,
                                            std::size_t apart)
{
    std::vector<std::size_t> clicks;
    for (std::size_t i = 1; i + 1 < mono.size(); ++i) {
        if (std::fabs(mono[i + 1] - 2 * mono[i] + mono[i - 1]) > threshold &&
            (clicks.empty() || i - clicks.back() > apart)) {
            clicks.push_back(i - 1);
        }
    }
    return clicks;
}

// The amplitude of the frequency `hz` in [from, to), by Goertzel's filter, normalised so that a
// sine of amplitude A gives about A.
inline double toneStrength(const std::vector<double> &mono, std::size_t from, std::size_t to,
                           double hz, int rate)
{
    const double w = 2 * 3.141592653589793 * hz / rate;
    const double coefficient = 2 * std::cos(w);
    double s1 = 0;
    double s2 = 0;
    for (std::size_t i = from; i < to; ++i) {
        const double s0 = mono[i] + coefficient * s1 - s2;
        s2 = s1;
        s1 = s0;
    }
    const double power = s1 * s1 + s2 * s2 - coefficient * s1 * s2;
    return 2 * std::sqrt(std::max(power, 0.0)) / static_cast<double>(to - from);
}

// The root mean square of one channel (0 left, 1 right) over the frames [from, to).
inline double loudness(std::span<const std::int16_t> samples, int channel, std::size_t from,
                       std::size_t to)
{
    double sum = 0;
    for (std::size_t i = from; i < to; ++i) {
        const double v = samples[2 * i + static_cast<std::size_t>(channel)];
        sum += v * v;
    }
    return std::sqrt(sum / static_cast<double>(to - from));
}

} // namespace zorvel::test

#pragma once

// The curve's sound on the desktop's default audio output: the core's samples (curve_sound.h),
// 16-bit stereo at kSoundRate frames a second, handed to Qt Multimedia's QAudioSink from a buffer
// it pulls from, so that the window goes on answering while the sound plays. One sound at a
// time: a new one, stop() and the player's end each stop the one playing.

#include "plotters/curve_sound.h"

#include <QObject>

class QAudioSink;
class QBuffer;

namespace zorvel
{

class SoundPlayer final : public QObject
{
    Q_OBJECT

public:
    explicit SoundPlayer(QObject *parent);
    ~SoundPlayer() override;

    enum class Outcome {
        Playing,
        NoDevice,    // the system has no audio output
        Unsupported, // the output plays no 16-bit stereo at kSoundRate
        Failed,      // the output would not start
    };

    // Starts the sound, stopping any that plays; returns at once.
    Outcome play(const CurveSound &sound);

    void stop();

    bool playing() const { return m_sink != nullptr; }

    // Whether the system has an audio output to play on.
    static bool hasOutput();

private:
    QBuffer *m_buffer = nullptr;
    QAudioSink *m_sink = nullptr;
};

} // namespace zorvel

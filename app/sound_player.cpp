#include "app/sound_player.h"

#include <QAudioDevice>
#include <QAudioFormat>
#include <QAudioSink>
#include <QBuffer>
#include <QMediaDevices>

namespace zorvel
{

SoundPlayer::SoundPlayer(QObject *parent) : QObject(parent)
{
}

SoundPlayer::~SoundPlayer()
{
    stop();
}

bool SoundPlayer::hasOutput()
{
    return !QMediaDevices::defaultAudioOutput().isNull();
}

SoundPlayer::Outcome SoundPlayer::play(const CurveSound &sound)
{
    stop();
    const QAudioDevice device = QMediaDevices::defaultAudioOutput();
    if (device.isNull()) {
        return Outcome::NoDevice;
    }
    QAudioFormat format;
    format.setSampleRate(kSoundRate);
    format.setChannelCount(kSoundChannels);
    format.setSampleFormat(QAudioFormat::Int16);
    if (!device.isFormatSupported(format)) {
        return Outcome::Unsupported;
    }
    // The samples as the sink reads them: little-endian 16-bit words, which is how the machines
    // the program is built for hold them.
    m_buffer = new QBuffer(this);
    m_buffer->setData(reinterpret_cast<const char *>(sound.samples.data()),
                      static_cast<qsizetype>(sound.samples.size() * sizeof(std::int16_t)));
    m_buffer->open(QIODevice::ReadOnly);
    QAudioSink *sink = new QAudioSink(device, format, this);
    m_sink = sink;
    // Played out (the buffer read to its end) or broken off: the sink is let go, after its own
    // signal has returned, unless a later sound has taken its place by then.
    connect(sink, &QAudioSink::stateChanged, this, [this, sink](QAudio::State state) {
        if (state == QAudio::IdleState || state == QAudio::StoppedState) {
            QMetaObject::invokeMethod(
                this,
                [this, sink] {
                    if (m_sink == sink) {
                        stop();
                    }
                },
                Qt::QueuedConnection);
        }
    });
    m_sink->start(m_buffer);
    if (m_sink->error() != QAudio::NoError || m_sink->state() == QAudio::StoppedState) {
        stop();
        return Outcome::Failed;
    }
    return Outcome::Playing;
}

void SoundPlayer::stop()
{
    if (m_sink != nullptr) {
        QAudioSink *sink = m_sink;
        m_sink = nullptr;
        sink->disconnect(this);
        sink->stop();
        sink->deleteLater();
    }
    if (m_buffer != nullptr) {
        m_buffer->close();
        m_buffer->deleteLater();
        m_buffer = nullptr;
    }
}

} // namespace zorvel

/*
 * Plays each clip through a QAudioSink on the default output, with one Line per channel. play()
 * stops that channel's previous clip, then checks the header, the device and the format, keeps the
 * data chunk in the Line and starts a sink that pulls it through the Line's buffer. A sink that
 * goes idle stops itself, and destruction stops every line.
 */
#include "audio_sink.h"

#include "wave.h"

#include <QAudioDevice>
#include <QAudioFormat>
#include <QAudioSink>
#include <QMediaDevices>

namespace vexlar::sound {

namespace {

// Maps 8, 16 and 32 bits to Qt's unsigned byte, signed 16-bit and signed 32-bit formats; any other
// depth gives Unknown.
QAudioFormat::SampleFormat sampleFormat(int bitsPerSample) {
    switch (bitsPerSample) {
    case 8:
        return QAudioFormat::UInt8;
    case 16:
        return QAudioFormat::Int16;
    case 32:
        return QAudioFormat::Int32;
    default:
        return QAudioFormat::Unknown;
    }
}

} // namespace

DeviceAudioSink::DeviceAudioSink(QObject* parent)
    : QObject(parent) {}

DeviceAudioSink::~DeviceAudioSink() {
    for (Line& line : m_lines)
        stop(line);
}

void DeviceAudioSink::stop(Line& line) {
    if (line.sink) {
        line.sink->disconnect(this);
        line.sink->stop();
        line.sink.reset();
    }
    line.buffer.close();
}

void DeviceAudioSink::play(Channel channel, const QString& name, const QByteArray& wave) {
    Q_UNUSED(name);
    // The channel's enum value is its index: Effect is 0 and Voice is 1.
    Line& line = m_lines[std::size_t(channel)];
    stop(line);

    const std::optional<WaveInfo> info = readWaveHeader(wave);
    if (!info)
        return;
    const QAudioDevice device = QMediaDevices::defaultAudioOutput();
    if (device.isNull())
        return;
    QAudioFormat format;
    format.setSampleRate(info->sampleRate);
    format.setChannelCount(info->channels);
    format.setSampleFormat(sampleFormat(info->bitsPerSample));
    if (!device.isFormatSupported(format))
        return;

    // The data chunk is kept in the Line, so the buffer still has it while the sink plays.
    line.samples = wave.sliced(info->dataOffset, info->dataSize);
    line.buffer.setData(line.samples);
    line.buffer.open(QIODevice::ReadOnly);
    line.sink = std::make_unique<QAudioSink>(device, format);
    QAudioSink* sink = line.sink.get();
    // Played out: give the device back. A sink that fails to open simply stays stopped.
    connect(sink, &QAudioSink::stateChanged, this, [sink](QAudio::State state) {
        if (state == QAudio::IdleState)
            sink->stop();
    });
    sink->start(&line.buffer);
}

} // namespace vexlar::sound

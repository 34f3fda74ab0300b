#pragma once
// A stream for players under test: a quiet tone as a PCM WAVE file, which GStreamer plays without any codec
// beyond its base plug-ins.

#include <QByteArray>
#include <QtEndian>

namespace vexlar::test {

// Seconds of a quiet 8 kHz mono tone as a PCM WAVE file: what the test peer streams.
inline QByteArray toneWave(int seconds) {
    const int rate = 8000;
    QByteArray samples(rate * seconds * 2, '\0');
    for (int i = 0; i < rate * seconds; ++i)
        qToLittleEndian<qint16>(qint16((i / 20) % 2 ? 800 : -800), samples.data() + 2 * i);
    QByteArray wave = "RIFF" + QByteArray(4, '\0') + "WAVEfmt ";
    const auto u32 = [&wave](quint32 v) { wave.append(reinterpret_cast<const char*>(&v), 4); };
    const auto u16 = [&wave](quint16 v) { wave.append(reinterpret_cast<const char*>(&v), 2); };
    u32(16);
    u16(1);
    u16(1);
    u32(rate);
    u32(rate * 2);
    u16(2);
    u16(16);
    wave += "data";
    u32(quint32(samples.size()));
    wave += samples;
    qToLittleEndian<quint32>(quint32(wave.size() - 8), wave.data() + 4);
    return wave;
}

} // namespace vexlar::test

#pragma once
// Reading the header of a WAVE file held in memory: the sound effects, and the voice clips of a pack, which
// may have come from anywhere and are checked before use.

#include <QByteArrayView>
#include <chrono>
#include <optional>

namespace vexlar::sound {

struct WaveInfo {
    int sampleRate = 0;
    int channels = 0;
    int bitsPerSample = 0; // 8, 16 or 32 (integer PCM)
    qsizetype dataOffset = 0;
    qsizetype dataSize = 0; // bytes of sample data, whole frames only

    qsizetype frameCount() const { return dataSize / (channels * (bitsPerSample / 8)); }
    // The clip's length, rounded to the nearest millisecond.
    std::chrono::milliseconds length() const;
};

// The format and the place of the samples of a PCM WAVE file; nullopt for anything else (another format, a
// short or inconsistent header). A data chunk that claims more bytes than there are (as written by a
// program that streamed its output) is cut to what is there.
std::optional<WaveInfo> readWaveHeader(QByteArrayView bytes);

} // namespace vexlar::sound

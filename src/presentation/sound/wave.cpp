/*
 * Parses the header of a WAVE file held in memory without copying it. readWaveHeader checks the
 * RIFF and WAVE tags, then walks the chunks from offset 12, reading little-endian fields through
 * u16 and u32. It checks the "fmt " chunk and returns where the samples of the first "data" chunk
 * start and how many whole-frame bytes they take. WaveInfo::length turns that frame count into
 * milliseconds.
 */
#include "wave.h"

#include <QtEndian>

namespace vexlar::sound {

namespace {

constexpr int kFormatPcm = 1;
constexpr int kFormatExtensible = 0xFFFE;
constexpr qsizetype kChunkHeader = 8;
constexpr qsizetype kFormatChunkMinimum = 16;

// The caller must have checked that the four bytes at `at` lie inside the view.
quint32 u32(QByteArrayView bytes, qsizetype at) {
    return qFromLittleEndian<quint32>(bytes.data() + at);
}
quint16 u16(QByteArrayView bytes, qsizetype at) {
    return qFromLittleEndian<quint16>(bytes.data() + at);
}

} // namespace

std::chrono::milliseconds WaveInfo::length() const {
    if (sampleRate <= 0)
        return {};
    // Adding half the rate before dividing rounds to the nearest millisecond: 22050 frames at
    // 44100 Hz give (22050000 + 22050) / 44100 = 500.
    return std::chrono::milliseconds((frameCount() * 1000 + sampleRate / 2) / sampleRate);
}

std::optional<WaveInfo> readWaveHeader(QByteArrayView bytes) {
    if (bytes.size() < 12 || bytes.first(4) != "RIFF" || bytes.sliced(8, 4) != "WAVE")
        return std::nullopt;

    // Walk the chunks: "fmt " must come before "data"; others (LIST, fact, ...) are skipped.
    WaveInfo info;
    bool haveFormat = false;
    qsizetype at = 12;
    // A chunk is read only when its whole 8-byte header fits, so a trailing fragment ends the walk
    // with nullopt.
    while (at + kChunkHeader <= bytes.size()) {
        const QByteArrayView id = bytes.sliced(at, 4);
        const qsizetype size = u32(bytes, at + 4);
        const qsizetype body = at + kChunkHeader;
        if (id == "fmt ") {
            // Ensures the sixteen bytes read below lie inside the view.
            if (size < kFormatChunkMinimum || body + kFormatChunkMinimum > bytes.size())
                return std::nullopt;
            const int format = u16(bytes, body);
            info.channels = u16(bytes, body + 2);
            info.sampleRate = int(u32(bytes, body + 4));
            const int blockAlign = u16(bytes, body + 12);
            info.bitsPerSample = u16(bytes, body + 14);
            const bool knownBits =
                info.bitsPerSample == 8 || info.bitsPerSample == 16 || info.bitsPerSample == 32;
            // Channels of at least 1 and 8, 16 or 32 bits make a frame at least one byte, so
            // frameBytes and frameCount never divide by zero.
            if ((format != kFormatPcm && format != kFormatExtensible) || !knownBits || info.channels < 1 ||
                info.channels > 8 || info.sampleRate < 1000 || info.sampleRate > 192000 ||
                blockAlign != info.channels * info.bitsPerSample / 8)
                return std::nullopt;
            haveFormat = true;
        } else if (id == "data") {
            if (!haveFormat)
                return std::nullopt;
            const qsizetype frameBytes = info.channels * (info.bitsPerSample / 8);
            const qsizetype available = std::min(size, bytes.size() - body);
            info.dataOffset = body;
            // A partial last frame is dropped: with 2 channels of 16 bits, 1003 available bytes
            // give 1000.
            info.dataSize = available - available % frameBytes;
            return info;
        }
        // A 5-byte chunk at 12 sends the walk to 12 + 8 + 5 + 1 = 26.
        at = body + size + (size & 1); // chunks are padded to an even length
    }
    return std::nullopt;
}

} // namespace vexlar::sound

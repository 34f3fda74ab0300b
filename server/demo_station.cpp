#include "server/demo_station.h"

#include <QDir>
#include <QFile>
#include <algorithm>

namespace vexlar::service {

namespace {

constexpr qsizetype kMaxFiles = 64;
constexpr qint64 kMaxFileBytes = 32 * 1024 * 1024;

struct FrameHeader {
    int size = 0;
    int sampleRate = 0;
    int samples = 0;
};

// The MPEG audio frame header at `at` (MPEG 1, 2 and 2.5, layers I to III); size 0 when there is none.
FrameHeader header(const QByteArray& file, qsizetype at) {
    if (at + 4 > file.size())
        return {};
    const auto byte = [&](qsizetype i) { return static_cast<unsigned char>(file[at + i]); };
    if (byte(0) != 0xFF || (byte(1) & 0xE0) != 0xE0)
        return {};
    const int version = (byte(1) >> 3) & 3; // 0: MPEG 2.5, 2: MPEG 2, 3: MPEG 1
    const int layer = (byte(1) >> 1) & 3;   // 1: III, 2: II, 3: I
    const int bitrateIndex = byte(2) >> 4;
    const int rateIndex = (byte(2) >> 2) & 3;
    const int padding = (byte(2) >> 1) & 1;
    if (version == 1 || layer == 0 || bitrateIndex == 0 || bitrateIndex == 15 || rateIndex == 3)
        return {};
    static const int kBitrates[2][3][15] = {
        // MPEG 1: layer I, II, III
        {{0, 32, 64, 96, 128, 160, 192, 224, 256, 288, 320, 352, 384, 416, 448},
         {0, 32, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320, 384},
         {0, 32, 40, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320}},
        // MPEG 2 and 2.5: layer I, II, III
        {{0, 32, 48, 56, 64, 80, 96, 112, 128, 144, 160, 176, 192, 224, 256},
         {0, 8, 16, 24, 32, 40, 48, 56, 64, 80, 96, 112, 128, 144, 160},
         {0, 8, 16, 24, 32, 40, 48, 56, 64, 80, 96, 112, 128, 144, 160}}};
    static const int kRates[3] = {44100, 48000, 32000};
    const bool mpeg1 = version == 3;
    const int layerNumber = 4 - layer; // 1..3
    const int kbps = kBitrates[mpeg1 ? 0 : 1][layerNumber - 1][bitrateIndex];
    const int rate = kRates[rateIndex] >> (version == 3 ? 0 : version == 2 ? 1 : 2);
    FrameHeader h;
    h.sampleRate = rate;
    if (layerNumber == 1) {
        h.samples = 384;
        h.size = (12 * kbps * 1000 / rate + padding) * 4;
    } else {
        h.samples = layerNumber == 3 && !mpeg1 ? 576 : 1152;
        h.size = h.samples / 8 * kbps * 1000 / rate + padding;
    }
    return h;
}

// The size of an ID3v2 tag at the start, header and footer included; 0 when there is none.
qsizetype id3v2Size(const QByteArray& file) {
    if (file.size() < 10 || !file.startsWith("ID3"))
        return 0;
    qsizetype size = 0;
    for (int i = 6; i < 10; ++i) {
        const auto b = static_cast<unsigned char>(file[i]);
        if (b & 0x80)
            return 0;
        size = size << 7 | b;
    }
    const bool footer = static_cast<unsigned char>(file[5]) & 0x10;
    return 10 + size + (footer ? 10 : 0);
}

// An encoder's information frame ("Xing" or "Info" where the side information ends) holds no music.
bool isInfoFrame(const QByteArray& file, const Mp3Frame& frame) {
    const QByteArray start = file.mid(frame.offset, std::min(frame.size, 64));
    return start.contains("Xing") || start.contains("Info");
}

} // namespace

std::vector<Mp3Frame> mp3Frames(const QByteArray& file) {
    std::vector<Mp3Frame> frames;
    qsizetype end = file.size();
    if (end >= 128 && file.mid(end - 128, 3) == "TAG")
        end -= 128;
    const QByteArray body = file.left(end);
    qsizetype at = id3v2Size(body);
    qsizetype runEnd = -1; // where the last frame found ends
    while (at + 4 <= end) {
        const FrameHeader h = header(body, at);
        const qsizetype next = at + h.size;
        // A frame is real when it follows one found before, or when it ends where the file ends or where
        // another frame begins.
        if (h.size > 4 && next <= end && (at == runEnd || next == end || header(body, next).size > 0)) {
            runEnd = next;
            frames.push_back({at, h.size, h.sampleRate, qint64(h.samples) * 1'000'000 / h.sampleRate});
            at = next;
        } else {
            ++at;
        }
    }
    if (!frames.empty() && isInfoFrame(body, frames.front()))
        frames.erase(frames.begin());
    return frames;
}

void DemoStation::load(const QString& folder) {
    m_bytes.clear();
    m_frames.clear();
    m_loopMicros = 0;
    const QFileInfoList files =
        QDir(folder).entryInfoList({QStringLiteral("*.mp3")}, QDir::Files | QDir::NoSymLinks, QDir::Name);
    int sampleRate = 0;
    for (const QFileInfo& info : files.mid(0, kMaxFiles)) {
        if (info.size() > kMaxFileBytes)
            continue;
        QFile file(info.filePath());
        if (!file.open(QIODevice::ReadOnly))
            continue;
        const QByteArray data = file.readAll();
        for (Mp3Frame frame : mp3Frames(data)) {
            if (!sampleRate)
                sampleRate = frame.sampleRate;
            if (frame.sampleRate != sampleRate)
                continue;
            const qsizetype offset = m_bytes.size();
            m_bytes.append(data.constData() + frame.offset, frame.size);
            frame.offset = offset;
            m_loopMicros += frame.micros;
            m_frames.push_back(frame);
        }
    }
}

qsizetype StationCursor::read(char* out, qsizetype room, qint64 elapsedMicros) {
    const std::vector<Mp3Frame>& frames = m_station.frames();
    if (frames.empty())
        return 0;
    qsizetype written = 0;
    // A frame begun is always finished; a new one starts only while the stream is behind its head start.
    while (written < room && (m_frameOffset > 0 || m_sentMicros < elapsedMicros + kHeadStartMicros)) {
        const Mp3Frame& frame = frames[m_frame];
        const qsizetype part = std::min<qsizetype>(room - written, frame.size - m_frameOffset);
        std::copy_n(m_station.bytes().constData() + frame.offset + m_frameOffset, part, out + written);
        written += part;
        m_frameOffset += int(part);
        if (m_frameOffset == frame.size) {
            m_frameOffset = 0;
            m_sentMicros += frame.micros;
            m_frame = (m_frame + 1) % frames.size();
        }
    }
    return written;
}

} // namespace vexlar::service

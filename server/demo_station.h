#pragma once
// The service's demo radio station: the MP3 files of the music folder, split into their frames and played
// one after another for ever. A listener's cursor hands out the frames no faster than they play (after a
// short head start that fills the player's buffer), so an endless stream costs the service little and a
// listener's buffer never grows without end.

#include <QByteArray>
#include <QString>
#include <QtGlobal>
#include <vector>

namespace vexlar::service {

// One MPEG audio frame of a file: where it is and how long it plays.
struct Mp3Frame {
    qsizetype offset = 0;
    int size = 0;
    int sampleRate = 0;
    qint64 micros = 0;
};

// The audio frames of one MP3 file in order: an ID3v2 tag at the start, an ID3v1 tag at the end, an encoder's
// information frame (Xing, Info) and bytes between frames are skipped. A frame counts only when the next one
// (or the end of the file) follows it exactly or it follows a frame found, so stray sync bytes inside a tag
// never pass for audio.
std::vector<Mp3Frame> mp3Frames(const QByteArray& file);

class DemoStation {
public:
    // The .mp3 files of `folder` in name order (at most 64 files of 32 MiB each); only frames at the first
    // file's sample rate are kept, so a decoder never meets a change of rate.
    void load(const QString& folder);
    bool isEmpty() const { return m_frames.empty(); }
    const QByteArray& bytes() const { return m_bytes; }
    const std::vector<Mp3Frame>& frames() const { return m_frames; }
    // How long one round of every track plays.
    qint64 loopMicros() const { return m_loopMicros; }

private:
    QByteArray m_bytes;
    std::vector<Mp3Frame> m_frames; // offsets into m_bytes
    qint64 m_loopMicros = 0;
};

// One listener's place in the endless stream.
class StationCursor {
public:
    static constexpr qint64 kHeadStartMicros = 2'000'000;

    explicit StationCursor(const DemoStation& station)
        : m_station(station) {}

    // Copies into `out` (room for `room` bytes) what is due `elapsedMicros` after the listener tuned in: the
    // audio up to the head start ahead of real time, whole frames or the rest of one begun. 0 when nothing
    // is due yet.
    qsizetype read(char* out, qsizetype room, qint64 elapsedMicros);
    // When (since tuning in) the next frame is due.
    qint64 nextDueMicros() const { return m_sentMicros - kHeadStartMicros; }
    qint64 sentMicros() const { return m_sentMicros; }

private:
    const DemoStation& m_station;
    std::size_t m_frame = 0;
    int m_frameOffset = 0; // bytes of the current frame already sent
    qint64 m_sentMicros = 0;
};

} // namespace vexlar::service

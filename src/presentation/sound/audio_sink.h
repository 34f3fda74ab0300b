#pragma once
// Where the program's sounds go. SoundPlayer hands every clip it plays to an AudioSink: the real one below
// sends it to the sound device, tests record the requests with their own sink.
//
// A sink has two channels, each playing one clip at a time: a new clip replaces whatever its channel still
// plays, as the system sound player of the original game did. Effects and spoken card names use separate
// channels, so that a card's name is not cut short by the snap of the next card.

#include <QBuffer>
#include <QByteArray>
#include <QObject>
#include <QString>
#include <array>
#include <memory>

class QAudioSink;

namespace vexlar::sound {

class AudioSink {
public:
    enum class Channel { Effect, Voice };

    virtual ~AudioSink() = default;
    // Starts `wave` (a whole WAVE file in memory, already checked by readWaveHeader) on `channel`; `name`
    // says what it is. Returns at once; the clip plays in the background.
    virtual void play(Channel channel, const QString& name, const QByteArray& wave) = 0;
};

// Plays on the default audio output through Qt Multimedia. Without a sound device, or when the device
// refuses the clip's format, the clip is dropped quietly: the game goes on in silence. Clips are played
// straight from memory, so a voice clip copied out of a pack outlives the pack's release.
class DeviceAudioSink final : public QObject, public AudioSink {
    Q_OBJECT
public:
    explicit DeviceAudioSink(QObject* parent = nullptr);
    ~DeviceAudioSink() override;

    void play(Channel channel, const QString& name, const QByteArray& wave) override;

private:
    struct Line {
        QByteArray samples;
        QBuffer buffer; // reads `samples`; outlives the sink below, which pulls from it
        std::unique_ptr<QAudioSink> sink;
    };
    void stop(Line& line);

    std::array<Line, 2> m_lines;
};

} // namespace vexlar::sound

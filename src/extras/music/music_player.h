#pragma once
// The music player: tracks of the service's music folder at random, one after another, through Qt
// Multimedia. It starts when the playlist page has arrived (asynchronously, through the program's service
// client) with more than four tracks; until then, and for ever when the page cannot be read, it stays silent
// and its buttons stay away.

#include "extras/music/playlist.h"

#include <QObject>
#include <QRandomGenerator>

class QAudioOutput;
class QMediaPlayer;

namespace vexlar::service {
class ServiceClient;
}

namespace vexlar::music {

class MusicPlayer : public QObject {
    Q_OBJECT

public:
    static constexpr int kDefaultVolume = 50;
    static constexpr int kVolumeStep = 10;

    explicit MusicPlayer(QObject* parent = nullptr);
    ~MusicPlayer() override;

    // Reads the playlist page through `client` and, when it lists enough tracks, plays one at random.
    void start(service::ServiceClient& client);
    // The same with a page already read, and the folder its tracks are in.
    void startWith(const QByteArray& page, const QUrl& musicFolder);

    bool isStarted() const { return m_started; }
    bool isPlaying() const;
    const QList<Track>& tracks() const { return m_tracks; }
    // The track playing or paused; -1 before the start.
    int currentIndex() const { return m_current; }
    QString hint() const;
    int volume() const { return m_volume; }
    QMediaPlayer& mediaPlayer() { return *m_player; }

    // The buttons: pause or go on, another track at random, the volume up or down a step (0..100).
    void togglePause();
    void next();
    void changeVolume(int steps);

    // Fixed choices for tests and demos.
    void setSeed(quint32 seed) { m_random.seed(seed); }

signals:
    void started();
    // A new track, or playing or paused: the buttons' pictures and hint follow.
    void changed();

private:
    void play(int index);

    QMediaPlayer* m_player;
    QAudioOutput* m_output;
    QList<Track> m_tracks;
    QRandomGenerator m_random{QRandomGenerator::securelySeeded()};
    int m_current = -1;
    int m_volume = kDefaultVolume;
    bool m_started = false;
};

} // namespace vexlar::music

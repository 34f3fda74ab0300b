#include "extras/music/music_player.h"

#include "net/service/service_client.h"

#include <QAudioOutput>
#include <QMediaPlayer>
#include <QPointer>
#include <algorithm>

namespace vexlar::music {

MusicPlayer::MusicPlayer(QObject* parent)
    : QObject(parent)
    , m_player(new QMediaPlayer(this))
    , m_output(new QAudioOutput(this)) {
    m_player->setAudioOutput(m_output);
    m_output->setVolume(float(m_volume) / 100.0f);
    // A track that has played to its end makes way for another.
    connect(m_player, &QMediaPlayer::mediaStatusChanged, this, [this](QMediaPlayer::MediaStatus status) {
        if (status == QMediaPlayer::EndOfMedia && m_started)
            next();
    });
    connect(m_player, &QMediaPlayer::playbackStateChanged, this, &MusicPlayer::changed);
}

MusicPlayer::~MusicPlayer() = default;

void MusicPlayer::start(service::ServiceClient& client) {
    const QUrl folder = client.musicFolder();
    QPointer<MusicPlayer> self(this);
    client.ReadPlaylist([self, folder](std::optional<QByteArray> page) {
        if (self && page)
            self->startWith(*page, folder);
    });
}

void MusicPlayer::startWith(const QByteArray& page, const QUrl& musicFolder) {
    if (m_started)
        return;
    m_tracks = parsePlaylist(page, musicFolder);
    if (m_tracks.size() < kFewestTracksToStart)
        return;
    m_started = true;
    play(int(m_random.bounded(quint32(m_tracks.size()))));
    emit started();
}

bool MusicPlayer::isPlaying() const {
    return m_player->playbackState() == QMediaPlayer::PlayingState;
}

QString MusicPlayer::hint() const {
    return m_current >= 0 ? trackHint(m_tracks[m_current]) : QString();
}

void MusicPlayer::togglePause() {
    if (!m_started)
        return;
    if (isPlaying())
        m_player->pause();
    else
        m_player->play();
}

void MusicPlayer::next() {
    if (!m_started)
        return;
    // Another track than the one just heard.
    const auto others = quint32(m_tracks.size() - 1);
    const int step = 1 + int(m_random.bounded(others));
    play((m_current + step) % int(m_tracks.size()));
}

void MusicPlayer::changeVolume(int steps) {
    m_volume = std::clamp(m_volume + steps * kVolumeStep, 0, 100);
    m_output->setVolume(float(m_volume) / 100.0f);
}

void MusicPlayer::play(int index) {
    m_current = index;
    m_player->stop();
    m_player->setSource(m_tracks[index].url);
    m_player->play();
    emit changed();
}

} // namespace vexlar::music

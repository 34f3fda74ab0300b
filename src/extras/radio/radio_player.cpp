#include "extras/radio/radio_player.h"

#include <QAudioOutput>
#include <QMediaPlayer>

namespace vexlar::radio {

RadioPlayer::RadioPlayer(QObject* parent)
    : QObject(parent)
    , m_player(new QMediaPlayer(this))
    , m_output(new QAudioOutput(this)) {
    m_player->setAudioOutput(m_output);
    connect(m_player, &QMediaPlayer::errorOccurred, this, [this](QMediaPlayer::Error, const QString& why) {
        m_player->stop();
        emit failed(why);
    });
}

RadioPlayer::~RadioPlayer() = default;

void RadioPlayer::play(const QUrl& url, int volume) {
    m_player->stop();
    setVolume(volume);
    m_player->setSource(url);
    m_player->play();
}

void RadioPlayer::stop() {
    m_player->stop();
    m_player->setSource(QUrl());
}

void RadioPlayer::setVolume(int volume) {
    m_output->setVolume(float(std::clamp(volume, 0, 100)) / 100.0f);
}

bool RadioPlayer::isPlaying() const {
    return m_player->playbackState() == QMediaPlayer::PlayingState;
}

qint64 RadioPlayer::positionMs() const {
    return m_player->position();
}

QUrl RadioPlayer::source() const {
    return m_player->source();
}

} // namespace vexlar::radio

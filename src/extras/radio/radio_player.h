#pragma once
// Plays one internet-radio stream through Qt Multimedia (GStreamer fetches and decodes it on its own
// threads). Starting a stream returns at once; a stream that cannot be fetched or decoded only leaves the
// player silent, and `failed` says so.

#include <QObject>
#include <QUrl>

class QAudioOutput;
class QMediaPlayer;

namespace vexlar::radio {

class RadioPlayer : public QObject {
    Q_OBJECT

public:
    explicit RadioPlayer(QObject* parent = nullptr);
    ~RadioPlayer() override;

    // Replaces whatever plays by `url` at `volume` (0..100).
    void play(const QUrl& url, int volume);
    void stop();
    void setVolume(int volume);

    bool isPlaying() const;
    qint64 positionMs() const;
    QUrl source() const;

signals:
    void failed(const QString& why);

private:
    QMediaPlayer* m_player;
    QAudioOutput* m_output;
};

} // namespace vexlar::radio

#pragma once
// The sound effects and the spoken card names.
//
// Other parts of the program decide when a sound plays and name it; SoundPlayer plays it. The effects are
// WAVE clips compiled into the program (sound_names.h lists them); the card names come from the voice pack
// (voice_names.h), read from disk for each card spoken.
//
// Waiting without freezing. Some effects pace the game: after a card is put down the game goes on only when
// its snap is over. The window must never block, so a waiting sound does not hold the caller: it takes a
// continuation, `done`, and calls it when the clip's length has passed. The length is read from the clip's
// header, never from the device: without a sound device Qt never reports the end of a clip, and the game must
// run the same in silence.

#include "audio_sink.h"
#include "engine/card.h"
#include "presentation/packs/pack_locator.h"

#include <QObject>
#include <QStringList>
#include <chrono>
#include <functional>
#include <memory>

namespace vexlar::sound {

class SoundPlayer : public QObject {
    Q_OBJECT
public:
    // Plays on the default audio output (see DeviceAudioSink).
    explicit SoundPlayer(QObject* parent = nullptr);
    // Plays into `sink`, which must outlive the player.
    explicit SoundPlayer(AudioSink& sink, QObject* parent = nullptr);
    ~SoundPlayer() override;

    // Plays the effect `name` unless `enabled` is false (callers pass the sound flag); the clip plays in the
    // background and replaces an effect still playing. `done`, when given, is called exactly once, always
    // from the event loop and never from inside this call: after the clip's length when `wait` is set and
    // the clip plays, at once otherwise (sound flag off, no waiting, an unknown name). Returns whether a clip
    // was started.
    bool PlaySoundResource(const QString& name, bool wait, bool enabled, std::function<void()> done = {});

    // Speaks the card's name in `language` (0..9), in the background; the sound flag does not apply. Returns
    // false when no voice pack is found in the pack folders, or the pack has no clip for the card.
    bool SpeakCard(Card card, int language);

    // Where SpeakCard looks for the voice pack; nowhere until set. The game passes
    // packs::PackLocator::standard(gameDir, sharedDir).
    void setPacks(packs::PackLocator packs) { m_packs = std::move(packs); }
    const packs::PackLocator& packs() const { return m_packs; }

    // The effect's WAVE file; empty for an unknown name.
    static QByteArray effectWave(const QString& name);
    // The effect's length from its header, the time a waiting sound takes; zero for an unknown name.
    static std::chrono::milliseconds clipLength(const QString& name);

private:
    void callSoon(std::function<void()> done, std::chrono::milliseconds delay);

    std::unique_ptr<AudioSink> m_ownSink;
    AudioSink& m_sink;
    packs::PackLocator m_packs{QStringList{}};
};

} // namespace vexlar::sound

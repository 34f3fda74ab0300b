/*
 * Looks up effect clips among the compiled sounds and card names in the voice pack, and sends them
 * to the sink on separate channels. It paces waiting callers with a timer set to the clip's length
 * from its header. The default constructor owns a DeviceAudioSink; the other one uses the caller's
 * sink.
 */
#include "sound_player.h"

#include "sound_names.h"
#include "sound_resources.h"
#include "voice_names.h"
#include "wave.h"

#include <QTimer>

namespace vexlar::sound {

// m_ownSink is declared before m_sink, so it is built first and m_sink can refer to it.
SoundPlayer::SoundPlayer(QObject* parent)
    : QObject(parent)
    , m_ownSink(std::make_unique<DeviceAudioSink>())
    , m_sink(*m_ownSink) {}

SoundPlayer::SoundPlayer(AudioSink& sink, QObject* parent)
    : QObject(parent)
    , m_sink(sink) {}

SoundPlayer::~SoundPlayer() = default;

// Only names listed in kEffects are looked up; any other name gives an empty array.
QByteArray SoundPlayer::effectWave(const QString& name) {
    for (const EffectSpec& effect : kEffects)
        if (name == QLatin1String(effect.name.data(), qsizetype(effect.name.size())))
            return compiledSound(name);
    return {};
}

std::chrono::milliseconds SoundPlayer::clipLength(const QString& name) {
    const QByteArray wave = effectWave(name);
    const std::optional<WaveInfo> info = readWaveHeader(wave);
    return info ? info->length() : std::chrono::milliseconds{};
}

// Because the timer has this player as its context, done runs from the event loop even at zero
// delay. It is dropped if the player is destroyed first.
void SoundPlayer::callSoon(std::function<void()> done, std::chrono::milliseconds delay) {
    if (done)
        QTimer::singleShot(delay, Qt::PreciseTimer, this, std::move(done));
}

bool SoundPlayer::PlaySoundResource(const QString& name, bool wait, bool enabled,
                                    std::function<void()> done) {
    // With the flag off the wave stays empty, so the header check fails and done is still
    // scheduled.
    const QByteArray wave = enabled ? effectWave(name) : QByteArray();
    const std::optional<WaveInfo> info = readWaveHeader(wave);
    if (!info) {
        callSoon(std::move(done), {});
        return false;
    }
    m_sink.play(AudioSink::Channel::Effect, name, wave);
    callSoon(std::move(done), wait ? info->length() : std::chrono::milliseconds{});
    return true;
}

bool SoundPlayer::SpeakCard(Card card, int language) {
    const QString name = voiceName(card, language);
    if (name.isEmpty())
        return false;
    packs::OpenPack pack = m_packs.open(QString::fromLatin1(kVoicePackFile));
    const QByteArray clip = pack.file(name); // a copy: the pack is released right away
    pack.release();
    if (!readWaveHeader(clip))
        return false;
    m_sink.play(AudioSink::Channel::Voice, name, clip);
    return true;
}

} // namespace vexlar::sound

// The melody's MIDI player: FluidSynth renders the file with a General MIDI soundfont on its own audio
// thread.
#include "music_player.h"

#include <QFile>
#include <QFileInfo>
#include <QLoggingCategory>
#include <QStringList>
#include <fluidsynth.h>

Q_LOGGING_CATEGORY(lcMelody, "vexlar.sound.melody", QtWarningMsg)

namespace vexlar::sound {

namespace {

// FluidSynth reports on stderr by default; a missing sound device is normal here, so its messages go to a
// logging category that is quiet unless asked for (QT_LOGGING_RULES="vexlar.sound.melody.debug=true").
void logToCategory(int, const char* message, void*) {
    qCDebug(lcMelody, "fluidsynth: %s", message);
}

void routeFluidSynthLog() {
    static const bool routed = [] {
        for (int level : {FLUID_PANIC, FLUID_ERR, FLUID_WARN, FLUID_INFO, FLUID_DBG})
            fluid_set_log_function(level, logToCategory, nullptr);
        return true;
    }();
    Q_UNUSED(routed);
}

// Outputs tried in order: the sound server, then the sound cards themselves when the machine has any (without
// them ALSA only fills stderr with complaints). JACK is left out (it may try to start a server), and so are
// SDL (needs its own initialisation), OSS (long gone from desktops) and "file" (writes a file instead).
QStringList audioDrivers() {
    QStringList drivers{QStringLiteral("pulseaudio")};
    if (QFileInfo::exists(QStringLiteral("/dev/snd")))
        drivers << QStringLiteral("alsa");
    return drivers;
}

template <auto Delete> struct Deleter {
    template <typename T> void operator()(T* p) const { Delete(p); }
};

class FluidSynthOutput final : public MidiOutput {
public:
    explicit FluidSynthOutput(QString soundFont)
        : m_soundFont(std::move(soundFont)) {}

    bool open(const QString& midiFile) override {
        routeFluidSynthLog();
        close();
        m_settings.reset(new_fluid_settings());
        if (!m_settings)
            return false;
        fluid_settings_setnum(m_settings.get(), "synth.gain", 0.8); // a background level
        m_synth.reset(new_fluid_synth(m_settings.get()));
        if (!m_synth)
            return fail();
        // The device first: without one there is no point in loading the soundfont.
        for (const QString& driver : audioDrivers()) {
            fluid_settings_setstr(m_settings.get(), "audio.driver", driver.toLatin1().constData());
            m_driver.reset(new_fluid_audio_driver(m_settings.get(), m_synth.get()));
            if (m_driver)
                break;
        }
        if (!m_driver ||
            fluid_synth_sfload(m_synth.get(), QFile::encodeName(m_soundFont).constData(), 1) == FLUID_FAILED)
            return fail();
        m_midiFile = QFile::encodeName(midiFile);
        return true;
    }

    bool play() override {
        if (!m_driver)
            return false;
        // A fresh player each time: one that has played its file out does not start again by itself.
        m_player.reset();
        m_player.reset(new_fluid_player(m_synth.get()));
        return m_player && fluid_player_add(m_player.get(), m_midiFile.constData()) == FLUID_OK &&
               fluid_player_play(m_player.get()) == FLUID_OK;
    }

    void stop() override {
        if (!m_player)
            return;
        fluid_player_stop(m_player.get());
        fluid_synth_all_notes_off(m_synth.get(), -1);
    }

    bool isPlaying() const override {
        return m_player && fluid_player_get_status(m_player.get()) == FLUID_PLAYER_PLAYING;
    }

private:
    bool fail() {
        close();
        return false;
    }
    // The audio thread first, then what it uses.
    void close() {
        m_driver.reset();
        m_player.reset();
        m_synth.reset();
        m_settings.reset();
    }

    QString m_soundFont;
    QByteArray m_midiFile;
    // Declared in the order of creation, so that they are destroyed the other way round.
    std::unique_ptr<fluid_settings_t, Deleter<delete_fluid_settings>> m_settings;
    std::unique_ptr<fluid_synth_t, Deleter<delete_fluid_synth>> m_synth;
    std::unique_ptr<fluid_player_t, Deleter<delete_fluid_player>> m_player;
    std::unique_ptr<fluid_audio_driver_t, Deleter<delete_fluid_audio_driver>> m_driver;
};

} // namespace

std::unique_ptr<MidiOutput> makeFluidSynthOutput(const QString& soundFont) {
    return std::make_unique<FluidSynthOutput>(soundFont);
}

} // namespace vexlar::sound

#pragma once
// The background melody of the start-up screen and the main menu.
//
// The melody is the compiled-in standard MIDI file "MidiSong". Once per run it is written to the temporary
// folder as temp69_25.mid (69 is the game's number) and a MIDI player plays it from there. The main window
// restarts it whenever it has stopped while the menu is shown, stops it for a game and starts it again back
// in the menu.
//
// Two copies of the program. Only one copy at a time has the melody: whoever holds the lock file beside the
// MIDI file. A second copy started while the first runs stays silent. A lock left by a copy that crashed
// is recognised as stale (its process is gone) and taken over, and so is a MIDI file left behind, so a
// crash never silences later runs. A copy deletes the MIDI file only when it wrote it itself.
//
// The MIDI player sits behind MidiOutput, so that the rules above are tested without a sound device; the
// real one is FluidSynth with a General MIDI soundfont.

#include <QLockFile>
#include <QString>
#include <memory>

namespace vexlar::sound {

// What the melody needs of a MIDI player.
class MidiOutput {
public:
    virtual ~MidiOutput() = default;
    // Gets ready to play `midiFile`; false when that is impossible (no soundfont, no audio device).
    virtual bool open(const QString& midiFile) = 0;
    // Plays the file from its beginning; false when it cannot be played.
    virtual bool play() = 0;
    virtual void stop() = 0;
    // True while the file plays; false once it has played out or was stopped.
    virtual bool isPlaying() const = 0;
};

inline constexpr char kSoundFont[] = "/usr/share/sounds/sf2/TimGM6mb.sf2";

// FluidSynth with `soundFont`, playing on the PulseAudio or ALSA output. Without a sound device open() fails
// quickly and quietly.
std::unique_ptr<MidiOutput> makeFluidSynthOutput(const QString& soundFont = QLatin1String(kSoundFont));

class MusicPlayer {
public:
    struct Files {
        QString midi; // where the melody is written
        QString lock; // held for the whole run by the copy that plays the melody
        // temp69_25.mid and its lock in the system's temporary folder.
        static Files inTempFolder();
    };

    enum class Prepared {
        Ready,       // the file is written and the player opened; the melody can play
        AnotherCopy, // another running copy holds the melody: none for this run, silently
        CannotWrite, // the file could not be written: the caller shows "Can`t create music file!"; no melody
        PlayerError, // the player could not be opened (no sound device): no melody, silently
    };

    enum class State {
        Unprepared, // PrepareMusic was not called, or found no melody for this run
        Error,      // the player failed; start and stop requests are ignored
        Stopped,
        Playing,
    };

    // `output` null: FluidSynth.
    explicit MusicPlayer(Files files = Files::inTempFolder(), std::unique_ptr<MidiOutput> output = nullptr);
    ~MusicPlayer(); // CloseMusic()
    MusicPlayer(const MusicPlayer&) = delete;
    MusicPlayer& operator=(const MusicPlayer&) = delete;

    // At start, after the options are read: takes the lock, writes the melody, opens the player and, when
    // `musicOn` (the music flag), starts it. Call once.
    Prepared PrepareMusic(bool musicOn);
    // From the beginning, unless it already plays; ignored without a file or after an error.
    void StartMusic();
    void StopMusic();
    // When the main window closes: stops the player, deletes the file this copy wrote and releases the lock.
    void CloseMusic();

    State state() const;
    bool isPlaying() const { return state() == State::Playing; }
    // Prepared, not failed and not playing: the state in which the menu's timer restarts the melody.
    bool isStopped() const { return state() == State::Stopped; }
    const Files& files() const { return m_files; }

private:
    bool writeMidiFile() const;

    Files m_files;
    std::unique_ptr<MidiOutput> m_output;
    QLockFile m_lock;
    bool m_ownsFile = false; // this copy holds the lock and wrote the file
    bool m_failed = false;
};

} // namespace vexlar::sound

#include "music_player.h"

#include "sound_names.h"
#include "sound_resources.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace vexlar::sound {

namespace {

// "temp" + the game's number + "_25": the name every copy of the game agrees on.
constexpr char kMidiFileName[] = "temp69_25.mid";

} // namespace

MusicPlayer::Files MusicPlayer::Files::inTempFolder() {
    const QString midi = QDir(QDir::tempPath()).filePath(QLatin1String(kMidiFileName));
    return {midi, midi + QLatin1String(".lock")};
}

MusicPlayer::MusicPlayer(Files files, std::unique_ptr<MidiOutput> output)
    : m_files(std::move(files))
    , m_output(output ? std::move(output) : makeFluidSynthOutput())
    , m_lock(m_files.lock) {
    // The lock is held for the whole run, however long: only a lock whose process is gone counts as stale.
    m_lock.setStaleLockTime(0);
}

MusicPlayer::~MusicPlayer() {
    CloseMusic();
}

bool MusicPlayer::writeMidiFile() const {
    const QByteArray song = compiledSound(QLatin1String(kMelodyName.data(), qsizetype(kMelodyName.size())));
    QSaveFile file(m_files.midi);
    return !song.isEmpty() && file.open(QIODevice::WriteOnly) && file.write(song) == song.size() &&
           file.commit();
}

MusicPlayer::Prepared MusicPlayer::PrepareMusic(bool musicOn) {
    if (m_ownsFile)
        return m_failed ? Prepared::PlayerError : Prepared::Ready;
    if (!m_lock.tryLock(0)) {
        // A live owner means another copy; any other failure means the folder cannot be written.
        return m_lock.error() == QLockFile::LockFailedError ? Prepared::AnotherCopy : Prepared::CannotWrite;
    }
    // A file left behind by a crashed copy is simply written over.
    if (!writeMidiFile()) {
        m_lock.unlock();
        return Prepared::CannotWrite;
    }
    m_ownsFile = true;
    if (!m_output || !m_output->open(m_files.midi)) {
        m_failed = true;
        return Prepared::PlayerError;
    }
    if (musicOn)
        StartMusic();
    return Prepared::Ready;
}

MusicPlayer::State MusicPlayer::state() const {
    if (!m_ownsFile)
        return State::Unprepared;
    if (m_failed)
        return State::Error;
    return m_output->isPlaying() ? State::Playing : State::Stopped;
}

void MusicPlayer::StartMusic() {
    if (state() != State::Stopped || !QFileInfo::exists(m_files.midi))
        return;
    if (!m_output->play())
        m_failed = true;
}

void MusicPlayer::StopMusic() {
    if (state() == State::Playing)
        m_output->stop();
}

void MusicPlayer::CloseMusic() {
    if (!m_ownsFile)
        return;
    if (!m_failed)
        m_output->stop();
    m_output.reset();
    m_failed = true; // the player is gone
    QFile::remove(m_files.midi);
    m_ownsFile = false;
    m_lock.unlock();
}

} // namespace vexlar::sound

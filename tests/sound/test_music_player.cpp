// The background melody: the compiled-in tune is a sound MIDI file of the right length; the player's life
// cycle (prepare, start, stop, the restart after the tune ends); the rule that only one running copy has
// the melody, with a crashed copy's leftovers never silencing later runs and each copy deleting only its
// own file; a file that cannot be written; and the real FluidSynth player on a machine without sound.
#include "presentation/sound/music_player.h"
#include "presentation/sound/sound_resources.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <QtEndian>
#include <map>

using namespace vexlar::sound;
using Prepared = MusicPlayer::Prepared;
using State = MusicPlayer::State;

Q_DECLARE_METATYPE(MusicPlayer::State)

namespace {

// A MIDI player that only keeps count.
struct FakeOutputLog {
    QString opened;
    int plays = 0;
    int stops = 0;
    bool playing = false;
};

class FakeOutput final : public MidiOutput {
public:
    FakeOutput(FakeOutputLog& log, bool opens = true)
        : m_log(log)
        , m_opens(opens) {}
    bool open(const QString& midiFile) override {
        m_log.opened = midiFile;
        return m_opens;
    }
    bool play() override {
        ++m_log.plays;
        m_log.playing = true;
        return true;
    }
    void stop() override {
        ++m_log.stops;
        m_log.playing = false;
    }
    bool isPlaying() const override { return m_log.playing; }

private:
    FakeOutputLog& m_log;
    bool m_opens;
};

QByteArray readAll(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// What a MIDI file plays: its length in seconds, the notes per channel, the programs chosen, and whether
// every note that starts also ends. Nothing but what the test needs; -1 seconds for a malformed file.
struct MidiSummary {
    double seconds = -1;
    std::map<int, int> notes;    // channel -> note count
    std::map<int, int> programs; // channel -> General MIDI program
    bool allNotesEnd = true;
};

MidiSummary readMidi(const QByteArray& file) {
    MidiSummary summary;
    auto u32 = [&](qsizetype at) { return qFromBigEndian<quint32>(file.constData() + at); };
    auto u16 = [&](qsizetype at) { return qFromBigEndian<quint16>(file.constData() + at); };
    if (file.size() < 14 || !file.startsWith("MThd") || u32(4) != 6)
        return summary;
    const int tracks = u16(10);
    const int division = u16(12);
    double microsPerBeat = 500000;
    qint64 lastTick = 0;
    qsizetype at = 14;
    for (int t = 0; t < tracks; ++t) {
        if (at + 8 > file.size() || file.mid(at, 4) != "MTrk")
            return summary;
        const qsizetype end = at + 8 + u32(at + 4);
        if (end > file.size())
            return summary;
        at += 8;
        qint64 tick = 0;
        int status = 0;
        std::map<int, int> sounding; // channel * 128 + key -> open notes
        while (at < end) {
            quint32 delta = 0;
            quint8 byte = 0;
            do {
                byte = quint8(file[at++]);
                delta = (delta << 7) | (byte & 0x7F);
            } while ((byte & 0x80) && at < end);
            tick += delta;
            if (quint8(file[at]) & 0x80)
                status = quint8(file[at++]);
            if (status == 0xFF) {
                const int type = quint8(file[at]);
                const int length = quint8(file[at + 1]);
                if (type == 0x51)
                    microsPerBeat =
                        (quint8(file[at + 2]) << 16) | (quint8(file[at + 3]) << 8) | quint8(file[at + 4]);
                at += 2 + length;
                continue;
            }
            const int channel = status & 0x0F;
            const int kind = status & 0xF0;
            const int a = quint8(file[at]);
            const int b = kind == 0xC0 || kind == 0xD0 ? 0 : quint8(file[at + 1]);
            at += kind == 0xC0 || kind == 0xD0 ? 1 : 2;
            if (kind == 0xC0)
                summary.programs[channel] = a;
            if (kind == 0x90 && b > 0) {
                ++summary.notes[channel];
                ++sounding[channel * 128 + a];
            } else if (kind == 0x80 || (kind == 0x90 && b == 0)) {
                --sounding[channel * 128 + a];
            }
        }
        for (const auto& [key, open] : sounding)
            summary.allNotesEnd = summary.allNotesEnd && open == 0;
        lastTick = std::max(lastTick, tick);
        at = end;
    }
    summary.seconds = double(lastTick) / division * microsPerBeat / 1e6;
    return summary;
}

// The files of one "copy of the program" in a scratch folder.
MusicPlayer::Files filesIn(const QTemporaryDir& dir) {
    return {dir.filePath("temp69_25.mid"), dir.filePath("temp69_25.mid.lock")};
}

// A lock file as a copy of the program leaves it when it crashes: well formed, its process gone.
bool writeCrashedLock(const QString& path) {
    QByteArray contents;
    {
        // Take a real lock to learn this Qt's format, then put a dead process in it.
        QLockFile probe(path);
        if (!probe.tryLock(0))
            return false;
        contents = readAll(path);
        probe.unlock();
    }
    QProcess gone;
    gone.start("sleep", {"10"});
    if (!gone.waitForStarted())
        return false;
    const qint64 pid = gone.processId();
    gone.kill();
    gone.waitForFinished();
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    file.write(QByteArray::number(pid) + contents.mid(contents.indexOf('\n')));
    return true;
}

} // namespace

class TestMusicPlayer : public QObject {
    Q_OBJECT

private slots:
    void theMelodyIsAWaltzOfTheRightLength();
    void musicFlagDecidesTheStart_data();
    void musicFlagDecidesTheStart();
    void startStopAndRestartAfterTheEnd();
    void aSecondCopyHasNoMelody();
    void leftoversOfACrashDoNotSilence_data();
    void leftoversOfACrashDoNotSilence();
    void unwritableFileIsReported_data();
    void unwritableFileIsReported();
    void aPlayerErrorSilencesQuietly();
    void closingReleasesEverything();
    void fluidSynthWithWhateverSoundThisMachineHas();
};

void TestMusicPlayer::theMelodyIsAWaltzOfTheRightLength() {
    const MidiSummary song = readMidi(compiledSound("MidiSong"));
    QVERIFY2(song.seconds >= 30 && song.seconds <= 60, qPrintable(QString::number(song.seconds)));
    QVERIFY(song.allNotesEnd);
    // Melody, accompaniment, bass and strings, each on its own channel with notes to play.
    QCOMPARE(song.notes.size(), std::size_t(4));
    for (const auto& [channel, count] : song.notes)
        QVERIFY2(count >= 30, qPrintable(QString::number(channel)));
    QCOMPARE(song.programs.at(0), 0);  // piano
    QCOMPARE(song.programs.at(3), 48); // strings
}

void TestMusicPlayer::musicFlagDecidesTheStart_data() {
    QTest::addColumn<bool>("musicOn");
    QTest::addColumn<State>("state");
    QTest::newRow("music on") << true << State::Playing;
    QTest::newRow("music off") << false << State::Stopped;
}

void TestMusicPlayer::musicFlagDecidesTheStart() {
    QFETCH(bool, musicOn);
    QFETCH(State, state);
    QTemporaryDir dir;
    FakeOutputLog log;
    MusicPlayer player(filesIn(dir), std::make_unique<FakeOutput>(log));
    QCOMPARE(player.PrepareMusic(musicOn), Prepared::Ready);
    QCOMPARE(player.state(), state);
    QCOMPARE(log.opened, filesIn(dir).midi);
    QCOMPARE(readAll(filesIn(dir).midi), compiledSound("MidiSong"));
}

void TestMusicPlayer::startStopAndRestartAfterTheEnd() {
    QTemporaryDir dir;
    FakeOutputLog log;
    MusicPlayer player(filesIn(dir), std::make_unique<FakeOutput>(log));
    QCOMPARE(player.PrepareMusic(true), Prepared::Ready);
    player.StartMusic(); // already playing: not from the beginning again
    QCOMPARE(log.plays, 1);
    player.StopMusic(); // dealing
    QVERIFY(player.isStopped());
    player.StartMusic(); // back in the menu
    QVERIFY(player.isPlaying());
    log.playing = false; // the tune has played out; the menu's timer starts it again
    QVERIFY(player.isStopped());
    player.StartMusic();
    QCOMPARE(log.plays, 3);
    QVERIFY(player.isPlaying());
    // With the file gone (a cleaner emptied the temporary folder) there is nothing to start.
    player.StopMusic();
    QVERIFY(QFile::remove(filesIn(dir).midi));
    player.StartMusic();
    QCOMPARE(log.plays, 3);
}

void TestMusicPlayer::aSecondCopyHasNoMelody() {
    QTemporaryDir dir;
    FakeOutputLog firstLog, secondLog;
    auto first = std::make_unique<MusicPlayer>(filesIn(dir), std::make_unique<FakeOutput>(firstLog));
    QCOMPARE(first->PrepareMusic(true), Prepared::Ready);
    {
        MusicPlayer second(filesIn(dir), std::make_unique<FakeOutput>(secondLog));
        QCOMPARE(second.PrepareMusic(true), Prepared::AnotherCopy);
        QCOMPARE(second.state(), State::Unprepared);
        second.StartMusic();
        QCOMPARE(secondLog.plays, 0);
        QVERIFY(secondLog.opened.isEmpty());
    } // the second copy ends: the first copy's file stays
    QVERIFY(QFile::exists(filesIn(dir).midi));
    QVERIFY(first->isPlaying());

    first.reset(); // the first copy ends: its file goes, and the next copy has the melody
    QVERIFY(!QFile::exists(filesIn(dir).midi));
    FakeOutputLog thirdLog;
    MusicPlayer third(filesIn(dir), std::make_unique<FakeOutput>(thirdLog));
    QCOMPARE(third.PrepareMusic(true), Prepared::Ready);
}

void TestMusicPlayer::leftoversOfACrashDoNotSilence_data() {
    QTest::addColumn<bool>("lockLeft");
    QTest::newRow("melody file left") << false;
    QTest::newRow("melody file and lock left") << true;
}

void TestMusicPlayer::leftoversOfACrashDoNotSilence() {
    QFETCH(bool, lockLeft);
    QTemporaryDir dir;
    const MusicPlayer::Files files = filesIn(dir);
    {
        QFile left(files.midi);
        QVERIFY(left.open(QIODevice::WriteOnly));
        left.write("half a melody");
    }
    if (lockLeft)
        QVERIFY(writeCrashedLock(files.lock));
    FakeOutputLog log;
    MusicPlayer player(files, std::make_unique<FakeOutput>(log));
    QCOMPARE(player.PrepareMusic(true), Prepared::Ready);
    QVERIFY(player.isPlaying());
    QCOMPARE(readAll(files.midi), compiledSound("MidiSong"));
}

void TestMusicPlayer::unwritableFileIsReported_data() {
    QTest::addColumn<QString>("midi");
    QTest::addColumn<QString>("lock");
    QTest::addColumn<bool>("lockable"); // whether another copy can take the lock afterwards
    QTest::newRow("folder missing") << QString("missing/temp69_25.mid")
                                    << QString("missing/temp69_25.mid.lock") << false;
    QTest::newRow("a folder in the file's place") << QString("taken") << QString("taken.lock") << true;
}

void TestMusicPlayer::unwritableFileIsReported() {
    QFETCH(QString, midi);
    QFETCH(QString, lock);
    QFETCH(bool, lockable);
    QTemporaryDir dir;
    QVERIFY(QDir(dir.path()).mkpath("taken"));
    const MusicPlayer::Files files{dir.filePath(midi), dir.filePath(lock)};
    FakeOutputLog log;
    {
        MusicPlayer player(files, std::make_unique<FakeOutput>(log));
        QCOMPARE(player.PrepareMusic(true), Prepared::CannotWrite);
        QCOMPARE(player.state(), State::Unprepared);
        player.StartMusic();
        QCOMPARE(log.plays, 0);
        QVERIFY(log.opened.isEmpty());
    }
    // The failed copy keeps no lock: another copy may still try.
    QLockFile free(files.lock);
    QCOMPARE(free.tryLock(0), lockable);
}

void TestMusicPlayer::aPlayerErrorSilencesQuietly() {
    QTemporaryDir dir;
    FakeOutputLog log;
    {
        MusicPlayer player(filesIn(dir), std::make_unique<FakeOutput>(log, false));
        QCOMPARE(player.PrepareMusic(true), Prepared::PlayerError);
        QCOMPARE(player.state(), State::Error);
        player.StartMusic();
        player.StopMusic();
        QCOMPARE(log.plays, 0);
        QVERIFY(QFile::exists(filesIn(dir).midi));
    }
    QVERIFY(!QFile::exists(filesIn(dir).midi)); // its own file, so it cleans up
}

void TestMusicPlayer::closingReleasesEverything() {
    QTemporaryDir dir;
    FakeOutputLog log;
    MusicPlayer player(filesIn(dir), std::make_unique<FakeOutput>(log));
    QCOMPARE(player.PrepareMusic(true), Prepared::Ready);
    player.CloseMusic();
    QVERIFY(!log.playing);
    QCOMPARE(player.state(), State::Unprepared);
    QVERIFY(!QFile::exists(filesIn(dir).midi));
    QLockFile free(filesIn(dir).lock);
    QVERIFY(free.tryLock(0));
    player.StartMusic(); // after closing: nothing, and no crash
    QCOMPARE(log.plays, 1);
}

// The real player. Without a sound device it must fail at once and stay quiet; with one it must play and
// stop. Either way nothing hangs.
void TestMusicPlayer::fluidSynthWithWhateverSoundThisMachineHas() {
    QTemporaryDir dir;
    QElapsedTimer clock;
    clock.start();
    MusicPlayer player(filesIn(dir));
    const Prepared prepared = player.PrepareMusic(true);
    QVERIFY(clock.elapsed() < 10000);
    if (prepared == Prepared::PlayerError) {
        QCOMPARE(player.state(), State::Error);
        player.StartMusic();
        QCOMPARE(player.state(), State::Error);
    } else {
        QCOMPARE(prepared, Prepared::Ready);
        QTRY_VERIFY_WITH_TIMEOUT(player.isPlaying(), 3000);
        player.StopMusic();
        QTRY_VERIFY_WITH_TIMEOUT(player.isStopped(), 3000);
    }
    player.CloseMusic();
    QVERIFY(!QFile::exists(filesIn(dir).midi));

    MusicPlayer noSoundFont(filesIn(dir), makeFluidSynthOutput(dir.filePath("missing.sf2")));
    QCOMPARE(noSoundFont.PrepareMusic(true), Prepared::PlayerError);
}

QTEST_GUILESS_MAIN(TestMusicPlayer)
#include "test_music_player.moc"

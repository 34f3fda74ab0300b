// Where the files live, the first start, one program per folder, and rewrites that survive a crash at any
// moment, a full disk, and things in the files' places that are not files.
#include "disk_faults.h"
#include "settings/game_folders.h"
#include "settings/options.h"
#include "settings/text_file.h"
#include "test_files.h"
#include "test_registry.h"

#include <QDir>
#include <QFile>
#include <QLockFile>
#include <QTemporaryDir>
#include <QTest>
#include <csignal>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace vexlar;
using vexlar::test::fileBytes;

namespace {

// Everything in a folder but the named files.
QStringList othersIn(const QString& dir, const QStringList& expected) {
    QStringList names =
        QDir(dir).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    for (const QString& e : expected)
        names.removeAll(e);
    return names;
}

bool bothPlayerFilesCorrect(const GameFolders& folders) {
    return CheckPlayerFile(folders.clubFile()).status == PlayerFileCheck::Status::Correct &&
           CheckPlayerFile(folders.lanFile()).status == PlayerFileCheck::Status::Correct;
}

// One rewrite of each kind of file the program keeps in its folder; true when it reports success.
bool rewrite(const QString& kind, const QString& path) {
    if (kind == "player file") {
        PlayerFile f = PlayerFile::fresh(false);
        return f.save(path);
    }
    if (kind == "options")
        return WriteOptions(path, Options{});
    return writeLinesAtomically(path, QList<QByteArray>(50, QByteArray(100, 'n')));
}

} // namespace

class TestFolders : public QObject {
    Q_OBJECT

private slots:
    void theDataFolderIsChosen() {
        qputenv("XDG_DATA_HOME", "/tmp/xdg-home");
        qunsetenv(kDataDirVariable);
        QCOMPARE(GameFolders::resolve().gameDir(), QString("/tmp/xdg-home/qiv-games/vexlar4"));
        QCOMPARE(GameFolders::resolve().sharedDir(), QString("/tmp/xdg-home/qiv-games"));
        qputenv(kDataDirVariable, "/tmp/from-env/game");
        QCOMPARE(GameFolders::resolve().gameDir(), QString("/tmp/from-env/game"));
        QCOMPARE(GameFolders::resolve("/tmp/from-arg/g").gameDir(), QString("/tmp/from-arg/g"));
        QCOMPARE(GameFolders::resolve("/tmp/from-arg/g").historyDir(), QString("/tmp/from-arg/g/History"));
        qunsetenv(kDataDirVariable);
        qunsetenv("XDG_DATA_HOME");
    }

    void theFirstStartMakesCorrectPlayerFiles() {
        QTemporaryDir root;
        const GameFolders folders(root.filePath("shared/vexlar4"));
        QVERIFY(folders.prepareFirstStart(true));
        for (const QString& path : {folders.clubFile(), folders.lanFile()}) {
            const PlayerFileCheck check = CheckPlayerFile(path);
            QCOMPARE(check.status, PlayerFileCheck::Status::Correct);
            QVERIFY(check.russian);
            QCOMPARE(check.label, kDefaultLabel);
        }
        // Later starts leave an existing folder alone: a lost player file is reported, not silently replaced.
        QVERIFY(QFile::remove(folders.lanFile()));
        QVERIFY(folders.prepareFirstStart(false));
        QCOMPARE(CheckPlayerFile(folders.lanFile()).status, PlayerFileCheck::Status::Missing);
    }

    // A folder someone made by hand, or a first start killed before its rename, is a first start again.
    void theFirstStartIsWholeOrAbsent_data() {
        QTest::addColumn<QString>("before"); // what is at the game folder's place
        QTest::newRow("nothing") << "nothing";
        QTest::newRow("an empty folder") << "empty";
        QTest::newRow("a killed first start's staging folder") << "staging";
    }
    void theFirstStartIsWholeOrAbsent() {
        QFETCH(QString, before);
        QTemporaryDir root;
        const GameFolders folders(root.filePath("vexlar4"));
        if (before == "empty")
            QVERIFY(QDir().mkpath(folders.gameDir()));
        if (before == "staging") {
            QVERIFY(QDir().mkpath(root.filePath("vexlar4.first-start-Ab12Cd")));
            QVERIFY(
                QFile(root.filePath("vexlar4.first-start-Ab12Cd/Vexlar4.clb")).open(QIODevice::WriteOnly));
        }
        QVERIFY(folders.prepareFirstStart(false));
        QVERIFY(bothPlayerFilesCorrect(folders));
        QCOMPARE(othersIn(folders.gameDir(), {kClubFileName, kLanFileName}), QStringList{});
        QCOMPARE(othersIn(root.path(), {"vexlar4"}), QStringList{});
    }

    // A first start that cannot write its files (a full disk) leaves no folder behind, so the next start is
    // a first start again instead of a start that reports a missing or damaged player file for ever.
    void aFirstStartThatCannotWriteLeavesNothing() {
        QTemporaryDir root;
        const GameFolders folders(root.filePath("vexlar4"));
        {
            const test::FileSizeLimit full(100); // a player file is 600 bytes
            QVERIFY(!folders.prepareFirstStart(false));
        }
        QVERIFY(!QFileInfo::exists(folders.gameDir()));
        QCOMPARE(othersIn(root.path(), {}), QStringList{});
        QVERIFY(folders.prepareFirstStart(false));
        QVERIFY(bothPlayerFilesCorrect(folders));
    }

    // A write that fails part-way (here: past the file-size limit, as on a full disk) reports the failure
    // and leaves the old file as it was, with no temporary file beside it.
    void aFailedRewriteKeepsTheOldFile_data() {
        QTest::addColumn<QString>("kind");
        QTest::newRow("lines") << "lines";
        QTest::newRow("player file") << "player file";
        QTest::newRow("options") << "options";
    }
    void aFailedRewriteKeepsTheOldFile() {
        QFETCH(QString, kind);
        QTemporaryDir dir;
        const QString path = dir.filePath("Vexlar4.dat");
        const QByteArray old = "old\r\n";
        {
            QFile f(path);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(old);
        }
        {
            const test::FileSizeLimit full(200); // each rewrite is larger
            QVERIFY(!rewrite(kind, path));
        }
        QCOMPARE(fileBytes(path), old);
        QCOMPARE(othersIn(dir.path(), {"Vexlar4.dat"}), QStringList{});
        QVERIFY(rewrite(kind, path));
    }

    // The same on a real full filesystem: a small tmpfs (this needs root; elsewhere the test skips).
    void aFullDiskKeepsTheOldFileAndMakesNoFolder() {
        QTemporaryDir root;
        test::TinyFilesystem disk(root.filePath("disk"));
        if (!disk.mounted())
            QSKIP("cannot mount a tmpfs here (needs root)");
        const GameFolders existing(root.filePath("disk/old"));
        QVERIFY(existing.prepareFirstStart(false));
        const QByteArray clubBefore = fileBytes(existing.clubFile());
        QVERIFY(disk.fill());

        PlayerFile changed = PlayerFile::fresh(true);
        QVERIFY(!changed.save(existing.clubFile()));
        QCOMPARE(fileBytes(existing.clubFile()), clubBefore);
        QVERIFY(!WriteOptions(existing.optionsFile(), Options{}));
        QVERIFY(!QFileInfo::exists(existing.optionsFile()));

        const GameFolders fresh(root.filePath("disk/new"));
        QVERIFY(!fresh.prepareFirstStart(false));
        QVERIFY(!QFileInfo::exists(fresh.gameDir()));
        QCOMPARE(othersIn(root.filePath("disk"), {"old", "filler"}), QStringList{});
        QVERIFY(bothPlayerFilesCorrect(existing));
    }

    // One program per game folder; the lock of a program that is gone is taken over.
    void oneProgramPerFolder() {
        QTemporaryDir root;
        const GameFolders folders(root.filePath("vexlar4"));
        QVERIFY(folders.prepareFirstStart(false));
        {
            const GameFolderClaim first = folders.claim();
            QVERIFY(first.lock);
            QVERIFY(!first.heldByAnother);
            // The claim outlives the 30 seconds after which a lock counts as stale by default.
            QVERIFY(first.lock->staleLockTime() == 0);
            const GameFolderClaim second = folders.claim();
            QVERIFY(second.heldByAnother);
            QVERIFY(!second.lock);
        }
        QVERIFY(folders.claim().lock);

        const pid_t child = fork();
        QVERIFY(child >= 0);
        if (child == 0) {
            GameFolderClaim claim = folders.claim();
            _exit(claim.lock ? 0 : 1); // ends without unlocking, as a killed program does
        }
        int status = 0;
        QCOMPARE(waitpid(child, &status, 0), child);
        QCOMPARE(WEXITSTATUS(status), 0);
        QVERIFY(QFileInfo::exists(folders.file(kLockFileName)));
        QVERIFY(folders.claim().lock);
    }

    // A rewrite killed between writing its temporary file and renaming it leaves "name.XXXXXX" behind.
    void leftoverTemporariesAreRemoved() {
        QTemporaryDir root;
        const GameFolders folders(root.filePath("vexlar4"));
        QVERIFY(folders.prepareFirstStart(false));
        const QStringList ours{"Vexlar4.clb.Ab12Cd", "Vexlar4.net.000000", "Vexlar4.ini.zzZZ99"};
        const QStringList notOurs{"Vexlar4.clb.Ab12C", "Vexlar4.clb.Ab12Cd7", "Notes.txt.Ab12Cd",
                                  "Vexlar4.clb.Ab-2Cd"};
        for (const QString& name : ours + notOurs) {
            QFile f(folders.file(name));
            QVERIFY(f.open(QIODevice::WriteOnly));
        }
        QCOMPARE(folders.removeLeftoverTemporaries(), 3);
        QStringList left = notOurs;
        left << kClubFileName << kLanFileName;
        left.sort();
        QCOMPARE(othersIn(folders.gameDir(), {}), left);
    }

    // A recording being written when the program stopped leaves "….gif.XXXXXX" in the GIF folder; the
    // finished recordings stay.
    void leftoverRecordingsAreRemoved() {
        QTemporaryDir root;
        const GameFolders folders(root.filePath("vexlar4"));
        QVERIFY(folders.prepareFirstStart(false));
        QVERIFY(QDir().mkpath(folders.gifDir()));
        const QStringList ours{"recording.gif.Ab12Cd", "recording.gif.x9Y8z7"};
        const QStringList notOurs{"2026.04.12-21.05.09.gif", "2026.04.12-21.05.09-2.gif", "notes.txt.Ab12Cd",
                                  "recording.gif.Ab12C"};
        for (const QString& name : ours + notOurs) {
            QFile f(QDir(folders.gifDir()).filePath(name));
            QVERIFY(f.open(QIODevice::WriteOnly));
        }
        QCOMPARE(folders.removeLeftoverTemporaries(), 2);
        QStringList left = notOurs;
        left.sort();
        QCOMPARE(QDir(folders.gifDir()).entryList(QDir::Files | QDir::Hidden, QDir::Name), left);
    }

    // Only regular files are read: a named pipe would block the reader for ever, a device or a folder feed it
    // nothing of ours. A file that is there but cannot be read is told from a missing one.
    void onlyRegularFilesAreRead_data() {
        QTest::addColumn<QString>("what");
        QTest::addColumn<FileStatus>("status");
        QTest::newRow("regular file") << "file" << FileStatus::Read;
        QTest::newRow("nothing") << "nothing" << FileStatus::Missing;
        QTest::newRow("inside a file") << "inside a file" << FileStatus::Missing;
        QTest::newRow("named pipe") << "pipe" << FileStatus::NotOurs;
        QTest::newRow("folder") << "folder" << FileStatus::NotOurs;
        QTest::newRow("device") << "device" << FileStatus::NotOurs;
        QTest::newRow("too large") << "large" << FileStatus::NotOurs;
    }
    void onlyRegularFilesAreRead() {
        QFETCH(QString, what);
        QFETCH(FileStatus, status);
        QTemporaryDir dir;
        QString path = dir.filePath("Vexlar4.clb");
        if (what == "file" || what == "large" || what == "inside a file") {
            QVERIFY(writeLinesAtomically(path, QList<QByteArray>(what == "large" ? 2000 : 2, "line")));
            if (what == "inside a file")
                path += "/Vexlar4.clb";
        } else if (what == "pipe") {
            QCOMPARE(mkfifo(QFile::encodeName(path).constData(), 0644), 0);
        } else if (what == "folder") {
            QVERIFY(QDir().mkpath(path));
        } else if (what == "device") {
            path = "/dev/zero";
        }
        const FileLines read = readFileLines(path, 4096);
        QCOMPARE(read.status, status);
        QCOMPARE(read.lines.size(), status == FileStatus::Read ? 2 : 0);
        // At start, anything but a missing or a regular file is an incorrect player file.
        const PlayerFileCheck::Status check = CheckPlayerFile(path).status;
        QCOMPARE(check == PlayerFileCheck::Status::Missing, status == FileStatus::Missing);
        if (status != FileStatus::Missing)
            QCOMPARE(check, PlayerFileCheck::Status::Incorrect);
        // The options file in such a place is read (without waiting) as a short one.
        QVERIFY(!ReadOptions(path).chainComplete);
    }

    void aFileWithoutReadPermissionIsUnreadable() {
        QTemporaryDir dir;
        const QString path = dir.filePath("Vexlar4.clb");
        const auto answer = test::runWithoutPrivileges(dir.path(), [&] {
            if (!writeLinesAtomically(path, {"line"}) ||
                ::chmod(QFile::encodeName(path).constData(), 0200) != 0)
                return false;
            return readFileLines(path).status == FileStatus::Unreadable &&
                   CheckPlayerFile(path).status == PlayerFileCheck::Status::Incorrect;
        });
        QVERIFY(answer.has_value());
        QVERIFY(*answer);
    }

    // A writer killed at any moment leaves either the whole old file or the whole new one.
    void aCrashDuringARewriteLosesNothing() {
        QTemporaryDir dir;
        const QString path = dir.filePath("Vexlar4.clb");
        const QList<QByteArray> oldLines(200, QByteArray(100, 'o'));
        const QList<QByteArray> newLines(200000, QByteArray(100, 'n')); // about 20 MB: takes a while
        QVERIFY(writeLinesAtomically(path, oldLines));
        QFile f(path);
        QVERIFY(f.open(QIODevice::ReadOnly));
        const QByteArray oldBytes = f.readAll();
        f.close();
        int sawOld = 0, sawNew = 0;
        for (int delayMs : {0, 2, 5, 10, 20, 40, 80, 400}) {
            const pid_t child = fork();
            QVERIFY(child >= 0);
            if (child == 0) {
                writeLinesAtomically(path, newLines);
                _exit(0);
            }
            usleep(useconds_t(delayMs * 1000));
            kill(child, SIGKILL);
            int status = 0;
            waitpid(child, &status, 0);
            QVERIFY(f.open(QIODevice::ReadOnly));
            const QByteArray now = f.readAll();
            f.close();
            if (now == oldBytes) {
                ++sawOld;
            } else {
                QCOMPARE(now.size(), qsizetype(200000 * 102));
                QVERIFY(now.startsWith("nnnn") && now.endsWith("n\r\n"));
                ++sawNew;
                QVERIFY(writeLinesAtomically(path, oldLines));
            }
        }
        QCOMPARE(sawOld + sawNew, 8);
    }
};

VEXLAR_REGISTER_TEST(TestFolders)
#include "test_folders.moc"

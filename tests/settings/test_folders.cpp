// Where the files live, the first start, and rewrites that survive a crash at any moment.
#include "settings/game_folders.h"
#include "settings/text_file.h"
#include "test_registry.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <csignal>
#include <sys/wait.h>
#include <unistd.h>

using namespace vexlar;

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

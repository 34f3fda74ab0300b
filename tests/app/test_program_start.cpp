// The program's start as a player meets it: one program per game folder, a first start into a folder that is
// there but empty, and what killed rewrites left behind cleared away. Runs the real vexlar4.
#include "no_service.h"
#include "records/history.h"
#include "settings/game_folders.h"
#include "settings/player_file.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

using namespace vexlar;
using vexlar::test::closedServiceAddress;

namespace {

constexpr int kProgramTimeoutMs = 60000;

QProcessEnvironment offscreen() {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("QT_QPA_PLATFORM", "offscreen");
    env.remove(kDataDirVariable);
    env.insert(service::kServiceVariable, closedServiceAddress());
    return env;
}

void start(QProcess& program, const QStringList& args) {
    program.setProcessEnvironment(offscreen());
    program.start(VEXLAR4_PROGRAM, args);
}

} // namespace

class TestProgramStart : public QObject {
    Q_OBJECT

private slots:
    // A second program on the same game folder says so, in the language the first one speaks, and stops;
    // the first plays on. A club file of a Russian installation makes both speak Russian.
    void aSecondProgramOnOneFolderStops_data() {
        QTest::addColumn<bool>("russianClub");
        QTest::addColumn<QString>("message");
        QTest::newRow("English") << false << QString("The game is already running with the folder");
        QTest::newRow("Russian club") << true << QString("Игра уже запущена с папкой");
    }
    void aSecondProgramOnOneFolderStops() {
        QFETCH(bool, russianClub);
        QFETCH(QString, message);
        QTemporaryDir root;
        const GameFolders folders(root.filePath("vexlar4"));
        QVERIFY(folders.prepareFirstStart(russianClub));
        QProcess first;
        start(first, {"--data-dir", folders.gameDir(), "--autoplay", "--quit-after-games", "1"});
        QVERIFY(first.waitForStarted());
        QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(folders.file(kLockFileName)), kProgramTimeoutMs);

        QProcess second;
        start(second, {"--data-dir", folders.gameDir(), "--autoplay", "--fast", "--quit-after-games", "1"});
        QVERIFY(second.waitForFinished(kProgramTimeoutMs));
        QCOMPARE(second.exitCode(), 2);
        const QString said = QString::fromUtf8(second.readAllStandardError());
        QVERIFY2(said.contains(message) && said.contains(folders.gameDir()), qPrintable(said));
        QCOMPARE(first.state(), QProcess::Running);
        first.kill();
        QVERIFY(first.waitForFinished());
    }

    // A folder made by hand (or by --data-dir's caller) but still empty gets its first start.
    void anEmptyFolderGetsItsFirstStart() {
        QTemporaryDir root;
        const GameFolders folders(root.filePath("vexlar4"));
        QVERIFY(QDir().mkpath(folders.gameDir()));
        QProcess program;
        start(program, {"--data-dir", folders.gameDir(), "--autoplay", "--fast", "--quit-after-games", "1"});
        QVERIFY(program.waitForFinished(kProgramTimeoutMs));
        QVERIFY2(program.exitCode() == 0, program.readAllStandardError().constData());
        QCOMPARE(CheckPlayerFile(folders.clubFile()).status, PlayerFileCheck::Status::Correct);
        QCOMPARE(CheckPlayerFile(folders.lanFile()).status, PlayerFileCheck::Status::Correct);
        QCOMPARE(listHistoryFiles(folders.historyDir()).size(), 1);
        QVERIFY(!QFile::exists(folders.file(kLockFileName))); // released at exit
    }

    // Temporary files of rewrites killed before their rename are removed at start; other files stay.
    void leftoversOfKilledRewritesGoAtStart() {
        QTemporaryDir root;
        const GameFolders folders(root.filePath("vexlar4"));
        QVERIFY(folders.prepareFirstStart(false));
        QVERIFY(QDir().mkpath(folders.historyDir()));
        const QStringList leftovers{folders.file("Vexlar4.clb.Ab12Cd"), folders.file("Vexlar4.ini.q1W2e3"),
                                    folders.historyDir() + "/Vexlar4_I0001.hst.Zz9Yy8"};
        const QString keep = folders.file("Notes.txt.Ab12Cd");
        for (const QString& path : leftovers + QStringList{keep})
            QVERIFY(QFile(path).open(QIODevice::WriteOnly));
        QProcess program;
        start(program, {"--data-dir", folders.gameDir(), "--autoplay", "--fast", "--quit-after-games", "1"});
        QVERIFY(program.waitForFinished(kProgramTimeoutMs));
        QVERIFY2(program.exitCode() == 0, program.readAllStandardError().constData());
        for (const QString& path : leftovers)
            QVERIFY2(!QFile::exists(path), qPrintable(path));
        QVERIFY(QFile::exists(keep));
        QCOMPARE(listHistoryFiles(folders.historyDir()).size(), 1);
    }
};

QTEST_GUILESS_MAIN(TestProgramStart)
#include "test_program_start.moc"

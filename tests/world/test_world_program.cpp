// The real program against the real service: every start is counted, a unique start registers the
// installation in the options file, and every finished game against the computer adds to the statistics.
// The program runs one autoplayed game and closes once its reports went out.

#include "net/service/service_address.h"
#include "net/service/service_client.h"
#include "service_fixture.h"
#include "settings/game_folders.h"
#include "settings/text_file.h"

#include <QDir>
#include <QProcess>
#include <QTest>

using namespace vexlar;
using namespace vexlar::test;

namespace {

constexpr int kProgramMs = 240000; // one fast game on a busy machine
constexpr int kRegisteredFlag = 9; // general flag 10, counted from 0 in line 2 of the options file

} // namespace

class WorldProgramTest : public QObject {
    Q_OBJECT

private slots:
    void startsAndGamesAreReported() {
        QTemporaryDir data;
        QVERIFY(data.isValid());
        ServiceFixture s;
        QVERIFY(QDir(data.path()).mkpath("service"));
        QVERIFY(s.start(service::sqliteIn(data.filePath("service")), data.filePath("service"),
                        ServiceFixture::Locator::Real));
        const GameFolders folders(data.filePath("game"));

        // The first start: the program writes its options (a fresh installation counts as registered).
        QVERIFY(runOneGame(s, folders));
        service::TQivStat first = statistics(s);
        QCOMPARE(first.Stat1, 1);
        QCOMPARE(first.Stat2, 0);
        QCOMPARE(first.StatX[0], 1); // a game with the computer
        QCOMPARE(first.StatX[1], 0); // no cycle completed
        QCOMPARE(first.StatX[4] + first.StatX[5], 0);

        // An installation not registered yet reports a unique start and is registered from then on.
        auto lines = readLines(folders.optionsFile());
        QVERIFY(lines && lines->size() > 1);
        QCOMPARE((*lines)[1].at(kRegisteredFlag), 'R');
        (*lines)[1][kRegisteredFlag] = '#';
        QVERIFY(writeLinesAtomically(folders.optionsFile(), *lines));
        QVERIFY(runOneGame(s, folders));
        service::TQivStat second = statistics(s);
        QCOMPARE(second.Stat1, 2);
        QCOMPARE(second.Stat2, 1);
        QCOMPARE(second.StatX[0], 2);
        lines = readLines(folders.optionsFile());
        QVERIFY(lines && lines->size() > 1);
        QCOMPARE((*lines)[1].at(kRegisteredFlag), 'R');
    }

private:
    static bool runOneGame(ServiceFixture& s, const GameFolders& folders) {
        QProcess program;
        program.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert("QT_QPA_PLATFORM", "offscreen");
        environment.insert(service::kServiceVariable, s.base().toString());
        program.setProcessEnvironment(environment);
        program.start(QStringLiteral(VEXLAR4_PROGRAM), {"--data-dir", folders.gameDir(), "--autoplay",
                                                        "--fast", "--seed", "7", "--quit-after-games", "1"});
        if (!QTest::qWaitFor([&] { return program.state() == QProcess::NotRunning; }, kProgramMs))
            return false;
        return program.exitStatus() == QProcess::NormalExit && program.exitCode() == 0;
    }

    static service::TQivStat statistics(ServiceFixture& s) {
        service::ServiceClient client(s.base());
        std::optional<service::TQivStat> stat;
        bool done = false;
        client.ReadStatistics([&](std::optional<service::TQivStat> read) {
            stat = std::move(read);
            done = true;
        });
        if (!QTest::qWaitFor([&] { return done; }, kProgramMs))
            return {};
        return stat.value_or(service::TQivStat{});
    }
};

QTEST_GUILESS_MAIN(WorldProgramTest)
#include "test_world_program.moc"

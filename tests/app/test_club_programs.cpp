// The real program plays for a club account's global rating against the real game service on 127.0.0.1
// (started inside this test on a free port, with a fresh database): --account logs in, creating the account
// the first time, and --autoplay plays the games. What counts is what the service holds afterwards.
#include "free_port.h"
#include "no_service.h"
#include "service_fixture.h"

#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

using namespace vexlar;
using namespace vexlar::test;

namespace {

constexpr int kProgramTimeoutMs = 120000;

struct Run {
    int exitCode = -1;
    QByteArray output;
};

Run runProgram(const QString& dataDir, const QByteArray& service, const QStringList& arguments) {
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    environment.insert(QString::fromLatin1(service::kServiceVariable), QString::fromLatin1(service));
    process.setProcessEnvironment(environment);
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(QStringLiteral(VEXLAR4_PROGRAM),
                  QStringList{"--data-dir", dataDir, "--autoplay", "--fast", "--seed", "7"} + arguments);
    if (!process.waitForFinished(kProgramTimeoutMs)) {
        process.kill();
        process.waitForFinished();
    }
    return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1, process.readAll()};
}

// "ok$Kon Best Rating Sessions KonL Score R1 R2#" as numbers.
struct Record {
    int kon = 0, konL = 0, score = 0, sessions = 0;
    double rating = 0;
};
std::optional<Record> gameRecord(ServiceFixture& s, const QByteArray& nick, const QByteArray& pw) {
    const QByteArray reply = s.account(form({{"nick", nick}, {"pw", pw}, {"crdvx4best", "0"}}));
    if (!reply.startsWith("ok$"))
        return std::nullopt;
    const QList<QByteArray> f = reply.mid(3).chopped(1).split(' ');
    if (f.size() < 6)
        return std::nullopt;
    return Record{f[0].toInt(), f[4].toInt(), f[5].toInt(), f[3].toInt(), f[2].toDouble()};
}

} // namespace

class TestClubPrograms : public QObject {
    Q_OBJECT

private slots:
    // Two games for the rating: the account is created, each game registered with its provisional result
    // and then stored, so the service holds two finished games whose rating is the mean result plus 2/30.
    void autoplayedAccountGames() {
        QTemporaryDir data;
        ServiceFixture s;
        QVERIFY(s.start(service::sqliteIn(data.path()), data.path(), ServiceFixture::Locator::Real));
        const Run run = runProgram(data.filePath("qiv/vexlar4"), s.base().toString().toLatin1(),
                                   {"--account", "Ann:secret1", "--quit-after-games", "2"});
        QVERIFY2(run.exitCode == 0, run.output.constData());
        const auto record = gameRecord(s, "Ann", "secret1");
        QVERIFY2(record, run.output.constData());
        QCOMPARE(record->kon, 2);
        QCOMPARE(record->konL, 2); // both games finished: a start left open would show in the cycle
        QCOMPARE(record->sessions, 0);
        QVERIFY(std::abs(record->rating - (record->score / 2.0 + 2.0 / 30)) < 1e-6);

        // The next run logs into the same account and goes on with its cycle.
        const Run again = runProgram(data.filePath("qiv/vexlar4"), s.base().toString().toLatin1(),
                                     {"--account", "Ann:secret1", "--quit-after-games", "1"});
        QVERIFY2(again.exitCode == 0, again.output.constData());
        QCOMPARE(gameRecord(s, "Ann", "secret1")->konL, 3);
    }

    // Without a service the automation cannot log in nor create the account: it says so and gives up
    // instead of waiting for ever.
    void noService() {
        QTemporaryDir data;
        const Run run =
            runProgram(data.filePath("qiv/vexlar4"), closedServiceAddress(), {"--account", "Ann:secret1"});
        QCOMPARE(run.exitCode, 4);
        QVERIFY2(run.output.contains("Could not create account!"), run.output.constData());
    }
};

QTEST_GUILESS_MAIN(TestClubPrograms)
#include "test_club_programs.moc"

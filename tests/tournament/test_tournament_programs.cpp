// Four real programs at one online table of the real game service: the built vexlar4-service runs on
// 127.0.0.1 with a fresh data folder, its tables on free ports; four vexlar4 take the four seats of table 1
// with --account, --tournament and --autoplay. Each program reports on standard output ("tour end KIND seat S
// player NICK totals T1 T2 T3 T4", the totals by tournament seat); the service's tournament figures say
// what it recorded.
#include "free_port.h"
#include "net/service/service_address.h"

#include <QDir>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QProcess>
#include <QRegularExpression>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QTest>
#include <array>
#include <csignal>
#include <initializer_list>
#include <memory>

using vexlar::test::freeTablePorts;

namespace {

constexpr int kStartMs = 60000;
constexpr int kGameMs = 90000;

struct EndLine {
    QString kind;
    int seat = 0;
    QString player;
    QList<int> totals;
};

// The program's "tour end" line, when it printed one.
std::optional<EndLine> endLine(const QByteArray& output) {
    static const QRegularExpression line(
        QStringLiteral(R"(tour end (\w+) seat (\d) player (\S*) totals (-?\d+) (-?\d+) (-?\d+) (-?\d+))"));
    const QRegularExpressionMatch m = line.match(QString::fromUtf8(output));
    if (!m.hasMatch())
        return std::nullopt;
    return EndLine{
        m.captured(1),
        m.captured(2).toInt(),
        m.captured(3),
        {m.captured(4).toInt(), m.captured(5).toInt(), m.captured(6).toInt(), m.captured(7).toInt()}};
}

class Club {
public:
    ~Club() {
        for (auto& p : programs)
            if (p->state() != QProcess::NotRunning) {
                ::kill(pid_t(p->processId()), SIGCONT);
                p->kill();
                p->waitForFinished();
            }
        if (m_service.state() != QProcess::NotRunning) {
            m_service.terminate();
            if (!m_service.waitForFinished(10000))
                m_service.kill();
        }
    }

    bool start(int moveSeconds) {
        if (!m_dir.isValid() || !freeTablePorts(m_http, m_base))
            return false;
        m_service.setProcessChannelMode(QProcess::SeparateChannels);
        m_service.start(QStringLiteral(VEXLAR_SERVICE_PROGRAM),
                        {"--data", m_dir.filePath("service"), "--listen",
                         QStringLiteral("127.0.0.1:%1").arg(m_http), "--tour-base-port",
                         QString::number(m_base), "--move-seconds", QString::number(moveSeconds),
                         "--pwhash-ops", "1", "--pwhash-mem", "8192"});
        QDir().mkpath(m_dir.filePath("service"));
        if (!m_service.waitForStarted())
            return false;
        QByteArray log;
        QElapsedTimer waited;
        waited.start();
        while (!log.contains("serving") && waited.elapsed() < kStartMs &&
               m_service.state() == QProcess::Running) {
            m_service.waitForReadyRead(200);
            log += m_service.readAllStandardError();
        }
        return log.contains("serving");
    }

    // Program k (1..4) takes seat k of table 1 under the account "TourK".
    QProcess& launch(int k) {
        auto process = std::make_unique<QProcess>();
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        environment.insert(QString::fromLatin1(vexlar::service::kServiceVariable),
                           QStringLiteral("http://127.0.0.1:%1").arg(m_http));
        process->setProcessEnvironment(environment);
        process->setProcessChannelMode(QProcess::MergedChannels);
        process->start(QStringLiteral(VEXLAR4_PROGRAM),
                       {"--data-dir", m_dir.filePath(QStringLiteral("program%1").arg(k)), "--autoplay",
                        "--fast", "--seed", QString::number(k), "--quit-after-games", "1", "--account",
                        QStringLiteral("Tour%1:secret%1").arg(k), "--tournament",
                        QStringLiteral("1:%1").arg(k)});
        programs.push_back(std::move(process));
        return *programs.back();
    }

    // Whether program k (1..4) has printed `text` by now (what it printed is kept for finish()).
    bool printed(int k, const QByteArray& text) {
        QByteArray& seen = early[std::size_t(k - 1)];
        seen += programs[std::size_t(k - 1)]->readAll();
        return seen.contains(text);
    }

    // Waits for every program to end; their output, in launch order.
    QList<QByteArray> finish() {
        QList<QByteArray> out;
        for (std::size_t i = 0; i < programs.size(); ++i) {
            QProcess& p = *programs[i];
            if (!p.waitForFinished(kGameMs)) {
                p.kill();
                p.waitForFinished();
            }
            out << early[i] + p.readAll();
        }
        return out;
    }

    // The service's tournament figures of a nick: score, games, rating.
    std::optional<std::array<int, 3>> figures(const QString& nick) {
        QNetworkRequest request(QUrl(QStringLiteral("http://127.0.0.1:%1/tour/server").arg(m_http)));
        request.setHeader(QNetworkRequest::ContentTypeHeader, "application/x-www-form-urlencoded");
        QNetworkReply* reply = m_network.post(request, "readrating69=0&nick=" + nick.toLatin1());
        QEventLoop loop;
        QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
        if (!reply->isFinished())
            loop.exec();
        const QByteArray body = reply->readAll();
        reply->deleteLater();
        if (!body.startsWith("ok$"))
            return std::nullopt;
        const QList<QByteArray> f = body.mid(3).chopped(1).split(' ');
        if (f.size() < 3)
            return std::nullopt;
        return std::array<int, 3>{f[0].toInt(), f[1].toInt(), f[2].toInt()};
    }

    // Random bytes to table 1's port: the connection is the test's, not a seat's.
    void garbageToTable() {
        QTcpSocket socket;
        socket.connectToHost(QHostAddress::LocalHost, quint16(m_base + 1));
        if (!socket.waitForConnected(5000))
            return;
        QByteArray bytes;
        for (int i = 0; i < 400; ++i)
            bytes += char((i * 37 + 11) % 256);
        bytes += "hbegin###########################################1";
        bytes += "e################################################0";
        socket.write(bytes);
        socket.waitForBytesWritten(5000);
        socket.waitForDisconnected(2000);
    }

    std::vector<std::unique_ptr<QProcess>> programs;
    std::array<QByteArray, 4> early;

private:
    QTemporaryDir m_dir;
    QProcess m_service;
    quint16 m_http = 0;
    quint16 m_base = 0;
    QNetworkAccessManager m_network;
};

QByteArray joined(const QList<QByteArray>& outputs) {
    QByteArray all;
    for (int i = 0; i < outputs.size(); ++i)
        all += "--- program " + QByteArray::number(i + 1) + "\n" + outputs[i];
    return all;
}

// Waits for the programs at `seats` to end and checks that each printed an end of kind `kind` naming
// `player`.
void expectEnd(Club& club, std::initializer_list<int> seats, const QString& kind, const QString& player) {
    QList<QByteArray> outputs;
    for (int k : seats) {
        QProcess& p = *club.programs[std::size_t(k - 1)];
        QVERIFY(p.waitForFinished(kGameMs));
        outputs << p.readAll();
    }
    const QByteArray all = joined(outputs);
    for (const QByteArray& out : outputs) {
        const std::optional<EndLine> end = endLine(out);
        QVERIFY2(end, all.constData());
        QCOMPARE(end->kind, kind);
        QCOMPARE(end->player, player);
    }
}

} // namespace

class TestTournamentPrograms : public QObject {
    Q_OBJECT

private slots:
    // A whole game: every program ends normally with the same four totals, and the service recorded each
    // seat's total as its score, one game each. Random bytes (and records of no seat) sent to the table's
    // port in the middle of the game change nothing.
    void fourProgramsFinishAGame() {
        Club club;
        QVERIFY(club.start(26));
        for (int k = 1; k <= 4; ++k)
            club.launch(k);
        QTRY_VERIFY_WITH_TIMEOUT(club.printed(1, "tour deal 3"), kGameMs);
        club.garbageToTable();
        const QList<QByteArray> outputs = club.finish();
        const QByteArray all = joined(outputs);
        QList<int> totals;
        for (int k = 1; k <= 4; ++k) {
            QCOMPARE(club.programs[std::size_t(k - 1)]->exitCode(), 0);
            const std::optional<EndLine> end = endLine(outputs[k - 1]);
            QVERIFY2(end, all.constData());
            QCOMPARE(end->kind, QStringLiteral("normal"));
            QCOMPARE(end->seat, k);
            if (totals.isEmpty())
                totals = end->totals;
            QCOMPARE(end->totals, totals);
        }
        QCOMPARE(totals[0] + totals[1] + totals[2] + totals[3], 0);
        for (int k = 1; k <= 4; ++k) {
            const auto f = club.figures(QStringLiteral("Tour%1").arg(k));
            QVERIFY2(f, all.constData());
            QCOMPARE((*f)[0], totals[k - 1]);
            QCOMPARE((*f)[1], 1);
        }
    }

    // A program that stops answering (stopped by the system) loses on time: the server's short clock runs
    // out on its seat and the three others are told so; its game is recorded as lost, theirs not at all.
    void aSilentProgramLosesOnTime() {
        Club club;
        QVERIFY(club.start(2));
        for (int k = 1; k <= 4; ++k)
            club.launch(k);
        QProcess& silent = *club.programs[2];
        QTRY_VERIFY_WITH_TIMEOUT(club.printed(3, "tour deal 1"), kGameMs);
        ::kill(pid_t(silent.processId()), SIGSTOP);
        expectEnd(club, {1, 2, 4}, QStringLiteral("timeout"), QStringLiteral("Tour3"));
        if (QTest::currentTestFailed())
            return;
        ::kill(pid_t(silent.processId()), SIGKILL);
        QCOMPARE((*club.figures("Tour3"))[1], 1);
        QCOMPARE((*club.figures("Tour1"))[1], 0);
    }

    // A program killed during the game: the others are told that its player interrupted the game.
    void aKilledProgramEndsTheGame() {
        Club club;
        QVERIFY(club.start(26));
        for (int k = 1; k <= 4; ++k)
            club.launch(k);
        QProcess& victim = *club.programs[1];
        QTRY_VERIFY_WITH_TIMEOUT(club.printed(2, "tour deal 2"), kGameMs);
        victim.kill();
        expectEnd(club, {1, 3, 4}, QStringLiteral("left"), QStringLiteral("Tour2"));
        if (QTest::currentTestFailed())
            return;
    }
};

QTEST_GUILESS_MAIN(TestTournamentPrograms)
#include "test_tournament_programs.moc"

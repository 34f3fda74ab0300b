// Real programs at a LAN table on 127.0.0.1: vexlar4 hosts with --lan-host and joins with --lan-join, every
// seat played by --autoplay at full speed. Each program prints a line at every deal and the four totals (by
// network seat) at the end of each game; the test compares them across programs and reads each program's
// history and LAN player file.
#include "free_port.h"
#include "no_service.h"
#include "records/history.h"
#include "settings/game_folders.h"
#include "settings/player_file.h"

#include <QProcess>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QTest>
#include <memory>
#include <vector>

using namespace vexlar;
using vexlar::test::closedServiceAddress;
using vexlar::test::freePort;

namespace {

constexpr int kProgramTimeoutMs = 60000;
const QStringList kPlayers{"Ann", "Bob", "Cid", "Dee"};

// One running program and what it printed.
struct Program {
    QString player;
    QString dataDir;
    std::unique_ptr<QProcess> process = std::make_unique<QProcess>();
    QByteArray output;

    // "lan totals netseat S game G t1 t2 t3 t4 names A|B|C|D" lines, by game.
    struct Totals {
        int netSeat = 0;
        QStringList totals;
        QStringList names;
    };
    QMap<int, Totals> totals() const {
        static const QRegularExpression line(
            R"(^lan totals netseat (\d) game (\d+) (-?\d+) (-?\d+) (-?\d+) (-?\d+) names (.*)$)",
            QRegularExpression::MultilineOption);
        QMap<int, Totals> out;
        for (auto it = line.globalMatch(QString::fromUtf8(output)); it.hasNext();) {
            const auto m = it.next();
            out[m.captured(2).toInt()] = {m.captured(1).toInt(),
                                          {m.captured(3), m.captured(4), m.captured(5), m.captured(6)},
                                          m.captured(7).split(u'|')};
        }
        return out;
    }
    // The highest deal number it reported.
    int lastDeal() const {
        static const QRegularExpression line(R"(^lan deal netseat \d game \d+ (\d+)$)",
                                             QRegularExpression::MultilineOption);
        int last = 0;
        for (auto it = line.globalMatch(QString::fromUtf8(output)); it.hasNext();)
            last = std::max(last, it.next().captured(1).toInt());
        return last;
    }
};

// A table of programs, each with its own game folder whose LAN player file holds its player.
class Table {
public:
    explicit Table(int games)
        : m_games(games) {}

    Program& host(int clients) {
        return start(
            QStringList{"--lan-host", QString::number(m_port), "--lan-clients", QString::number(clients)});
    }
    Program& client() { return start({"--lan-join", QString("127.0.0.1:%1").arg(m_port)}); }
    quint16 port() const { return m_port; }
    std::vector<std::unique_ptr<Program>>& programs() { return m_programs; }

    // Runs the event loop until every program ended or `until` holds.
    bool waitFor(const std::function<bool()>& until = {}) {
        return QTest::qWaitFor(
            [&] {
                if (until && until())
                    return true;
                return std::all_of(m_programs.begin(), m_programs.end(),
                                   [](const auto& p) { return p->process->state() == QProcess::NotRunning; });
            },
            kProgramTimeoutMs);
    }

    ~Table() {
        for (auto& p : m_programs) {
            p->process->kill();
            p->process->waitForFinished();
        }
    }

private:
    Program& start(const QStringList& lanArguments) {
        auto program = std::make_unique<Program>();
        program->player = kPlayers[int(m_programs.size())];
        program->dataDir = m_dir.filePath(program->player);
        const GameFolders folders(program->dataDir);
        if (!folders.prepareFirstStart(false))
            qFatal("cannot prepare %s", qPrintable(program->dataDir));
        PlayerFile file = PlayerFile::fresh(false);
        PlayerEntry entry{program->player, 0, 0, 0, "pw"};
        file.recordGameResult(entry);
        if (!file.save(folders.lanFile()))
            qFatal("cannot write the LAN player file");

        QProcess& process = *program->process;
        process.setProcessChannelMode(QProcess::MergedChannels);
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert("QT_QPA_PLATFORM", "offscreen");
        environment.insert(service::kServiceVariable, closedServiceAddress());
        process.setProcessEnvironment(environment);
        Program* p = program.get();
        QObject::connect(&process, &QProcess::readyRead, [p] { p->output += p->process->readAll(); });
        process.start(QStringLiteral(VEXLAR4_PROGRAM),
                      QStringList{"--data-dir", program->dataDir, "--autoplay", "--fast",
                                  "--quit-after-games", QString::number(m_games)} +
                          lanArguments);
        m_programs.push_back(std::move(program));
        return *m_programs.back();
    }

    QTemporaryDir m_dir;
    int m_games;
    quint16 m_port = freePort();
    std::vector<std::unique_ptr<Program>> m_programs;
};

// Every program finished every game with the same totals and names; each recorded each game as a LAN
// game with its own total under the name its network seat gives it.
void verifyGamesAgree(Table& table, int games) {
    auto& programs = table.programs();
    for (const auto& p : programs) {
        QCOMPARE(p->process->exitStatus(), QProcess::NormalExit);
        QVERIFY2(p->process->exitCode() == 0, p->output.constData());
        QCOMPARE(p->totals().size(), games);
    }
    for (int game = 1; game <= games; ++game) {
        const auto first = programs.front()->totals()[game];
        for (const auto& p : programs) {
            const auto seen = p->totals()[game];
            QCOMPARE(seen.totals, first.totals);
            QCOMPARE(seen.names, first.names);
        }
    }
    for (const auto& p : programs) {
        const QList<HistoryRow> rows =
            readHistoryRows(historyFilePath(GameFolders(p->dataDir).historyDir(), 1));
        QCOMPARE(rows.size(), games);
        for (int game = 1; game <= games; ++game) {
            const auto seen = p->totals()[game];
            const HistoryRow& row = rows[game - 1];
            QCOMPARE(row.kind, GameKind::Lan);
            QCOMPARE(row.result.trimmed(), seen.totals[seen.netSeat - 1]);
            QStringList expected;
            for (int k = seen.netSeat; k >= 1; --k)
                expected << seen.names[k - 1].trimmed();
            QCOMPARE(row.player.trimmed(), seen.netSeat == 1 ? p->player : expected.join(u'/'));
        }
        const auto record = PlayerFile::load(GameFolders(p->dataDir).lanFile())->player(1);
        QCOMPARE(record->name, p->player);
        QCOMPARE(record->games, games);
    }
}

} // namespace

class TestLanPrograms : public QObject {
    Q_OBJECT

private slots:
    void wholeGames_data() {
        QTest::addColumn<int>("clients");
        QTest::addColumn<int>("games");
        // With one client the table meets twice: the client joins again for the second game.
        QTest::newRow("host and one client, two games") << 1 << 2;
        QTest::newRow("host and two clients") << 2 << 1;
        QTest::newRow("host and three clients") << 3 << 1;
    }
    void wholeGames() {
        QFETCH(int, clients);
        QFETCH(int, games);
        Table table(games);
        table.host(clients);
        for (int i = 0; i < clients; ++i)
            table.client();
        QVERIFY(table.waitFor());
        verifyGamesAgree(table, games);
        if (QTest::currentTestFailed())
            return;
        // The computer plays the seats nobody took.
        const auto names = table.programs().front()->totals()[1].names;
        QCOMPARE(names.count("PC  "), 3 - clients);
    }

    // A client that dies during the game sends the host and the other client back to the menu with the
    // message; nothing is recorded.
    void killedClientStopsTheOthers() {
        Table table(1);
        Program& host = table.host(2);
        Program& first = table.client();
        Program& second = table.client();
        QVERIFY(table.waitFor([&] { return second.lastDeal() >= 3; }));
        second.process->kill();
        QVERIFY(table.waitFor());
        for (Program* p : {&host, &first}) {
            QCOMPARE(p->process->exitCode(), 3);
            QVERIFY2(p->output.contains("has interrupted game!"), p->output.constData());
            QVERIFY(p->totals().isEmpty());
            QVERIFY(readHistoryRows(historyFilePath(GameFolders(p->dataDir).historyDir(), 1)).isEmpty());
        }
    }

    // A client that finds no table gives up after a while with the message a person would see, instead of
    // trying for ever.
    void clientWithoutATableGivesUp() {
        Table table(1);
        Program& client = table.client(); // nobody hosts on the table's port
        QVERIFY(table.waitFor());
        QCOMPARE(client.process->exitCode(), 3);
        QVERIFY2(client.output.contains("There are no accessible games"), client.output.constData());
        QVERIFY(client.totals().isEmpty());
    }

    // Random bytes on the host's port, from a connection made before the game and from one made during it,
    // are ignored: the game ends as it would have.
    void randomBytesDoNotDisturb() {
        Table table(1);
        table.host(1);
        QTcpSocket early;
        QVERIFY(QTest::qWaitFor(
            [&] {
                if (early.state() == QAbstractSocket::UnconnectedState)
                    early.connectToHost(QHostAddress::LocalHost, table.port());
                return early.waitForConnected(100);
            },
            kProgramTimeoutMs));
        const auto noise = [] {
            QByteArray bytes(4096, Qt::Uninitialized);
            for (char& c : bytes)
                c = char(QRandomGenerator::global()->bounded(256));
            return bytes;
        };
        early.write(noise());
        Program& client = table.client();
        QTcpSocket late;
        QVERIFY(table.waitFor([&] { return client.lastDeal() >= 2; }));
        late.connectToHost(QHostAddress::LocalHost, table.port());
        late.waitForConnected(1000);
        late.write(noise());
        early.write(noise());
        QVERIFY(table.waitFor());
        verifyGamesAgree(table, 1);
    }
};

QTEST_GUILESS_MAIN(TestLanPrograms)
#include "test_lan_programs.moc"

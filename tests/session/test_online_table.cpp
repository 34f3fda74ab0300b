// The online table as the session plays at it, with the test as the tournament server's end of the table
// connection (over the LAN library's in-process transport): how each way a game ends is told and what it
// does to the engine and the connection, the own clock running out, and what the table sends for the
// engine's decisions and the host's totals.
#include "ai/scripted_player.h"
#include "app/session/online_table.h"
#include "engine/deal.h"
#include "i18n/phrase_rows.h"
#include "net/lan/transport.h"
#include "test_registry.h"
#include "tour_records.h"

#include <QSignalSpy>
#include <QTest>

using namespace vexlar;
using namespace vexlar::tournament;
using vexlar::test::dealBytes;
using vexlar::test::record;

namespace {

class SilentView final : public EngineView {
public:
    std::optional<int> askOrder(int) override { return std::nullopt; }
};

// One program at seat `seat` of a table whose server end is the test's: the connection, the engine and
// the online table, with the game begun by the first deal as the session begins it.
struct Seated {
    explicit Seated(int seat) {
        listener = transport.createListener();
        listener->listen(0);
        QObject::connect(listener.get(), &lan::Listener::newConnection, [this](lan::Connection* c) {
            server.reset(c);
            QObject::connect(c, &lan::Connection::received,
                             [this](const QByteArray& b) { fromProgram += b; });
        });
        QObject::connect(&connection, &TableConnection::firstDeal, [this] {
            QVERIFY(!table.open(engine, PlayerRecord{"Me", 0, 3, 0}));
            engine.startGame({TableMode::Online, connection.seat(), 0}, PlayerRecord{"Me", 0, 3, 0});
            table.setNames({"Ann", "Bob", "Cid", "Dan"});
        });
        connection.open("127.0.0.1", listener->port(), 5, seat, QByteArray(32, 'f'));
        QTRY_VERIFY(server && !fromProgram.isEmpty());
        fromProgram.clear();
        server->send(dealBytes(9));
        QTRY_COMPARE(engine.state().dealNo, 1);
    }
    void send(const QByteArray& bytes) { server->send(bytes); }

    lan::InProcessTransport transport;
    std::unique_ptr<lan::Listener> listener;
    std::unique_ptr<lan::Connection> server;
    QByteArray fromProgram;
    TableConnection connection{transport};
    SilentView view;
    ScriptedPlayer computer;
    Random random{1};
    Engine engine{view, computer, random};
    OnlineTable table{connection};
};

} // namespace

class TestOnlineTable : public QObject {
    Q_OBJECT

private slots:
    // How the server's records end the game: which end is told (with whose name), whether the game is
    // broken off, and whether this program closes the connection. What follows an end is no news.
    void ends_data() {
        QTest::addColumn<QByteArray>("records");
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("broken");
        const int normal = int(OnlineEnd::Kind::Normal);
        QTest::newRow("the server's end, then a leave")
            << record("e", '0') + record("a####3", '3') << normal << QString() << false;
        QTest::newRow("seat 3 left") << record("a####3", '3') << int(OnlineEnd::Kind::Left) << "Cid" << true;
        QTest::newRow("seat 3 left, then seat 4's time ran out")
            << record("a####3", '3') + record("T", '4') << int(OnlineEnd::Kind::Left) << "Cid" << true;
        QTest::newRow("seat 1's time ran out")
            << record("T", '1') << int(OnlineEnd::Kind::TimedOut) << "Ann" << true;
        QTest::newRow("the own time ran out, says the server")
            << record("T", '2') << int(OnlineEnd::Kind::OwnTimeOut) << "Bob" << true;
    }
    void ends() {
        QFETCH(QByteArray, records);
        QFETCH(int, kind);
        QFETCH(QString, name);
        QFETCH(bool, broken);
        Seated p(2);
        QSignalSpy ended(&p.table, &SessionMode::onlineEnded);
        p.send(records);
        QTRY_COMPARE(ended.size(), 1);
        QTest::qWait(0);
        QCOMPARE(ended.size(), 1);
        const auto end = ended[0][0].value<OnlineEnd>();
        QCOMPARE(int(end.kind), kind);
        QCOMPARE(end.name, name);
        QVERIFY(p.table.clock().stopped());
        QVERIFY(!p.table.chatAllowed());
        if (broken) {
            QVERIFY(p.engine.onlineGameBroken());
            QCOMPARE(p.engine.button(TableButton::Second), (ButtonState{phrase_row::exitToMenu, true, true}));
            QTRY_VERIFY(!p.server->isOpen()); // this program closed the connection
            QCOMPARE(p.connection.phase(), TourPhase::Idle);
        } else {
            QCOMPARE(p.connection.phase(), TourPhase::Finished);
            QVERIFY(p.server->isOpen()); // the server closes it
            p.server->close();
            QTest::qWait(0);
            QCOMPARE(ended.size(), 1); // a closed connection after the end is no loss
        }
    }

    // The connection breaks during the game: told once, the game broken off.
    void connectionLost() {
        Seated p(3);
        QSignalSpy ended(&p.table, &SessionMode::onlineEnded);
        p.server->close();
        QTRY_COMPARE(ended.size(), 1);
        QCOMPARE(int(ended[0][0].value<OnlineEnd>().kind), int(OnlineEnd::Kind::ConnectionLost));
        QVERIFY(p.engine.onlineGameBroken());
    }

    // The own clock runs out (seat 1 is the host; the deal waits for its begin): "TOut" goes to the server
    // and the game is lost at once.
    void ownClockRunsOut() {
        Seated p(1);
        QSignalSpy ended(&p.table, &SessionMode::onlineEnded);
        p.table.followClock();
        QCOMPARE(p.table.clock().seat().value_or(0), kPersonSeat);
        int ticks = 0;
        while (ended.isEmpty() && ticks < 100) {
            p.table.clockSecond();
            ++ticks;
        }
        QCOMPARE(ticks, kMoveSeconds);
        QCOMPARE(int(ended[0][0].value<OnlineEnd>().kind), int(OnlineEnd::Kind::OwnTimeOut));
        QTRY_COMPARE(p.fromProgram, record("TOut", '1'));
        QVERIFY(p.engine.onlineGameBroken());
    }

    // The engine's decisions go out with the own seat; the others' come in and move the engine; the own
    // relayed back (which the server never does) is not applied twice; the host's totals go by tournament
    // seat.
    void decisionsAndTotals() {
        Seated p(1);
        p.engine.button7(); // begin
        QTRY_COMPARE(p.fromProgram, record("hbegin", '1'));
        const Seat first = p.engine.state().firstSeat;
        QVERIFY(first != kPersonSeat); // deal 1 starts at tournament seat 3 for the host
        const int tourFirst = first == p.table.seatOf(2) ? 2 : first == p.table.seatOf(3) ? 3 : 4;
        p.fromProgram.clear();
        p.send(record("htake0", '1') + record("htake1", char('0' + tourFirst)));
        QTRY_COMPARE(p.engine.state().orders[first], 1);
        QVERIFY(p.engine.state().phase != orderPhase(first));

        std::array<int, 4> expected{};
        PerSeat<int> totals;
        for (int t = 1; t <= 4; ++t) {
            totals[p.table.seatOf(t)] = 10 * t - 25;
            expected[std::size_t(t - 1)] = 10 * t - 25;
        }
        p.table.sendGameTotals(totals);
        QTRY_COMPARE(p.fromProgram, record(totalsPayload(expected), '1'));
    }

    // Chat lines: the others' are told as incoming under their seat; the own goes out and is told as sent.
    void chat() {
        Seated p(4);
        QSignalSpy lines(&p.table, &SessionMode::chatLine);
        p.send(record("sHello", '2'));
        QTRY_COMPARE(lines.size(), 1);
        QCOMPARE(lines[0][0].toInt(), 2);
        QCOMPARE(lines[0][1].toString(), QStringLiteral("Hello"));
        QVERIFY(lines[0][2].toBool());
        QVERIFY(p.table.chatAllowed());
        p.table.sendChat(QStringLiteral("Hi#all"));
        QTRY_COMPARE(p.fromProgram, record("sHi?all", '4'));
        QCOMPARE(lines.size(), 2);
        QCOMPARE(lines[1][1].toString(), QStringLiteral("Hi?all"));
        QVERIFY(!lines[1][2].toBool());
    }
};

VEXLAR_REGISTER_TEST(TestOnlineTable)
#include "test_online_table.moc"

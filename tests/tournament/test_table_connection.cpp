// The table connection's phases over the in-process transport, with the test playing the tournament
// server's end: what the program sends on connecting and leaving, when the game counts as begun, and which
// failures the lobby hears of later and which the game hears of at once.
#include "engine/deal.h"
#include "engine/random.h"
#include "net/lan/transport.h"
#include "net/tournament/table_connection.h"
#include "tour_records.h"

#include <QSignalSpy>
#include <QTest>

using namespace vexlar;
using namespace vexlar::tournament;
using vexlar::test::dealBytes;
using vexlar::test::record;

namespace {

const QByteArray kTicket = "0123456789abcdef0123456789abcdef";

// The server's end of one table: accepts one connection and keeps what it reads.
class TableEnd : public QObject {
public:
    explicit TableEnd(lan::Transport& transport)
        : m_listener(transport.createListener()) {
        m_listener->listen(0);
        connect(m_listener.get(), &lan::Listener::newConnection, this, [this](lan::Connection* c) {
            m_peer.reset(c);
            connect(c, &lan::Connection::received, this, [this](const QByteArray& b) { received += b; });
        });
    }
    quint16 port() const { return m_listener->port(); }
    bool connected() const { return m_peer && m_peer->isOpen(); }
    void send(const QByteArray& bytes) { m_peer->send(bytes); }
    void close() { m_peer->close(); }

    QByteArray received;

private:
    std::unique_ptr<lan::Listener> m_listener;
    std::unique_ptr<lan::Connection> m_peer;
};

} // namespace

class TestTableConnection : public QObject {
    Q_OBJECT

private slots:
    // Taking a seat: the "connect" record with the seat and ticket goes out once the connection stands, and
    // the first deal message (only the first) starts the game; the records come out in order.
    void connectsAndStartsTheGame() {
        lan::InProcessTransport transport;
        TableEnd table(transport);
        TableConnection cs(transport);
        QSignalSpy first(&cs, &TableConnection::firstDeal);
        QSignalSpy records(&cs, &TableConnection::recordReceived);

        cs.open("127.0.0.1", table.port(), 7, 3, kTicket);
        QCOMPARE(cs.phase(), TourPhase::Connecting);
        QCOMPARE(cs.table(), 7);
        QCOMPARE(cs.seat(), 3);
        QTRY_COMPARE(table.received, record("connect3" + kTicket, '3'));
        QCOMPARE(cs.phase(), TourPhase::Connected);
        QVERIFY(!cs.inGame());

        table.send(record("sHi", '1') + dealBytes(1) + record("hbegin", '1') + dealBytes(2));
        QTRY_COMPARE(records.size(), 4);
        QCOMPARE(first.size(), 1);
        QVERIFY(cs.inGame());
        QList<RecordKind> kinds;
        for (const QList<QVariant>& r : records)
            kinds << r[0].value<TableRecord>().kind;
        QCOMPARE(kinds, (QList<RecordKind>{RecordKind::Chat, RecordKind::Deal, RecordKind::Action,
                                           RecordKind::Deal}));

        table.send(QByteArray(50, 'z') + record("e", '0'));
        QTRY_COMPARE(records.size(), 5);
        QCOMPARE(cs.droppedRecords(), 1);
    }

    // What the program sends carries its own seat; nothing goes out before the connection stands.
    void sendsOwnSeat() {
        lan::InProcessTransport transport;
        TableEnd table(transport);
        TableConnection cs(transport);
        cs.sendNextDeal(); // no seat: nothing
        cs.open("127.0.0.1", table.port(), 2, 1, kTicket);
        cs.sendChat("early"); // still connecting: nothing
        QTRY_VERIFY(cs.phase() == TourPhase::Connected);
        table.received.clear();
        cs.sendAction({ActionKind::Begin, 0});
        cs.sendChat("gl");
        cs.sendNextDeal();
        cs.sendTotals({10, -10, 20, -20});
        cs.sendTimeOut();
        QTRY_COMPARE(table.received.size(), 5 * kRecordSize);
        QCOMPARE(table.received, record("hbegin", '1') + record("sgl", '1') + record("bnext", '1') +
                                     record("o   10  -10   20  -20", '1') + record("TOut", '1'));
    }

    // Leaving sends "disA" before the connection closes, and clears the seat.
    void leaveSaysSo() {
        lan::InProcessTransport transport;
        TableEnd table(transport);
        TableConnection cs(transport);
        cs.open("127.0.0.1", table.port(), 4, 2, kTicket);
        QTRY_VERIFY(cs.phase() == TourPhase::Connected);
        table.received.clear();
        cs.leave();
        QCOMPARE(cs.phase(), TourPhase::Idle);
        QCOMPARE(cs.table(), 0);
        QCOMPARE(cs.seat(), 0);
        QTRY_COMPARE(table.received, record("disA", '2'));
        QTRY_VERIFY(!table.connected());
    }

    // Failures: before the game the lobby's timer hears of them (once), during the game the game hears at
    // once, and after the game's end a closed connection is no news.
    void failures() {
        lan::InProcessTransport transport;
        {
            TableConnection cs(transport);
            QSignalSpy lost(&cs, &TableConnection::connectionLost);
            cs.open("127.0.0.1", 9, 1, 1, kTicket); // nobody listens there
            QTRY_VERIFY(cs.phase() == TourPhase::Idle);
            QCOMPARE(cs.table(), 1); // for the lobby to clear the seat on the server
            QVERIFY(cs.takeConnectError());
            QVERIFY(!cs.takeConnectError());
            QCOMPARE(lost.size(), 0);
        }
        {
            TableEnd table(transport);
            TableConnection cs(transport);
            QSignalSpy lost(&cs, &TableConnection::connectionLost);
            cs.open("127.0.0.1", table.port(), 1, 2, kTicket);
            QTRY_VERIFY(table.connected());
            table.close(); // the server freed the seat before the game
            QTRY_VERIFY(cs.phase() == TourPhase::Idle);
            QVERIFY(cs.takeConnectError());
            QCOMPARE(lost.size(), 0);
        }
        {
            TableEnd table(transport);
            TableConnection cs(transport);
            QSignalSpy lost(&cs, &TableConnection::connectionLost);
            cs.open("127.0.0.1", table.port(), 1, 2, kTicket);
            QTRY_VERIFY(table.connected());
            table.send(dealBytes(5));
            QTRY_VERIFY(cs.inGame());
            table.close();
            QTRY_COMPARE(lost.size(), 1);
            QVERIFY(!cs.takeConnectError());
        }
        {
            TableEnd table(transport);
            TableConnection cs(transport);
            QSignalSpy lost(&cs, &TableConnection::connectionLost);
            QSignalSpy records(&cs, &TableConnection::recordReceived);
            cs.open("127.0.0.1", table.port(), 1, 2, kTicket);
            QTRY_VERIFY(table.connected());
            table.send(dealBytes(5) + record("e", '0'));
            QTRY_COMPARE(records.size(), 2);
            cs.finish();
            table.close();
            QTRY_VERIFY(!table.connected());
            QCoreApplication::processEvents();
            QCOMPARE(lost.size(), 0);
            QVERIFY(!cs.takeConnectError());
            QCOMPARE(cs.phase(), TourPhase::Finished);
        }
    }

    // A handler that closes the connection (the game ended on a record) hears nothing of the rest of the
    // read.
    void closingInAHandlerStopsTheRead() {
        lan::InProcessTransport transport;
        TableEnd table(transport);
        TableConnection cs(transport);
        int seen = 0;
        connect(&cs, &TableConnection::recordReceived, &cs, [&](const TableRecord&) {
            ++seen;
            cs.close();
        });
        cs.open("127.0.0.1", table.port(), 1, 2, kTicket);
        QTRY_VERIFY(table.connected());
        table.send(record("T", '3') + record("a####4", '4'));
        QTRY_COMPARE(seen, 1);
        QTRY_VERIFY(!table.connected());
        QCOMPARE(seen, 1);
    }
};

QTEST_GUILESS_MAIN(TestTableConnection)
#include "test_table_connection.moc"

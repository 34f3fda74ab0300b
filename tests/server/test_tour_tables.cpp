// The online tournament's tables inside the service on 127.0.0.1: four raw TCP clients take their seats over
// HTTP, present their tickets and play by sending 50-byte records, choosing allowed moves with the engine's
// own referee. A whole game ends with "e" and the totals recorded; records out of turn, for another seat,
// unknown or no records at all are dropped and never passed on; a seat whose clock runs out gets "T" and
// loses; a closed connection sends "a" to the others; connections without a ticket change nothing.

#include "engine/referee.h"
#include "server/tour_records.h"
#include "service_fixture.h"
#include "test_registry.h"

#include <QTcpSocket>
#include <QTest>

using namespace vexlar;
using namespace vexlar::test;

namespace {

constexpr int kWaitMs = 60000;

QByteArray registration(const QByteArray& nick) {
    return registrationForm({nick, "pw-" + nick.toLower(), "Perm", nick.toLower() + "@example.org"});
}

const QByteArray kNicks[] = {"Ann", "Bob", "Cid", "Dan"};

QByteArray record(const QByteArray& payload, int seat) {
    return service::tourRecord(payload, char('0' + seat));
}

// One player's table connection, as raw bytes: what arrives is cut into the deal messages (74 bytes, the
// only ones starting with "b") and 50-byte records.
class RawClient {
public:
    QTcpSocket socket;
    QList<QByteArray> messages;
    QByteArray pending;

    void open(quint16 port) {
        socket.connectToHost(QHostAddress::LocalHost, port);
        // The connection is made by the system's listening socket, without the service's event loop.
        socket.waitForConnected(kWaitMs);
        QObject::connect(&socket, &QTcpSocket::readyRead, [this] {
            pending += socket.readAll();
            for (;;) {
                const qsizetype size = pending.startsWith('b') ? 74 : 50;
                if (pending.size() < size)
                    break;
                messages << pending.left(size);
                pending.remove(0, size);
            }
        });
    }
    void send(const QByteArray& bytes) {
        socket.write(bytes);
        socket.flush();
    }
    // Sent in two writes, the first cut in the middle of the record.
    void sendSplit(const QByteArray& bytes, qsizetype at) {
        socket.write(bytes.left(at));
        socket.flush();
        socket.waitForBytesWritten(1000);
        socket.write(bytes.mid(at));
        socket.flush();
    }
    bool closedByServer() const { return socket.state() == QAbstractSocket::UnconnectedState; }
};

} // namespace

class TestTourTables : public QObject {
    Q_OBJECT

    ServiceFixture s;
    std::unique_ptr<QTemporaryDir> m_data;
    std::array<std::unique_ptr<RawClient>, 4> m_clients;
    Referee m_mirror;            // the game as the test plays it
    std::array<int, 4> m_seen{}; // messages of each client already accounted for

    QByteArray tour(const QByteArray& body) { return s.post("/tour/server", body); }
    QByteArray take(int table, int seat, const QByteArray& nick) {
        const QByteArray d = QByteArray::number(seat);
        return tour(form({{"client4on" + d, "0"},
                          {"gid", "69"},
                          {"num", QByteArray::number(table)},
                          {"can", "1"},
                          {"nick" + d, nick},
                          {"score" + d, "0"},
                          {"kon" + d, "0"},
                          {"rating" + d, "0"},
                          {"country" + d, "X"},
                          {"city" + d, "X"},
                          {"sex" + d, "M"},
                          {"ip" + d, "X"},
                          {"pw" + d, "pw-" + nick.toLower()}}));
    }
    QByteArray ticketOf(const QByteArray& reply) {
        return reply.startsWith("ok$") ? reply.mid(3, 32) : QByteArray();
    }
    RawClient& client(int seat) { return *m_clients[std::size_t(seat - 1)]; }
    quint16 port(int table) { return quint16(s.tourBasePort() + table); }
    // The seats of a table as "Ann,Bob,X,X" (and "running" while its game runs).
    QString tableSeats(int table) {
        const QByteArray reply = tour("readtable410=69&&gid=69");
        const QList<QByteArray> records = reply.split('$');
        if (records.size() != 11)
            return "bad reply";
        const QList<QByteArray> f = records[table].split(' ');
        QStringList nicks;
        for (int seat = 0; seat < 4; ++seat)
            nicks << QString::fromLatin1(f[6 + seat * 8]);
        return nicks.join(u',') + (f[4] == "1" ? " running" : "");
    }
    QByteArray figures(const QByteArray& nick) { return tour("readrating69=0&nick=" + nick); }

    // Four players at `table`, connected with their tickets; the first deal has reached everybody.
    bool seatFour(int table) {
        for (int seat = 1; seat <= 4; ++seat) {
            const QByteArray ticket = ticketOf(take(table, seat, kNicks[seat - 1]));
            if (ticket.size() != 32)
                return false;
            m_clients[std::size_t(seat - 1)] = std::make_unique<RawClient>();
            client(seat).open(port(table));
            client(seat).send(record("connect" + QByteArray::number(seat) + ticket, seat));
        }
        return nextDealArrived();
    }
    bool nextDealArrived() {
        const bool arrived = QTest::qWaitFor(
            [this] {
                for (int seat = 1; seat <= 4; ++seat)
                    if (client(seat).messages.size() <= m_seen[std::size_t(seat - 1)])
                        return false;
                return true;
            },
            kWaitMs);
        if (!arrived)
            return false;
        QByteArray deal;
        for (int seat = 1; seat <= 4; ++seat) {
            const QByteArray message = client(seat).messages[m_seen[std::size_t(seat - 1)]++];
            if (!message.startsWith('b') || (!deal.isEmpty() && message != deal))
                return false;
            deal = message;
        }
        const auto parsed = parseDealMessage(std::string_view(deal.constData(), std::size_t(deal.size())));
        return std::holds_alternative<DealMessage>(parsed) &&
               m_mirror.deal(std::get<DealMessage>(parsed).deck);
    }
    // Seat `seat` sends `payload`; every other seat gets exactly that record next.
    bool relayed(int seat, const QByteArray& payload, bool split = false) {
        const QByteArray sent = record(payload, seat);
        if (split)
            client(seat).sendSplit(sent, 13);
        else
            client(seat).send(sent);
        return othersGot(seat, sent);
    }
    bool othersGot(int except, const QByteArray& expected) {
        const bool arrived = QTest::qWaitFor(
            [&] {
                for (int other = 1; other <= 4; ++other)
                    if (other != except && client(other).messages.size() <= m_seen[std::size_t(other - 1)])
                        return false;
                return true;
            },
            kWaitMs);
        if (!arrived)
            return false;
        for (int other = 1; other <= 4; ++other) {
            if (other == except)
                continue;
            if (client(other).messages[m_seen[std::size_t(other - 1)]++] != expected) {
                qWarning("seat %d got %s instead of %s", other,
                         client(other).messages[m_seen[std::size_t(other - 1)] - 1].constData(),
                         expected.constData());
                return false;
            }
        }
        return true;
    }
    // The next step of the game, chosen as a player would: the host's commands, orders of one trick, the
    // lowest allowed card. False when the service did not pass it on.
    bool playStep(bool split) {
        const int seat = m_mirror.turnSeat();
        const TableState& st = m_mirror.state();
        QByteArray payload;
        Action action;
        switch (m_mirror.wait()) {
        case Referee::Wait::Begin:
            payload = "hbegin";
            action = {ActionKind::Begin, 0};
            break;
        case Referee::Wait::Order:
            payload = "htake1";
            action = {ActionKind::Order, 1};
            break;
        case Referee::Wait::Play: {
            const int slot = lowestLegalSlot(st.hands[seat], st.tableNext == 1 ? std::nullopt : st.leadSuit);
            payload = "hhods" + QByteArray::number(slot);
            action = {ActionKind::Move, slot};
            break;
        }
        case Referee::Wait::Collect:
            payload = "hslits";
            action = {ActionKind::Collect, 0};
            break;
        case Referee::Wait::NextDeal:
            client(1).send(record("bnext", 1));
            return m_mirror.nextDeal(1) && nextDealArrived();
        default:
            return false;
        }
        return m_mirror.apply(seat, action) && relayed(seat, payload, split);
    }
    bool startService() {
        if (!s.start(service::sqliteIn(m_data->path()), m_data->path()))
            return false;
        for (const QByteArray& nick : kNicks)
            if (s.account(registration(nick)) != "ok#")
                return false;
        return true;
    }
    // The seat's connection presented its ticket.
    bool connected(int table, int seat) {
        const auto view = s.service().tourSeats().table(table);
        const auto& holder = view.seats[std::size_t(seat - 1)];
        return holder && holder->connected;
    }
    bool allClosedByServer() {
        return QTest::qWaitFor(
            [this] {
                return std::all_of(m_clients.begin(), m_clients.end(),
                                   [](const auto& c) { return !c || c->closedByServer(); });
            },
            kWaitMs);
    }

private slots:
    void init() {
        m_data = std::make_unique<QTemporaryDir>();
        QVERIFY(m_data->isValid());
        s.tableConfig = {};
        s.tableConfig.log = false;
        m_mirror = Referee{};
        m_seen = {};
        for (auto& c : m_clients)
            c.reset();
    }
    void cleanup() {
        for (auto& c : m_clients)
            c.reset();
        s.stop();
    }

    // A whole game: every action reaches the other three exactly as sent (some split over two writes, the
    // last collect and the next-deal command joined in one), a chat line too; the host's totals end it with
    // "e", the server's totals are recorded for all four, the seats are free and the connections closed.
    void wholeGame() {
        QVERIFY(startService());
        QVERIFY(seatFour(3));
        QCOMPARE(tableSeats(3), QStringLiteral("Ann,Bob,Cid,Dan running"));
        QVERIFY(relayed(2, "sGood luck!", true));
        int step = 0;
        while (!m_mirror.gameOver()) {
            // Once: the deal's last collect and the next-deal command in one write.
            if (m_mirror.dealNo() == 2 && m_mirror.wait() == Referee::Wait::Collect &&
                m_mirror.state().hands[1].isEmpty()) {
                client(1).send(record("hslits", 1) + record("bnext", 1));
                QVERIFY(m_mirror.apply(1, {ActionKind::Collect, 0}));
                QVERIFY(othersGot(1, record("hslits", 1)));
                QVERIFY(m_mirror.nextDeal(1));
                QVERIFY(nextDealArrived());
                continue;
            }
            QVERIFY2(playStep(++step % 3 == 0),
                     qPrintable(QStringLiteral("step %1 of deal %2").arg(step).arg(m_mirror.dealNo())));
        }
        const PerSeat<int> totals = m_mirror.totals();
        QByteArray o = "o";
        for (int t : totals)
            o += QByteArray::number(t).rightJustified(5, ' ');
        client(1).send(record(o, 1));
        const QByteArray end = "e" + QByteArray(48, '#') + "0";
        QVERIFY(othersGot(0, end));
        QVERIFY(allClosedByServer());
        QCOMPARE(s.tables().gamesEnded(3), 1);
        QCOMPARE(s.tables().dropped(3), 0);
        QCOMPARE(s.tables().totalsMismatches(3), 0);
        QCOMPARE(tableSeats(3), QStringLiteral("X,X,X,X"));
        for (int seat = 1; seat <= 4; ++seat) {
            const int total = totals[seat];
            QCOMPARE(figures(kNicks[seat - 1]), "ok$" + QByteArray::number(total) + " 1 " +
                                                    QByteArray::number(service::tourRating(total, 1)) + "#");
        }
    }

    // Records that break the rules are dropped and counted, never passed on; the game goes on.
    void brokenRecordsAreDropped() {
        QVERIFY(startService());
        QVERIFY(seatFour(1));
        client(3).send(record("hbegin", 3)); // only the host begins
        client(2).send(record("htake0", 2)); // no order before the deal is begun
        client(2).send(record("hbegin", 1)); // seat 2 writing for seat 1
        client(4).send(record("hjump", 4));  // no such record
        client(4).send(QByteArray(50, 'x')); // no record at all
        QTRY_COMPARE_WITH_TIMEOUT(s.tables().dropped(1), 5, kWaitMs);
        // The host's begin, and totals long before the game's end.
        client(1).send(record("hbegin", 1) + record("o  0  0  0  0", 1));
        QVERIFY(m_mirror.apply(1, {ActionKind::Begin, 0}));
        // The host's begin is the first thing anybody else gets.
        QVERIFY(othersGot(1, record("hbegin", 1)));
        QTRY_COMPARE_WITH_TIMEOUT(s.tables().dropped(1), 6, kWaitMs);
        QVERIFY(service::tourStatus(s.storage()).contains("dropped records 6,"));
        // The game goes on: the first seat orders.
        QVERIFY(playStep(false));
        for (int seat = 1; seat <= 4; ++seat)
            QCOMPARE(client(seat).messages.size(), m_seen[std::size_t(seat - 1)]);
        QVERIFY(!client(4).closedByServer());
    }

    // Twenty dropped records close a connection: its seat leaves the game.
    void twentyStrikesClose() {
        QVERIFY(startService());
        QVERIFY(seatFour(2));
        QByteArray junk;
        for (int i = 0; i < 20; ++i)
            junk += record("hjump", 3);
        client(3).send(junk);
        QVERIFY(othersGot(3, record("a####3", 3)));
        QVERIFY(allClosedByServer());
        QCOMPARE(s.tables().dropped(2), 20);
    }

    // The clock: nobody moves, the host's time runs out; all four hear "T" with seat 1, the host loses the
    // game (his total minus 200), the others' games do not count.
    void clockRunsOut() {
        s.tableConfig.moveSeconds = 1;
        QVERIFY(startService());
        QVERIFY(seatFour(4));
        QVERIFY(othersGot(0, record("T", 1)));
        QVERIFY(allClosedByServer());
        QCOMPARE(figures("Ann"), QByteArray("ok$-200 1 -200#"));
        QCOMPARE(figures("Bob"), QByteArray("ok$0 0 0#"));
        QCOMPARE(tableSeats(4), QStringLiteral("X,X,X,X"));
    }

    // A player's own "TOut" counts as his clock running out, whoever's turn it is.
    void ownTimeOut() {
        QVERIFY(startService());
        QVERIFY(seatFour(5));
        QVERIFY(playStep(false)); // the host begins
        QVERIFY(playStep(false)); // seat 2 orders 1
        client(4).send(record("TOut", 4));
        QVERIFY(othersGot(0, record("T", 4)));
        QCOMPARE(figures("Dan"), QByteArray("ok$-200 1 -200#"));
    }

    // A closed connection during the game: the other three hear "a" with its seat, the game ends with that
    // seat's loss, the seats are free. Leaving through the script during the game does the same.
    void leavingTheGame_data() {
        QTest::addColumn<bool>("throughScript");
        QTest::newRow("connection closed") << false;
        QTest::newRow("leave script") << true;
    }
    void leavingTheGame() {
        QFETCH(bool, throughScript);
        QVERIFY(startService());
        QVERIFY(seatFour(6));
        QVERIFY(playStep(false)); // the host begins
        if (throughScript)
            QCOMPARE(
                tour("client4on3=0&gid=69&num=6&can=2&nick3=X&score3=0&kon3=0&rating3=0&country3=X&city3=X&"
                     "sex3=X&ip3=X&pw3=pw-cid"),
                QByteArray("ok#"));
        else
            client(3).socket.abort();
        for (int seat : {1, 2, 4})
            QTRY_VERIFY_WITH_TIMEOUT(client(seat).messages.size() > m_seen[std::size_t(seat - 1)], kWaitMs);
        for (int seat : {1, 2, 4})
            QCOMPARE(client(seat).messages[m_seen[std::size_t(seat - 1)]], record("a####3", 3));
        QVERIFY(allClosedByServer());
        QCOMPARE(figures("Cid"), QByteArray("ok$-200 1 -200#"));
        QCOMPARE(figures("Ann"), QByteArray("ok$0 0 0#"));
        QCOMPARE(tableSeats(6), QStringLiteral("X,X,X,X"));
    }

    // Before the game a lost connection frees its seat and the later ones; nothing is sent.
    void lostBeforeTheGame() {
        QVERIFY(startService());
        std::array<QByteArray, 3> tickets;
        for (int seat = 1; seat <= 3; ++seat) {
            tickets[std::size_t(seat - 1)] = ticketOf(take(8, seat, kNicks[seat - 1]));
            m_clients[std::size_t(seat - 1)] = std::make_unique<RawClient>();
            client(seat).open(port(8));
            client(seat).send(
                record("connect" + QByteArray::number(seat) + tickets[std::size_t(seat - 1)], seat));
        }
        QTRY_VERIFY_WITH_TIMEOUT(connected(8, 1) && connected(8, 2) && connected(8, 3), kWaitMs);
        QCOMPARE(tableSeats(8), QStringLiteral("Ann,Bob,Cid,X"));
        client(2).send(record("sHello", 2));
        QTRY_COMPARE_WITH_TIMEOUT(client(3).messages.size(), 1, kWaitMs);
        client(2).socket.abort();
        QTRY_COMPARE_WITH_TIMEOUT(tableSeats(8), QStringLiteral("Ann,X,X,X"), kWaitMs);
        QTRY_VERIFY_WITH_TIMEOUT(client(3).closedByServer(), kWaitMs);
        QVERIFY(!client(1).closedByServer());
        QCOMPARE(client(1).messages.size(), 1); // the chat line, nothing since
    }

    // A seat whose player never connects is freed with the later ones, whose connections close: no seat is
    // held by nobody.
    void seatWithoutConnectionIsFreed() {
        s.tableConfig.unconnectedSeatSeconds = 3;
        QVERIFY(startService());
        QCOMPARE(ticketOf(take(10, 1, "Ann")).size(), 32);
        const QByteArray bob = ticketOf(take(10, 2, "Bob"));
        m_clients[1] = std::make_unique<RawClient>();
        client(2).open(port(10));
        client(2).send(record("connect2" + bob, 2));
        QTRY_VERIFY_WITH_TIMEOUT(connected(10, 2), kWaitMs);
        QTRY_COMPARE_WITH_TIMEOUT(tableSeats(10), QStringLiteral("X,X,X,X"), kWaitMs);
        QTRY_VERIFY_WITH_TIMEOUT(client(2).closedByServer(), kWaitMs);
        // Seat 1 can be taken again.
        QCOMPARE(ticketOf(take(10, 1, "Cid")).size(), 32);
    }

    // Connections without the right ticket change nothing: random bytes, a wrong ticket, a ticket presented
    // for another seat, a ticket used twice, silence. Each is closed; the seated players stay seated.
    void strangersChangeNothing() {
        s.tableConfig.firstRecordSeconds = 1;
        QVERIFY(startService());
        const QByteArray annTicket = ticketOf(take(9, 1, "Ann"));
        const QByteArray bobTicket = ticketOf(take(9, 2, "Bob"));
        m_clients[0] = std::make_unique<RawClient>();
        client(1).open(port(9));
        client(1).send(record("connect1" + annTicket, 1));
        QTRY_VERIFY_WITH_TIMEOUT(connected(9, 1), kWaitMs);
        QByteArray noise(120, '\0');
        for (qsizetype i = 0; i < noise.size(); ++i)
            noise[i] = char((i * 37 + 11) % 256);
        const QList<QByteArray> firstRecords = {noise,
                                                record("connect2" + QByteArray(32, 'a'), 2),
                                                record("connect1" + bobTicket, 1),
                                                record("connect1" + annTicket, 1),
                                                record("hbegin", 1),
                                                QByteArray()};
        std::vector<std::unique_ptr<RawClient>> strangers;
        for (const QByteArray& first : firstRecords) {
            strangers.push_back(std::make_unique<RawClient>());
            strangers.back()->open(port(9));
            QTRY_VERIFY_WITH_TIMEOUT(strangers.back()->socket.state() == QAbstractSocket::ConnectedState,
                                     kWaitMs);
            if (!first.isEmpty())
                strangers.back()->send(first);
        }
        for (const auto& stranger : strangers) {
            QTRY_VERIFY_WITH_TIMEOUT(stranger->closedByServer(), kWaitMs);
            QVERIFY(stranger->messages.isEmpty());
        }
        QCOMPARE(tableSeats(9), QStringLiteral("Ann,Bob,X,X"));
        QVERIFY(!client(1).closedByServer());
        // Bob's own ticket still works.
        m_clients[1] = std::make_unique<RawClient>();
        client(2).open(port(9));
        client(2).send(record("connect2" + bobTicket, 2));
        client(2).send(record("sHi", 2));
        QTRY_COMPARE_WITH_TIMEOUT(client(1).messages.size(), 1, kWaitMs);
        QCOMPARE(client(1).messages[0], record("sHi", 2));
        QCOMPARE(s.tables().dropped(9), 0);
    }
};

VEXLAR_REGISTER_TEST(TestTourTables)
#include "test_tour_tables.moc"

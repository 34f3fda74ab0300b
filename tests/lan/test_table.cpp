// The LAN table over the in-process transport: joining and the roster on the wire, names turned on every
// client, relaying by sender, and everything that ends the table (a peer that leaves, a peer that sends what
// does not fit).
#include "lan_fixtures.h"

#include <QSignalSpy>
#include <QTest>

using namespace vexlar;
using namespace vexlar::lan;
using namespace vexlar::test;

namespace {

const char* const kClientNames[] = {"Ann", "Bob", "Cy"};

QByteArray dealBytes(std::uint64_t seed) {
    Random r(seed);
    return QByteArray::fromStdString(formatDealMessage({shuffleDeck(r), false}));
}

// A host and raw clients seated at it in joining order.
struct SeatedTable {
    explicit SeatedTable(int clients) {
        if (host.link.listenOnAnyPort(QStringLiteral("Host")))
            qFatal("cannot listen");
        for (int i = 0; i < clients; ++i)
            join(kClientNames[i]);
    }
    RawPeer& connect() {
        peers.push_back(std::make_unique<RawPeer>(transport, host.link.port()));
        RawPeer& peer = *peers.back();
        if (!settle([&] { return peer.connected; }))
            qFatal("no connection");
        return peer;
    }
    RawPeer& join(const char* name) {
        RawPeer& peer = connect();
        peer.send(joinRequest(name));
        if (!settle([&] { return !peer.bytes.isEmpty(); }))
            qFatal("no seat for %s", name);
        return peer;
    }
    // The seated clients' bytes from here on.
    void forget() {
        for (auto& p : peers)
            p->bytes.clear();
    }
    // Starts the game and begins deal 1 (its first seat is the host's seat 2, network seat 2).
    void beginFirstDeal() {
        QVERIFY(host.link.startGame(player("Host")));
        host.engine.button7();
        drainEvents();
        forget();
    }

    InProcessTransport transport;
    HostProgram host{transport, 11};
    std::vector<std::unique_ptr<RawPeer>> peers;
    QSignalSpy lost{&host.link, &LanHost::peerLost};
    QSignalSpy joined{&host.link, &LanHost::clientJoined};
    QSignalSpy chat{&host.link, &LanHost::chatLine};
};

PeerLoss lossAt(const QSignalSpy& spy, int i = 0) {
    return spy.at(i).at(0).value<PeerLoss>();
}

// A client joined to a host the test plays by hand, seated at network seat 2 of one client.
struct HandHost {
    HandHost() {
        QVERIFY(!client.link.connectToHost(QStringLiteral("127.0.0.1"), host.port(), player("Ann")));
        QVERIFY(settle([&] { return host.bytes == joinRequest("Ann"); }));
        host.send("connect2+2HostAnn PC  PC  ");
        QVERIFY(settle([&] { return client.link.phase() == NetPhase::Seated; }));
    }
    void firstDeal() {
        host.send(dealBytes(3));
        host.send("hbegin1");
        QVERIFY(settle([&] { return client.st().beginState == 2; }));
    }

    InProcessTransport transport;
    RawHost host{transport};
    ClientProgram client{transport, 21};
    QSignalSpy lost{&client.link, &LanClient::hostLost};
    QSignalSpy failed{&client.link, &LanClient::connectionFailed};
};

} // namespace

class TestTable : public QObject {
    Q_OBJECT

private slots:
    // The bytes each client reads while one, two or three join: its seat assignment, then a roster update
    // for every later join, with the names in network-seat order.
    void joiningOnTheWire_data() {
        QTest::addColumn<int>("clients");
        QTest::addColumn<QList<QByteArray>>("expected"); // per client, its messages joined by "|"
        const QByteArray a1 = "connect2+2HostAnn PC  PC  ";
        const QByteArray a2 = "connect2+3HostAnn Bob PC  ";
        const QByteArray a3 = "connect2+4HostAnn Bob Cy  ";
        const QByteArray r2 = "connect3+HostAnn Bob PC  ";
        const QByteArray r3 = "connect4+HostAnn Bob Cy  ";
        QTest::newRow("one client") << 1 << QList<QByteArray>{a1};
        QTest::newRow("two clients") << 2 << QList<QByteArray>{a1 + "|" + r2, a2};
        QTest::newRow("three clients") << 3 << QList<QByteArray>{a1 + "|" + r2 + "|" + r3, a2 + "|" + r3, a3};
    }
    void joiningOnTheWire() {
        QFETCH(int, clients);
        QFETCH(QList<QByteArray>, expected);
        SeatedTable table(clients);
        drainEvents();
        for (int i = 0; i < clients; ++i) {
            QCOMPARE(table.peers[std::size_t(i)]->messages(), expected[i].split('|'));
            QCOMPARE(table.joined.at(i).at(0).toInt(), i + 2);
            QCOMPARE(table.joined.at(i).at(1).toString(),
                     QString::fromLatin1(kClientNames[i]).leftJustified(4));
        }
        QCOMPARE(table.host.link.netClientCount(), clients - 1);
        // On the host the first client sits at the top, the second on the left, the third on the right.
        const PerSeat<std::string> names = table.host.link.seatNames();
        QCOMPARE(names[2], std::string("Ann "));
        QCOMPARE(names[1], std::string(clients >= 2 ? "Bob " : "PC  "));
        QCOMPARE(names[3], std::string(clients >= 3 ? "Cy  " : "PC  "));
        QCOMPARE(names[4], std::string("Host"));
        QVERIFY(table.lost.isEmpty());
    }

    // Requests of another game, a fourth client and programs that never join get no answer; the first deal
    // closes the joining and their connections.
    void joinsWithoutAnswer() {
        SeatedTable table(0);
        RawPeer& otherGame = table.connect();
        otherGame.send("qiv7025connect1Ann ");
        for (const char* name : kClientNames)
            table.join(name);
        RawPeer& fourth = table.connect();
        fourth.send(joinRequest("Dan"));
        RawPeer& silent = table.connect();
        drainEvents();
        QCOMPARE(table.host.link.clientCount(), 3);

        QVERIFY(table.host.link.startGame(player("Host")));
        QVERIFY(settle([&] { return otherGame.closed && fourth.closed && silent.closed; }));
        for (RawPeer* nobody : {&otherGame, &fourth, &silent})
            QVERIFY(nobody->bytes.isEmpty());
        for (std::size_t i = 1; i <= 3; ++i) // the seated clients
            QVERIFY(settle([&] { return table.peers[i]->messages().last().startsWith('b'); }));
        QCOMPARE(table.host.link.phase(), NetPhase::Playing);

        // Joining is over: nobody is listening.
        RawPeer late(table.transport, table.host.link.port());
        QVERIFY(settle([&] { return late.failed || late.closed; }));
        QVERIFY(table.lost.isEmpty());
    }

    // A join under a name the start dialog never gives (a control character, only blanks) is not answered,
    // and the seats stay free for real players.
    void joinUnderNoNameIsNotAnswered_data() {
        QTest::addColumn<QByteArray>("name");
        QTest::newRow("line feed") << QByteArray("An\nn");
        QTest::newRow("carriage return and line feed") << QByteArray("A\r\nn");
        QTest::newRow("blanks") << QByteArray("    ");
    }
    void joinUnderNoNameIsNotAnswered() {
        QFETCH(QByteArray, name);
        SeatedTable table(0);
        RawPeer& bad = table.connect();
        bad.send("qiv6925connect1" + name);
        RawPeer& good = table.join("Ann");
        drainEvents();
        QVERIFY(bad.bytes.isEmpty());
        QCOMPARE(table.host.link.clientCount(), 1);
        QCOMPARE(good.messages(), QList<QByteArray>{"connect2+2HostAnn PC  PC  "});
    }

    // A connection that does not join in time is closed, however it trickles bytes; one that joined stays.
    void slowJoinersAreClosed() {
        SeatedTable table(0);
        table.host.link.setJoinTimeout(std::chrono::milliseconds(300));
        RawPeer& silent = table.connect();
        RawPeer& trickle = table.connect();
        RawPeer& seated = table.join("Ann");
        int sent = 0;
        QVERIFY(settle(
            [&] {
                // One byte of a join request at a time, never the whole of it.
                if (!trickle.closed && sent < 18)
                    trickle.send(joinRequest("Bob").mid(sent++, 1));
                QTest::qWait(20);
                return silent.closed && trickle.closed;
            },
            10000));
        QVERIFY(silent.bytes.isEmpty());
        QVERIFY(trickle.bytes.isEmpty());
        drainEvents();
        QVERIFY(!seated.closed);
        QCOMPARE(table.host.link.clientCount(), 1);
        QVERIFY(table.lost.isEmpty());
        // The seats left are still open to players.
        table.join("Bob");
        QCOMPARE(table.host.link.clientCount(), 2);
    }

    // Connections that never join cannot fill the host: a newcomer takes the place of the one that waited
    // longest and can join at once.
    void idleConnectionsDoNotKeepPlayersOut() {
        SeatedTable table(0);
        std::vector<RawPeer*> idle;
        for (int i = 0; i < 8; ++i)
            idle.push_back(&table.connect());
        RawPeer& ann = table.connect();
        ann.send(joinRequest("Ann"));
        QVERIFY(settle([&] { return !ann.bytes.isEmpty(); }));
        QCOMPARE(ann.messages(), QList<QByteArray>{"connect2+2HostAnn PC  PC  "});
        QVERIFY(settle([&] { return idle.front()->closed; }));
        drainEvents();
        for (std::size_t i = 1; i < idle.size(); ++i)
            QVERIFY(!idle[i]->closed);
        QVERIFY(!ann.closed);
    }

    // Every client's engine gets the roster turned so that its own name is at seat 4.
    void namesTurnedOnEveryClient_data() {
        QTest::addColumn<int>("clients");
        QTest::addColumn<QStringList>("seatsOfAnn"); // seat 1..4 on the first client
        QTest::addColumn<QStringList>("seatsOfBob");
        QTest::addColumn<QStringList>("seatsOfCy");
        QTest::newRow("one client") << 1 << QStringList{"PC  ", "Host", "PC  ", "Ann "} << QStringList{}
                                    << QStringList{};
        QTest::newRow("three clients")
            << 3 << QStringList{"Cy  ", "Host", "Bob ", "Ann "} << QStringList{"Ann ", "Cy  ", "Host", "Bob "}
            << QStringList{"Host", "Bob ", "Ann ", "Cy  "};
    }
    void namesTurnedOnEveryClient() {
        QFETCH(int, clients);
        QFETCH(QStringList, seatsOfAnn);
        QFETCH(QStringList, seatsOfBob);
        QFETCH(QStringList, seatsOfCy);
        const QList<QStringList> expected{seatsOfAnn, seatsOfBob, seatsOfCy};

        InProcessTransport transport;
        HostProgram host(transport, 1);
        QVERIFY(!host.link.listenOnAnyPort(QStringLiteral("Host")));
        std::vector<std::unique_ptr<ClientProgram>> programs;
        std::vector<std::unique_ptr<QSignalSpy>> rosters;
        for (int i = 0; i < clients; ++i) {
            programs.push_back(std::make_unique<ClientProgram>(transport, 30 + i));
            ClientProgram& c = *programs.back();
            rosters.push_back(std::make_unique<QSignalSpy>(&c.link, &LanClient::rosterChanged));
            QSignalSpy seated(&c.link, &LanClient::seated);
            QVERIFY(!c.link.connectToHost(QStringLiteral("127.0.0.1"), host.link.port(),
                                          player(kClientNames[i])));
            QVERIFY(settle([&] { return !seated.isEmpty(); }));
            QCOMPARE(seated.at(0).at(0).toInt(), i + 2);
        }
        drainEvents();
        for (int i = 0; i < clients; ++i) {
            const ClientProgram& c = *programs[std::size_t(i)];
            QCOMPARE(c.link.netSeat(), i + 2);
            QCOMPARE(c.link.netClientCount(), clients - 1);
            // Each earlier client heard of every later join.
            QCOMPARE(int(rosters[std::size_t(i)]->size()), clients - 1 - i);
            // The engine's game started with the turned names and waits for the host's first deal.
            QVERIFY(c.st().gameActive);
            QVERIFY(c.link.awaitingFirstDeal());
            QCOMPARE(c.engine.setup().mode, TableMode::LanClient);
            QCOMPARE(c.engine.setup().netSeat, i + 2);
            for (Seat s = 1; s <= kSeatCount; ++s)
                QCOMPARE(QString::fromStdString(c.st().seatNames[s]), expected[i][s - 1]);
        }
    }

    // Each client's decisions and chat lines go to the other clients, never back to it; the host's own go to
    // every client. A unit and a chat line in one read are each passed on once.
    void relayBySender() {
        SeatedTable table(3);
        table.beginFirstDeal();
        RawPeer& ann = *table.peers[0]; // network seat 2: the host's seat 2, which orders first in deal 1
        RawPeer& bob = *table.peers[1]; // network seat 3: the host's seat 1
        RawPeer& cy = *table.peers[2];  // network seat 4: the host's seat 3
        const TableState& st = table.host.st();

        ann.send("htake02s2hi");
        QVERIFY(settle([&] { return st.phase == GamePhase::Order3; }));
        cy.send("htake14");
        QVERIFY(settle([&] { return st.phase == GamePhase::Order4; }));
        table.host.engine.tick(); // the person orders
        QCOMPARE(st.phase, GamePhase::Order1);
        bob.send("htake03");
        QVERIFY(settle([&] { return st.phase == GamePhase::Play2; }));
        drainEvents();

        const QByteArray hostOrder = "htake" + QByteArray::number(st.orders[4]) + "1";
        QCOMPARE(ann.messages(), (QList<QByteArray>{"htake14", hostOrder, "htake03"}));
        QCOMPARE(bob.messages(), (QList<QByteArray>{"htake02", "s2hi", "htake14", hostOrder}));
        QCOMPARE(cy.messages(), (QList<QByteArray>{"htake02", "s2hi", hostOrder, "htake03"}));
        QCOMPARE(st.orders, (PerSeat<int>{0, 0, 1, st.orders[4]}));
        QCOMPARE(table.chat.size(), 1);
        QCOMPARE(table.chat.at(0), (QVariantList{2, QStringLiteral("hi"), true}));

        // The host's own chat line: its first 15 characters, to everybody.
        table.forget();
        QCOMPARE(table.host.link.sendChat(QStringLiteral("hello everybody at the table")),
                 QStringLiteral("hello everybody"));
        drainEvents();
        for (const auto& peer : table.peers)
            QCOMPARE(peer->messages(), QList<QByteArray>{"s1hello everybody"});
        QCOMPARE(table.chat.at(1), (QVariantList{1, QStringLiteral("hello everybody"), false}));
        QVERIFY(table.lost.isEmpty());
    }

    // Deal 1 has begun and network seat 2 is to order. Whatever a client sends that does not fit the
    // protocol or the moment ends the table: nothing is applied or passed on, the other clients get the
    // abort notice and every connection closes.
    void misfitsEndTheTable_data() {
        QTest::addColumn<int>("sender"); // index of the client: 0 is network seat 2
        QTest::addColumn<QByteArray>("bytes");
        QTest::newRow("garbage") << 0 << QByteArray("xyz");
        QTest::newRow("unknown unit") << 0 << QByteArray("hjump12");
        QTest::newRow("unit naming another seat") << 0 << QByteArray("htake03");
        QTest::newRow("begin from a client") << 0 << QByteArray("hbegin2");
        QTest::newRow("collect from a client") << 0 << QByteArray("hslits2");
        QTest::newRow("order above the cards dealt") << 0 << QByteArray("htake22");
        QTest::newRow("card while ordering") << 0 << QByteArray("hhods12");
        QTest::newRow("order out of turn") << 1 << QByteArray("htake03");
        QTest::newRow("chat under another seat") << 0 << QByteArray("s3hi");
        QTest::newRow("over-long chat") << 2 << "s4" + QByteArray(20, 'x');
        QTest::newRow("deal sent to the host") << 0 << dealBytes(5);
        QTest::newRow("good order, then garbage") << 0 << QByteArray("htake02zz");
    }
    void misfitsEndTheTable() {
        QFETCH(int, sender);
        QFETCH(QByteArray, bytes);
        SeatedTable table(3);
        table.beginFirstDeal();
        const bool firstIsGood = bytes.startsWith("htake02");
        const TableState before = table.host.st();

        table.peers[std::size_t(sender)]->send(bytes);
        QVERIFY(settle([&] { return !table.lost.isEmpty(); }));
        QVERIFY(settle([&] {
            return std::all_of(table.peers.begin(), table.peers.end(),
                               [](const auto& p) { return p->closed; });
        }));
        QCOMPARE(table.lost.size(), 1);
        QCOMPARE(lossAt(table.lost).cause, PeerLoss::Cause::InvalidMessage);
        QCOMPARE(lossAt(table.lost).netSeat, sender + 2);
        QVERIFY(!lossAt(table.lost).detail.isEmpty());
        QCOMPARE(table.host.link.phase(), NetPhase::Idle);
        if (!firstIsGood)
            QCOMPARE(table.host.st(), before);
        for (int i = 0; i < 3; ++i) {
            if (i == sender)
                continue;
            const QList<QByteArray> expected =
                firstIsGood ? QList<QByteArray>{"htake02", "abort"} : QList<QByteArray>{"abort"};
            QCOMPARE(table.peers[std::size_t(i)]->messages(), expected);
        }
    }

    // A seated client that leaves ends the table, before the first deal as during the game; a program that
    // never joined leaves unnoticed.
    void leavingEndsTheTable_data() {
        QTest::addColumn<bool>("started");
        QTest::newRow("before the first deal") << false;
        QTest::newRow("during the game") << true;
    }
    void leavingEndsTheTable() {
        QFETCH(bool, started);
        SeatedTable table(2);
        RawPeer& stranger = table.connect();
        stranger.close();
        drainEvents();
        QVERIFY(table.lost.isEmpty());
        if (started)
            table.beginFirstDeal();
        table.forget();

        table.peers[0]->close();
        QVERIFY(settle([&] { return !table.lost.isEmpty() && table.peers[1]->closed; }));
        QCOMPARE(lossAt(table.lost).cause, PeerLoss::Cause::Disconnected);
        QCOMPARE(lossAt(table.lost).netSeat, 2);
        QCOMPARE(table.peers[1]->messages(), QList<QByteArray>{"abort"});
        QCOMPARE(table.host.link.phase(), NetPhase::Idle);
        drainEvents();
        QCOMPARE(table.lost.size(), 1);
    }

    // The client checks what the host sends just as strictly; a misfit closes the connection, reported
    // once, and changes nothing in its game.
    void clientRefusesMisfits_data() {
        QTest::addColumn<bool>("dealt"); // after the first deal (network seat 2 is to order)
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<int>("cause");
        const int invalid = int(PeerLoss::Cause::InvalidMessage);
        QByteArray twice = dealBytes(4);
        twice.replace(3, 2, twice.mid(1, 2));
        twice[50] = twice[49];
        QTest::newRow("unit before the first deal") << false << QByteArray("hbegin1") << invalid;
        QTest::newRow("second seat assignment")
            << false << QByteArray("connect2+3HostAnn Bob PC  ") << invalid;
        QTest::newRow("roster update twice")
            << false << QByteArray("connect3+HostAnn PC  PC  connect3+HostAnn PC  PC  ") << invalid;
        QTest::newRow("roster update naming a seat with a line feed")
            << false << QByteArray("connect3+HostAnn B\nb PC  ") << invalid;
        QTest::newRow("deal with a card twice") << false << twice << invalid;
        QTest::newRow("chat from an empty seat") << false << QByteArray("s3hi") << invalid;
        QTest::newRow("chat under its own seat") << false << QByteArray("s2hi") << invalid;
        QTest::newRow("garbage") << false << QByteArray("zz") << invalid;
        QTest::newRow("abort while seated") << false << QByteArray("abort") << int(PeerLoss::Cause::Aborted);
        QTest::newRow("order while the person orders") << true << QByteArray("htake01") << invalid;
        QTest::newRow("unit of its own seat") << true << QByteArray("htake02") << invalid;
        QTest::newRow("begin from an empty seat") << true << QByteArray("hbegin3") << invalid;
        QTest::newRow("collect with no trick") << true << QByteArray("hslits1") << invalid;
        QTest::newRow("deal in the middle of a deal") << true << dealBytes(9) << invalid;
        QTest::newRow("abort during the game")
            << true << QByteArray("abort") << int(PeerLoss::Cause::Aborted);
        QTest::newRow("host leaves") << true << QByteArray() << int(PeerLoss::Cause::Disconnected);
    }
    void clientRefusesMisfits() {
        QFETCH(bool, dealt);
        QFETCH(QByteArray, bytes);
        QFETCH(int, cause);
        HandHost table;
        if (dealt)
            table.firstDeal();
        const TableState before = table.client.st();

        if (bytes.isEmpty())
            table.host.connection->close();
        else
            table.host.send(bytes);
        QVERIFY(settle([&] { return !table.lost.isEmpty(); }));
        QCOMPARE(int(lossAt(table.lost).cause), cause);
        QCOMPARE(lossAt(table.lost).netSeat, 1);
        QCOMPARE(table.client.link.phase(), NetPhase::Idle);
        QCOMPARE(table.client.st(), before);
        QVERIFY(table.failed.isEmpty());
        if (!bytes.isEmpty())
            QVERIFY(settle([&] { return table.host.closed; }));
        drainEvents();
        QCOMPARE(table.lost.size(), 1);
    }

    // Before it is seated a client has no table to lose: no host, a host that closes, or one that answers
    // something else, is a failed connection.
    void clientConnectionFails_data() {
        QTest::addColumn<int>("how"); // 0 nobody listens, 1 the host closes, 2 the host answers garbage
        QTest::newRow("nobody listens") << 0;
        QTest::newRow("host closes") << 1;
        QTest::newRow("host answers garbage") << 2;
    }
    void clientConnectionFails() {
        QFETCH(int, how);
        InProcessTransport transport;
        ClientProgram client(transport, 5);
        QSignalSpy failed(&client.link, &LanClient::connectionFailed);
        QSignalSpy lost(&client.link, &LanClient::hostLost);
        RawHost host(transport);
        const quint16 port = how == 0 ? quint16(host.port() + 1) : host.port();
        QVERIFY(!client.link.connectToHost(QStringLiteral("127.0.0.1"), port, player("Ann")));
        QVERIFY(client.link.joinFailed()); // the wait window says so from its first second
        if (how > 0) {
            QVERIFY(settle([&] { return !host.bytes.isEmpty(); }));
            if (how == 1)
                host.connection->close();
            else
                host.send("garbage!");
        }
        QVERIFY(settle([&] { return !failed.isEmpty(); }));
        QVERIFY(client.link.joinFailed());
        QCOMPARE(client.link.phase(), NetPhase::Joining); // until the person cancels
        QVERIFY(!client.st().gameActive);
        drainEvents();
        QCOMPARE(failed.size(), 1);
        QVERIFY(lost.isEmpty());
    }

    void startDialogErrors() {
        InProcessTransport transport;
        LanHost host(transport);
        for (int port : {0, -1, 65536}) {
            const auto error = host.listen(port, QStringLiteral("Host"));
            QVERIFY(error);
            QCOMPARE(error->phraseRow, 78);
        }
        QVERIFY(!host.listen(25666, QStringLiteral("Host")));
        LanHost second(transport);
        const auto taken = second.listen(25666, QStringLiteral("Host"));
        QVERIFY(taken);
        QCOMPARE(taken->kind, LanError::Kind::ListenFailed);
        QVERIFY(!taken->detail.isEmpty());

        LanClient client(transport);
        QCOMPARE(client.connectToHost(QStringLiteral("1.2.3.4."), 25666, player("Ann"))->phraseRow, 77);
        QCOMPARE(client.connectToHost(QStringLiteral("1.2.3.4"), 0, player("Ann"))->phraseRow, 78);
        QCOMPARE(client.phase(), NetPhase::Idle);
    }
};

QTEST_GUILESS_MAIN(TestTable)
#include "test_table.moc"

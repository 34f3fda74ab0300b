// Whole games at a LAN table: a host and one to three clients, each a program with its own engine, play 16
// deals through the real LanHost and LanClient, over the in-process transport (with reads as sent, joined
// or cut small) and over TCP on 127.0.0.1. Every program must see the same orders, tricks and totals in
// every deal, every chat line must reach every other program, and nobody may see the table break.
#include "lan_fixtures.h"

#include <QElapsedTimer>
#include <QSignalSpy>
#include <QTest>
#include <QThread>

using namespace vexlar;
using namespace vexlar::lan;
using namespace vexlar::test;

namespace {

enum class Wire { InProcess, JoinedReads, SmallReads, Tcp };

// One deal as a program saw it, by network seat so that the programs can be compared.
struct DealSeen {
    int dealNo = 0;
    PerSeat<int> orders;
    PerSeat<int> tricks;
    PerSeat<int> totals;
    PerSeat<Hand> dealt;
    friend bool operator==(const DealSeen&, const DealSeen&) = default;
};

// What the test needs of a program, host or client alike.
struct Program {
    Program(int seat, Engine& e, QuietView& v, std::function<void()> stepFn,
            std::function<QString(const QString&)> chatFn, std::function<void()> closeFn)
        : netSeat(seat)
        , engine(&e)
        , view(&v)
        , step(std::move(stepFn))
        , chat(std::move(chatFn))
        , close(std::move(closeFn)) {}

    int netSeat;
    Engine* engine;
    QuietView* view;
    std::function<void()> step;
    std::function<QString(const QString&)> chat;
    std::function<void()> close;
    std::vector<DealSeen> deals;
    QStringList chatSent;     // "seat:text"
    QStringList chatReceived; // "seat:text"
    bool closed = false;      // it left the table
};

DealSeen seen(const TableState& st, int ownNetSeat) {
    DealSeen d;
    d.dealNo = st.dealNo;
    for (int net = 1; net <= kSeatCount; ++net) {
        const Seat local = localSeatOfNetSeat(ownNetSeat, net);
        d.orders[net] = st.orders[local];
        d.tricks[net] = st.tricks[local];
        d.totals[net] = st.totalScore[local];
        d.dealt[net] = st.dealtHands[local];
    }
    return d;
}

} // namespace

class TestGames : public QObject {
    Q_OBJECT

private slots:
    void wholeGames_data() {
        QTest::addColumn<int>("wire");
        QTest::addColumn<int>("clients");
        QTest::addColumn<bool>("chat");
        const struct {
            const char* name;
            Wire wire;
            bool chat;
        } wires[] = {
            {"in-process", Wire::InProcess, true},
            {"in-process, joined reads", Wire::JoinedReads, true},
            {"in-process, reads of 5 bytes", Wire::SmallReads, false}, // a chat line needs its read whole
            {"tcp", Wire::Tcp, true},
        };
        for (const auto& w : wires)
            for (int clients = 1; clients <= 3; ++clients)
                QTest::addRow("%s, %d client%s", w.name, clients, clients > 1 ? "s" : "")
                    << int(w.wire) << clients << w.chat;
    }
    void wholeGames() {
        QFETCH(int, wire);
        QFETCH(int, clients);
        QFETCH(bool, chat);

        std::unique_ptr<Transport> transport;
        if (Wire(wire) == Wire::Tcp) {
            transport = std::make_unique<TcpTransport>();
        } else {
            auto inProcess = std::make_unique<InProcessTransport>();
            if (Wire(wire) == Wire::JoinedReads)
                inProcess->setReads({0, true});
            if (Wire(wire) == Wire::SmallReads)
                inProcess->setReads({5, false});
            transport = std::move(inProcess);
        }

        const std::uint64_t seed = 1000 + std::uint64_t(wire * 10 + clients);
        HostProgram host(*transport, seed);
        QSignalSpy hostLost(&host.link, &LanHost::peerLost);
        QVERIFY(!host.link.listenOnAnyPort(QStringLiteral("Host")));
        QVERIFY(host.link.port() != 0);

        std::vector<std::unique_ptr<ClientProgram>> guests;
        std::vector<std::unique_ptr<QSignalSpy>> spies; // hostLost and connectionFailed of every client
        const char* const names[] = {"Ann", "Bob", "Cy"};
        for (int i = 0; i < clients; ++i) {
            guests.push_back(std::make_unique<ClientProgram>(*transport, seed + 1 + std::uint64_t(i)));
            ClientProgram& c = *guests.back();
            spies.push_back(std::make_unique<QSignalSpy>(&c.link, &LanClient::hostLost));
            spies.push_back(std::make_unique<QSignalSpy>(&c.link, &LanClient::connectionFailed));
            QVERIFY(!c.link.connectToHost(QStringLiteral("127.0.0.1"), host.link.port(), player(names[i])));
            QVERIFY(settle(
                [&] { return c.link.phase() == NetPhase::Seated && host.link.clientCount() == i + 1; }));
        }
        QVERIFY(settle([&] {
            return std::all_of(guests.begin(), guests.end(),
                               [&](const auto& c) { return c->link.netClientCount() == clients - 1; });
        }));

        // The programs, alike from here on.
        std::vector<Program> programs;
        programs.reserve(std::size_t(clients) + 1);
        programs.emplace_back(
            1, host.engine, host.view, [&] { host.step(); },
            [&](const QString& t) { return host.link.sendChat(t); }, [&] { host.link.close(); });
        QObject::connect(&host.link, &LanHost::chatLine, [&](int seat, const QString& text, bool incoming) {
            if (incoming)
                programs[0].chatReceived << QStringLiteral("%1:%2").arg(seat).arg(text);
        });
        for (int i = 0; i < clients; ++i) {
            ClientProgram& c = *guests[std::size_t(i)];
            programs.emplace_back(
                c.link.netSeat(), c.engine, c.view, [&c] { c.step(); },
                [&c](const QString& t) { return c.link.sendChat(t); }, [&c] { c.link.close(); });
        }
        for (int i = 0; i < clients; ++i)
            QObject::connect(&guests[std::size_t(i)]->link, &LanClient::chatLine,
                             [&programs, i](int seat, const QString& text, bool incoming) {
                                 if (incoming)
                                     programs[std::size_t(i + 1)].chatReceived
                                         << QStringLiteral("%1:%2").arg(seat).arg(text);
                             });

        QVERIFY(host.link.startGame(player("Host")));
        QCOMPARE(host.engine.setup().netClientCount, clients);

        QElapsedTimer clock;
        clock.start();
        auto finished = [&] {
            return std::all_of(programs.begin(), programs.end(),
                               [](const auto& p) { return p.view->finishedGames == 1; });
        };
        // The window closes its connections when the person leaves the finished game. Whoever leaves first,
        // the others must not take it for an interrupted game.
        const bool hostLeavesFirst = clients != 2;
        while (!finished() && clock.elapsed() < 20000) {
            QCoreApplication::processEvents();
            for (Program& p : programs) {
                const TableState& st = p.engine->state();
                // Every program says something in every deal just before its person orders (so that its
                // order follows the chat line at once). The turns keep the lines of different programs
                // apart: two chat lines joined in one read could not be told apart.
                if (chat && st.gameActive && st.phase == GamePhase::Order4 && st.humanMustOrder &&
                    p.engine->turnTimerRunning() && p.chatSent.size() < st.dealNo) {
                    const QString text = QStringLiteral("deal %1 from %2").arg(st.dealNo).arg(p.netSeat);
                    QCOMPARE(p.chat(text), text.left(kChatTextLimit));
                    p.chatSent << QStringLiteral("%1:%2").arg(p.netSeat).arg(text.left(kChatTextLimit));
                }
                p.step();
                const bool scored = st.phase == GamePhase::DealScored || st.phase == GamePhase::GameOver;
                if (scored && (p.deals.empty() || p.deals.back().dealNo != st.dealNo))
                    p.deals.push_back(seen(st, p.netSeat));
                if (!p.closed && p.view->finishedGames == 1 && (p.netSeat == 1) == hostLeavesFirst) {
                    p.close();
                    p.closed = true;
                }
            }
            if (Wire(wire) == Wire::Tcp)
                QThread::usleep(50);
        }
        if (hostLeavesFirst)
            QVERIFY(settle([&] {
                return std::all_of(guests.begin(), guests.end(),
                                   [](const auto& c) { return c->link.phase() == NetPhase::Idle; });
            }));
        else // the host has seen every client go
            QVERIFY(settle([&] { return host.link.openConnections() == 0; }));
        QCOMPARE(host.link.phase(), hostLeavesFirst ? NetPhase::Idle : NetPhase::Playing);
        for (Program& p : programs)
            p.close();
        drainEvents();
        QVERIFY2(
            finished(),
            qPrintable(
                QStringLiteral("stuck at deal %1 phase %2").arg(host.st().dealNo).arg(int(host.st().phase))));

        const std::vector<DealSeen>& hostDeals = programs[0].deals;
        QCOMPARE(int(hostDeals.size()), kDealsPerGame);
        int sum = 0;
        for (int t : hostDeals.back().totals)
            sum += t;
        QCOMPARE(sum, 0);
        QVERIFY(hostLost.isEmpty());
        for (const auto& spy : spies)
            QVERIFY(spy->isEmpty());
        for (std::size_t i = 1; i < programs.size(); ++i) {
            QCOMPARE(int(programs[i].deals.size()), kDealsPerGame);
            for (std::size_t d = 0; d < hostDeals.size(); ++d)
                if (!(programs[i].deals[d] == hostDeals[d]))
                    QFAIL(qPrintable(QStringLiteral("network seat %1 saw deal %2 otherwise")
                                         .arg(programs[i].netSeat)
                                         .arg(d + 1)));
            QCOMPARE(programs[i].view->abandonedGames, 0);
        }
        // Every program read every other program's chat lines, each once.
        for (const Program& p : programs) {
            QStringList expected;
            for (const Program& other : programs)
                if (&other != &p)
                    expected << other.chatSent;
            QStringList received = p.chatReceived;
            expected.sort();
            received.sort();
            QCOMPARE(received, expected);
            QCOMPARE(int(p.chatSent.size()), chat ? kDealsPerGame : 0);
        }
    }
};

QTEST_GUILESS_MAIN(TestGames)
#include "test_games.moc"

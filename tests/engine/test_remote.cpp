// The messages between programs at a shared table, and the engine's handling of remote inputs: a LAN host and
// a client, connected through in-process mailboxes, play the same game; bad inputs are refused untouched.
#include "ai/scripted_player.h"
#include "engine/headless.h"
#include "fixtures.h"
#include "test_registry.h"

#include <functional>
#include <variant>

using namespace vexlar;
using namespace vexlar::test;

namespace {

// One program at a LAN table: its engine, its view and its outgoing mail.
struct Program {
    Program(TableSetup setup, std::uint64_t seed, int orderAnswer)
        : random(seed)
        , link(setup.netSeat) {
        view.orderAnswer = orderAnswer;
        engine.startGame(setup, PlayerRecord{"P" + std::to_string(setup.netSeat), 0, 0, 0, false});
    }
    const TableState& st() const { return engine.state(); }

    RecordingView view;
    Random random;
    FixedPlayer computer;
    ScriptedPlayer person;
    MailboxLink link;
    Engine engine{view, computer, random, &link};
};

// Hands a message read from the wire to an engine, as the LAN layer does.
InputResult deliver(Engine& engine, const std::string& bytes) {
    if (bytes.front() == 'b') {
        const auto deal = parseDealMessage(bytes);
        if (const auto* error = std::get_if<WireError>(&deal))
            return InputResult::rejected(error->message);
        return engine.remoteDeal(std::get<DealMessage>(deal));
    }
    const auto unit = parseActionUnit(bytes);
    if (const auto* error = std::get_if<WireError>(&unit))
        return InputResult::rejected(error->message);
    return engine.remoteAction(std::get<ActionUnit>(unit).action);
}

// A host and its one client (network seat 2, the host's top seat). Messages travel between steps, as socket
// events arrive between timer ticks.
struct LanPair {
    explicit LanPair(std::uint64_t seed)
        : host({TableMode::LanHost, 1, 1}, seed, 1)
        , client({TableMode::LanClient, 2, 0}, seed + 1000, 2) {}

    void exchange() {
        for (auto [from, to] : {std::pair{&host, &client}, std::pair{&client, &host}}) {
            auto mail = std::move(from->link.outbox);
            from->link.outbox.clear();
            for (const std::string& m : mail) {
                const InputResult r = deliver(to->engine, m);
                if (r.status == InputStatus::Rejected)
                    rejected.push_back(r.reason);
            }
        }
    }
    void step() {
        exchange();
        if (host.st().gameActive)
            autoplayStep(host.engine, host.person);
        exchange();
        if (client.st().gameActive && !(holdClient && holdClient()))
            autoplayStep(client.engine, client.person);
    }
    template <class Pred> bool runUntil(Pred done, int limit = 20000) {
        for (int i = 0; i < limit && !done(); ++i)
            step();
        return done();
    }

    Program host;
    Program client;
    std::vector<std::string> rejected;
    std::function<bool()> holdClient; // while it holds, the client's person does nothing
};

Deck seededDeck(std::uint64_t seed) {
    Random r(seed);
    return shuffleDeck(r);
}

} // namespace

class TestRemote : public QObject {
    Q_OBJECT

private slots:
    void dealMessageRoundTrip() {
        const DealMessage deal{seededDeck(3), true};
        const std::string bytes = formatDealMessage(deal);
        QCOMPARE(bytes.size(), kDealMessageSize);
        QCOMPARE(bytes.substr(0, 3), "b" + deal.deck[0].code());
        QCOMPARE(bytes[49], char('0' + deal.deck[0].rankValue()));
        QCOMPARE(static_cast<unsigned char>(bytes[73]), 0xC8); // И: dark deals count double
        const auto parsed = parseDealMessage(bytes);
        QVERIFY(std::holds_alternative<DealMessage>(parsed));
        QCOMPARE(std::get<DealMessage>(parsed).deck, deal.deck);
        QVERIFY(std::get<DealMessage>(parsed).doubleDarkScore);
    }

    void badDealMessages_data() {
        QTest::addColumn<QByteArray>("bytes");
        const QByteArray good = QByteArray::fromStdString(formatDealMessage({seededDeck(4), false}));
        QByteArray twice = good;
        twice.replace(3, 2, good.mid(1, 2)); // the second card repeats the first
        twice[50] = twice[49];
        QByteArray badDigit = good;
        badDigit[49] = badDigit[49] == '6' ? '1' : char(badDigit[49] + 1);
        QByteArray badLetter = good;
        badLetter[73] = 'x';
        QByteArray notACard = good;
        notACard[1] = 'z';
        QTest::newRow("short") << good.left(73);
        QTest::newRow("long") << good + "h";
        QTest::newRow("not a deal") << QByteArray("s").append(good.mid(1));
        QTest::newRow("a card twice") << twice;
        QTest::newRow("rank digit does not match") << badDigit;
        QTest::newRow("no dark-doubling letter") << badLetter;
        QTest::newRow("not a card") << notACard;
        QTest::newRow("empty slot in the deck") << QByteArray("b##").append(good.mid(3));
    }
    void badDealMessages() {
        QFETCH(QByteArray, bytes);
        QVERIFY(std::holds_alternative<WireError>(parseDealMessage(bytes.toStdString())));
    }

    void actionUnits_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<int>("kind"); // -1: refused
        QTest::addColumn<int>("value");
        QTest::addColumn<int>("seat");
        QTest::newRow("begin") << QByteArray("hbegin1") << int(ActionKind::Begin) << 0 << 1;
        QTest::newRow("order") << QByteArray("htake52") << int(ActionKind::Order) << 5 << 2;
        QTest::newRow("move") << QByteArray("hhods34") << int(ActionKind::Move) << 3 << 4;
        QTest::newRow("collect") << QByteArray("hslits1") << int(ActionKind::Collect) << 0 << 1;
        QTest::newRow("seat 5") << QByteArray("hbegin5") << -1 << 0 << 0;
        QTest::newRow("order not a digit") << QByteArray("htakex2") << -1 << 0 << 0;
        QTest::newRow("two units at once") << QByteArray("htake31hhods41") << -1 << 0 << 0;
        QTest::newRow("unknown") << QByteArray("hjump12") << -1 << 0 << 0;
    }
    void actionUnits() {
        QFETCH(QByteArray, bytes);
        QFETCH(int, kind);
        QFETCH(int, value);
        QFETCH(int, seat);
        const auto unit = parseActionUnit(bytes.toStdString());
        if (kind < 0) {
            QVERIFY(std::holds_alternative<WireError>(unit));
            return;
        }
        const ActionUnit u = std::get<ActionUnit>(unit);
        QCOMPARE(int(u.action.kind), kind);
        QCOMPARE(u.action.value, value);
        QCOMPARE(u.senderSeat, seat);
        QCOMPARE(QByteArray::fromStdString(formatActionUnit(u)), bytes);
    }

    // Host and client play a whole game through the messages alone and agree on every deal.
    void hostAndClientPlayTheSameGame() {
        LanPair lan(31);
        QCOMPARE(lan.client.view.waitingForServerAt, rotateFromHost(2, kPersonSeat));
        QCOMPARE(lan.client.st().dealNo, 1);
        int checkedDeal = 0;
        bool agreed = true;
        const bool ended = lan.runUntil([&] {
            const TableState& h = lan.host.st();
            const TableState& c = lan.client.st();
            const bool bothScored = h.dealNo == c.dealNo && h.phase == c.phase &&
                                    (h.phase == GamePhase::DealScored || h.phase == GamePhase::GameOver);
            if (bothScored && checkedDeal != h.dealNo) {
                checkedDeal = h.dealNo;
                for (Seat s = 1; s <= kSeatCount; ++s) {
                    const Seat local = rotateFromHost(2, s);
                    agreed = agreed && c.totalScore[local] == h.totalScore[s] &&
                             c.orders[local] == h.orders[s] && c.tricks[local] == h.tricks[s] &&
                             c.dealtHands[local] == h.dealtHands[s];
                }
                agreed = agreed && c.firstSeat == rotateFromHost(2, h.firstSeat);
            }
            return !lan.host.st().gameActive && lan.client.st().phase == GamePhase::GameOver;
        });
        QVERIFY(ended);
        QVERIFY(agreed);
        QCOMPARE(checkedDeal, 16);
        QVERIFY(lan.rejected.empty());
        // The client's person (local seat 4) is the host's seat 2 and ordered 2 whenever he could.
        QCOMPARE(lan.host.st().orders[2], lan.client.st().orders[4]);
        // The host's computer played seats 1 and 3, the client's never played.
        QVERIFY(!lan.host.computer.choices.empty());
        QVERIFY(lan.client.computer.choices.empty());
        QVERIFY(lan.client.computer.queries.empty());
    }

    // Inputs that do not fit the moment are refused and leave the state exactly as it was.
    void refusedInputsChangeNothing() {
        LanPair lan(5);
        Program& c = lan.client;
        // Deal 1 on the client: the person (the host's seat 2) orders first; the host has begun the deal.
        lan.holdClient = [&] { return c.st().dealNo == 1 && c.st().beginState == 2; };
        QVERIFY(lan.runUntil(lan.holdClient));
        QCOMPARE(c.st().firstSeat, kPersonSeat);

        auto expectRefused = [&](const char* what, auto input) {
            const TableState before = c.st();
            const InputResult r = input();
            if (r.status != InputStatus::Rejected)
                qWarning("%s was not refused", what);
            QCOMPARE(r.status, InputStatus::Rejected);
            QVERIFY(!r.reason.empty());
            QCOMPARE(c.st(), before);
        };
        expectRefused("an order for the person's own seat", [&] {
            return c.engine.remoteAction({ActionKind::Order, 0});
        });
        expectRefused("a move while ordering", [&] { return c.engine.remoteAction({ActionKind::Move, 1}); });
        expectRefused("a collect with no trick", [&] {
            return c.engine.remoteAction({ActionKind::Collect, 0});
        });
        expectRefused("a deal in the middle of a deal", [&] {
            return c.engine.remoteDeal({seededDeck(8), false});
        });

        // The person orders; now seat 1 (the host's seat 3, its computer) is to order.
        c.engine.tick();
        QCOMPARE(int(c.st().phase), 1);
        expectRefused("an order above the cards dealt", [&] {
            return c.engine.remoteAction({ActionKind::Order, 2});
        });
        expectRefused("an order of 9", [&] { return c.engine.remoteAction({ActionKind::Order, 9}); });

        // Play: a remote seat is to play its one card.
        lan.holdClient = [&] { return isPlayPhase(c.st().phase) && c.st().phase != GamePhase::Play4; };
        QVERIFY(lan.runUntil(lan.holdClient));
        expectRefused("a move naming an empty slot", [&] {
            return c.engine.remoteAction({ActionKind::Move, 2});
        });
        expectRefused("a move naming slot 7", [&] { return c.engine.remoteAction({ActionKind::Move, 7}); });
        expectRefused("a begin during play", [&] { return c.engine.remoteAction({ActionKind::Begin, 0}); });

        // A deal is only for clients.
        const TableState hostBefore = lan.host.st();
        QCOMPARE(lan.host.engine.remoteDeal({seededDeck(9), false}).status, InputStatus::Rejected);
        QCOMPARE(lan.host.st(), hostBefore);
    }

    void aMoveTheRulesForbidIsRefused() {
        // Search for a trick where the host's client seat (its seat 2) holds a card it may not play.
        for (std::uint64_t seed = 1; seed < 300; ++seed) {
            LanPair lan(seed);
            Program& h = lan.host;
            int illegal = 0;
            lan.runUntil([&] {
                if (h.st().phase == GamePhase::Play2 && h.st().tableNext > 1 && h.link.outbox.empty()) {
                    const Hand& hand = h.st().hands[2];
                    for (int slot = 1; slot <= hand.count() && !illegal; ++slot)
                        if (isIllegalPlay(hand, slot, h.st().leadSuit))
                            illegal = slot;
                }
                return illegal != 0 || !h.st().gameActive;
            });
            if (!illegal)
                continue;
            const TableState before = h.st();
            const InputResult r = deliver(h.engine, "hhods" + std::to_string(illegal) + "2");
            QCOMPARE(r.status, InputStatus::Rejected);
            QCOMPARE(h.st(), before);
            return;
        }
        QFAIL("no game offered an illegal move");
    }

    // Inputs that arrive while a card is still flying wait their turn and are then applied in order.
    void inputsWaitWhileTheTableIsBusy() {
        LanPair lan(12);
        Program& c = lan.client;
        lan.holdClient = [&] { return c.st().phase == GamePhase::Play4 && c.st().tableNext == 1; };
        QVERIFY(lan.runUntil(lan.holdClient));
        c.view.holdWaits = true;
        c.engine.playPersonCard(1);
        QVERIFY(c.engine.isBusy());
        // The host's reply arrives meanwhile: an illegal slot that must be checked when its turn comes.
        QCOMPARE(c.engine.remoteAction({ActionKind::Move, 6}).status, InputStatus::Queued);
        c.view.holdWaits = false;
        c.engine.resume();
        QCOMPARE(c.link.rejections.size(), std::size_t(1));
        QCOMPARE(int(c.st().phase), 11);
    }
};

VEXLAR_REGISTER_TEST(TestRemote)
#include "test_remote.moc"

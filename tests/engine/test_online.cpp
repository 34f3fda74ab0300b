// The engine at an online table: four programs, one per tournament seat, and the server's referee, which
// deals the server's decks, must allow every decision a program sends, and relays it to the other three.
// The hands come from the server's slices, the table turns for each program, only seat 1 gives the table
// commands, dark doubling stays off, and the game ends when the server says so.
#include "ai/scripted_player.h"
#include "engine/headless.h"
#include "engine/referee.h"
#include "fixtures.h"
#include "i18n/phrase_rows.h"
#include "test_registry.h"

using namespace vexlar;
using namespace vexlar::test;

namespace {

// What one program sends to the server.
class ServerLink : public TableLink {
public:
    void broadcastToTable(const Action& action) override { actions.push_back(action); }
    void sendDeal(const DealMessage&) override { ++dealsSent; }
    void sendNextDeal() override { ++nextDeals; }
    void sendGameTotals(const PerSeat<int>& t) override { totals.push_back(t); }

    std::vector<Action> actions;
    int dealsSent = 0;
    int nextDeals = 0;
    std::vector<PerSeat<int>> totals;
};

Seat seatOf(int own, int tourSeat) {
    return seatOfTourSeat(own, tourSeat);
}

struct Program {
    explicit Program(int tourSeat)
        : seat(tourSeat)
        , random(std::uint64_t(tourSeat)) {
        view.orderAnswer = tourSeat % 3;
        engine.startGame({TableMode::Online, tourSeat, 0},
                         PlayerRecord{"T" + std::to_string(tourSeat), 0, 7, 0});
    }
    const TableState& st() const { return engine.state(); }

    int seat;
    RecordingView view;
    Random random;
    FixedPlayer computer;
    ScriptedPlayer person;
    ServerLink link;
    Engine engine{view, computer, random, &link};
};

struct OnlineTable {
    explicit OnlineTable(std::uint64_t seed, bool darkLetter = false)
        : deckRandom(seed)
        , dark(darkLetter) {
        for (int s = 1; s <= 4; ++s)
            programs.push_back(std::make_unique<Program>(s));
        deal();
    }
    void deal() {
        decks.push_back(shuffleDeck(deckRandom));
        if (!referee.deal(decks.back()))
            ++refused;
        for (auto& p : programs)
            if (p->engine.remoteDeal({decks.back(), dark}).status == InputStatus::Rejected)
                ++rejected;
    }
    // Each program's decisions go to the other three; the host's next-deal request brings the next deck.
    void relay() {
        for (auto& from : programs) {
            const std::vector<Action> actions = std::exchange(from->link.actions, {});
            for (const Action& a : actions) {
                if (!referee.apply(from->seat, a))
                    ++refused;
                for (auto& to : programs)
                    if (to != from && to->engine.remoteAction(a).status == InputStatus::Rejected)
                        ++rejected;
            }
            for (; from->link.nextDeals > 0; --from->link.nextDeals) {
                if (!referee.nextDeal(from->seat))
                    ++refused;
                deal();
            }
        }
    }
    bool runUntil(const std::function<bool()>& done) {
        for (int i = 0; i < 20000 && !done(); ++i) {
            relay();
            for (auto& p : programs)
                if (p->st().gameActive)
                    autoplayStep(p->engine, p->person);
        }
        return done();
    }
    bool allOver() const {
        return std::all_of(programs.begin(), programs.end(),
                           [](const auto& p) { return p->st().phase == GamePhase::GameOver; });
    }

    Random deckRandom;
    bool dark = false;
    std::vector<std::unique_ptr<Program>> programs;
    std::vector<Deck> decks;
    Referee referee;
    int rejected = 0; // inputs a program's engine refused
    int refused = 0;  // decisions the referee refused
};

} // namespace

class TestOnline : public QObject {
    Q_OBJECT

private slots:
    // The first deal message starts the game: each seat's hand is its slice of the server's deck, on the
    // engine seat the rotation gives (the own seat 4, the next tournament seat on the left), the first seat
    // the referee's; the game counts from the player's tournament games.
    void firstDealPlacesTheSlices() {
        OnlineTable table(5, true);
        QCOMPARE(table.rejected, 0);
        for (const auto& p : table.programs) {
            QCOMPARE(p->st().dealNo, 1);
            QCOMPARE(p->st().gamesPlayed, 8);
            QVERIFY(!p->engine.options().doubleDarkScore);
            for (int t = 1; t <= 4; ++t)
                QCOMPARE(p->st().hands[seatOf(p->seat, t)], tournamentHand(table.decks[0], t, 1));
            QCOMPARE(p->st().firstSeat, seatOf(p->seat, table.referee.state().firstSeat));
            QCOMPARE(seatOf(p->seat, p->seat), kPersonSeat);
            QCOMPARE(seatOf(p->seat, p->seat % 4 + 1), Seat(1));
            // Only the host begins, collects and asks for the next deal.
            QCOMPARE(p->engine.button(TableButton::First).enabled, p->seat == 1);
            QCOMPARE(p->link.dealsSent, 0);
        }
        // With four cards each (deal 4), slice 1 (deck positions 1..4) is tournament seat 4's.
        Hand four;
        for (int i = 0; i < 4; ++i)
            four.set(i + 1, table.decks[0][std::size_t(i)]);
        four.sort();
        QCOMPARE(tournamentHand(table.decks[0], 4, 4), four);
    }

    // A whole game through the referee: every program agrees on every seat's total, the host reports the
    // same totals, and the end-of-game button opens only when the server ends the game.
    void fourProgramsPlayTheSameGame() {
        OnlineTable table(11);
        QVERIFY(table.runUntil([&] { return table.allOver(); }));
        QCOMPARE(table.rejected, 0);
        QCOMPARE(table.refused, 0);
        QVERIFY(table.referee.gameOver());
        QCOMPARE(int(table.decks.size()), 16);
        const Program& host = *table.programs[0];
        QCOMPARE(int(host.link.totals.size()), 1);
        for (const auto& p : table.programs) {
            QCOMPARE(p->st().dealNo, 16);
            for (int t = 1; t <= 4; ++t) {
                QCOMPARE(p->st().totalScore[seatOf(p->seat, t)], host.link.totals[0][seatOf(1, t)]);
                QCOMPARE(p->st().totalScore[seatOf(p->seat, t)], table.referee.totals()[t]);
            }
            QVERIFY(p->link.totals.empty() || p->seat == 1);
            QVERIFY(!p->engine.button(TableButton::Second).enabled);
        }
        // The host's pause at the end of the game is a wait of the view.
        QVERIFY(std::any_of(host.view.waits.begin(), host.view.waits.end(),
                            [](const ViewWait& w) { return w.milliseconds == 3000; }));

        for (auto& p : table.programs) {
            p->engine.endOnlineGame(false);
            QVERIFY(p->engine.button(TableButton::Second).enabled);
            QVERIFY(!p->engine.onlineGameBroken());
            p->engine.button8();
            QCOMPARE(int(p->view.finished.size()), 1);
            QVERIFY(p->view.finished[0].completed);
            QVERIFY(!p->st().gameActive);
        }
    }

    // A game broken off (a seat left, a clock ran out, the connection broke) stops at once: no more
    // sequencer, no begin or collect, the end-of-game button says "Exit to menu" and the game counts as
    // not completed. The server's end arriving early (the last deal not played here) counts the same.
    void brokenOffGames() {
        for (bool early : {false, true}) {
            OnlineTable table(21);
            QVERIFY(table.runUntil([&] { return table.programs[0]->st().dealNo == 3; }));
            Program& p = *table.programs[1];
            p.engine.endOnlineGame(!early);
            QVERIFY(p.engine.onlineGameBroken());
            QVERIFY(p.st().gameOver);
            QCOMPARE(p.st().phase, GamePhase::GameOver);
            QVERIFY(!p.engine.turnTimerRunning());
            QVERIFY(!p.engine.button(TableButton::First).enabled);
            QCOMPARE(p.engine.button(TableButton::Second), (ButtonState{phrase_row::exitToMenu, true, true}));
            // Whatever still arrives changes nothing.
            const TableState before = p.st();
            QCOMPARE(p.engine.remoteAction({ActionKind::Collect, 0}).status, InputStatus::Rejected);
            QCOMPARE(p.st().dealNo, before.dealNo);
            p.engine.button8();
            QCOMPARE(int(p.view.finished.size()), 1);
            QVERIFY(!p.view.finished[0].completed);
        }
    }

    // The server's end waits behind the inputs still queued on this program: the last trick's flight ends
    // first, then the game is over normally.
    void normalEndWaitsForTheLastTrick() {
        OnlineTable table(33);
        Program& p = *table.programs[2];
        QVERIFY(
            table.runUntil([&] { return p.st().dealNo == 16 && p.st().phase == GamePhase::TrickComplete; }));
        p.view.holdWaits = true;
        table.runUntil([&] { return p.engine.isBusy(); });
        QVERIFY(p.engine.isBusy());
        p.engine.endOnlineGame(false);
        QVERIFY(!p.engine.button(TableButton::Second).enabled);
        p.view.holdWaits = false;
        p.engine.resume();
        QCOMPARE(p.st().phase, GamePhase::GameOver);
        QVERIFY(!p.engine.onlineGameBroken());
        QVERIFY(p.engine.button(TableButton::Second).enabled);
    }
};

VEXLAR_REGISTER_TEST(TestOnline)
#include "test_online.moc"

// The sequencer: ordering, the begin command, ticks, waits, the table buttons and whole games.
#include "ai/scripted_player.h"
#include "engine/headless.h"
#include "fixtures.h"
#include "i18n/phrase_rows.h"
#include "test_registry.h"

#include <algorithm>

using namespace vexlar;
using namespace vexlar::test;

namespace {

// Records which seat ordered what, in the order the orders were announced.
class OrderLog : public RecordingView {
public:
    void showSpeech(Seat seat, std::optional<int> order) override {
        if (order)
            ordered.push_back(seat);
    }
    std::vector<Seat> ordered;
};

// A game against the computer: seats 1-3 are `computer`, the person's orders come from the view.
struct Table {
    explicit Table(RecordingView& v, int gamesBefore = 0, std::uint64_t seed = 1)
        : view(v)
        , random(seed) {
        engine.startGame(TableSetup{}, PlayerRecord{"Ann", 0, gamesBefore, 0, false});
    }
    // Steps the table as a player who presses every button at once until `done` holds.
    template <class Pred> void runUntil(Pred done, int limit = 5000) {
        for (int i = 0; i < limit && !done(); ++i)
            autoplayStep(engine, person);
        QVERIFY2(done(), "the table never reached the expected state");
    }
    const TableState& st() const { return engine.state(); }

    RecordingView& view;
    Random random;
    FixedPlayer computer;
    ScriptedPlayer person;
    Engine engine{view, computer, random};
};

// Records, at each drawing of the tablets while the orders go round, the seats whose order stands on them.
class TabletLog : public OrderLog {
public:
    void drawTablets(TabletContent content, std::optional<Seat>) override {
        if (content != TabletContent::Play || !engine || !isOrderPhase(engine->state().phase))
            return;
        std::vector<Seat> shown;
        for (Seat s = 1; s <= kSeatCount; ++s)
            if (hasOrdered(engine->state(), s))
                shown.push_back(s);
        tablets.push_back({shown, ordered.size()});
    }
    const Engine* engine = nullptr;
    // The seats shown, and how many orders had been announced then.
    std::vector<std::pair<std::vector<Seat>, std::size_t>> tablets;
};

int sum(const PerSeat<int>& v) {
    int s = 0;
    for (int x : v)
        s += x;
    return s;
}

} // namespace

class TestSequencer : public QObject {
    Q_OBJECT

private slots:
    void orderingSequence_data() {
        QTest::addColumn<int>("gamesBefore"); // chooses the first seat of deal 1
        QTest::addColumn<QList<int>>("ordered");
        QTest::addColumn<int>("playPhase");
        QTest::newRow("seat 1 first: straight to play after the person") << 2 << QList<int>{1, 2, 3, 4} << 11;
        QTest::newRow("seat 2 first") << 3 << QList<int>{2, 3, 4, 1} << 12;
        QTest::newRow("seat 3 first") << 0 << QList<int>{3, 4, 1, 2} << 13;
        QTest::newRow("the person first") << 1 << QList<int>{4, 1, 2, 3} << 14;
    }
    void orderingSequence() {
        QFETCH(int, gamesBefore);
        QFETCH(QList<int>, ordered);
        QFETCH(int, playPhase);
        OrderLog view;
        view.orderAnswer = 1;
        Table t(view, gamesBefore);
        t.computer.order = 0;
        QCOMPARE(t.st().firstSeat, ordered.first());
        t.engine.button7(); // begin
        for (int i = 0; i < 4; ++i)
            t.engine.tick();
        QCOMPARE(QList<int>(view.ordered.begin(), view.ordered.end()), ordered);
        QCOMPARE(int(t.st().phase), playPhase);
        QCOMPARE(view.askedOrders, std::vector<int>{1});
        // Each computer seat saw its place in the sequence and the orders before it, in placing order.
        for (const OrderQuery& q : t.computer.queries) {
            const int position = int(ordered.indexOf(q.seat)) + 1;
            QCOMPARE(q.position, position);
            for (int i = 0; i < 3; ++i)
                QCOMPARE(q.earlier[std::size_t(i)], i < position - 1 && ordered[i] == kPersonSeat ? 1 : 0);
        }
    }

    // Whoever orders first, the tablets drawn after each order show exactly the seats that have ordered.
    void tabletsShowTheSeatsThatOrdered_data() { orderingSequence_data(); }
    void tabletsShowTheSeatsThatOrdered() {
        QFETCH(int, gamesBefore);
        QFETCH(QList<int>, ordered);
        TabletLog view;
        view.orderAnswer = 1;
        Table t(view, gamesBefore);
        view.engine = &t.engine;
        t.computer.order = 0;
        t.engine.button7();
        for (int i = 0; i < 4; ++i)
            t.engine.tick();
        QVERIFY(!view.tablets.empty());
        for (const auto& [shown, announced] : view.tablets) {
            QList<int> expected = ordered.mid(0, qsizetype(announced));
            std::sort(expected.begin(), expected.end());
            QCOMPARE(QList<int>(shown.begin(), shown.end()), expected);
        }
    }

    void nothingHappensBeforeTheBeginCommand() {
        RecordingView view;
        Table t(view);
        const TableState before = t.st();
        for (int i = 0; i < 5; ++i)
            t.engine.tick();
        QCOMPARE(t.st(), before);
        QVERIFY(!t.engine.turnTimerRunning());
        QCOMPARE(t.engine.button(TableButton::First).captionRow, phrase_row::toBegin);
        QVERIFY(t.engine.button(TableButton::First).enabled);
        t.engine.button7();
        QVERIFY(t.engine.turnTimerRunning());
        QCOMPARE(t.st().beginState, 2);
        QCOMPARE(t.engine.button(TableButton::First), (ButtonState{kLiteralOk, false, true}));
    }

    void ticksWhileTheOrderDialogIsOpenChangeNothing() {
        RecordingView view;
        view.holdOrders = true;
        Table t(view, 1); // the person orders first
        t.engine.button7();
        t.engine.tick();
        QCOMPARE(view.askedOrders.size(), std::size_t(1));
        const TableState asked = t.st();
        for (int i = 0; i < 5; ++i)
            t.engine.tick();
        QCOMPARE(t.st(), asked);
        QCOMPARE(view.askedOrders.size(), std::size_t(1));
        t.engine.orderChosen(1);
        QCOMPARE(t.st().orders[4], 1);
        QCOMPARE(int(t.st().phase), 1);
        t.engine.orderChosen(0); // a second answer is not taken
        QCOMPARE(t.st().orders[4], 1);
    }

    void theDarkHandIsHiddenUntilThePersonOrders() {
        RecordingView view;
        view.holdOrders = true;
        Table t(view);
        auto dialogOpen = [&] {
            return t.st().phase == GamePhase::Order4 && !t.st().humanMustOrder &&
                   t.st().orderReply == kOrderReplyPending;
        };
        for (int i = 0; i < 5000 && !(t.st().dealNo == 9 && dialogOpen()); ++i) {
            if (dialogOpen())
                t.engine.orderChosen(0);
            else
                autoplayStep(t.engine, t.person);
        }
        QCOMPARE(t.st().dealNo, 9);
        QVERIFY(!view.handFaceUp[kPersonSeat]);
        t.engine.orderChosen(2);
        QVERIFY(view.handFaceUp[kPersonSeat]);
    }

    void theTrickWaitsForTheCollectCommand() {
        RecordingView view;
        Table t(view, 1);
        t.runUntil([&] { return t.st().phase == GamePhase::TrickComplete; });
        QCOMPARE(t.st().tableNext, 5);
        const Seat winner = t.st().leader;
        QCOMPARE(t.st().tricks[winner], 1);
        QVERIFY(t.engine.button(TableButton::First).enabled);
        for (int i = 0; i < 3; ++i)
            t.engine.tick();
        QCOMPARE(t.st().phase, GamePhase::TrickComplete);
        t.engine.button7(); // collect
        // Deal 1 has one trick: collecting it scores the deal.
        QCOMPARE(t.st().phase, GamePhase::DealScored);
        QCOMPARE(t.st().playedCount, 5);
        QCOMPARE(t.engine.button(TableButton::First).captionRow, phrase_row::nextGame);
        QVERIFY(t.engine.button(TableButton::First).enabled);
        QVERIFY(!t.engine.button(TableButton::Second).enabled);
        t.engine.button8(); // only after deal 16
        QVERIFY(t.st().gameActive);
        QVERIFY(view.finished.empty());
    }

    void anIllegalCardIsRefusedAndChangesNothing() {
        // Find a trick in which the person must follow suit or trump and holds a card he may not play.
        for (std::uint64_t seed = 1; seed < 200; ++seed) {
            RecordingView view;
            Table t(view, 0, seed);
            int illegal = 0;
            for (int i = 0; i < 5000 && t.st().gameActive && !illegal; ++i) {
                if (t.st().phase == GamePhase::Play4 && t.st().tableNext > 1) {
                    const Hand& h = t.st().hands[kPersonSeat];
                    for (int slot = 1; slot <= h.count() && !illegal; ++slot)
                        if (isIllegalPlay(h, slot, t.st().leadSuit))
                            illegal = slot;
                }
                if (!illegal)
                    autoplayStep(t.engine, t.person);
            }
            if (!illegal)
                continue;
            const TableState before = t.st();
            view.sounds.clear();
            QCOMPARE(t.engine.playPersonCard(illegal).status, InputStatus::Rejected);
            QCOMPARE(view.sounds, std::vector<Sound>{Sound::IllegalCard});
            QCOMPARE(t.st(), before);
            return;
        }
        QFAIL("no deal offered an illegal card");
    }

    void aCardClickOutOfTurnIsIgnored() {
        RecordingView view;
        Table t(view, 3); // seat 2 first: the person is not to play first
        t.runUntil([&] { return t.st().phase == GamePhase::Play2; });
        const TableState before = t.st();
        QCOMPARE(t.engine.playPersonCard(1).status, InputStatus::Ignored);
        QCOMPARE(t.st(), before);
        QVERIFY(view.sounds.empty() || view.sounds.back() != Sound::IllegalCard);
    }

    void wholeGame() {
        RecordingView view;
        Table t(view, 6, 77);
        struct Scored {
            int deal, totalSum, trickSum, scoreCurrent, personTotal;
        };
        std::vector<Scored> scored;
        t.runUntil([&] {
            const TableState& st = t.st();
            const bool dealOver = st.phase == GamePhase::DealScored || st.phase == GamePhase::GameOver;
            if (dealOver && (scored.empty() || scored.back().deal != st.dealNo))
                scored.push_back({st.dealNo, sum(st.totalScore), sum(st.tricks), st.scoreCurrent,
                                  st.totalScore[kPersonSeat]});
            return st.phase == GamePhase::GameOver;
        });
        QCOMPARE(scored.size(), std::size_t(16));
        int tricks = 0;
        for (const Scored& d : scored) {
            QCOMPARE(d.totalSum, 0);
            QCOMPARE(d.trickSum, cardsInDeal(d.deal));
            QCOMPARE(d.scoreCurrent, d.personTotal);
            tricks += d.trickSum;
        }
        QCOMPARE(tricks, 66);
        QVERIFY(t.st().gameOver);
        QCOMPARE(view.generalScores, 1);
        QVERIFY(!t.engine.button(TableButton::First).enabled);
        QVERIFY(t.engine.button(TableButton::Second).enabled);
        t.engine.tick();
        t.engine.button7();
        QCOMPARE(t.st().phase, GamePhase::GameOver);
        t.engine.button8();
        QVERIFY(!t.st().gameActive);
        QCOMPARE(view.finished.size(), std::size_t(1));
        QCOMPARE(view.finished.front().scoreCurrent, t.st().totalScore[kPersonSeat]);
        QCOMPARE(t.st().gamesPlayed, 7);
    }

    // The view hears of each deal's end once, after the scoring and after the hands were turned face up
    // (a recording of the deal takes its last picture then); with the hands kept hidden it still hears.
    void theViewHearsEachDealsEnd_data() {
        QTest::addColumn<bool>("showCardsAtEnd");
        QTest::newRow("hands shown") << true;
        QTest::newRow("hands kept hidden") << false;
    }
    void theViewHearsEachDealsEnd() {
        QFETCH(bool, showCardsAtEnd);
        RecordingView view;
        Table t(view, 3, 5);
        t.engine.options().showCardsAtEnd = showCardsAtEnd;
        std::vector<int> endsAtScoring;
        t.runUntil([&] {
            const TableState& st = t.st();
            const bool dealOver = st.phase == GamePhase::DealScored || st.phase == GamePhase::GameOver;
            if (dealOver && int(endsAtScoring.size()) < st.dealNo)
                endsAtScoring.push_back(int(view.dealEnds.size()));
            return st.phase == GamePhase::GameOver;
        });
        QCOMPARE(view.dealEnds.size(), std::size_t(16));
        for (std::size_t deal = 0; deal < endsAtScoring.size(); ++deal)
            QCOMPARE(endsAtScoring[deal], int(deal) + 1); // heard by the time the deal stands scored
        for (const bool faceUp : view.dealEnds)
            QCOMPARE(faceUp, showCardsAtEnd);
    }

    void headlessGamesAddUp() {
        Random random(9);
        ScriptedPlayer computer;
        HeadlessTable table(computer, random);
        for (int g = 0; g < 20; ++g) {
            const GameRecord game = table.playGame({"PC", 0, g, 0, false});
            QCOMPARE(game.deals.size(), std::size_t(16));
            QCOMPARE(game.tricksPlayed, 66);
            for (const DealRecord& d : game.deals)
                QCOMPARE(sum(d.totals), 0);
        }
    }

    // While a card flies the engine is busy: ticks do nothing, commands wait their turn, and the card's sound
    // comes when it lands.
    void flightsHoldTheSequencer() {
        RecordingView view;
        Table t(view, 2); // seat 1 first
        t.runUntil([&] { return t.st().phase == GamePhase::Play1; });
        view.holdWaits = true;
        view.sounds.clear();
        t.engine.tick(); // seat 1 plays
        QVERIFY(t.engine.isBusy());
        QCOMPARE(view.waits.back().kind, ViewWait::Kind::CardToTable);
        QCOMPARE(view.waits.back().seat, 1);
        const TableState inFlight = t.st();
        QCOMPARE(int(inFlight.phase), 11); // the phase moves on only when the card has landed
        t.engine.tick();
        t.engine.tick();
        QCOMPARE(t.st(), inFlight);
        QCOMPARE(t.engine.playPersonCard(1).status, InputStatus::Queued);
        QVERIFY(view.sounds.empty());
        view.holdWaits = false;
        t.engine.resume();
        QCOMPARE(view.sounds.front(), Sound::CardPlayed);
        QVERIFY(!t.engine.isBusy());
        QCOMPARE(int(t.st().phase), 12);
    }

    void aComputerChoiceThatComesLater() {
        RecordingView view;
        Table t(view, 1);
        t.runUntil([&] { return t.st().phase == GamePhase::Play1; });
        t.computer.deferChoice = true;
        t.engine.tick();
        t.engine.tick();
        QCOMPARE(t.computer.choices, std::vector<Seat>{1});
        QVERIFY(t.engine.isBusy());
        t.engine.cardChosen(2, 1); // nobody asked seat 2
        QCOMPARE(int(t.st().phase), 11);
        t.engine.cardChosen(1, 1);
        QCOMPARE(int(t.st().phase), 12);
        QCOMPARE(t.st().hands[1].count(), 0);
    }

    // A computer order that comes later holds the table like a card choice: ticks ask nothing more, the
    // person's input waits, an answer for another seat is dropped, and an order out of range is brought
    // into the deal's range.
    void aComputerOrderThatComesLater() {
        RecordingView view;
        Table t(view, 1); // seat 1 orders first
        t.runUntil([&] { return t.st().phase == GamePhase::Order1; });
        t.computer.deferOrder = true;
        t.engine.tick();
        t.engine.tick();
        QCOMPARE(t.computer.queries.size(), std::size_t(1));
        QVERIFY(t.engine.isBusy());
        QCOMPARE(t.engine.playPersonCard(1).status, InputStatus::Queued);
        t.engine.computerOrdered(2, 1); // nobody asked seat 2
        QCOMPARE(t.st().phase, GamePhase::Order1);
        t.engine.computerOrdered(1, 9);
        QCOMPARE(t.st().orders[1], cardsInDeal(t.st().dealNo));
        QCOMPARE(t.st().phase, GamePhase::Order2);
        QVERIFY(!t.engine.isBusy());
        t.engine.computerOrdered(1, 0); // a second answer changes nothing
        QCOMPARE(t.st().orders[1], cardsInDeal(t.st().dealNo));
    }

    void abandoningCancelsWhatIsUnderWay_data() {
        QTest::addColumn<int>("phase");
        QTest::addColumn<bool>("order");
        QTest::newRow("an order") << int(GamePhase::Order1) << true;
        QTest::newRow("a card") << int(GamePhase::Play1) << false;
    }
    void abandoningCancelsWhatIsUnderWay() {
        QFETCH(int, phase);
        QFETCH(bool, order);
        RecordingView view;
        Table t(view, 1);
        t.runUntil([&] { return int(t.st().phase) == phase; });
        t.computer.deferOrder = order;
        t.computer.deferChoice = !order;
        t.engine.tick();
        QVERIFY(t.engine.isBusy());
        t.engine.abandon();
        QCOMPARE(t.computer.cancelled, 1);
        QCOMPARE(view.abandoned, 1);
        QVERIFY(!t.st().gameActive);
        QVERIFY(!t.engine.isBusy());
        const TableState after = t.st();
        // The late answer is dropped.
        if (order)
            t.engine.computerOrdered(1, 1);
        else
            t.engine.cardChosen(1, 1);
        t.engine.tick();
        QCOMPARE(t.st(), after);
    }
};

VEXLAR_REGISTER_TEST(TestSequencer)
#include "test_sequencer.moc"

// Card choice: what the seat may know, the layouts it draws, the choice and how it is delivered.
#include "ai/card_choice.h"
#include "ai/computer_players.h"
#include "ai_fixtures.h"
#include "engine/deal.h"
#include "engine/headless.h"
#include "test_registry.h"

#include <QTest>
#include <condition_variable>
#include <mutex>

using namespace vexlar;
using vexlar::test::card;
using vexlar::test::cards;
using vexlar::test::cardSet;
using vexlar::test::hand;

namespace {

ChoiceView replay(int deal, Seat first, Seat seat, const QString& held, const QString& played,
                  PerSeat<int> orders = {1, 1, 1, 1}) {
    const ReplayResult r = replayDeal(deal, first, seat, hand(held), cards(played), orders);
    if (!r.view)
        qFatal("unsound test deal: %s", r.problem.c_str());
    return *r.view;
}

// A deal on the table as the engine holds it: deal `deal` from a deck shuffled with `seed`, nothing played.
TableState freshDeal(int deal, std::uint64_t seed, Seat first) {
    Random random(seed);
    const Deck deck = shuffleDeck(random);
    TableState st;
    st.dealNo = deal;
    for (Seat s = 1; s <= kSeatCount; ++s) {
        st.hands[s] = dealtHand(deck, s, cardsInDeal(deal));
        st.orders[s] = 1;
    }
    st.leader = st.firstSeat = first;
    st.phase = playPhase(first);
    st.gameActive = true;
    return st;
}

} // namespace

class TestCardChoice : public QObject {
    Q_OBJECT

private slots:
    void replayRejects_data() {
        QTest::addColumn<int>("deal");
        QTest::addColumn<int>("seat");
        QTest::addColumn<QString>("held");
        QTest::addColumn<QString>("played");
        QTest::addColumn<QString>("problem");
        QTest::newRow("card twice") << 3 << 2 << "9C,TC,AH"
                                    << "AH"
                                    << "twice";
        QTest::newRow("hand too small") << 3 << 2 << "9C,TC"
                                        << "AH"
                                        << "must hold 3";
        QTest::newRow("another seat to move") << 3 << 3 << "9C,TC,JC"
                                              << "AH"
                                              << "seat 2 is to play";
        QTest::newRow("deal over") << 1 << 1 << "9C"
                                   << "AH,KH,QH,JH"
                                   << "all cards";
        // Seat 2 discarded a club on hearts, then follows hearts.
        QTest::newRow("shown out, then follows") << 3 << 1 << "9S,TS"
                                                 << "AH,9C,KH,QH,JH,TH"
                                                 << "showing";
        // Seat 2, the deciding seat, played a club on hearts though it still holds the nine of hearts.
        QTest::newRow("own revoke") << 3 << 2 << "9H,TS"
                                    << "AH,9C,KH,QH,JH"
                                    << "against the rules";
        // The whole deck is out, and seats 2, 3 and 4 showed out of spades and trumps: eleven unseen cards
        // have nowhere to be.
        QTest::newRow("no layout fits") << 6 << 1 << "9H,TH,JH,QH,KH"
                                        << "AS,9C,TC,JC"
                                        << "no way";
    }
    void replayRejects() {
        QFETCH(int, deal);
        QFETCH(int, seat);
        QFETCH(QString, held);
        QFETCH(QString, played);
        QFETCH(QString, problem);
        const ReplayResult r = replayDeal(deal, 1, seat, hand(held), cards(played), {1, 1, 1, 1});
        QVERIFY(!r.view);
        QVERIFY2(QString::fromStdString(r.problem).contains(problem), r.problem.c_str());
    }

    // A seat with one card plays it without drawing or solving anything.
    void oneCardPlaysAtOnce() {
        const ChoiceView view = replay(1, 1, 2, "9C", "AH");
        Random random(3);
        const PreparedChoice prepared = prepareChoice(view, random);
        QCOMPARE(prepared.immediateSlot, 1);
        QVERIFY(prepared.layouts.empty());
        int reports = 0;
        CardChooser chooser(1);
        ChoiceOptions options;
        options.progress = [&](int) { ++reports; };
        const Choice c = chooser.solve(prepared, options);
        QCOMPARE(c.slot, 1);
        QCOMPARE(c.samples, 0);
        QCOMPARE(reports, 0);
    }

    // The rules bind the choice: follow suit, else trump.
    void choiceIsLegal_data() {
        QTest::addColumn<QString>("held");
        QTest::addColumn<QString>("allowed");
        QTest::newRow("void in hearts, holding trumps") << "9C,TD,KD"
                                                        << "TD,KD";
        QTest::newRow("holding hearts") << "9H,QH,AS"
                                        << "9H,QH";
    }
    void choiceIsLegal() {
        QFETCH(QString, held);
        QFETCH(QString, allowed);
        const ChoiceView view = replay(3, 1, 2, held, "AH");
        const CardSet legal = cardSet(allowed);
        CardChooser chooser(1);
        for (std::uint64_t seed = 1; seed <= 5; ++seed) {
            Random random(seed);
            const Choice c = chooser.choose(view, random);
            QVERIFY(legal.contains(view.hand[c.slot]));
            for (int slot = 1; slot <= 3; ++slot)
                QCOMPARE(c.totals[std::size_t(slot - 1)].has_value(), legal.contains(view.hand[slot]));
        }
    }

    // Holding the nine and ten of clubs with every other club played, the two are one card: equal totals,
    // and the nine (the lower slot) is never passed over for the ten.
    void equalCardsGoToTheLowerSlot() {
        const ChoiceView view = replay(4, 1, 1, "9C,TC,9H", "AC,KC,QC,JC");
        CardChooser chooser(1);
        for (std::uint64_t seed = 1; seed <= 5; ++seed) {
            Random random(seed);
            const Choice c = chooser.choose(view, random);
            QCOMPARE(c.samples, sampleCount(3));
            QCOMPARE(c.totals[0], c.totals[1]);
            QVERIFY(c.slot != 2);
        }
    }

    // Seat 1 discarded a heart on spades: it holds neither spades nor trumps, in any layout drawn.
    void layoutsKeepShowOuts() {
        const ChoiceView view = replay(4, 2, 2, "9C,TC,JC", "AS,KS,QS,9H");
        const OpponentModel model = buildOpponentModel(view);
        const CardSet shown = CardSet::ofSuit(Suit::Spades) | CardSet::ofSuit(Suit::Diamonds);
        QVERIFY((model.possible[1] & shown).empty());
        Random random(11);
        for (int i = 0; i < 2000; ++i) {
            const PerSeat<CardSet> layout = drawLayout(model, random);
            QVERIFY((layout[1] & shown).empty());
            QCOMPARE(layout[1].size(), 3);
            QCOMPARE(layout[3].size(), 3);
            QCOMPARE(layout[4].size(), 3);
            QVERIFY((layout[1] & layout[3]).empty() && (layout[1] & layout[4]).empty() &&
                    (layout[3] & layout[4]).empty());
            QVERIFY(((layout[1] | layout[3] | layout[4]) & view.hand.cards()).empty());
        }
    }

    // In a six-card deal the whole deck is out: after seats 2 and 3 showed out of hearts, every heart seat 4
    // does not hold is in seat 1's hand.
    void sixCardDeduction() {
        const ChoiceView view = replay(6, 1, 4, "QH,JS,QS,KS,AS", "AH,9C,9D,KH,TD");
        const OpponentModel model = buildOpponentModel(view);
        const CardSet hearts = cardSet("9H,TH,JH");
        QCOMPARE(model.known[1] & hearts, hearts);
        Random random(5);
        for (int i = 0; i < 500; ++i)
            QCOMPARE(drawLayout(model, random)[1] & hearts, hearts);
    }

    // The layouts are drawn before solving and added up in order: one thread or two, the same choice.
    void threadsDoNotChangeTheChoice_data() {
        QTest::addColumn<int>("deal");
        QTest::addColumn<std::uint64_t>("seed");
        QTest::newRow("six cards") << 7 << std::uint64_t(21);
        QTest::newRow("four cards") << 4 << std::uint64_t(22);
        QTest::newRow("two cards") << 2 << std::uint64_t(23);
    }
    void threadsDoNotChangeTheChoice() {
        QFETCH(int, deal);
        QFETCH(std::uint64_t, seed);
        const TableState st = freshDeal(deal, seed, 3);
        const ChoiceView view = choiceViewOf(st, 3);
        CardChooser one(1);
        CardChooser two(2);
        Random r1(seed);
        Random r2(seed);
        const Choice a = one.choose(view, r1);
        const Choice b = two.choose(view, r2);
        QCOMPARE(a.samples, sampleCount(cardsInDeal(deal)));
        QCOMPARE(b.samples, a.samples);
        QCOMPARE(b.totals, a.totals);
        QCOMPARE(b.slot, a.slot);
    }

    // No layout solved within the limit, or the owner gave up: the lowest legal card.
    void fallsBackToTheLowestLegalCard() {
        const ChoiceView view = replay(3, 1, 2, "9C,TD,KD", "AH");
        CardChooser chooser(2);
        Random random(1);
        ChoiceOptions noTime;
        noTime.timeLimit = std::chrono::milliseconds(0);
        const Choice late = chooser.choose(view, random, noTime);
        QVERIFY(late.timedOut);
        QCOMPARE(late.samples, 0);
        QCOMPARE(late.slot, 2); // TD: 9C may not be played
        const std::atomic<bool> cancel{true};
        ChoiceOptions cancelled;
        cancelled.cancel = &cancel;
        const Choice given = chooser.choose(view, random, cancelled);
        QVERIFY(given.cancelled);
        QCOMPARE(given.slot, 2);
    }

    // The background player answers through its callback, with the choice the synchronous player makes from
    // the same seed, after reporting progress up to 100 per cent.
    void backgroundPlayerAnswersLater() {
        const TableState st = freshDeal(8, 77, 2);
        Random syncRandom(5);
        SearchingPlayer sync(syncRandom, 1);
        const std::optional<int> expected = sync.chooseCard(st, 2);
        QVERIFY(expected);

        std::mutex mutex;
        std::condition_variable answered;
        std::optional<int> slot;
        Seat answeredSeat = 0;
        std::vector<int> progress;
        Random random(5);
        BackgroundPlayer player(
            random,
            [&](Seat seat, int s) {
                std::lock_guard lock(mutex);
                answeredSeat = seat;
                slot = s;
                answered.notify_all();
            },
            [&](Seat, int percent) {
                std::lock_guard lock(mutex);
                progress.push_back(percent);
            },
            2);
        QCOMPARE(player.chooseCard(st, 2), std::nullopt);
        std::unique_lock lock(mutex);
        QVERIFY(answered.wait_for(lock, std::chrono::seconds(60), [&] { return slot.has_value(); }));
        QCOMPARE(answeredSeat, 2);
        QCOMPARE(slot, expected);
        QVERIFY(!progress.empty());
        QVERIFY(std::is_sorted(progress.begin(), progress.end()));
        QCOMPARE(progress.back(), 100);
    }

    // Whole games with four searching players: the engine never waits, totals stay zero-sum, and a seed gives
    // the same game again.
    void wholeGame() {
        auto play = [](std::uint64_t seed) {
            Random random(seed);
            SearchingPlayer computer(random, 2);
            HeadlessTable table(computer, random);
            return table.playGame({"PC", 0, 0, 0, false});
        };
        const GameRecord game = play(3);
        QCOMPARE(game.tricksPlayed, 66);
        QCOMPARE(game.totals[1] + game.totals[2] + game.totals[3] + game.totals[4], 0);
        QCOMPARE(play(3).totals, game.totals);
    }
};

VEXLAR_REGISTER_TEST(TestCardChoice)
#include "test_card_choice.moc"

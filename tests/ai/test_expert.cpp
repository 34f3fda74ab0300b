// The expert level: orders by simulation, the layouts weighed by the others' orders, card play on those
// layouts, the same answers for a seed and thread count, and the limits of its work.
#include "ai/computer_players.h"
#include "ai/expert.h"
#include "ai/fast_search.h"
#include "ai/order_estimate.h"
#include "ai_fixtures.h"
#include "engine/deal.h"
#include "engine/headless.h"
#include "test_registry.h"

#include <QTest>
#include <condition_variable>
#include <mutex>

using namespace vexlar;
using vexlar::test::cards;
using vexlar::test::cardSet;
using vexlar::test::hand;

namespace {

using Earlier = std::array<int, 3>; // orders placed before, as OrderQuery::earlier

OrderQuery orderQuery(Seat seat, const QString& held, int deal, int position,
                      std::array<int, 3> earlier = {}) {
    OrderQuery q;
    q.seat = seat;
    q.hand = hand(held);
    q.dealNo = deal;
    q.position = position;
    q.earlier = earlier;
    return q;
}

// A deal on the table as the engine holds it: deal `deal` from a deck shuffled with `seed`, the orders
// placed the classic way and nothing played yet.
TableState orderedDeal(int deal, std::uint64_t seed, Seat first) {
    Random random(seed);
    const Deck deck = shuffleDeck(random);
    TableState st;
    st.dealNo = deal;
    for (Seat s = 1; s <= kSeatCount; ++s)
        st.hands[s] = dealtHand(deck, s, cardsInDeal(deal));
    st.leader = st.firstSeat = first;
    for (int k = 0; k < kSeatCount; ++k) {
        const Seat s = seatAfter(first, k);
        st.orders[s] = estimateOrder(orderQueryAt(s, st.hands[s], deal, first, st.orders), random);
    }
    st.phase = playPhase(first);
    st.gameActive = true;
    return st;
}

// The settings of a quick expert: few layouts, no time limit that a loaded machine could reach.
ExpertSettings quickSettings() {
    ExpertSettings s;
    s.orderLayouts = {0, 12, 12, 12, 12, 12, 12};
    s.cardLayouts = {0, 0, 24, 24, 24, 24, 24};
    s.orderTimeLimit = std::chrono::minutes(10);
    s.cardTimeLimit = std::chrono::minutes(10);
    return s;
}

} // namespace

class TestExpert : public QObject {
    Q_OBJECT

private slots:
    // Hands whose right order no simulation can doubt.
    void clearOrders_data() {
        QTest::addColumn<QString>("held");
        QTest::addColumn<int>("deal");
        QTest::addColumn<int>("position");
        QTest::addColumn<Earlier>("earlier");
        QTest::addColumn<int>("order");
        QTest::newRow("all six top trumps, first") << "AD,KD,QD,JD,TD,9D" << 6 << 1 << Earlier{} << 6;
        QTest::newRow("all six top trumps, last after 2,2,1")
            << "AD,KD,QD,JD,TD,9D" << 7 << 4 << Earlier{2, 2, 1} << 6;
        QTest::newRow("the four nines, first") << "9C,9H,9S,9D" << 4 << 1 << Earlier{} << 0;
        QTest::newRow("the four nines, last after 0,0,0") << "9C,9H,9S,9D" << 4 << 4 << Earlier{0, 0, 0} << 0;
        QTest::newRow("the trump ace alone") << "AD" << 1 << 2 << Earlier{1, 0, 0} << 1;
        QTest::newRow("a plain nine alone") << "9H" << 1 << 1 << Earlier{} << 0;
    }
    void clearOrders() {
        QFETCH(QString, held);
        QFETCH(int, deal);
        QFETCH(int, position);
        QFETCH(Earlier, earlier);
        QFETCH(int, order);
        ExpertPlayer expert(2, quickSettings());
        Random random(11);
        const OrderDecision d = expert.decideOrder(orderQuery(2, held, deal, position, earlier), random);
        QCOMPARE(d.order, order);
        QVERIFY(!d.timedOut);
        QCOMPARE(d.layouts, 12);
        // The chosen order is the one with the best mean, and is strictly better than its neighbours.
        QVERIFY(d.expected[std::size_t(order)].has_value());
        for (int other = 0; other <= kMaxHand; ++other)
            if (other != order && d.expected[std::size_t(other)])
                QVERIFY2(*d.expected[std::size_t(other)] < *d.expected[std::size_t(order)],
                         qPrintable(QString("order %1 as good as %2").arg(other).arg(order)));
    }

    // In the dark the seat does not see its cards: the order cannot depend on them.
    void darkOrdersIgnoreTheHand() {
        ExpertPlayer expert(1, quickSettings());
        Random r1(5);
        Random r2(5);
        const OrderDecision strong = expert.decideOrder(orderQuery(3, "AD,KD,QD,JD,TD,9D", 10, 2, {1}), r1);
        const OrderDecision weak = expert.decideOrder(orderQuery(3, "9C,TC,9H,TH,9S,TS", 10, 2, {1}), r2);
        QCOMPARE(weak.order, strong.order);
        QCOMPARE(weak.expected, strong.expected);
        QVERIFY(strong.order >= 0 && strong.order <= ExpertSettings{}.darkOrderMax);
    }

    // The discount on the orders of 0 and 1 reaches exactly those orders in the six-card deals the seat sees,
    // and nothing else: the same layouts without it give means higher by the discount there, equal elsewhere.
    void lowOrderDiscountReach_data() {
        QTest::addColumn<QString>("held");
        QTest::addColumn<int>("deal");
        QTest::addColumn<bool>("discounted");
        QTest::newRow("six cards seen") << "9C,TH,QH,JS,KS,TD" << 7 << true;
        QTest::newRow("six cards in the dark") << "9C,TH,QH,JS,KS,TD" << 10 << false;
        QTest::newRow("five cards") << "9C,TH,QH,JS,KS" << 5 << false;
    }
    void lowOrderDiscountReach() {
        QFETCH(QString, held);
        QFETCH(int, deal);
        QFETCH(bool, discounted);
        ExpertSettings plain = quickSettings();
        plain.lowSixOrderDiscount = 0;
        ExpertSettings discounting = plain;
        discounting.lowSixOrderDiscount = 1000;
        const OrderQuery query = orderQuery(2, held, deal, 1);
        Random r1(13);
        Random r2(13);
        const OrderDecision before = ExpertPlayer(1, plain).decideOrder(query, r1);
        const OrderDecision after = ExpertPlayer(1, discounting).decideOrder(query, r2);
        int tried = 0;
        for (int order = 0; order <= kMaxHand; ++order) {
            const auto& b = before.expected[std::size_t(order)];
            const auto& a = after.expected[std::size_t(order)];
            QCOMPARE(a.has_value(), b.has_value());
            if (!b)
                continue;
            ++tried;
            QCOMPARE(*a, *b - (discounted && order <= 1 ? 1000.0 : 0.0));
        }
        QVERIFY(tried >= 3);
        QVERIFY(before.expected[0] || before.expected[1]); // the hand is weak enough to try the low orders
        if (discounted)
            QVERIFY(after.order >= 2);
    }

    void likelihoodNeverRulesOut() {
        QCOMPARE(orderLikelihood(3, 3), 1.0);
        double last = 1.0;
        for (int distance = 1; distance <= kMaxHand; ++distance) {
            const double l = orderLikelihood(3 + distance, 3);
            QVERIFY(l > 0);
            QVERIFY(l <= last);
            QCOMPARE(orderLikelihood(3 - distance, 3), orderLikelihood(3 + distance, 3));
            last = l;
        }
    }

    void resampling_data() {
        QTest::addColumn<std::vector<double>>("weights");
        QTest::addColumn<int>("count");
        QTest::addColumn<std::vector<int>>("picked"); // times each index is picked
        QTest::newRow("zero weights never picked")
            << std::vector<double>{0, 1, 0, 3} << 4 << std::vector<int>{0, 1, 0, 3};
        QTest::newRow("even weights, each once")
            << std::vector<double>{2, 2, 2} << 3 << std::vector<int>{1, 1, 1};
        QTest::newRow("one weight takes all")
            << std::vector<double>{0, 0, 0.5} << 5 << std::vector<int>{0, 0, 5};
        QTest::newRow("fewer picks than layouts")
            << std::vector<double>{1, 1, 1, 1} << 2 << std::vector<int>{-1, -1, -1, -1};
    }
    void resampling() {
        QFETCH(std::vector<double>, weights);
        QFETCH(int, count);
        QFETCH(std::vector<int>, picked);
        for (std::uint64_t seed = 1; seed <= 20; ++seed) {
            Random random(seed);
            const std::vector<std::size_t> picks = resampleByWeight(weights, count, random);
            QCOMPARE(int(picks.size()), count);
            QVERIFY(std::is_sorted(picks.begin(), picks.end()));
            std::vector<int> times(weights.size());
            for (std::size_t p : picks)
                ++times[p];
            for (std::size_t i = 0; i < weights.size(); ++i) {
                if (picked[i] >= 0)
                    QCOMPARE(times[i], picked[i]);
                else
                    QVERIFY(times[i] <= 1); // two picks of four equal weights: two different layouts
            }
        }
    }

    // Who played what, from the engine's log of completed tricks and the trick on the table.
    void historyFollowsTheTricks() {
        TableState st;
        st.dealNo = 3;
        st.firstSeat = 2;
        st.orders = {0, 1, 2, 0};
        // Seat 2 leads AH, 3: 9H, 4: TD (trumps and wins), 1: KH; then seat 4 leads 9C, seat 1 plays TC.
        const std::vector<Card> log = cards("AH,9H,TD,KH");
        for (std::size_t i = 0; i < log.size(); ++i)
            st.playedLog[i] = log[i];
        st.playedCount = 5;
        st.leader = 4;
        st.table[0] = cards("9C")[0];
        st.table[1] = cards("TC")[0];
        st.tableNext = 3;
        const DealHistory h = dealHistoryOf(st);
        QCOMPARE(h.firstSeat, 2);
        QCOMPARE(h.orders, st.orders);
        QCOMPARE(h.played[1], cardSet("KH,TC"));
        QCOMPARE(h.played[2], cardSet("AH"));
        QCOMPARE(h.played[3], cardSet("9H"));
        QCOMPARE(h.played[4], cardSet("TD,9C"));
    }

    // Whatever the weights pick, every layout solved fits all the seat knows: the hands' sizes, the cards
    // it holds and the cards played (nobody else has them), the suits a seat has shown out of, and the cards
    // a seat must hold. A fixture where the weights pull hard: seat 1 ordered 4 of 5, and seat 1 has shown
    // out of hearts.
    void layoutsStayPossible() {
        const PerSeat<int> orders{4, 0, 1, 0};
        const ReplayResult r = replayDeal(5, 1, 3, hand("9H,TH,JH,QH"), cards("9S,AS,JD,KS"), orders);
        QVERIFY2(r.view, r.problem.c_str());
        ChoiceView view = *r.view; // the trick went to seat 3 (the jack of trumps): it leads
        DealHistory history;
        history.firstSeat = 1;
        history.orders = orders;
        history.played[1] = cardSet("9S");
        history.played[2] = cardSet("AS");
        history.played[3] = cardSet("JD");
        history.played[4] = cardSet("KS");
        view.knownHands[4] = cardSet("AH"); // seat 4 is known to hold the ace of hearts
        view.excludedCards[1] = view.excludedCards[1] | CardSet::ofSuit(Suit::Hearts);
        ExpertPlayer expert(1, quickSettings());
        Random random(3);
        const OpponentModel model = buildOpponentModel(view);
        for (int round = 0; round < 20; ++round) {
            const PreparedChoice p = expert.prepareCard(view, history, random);
            QCOMPARE(int(p.layouts.size()), quickSettings().cardLayouts[4]);
            for (const SearchPosition& layout : p.layouts) {
                QCOMPARE(checkPosition(layout), std::nullopt);
                QCOMPARE(layout.hands[3], view.hand);
                CardSet all;
                for (Seat x : model.opponents) {
                    const CardSet held = layout.hands[x].cards();
                    QCOMPARE(held.size(), view.handCounts[x]);
                    QVERIFY((held & model.possible[x]) == held);
                    QVERIFY((held & model.known[x]) == model.known[x]);
                    QVERIFY((all & held).empty());
                    all = all | held;
                }
                QVERIFY((layout.hands[1].cards() & CardSet::ofSuit(Suit::Hearts)).empty());
                QVERIFY(layout.hands[4].cards().contains(cards("AH")[0]));
                QVERIFY((all & cardSet("9S,AS,JD,KS")).empty());
            }
        }
    }

    // Each card another seat played since the deciding seat's last card becomes the position that seat saw
    // before it: sound, that seat to move, the card in its hand and allowed (the search gives it a value).
    // The fixture: deal 4, seat 3 first; the first trick went 3: AC, 4: 9C, 1: TC, 2: QC (seat 3 won); seat 3
    // led AH, seat 4 played 9H; seat 1 (the deciding seat) is to play.
    void recentPlaysAreSound() {
        const PerSeat<int> orders{0, 1, 2, 1};
        const ReplayResult r = replayDeal(4, 3, 1, hand("KH,9S,TS"), cards("AC,9C,TC,QC,AH,9H"), orders);
        QVERIFY2(r.view, r.problem.c_str());
        DealHistory history;
        history.firstSeat = 3;
        history.orders = orders;
        const std::vector<Card> played = cards("AC,9C,TC,QC,AH,9H");
        for (std::size_t i = 0; i < played.size(); ++i) {
            const Seat s = seatAfter(3, int(i % 4));
            history.plays.push_back({s, played[i]});
            history.played[s].add(played[i]);
        }
        const OpponentModel model = buildOpponentModel(*r.view);
        Random random(9);
        FastSearch search;
        for (int round = 0; round < 30; ++round) {
            const PerSeat<CardSet> layout = drawLayout(model, random);
            const std::vector<PastPlay> past = recentPlays(layout, 1, r.view->hand, history);
            // The cards since the deciding seat's TC: seat 2's QC, then the trick on the table, seats 3
            // and 4.
            QCOMPARE(int(past.size()), 3);
            const std::array<Seat, 3> movers{2, 3, 4};
            const std::array<int, 3> tricksOfSeat3{0, 1, 1};
            const std::array<int, 3> cardsOfSeat1{3, 3, 3};
            for (std::size_t k = 0; k < past.size(); ++k) {
                const SearchPosition& p = past[k].position;
                QCOMPARE(checkPosition(p), std::nullopt);
                QCOMPARE(p.mover(), movers[k]);
                QCOMPARE(p.tricks[3], tricksOfSeat3[k]);
                QCOMPARE(p.hands[1].count(), cardsOfSeat1[k]);
                const SearchResult result = search.solve(p);
                bool valued = false;
                for (int slot = 1; slot <= kMaxHand; ++slot)
                    valued = valued || (p.hands[p.mover()][slot] == past[k].card &&
                                        result.values[std::size_t(slot - 1)].has_value());
                QVERIFY(valued);
            }
        }
    }

    void playLikelihoodFalls() {
        QCOMPARE(playLikelihood(10, 10, 15), 1.0);
        QCOMPARE(playLikelihood(12, 10, 15), 1.0); // never above the best
        double last = 1.0;
        for (int lost = 5; lost <= 200; lost += 5) {
            const double l = playLikelihood(10 - lost, 10, 15);
            QVERIFY(l > 0);
            QVERIFY(l < last || l == last);
            last = l;
        }
        QVERIFY(playLikelihood(-20, 10, 15) < 0.25);
    }

    // The weights lean the layouts toward the orders placed: after the first seat ordered five of six, the
    // layouts solved give it far more trumps than layouts drawn without looking at orders.
    void layoutsFollowTheOrders() {
        const PerSeat<int> orders{5, 0, 0, 0};
        // Seat 1 led the jack of clubs; seat 2, holding no trump, is to play.
        const ReplayResult after = replayDeal(6, 1, 2, hand("9C,TC,9H,TH,9S,TS"), cards("JC"), orders);
        QVERIFY2(after.view, after.problem.c_str());
        DealHistory history;
        history.firstSeat = 1;
        history.orders = orders;
        history.played[1] = cardSet("JC");
        ExpertPlayer expert(1, quickSettings());
        Random random(8);
        double weighted = 0;
        double plain = 0;
        int layouts = 0;
        const OpponentModel model = buildOpponentModel(*after.view);
        for (int round = 0; round < 20; ++round) {
            for (const SearchPosition& layout : expert.prepareCard(*after.view, history, random).layouts) {
                weighted += (layout.hands[1].cards() & CardSet::ofSuit(kTrump)).size();
                plain += (drawLayout(model, random)[1] & CardSet::ofSuit(kTrump)).size();
                ++layouts;
            }
        }
        weighted /= layouts;
        plain /= layouts;
        QVERIFY2(weighted > plain + 1.0,
                 qPrintable(QString("%1 trumps against %2").arg(weighted).arg(plain)));
    }

    // The same seed gives the same decisions, with one thread or two.
    void deterministic_data() {
        QTest::addColumn<int>("deal");
        QTest::addColumn<std::uint64_t>("seed");
        QTest::newRow("six cards") << 7 << std::uint64_t(31);
        QTest::newRow("four cards") << 4 << std::uint64_t(32);
        QTest::newRow("dark") << 10 << std::uint64_t(33);
    }
    void deterministic() {
        QFETCH(int, deal);
        QFETCH(std::uint64_t, seed);
        const TableState st = orderedDeal(deal, seed, 2);
        auto decide = [&](int threads) {
            ExpertPlayer expert(threads, quickSettings());
            CardChooser chooser(threads);
            Random random(seed);
            const OrderDecision order =
                expert.decideOrder(orderQueryAt(4, st.hands[4], deal, 2, st.orders), random);
            const Choice card =
                chooser.solve(expert.prepareCard(choiceViewOf(st, 2), dealHistoryOf(st), random));
            return std::make_pair(order, card);
        };
        const auto one = decide(1);
        const auto again = decide(1);
        const auto two = decide(2);
        for (const auto& other : {again, two}) {
            QCOMPARE(other.first.order, one.first.order);
            QCOMPARE(other.first.expected, one.first.expected);
            QCOMPARE(other.second.totals, one.second.totals);
            QCOMPARE(other.second.slot, one.second.slot);
        }
        QCOMPARE(one.second.samples, quickSettings().cardLayouts[cardsInDeal(deal)]);
    }

    // The time limits stop the work: with none left nothing is solved and the seat still answers sensibly
    // (the classic order, its lowest legal card); with room to spare every planned layout is solved.
    void timeLimitKept() {
        const TableState st = orderedDeal(8, 41, 1);
        const OrderQuery query = orderQueryAt(3, st.hands[3], 8, 1, st.orders);
        Random random(2);
        ExpertSettings none = quickSettings();
        none.orderTimeLimit = std::chrono::milliseconds(0);
        ExpertPlayer late(2, none);
        const OrderDecision rushed = late.decideOrder(query, random);
        QVERIFY(rushed.timedOut);
        QCOMPARE(rushed.layouts, 0);
        QCOMPARE(rushed.order, estimateOrder(query, random));

        ExpertPlayer roomy(2, quickSettings());
        const OrderDecision full = roomy.decideOrder(query, random);
        QVERIFY(!full.timedOut);
        QCOMPARE(full.layouts, full.planned);
        QCOMPARE(full.planned, quickSettings().orderLayouts[6]);

        // The default settings plan no more than the one-second card limit and the order limit allow for.
        const ExpertSettings defaults;
        QVERIFY(defaults.cardTimeLimit <= std::chrono::seconds(1));
        QVERIFY(defaults.orderTimeLimit <= std::chrono::milliseconds(400));
        for (int n = 2; n <= kMaxHand; ++n)
            QVERIFY(defaults.cardLayouts[std::size_t(n)] > sampleCount(n)); // more layouts than the classic
    }

    // The level is chosen per seat: an expert seat simulates, a classic seat orders exactly as before, and a
    // player never told otherwise is classic throughout.
    void levelsPerSeat() {
        const TableState st = orderedDeal(7, 51, 1);
        Random random(4);
        SearchingPlayer player(random, 2);
        const OrderQuery classicQuery = orderQueryAt(2, st.hands[2], 7, 1, st.orders);
        Random same(4);
        QCOMPARE(player.estimateOrder(classicQuery), estimateOrder(classicQuery, same));
        QCOMPARE(player.lastOrder().planned, 0);

        PerSeat<PlayerLevel> levels;
        levels[3] = PlayerLevel::Expert;
        player.setLevels(levels);
        player.estimateOrder(orderQueryAt(3, st.hands[3], 7, 1, st.orders));
        QCOMPARE(player.lastOrder().planned, ExpertSettings{}.orderLayouts[6]);
        QVERIFY(player.chooseCard(st, 1)); // seat 1 leads, classic
        QCOMPARE(player.lastChoice().planned, sampleCount(6));
    }

    // The background player's expert card: the same answer as the synchronous player from the same seed.
    void backgroundExpertCard() {
        const TableState st = orderedDeal(9, 61, 3);
        PerSeat<PlayerLevel> levels;
        levels[3] = PlayerLevel::Expert;
        Random syncRandom(6);
        SearchingPlayer sync(syncRandom, 2);
        sync.setLevels(levels);
        const std::optional<int> expected = sync.chooseCard(st, 3);
        QVERIFY(expected);
        QCOMPARE(sync.lastChoice().planned, ExpertSettings{}.cardLayouts[6]);

        std::mutex mutex;
        std::condition_variable answered;
        std::optional<int> slot;
        Random random(6);
        BackgroundPlayer player(
            random,
            [&](Seat, int s) {
                std::lock_guard lock(mutex);
                slot = s;
                answered.notify_all();
            },
            {}, 2);
        player.setLevels(levels);
        QCOMPARE(player.chooseCard(st, 3), std::nullopt);
        std::unique_lock lock(mutex);
        QVERIFY(answered.wait_for(lock, std::chrono::seconds(120), [&] { return slot.has_value(); }));
        QCOMPARE(slot, expected);
    }

    // The background player's expert order goes to the worker and comes back through the order callback,
    // the same as the synchronous player's from the same seed. Without an order callback, or for a classic
    // seat, the order comes at once.
    void backgroundExpertOrder() {
        const TableState st = orderedDeal(7, 71, 1);
        const OrderQuery query = orderQueryAt(2, st.hands[2], 7, 1, st.orders);
        PerSeat<PlayerLevel> levels;
        levels[2] = PlayerLevel::Expert;
        Random syncRandom(8);
        SearchingPlayer sync(syncRandom, 2);
        sync.setLevels(levels);
        const int expected = sync.estimateOrder(query);

        Random atOnceRandom(8);
        BackgroundPlayer atOnce(
            atOnceRandom, [](Seat, int) {}, {}, 2);
        atOnce.setLevels(levels);
        QCOMPARE(atOnce.chooseOrder(query), std::optional(expected));

        std::mutex mutex;
        std::condition_variable answered;
        std::optional<std::pair<Seat, int>> order;
        Random random(8);
        BackgroundPlayer player(
            random, [](Seat, int) {}, {}, 2);
        player.setLevels(levels);
        player.answerOrdersLater([&](Seat seat, int placed) {
            std::lock_guard lock(mutex);
            order = std::pair(seat, placed);
            answered.notify_all();
        });
        QCOMPARE(player.chooseOrder(query), std::nullopt);
        {
            std::unique_lock lock(mutex);
            QVERIFY(answered.wait_for(lock, std::chrono::seconds(120), [&] { return order.has_value(); }));
            QCOMPARE(*order, std::pair(Seat(2), expected));
        }

        const OrderQuery classicQuery = orderQueryAt(3, st.hands[3], 7, 1, st.orders);
        Random same(random);
        QCOMPARE(player.chooseOrder(classicQuery), std::optional(estimateOrder(classicQuery, same)));
    }
};

VEXLAR_REGISTER_TEST(TestExpert)
#include "test_expert.moc"

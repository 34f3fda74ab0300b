// The online table's referee: which seat may do what and when, as a table of action sequences on small
// decks; and a whole game the headless table played with the computer players, replayed through the referee
// on the same hands: every decision is allowed and the totals after every deal are the engine's.

#include "ai/computer_players.h"
#include "engine/headless.h"
#include "engine/referee.h"
#include "fixtures.h"
#include "test_registry.h"

#include <QStringList>
#include <QTest>

using namespace vexlar;
using namespace vexlar::test;

namespace {

// Deal 2's deck: two cards a seat, dealt in slices (positions 1-2 to seat 4, 3-4 seat 3, 5-6 seat 2, 7-8
// seat 1). Seat 3 leads clubs; seat 4 must follow with its club, seat 2 has none and must trump, seat 1 has
// neither and may discard.
Deck followSuitDeck() {
    const char* const cards[] = {"KC", "9S", "9C", "AH", "QS", "9D", "TH", "JH", "TC", "JC", "QC", "AC",
                                 "KH", "QH", "KS", "AS", "TS", "JS", "9H", "TD", "JD", "QD", "KD", "AD"};
    Deck deck{};
    for (std::size_t i = 0; i < deck.size(); ++i)
        deck[i] = card(cards[i]);
    return deck;
}

// Plays the rest of the deal: orders 0, the lowest allowed card, the host collects.
void playOut(Referee& r) {
    while (r.wait() != Referee::Wait::NextDeal && r.wait() != Referee::Wait::GameOver) {
        const int seat = r.turnSeat();
        switch (r.wait()) {
        case Referee::Wait::Begin:
            QVERIFY(r.apply(seat, {ActionKind::Begin, 0}));
            break;
        case Referee::Wait::Order:
            QVERIFY(r.apply(seat, {ActionKind::Order, 0}));
            break;
        case Referee::Wait::Play:
            QVERIFY(r.apply(seat,
                            {ActionKind::Move, lowestLegalSlot(r.state().hands[seat], r.state().leadSuit)}));
            break;
        case Referee::Wait::Collect:
            QVERIFY(r.apply(seat, {ActionKind::Collect, 0}));
            break;
        default:
            QFAIL("the referee waits for a deal in the middle of one");
        }
    }
}

} // namespace

class TestReferee : public QObject {
    Q_OBJECT

private slots:
    // Each step: "+" it must be allowed, "-" refused (and change nothing), "=" a check of whose turn it is.
    // "deal S" deals shuffleDeck(Random(S)), "deal follow" the deck above, "play out" finishes the deal.
    void actions_data() {
        QTest::addColumn<QStringList>("steps");
        QTest::newRow("the host begins, once")
            << QStringList{"+deal 1", "=turn 1", "-2 begin", "-2 order 0", "+1 begin", "-1 begin", "=turn 2"};
        QTest::newRow("no deal before the server deals, none on top of one")
            << QStringList{"-1 begin", "-2 order 0", "-1 next", "+deal 1", "-deal 2"};
        // Deal 1: one card each, seat 2 orders first and leads.
        QTest::newRow("orders go round from the first seat, any sum")
            << QStringList{"+deal 1",    "+1 begin",   "-1 order 0", "-3 order 0", "+2 order 1", "=turn 3",
                           "+3 order 1", "+4 order 1", "-2 order 0", "+1 order 1", "=turn 2"};
        QTest::newRow("an order is 0..the cards dealt")
            << QStringList{"+deal 1", "+1 begin", "-2 order 2", "-2 order -1", "+2 order 0"};
        QTest::newRow("no card before the orders, none out of turn, none from an empty slot")
            << QStringList{"+deal 1",    "+1 begin",  "+2 order 0", "-2 move 1",  "+3 order 0", "+4 order 0",
                           "+1 order 0", "-3 move 1", "-2 move 2",  "-2 move 0",  "+2 move 1",  "-2 move 1",
                           "=turn 3",    "+3 move 1", "+4 move 1",  "-1 collect", "+1 move 1"};
        QTest::newRow("the host alone collects, and only a complete trick") << QStringList{
            "+deal 1",    "+1 begin",   "+2 order 0", "+3 order 0", "+4 order 0", "+1 order 0", "+2 move 1",
            "+3 move 1",  "-1 collect", "+4 move 1",  "+1 move 1",  "=turn 1",    "-2 collect", "-1 next",
            "+1 collect", "=turn 1",    "-2 next",    "-deal 2",    "+1 next",    "=turn 0",    "+deal 2"};
        QTest::newRow("follow suit, else trump, else anything")
            << QStringList{"+deal 1",    "play out",   "+1 next",    "+deal follow", "+1 begin",  "=turn 3",
                           "+3 order 0", "+4 order 0", "+1 order 0", "+2 order 0",   "=turn 3",   "-3 move 3",
                           "+3 move 1",  "-4 move 2",  "+4 move 1",  "-2 move 1",    "+1 move 2", "-2 move 1",
                           "+2 move 2",  "=turn 1",    "+1 collect", "=turn 2",      "+2 move 1"};
    }
    void actions() {
        QFETCH(QStringList, steps);
        Referee r;
        for (const QString& step : steps) {
            const QByteArray where = step.toUtf8();
            if (step == u"play out") {
                playOut(r);
                continue;
            }
            const QChar expect = step.front();
            const QStringList w = step.mid(1).split(u' ');
            if (expect == u'=') {
                QVERIFY2(r.turnSeat() == w[1].toInt(), where.constData());
                continue;
            }
            const TableState before = r.state();
            bool allowed = false;
            if (w[0] == u"deal") {
                Random random(w[1].toULongLong());
                allowed = r.deal(w[1] == u"follow" ? followSuitDeck() : shuffleDeck(random));
            } else {
                const int seat = w[0].toInt();
                const int value = w.size() > 2 ? w[2].toInt() : 0;
                if (w[1] == u"next") {
                    allowed = r.nextDeal(seat);
                } else {
                    const ActionKind kind = w[1] == u"begin"   ? ActionKind::Begin
                                            : w[1] == u"order" ? ActionKind::Order
                                            : w[1] == u"move"  ? ActionKind::Move
                                                               : ActionKind::Collect;
                    QVERIFY2(r.allows(seat, {kind, value}) == (expect == u'+'), where.constData());
                    allowed = r.apply(seat, {kind, value});
                }
            }
            QVERIFY2(allowed == (expect == u'+'), where.constData());
            if (!allowed)
                QVERIFY2(r.state() == before, where.constData());
        }
    }

    // The headless table plays a game against the computer; the same hands, re-dealt from a deck in the
    // referee's slices, and the same decisions go through the referee. The seats are renamed so that each
    // deal's first seat is the referee's: against the computer (one game played) the first seat of deal d is
    // ((1 + d) mod 4) + 1, at the online table (d mod 4) + 1, one seat on.
    void replaysAHeadlessGame() {
        struct Decision {
            Seat seat;
            bool order;
            int value;
        };
        struct DealLog {
            PerSeat<Hand> hands;
            Seat first = 0;
            std::vector<Decision> decisions;
        };
        // Keeps every decision of the computer players, and the hands dealt when a deal's first one comes.
        class Recorder : public ComputerPlayer {
        public:
            explicit Recorder(ComputerPlayer& inner)
                : m_inner(inner) {}
            Engine* engine = nullptr;
            std::vector<DealLog> deals;
            int estimateOrder(const OrderQuery& q) override {
                const int order = m_inner.estimateOrder(q);
                log(q.seat).decisions.push_back({q.seat, true, order});
                return order;
            }
            std::optional<int> chooseCard(const TableState& state, Seat seat) override {
                const std::optional<int> slot = m_inner.chooseCard(state, seat);
                log(seat).decisions.push_back({seat, false, slot.value_or(0)});
                return slot;
            }

        private:
            DealLog& log(Seat) {
                const TableState& st = engine->state();
                if (int(deals.size()) < st.dealNo)
                    deals.push_back({st.dealtHands, st.firstSeat, {}});
                return deals.back();
            }
            ComputerPlayer& m_inner;
        };

        Random random(21);
        SearchingPlayer searching(random, 1);
        Recorder recorder(searching);
        HeadlessTable table(recorder, random);
        recorder.engine = &table.engine();
        const GameRecord game = table.playGame({"PC", 0, 0, 0, false});
        QCOMPARE(game.deals.size(), std::size_t(16));
        QCOMPARE(recorder.deals.size(), std::size_t(16));

        const auto refereeSeat = [](Seat headless) { return seatAfter(headless, 3); };
        Referee r;
        for (std::size_t d = 0; d < recorder.deals.size(); ++d) {
            const DealLog& log = recorder.deals[d];
            const int n = cardsInDeal(int(d) + 1);
            // Slice k of the deck (positions (k-1)n+1 .. kn) goes to the referee's seat 5-k.
            Deck deck{};
            CardSet dealt;
            for (Seat h = 1; h <= kSeatCount; ++h)
                for (int slot = 1; slot <= n; ++slot) {
                    const Card c = log.hands[h][slot];
                    deck[std::size_t((kSeatCount - refereeSeat(h)) * n + slot - 1)] = c;
                    dealt.add(c);
                }
            std::size_t rest = std::size_t(kSeatCount * n);
            for (int index = 1; index <= kDeckSize; ++index)
                if (!dealt.contains(Card::fromIndex(index)))
                    deck[rest++] = Card::fromIndex(index);
            QVERIFY(r.deal(deck));
            QCOMPARE(r.state().firstSeat, refereeSeat(log.first));
            for (Seat h = 1; h <= kSeatCount; ++h)
                QCOMPARE(asText(r.state().hands[refereeSeat(h)]), asText(log.hands[h]));
            QVERIFY(r.apply(Referee::kHostSeat, {ActionKind::Begin, 0}));
            for (const Decision& decision : log.decisions) {
                const Seat seat = refereeSeat(decision.seat);
                QCOMPARE(r.turnSeat(), seat);
                QVERIFY(
                    r.apply(seat, {decision.order ? ActionKind::Order : ActionKind::Move, decision.value}));
                if (r.wait() == Referee::Wait::Collect)
                    QVERIFY(r.apply(Referee::kHostSeat, {ActionKind::Collect, 0}));
            }
            for (Seat h = 1; h <= kSeatCount; ++h)
                QCOMPARE(r.totals()[refereeSeat(h)], game.deals[d].totals[h]);
            if (d + 1 < recorder.deals.size())
                QVERIFY(r.nextDeal(Referee::kHostSeat));
        }
        QVERIFY(r.gameOver());
        QCOMPARE(r.turnSeat(), 0);
        QVERIFY(!r.nextDeal(Referee::kHostSeat));
        QVERIFY(!r.deal(shuffleDeck(random)));
    }
};

VEXLAR_REGISTER_TEST(TestReferee)
#include "test_referee.moc"

// The play-out searches: the fast search finds exactly what the reference search finds, and both play the
// rules of the game (the last trick, equivalent cards, following suit and trumping, trumps led).
#include "ai/fast_search.h"
#include "ai/random_positions.h"
#include "ai/reference_search.h"
#include "ai_fixtures.h"
#include "test_registry.h"

#include <QTest>

using namespace vexlar;
using vexlar::test::card;
using vexlar::test::cards;
using vexlar::test::hand;

Q_DECLARE_METATYPE(vexlar::SearchPosition)

namespace {

QString describe(const SearchResult& r) {
    QString out = QString("choice %1, values").arg(r.choice);
    for (const auto& v : r.values)
        out += v ? QString(" %1").arg(*v) : QString(" -");
    return out;
}

// Hands in seat order 1..4, the trick in play order.
SearchPosition position(const QStringList& hands, const QString& trick, Seat leader, PerSeat<int> orders,
                        PerSeat<int> tricks = {}) {
    SearchPosition p;
    for (Seat s = 1; s <= kSeatCount; ++s)
        p.hands[s] = hand(hands[s - 1]);
    for (Card c : cards(trick))
        p.trick[std::size_t(p.trickSize++)] = c;
    p.leader = leader;
    p.orders = orders;
    p.tricks = tricks;
    if (const auto problem = checkPosition(p))
        qFatal("unsound test position: %s", problem->c_str());
    return p;
}

// Both searches, which must agree.
SearchResult solveBoth(const SearchPosition& p) {
    FastSearch fast;
    const SearchResult f = fast.solve(p);
    const SearchResult r = referenceSearch(p);
    if (!(f == r))
        qWarning("fast %s / reference %s", qPrintable(describe(f)), qPrintable(describe(r)));
    return r;
}

} // namespace

class TestSearch : public QObject {
    Q_OBJECT

private slots:
    // Random deals played at random to every hand size and every place in the trick. One fast search solves
    // them all, so its cache also holds positions of other deals. Each position is solved again with other
    // orders and another split of the tricks taken: the same cards must not be mistaken for the same
    // position.
    void fastMatchesReference_data() {
        QTest::addColumn<int>("handSize");
        QTest::addColumn<int>("place");
        QTest::addColumn<int>("count");
        for (int n = 1; n <= kMaxHand; ++n)
            for (int place = 1; place <= 4; ++place)
                QTest::addRow("%d cards, place %d", n, place) << n << place << (n == kMaxHand ? 4 : 30);
    }
    void fastMatchesReference() {
        QFETCH(int, handSize);
        QFETCH(int, place);
        QFETCH(int, count);
        Random random(std::uint64_t(1000 * handSize + place));
        FastSearch fast;
        for (int i = 0; i < count; ++i) {
            SearchPosition p = randomPosition(random, handSize, place);
            const int taken = p.tricks[1] + p.tricks[2] + p.tricks[3] + p.tricks[4];
            for (int variant = 0; variant < 6; ++variant) {
                if (variant % 2 == 1) {
                    p.tricks.fill(0);
                    for (int t = 0; t < taken; ++t)
                        ++p.tricks[random.between(1, kSeatCount)];
                    for (int& order : p.orders)
                        order = random.between(0, handSize + taken);
                } else if (variant > 0) {
                    // A trick and an order moved together from one seat to another: every seat still misses
                    // as many tricks as before, but two orders differ.
                    const Seat from = random.between(1, kSeatCount);
                    const Seat to = seatAfter(from, random.between(1, 3));
                    if (p.tricks[from] > 0 && p.orders[from] > 0 && p.orders[to] < handSize + taken) {
                        --p.tricks[from];
                        --p.orders[from];
                        ++p.tricks[to];
                        ++p.orders[to];
                    }
                }
                QVERIFY(!checkPosition(p));
                const SearchResult reference = referenceSearch(p);
                const SearchResult result = fast.solve(p);
                QVERIFY2(result == reference, qPrintable(QString("position %1.%2: fast %3, reference %4")
                                                             .arg(i)
                                                             .arg(variant)
                                                             .arg(describe(result), describe(reference))));
                QVERIFY(reference.values[std::size_t(reference.choice - 1)] == reference.vector[p.mover()]);
                // The reference's cache saves time and changes nothing.
                if (handSize < kMaxHand && variant == 0)
                    QVERIFY(referenceSearch(p, ReferenceSearchOptions{false}) == reference);
            }
        }
    }

    // One card each: the only card is worth the relative points after that trick.
    void lastTrick_data() {
        QTest::addColumn<QString>("trick");
        QTest::addColumn<QString>("mover");
        QTest::addColumn<QList<int>>("vector");
        // Orders 1, 0, 0, 0. Seat 1 taking the trick: raw 10, 5, 5, 5. Seat 2 taking it: -10, 1, 5, 5.
        QTest::newRow("the mover's trump wins") << "9H,TH,KH"
                                                << "9D" << QList<int>{-41, 19, 19, 3};
        QTest::newRow("seat 1's ace holds") << "AH,TH,KH"
                                            << "9S" << QList<int>{15, -5, -5, -5};
        QTest::newRow("seat 2 trumps") << "AH,9D,KH"
                                       << "9S" << QList<int>{-41, 3, 19, 19};
    }
    void lastTrick() {
        QFETCH(QString, trick);
        QFETCH(QString, mover);
        QFETCH(QList<int>, vector);
        const SearchPosition p = position({"", "", "", mover}, trick, 1, {1, 0, 0, 0}, {});
        const SearchResult r = solveBoth(p);
        QCOMPARE(r.choice, 1);
        QCOMPARE(r.vector, (PerSeat<int>{vector[0], vector[1], vector[2], vector[3]}));
        QCOMPARE(r.values[0], std::optional<int>(vector[3]));
    }

    // Orders 2, 0, 0, 0 in a two-card deal where seat 1 takes both tricks: raw 20, 5, 5, 5, so seat 1 gets
    // 4 x 20 - 35 = 45. The ace of trumps is equivalent to the king beside it: same value, the king is
    // played.
    void kingAndAce() {
        const SearchPosition p = position({"KD,AD", "9H,TH", "9C,TC", "9S,TS"}, "", 1, {2, 0, 0, 0});
        const SearchResult r = solveBoth(p);
        QCOMPARE(r.values[0], std::optional<int>(45));
        QCOMPARE(r.values[1], std::optional<int>(45));
        QCOMPARE(r.choice, 1);
    }

    // Nine and jack of clubs: with the ten still out they play differently (the jack takes a trick, the
    // nine gives one to the ten); with the ten gone the jack is the nine's equal and is never chosen.
    void nineAndJack() {
        const SearchPosition tenOut = position({"9C,JC", "TC,9H", "9S,TS", "JS,QS"}, "", 1, {2, 0, 0, 0});
        const SearchResult out = solveBoth(tenOut);
        QVERIFY(out.values[0] != out.values[1]);
        QCOMPARE(out.choice, 2);

        const SearchPosition tenPlayed =
            position({"9C,JC", "KS,9H", "9S,TS", "JS,QS"}, "", 1, {2, 0, 0, 0}, {0, 1, 0, 0});
        const SearchResult gone = solveBoth(tenPlayed);
        QCOMPARE(gone.values[0], gone.values[1]);
        QCOMPARE(gone.choice, 1);
    }

    // Which of the mover's cards get a value: the suit led if it holds any, else trumps, else anything.
    // A three-card deal; seat 2 moves, after seat 1's lead or leading itself.
    void allowedCards_data() {
        QTest::addColumn<QString>("seat1");
        QTest::addColumn<QString>("mover");
        QTest::addColumn<QString>("trick");
        QTest::addColumn<QList<int>>("valued"); // slots in canonical order
        QTest::newRow("one heart must follow") << "JH,TH"
                                               << "9C,KH,AS"
                                               << "QH" << QList<int>{2};
        QTest::newRow("void in hearts, trumps only") << "JH,TH"
                                                     << "AS,TD,KD"
                                                     << "QH" << QList<int>{2, 3};
        QTest::newRow("void in hearts and trumps") << "JH,TH"
                                                   << "9C,JC,AS"
                                                   << "QH" << QList<int>{1, 2, 3};
        QTest::newRow("trumps led, trumps only") << "JH,TH"
                                                 << "AH,9D,QD"
                                                 << "KD" << QList<int>{2, 3};
        QTest::newRow("leading, anything") << "JH,TH,9H"
                                           << "9C,AH,QD"
                                           << "" << QList<int>{1, 2, 3};
    }
    void allowedCards() {
        QFETCH(QString, seat1);
        QFETCH(QString, mover);
        QFETCH(QString, trick);
        QFETCH(QList<int>, valued);
        const Seat leader = trick.isEmpty() ? 2 : 1;
        const SearchPosition p =
            position({seat1, mover, "JD,QC,AC", "KS,QS,JS"}, trick, leader, {1, 1, 1, 0});
        const SearchResult r = solveBoth(p);
        QList<int> got;
        for (int slot = 1; slot <= kMaxHand; ++slot)
            if (r.values[std::size_t(slot - 1)])
                got << slot;
        QCOMPARE(got, valued);
    }

    // The bench signature: the nodes the fast search visits on the bench deals, each from an empty cache. A
    // change of the search's order of moves, its pruning or its cache shows here first; when the change is
    // meant, the new count (printed by `vexlar4-cli bench`) replaces this one.
    void benchFingerprint() {
        FastSearch fast;
        std::int64_t nodes = 0;
        for (const SearchPosition& p : benchDeals()) {
            fast.clearCache();
            fast.resetNodes();
            fast.solve(p);
            nodes += fast.nodes();
        }
        QCOMPARE(nodes, std::int64_t(1'071'899));
    }

    // Trumps led: only a higher trump takes the trick; a plain ace does not.
    void trumpsLed() {
        const SearchPosition p = position({"", "", "", "TD"}, "9D,AH,KD", 1, {0, 0, 1, 0});
        const SearchResult r = solveBoth(p);
        // Seat 3's king takes it: raw 5, 5, 10, 5.
        QCOMPARE(r.vector, (PerSeat<int>{-5, -5, 15, -5}));
    }
};

VEXLAR_REGISTER_TEST(TestSearch)
#include "test_search.moc"

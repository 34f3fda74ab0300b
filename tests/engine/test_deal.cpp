// The deal schedule, the first seat of each deal, the shuffle and the distribution of the deck.
#include "engine/deal.h"
#include "engine/seats.h"
#include "fixtures.h"
#include "test_registry.h"

#include <cmath>

using namespace vexlar;
using namespace vexlar::test;

class TestDeal : public QObject {
    Q_OBJECT

private slots:
    void schedule() {
        const std::array<int, 16> expected{1, 2, 3, 4, 5, 6, 6, 6, 6, 6, 6, 5, 4, 3, 2, 1};
        int tricks = 0;
        for (int deal = 1; deal <= kDealsPerGame; ++deal) {
            QCOMPARE(cardsInDeal(deal), expected[std::size_t(deal - 1)]);
            QCOMPARE(isDarkDeal(deal), deal >= 9 && deal <= 11);
            tricks += cardsInDeal(deal);
        }
        QCOMPARE(tricks, 66);
    }

    void firstSeat_data() {
        QTest::addColumn<int>("gamesPlayed");
        QTest::addColumn<QList<int>>("firstSeats"); // deals 1 to 5
        QTest::newRow("first game") << 1 << QList<int>{3, 4, 1, 2, 3};
        QTest::newRow("second game moves on by one") << 2 << QList<int>{4, 1, 2, 3, 4};
        QTest::newRow("fifth game repeats the first") << 5 << QList<int>{3, 4, 1, 2, 3};
        QTest::newRow("corrupt negative count stays in range") << -7 << QList<int>{3, 4, 1, 2, 3};
    }
    void firstSeat() {
        QFETCH(int, gamesPlayed);
        QFETCH(QList<int>, firstSeats);
        for (int deal = 1; deal <= 5; ++deal)
            QCOMPARE(firstSeatAgainstComputer(gamesPlayed, deal), firstSeats[deal - 1]);
    }

    void firstSeatAtTheHost() {
        // Deal 1 starts with the first client (the host's seat 2), deal 4 with the host's seat 1.
        QCOMPARE(firstSeatAtHost(1), 2);
        QCOMPARE(firstSeatAtHost(4), 1);
        QCOMPARE(firstSeatAtHost(16), 1);
    }

    void seatControl_data() {
        QTest::addColumn<int>("mode");
        QTest::addColumn<int>("clients");
        QTest::addColumn<QString>("control"); // seats 1..4: C computer, P person, R remote
        QTest::newRow("against the computer") << int(TableMode::AgainstComputer) << 0 << "CCCP";
        QTest::newRow("host, one client") << int(TableMode::LanHost) << 1 << "CRCP";
        QTest::newRow("host, two clients") << int(TableMode::LanHost) << 2 << "RRCP";
        QTest::newRow("host, three clients") << int(TableMode::LanHost) << 3 << "RRRP";
        QTest::newRow("client") << int(TableMode::LanClient) << 0 << "RRRP";
        QTest::newRow("online") << int(TableMode::Online) << 0 << "RRRP";
    }
    void seatControl() {
        QFETCH(int, mode);
        QFETCH(int, clients);
        QFETCH(QString, control);
        TableSetup setup{TableMode(mode), 1, clients};
        QString actual;
        for (Seat s = 1; s <= kSeatCount; ++s) {
            switch (vexlar::seatControl(setup, s)) {
            case SeatControl::Computer:
                actual += 'C';
                break;
            case SeatControl::Person:
                actual += 'P';
                break;
            case SeatControl::Remote:
                actual += 'R';
                break;
            }
        }
        QCOMPARE(actual, control);
    }

    void rotation_data() {
        QTest::addColumn<int>("ownSeat");
        QTest::addColumn<QList<int>>("local"); // host seats 1..4 seen from the own seat
        QTest::newRow("host") << 1 << QList<int>{1, 2, 3, 4};
        QTest::newRow("first client") << 2 << QList<int>{3, 4, 1, 2};
        QTest::newRow("second client") << 3 << QList<int>{4, 1, 2, 3};
        QTest::newRow("third client") << 4 << QList<int>{2, 3, 4, 1};
    }
    void rotation() {
        QFETCH(int, ownSeat);
        QFETCH(QList<int>, local);
        for (Seat h = 1; h <= kSeatCount; ++h)
            QCOMPARE(rotateFromHost(ownSeat, h), local[h - 1]);
        // Every program sits itself at the bottom.
        QCOMPARE(rotateFromHost(ownSeat, hostSeatOfNetSeat(ownSeat)), kPersonSeat);
    }

    void deckBlocks() {
        Random random(11);
        const Deck deck = shuffleDeck(random);
        // Deal 16: one card each from deck positions 1, 7, 13 and 19.
        QCOMPARE(dealtHand(deck, 4, 1)[1], deck[0]);
        QCOMPARE(dealtHand(deck, 2, 1)[1], deck[6]);
        QCOMPARE(dealtHand(deck, 1, 1)[1], deck[12]);
        QCOMPARE(dealtHand(deck, 3, 1)[1], deck[18]);
        // A six-card deal gives out the whole deck.
        CardSet all;
        for (Seat s = 1; s <= kSeatCount; ++s) {
            const Hand h = dealtHand(deck, s, 6);
            QCOMPARE(h.count(), 6);
            QVERIFY((all & h.cards()).empty());
            all = all | h.cards();
        }
        QCOMPARE(all, CardSet::wholeDeck());
    }

    // An online table deals consecutive slices: with four cards each, slice 1 (deck positions 1..4) goes to
    // tournament seat 4 and seat 1 gets positions 13..16.
    void tournamentSlices() {
        Random random(5);
        const Deck deck = shuffleDeck(random);
        CardSet seat4, seat1;
        for (int i = 0; i < 4; ++i) {
            seat4.add(deck[std::size_t(i)]);
            seat1.add(deck[std::size_t(12 + i)]);
        }
        QCOMPARE(tournamentHand(deck, 4, 4).cards(), seat4);
        QCOMPARE(tournamentHand(deck, 1, 4).cards(), seat1);
        CardSet all;
        for (int seat = 1; seat <= kSeatCount; ++seat)
            all = all | tournamentHand(deck, seat, 6).cards();
        QCOMPARE(all, CardSet::wholeDeck());
    }

    void shuffleIsReproducibleBySeed() {
        Random a(42), b(42), c(43);
        const Deck first = shuffleDeck(a);
        QCOMPARE(shuffleDeck(b), first);
        QVERIFY(shuffleDeck(c) != first);
    }

    // Every card lands on every deck position equally often. The seed is fixed, so the check is exact and can
    // not flake; the bound (six standard deviations) still catches a biased shuffle or generator.
    void shuffleIsUniform() {
        constexpr int kShuffles = 48000;
        std::array<std::array<int, kDeckSize>, kDeckSize> counts{};
        Random random(2026);
        for (int i = 0; i < kShuffles; ++i) {
            const Deck deck = shuffleDeck(random);
            CardSet seen;
            for (std::size_t p = 0; p < deck.size(); ++p) {
                QVERIFY(!seen.contains(deck[p]));
                seen.add(deck[p]);
                ++counts[p][std::size_t(deck[p].index() - 1)];
            }
        }
        const double expected = double(kShuffles) / kDeckSize;
        const double sigma = std::sqrt(expected * (1.0 - 1.0 / kDeckSize));
        double chiSquare = 0;
        for (const auto& position : counts)
            for (int n : position) {
                QVERIFY2(std::abs(n - expected) < 6 * sigma, qPrintable(QString::number(n)));
                chiSquare += (n - expected) * (n - expected) / expected;
            }
        // 24 x 23 = 552 degrees of freedom: mean 552, standard deviation about 33.
        QVERIFY2(chiSquare < 552 + 6 * 33.2, qPrintable(QString::number(chiSquare)));
    }

    void randomBelowStaysInRange() {
        Random random(5);
        std::array<int, 3> seen{};
        for (int i = 0; i < 3000; ++i) {
            const int v = random.below(3);
            QVERIFY(v >= 0 && v < 3);
            ++seen[std::size_t(v)];
        }
        for (int n : seen)
            QVERIFY(n > 800);
    }
};

VEXLAR_REGISTER_TEST(TestDeal)
#include "test_deal.moc"

// Which cards may be played, who wins a trick, what a deal scores, and what the computer players remember.
#include "fixtures.h"
#include "test_registry.h"

using namespace vexlar;
using namespace vexlar::test;

namespace {

// Splits on single spaces and drops empty pieces, so doubled or trailing spaces never produce an
// empty card name.
QStringList split(const QString& s) {
    return s.split(' ', Qt::SkipEmptyParts);
}

// Places the named cards in slots counted from 1, then sorts the hand, so expected strings follow
// the hand's sorted order rather than the typed order; for example "9C AS KH" comes back as 9C KH
// AS, which is what the "trump led, no trump" row expects.
Hand handOf(const QString& cards) {
    Hand h;
    int slot = 1;
    for (const QString& c : split(cards))
        h.set(slot++, card(c.toUtf8().constData()));
    h.sort();
    return h;
}

// Copies the first four list entries in seat order, so each list passed in needs at least four
// values.
PerSeat<int> seats(const QList<int>& v) {
    return {v[0], v[1], v[2], v[3]};
}

} // namespace

// Each *_data slot fills a table of named rows, and its partner slot runs once per row with the
// columns fetched by name.
class TestRules : public QObject {
    Q_OBJECT

private slots:
    void legalPlays_data() {
        QTest::addColumn<QString>("hand");
        QTest::addColumn<QString>("led"); // suit letter, empty when the seat leads
        QTest::addColumn<QString>("legal");
        QTest::newRow("must follow, may not trump") << "9H AH 9D"
                                                    << "H"
                                                    << "9H AH";
        // In these rows diamonds act as trumps: with no heart to follow, the king of diamonds is
        // the only card allowed and both clubs are refused.
        QTest::newRow("void in the led suit must trump") << "9C AC KD"
                                                         << "H"
                                                         << "KD";
        QTest::newRow("neither led suit nor trump: anything") << "9C AS"
                                                              << "H"
                                                              << "9C AS";
        QTest::newRow("trump led: must follow with trump") << "9D AC"
                                                           << "D"
                                                           << "9D";
        QTest::newRow("trump led, no trump: anything") << "9C AS KH"
                                                       << "D"
                                                       << "9C KH AS";
        QTest::newRow("leading: anything") << "9C AS KD"
                                           << ""
                                           << "9C AS KD";
        // The rule is given only the led suit, not the cards already on the table, so either spade
        // may follow whatever it would or would not beat.
        QTest::newRow("no duty to beat") << "9S AS"
                                         << "S"
                                         << "9S AS";
    }
    // Collects, in slot order, every card that isIllegalPlay accepts, compares that with the row,
    // then checks that lowestLegalSlot names the first of those cards.
    void legalPlays() {
        QFETCH(QString, hand);
        QFETCH(QString, led);
        QFETCH(QString, legal);
        const Hand h = handOf(hand);
        std::optional<Suit> leadSuit;
        if (!led.isEmpty())
            leadSuit = card(("9" + led).toUtf8().constData()).suit();
        QStringList allowed;
        for (int slot = 1; slot <= h.count(); ++slot)
            if (!isIllegalPlay(h, slot, leadSuit))
                allowed << QString::fromStdString(h[slot].ascii());
        QCOMPARE(allowed.join(' '), legal);
        // Every row leaves at least one legal card, so allowed.first() always exists here.
        QCOMPARE(QString::fromStdString(h[lowestLegalSlot(h, leadSuit)].ascii()), allowed.first());
    }

    void trickWinner_data() {
        QTest::addColumn<QString>("trick"); // in play order
        QTest::addColumn<int>("winner");    // table position
        QTest::newRow("highest of the led suit") << "TH AH 9H KH" << 2;
        // With hearts led and no diamond played, the two aces are discards, and the ten of hearts
        // at position 4 beats the led nine.
        QTest::newRow("a plain ace of another suit never wins") << "9H AC AS TH" << 4;
        QTest::newRow("the led nine beats discards") << "9H AC AS KC" << 1;
        QTest::newRow("one trump wins") << "AH 9D KH QH" << 2;
        QTest::newRow("overtrumped, the higher trump wins") << "AH TD JD 9D" << 3;
        // The king of diamonds at position 2 stays above the nine of diamonds played after it, so
        // position 2 keeps the trick.
        QTest::newRow("a lower trump after a higher one loses") << "AH KD 9D QH" << 2;
        // With trumps led, the ace of diamonds at position 2 beats the jack that led.
        QTest::newRow("trumps led: the highest trump") << "JD AD 9D AS" << 2;
    }
    // Fills the four table slots in play order and asks winningPosition for the winner, counted
    // from 1 in that order.
    void trickWinner() {
        QFETCH(QString, trick);
        QFETCH(int, winner);
        std::array<Card, kSeatCount> table{};
        const QStringList cards = split(trick);
        for (int i = 0; i < 4; ++i)
            table[std::size_t(i)] = card(cards[i].toUtf8().constData());
        QCOMPARE(winningPosition(table), winner);
    }

    // The expected seats fit a trick won by the ace at position 2 belonging to seat 3, which puts
    // the lead one seat earlier, at seat 2; so once the trick is complete, positions must be
    // mapped back through the winner rather than from the leader field.
    void tableCardsKeepTheirSeatsAfterTheTrickIsWon() {
        // Seat 2 led the nine of hearts, seat 3 won with the ace: the lead has passed to seat 3, yet every
        // card still belongs to the seat that played it.
        TableState st;
        st.table = {card("9H"), card("AH"), card("TH"), card("KH")};
        st.leader = 3;
        // A tableNext of 5 means all four positions are filled.
        st.tableNext = 5;
        const std::array<Seat, 4> players{2, 3, 4, 1};
        for (int position = 1; position <= 4; ++position)
            QCOMPARE(seatOfTableCard(st, position), players[std::size_t(position - 1)]);
        // While the trick is under way the leader is still the seat that led.
        st.leader = 2;
        // With two cards down, the leader field still holds the seat that led, so position 2 is
        // simply the seat after seat 2.
        st.tableNext = 3;
        QCOMPARE(seatOfTableCard(st, 2), 3);
    }

    void dealPoints_data() {
        QTest::addColumn<QList<int>>("orders");
        QTest::addColumn<QList<int>>("tricks");
        QTest::addColumn<int>("deal");
        QTest::addColumn<bool>("doubleDark");
        QTest::addColumn<QList<int>>("raw");
        QTest::addColumn<QList<int>>("relative");
        // Orders 2 0 1 3 against tricks 2 0 2 2 cover, per seat, an exact order, a zero made, an
        // overtrick and an undertrick.
        const QList<int> o{2, 0, 1, 3};
        const QList<int> t{2, 0, 2, 2};
        // Raw points come out as 20, 5, 2 and -10, which sum to 17; each relative value is four
        // times the seat's raw value minus that sum, e.g. 4*20-17 = 63 and 4*(-10)-17 = -57.
        QTest::newRow("exact, zero, over, under")
            << o << t << 1 << false << QList<int>{20, 5, 2, -10} << QList<int>{63, 3, -9, -57};
        // Deal 10 with doubling on doubles every raw value, e.g. 20 becomes 40; the relative
        // values follow the same rule, e.g. 4*40-34 = 126.
        QTest::newRow("dark deal doubled")
            << o << t << 10 << true << QList<int>{40, 10, 4, -20} << QList<int>{126, 6, -18, -114};
        QTest::newRow("dark deal, option off")
            << o << t << 10 << false << QList<int>{20, 5, 2, -10} << QList<int>{63, 3, -9, -57};
        // With doubling on, deal 8 still scores as a single deal.
        QTest::newRow("deal 8 is never doubled")
            << o << t << 8 << true << QList<int>{20, 5, 2, -10} << QList<int>{63, 3, -9, -57};
        // Ordering zero and taking one trick scores 1 raw point; the total is 16, so seat 1 gets
        // 4-16 = -12.
        QTest::newRow("zero ordered, one taken scores 1")
            << QList<int>{0, 0, 0, 0} << QList<int>{1, 0, 0, 0} << 1 << false << QList<int>{1, 5, 5, 5}
            << QList<int>{-12, 4, 4, 4};
        QTest::newRow("two tricks ordered and taken against three zeros")
            << QList<int>{2, 0, 0, 0} << QList<int>{2, 0, 0, 0} << 2 << false << QList<int>{20, 5, 5, 5}
            << QList<int>{45, -15, -15, -15};
    }
    // Also checks that the relative points sum to zero, which the four-times-raw-minus-total form
    // guarantees.
    void dealPoints() {
        QFETCH(QList<int>, orders);
        QFETCH(QList<int>, tricks);
        QFETCH(int, deal);
        QFETCH(bool, doubleDark);
        QFETCH(QList<int>, raw);
        QFETCH(QList<int>, relative);
        const DealPoints p = scoreDealPoints(seats(orders), seats(tricks), deal, doubleDark);
        QCOMPARE(p.raw, seats(raw));
        QCOMPARE(p.relative, seats(relative));
        int sum = 0;
        for (int v : p.relative)
            sum += v;
        QCOMPARE(sum, 0);
    }

    void cardTracking_data() {
        QTest::addColumn<QString>("trick");    // the cards so far, in play order
        QTest::addColumn<QString>("excluded"); // what the last player is now known not to hold
        QTest::newRow("followed suit: only the card is out") << "9H KH"
                                                             << "9H KH";
        // Trumping on hearts shows the seat holds no heart, so every heart from nine to ace is
        // excluded, along with the two played cards.
        QTest::newRow("trumped a plain suit: no card of the led suit") << "9H 9D"
                                                                       << "9H TH JH QH KH AH 9D";
        // Discarding a club on hearts shows the seat holds neither hearts nor diamonds.
        QTest::newRow("discarded on a plain suit: neither led suit nor trumps")
            << "9H AC"
            << "9H TH JH QH KH AH 9D TD JD QD KD AD AC";
        QTest::newRow("discarded on trumps: no trumps") << "9D AC"
                                                        << "9D TD JD QD KD AD AC";
    }
    // Plays the trick one card at a time with seat 3 leading, calling recordPlayedCard after each
    // card, so position k is already on the table when k is passed.
    void cardTracking() {
        QFETCH(QString, trick);
        QFETCH(QString, excluded);
        const QStringList cards = split(trick);
        std::array<Card, kSeatCount> table{};
        PerSeat<CardSet> lists;
        const Seat leader = 3;
        for (int k = 1; k <= cards.size(); ++k) {
            table[std::size_t(k - 1)] = card(cards[k - 1].toUtf8().constData());
            recordPlayedCard(k, table, leader, lists);
        }
        CardSet expected;
        for (const QString& c : split(excluded))
            expected.add(card(c.toUtf8().constData()));
        // The last card belongs to the seat that is cards.size()-1 places after the leader.
        const Seat last = seatAfter(leader, int(cards.size()) - 1);
        // Comparing masks checks the whole exclusion set at once, so any extra or missing card
        // fails the row.
        QCOMPARE(lists[last].mask(), expected.mask());
        // Every seat knows the played cards are out.
        for (Seat s = 1; s <= kSeatCount; ++s)
            for (const QString& c : cards)
                QVERIFY(lists[s].contains(card(c.toUtf8().constData())));
        // The leader followed his own suit, so nothing more is known about him.
        QCOMPARE(lists[leader].size(), int(cards.size()));
    }
};

VEXLAR_REGISTER_TEST(TestRules)
#include "test_rules.moc"

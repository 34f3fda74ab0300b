// Order estimation: the holding table, the one- and two-card tables, trump control, exact tenths.
#include "ai/order_estimate.h"
#include "ai_fixtures.h"
#include "test_registry.h"

#include <QTest>

using namespace vexlar;
using vexlar::test::hand;

class TestOrderEstimate : public QObject {
    Q_OBJECT

private slots:
    void estimate_data() {
        QTest::addColumn<QString>("cards");
        QTest::addColumn<int>("position");
        QTest::addColumn<QList<int>>("earlier");
        QTest::addColumn<int>("deal");
        QTest::addColumn<int>("order");
        const QList<int> none{0, 0, 0};

        // One card: only a trump at or above the threshold of the earlier orders.
        QTest::newRow("1: any trump leads off") << "9D" << 1 << none << 1 << 1;
        QTest::newRow("1: plain ace first") << "AS" << 1 << none << 1 << 0;
        QTest::newRow("1: plain ace last") << "AH" << 4 << none << 1 << 0;
        QTest::newRow("1: after 1, the ten is enough") << "TD" << 2 << QList<int>{1, 0, 0} << 1 << 1;
        QTest::newRow("1: after 1, the nine is not") << "9D" << 2 << QList<int>{1, 0, 0} << 1 << 0;
        QTest::newRow("1: fourth after 0,0,1 needs the jack") << "TD" << 4 << QList<int>{0, 0, 1} << 1 << 0;
        QTest::newRow("1: fourth after 0,0,1 with the jack") << "JD" << 4 << QList<int>{0, 0, 1} << 1 << 1;
        QTest::newRow("1: fourth after 1,1,1 with the queen") << "QD" << 4 << QList<int>{1, 1, 1} << 1 << 0;
        QTest::newRow("1: fourth after 1,1,1 with the king") << "KD" << 4 << QList<int>{1, 1, 1} << 1 << 1;

        // Two cards: the shape of the trump holding, the side ace, the orders before.
        QTest::newRow("2: bare trump ace and side ace") << "AD,AS" << 1 << none << 2 << 2;
        QTest::newRow("2: bare trump ace and side king") << "AD,KS" << 1 << none << 2 << 1;
        QTest::newRow("2: second after an order of 2") << "AD,KD" << 2 << QList<int>{2, 0, 0} << 2 << 0;
        QTest::newRow("2: no trump, two aces") << "AH,AS" << 1 << none << 2 << 0;
        QTest::newRow("2: two small, nothing ordered") << "9D,TD" << 3 << none << 2 << 2;
        QTest::newRow("2: two small after 1") << "9D,TD" << 3 << QList<int>{1, 0, 0} << 2 << 1;
        QTest::newRow("2: king and one after 2") << "9D,KD" << 4 << QList<int>{1, 1, 0} << 2 << 1;
        QTest::newRow("2: one small and side ace after 2") << "QD,AS" << 4 << QList<int>{1, 1, 0} << 2 << 1;
        QTest::newRow("2: one small and side king after 2") << "QD,KS" << 4 << QList<int>{1, 1, 0} << 2 << 0;
        QTest::newRow("2: bare king and side ace after 3") << "KD,AS" << 3 << QList<int>{2, 1, 0} << 2 << 1;
        QTest::newRow("2: bare king and side queen after 3") << "KD,QS" << 3 << QList<int>{2, 1, 0} << 2 << 0;

        // Three cards and more.
        QTest::newRow("3: control with the ace alone, first") << "AD,9D,AH" << 1 << none << 3 << 2;
        QTest::newRow("3: no control second, room to round") << "AD,9D,AH" << 2 << none << 3 << 2;
        QTest::newRow("3: no control second, no room: truncate")
            << "AD,9D,AH" << 2 << QList<int>{2, 0, 0} << 3 << 1;
        QTest::newRow("4: ace and king give control first") << "AD,KD,AH,KH" << 1 << none << 4 << 4;
        QTest::newRow("4: two trumps give no control second") << "AD,KD,AH,KH" << 2 << none << 4 << 3;
        QTest::newRow("5: ace and king among three, second")
            << "AD,KD,9D,AH,KH" << 2 << QList<int>{1, 0, 0} << 5 << 5;
        QTest::newRow("5: 2.5 rounds to even") << "KD,AH,KH,AC,9S" << 2 << none << 5 << 2;
        QTest::newRow("6: 0.6 + 0.7 + 0.2 is exactly 1.5")
            << "QD,AH,QH,JH,KC,JC" << 2 << QList<int>{1, 0, 0} << 6 << 2;
        QTest::newRow("5: 0.7 + 0.2 + 0.1 is exactly 1")
            << "KD,KH,9H,QC,JC" << 2 << QList<int>{5, 0, 0} << 12 << 1;
        QTest::newRow("6: five hearts count nothing plain") << "AD,AH,KH,QH,JH,TH" << 1 << none << 6 << 1;
    }
    void estimate() {
        QFETCH(QString, cards);
        QFETCH(int, position);
        QFETCH(QList<int>, earlier);
        QFETCH(int, deal);
        QFETCH(int, order);
        OrderQuery q;
        q.hand = hand(cards);
        q.position = position;
        q.earlier = {earlier[0], earlier[1], earlier[2]};
        q.dealNo = deal;
        Random random(1);
        QCOMPARE(estimateOrder(q, random), order);
    }

    void roundTenths_data() {
        QTest::addColumn<int>("tenths");
        QTest::addColumn<int>("whole");
        QTest::newRow("0.5") << 5 << 0;
        QTest::newRow("1.4") << 14 << 1;
        QTest::newRow("1.5") << 15 << 2;
        QTest::newRow("2.5") << 25 << 2;
        QTest::newRow("2.6") << 26 << 3;
        QTest::newRow("3.5") << 35 << 4;
    }
    void roundTenths() {
        QFETCH(int, tenths);
        QFETCH(int, whole);
        QCOMPARE(vexlar::roundTenths(tenths), whole);
    }

    // In the dark deals the hand does not count: one or two, at random, both in time.
    void darkDeals() {
        Random random(42);
        int seen[3] = {0, 0, 0};
        for (int deal : {9, 10, 11}) {
            OrderQuery q;
            q.hand = hand("AD,KD,QD,JD,TD,9D");
            q.dealNo = deal;
            for (int i = 0; i < 100; ++i) {
                const int order = estimateOrder(q, random);
                QVERIFY2(order == 1 || order == 2, qPrintable(QString::number(order)));
                ++seen[order];
            }
        }
        QVERIFY(seen[1] > 50);
        QVERIFY(seen[2] > 50);
    }
};

VEXLAR_REGISTER_TEST(TestOrderEstimate)
#include "test_order_estimate.moc"

// Flying cards: the straight path with its rounding, the waits of the six speeds, and flights of one card and
// of a whole trick.
#include "presentation/flight.h"

#include <QTest>

using namespace vexlar;

namespace {

QPoint afterSteps(QPoint start, QPoint end, int steps) {
    QPoint p = start;
    for (int i = 0; i < steps; ++i)
        p = flightStep(start, end, p);
    return p;
}

double totalWait(int speed, int steps) {
    FlightPace pace;
    double total = 0;
    for (int i = 0; i < steps; ++i)
        total += pace.waitAfterStep(speed);
    return total;
}

} // namespace

class TestFlight : public QObject {
    Q_OBJECT

private slots:
    void path_data() {
        QTest::addColumn<QPoint>("start");
        QTest::addColumn<QPoint>("end");
        QTest::addColumn<int>("steps");
        QTest::addColumn<int>("after");
        QTest::addColumn<QPoint>("position");
        QTest::newRow("right and down, halfway")
            << QPoint(10, 10) << QPoint(110, 50) << 100 << 50 << QPoint(60, 30);
        // y = rnd(40 x 1 / 100 + 10) = rnd(10.4)
        QTest::newRow("right and down, first step")
            << QPoint(10, 10) << QPoint(110, 50) << 100 << 1 << QPoint(11, 10);
        // Halves go to the even neighbour: 40 x 5 / 100 + 10 = 12 exactly; 40 x 25 / 100 + 10 = 20;
        // with dy = 10 over dx = 100: step 5 gives 10.5 -> 10, step 15 gives 11.5 -> 12.
        QTest::newRow("half to even down") << QPoint(0, 10) << QPoint(100, 20) << 100 << 5 << QPoint(5, 10);
        QTest::newRow("half to even up") << QPoint(0, 10) << QPoint(100, 20) << 100 << 15 << QPoint(15, 12);
        // Left and up: y leads; x = rnd(-30 x (y - y0) / -90 + x0).
        QTest::newRow("left and up") << QPoint(200, 300) << QPoint(170, 210) << 90 << 45 << QPoint(185, 255);
        QTest::newRow("left and up, 1 step")
            << QPoint(200, 300) << QPoint(170, 210) << 90 << 1 << QPoint(200, 299);
        QTest::newRow("standing still") << QPoint(5, 5) << QPoint(5, 5) << 1 << 1 << QPoint(5, 5);
    }
    void path() {
        QFETCH(QPoint, start);
        QFETCH(QPoint, end);
        QFETCH(int, steps);
        QFETCH(int, after);
        QFETCH(QPoint, position);
        QCOMPARE(flightSteps(start, end), steps);
        QCOMPARE(afterSteps(start, end, after), position);
        QCOMPARE(afterSteps(start, end, steps), end);
    }

    void waits_data() {
        QTest::addColumn<int>("speed");
        QTest::addColumn<double>("total");
        QTest::newRow("1") << 1 << 400.0;
        QTest::newRow("2") << 2 << 200.0;
        QTest::newRow("3") << 3 << 100.0;
        QTest::newRow("4") << 4 << 66.0;
    }
    void waits() {
        QFETCH(int, speed);
        QFETCH(double, total);
        QCOMPARE(totalWait(speed, 200), total);
        QVERIFY(totalWait(5, 200) < totalWait(4, 200));
        QVERIFY(totalWait(6, 200) < totalWait(5, 200));
    }

    void paceCarriesOverBetweenFlights() {
        FlightPace pace;
        QCOMPARE(pace.waitAfterStep(4), 0.0);
        QCOMPARE(pace.waitAfterStep(4), 0.0);
        // A new flight continues the count: its first step is the third since the last wait.
        QCOMPARE(pace.waitAfterStep(4), 1.0);
    }

    void oneCardArrivesOnTime() {
        FlightPace pace;
        CardFlight flight({{Card::fromIndex(5), QPoint(0, 0), QPoint(100, 40)}}, QSize(71, 96), 2, pace);
        QVERIFY(!flight.finished());
        const QRect dirty = flight.advanceTo(49.5);
        QCOMPARE(flight.stepsTaken(), 50);
        QCOMPARE(flight.position(0), QPoint(50, 20));
        // Only the area around the card is repainted.
        QVERIFY(dirty.contains(QRect(QPoint(50, 20), QSize(71, 96))));
        QVERIFY(dirty.width() < 71 + 60);
        flight.advanceTo(1000);
        QVERIFY(flight.finished());
        QCOMPARE(flight.stepsTaken(), 100);
        QVERIFY(!flight.isShown(0));
    }

    void trickFliesTogetherLongestLast() {
        FlightPace pace;
        const QPoint away(-71, 200);
        CardFlight flight({{Card::fromIndex(1), QPoint(10, 200), away},
                           {Card::fromIndex(2), QPoint(100, 200), away},
                           {Card(), QPoint(0, 0), QPoint(50, 50)}, // an empty slot does not fly
                           {Card::fromIndex(3), QPoint(60, 150), away}},
                          QSize(71, 96), 5, pace);
        QCOMPARE(flight.size(), 3);
        while (!flight.finished())
            flight.advanceTo(flight.stepsTaken() + 1.0);
        QCOMPARE(flight.stepsTaken(), 171);
        // At the fastest speed the first step is not drawn.
        FlightPace fastPace;
        CardFlight fast({{Card::fromIndex(1), QPoint(0, 0), QPoint(10, 0)}}, QSize(71, 96), 6, fastPace);
        QVERIFY(fast.isShown(0));
        fast.advanceTo(0);
        QCOMPARE(fast.stepsTaken(), 1);
        QVERIFY(!fast.isShown(0));
        fast.advanceTo(0.1);
        QVERIFY(fast.isShown(0));
    }
};

QTEST_MAIN(TestFlight)
#include "test_flight.moc"

// The account rating's two updates around a game played for the rating, and the cycle of 30.
#include "net/service/account_rating.h"
#include "test_registry.h"

#include <QTest>

using namespace vexlar::service;

namespace {

bool near(double a, double b) {
    return std::fabs(a - b) <= 1e-9 * std::max(1.0, std::fabs(b));
}

} // namespace

class TestAccountRating : public QObject {
    Q_OBJECT

private slots:
    void firstGame() {
        TQivGame fresh;
        const TQivGame started = startAccountGame(fresh, 1);
        QCOMPARE(started.Kon, 1);
        QVERIFY(near(started.Rating, -200 + 1.0 / 30));
        const TQivGame finished = finishAccountGame(started, 1, 0, 0);
        QVERIFY(near(finished.Rating, 1.0 / 30));
        QCOMPARE(finished.KonL, 1);
    }

    // The start and finish updates, whatever the history, leave the mean of the scores plus games/30: the
    // penalty taken at the start is exactly given back at the finish.
    void updates_data() {
        QTest::addColumn<QList<int>>("results");
        QTest::addColumn<int>("games"); // per start
        QTest::newRow("one game each") << QList<int>{120, -40, 0, 75} << 1;
        QTest::newRow("three games per start: one result for all three") << QList<int>{300, -90} << 3;
        QTest::newRow("losses only") << QList<int>{-200, -180, -10} << 1;
    }
    void updates() {
        QFETCH(QList<int>, results);
        QFETCH(int, games);
        TQivGame record;
        double total = 0;
        for (int r : results) {
            const TQivGame started = startAccountGame(record, games);
            const double n = started.Kon;
            QVERIFY(near(started.Rating, (total - 200) / n + n / 30));
            record = finishAccountGame(started, games, r, 0);
            total += r;
            QVERIFY2(near(record.Rating, total / n + n / 30),
                     qPrintable(QString::number(record.Rating, 'g', 17)));
        }
    }

    // The start save carries the cycle's games and score as 0 (the service keeps them); the finish raises
    // the cycle and, at 30 games, closes it.
    void cycle_data() {
        QTest::addColumn<int>("konL");
        QTest::addColumn<int>("games");
        QTest::addColumn<int>("best");
        QTest::addColumn<int>("cycleScore");
        QTest::addColumn<bool>("completes");
        QTest::addColumn<int>("newKonL");
        QTest::addColumn<int>("newScore");
        QTest::addColumn<int>("newBest");
        QTest::addColumn<int>("newSessions");
        QTest::newRow("mid cycle") << 10 << 1 << 300 << 150 << false << 11 << 150 << 300 << 4;
        QTest::newRow("29 + 1 completes with a new best")
            << 29 << 1 << 300 << 420 << true << 0 << 0 << 420 << 5;
        QTest::newRow("completes without a new best") << 29 << 1 << 300 << 120 << true << 0 << 0 << 300 << 5;
        QTest::newRow("28 + 3 overshoots and completes") << 28 << 3 << 0 << 10 << true << 0 << 0 << 10 << 5;
        QTest::newRow("27 + 2 does not") << 27 << 2 << 0 << 10 << false << 29 << 10 << 0 << 4;
    }
    void cycle() {
        QFETCH(int, konL);
        QFETCH(int, games);
        QFETCH(int, best);
        QFETCH(int, cycleScore);
        QFETCH(bool, completes);
        QFETCH(int, newKonL);
        QFETCH(int, newScore);
        QFETCH(int, newBest);
        QFETCH(int, newSessions);
        TQivGame read;
        read.Kon = 100;
        read.Rating = 5;
        read.KonL = konL;
        read.Score = 77;
        read.Best = best;
        read.Sessions = 4;
        const TQivGame start = startAccountGame(read, games);
        QCOMPARE(start.KonL, 0);
        QCOMPARE(start.Score, 0);
        QCOMPARE(start.Kon, 100 + games);
        // The service hands back its own cycle state with the provisional rating.
        TQivGame provisional = start;
        provisional.KonL = konL;
        provisional.Score = 77;
        QCOMPARE(completesCycle(provisional, games), completes);
        const TQivGame done = finishAccountGame(provisional, games, 10, cycleScore);
        QCOMPARE(done.Kon, 100 + games);
        QCOMPARE(done.KonL, newKonL);
        QCOMPARE(done.Score, newScore);
        QCOMPARE(done.Best, newBest);
        QCOMPARE(done.Sessions, newSessions);
    }
};

VEXLAR_REGISTER_TEST(TestAccountRating)
#include "test_account_rating.moc"

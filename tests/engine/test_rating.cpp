// The rating, its text form, and the general-score record.
#include "engine/rating.h"
#include "test_registry.h"

#include <QTest>

using namespace vexlar;

// Checks the rating's six-character text, its update after a game, the game counter within a
// series of thirty, and the fields BuildCount fills in.
class TestRating : public QObject {
    Q_OBJECT

private slots:
    // The text is right-aligned in six characters with a decimal comma and two decimals; a value
    // that rounds to zero loses its minus sign, and -99,99 fills the whole field.
    void ratingText_data() {
        QTest::addColumn<double>("rating");
        QTest::addColumn<QString>("text");
        QTest::newRow("two whole digits") << 12.3456 << " 12,35";
        QTest::newRow("one hundredth digit") << 0.05 << "  0,05";
        QTest::newRow("negative below one") << -0.04 << " -0,04";
        QTest::newRow("zero") << 0.0 << "  0,00";
        QTest::newRow("rounds to zero: no sign") << -0.004 << "  0,00";
        QTest::newRow("the top") << 99.99 << " 99,99";
        QTest::newRow("wider than the field") << -99.99 << "-99,99";
    }
    void ratingText() {
        QFETCH(double, rating);
        QFETCH(QString, text);
        QCOMPARE(QString::fromStdString(formatRating(6, rating)), text);
    }

    // The expected values fit a score that counts one twentieth: running mean (9 × 2 + (-40 / 20))
    // / 10 = 1.6, first game 100 / 20 = 5, and 5000 / 20 = 250 is cut to 99.99.
    void newRatings_data() {
        QTest::addColumn<int>("gamesBefore");
        QTest::addColumn<double>("before");
        QTest::addColumn<int>("score");
        QTest::addColumn<double>("after");
        QTest::newRow("first game") << 0 << 0.0 << 100 << 5.0;
        QTest::newRow("capped") << 0 << 0.0 << 5000 << 99.99;
        QTest::newRow("capped below") << 0 << 0.0 << -5000 << -99.99;
        QTest::newRow("running mean") << 9 << 2.0 << -40 << 1.6;
        QTest::newRow("to the millionth") << 2 << 0.0 << 1 << 0.016667;
    }
    void newRatings() {
        QFETCH(int, gamesBefore);
        QFETCH(double, before);
        QFETCH(int, score);
        QFETCH(double, after);
        // The last argument is the game count after this game.
        QCOMPARE(newRating(gamesBefore, before, score, gamesBefore + 1), after);
    }

    // Counts run 1 to 30 and start over, so a multiple of 30 shows 30.
    void theSeriesCounterNeverShowsZero() {
        QCOMPARE(gameOfSeries(29), 29);
        QCOMPARE(gameOfSeries(30), 30);
        QCOMPARE(gameOfSeries(31), 1);
        QCOMPARE(gameOfSeries(60), 30);
    }

    void theGeneralScoreRecord() {
        // The 31st game, 40 points so far, from a rating of 2 and a score of 150 before it.
        const TCount c = BuildCount(31, 2.0, 40, 150);
        QCOMPARE(c.Count_KonAll, std::string("31"));
        // Game 31 is the first of the second series.
        QCOMPARE(c.Count_KonCur, std::string("1"));
        QCOMPARE(c.Count_ScoBeg, std::string("150"));
        QCOMPARE(c.Count_ScoCur, std::string("40"));
        // The total is the score before plus this series' points, 150 + 40.
        QCOMPARE(c.Count_ScoAll, std::string("190"));
        QCOMPARE(c.Count_ReiBeg, std::string("  2,00"));
        QCOMPARE(c.Count_ReiCur, std::string("  2,00")); // (30 x 2 + 2) / 31 = 2
    }
};

VEXLAR_REGISTER_TEST(TestRating)
#include "test_rating.moc"

// The start-up screen: where the title word's letters stand, how the icons travel, how the colours turn.
#include "presentation/splash.h"
#include "test_registry.h"

#include <QTest>

using namespace vexlar;

Q_DECLARE_METATYPE(std::vector<int>)

class TestSplash : public QObject {
    Q_OBJECT

private slots:
    void letterPlaces_data() {
        QTest::addColumn<QString>("word");
        QTest::addColumn<std::vector<int>>("lefts");
        // A hyphen pulls the letters after it 10 to the left and moves the start 6 right; it stands 3 right.
        QTest::newRow("VEXLAR-4") << QString("VEXLAR-4")
                                  << std::vector<int>{283, 309, 335, 361, 387, 413, 442, 455};
        // W and M push later letters 8 right and the start 5 left; I pulls them 12 left.
        QTest::newRow("WIM") << QString("WIM") << std::vector<int>{338, 375, 386};
        // At most ten letters are placed.
        QTest::newRow("long") << QString("ABCDEFGHJKLMN").remove('M')
                              << std::vector<int>{251, 277, 303, 329, 355, 381, 407, 433, 459, 485};
    }
    void letterPlaces() {
        QFETCH(QString, word);
        QFETCH(std::vector<int>, lefts);
        QCOMPARE(titleLetterLefts(word), lefts);
    }

    void iconsGoClockwiseRoundThePath() {
        QCOMPARE(nextIconPosition({155, 68}), QPoint(156, 68));
        QCOMPARE(nextIconPosition({550, 68}), QPoint(550, 69));
        QCOMPARE(nextIconPosition({550, 362}), QPoint(549, 362));
        QCOMPARE(nextIconPosition({155, 362}), QPoint(155, 361));
        // A whole round brings an icon back where it started.
        QPoint p(300, 68);
        for (int i = 0; i < 2 * (395 + 294); ++i)
            p = nextIconPosition(p);
        QCOMPARE(p, QPoint(300, 68));
    }

    void coloursTurnEveryTenTicks() {
        SplashScreen splash(0);
        const QColor first = splash.letterColour(1);
        const QColor second = splash.letterColour(2);
        while (splash.ticks() < 10)
            splash.tick();
        QCOMPARE(splash.letterColour(1), first);
        splash.tick();
        QCOMPARE(splash.letterColour(1), second);
        QCOMPARE(splash.letterColour(10), first);
        QCOMPARE(splash.frame().size(), QSize(760, 500));
    }
};

VEXLAR_REGISTER_TEST(TestSplash)
#include "test_splash.moc"

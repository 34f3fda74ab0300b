// The table's geometry in all five window sizes: the placement rule, card sizes, spread hands, the hit test.
#include "presentation/geometry.h"

#include <QTest>

using namespace vexlar;
using namespace vexlar::layout;

// Runs each layout function on plain numbers; no widget or font is involved, which is why the file
// can end with an appless main.
class TestGeometry : public QObject {
    Q_OBJECT

private slots:
    // rnd sends exact halves to the even neighbour, negatives included (-2.5 gives -2), and other
    // fractions to the nearest integer (2.6 gives 3); the expected rectangles below depend on
    // this.
    void halvesGoToEven() {
        QCOMPARE(rnd(2.5), 2);
        QCOMPARE(rnd(3.5), 4);
        QCOMPARE(rnd(513.5), 514);
        QCOMPARE(rnd(-2.5), -2);
        QCOMPARE(rnd(2.6), 3);
    }

    // A null work area marks the fixed window sizes; only the work-area row passes a real one. At
    // 990 x 650 both ratios are near 1.3, so the wide card is rnd(71 x 1.3) = 92 by rnd(96 x 1.3)
    // = 125, and the seat-4 hand is 260 x 1.3 = 338 wide.
    void windowSizes_data() {
        QTest::addColumn<int>("size");
        QTest::addColumn<QSize>("workArea");
        QTest::addColumn<QSize>("client");
        QTest::addColumn<QSize>("card");   // wide deck
        QTest::addColumn<QSize>("narrow"); // narrow deck
        QTest::addColumn<int>("mode");
        QTest::addColumn<QRect>("personHand"); // seat 4, wide deck
        QTest::newRow("760 x 500") << 1 << QSize() << QSize(760, 500) << QSize(71, 96) << QSize(71, 96)
                                   << int(ImageMode::Small) << QRect(250, 395, 260, 96);
        QTest::newRow("990 x 650") << 3 << QSize() << QSize(990, 650) << QSize(92, 125) << QSize(79, 125)
                                   << int(ImageMode::Scaled) << QRect(325, 514, 338, 125);
        QTest::newRow("1290 x 850") << 4 << QSize() << QSize(1290, 850) << QSize(121, 163) << QSize(104, 163)
                                    << int(ImageMode::Scaled) << QRect(425, 672, 442, 163);
        QTest::newRow("1520 x 1000") << 5 << QSize() << QSize(1520, 1000) << QSize(146, 198)
                                     << QSize(126, 198) << int(ImageMode::Large) << QRect(500, 790, 520, 198);
        // The work area 1920 x 1040: ScaleX 2.526, ScaleY 2.08, the cards by the smaller.
        QTest::newRow("work area") << 2 << QSize(1920, 1040) << QSize(1920, 1040) << QSize(146, 198)
                                   << QSize(126, 198) << int(ImageMode::Large) << QRect(690, 822, 541, 198);
    }
    void windowSizes() {
        QFETCH(int, size);
        QFETCH(QSize, workArea);
        QFETCH(QSize, client);
        QFETCH(QSize, card);
        QFETCH(QSize, narrow);
        QFETCH(int, mode);
        QFETCH(QRect, personHand);
        const Scale s = scaleForWindowSize(size, workArea);
        QCOMPARE(QSize(s.width, s.height), client);
        const CardMetrics wide = cardMetrics(s, true, size);
        QCOMPARE(QSize(wide.width, wide.height), card);
        QCOMPARE(int(wide.mode), mode);
        QCOMPARE(wide.narrowDeckShift, 0);
        const CardMetrics thin = cardMetrics(s, false, size);
        QCOMPARE(QSize(thin.width, thin.height), narrow);
        // The narrow deck is shifted by 5 pixels in every size but the smallest; the wide deck
        // never is.
        QCOMPARE(thin.narrowDeckShift, size == 1 ? 0 : 5);
        QCOMPARE(handPicture(s, 4, wide.height), personHand);
    }

    // In a window wider than the table's proportions the elements' centres spread out while their sizes
    // follow the cards.
    void theCentreMovesWithTheWindow() {
        // Size 2 with a 1520 x 500 work area stretches x by 2 while the height ratio is 1, so the
        // card scale stays 1.0.
        const Scale s = scaleForWindowSize(2, QSize(1520, 500));
        QCOMPARE(s.card, 1.0);
        const QRect panel = scorePanel(s, 3); // base 578..733 x 300..395
        QCOMPARE(panel.size(), QSize(155, 95));
        // rnd(2 x 578) + rnd((2 - 1) x 155 / 2): the panel's centre lands at 2 x 655.5, twice its base
        // centre.
        QCOMPARE(panel.left(), 1156 + 78);
        // The y scale is 1 here, so the top keeps its base value.
        QCOMPARE(panel.top(), 300);
    }

    // At 760 x 500 every scale is 1, so these are the base rectangles; the size-3 button shows the
    // scaling, 570 x 1.3 = 741, 430 x 1.3 = 559, 170 x 1.3 = 221.
    void elementsAt760x500() {
        const Scale s = scaleForWindowSize(1);
        QCOMPARE(handPicture(s, 1, 96), QRect(10, 178, 190, 96));
        QCOMPARE(scorePanel(s, 2), QRect(123, 18, 155, 95));
        QCOMPARE(speechPlate(s, 4), QRect(299, 372, 160, 20));
        QCOMPARE(trickArea(s), QRect(250, 140, 262, 220));
        QCOMPARE(trickSpot(s, 3), QPoint(154, 50));
        QCOMPARE(dealPanel(s), QRect(10, 5, 110, 160));
        QCOMPARE(tableButton(s, false), QRect(570, 400, 170, 30));
        QCOMPARE(tableButton(s, true), QRect(570, 430, 170, 30));
        QCOMPARE(tableButton(scaleForWindowSize(3), true), QRect(741, 559, 221, 39));
        QCOMPARE(trickSpot(scaleForWindowSize(3), 4), QPoint(100, 130));
    }

    // spreadHand returns each card's left relative to the hand's left. Cards that fit stand 3
    // pixels apart (74 - 71); six cards of 71 in 190 overlap with a step of 23, the last ending at
    // 186. No cards gives an empty list.
    void spreadHands_data() {
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("cards");
        QTest::addColumn<int>("cardWidth");
        QTest::addColumn<QList<int>>("lefts");
        QTest::newRow("six cards overlap in seat 1") << 190 << 6 << 71 << QList<int>{0, 23, 46, 69, 92, 115};
        QTest::newRow("one card centred in seat 4") << 260 << 1 << 71 << QList<int>{93};
        QTest::newRow("two cards side by side") << 260 << 2 << 71 << QList<int>{56, 130};
        QTest::newRow("three cards just fit") << 222 << 3 << 71 << QList<int>{0, 74, 148};
        QTest::newRow("no cards") << 260 << 0 << 71 << QList<int>{};
    }
    void spreadHands() {
        QFETCH(int, width);
        QFETCH(int, cards);
        QFETCH(int, cardWidth);
        QFETCH(QList<int>, lefts);
        const std::vector<int> actual = spreadHand(width, cards, cardWidth);
        QCOMPARE(QList<int>(actual.begin(), actual.end()), lefts);
    }

    // Slots are counted from 1, and 0 means no card. A card owns the pixels from its left up to
    // the next card's left, and the last card owns its whole width: 46 + 71 = 117, so 116 is slot
    // 3 and 117 is a miss. The 3-pixel gap between separate cards goes to the card before it.
    void hitTest_data() {
        QTest::addColumn<QList<int>>("lefts");
        QTest::addColumn<int>("x");
        QTest::addColumn<int>("slot");
        const QList<int> overlapping{0, 23, 46};
        const QList<int> apart{56, 130};
        QTest::newRow("left edge") << overlapping << 0 << 1;
        QTest::newRow("last pixel of the visible strip") << overlapping << 22 << 1;
        QTest::newRow("next card begins") << overlapping << 23 << 2;
        QTest::newRow("the last card whole") << overlapping << 116 << 3;
        QTest::newRow("past the last card") << overlapping << 117 << 0;
        QTest::newRow("left of the hand") << overlapping << -1 << 0;
        QTest::newRow("the gap belongs to the card before") << apart << 128 << 1;
        QTest::newRow("second card") << apart << 200 << 2;
        QTest::newRow("past it") << apart << 201 << 0;
    }
    void hitTest() {
        QFETCH(QList<int>, lefts);
        QFETCH(int, x);
        QFETCH(int, slot);
        QCOMPARE(hitSlot(std::vector<int>(lefts.begin(), lefts.end()), 71, x), slot);
    }

    // Deck numbers 0 to 47 are checked, so any change to the set of wide decks must keep 30 of
    // them, with these four spot checks.
    void wideDecks() {
        QList<int> wide;
        for (int deck = 0; deck < 48; ++deck)
            if (isWideDeck(deck))
                wide << deck;
        QCOMPARE(wide.size(), 30);
        QVERIFY(wide.contains(40) && wide.contains(45) && !wide.contains(28) && !wide.contains(46));
    }
};

// No QApplication is created, so nothing that these geometry calls reach may need one.
QTEST_APPLESS_MAIN(TestGeometry)
#include "test_geometry.moc"

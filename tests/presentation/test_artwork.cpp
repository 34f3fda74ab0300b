// The program's own card pictures: every name the loaders ask for is there at its size, no two pictures are
// the same, and each face name shows its card (suit colour in the index corner, pips for nine, ten and ace,
// a court figure for jack, queen and king).
#include "presentation/artwork/artwork.h"

#include <QSet>
#include <QTest>

Q_DECLARE_METATYPE(vexlar::Card)
Q_DECLARE_METATYPE(vexlar::Suit)

using namespace vexlar;
using namespace vexlar::artwork;
using layout::ImageMode;

namespace {

bool isRed(QRgb c) {
    return qAlpha(c) > 128 && qRed(c) > 180 && qGreen(c) < 90 && qBlue(c) < 90;
}
bool isDark(QRgb c) {
    return qAlpha(c) > 128 && qRed(c) < 70 && qGreen(c) < 70 && qBlue(c) < 70;
}
// The gold of the court figures' robes.
bool isGold(QRgb c) {
    return qAlpha(c) > 128 && qRed(c) > 200 && qGreen(c) > 180 && qBlue(c) < 110;
}
// The suit colours of the pips.
bool isInk(QRgb c) {
    return isRed(c) || isDark(c);
}

int countPixels(const QImage& image, const QRect& area, bool (*test)(QRgb)) {
    int n = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            n += test(image.pixel(x, y));
    return n;
}

// Separate patches of ink (8-connected) of at least `minSize` pixels inside `area` but outside `holes`.
int countPatches(const QImage& image, const QRect& area, const QList<QRect>& holes, int minSize) {
    const auto counts = [&](QPoint p) {
        if (!area.contains(p) || !isInk(image.pixel(p)))
            return false;
        for (const QRect& hole : holes)
            if (hole.contains(p))
                return false;
        return true;
    };
    const auto index = [&](QPoint p) { return (p.y() - area.top()) * area.width() + p.x() - area.left(); };
    QVector<bool> seen(area.width() * area.height());
    int patches = 0;
    for (int y0 = area.top(); y0 <= area.bottom(); ++y0)
        for (int x0 = area.left(); x0 <= area.right(); ++x0) {
            if (seen[index({x0, y0})] || !counts({x0, y0}))
                continue;
            int size = 0;
            QVector<QPoint> stack{{x0, y0}};
            seen[index({x0, y0})] = true;
            while (!stack.isEmpty()) {
                const QPoint p = stack.takeLast();
                ++size;
                for (int dy = -1; dy <= 1; ++dy)
                    for (int dx = -1; dx <= 1; ++dx) {
                        const QPoint q = p + QPoint(dx, dy);
                        if (counts(q) && !seen[index(q)]) {
                            seen[index(q)] = true;
                            stack.append(q);
                        }
                    }
            }
            patches += size >= minSize;
        }
    return patches;
}

QList<Card> wholeDeck() {
    QList<Card> cards;
    for (int i = 1; i <= kDeckSize; ++i)
        cards << Card::fromIndex(i);
    return cards;
}

} // namespace

class TestArtwork : public QObject {
    Q_OBJECT

private slots:
    void names_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("expected");
        QTest::newRow("nine of hearts") << faceName(Card(1, Suit::Hearts), false) << "Ch09";
        QTest::newRow("ten of diamonds, large") << faceName(Card(2, Suit::Diamonds), true) << "Bu10B";
        QTest::newRow("jack of clubs") << faceName(Card(3, Suit::Clubs), false) << "Kr2J";
        QTest::newRow("queen of spades") << faceName(Card(4, Suit::Spades), false) << "Pi3Q";
        QTest::newRow("king of hearts, pack deck")
            << faceName(Card(5, Suit::Hearts), true, u"Med") << "Ch4KMedB";
        QTest::newRow("ace of diamonds") << faceName(Card(6, Suit::Diamonds), false) << "Bu5A";
        QTest::newRow("Monday's back") << backName(1, false) << "Ob01Mo";
        QTest::newRow("Saturday's back") << backName(6, false) << "Ob06Su";
        QTest::newRow("the seventh back, large") << backName(7, true) << "Ob07SuB";
        QTest::newRow("hearts sign") << suitSignName(Suit::Hearts, false) << "Cher";
        QTest::newRow("spades sign, large") << suitSignName(Suit::Spades, true) << "PikiB";
    }
    void names() {
        QFETCH(QString, name);
        QFETCH(QString, expected);
        QCOMPARE(name, expected);
    }

    // Small pictures are opaque (the table draws them into framed slots); large ones have transparent
    // rounded corners or, for the signs, a transparent surround.
    void everyPictureAtItsSize_data() {
        QTest::addColumn<QList<QImage>>("images");
        QTest::addColumn<QSize>("size");
        QTest::addColumn<bool>("transparentCorner");
        QList<QImage> faces[3], backs[2], signs[2];
        for (const Card card : wholeDeck()) {
            faces[0] << cardFace(card, ImageMode::Small);
            faces[1] << cardFace(card, ImageMode::Scaled);
            faces[2] << cardFace(card, ImageMode::Large);
        }
        for (int i = 1; i <= kOwnBackCount; ++i)
            for (const bool large : {false, true})
                backs[large] << cardBack(i, large);
        for (const Suit suit : kAllSuits)
            for (const bool large : {false, true})
                signs[large] << suitSign(suit, large);
        QTest::newRow("small faces") << faces[0] << kSmallFaceSize << false;
        QTest::newRow("scaled-mode faces") << faces[1] << kLargeFaceSize << true;
        QTest::newRow("large faces") << faces[2] << kLargeFaceSize << true;
        QTest::newRow("small backs") << backs[0] << kSmallFaceSize << false;
        QTest::newRow("large backs") << backs[1] << kLargeFaceSize << true;
        QTest::newRow("small signs") << signs[0] << kSmallSignSize << false;
        QTest::newRow("large signs") << signs[1] << kLargeSignSize << true;
    }
    void everyPictureAtItsSize() {
        QFETCH(QList<QImage>, images);
        QFETCH(QSize, size);
        QFETCH(bool, transparentCorner);
        for (const QImage& image : images) {
            QVERIFY(!image.isNull());
            QCOMPARE(image.size(), size);
            QCOMPARE(image.hasAlphaChannel(), transparentCorner);
            if (transparentCorner)
                QCOMPARE(qAlpha(image.pixel(0, 0)), 0);
        }
    }

    void outsideTheSetIsNull() {
        QVERIFY(cardFace(kNoCard, ImageMode::Small).isNull());
        QVERIFY(cardBack(0, false).isNull());
        QVERIFY(cardBack(kOwnBackCount + 1, true).isNull());
    }

    void noTwoPicturesAlike() {
        for (const bool large : {false, true}) {
            QSet<QByteArray> seen;
            QList<QImage> all;
            for (const Card card : wholeDeck())
                all << cardFace(card, large ? ImageMode::Large : ImageMode::Small);
            for (int i = 1; i <= kOwnBackCount; ++i)
                all << cardBack(i, large);
            for (const QImage& image : all) {
                const QImage canonical = image.convertToFormat(QImage::Format_ARGB32);
                seen.insert(QByteArray(reinterpret_cast<const char*>(canonical.constBits()),
                                       canonical.sizeInBytes()));
            }
            QCOMPARE(seen.size(), kDeckSize + kOwnBackCount);
        }
    }

    void faceShowsItsCard_data() {
        QTest::addColumn<Card>("card");
        QTest::addColumn<bool>("large");
        for (const bool large : {false, true})
            for (const Card card : wholeDeck())
                QTest::addRow("%s %s", qPrintable(faceName(card, large)), large ? "large" : "small")
                    << card << large;
    }
    void faceShowsItsCard() {
        QFETCH(Card, card);
        QFETCH(bool, large);
        const QImage face = cardFace(card, large ? ImageMode::Large : ImageMode::Small);
        const int w = face.width(), h = face.height();

        // Inside the card's own outline, which the large faces keep.
        const QRect inside(w * 3 / 100, h * 3 / 100, w * 94 / 100, h * 94 / 100);
        // The index in the top-left corner (rank over a small suit sign) is red for hearts and diamonds,
        // black for clubs and spades. The bottom-right corner repeats it upside down.
        const QRect index(inside.topLeft(), QSize(w * 14 / 100, h * 29 / 100));
        const QRect otherIndex(QPoint(w * 83 / 100, h * 68 / 100), inside.bottomRight());
        const bool red = card.suit() == Suit::Hearts || card.suit() == Suit::Diamonds;
        QCOMPARE(countPixels(face, index, isRed) > 10, red);
        QCOMPARE(countPixels(face, index, isDark) > 10, !red);

        // Between the indexes: a gold-robed figure on a court card; else one patch of ink per pip: nine, ten,
        // or the ace's single sign (whose ornament may split it into a few patches, never nine).
        const int rank = card.rankValue();
        const bool court = rank >= 3 && rank <= 5;
        QCOMPARE(countPixels(face, inside, isGold) > w, court);
        const int pips = countPatches(face, inside, {index, otherIndex}, w * h / 400);
        if (rank == 1)
            QCOMPARE(pips, 9);
        else if (rank == 2)
            QCOMPARE(pips, 10);
        else if (rank == 6)
            QVERIFY2(pips >= 1 && pips < 9, qPrintable(QString::number(pips)));
    }

    void suitSignColours_data() {
        QTest::addColumn<Suit>("suit");
        QTest::addColumn<bool>("large");
        for (const bool large : {false, true})
            for (const Suit suit : kAllSuits)
                QTest::addRow("%s", qPrintable(suitSignName(suit, large))) << suit << large;
    }
    void suitSignColours() {
        QFETCH(Suit, suit);
        QFETCH(bool, large);
        const QImage sign = suitSign(suit, large);
        // The surround is the light grey key colour on the small sign and transparent on the large one.
        if (!large)
            QCOMPARE(sign.pixel(0, 0), kSignKeyColour);
        const bool red = suit == Suit::Hearts || suit == Suit::Diamonds;
        const int area = sign.width() * sign.height();
        QVERIFY(countPixels(sign, sign.rect(), red ? isRed : isDark) > area / 5);
        QCOMPARE(countPixels(sign, sign.rect(), red ? isDark : isRed), 0);
    }
};

QTEST_MAIN(TestArtwork)
#include "test_artwork.moc"

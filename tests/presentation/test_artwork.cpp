// The program's own card pictures: every name the loaders ask for is there at its size, no two pictures are
// the same, and each face name shows its card (suit colour in the index corner, pips for nine, ten and ace,
// a court figure for jack, queen and king). The table's other pictures: each is there, drawn, at its size;
// the score plate's cells stay light and calm for the values, and white text stays readable on the speech
// plates. The main menu's pictures: the titles are red artwork that fits its picture, the animations move
// and loop without a jump, and a strip's frames come out one by one.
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

int lightness(QRgb c) {
    return qGray(c);
}

// How far two pictures of one size are apart: the sum of every channel's difference.
qint64 distance(const QImage& a, const QImage& b) {
    const QImage x = a.convertToFormat(QImage::Format_ARGB32), y = b.convertToFormat(QImage::Format_ARGB32);
    qint64 sum = 0;
    for (int row = 0; row < x.height(); ++row)
        for (int col = 0; col < x.width(); ++col) {
            const QRgb p = x.pixel(col, row), q = y.pixel(col, row);
            sum += std::abs(qAlpha(p) - qAlpha(q)) + std::abs(qRed(p) - qRed(q)) +
                   std::abs(qGreen(p) - qGreen(q)) + std::abs(qBlue(p) - qBlue(q));
        }
    return sum;
}

QByteArray pixels(const QImage& image) {
    const QImage canonical = image.convertToFormat(QImage::Format_ARGB32);
    return QByteArray(reinterpret_cast<const char*>(canonical.constBits()), canonical.sizeInBytes());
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

    // Every picture is there at its size and shows a drawing: a tenth of it or more visible (a clock's "1"
    // lights only two segments), in several colours (not a flat fill, not an empty canvas). Only the cloth,
    // which covers the window, is opaque.
    void tablePictures_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QSize>("size");
        QTest::addColumn<bool>("opaque");
        for (const PictureSpec& spec : kPictures)
            QTest::addRow("%s", spec.name) << QString::fromLatin1(spec.name) << spec.size << spec.cloth;
        for (const LetteringSpec& spec : kLetterings)
            QTest::addRow("%s", spec.name) << QString::fromLatin1(spec.name) << spec.size << false;
        for (const ComposedSpec& spec : kComposedPictures)
            QTest::addRow("%s", spec.name)
                << QString::fromLatin1(spec.name)
                << QSize(spec.frameSize.width() * spec.frames, spec.frameSize.height()) << false;
    }
    void tablePictures() {
        QFETCH(QString, name);
        QFETCH(QSize, size);
        QFETCH(bool, opaque);
        const QImage image = picture(name);
        QVERIFY(!image.isNull());
        QCOMPARE(image.size(), size);
        QCOMPARE(image.hasAlphaChannel(), !opaque);
        int visible = 0;
        QSet<QRgb> colours;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x) {
                const QRgb c = image.pixel(x, y);
                if (qAlpha(c) > 128) {
                    ++visible;
                    colours.insert(c | 0xff000000);
                }
            }
        QVERIFY2(visible * 10 >= size.width() * size.height(), qPrintable(QString::number(visible)));
        QVERIFY2(colours.size() >= 3, qPrintable(QString::number(colours.size())));
    }

    void tablePictureStretched() {
        const QImage plate = picture(u"TabloBg", QSize(400, 250));
        QCOMPARE(plate.size(), QSize(400, 250));
        QCOMPARE(picture(u"FonG", QSize(1520, 1000)).size(), QSize(1520, 1000));
    }

    void unknownPictureIsNull_data() {
        QTest::addColumn<QString>("name");
        QTest::newRow("empty") << QString();
        QTest::newRow("other case") << "tablosm";
        QTest::newRow("part of a name") << "Tablo";
        QTest::newRow("a card face") << "Ch09";
        QTest::newRow("the resource list") << "vexlar_pictures.qrc";
    }
    void unknownPictureIsNull() {
        QFETCH(QString, name);
        QVERIFY(picture(name).isNull());
        QVERIFY(picture(name, QSize(20, 20)).isNull());
    }

    // The values are written in red, navy, blue, maroon and green into the six cells, each erased by
    // copying the cell back from the plate: every cell must be light and nearly even, in both sizes.
    void scoreCellsCalm_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QRect>("cell"); // in the 155 x 95 plate
        const QList<std::pair<const char*, QRect>> cells{{"A, star", {15, 15, 30, 31}},
                                                         {"B, total", {45, 15, 65, 31}},
                                                         {"C", {110, 15, 30, 31}},
                                                         {"D, order", {15, 50, 35, 31}},
                                                         {"E, deal score", {55, 50, 45, 31}},
                                                         {"F, tricks", {105, 50, 35, 31}}};
        for (const char* plate : {"TabloSm", "TabloBg"})
            for (const auto& [label, cell] : cells)
                QTest::addRow("%s %s", plate, label) << QString::fromLatin1(plate) << cell;
    }
    void scoreCellsCalm() {
        QFETCH(QString, name);
        QFETCH(QRect, cell);
        const QImage plate = picture(name);
        const int scale = plate.width() / 155;
        const QRect inside(cell.topLeft() * scale, cell.size() * scale);
        int darkest = 255, lightest = 0;
        for (int y = inside.top(); y <= inside.bottom(); ++y)
            for (int x = inside.left(); x <= inside.right(); ++x) {
                const QRgb c = plate.pixel(x, y);
                QCOMPARE(qAlpha(c), 255);
                darkest = std::min(darkest, lightness(c));
                lightest = std::max(lightest, lightness(c));
            }
        QVERIFY2(darkest >= 200, qPrintable(QString::number(darkest)));
        QVERIFY2(lightest - darkest <= 24, qPrintable(QString::number(lightest - darkest)));
    }

    // White bold text is written across the middle of a speech plate: the middle band must be dark enough
    // behind it.
    void speechPlateUnderWhiteText_data() {
        QTest::addColumn<QString>("name");
        for (const char* colour : {"SPBlue", "SPGreen", "SPRed", "SPYellow", "SPFiolet"})
            for (const char* suffix : {"", "B"})
                QTest::addRow("%s%s", colour, suffix) << QString::fromLatin1(colour) + QLatin1String(suffix);
    }
    void speechPlateUnderWhiteText() {
        QFETCH(QString, name);
        const QImage plate = picture(name);
        const int h = plate.height();
        long sum = 0, count = 0;
        for (int y = h / 2; y < h * 4 / 5; ++y)
            for (int x = plate.width() / 10; x < plate.width() * 9 / 10; ++x, ++count)
                sum += lightness(plate.pixel(x, y));
        QVERIFY2(sum / count <= 150, qPrintable(QString::number(sum / count)));
    }

    // The titles are recoloured by moving red into other channels, so they must be red: no pixel greener or
    // bluer than it is red, and a fifth or more of it (shadow included) strongly red. The words fill the
    // picture's width without being cut off at its edges.
    void letteringRedAndWhole_data() {
        QTest::addColumn<QString>("name");
        for (const LetteringSpec& spec : kLetterings)
            QTest::addRow("%s", spec.name) << QString::fromLatin1(spec.name);
    }
    void letteringRedAndWhole() {
        QFETCH(QString, name);
        const QImage image = picture(name);
        int visible = 0, stronglyRed = 0;
        QRect drawn;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x) {
                const QRgb c = image.pixel(x, y);
                const bool edge = x == 0 || y == 0 || x == image.width() - 1 || y == image.height() - 1;
                if (edge)
                    QVERIFY2(qAlpha(c) < 16, qPrintable(QStringLiteral("cut off at %1,%2").arg(x).arg(y)));
                if (qAlpha(c) < 32)
                    continue;
                ++visible;
                QVERIFY2(qRed(c) + 2 >= qGreen(c) && qRed(c) + 2 >= qBlue(c),
                         qPrintable(QStringLiteral("%1,%2: %3").arg(x).arg(y).arg(c, 8, 16)));
                stronglyRed += qRed(c) - std::max(qGreen(c), qBlue(c)) >= 100;
                if (qAlpha(c) > 128)
                    drawn |= QRect(x, y, 1, 1);
            }
        QVERIFY2(stronglyRed * 5 >= visible,
                 qPrintable(QStringLiteral("%1 of %2").arg(stronglyRed).arg(visible)));
        QVERIFY2(drawn.width() * 10 >= image.width() * 8, qPrintable(QString::number(drawn.width())));
        QVERIFY2(drawn.height() * 10 >= image.height() * 6, qPrintable(QString::number(drawn.height())));
    }

    void everyLetteringDiffers() {
        QSet<QByteArray> seen;
        for (const LetteringSpec& spec : kLetterings)
            seen.insert(pixels(picture(QString::fromLatin1(spec.name))));
        QCOMPARE(seen.size(), int(kLetterings.size()));
    }

    // The small pointers are drawn on their pixel grid: where the hand is drawn, five of six pixels are fully
    // opaque. A larger drawing scaled down blurs its edges into half-covered pixels (the detailed hand at
    // 20 x 30 keeps fewer than four in five).
    void smallPointersSharp_data() {
        QTest::addColumn<QString>("name");
        QTest::newRow("up") << "Hand_Up";
        QTest::newRow("right") << "Hand_Right";
    }
    void smallPointersSharp() {
        QFETCH(QString, name);
        const QImage image = picture(name);
        int drawn = 0, solid = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x) {
                const int alpha = qAlpha(image.pixel(x, y));
                drawn += alpha > 100;
                solid += alpha == 255;
            }
        QVERIFY2(solid * 6 >= drawn * 5, qPrintable(QStringLiteral("%1 of %2").arg(solid).arg(drawn)));
    }

    void frames_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("frames");
        QTest::addColumn<QSize>("frameSize");
        for (const ComposedSpec& spec : kComposedPictures)
            QTest::addRow("%s", spec.name) << QString::fromLatin1(spec.name) << spec.frames << spec.frameSize;
        QTest::newRow("a still picture") << "TabloSm" << 1 << QSize(155, 95);
        QTest::newRow("a title") << "CapFra" << 1 << kTitleSize;
        QTest::newRow("not a picture") << "GifMenu" << 0 << QSize();
    }
    void frames() {
        QFETCH(QString, name);
        QFETCH(int, frames);
        QFETCH(QSize, frameSize);
        QCOMPARE(frameCount(name), frames);
        QVERIFY(pictureFrame(name, -1).isNull());
        QVERIFY(pictureFrame(name, frames).isNull());
        const QImage whole = picture(name);
        for (int k = 0; k < frames; ++k) {
            const QImage frame = pictureFrame(name, k);
            QCOMPARE(frame.size(), frameSize);
            QCOMPARE(pixels(frame),
                     pixels(whole.copy(k * frameSize.width(), 0, frameSize.width(), frameSize.height())));
        }
    }

    // An animation moves in every frame but its rests, and its last frame leads into its first no more
    // abruptly than any two frames follow each other; every frame shows something (a card seen edge-on is
    // narrow).
    void animationsLoop_data() {
        QTest::addColumn<QString>("name");
        for (const ComposedSpec& spec : kComposedPictures)
            if (spec.frames > 1)
                QTest::addRow("%s", spec.name) << QString::fromLatin1(spec.name);
    }
    void animationsLoop() {
        QFETCH(QString, name);
        const int frames = frameCount(name);
        QList<QImage> all;
        for (int k = 0; k < frames; ++k) {
            all << pictureFrame(name, k);
            int visible = 0;
            for (int y = 0; y < all.last().height(); ++y)
                for (int x = 0; x < all.last().width(); ++x)
                    visible += qAlpha(all.last().pixel(x, y)) > 128;
            QVERIFY2(visible * 50 >= all.last().width() * all.last().height(),
                     qPrintable(QString::number(k)));
        }
        qint64 largestStep = 0;
        int moving = 0;
        for (int k = 1; k < frames; ++k) {
            const qint64 step = distance(all[k - 1], all[k]);
            largestStep = std::max(largestStep, step);
            moving += step > 0;
        }
        QVERIFY2(moving * 2 >= frames, qPrintable(QString::number(moving)));
        QVERIFY(distance(all.last(), all.first()) <= largestStep);
    }

    void clockDigitsDiffer() {
        QSet<QByteArray> seen;
        for (int digit = 0; digit <= 9; ++digit) {
            const QImage image =
                picture(QStringLiteral("GBClock%1").arg(digit)).convertToFormat(QImage::Format_ARGB32);
            seen.insert(QByteArray(reinterpret_cast<const char*>(image.constBits()), image.sizeInBytes()));
        }
        QCOMPARE(seen.size(), 10);
    }
};

QTEST_MAIN(TestArtwork)
#include "test_artwork.moc"

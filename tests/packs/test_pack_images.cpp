// Pixel work on pack pictures: the face mask and its exact ellipse, the bilinear resize on known pixels
// (rounding, alpha, the 1-pixel edge), and the paint-bucket fill of the grey sign surround.
#include "presentation/packs/pack_images.h"
#include "test_registry.h"

#include <QTest>

using namespace vexlar;
using namespace vexlar::packs;

Q_DECLARE_METATYPE(vexlar::packs::ScaleOutcome)

namespace {

// A picture whose every pixel differs from its neighbours, with some transparency.
QImage noise(QSize size, bool alpha) {
    QImage image(size, alpha ? QImage::Format_ARGB32 : QImage::Format_RGB32);
    quint32 h = 12345;
    for (int y = 0; y < size.height(); ++y)
        for (int x = 0; x < size.width(); ++x) {
            h = h * 1103515245u + 12345u;
            const QRgb c = h >> 8;
            image.setPixel(
                x, y, alpha ? qRgba(qRed(c), qGreen(c), qBlue(c), int(h >> 24) | 0x80) : (c | 0xff000000u));
        }
    return image;
}

QImage fromRows(const QList<QList<QRgb>>& rows) {
    QImage image(int(rows[0].size()), int(rows.size()), QImage::Format_ARGB32);
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            image.setPixel(x, y, rows[y][x]);
    return image;
}

class PackImagesTest : public QObject {
    Q_OBJECT

private slots:
    void maskRoundTrip_data() {
        QTest::addColumn<QSize>("size");
        QTest::addColumn<bool>("large");
        QTest::addColumn<bool>("wide");
        QTest::addColumn<bool>("alpha");
        QTest::newRow("small face") << QSize(69, 94) << false << true << false;
        QTest::newRow("large wide face") << QSize(146, 198) << true << true << true;
        QTest::newRow("large narrow face") << QSize(126, 198) << true << false << true;
        QTest::newRow("picture smaller than the ellipse") << QSize(40, 30) << true << true << false;
    }
    // Masking for the pack and unmasking after loading give back every pixel; the masked picture differs
    // exactly inside the ellipse, in colour only.
    void maskRoundTrip() {
        QFETCH(QSize, size);
        QFETCH(bool, large);
        QFETCH(bool, wide);
        QFETCH(bool, alpha);
        const QImage face = noise(size, alpha);
        const QImage masked = maskFaceForPack(face, large, wide);
        QCOMPARE(unmaskFace(masked, large, wide), face);

        const EllipseBox box = faceMaskEllipse(large, wide);
        for (int y = 0; y < size.height(); ++y)
            for (int x = 0; x < size.width(); ++x) {
                const QRgb before = face.pixel(x, y);
                const QRgb after = masked.pixel(x, y);
                QCOMPARE(qAlpha(after), qAlpha(before));
                const QRgb expected = insideEllipse(box, x, y) ? before ^ 0x00ffffffu : before;
                if (after != expected)
                    QFAIL(qPrintable(QStringLiteral("pixel %1,%2").arg(x).arg(y)));
            }
    }

    // The ellipse's pixel set, pinned at its extremes: the box spans left .. right - 1, top .. bottom - 1.
    void maskEllipseEdges_data() {
        QTest::addColumn<bool>("large");
        QTest::addColumn<bool>("wide");
        QTest::addColumn<QPoint>("pixel");
        QTest::addColumn<bool>("inside");
        QTest::newRow("small: left end") << false << true << QPoint(10, 46) << true;
        QTest::newRow("small: left of it") << false << true << QPoint(9, 46) << false;
        QTest::newRow("small: right end") << false << true << QPoint(58, 46) << true;
        QTest::newRow("small: the right edge is outside") << false << true << QPoint(59, 46) << false;
        QTest::newRow("small: top") << false << true << QPoint(34, 10) << true;
        QTest::newRow("small: bottom") << false << true << QPoint(34, 83) << true;
        QTest::newRow("small: below") << false << true << QPoint(34, 84) << false;
        QTest::newRow("small: box corner") << false << true << QPoint(10, 10) << false;
        QTest::newRow("wide: right end") << true << true << QPoint(135, 98) << true;
        QTest::newRow("narrow: right end") << true << false << QPoint(115, 98) << true;
        QTest::newRow("narrow: past it") << true << false << QPoint(116, 98) << false;
        QTest::newRow("large: bottom") << true << true << QPoint(72, 187) << true;
        QTest::newRow("large: below") << true << true << QPoint(72, 188) << false;
    }
    void maskEllipseEdges() {
        QFETCH(bool, large);
        QFETCH(bool, wide);
        QFETCH(QPoint, pixel);
        QFETCH(bool, inside);
        QCOMPARE(insideEllipse(faceMaskEllipse(large, wide), pixel.x(), pixel.y()), inside);
    }

    // 2 x 2 to 4 x 4: the source step is 4 / (2 - 1), so target pixel t reads the source at t / 4.
    void scalePngKnownPixels() {
        QImage image = fromRows(
            {{qRgba(0, 0, 10, 255), qRgba(100, 5, 20, 255)}, {qRgba(200, 7, 30, 0), qRgba(40, 9, 40, 0)}});
        QCOMPARE(ScalePng(image, 4, 4), ScaleOutcome::Scaled);
        QCOMPARE(image.size(), QSize(4, 4));
        QCOMPARE(image.format(), QImage::Format_ARGB32);
        QCOMPARE(qRed(image.pixel(0, 0)), 0);
        QCOMPARE(qRed(image.pixel(1, 0)), 25);
        QCOMPARE(qRed(image.pixel(2, 2)), 85);  // (0 + 100 + 200 + 40) / 4
        QCOMPARE(qRed(image.pixel(3, 3)), 79);  // 100 x 0.1875 + 200 x 0.1875 + 40 x 0.5625 = 78.75
        QCOMPARE(qGreen(image.pixel(2, 0)), 2); // 2.5, the half goes to the even neighbour
        QCOMPARE(qGreen(image.pixel(2, 1)), 4); // 0.75 x 2.5 + 0.25 x 8 = 3.875
        QCOMPARE(qBlue(image.pixel(0, 2)), 20);
        QCOMPARE(qAlpha(image.pixel(0, 1)), 191); // 255 x 0.75 = 191.25
        QCOMPARE(qAlpha(image.pixel(0, 2)), 128); // 127.5 goes to 128
        // The last target pixel still blends two source pixels: the resize leans to the top-left.
        QCOMPARE(qRed(image.pixel(3, 0)), 75);
    }

    // An opaque picture stays opaque, and stretching far never reads past the source's last column.
    void scalePngRgbAndLargeFactors() {
        QImage image = noise({3, 2}, false);
        const QRgb lastColumn = image.pixel(2, 0);
        QCOMPARE(ScalePng(image, 601, 5), ScaleOutcome::Scaled);
        for (int x = 0; x < image.width(); x += 50)
            QCOMPARE(qAlpha(image.pixel(x, 0)), 255);
        // Target column 600 reads source x = 600 / (601 / 2) = 1.9967: almost all the last column.
        QVERIFY(qAbs(qRed(image.pixel(600, 0)) - qRed(lastColumn)) <= 1);
    }

    void scalePngLeavesAlone_data() {
        QTest::addColumn<QImage>("image");
        QTest::addColumn<QSize>("target");
        QTest::addColumn<ScaleOutcome>("outcome");
        QTest::newRow("one pixel wide") << noise({1, 5}, true) << QSize(10, 10) << ScaleOutcome::TooSmall;
        QTest::newRow("one pixel high") << noise({5, 1}, true) << QSize(10, 10) << ScaleOutcome::TooSmall;
        QTest::newRow("single pixel") << noise({1, 1}, false) << QSize(3, 3) << ScaleOutcome::TooSmall;
        QTest::newRow("target one pixel wide")
            << noise({4, 4}, false) << QSize(1, 8) << ScaleOutcome::TooSmall;
        QTest::newRow("empty target") << noise({4, 4}, false) << QSize(0, 0) << ScaleOutcome::TooSmall;
        QTest::newRow("empty picture") << QImage() << QSize(8, 8) << ScaleOutcome::TooSmall;
        QTest::newRow("grey") << noise({4, 4}, false).convertToFormat(QImage::Format_Grayscale8)
                              << QSize(8, 8) << ScaleOutcome::UnsupportedFormat;
        QTest::newRow("paletted") << noise({4, 4}, false).convertToFormat(QImage::Format_Indexed8)
                                  << QSize(8, 8) << ScaleOutcome::UnsupportedFormat;
    }
    void scalePngLeavesAlone() {
        QFETCH(QImage, image);
        QFETCH(QSize, target);
        QFETCH(ScaleOutcome, outcome);
        const QImage before = image;
        QCOMPARE(ScalePng(image, target.width(), target.height()), outcome);
        QCOMPARE(image, before);
    }

    // The grey surround connected to the corner becomes the colour key; grey inside the sign's red outline
    // and grey touching only diagonally stay.
    void floodFillSurround() {
        const QRgb grey = qRgb(195, 195, 195), red = qRgb(255, 0, 0), key = qRgb(192, 192, 192);
        QImage sign(8, 8, QImage::Format_RGB32);
        sign.fill(grey);
        for (int i = 1; i <= 5; ++i) // a red ring from (1,1) to (5,5)
            for (const QPoint p : {QPoint(i, 1), QPoint(i, 5), QPoint(1, i), QPoint(5, i)})
                sign.setPixel(p, red);
        // A grey pixel in the ring's corner, walled in on all four sides, touching the surround at (6,6)
        // only diagonally.
        sign.setPixel(5, 5, grey);
        sign.setPixel(6, 5, red);
        sign.setPixel(5, 6, red);
        QImage filled = sign;
        floodFillSurface(filled, {0, 0}, grey, key);
        QCOMPARE(filled.pixel(0, 0), key);
        QCOMPARE(filled.pixel(7, 0), key);
        QCOMPARE(filled.pixel(6, 6), key);
        QCOMPARE(filled.pixel(3, 3), grey); // inside the ring
        QCOMPARE(filled.pixel(5, 5), grey); // only diagonal to the surround
        QCOMPARE(filled.pixel(1, 1), red);

        QImage untouched = sign;
        floodFillSurface(untouched, {1, 1}, grey, key); // the start is red
        QCOMPARE(untouched, sign);
    }
};

} // namespace

VEXLAR_REGISTER_TEST(PackImagesTest)
#include "test_pack_images.moc"

// The main menu's title colours and the program's cursors. The colours: each variant moves the channels of
// a red pixel as the menu's colour round needs, with rounding to the even integer on exact halves; orange
// leaves pixels alone that are not reddish. The cursors: each is made from its picture, and its hot spot is
// a drawn pixel at the place that points.
#include "presentation/artwork/artwork.h"
#include "presentation/cursors.h"
#include "presentation/title_colours.h"

#include <QPixmap>
#include <QTest>

using namespace vexlar;

Q_DECLARE_METATYPE(vexlar::ProgramCursor)

class TestMenuPictures : public QObject {
    Q_OBJECT

private slots:
    void titleColourOfAPixel_data() {
        QTest::addColumn<int>("variant");
        QTest::addColumn<QRgb>("in");
        QTest::addColumn<QRgb>("out");
        const QRgb red = qRgba(200, 60, 30, 255);
        QTest::newRow("1 as drawn") << 1 << red << red;
        // blue := rnd(0.7 x 30) = 21; green := 21 + rnd(0.4 x 179) = 21 + 72
        QTest::newRow("2 orange") << 2 << red << qRgba(200, 93, 21, 255);
        // 0.7 x 15 = 10.5 goes to the even 10, then 10 + rnd(0.4 x 110) = 54
        QTest::newRow("2 orange, half down to even") << 2 << qRgb(120, 40, 15) << qRgb(120, 54, 10);
        // 0.7 x 25 = 17.5 goes to the even 18, then 18 + rnd(0.4 x 82) = 18 + 33
        QTest::newRow("2 orange, half up to even") << 2 << qRgb(100, 25, 90) << qRgb(100, 51, 18);
        QTest::newRow("2 orange, green not below red") << 2 << qRgb(200, 200, 30) << qRgb(200, 200, 30);
        QTest::newRow("2 orange, blue not below red") << 2 << qRgb(90, 10, 90) << qRgb(90, 10, 90);
        QTest::newRow("2 orange, white stays") << 2 << qRgb(255, 255, 255) << qRgb(255, 255, 255);
        QTest::newRow("3 yellow") << 3 << red << qRgba(200, 200, 30, 255);
        QTest::newRow("4 green") << 4 << red << qRgba(60, 200, 30, 255);
        QTest::newRow("5 light blue") << 5 << red << qRgba(30, 200, 200, 255);
        QTest::newRow("6 blue") << 6 << red << qRgba(30, 60, 200, 255);
        QTest::newRow("7 violet") << 7 << red << qRgba(200, 60, 200, 255);
        QTest::newRow("alpha kept") << 6 << qRgba(220, 10, 40, 77) << qRgba(40, 10, 220, 77);
        QTest::newRow("0 is out of the round") << 0 << red << red;
        QTest::newRow("8 is out of the round") << 8 << red << red;
    }
    void titleColourOfAPixel() {
        QFETCH(int, variant);
        QFETCH(QRgb, in);
        QFETCH(QRgb, out);
        QCOMPARE(recolourTitlePixel(in, variant), out);
        // The whole picture: the same to every pixel.
        QImage image(3, 2, QImage::Format_ARGB32);
        image.fill(in);
        const QImage recoloured = recolourTitle(image, variant);
        QCOMPARE(recoloured.format(), QImage::Format_ARGB32);
        QCOMPARE(recoloured.size(), image.size());
        QCOMPARE(recoloured.pixel(2, 1), out);
    }

    void titleColourRound() {
        QList<int> seen;
        int variant = kTitleRed;
        for (int i = 0; i < kTitleColourCount; ++i)
            seen << (variant = nextTitleColour(variant));
        QCOMPARE(seen, QList<int>({2, 3, 4, 5, 6, 7, 1}));
        QCOMPARE(nextTitleColour(0), kTitleRed);
    }

    // A title recoloured keeps its shape: every pixel keeps its alpha, and the picture really changes colour.
    void titlePictureRecoloured() {
        const QImage title = artwork::picture(u"CapEng");
        for (int variant = 2; variant <= kTitleColourCount; ++variant) {
            const QImage recoloured = recolourTitle(title, variant);
            int changed = 0;
            for (int y = 0; y < title.height(); y += 3)
                for (int x = 0; x < title.width(); x += 3) {
                    QCOMPARE(qAlpha(recoloured.pixel(x, y)), qAlpha(title.pixel(x, y)));
                    changed += recoloured.pixel(x, y) != title.pixel(x, y);
                }
            QVERIFY2(changed > 500, qPrintable(QString::number(changed)));
        }
    }

    void cursors_data() {
        QTest::addColumn<ProgramCursor>("kind");
        QTest::newRow("arrow") << ProgramCursor::Arrow;
        QTest::newRow("hand") << ProgramCursor::Hand;
        QTest::newRow("wait") << ProgramCursor::Wait;
        QTest::newRow("edit") << ProgramCursor::Edit;
    }
    void cursors() {
        QFETCH(ProgramCursor, kind);
        const CursorSpec& spec = cursorSpec(kind);
        const QCursor cursor = programCursor(kind);
        QCOMPARE(cursor.shape(), Qt::BitmapCursor);
        QCOMPARE(cursor.hotSpot(), spec.hotSpot);
        const QImage picture = cursor.pixmap().toImage();
        QCOMPARE(picture.size(), QSize(32, 32));
        QVERIFY(picture.hasAlphaChannel());
        // The hot spot is a drawn, nearly opaque pixel.
        QVERIFY(picture.rect().contains(spec.hotSpot));
        QVERIFY2(qAlpha(picture.pixel(spec.hotSpot)) >= 192,
                 qPrintable(QString::number(qAlpha(picture.pixel(spec.hotSpot)))));
    }

    // The arrow and the hand point up: nothing is drawn above their hot spot's row, and the arrow's tip is
    // its leftmost point too.
    void pointingCursorsPointWithTheirHotSpot() {
        for (const ProgramCursor kind : {ProgramCursor::Arrow, ProgramCursor::Hand}) {
            const QImage picture = programCursor(kind).pixmap().toImage();
            const QPoint hot = cursorSpec(kind).hotSpot;
            for (int y = 0; y < hot.y(); ++y)
                for (int x = 0; x < picture.width(); ++x)
                    QVERIFY2(qAlpha(picture.pixel(x, y)) < 64,
                             qPrintable(QStringLiteral("%1,%2").arg(x).arg(y)));
        }
        const QImage arrow = programCursor(ProgramCursor::Arrow).pixmap().toImage();
        for (int y = 0; y < arrow.height(); ++y)
            for (int x = 0; x < cursorSpec(ProgramCursor::Arrow).hotSpot.x(); ++x)
                QVERIFY2(qAlpha(arrow.pixel(x, y)) < 64, qPrintable(QStringLiteral("%1,%2").arg(x).arg(y)));
    }
};

QTEST_MAIN(TestMenuPictures)
#include "test_menu_pictures.moc"

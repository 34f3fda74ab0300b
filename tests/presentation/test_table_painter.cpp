// The score panel: each value lands in its own cell, in its colour, and nothing else on the panel moves; the
// turn pointer stands in its place the right way round, pixel for pixel on the small table.
#include "i18n/phrases.h"
#include "presentation/artwork/artwork.h"
#include "presentation/table_painter.h"

#include <QFontInfo>
#include <QPainter>
#include <QTest>

using namespace vexlar;
using namespace vexlar::layout;

namespace {

// The base rectangles of the cells the values are written into.
const QRect kTotalCell(45, 15, 65, 31);
// The cell where the trick count is written, at the base scale; the tests scale it by the card
// factor before use.
const QRect kTricksCell(105, 50, 35, 31);
// The star cell lies right against the total cell: 15 + 30 ends at x 45, where the total cell
// begins, and both are 31 high from y 15.
const QRect kStarCell(15, 15, 30, 31);

// Position and size are scaled and rounded separately, so the far edge comes from the rounded
// width rather than from rounding x + width.
QRect scaledCell(const QRect& r, double s) {
    return QRect(rnd(r.x() * s), rnd(r.y() * s), rnd(r.width() * s), rnd(r.height() * s));
}

// A panel with its plate painted, as at the start of a game.
QImage freshPanel(const Scale& scale) {
    // The image takes the size of the seat panel, and the transparent fill means any pixel the
    // plate does not paint stays fixed and comparable between runs.
    QImage image(scorePanel(scale, 1).size(), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    // Only plate is set; the rest keep SeatPanelValues' defaults, which the later tests rely on to
    // leave their cells untouched.
    SeatPanelValues v;
    v.plate = true;
    drawSeatPanel(image, scale, FontRoles{}, v);
    return image;
}

// Pixels that differ between two images, inside and outside a rectangle.
struct Difference {
    // Count of differing pixels that fall inside the cell.
    int inside = 0;
    int outside = 0;
};
// Walks a's full size and reads b at the same points, so b must be at least as large as a; the
// cell is in image coordinates, and the ternary picks which counter to raise.
Difference difference(const QImage& a, const QImage& b, const QRect& cell) {
    Difference d;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            if (a.pixel(x, y) != b.pixel(x, y))
                ++(cell.contains(x, y) ? d.inside : d.outside);
    return d;
}

// QColor built from a QRgb drops the alpha, so this counts exact red, green and blue matches
// whatever the pixel's alpha; top to bottom and left to right are inclusive, so the cell must lie
// inside the image.
int pixelsOf(const QImage& image, const QRect& cell, QColor colour) {
    int n = 0;
    for (int y = cell.top(); y <= cell.bottom(); ++y)
        for (int x = cell.left(); x <= cell.right(); ++x)
            if (QColor(image.pixel(x, y)).rgb() == colour.rgb())
                ++n;
    return n;
}

} // namespace

// QTest runs each private slot as a test, feeding a slot the rows of the slot with the same name
// plus _data.
class TestTablePainter : public QObject {
    Q_OBJECT

private slots:
    void onlyTheNamedCellChanges_data() {
        // The row names give the window each size number stands for.
        QTest::addColumn<int>("windowSize");
        QTest::newRow("760 x 500") << 1;
        QTest::newRow("990 x 650") << 3;
        QTest::newRow("1520 x 1000") << 5;
    }
    void onlyTheNamedCellChanges() {
        QFETCH(int, windowSize);
        const Scale scale = scaleForWindowSize(windowSize);
        const QImage before = freshPanel(scale);
        // The copy starts identical, so every difference afterwards comes from the second drawing
        // only.
        QImage after = before;
        SeatPanelValues v; // everything untouched but the tricks
        v.tricks = 2;
        drawSeatPanel(after, scale, FontRoles{}, v);
        // inside > 0 proves the tricks were drawn; outside == 0 proves no other pixel on the panel
        // moved.
        const Difference d = difference(before, after, scaledCell(kTricksCell, scale.card));
        QVERIFY(d.inside > 0);
        QCOMPARE(d.outside, 0);
    }

    void tricksAreColouredByTheOrder_data() {
        QTest::addColumn<int>("tricks");
        QTest::addColumn<int>("order");
        QTest::addColumn<QColor>("colour");
        // The colour follows tricks compared with order: fewer is maroon, equal is green, more is
        // navy.
        QTest::newRow("short of the order: maroon") << 1 << 2 << QColor(128, 0, 0);
        QTest::newRow("exact: green") << 2 << 2 << QColor(0, 128, 0);
        QTest::newRow("over: navy") << 3 << 2 << QColor(0, 0, 128);
    }
    void tricksAreColouredByTheOrder() {
        QFETCH(int, tricks);
        QFETCH(int, order);
        QFETCH(QColor, colour);
        // The colour function is checked directly first; the painted cell is then checked for that
        // same colour.
        QCOMPARE(tricksColour(tricks, order), colour);
        const Scale scale = scaleForWindowSize(3);
        QImage image = freshPanel(scale);
        SeatPanelValues v;
        v.tricks = tricks;
        v.order = order;
        drawSeatPanel(image, scale, FontRoles{}, v);
        // More than ten exact matches are required, so a few antialiased edge pixels in mixed
        // shades cannot pass for the digit itself.
        QVERIFY(pixelsOf(image, scaledCell(kTricksCell, scale.card), colour) > 10);
    }

    void erasingRestoresThePlate() {
        // At window size 1 the cells below are taken at factor 1.0, their base rectangles
        // unscaled.
        const Scale scale = scaleForWindowSize(1);
        const QImage plate = freshPanel(scale);
        QImage image = plate;
        SeatPanelValues write;
        write.total = 124;
        write.starMode = 1;
        drawSeatPanel(image, scale, FontRoles{}, write);
        // The total is painted in pure red, and starMode 1 draws something in the star cell.
        QVERIFY(pixelsOf(image, scaledCell(kTotalCell, 1.0), Qt::red) > 10);
        QVERIFY(difference(plate, image, scaledCell(kStarCell, 1.0)).inside > 0);
        SeatPanelValues erase;
        // panel::kErase and starMode 2 must clear the total and the star, since the final
        // comparison wants the whole image back to the plate, pixel for pixel.
        erase.total = panel::kErase;
        erase.starMode = 2;
        drawSeatPanel(image, scale, FontRoles{}, erase);
        QCOMPARE(image, plate);
    }

    void speechTextShrinksToFit_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("height");
        QTest::newRow("a name") << "Ann" << 18;
        QTest::newRow("an order") << "I Take 3" << 18;
        QTest::newRow("a long name") << "Maximilian Alexandrovich" << 14;
    }
    void speechTextShrinksToFit() {
        QFETCH(QString, text);
        QFETCH(int, height);
        QCOMPARE(speechTextHeight(text, scaleForWindowSize(1), FontRoles{}), height);
    }

    void anEmptySpeechPlateShowsTheTable() {
        const Scale scale = scaleForWindowSize(3);
        // The plate image is sized from speech plate 2 and filled with the table's green as the
        // backdrop.
        QImage background(speechPlate(scale, 2).size(), QImage::Format_ARGB32_Premultiplied);
        background.fill(QColor(0, 100, 0));
        QImage plate = background;
        drawSpeechPlate(plate, background, scale, FontRoles{}, "Ann", 'y');
        QVERIFY(plate != background);
        QVERIFY(pixelsOf(plate, plate.rect(), Qt::white) > 10);
        // Drawing an empty text onto the already-written plate must give back the background
        // exactly, so the drawing restores from background rather than painting over what the
        // plate holds.
        drawSpeechPlate(plate, background, scale, FontRoles{}, QString(), 'y');
        QCOMPARE(plate, background);
    }

    void turnPointer_data() {
        QTest::addColumn<int>("windowSize");
        QTest::addColumn<int>("seat");
        // Three window sizes times two seats give six rows.
        for (const int windowSize : {1, 3, 5})
            for (const int seat : {1, 2})
                QTest::addRow("%d, seat %d", windowSize, seat) << windowSize << seat;
    }
    void turnPointer() {
        QFETCH(int, windowSize);
        QFETCH(int, seat);
        const Scale scale = scaleForWindowSize(windowSize);
        const bool up = seat == 1;
        // Both places share the centre (77, 64): 67 + 20/2 = 77 and 49 + 30/2 = 64 for the upright
        // hand; 62 + 15 = 77 and 54 + 10 = 64 for the sideways one.
        const QRect place = scaledCell(up ? QRect(67, 49, 20, 30) : QRect(62, 54, 30, 20), scale.card);
        const QImage plate = freshPanel(scale);
        QImage image = plate;
        SeatPanelValues v;
        v.seat = seat;
        v.marker = 1;
        drawSeatPanel(image, scale, FontRoles{}, v);
        // The pointer may only change pixels inside its place.
        QCOMPARE(difference(plate, image, place).outside, 0);

        // The hand's skin points up beside the side seats and to the right for the others.
        QRect skin;
        for (int y = place.top(); y <= place.bottom(); ++y)
            for (int x = place.left(); x <= place.right(); ++x) {
                const QColor c(image.pixel(x, y));
                // Each pixel in this skin-tone band widens the bounding rectangle that the union
                // builds.
                if (c.red() > 220 && c.green() > 180 && c.green() < 225 && c.blue() > 140 && c.blue() < 190)
                    skin |= QRect(x, y, 1, 1);
            }
        // The skin must cover more than a quarter of the place, so a few stray pixels cannot
        // decide the direction.
        QVERIFY(skin.width() * skin.height() > place.width() * place.height() / 4);
        // A taller-than-wide skin box means the hand points up, which only seat 1 should show.
        QCOMPARE(skin.height() > skin.width(), up);

        // The small table shows the small pointer as drawn, not resized.
        if (windowSize == 1) {
            QImage expected = plate;
            // The picture is drawn at its own size at the place's corner, so equality proves the
            // panel pasted it unscaled.
            QPainter(&expected).drawImage(place.topLeft(), artwork::picture(up ? u"Hand_Up" : u"Hand_Right"));
            QCOMPARE(image, expected);
        }
    }

    // The turn mark is a lit frame all around a speech plate that leaves the plate itself as it was, in every
    // window size.
    void turnMarkFramesThePlate_data() {
        QTest::addColumn<int>("windowSize");
        // Window size 4 is included here beyond the usual 1, 3 and 5.
        for (const int windowSize : {1, 3, 4, 5})
            QTest::addRow("window size %d", windowSize) << windowSize;
    }
    void turnMarkFramesThePlate() {
        QFETCH(int, windowSize);
        const Scale scale = scaleForWindowSize(windowSize);
        const QRect plate = speechPlate(scale, 4);
        // The image has the whole window's size, so the mark can be checked against everything
        // around the plate.
        QImage window(scale.width, scale.height, QImage::Format_ARGB32_Premultiplied);
        window.fill(Qt::darkGreen);
        const QImage before = window;
        QPainter painter(&window);
        drawTurnMark(painter, plate, scale);
        painter.end();
        const QRect area = turnMarkArea(plate, scale);
        // The area must strictly enclose the plate, leaving room for a frame.
        QVERIFY(area.contains(plate) && area != plate);
        QCOMPARE(difference(before, window, area).outside, 0);
        // The plate's own pixels must come out as they went in.
        QCOMPARE(window.copy(plate), before.copy(plate));
        // The midpoint of each of the area's four edges must carry exactly the mark colour, so the
        // frame runs along all four sides.
        const QRgb lit = kTurnMarkColour;
        for (const QPoint p :
             {QPoint(area.center().x(), area.top()), QPoint(area.center().x(), area.bottom()),
              QPoint(area.left(), area.center().y()), QPoint(area.right(), area.center().y())})
            QCOMPARE(window.pixel(p), lit);
    }

    // A text the role's font cannot write whole is written wholly in a stand-in that can, at the same size
    // and weight and of the same pitch; a text it can write keeps the role's font.
    void aTextIsWrittenInOneFont_data() {
        QTest::addColumn<int>("role");
        QTest::addColumn<QString>("text");
        // roleFont says whether the role's own font covers every letter of the text.
        QTest::addColumn<bool>("roleFont");
        const int decor = int(TextRole::Decor), conew = int(TextRole::Conew);
        QTest::newRow("English") << decor << "Round: 16" << true;
        QTest::newRow("Czech") << decor << QString::fromUtf8("Nejlepší desítka") << true;
        QTest::newRow("Russian") << decor << QString::fromUtf8("Раздача: 16") << false;
        QTest::newRow("Chinese") << decor << QString::fromUtf8("轮次： 1") << false;
        QTest::newRow("Japanese") << decor << QString::fromUtf8("ラウンド: 16") << false;
        QTest::newRow("Korean") << decor << QString::fromUtf8("라운드: 16") << false;
        QTest::newRow("fixed pitch, Japanese")
            << conew << QString::fromUtf8("クラブメンバー ゲーム数") << false;
        QTest::newRow("fixed pitch, Russian") << conew << QString::fromUtf8("Члены клуба") << true;
    }
    void aTextIsWrittenInOneFont() {
        QFETCH(int, role);
        QFETCH(QString, text);
        QFETCH(bool, roleFont);
        // own is the role's font chosen without the text; font is chosen with the text in view.
        const QFont own = FontRoles{}.font(TextRole(role), 24, true);
        const QFont font = FontRoles{}.font(TextRole(role), 24, true, text);
        QVERIFY(fontHasAllLetters(font, text));
        QCOMPARE(fontHasAllLetters(own, text), roleFont);
        // The chosen font equals the role's font exactly when the role's font can write the whole
        // text, and differs otherwise.
        QCOMPARE(font == own, roleFont);
        QCOMPARE(font.pixelSize(), own.pixelSize());
        QCOMPARE(font.bold(), own.bold());
        // A fixed-pitch role keeps its letters and digits at one width.
        if (QFontInfo(own).fixedPitch())
            QCOMPARE(QFontMetrics(font).horizontalAdvance('i'), QFontMetrics(font).horizontalAdvance('M'));
    }

    // The round's line ("Round:" and the deal number) stays on the panel's ivory field, clear of its frame
    // and corner ornaments, in every language and window size.
    void theRoundStaysOnTheField_data() {
        QTest::addColumn<int>("language");
        QTest::addColumn<int>("size");
        for (int language = 0; language < 10; ++language)
            for (const int size : {1, 3, 5})
                QTest::addRow("%s, size %d", qPrintable(PhraseIn(415, language)), size) << language << size;
    }
    void theRoundStaysOnTheField() {
        QFETCH(int, language);
        QFETCH(int, size);
        const Scale scale = scaleForWindowSize(size);
        const double s = scale.card;
        QImage image(dealPanel(scale).size(), QImage::Format_ARGB32_Premultiplied);
        // The round's phrase is drawn with deal number 16.
        drawDealPanel(image, scale, FontRoles{}, PhraseIn(415, language), 16);
        // The blue of the line, above the rule under the two lines (the arrow below is blue too).
        QRect ink;
        // Only the rows above rnd(60 * s) are searched, keeping the blue arrow lower down out of
        // the bounding box.
        for (int y = 0; y < rnd(60 * s); ++y)
            for (int x = 0; x < image.width(); ++x) {
                const QColor c(image.pixel(x, y));
                // A pixel counts as ink only if blue exceeds both red and green by more than 80.
                if (c.blue() > c.red() + 80 && c.blue() > c.green() + 80)
                    ink |= QRect(x, y, 1, 1);
            }
        // Ink wider than rnd(20 * s) shows the line was actually drawn.
        QVERIFY(ink.width() > rnd(20 * s));
        // One pixel of slack on each side allows for rounding between the scaled bounds and the
        // painted text.
        QVERIFY2(ink.left() >= rnd(13 * s) - 1 && ink.right() <= rnd(97 * s) + 1,
                 qPrintable(QStringLiteral("%1..%2").arg(ink.left()).arg(ink.right())));
    }

    // A speech plate's text keeps clear of the plate's rounded ends, however long, in every window size.
    void theSpeechStaysOnThePlate_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("size");
        for (const int size : {1, 3, 5}) {
            QTest::addRow("a long name, size %d", size) << "Maximilian Alexandrovich Romanov" << size;
            // An order phrase with the number 6 appended, in German and in Russian.
            QTest::addRow("an order in German, size %d", size) << PhraseIn(540, lang::German) + "6" << size;
            QTest::addRow("an order in Russian, size %d", size) << PhraseIn(540, lang::Russian) + "6" << size;
        }
    }
    void theSpeechStaysOnThePlate() {
        QFETCH(QString, text);
        QFETCH(int, size);
        const Scale scale = scaleForWindowSize(size);
        QImage background(speechPlate(scale, 4).size(), QImage::Format_ARGB32_Premultiplied);
        background.fill(QColor(0, 100, 0));
        QImage blank = background, plate = background;
        // The blank plate carries a single space, so the plate's own shape cancels out and the
        // difference holds only the text's pixels.
        drawSpeechPlate(blank, background, scale, FontRoles{}, " ", 'b');
        drawSpeechPlate(plate, background, scale, FontRoles{}, text, 'b');
        QRect ink;
        for (int y = 0; y < plate.height(); ++y)
            for (int x = 0; x < plate.width(); ++x)
                if (plate.pixel(x, y) != blank.pixel(x, y))
                    ink |= QRect(x, y, 1, 1);
        // The text must stay rnd(5 * card) - 1 pixels clear of each end of the plate.
        const int margin = rnd(5 * scale.card) - 1;
        QVERIFY(!ink.isEmpty());
        QVERIFY2(
            ink.left() >= margin && ink.right() < plate.width() - margin,
            qPrintable(QStringLiteral("%1..%2 of %3").arg(ink.left()).arg(ink.right()).arg(plate.width())));
    }

    // The rising half of the game shows the yellow arrow up, the falling half the blue arrow down.
    void theDealPanelsArrow_data() {
        QTest::addColumn<int>("deal");
        QTest::addColumn<bool>("rising");
        // Deals 1 to 8 are rows for the rising arrow and 9 to 16 for the falling one.
        QTest::newRow("deal 1") << 1 << true;
        QTest::newRow("deal 8") << 8 << true;
        QTest::newRow("deal 9") << 9 << false;
        QTest::newRow("deal 16") << 16 << false;
    }
    void theDealPanelsArrow() {
        QFETCH(int, deal);
        QFETCH(bool, rising);
        const Scale scale = scaleForWindowSize(1);
        QImage image(dealPanel(scale).size(), QImage::Format_ARGB32_Premultiplied);
        drawDealPanel(image, scale, FontRoles{}, "Round:", deal);
        // A 48 by 48 box, centred across the panel, whose centre sits 17 pixels below the panel's
        // middle.
        const QRect arrow(image.width() / 2 - 24, image.height() / 2 + 17 - 24, 48, 48);
        int yellow = 0, blue = 0;
        for (int y = arrow.top(); y <= arrow.bottom(); ++y)
            for (int x = arrow.left(); x <= arrow.right(); ++x) {
                const QColor c(image.pixel(x, y));
                // The yellow test needs red above 200 and the blue test red below 100, so no pixel
                // is counted as both.
                yellow += c.red() > 200 && c.green() > 150 && c.blue() < 100;
                blue += c.blue() > 150 && c.red() < 100;
            }
        // Exactly one colour must pass its threshold of 50 pixels, and which one depends on the
        // half of the game.
        QCOMPARE(yellow > 50, rising);
        QCOMPARE(blue > 50, !rising);
    }
};

// This file supplies its own main, which runs TestTablePainter.
QTEST_MAIN(TestTablePainter)
#include "test_table_painter.moc"

// The club list's captions: the two column modes, unused lines, and the shortening of names that do not fit.
#include "presentation/main_menu.h"
#include "test_registry.h"

#include <QFont>
#include <QFontMetrics>
#include <QTest>

using namespace vexlar;

namespace {

// A record line as the player file stores it: name, rating, games, a space, cycle score, password code.
QString record(const QString& name, const QString& rating, const QString& games, const QString& cycle) {
    return name.leftJustified(20) + rating.rightJustified(10) + games.rightJustified(7) + " " +
           cycle.rightJustified(6) + QString("266").repeated(5);
}

const QString kUnused = QString(37, '#') + " " + QString(21, '#');

QFontMetrics metricsAt(int pixels) {
    QFont f("DejaVu Sans Mono");
    f.setPixelSize(pixels);
    return QFontMetrics(f);
}

} // namespace

class TestMainMenu : public QObject {
    Q_OBJECT

private slots:
    void captions_data() {
        QTest::addColumn<QString>("line");
        QTest::addColumn<int>("column");
        QTest::addColumn<QString>("caption");
        QTest::newRow("score, games modulo 30") << record("Ann", "1,504999", "31", "40") << 1
                                                << QString("Ann").leftJustified(20) + "      1        40";
        QTest::newRow("score, unused") << kUnused << 1 << QString(20, '#') + "    ###    ######";
        QTest::newRow("rating, rounded with a comma")
            << record("Bob", "1,504999", "31", "40") << 2
            << QString("Bob").leftJustified(20) + "       31    1,50";
        QTest::newRow("rating, negative") << record("Cid", "-12,346000", "7", "-5") << 2
                                          << QString("Cid").leftJustified(20) + "        7  -12,35";
        QTest::newRow("rating, unused") << kUnused << 2 << QString(20, '#') + "  #######  ######";
    }
    void captions() {
        QFETCH(QString, line);
        QFETCH(int, column);
        QFETCH(QString, caption);
        QCOMPARE(clubCaptionUnshortened(line, ClubColumn(column)), caption);
        // In the small font every caption fits as it is.
        QCOMPARE(clubCaption(line, ClubColumn(column), metricsAt(9)), caption);
    }

    void namesThatDoNotFitAreShortened() {
        const QFontMetrics huge = metricsAt(40);
        // Only blanks were cut: no ellipsis, and the name keeps five characters.
        QCOMPARE(clubCaption(record("Ann", "0,000000", "1", "0"), ClubColumn::Score, huge),
                 QString("Ann  ") + "      1         0");
        // Letters were cut: the last three that remain become "...".
        QCOMPARE(clubCaption(record("Maximilian Augustus", "0,000000", "1", "0"), ClubColumn::Score, huge),
                 QString("Ma...") + "      1         0");
        // A caption that just fits in a middling font loses only what it must.
        const QFontMetrics mid = metricsAt(17);
        const QString shortened =
            clubCaption(record("Maximilian Augustus", "0,000000", "1", "0"), ClubColumn::Score, mid);
        QVERIFY(mid.horizontalAdvance(shortened) < kClubCaptionMaxWidth);
        QVERIFY(shortened.left(20).contains("..."));
        QVERIFY(shortened.indexOf("...") > 2);
    }

    void layoutFollowsTheWindowSize_data() {
        QTest::addColumn<int>("size");
        QTest::addColumn<QRect>("firstMember");
        QTest::addColumn<QRect>("exit");
        QTest::addColumn<bool>("clocks");
        QTest::newRow("760x500") << 1 << QRect(180, 265, 400, 30) << QRect(330, 465, 100, 30) << false;
        QTest::newRow("1290x850") << 4 << QRect(306, 450, 680, 51) << QRect(561, 790, 170, 51) << true;
        QTest::newRow("1520x1000") << 5 << QRect(360, 530, 800, 60) << QRect(660, 930, 200, 60) << true;
    }
    void layoutFollowsTheWindowSize() {
        QFETCH(int, size);
        QFETCH(QRect, firstMember);
        QFETCH(QRect, exit);
        QFETCH(bool, clocks);
        const MenuLayout m = menuLayout(layout::scaleForWindowSize(size));
        QCOMPARE(m.members[0], firstMember);
        QCOMPARE(m.exit, exit);
        QCOMPARE(m.clocksShown, clocks);
        // The five members stand one under the other, the header right above the first.
        QCOMPARE(m.members[4].top(), m.members[0].top() + 4 * m.row);
        QVERIFY(m.clubHeader.bottom() < m.members[0].top());
    }

    // The side pictures keep their 100 x 200 at x 60 and 600 (40 and 620 beside the calendar), y 30, scaled
    // as places; each clock stands 7 pixels left of its picture, half way down the room under it.
    void sidePicturesAndClocks_data() {
        QTest::addColumn<int>("size");
        QTest::addColumn<bool>("calendar");
        QTest::addColumn<QRect>("left");
        QTest::addColumn<QRect>("right");
        QTest::addColumn<QRect>("clock");
        QTest::addColumn<QRect>("dial");
        // No clocks in the smallest window.
        QTest::newRow("760x500") << 1 << false << QRect(60, 30, 100, 200) << QRect(600, 30, 100, 200)
                                 << QRect() << QRect();
        QTest::newRow("760x500, calendar")
            << 1 << true << QRect(40, 30, 100, 200) << QRect(620, 30, 100, 200) << QRect() << QRect();
        // rnd(1.7 x 30) = 51, rnd(1.7 x 225) = rnd(382.5) = 382: room from 251 to 382.
        QTest::newRow("1290x850, calendar")
            << 4 << true << QRect(68, 51, 100, 200) << QRect(1054, 51, 100, 200) << QRect(61, 284, 115, 64)
            << QRect(1047, 284, 115, 64);
        QTest::newRow("1520x1000") << 5 << false << QRect(120, 60, 100, 200) << QRect(1200, 60, 100, 200)
                                   << QRect(113, 323, 115, 64) << QRect(1193, 323, 115, 64);
    }
    void sidePicturesAndClocks() {
        QFETCH(int, size);
        QFETCH(bool, calendar);
        QFETCH(QRect, left);
        QFETCH(QRect, right);
        QFETCH(QRect, clock);
        QFETCH(QRect, dial);
        const MenuLayout m = menuLayout(layout::scaleForWindowSize(size), calendar);
        QCOMPARE(m.sideLeft, left);
        QCOMPARE(m.sideRight, right);
        QCOMPARE(m.clocksShown, !clock.isNull());
        if (m.clocksShown) {
            QCOMPARE(m.clock, clock);
            QCOMPARE(m.serviceDial, dial);
        }
        // Beside the calendar the pictures leave its images free.
        if (calendar)
            QVERIFY(!m.sideLeft.intersects(m.calendarLeft) && !m.sideRight.intersects(m.calendarRight));
    }

    // The calendar's images keep their 60 x 100 while their places scale, each term rounded on its own
    // (at 1290 x 850 the top is rnd(161.5) + rnd(35)).
    void calendarImages_data() {
        QTest::addColumn<int>("size");
        QTest::addColumn<QPoint>("left");
        QTest::addColumn<QPoint>("right");
        QTest::newRow("760x500") << 1 << QPoint(150, 95) << QPoint(550, 95);
        QTest::newRow("990x650") << 3 << QPoint(204, 139) << QPoint(724, 139);
        QTest::newRow("1290x850") << 4 << QPoint(276, 197) << QPoint(956, 197);
        QTest::newRow("1520x1000") << 5 << QPoint(330, 240) << QPoint(1130, 240);
    }
    void calendarImages() {
        QFETCH(int, size);
        QFETCH(QPoint, left);
        QFETCH(QPoint, right);
        const MenuLayout m = menuLayout(layout::scaleForWindowSize(size), true); // with the calendar shown
        QCOMPARE(m.calendarLeft, QRect(left, QSize(60, 100)));
        QCOMPARE(m.calendarRight, QRect(right, QSize(60, 100)));
        // They stand clear of the titles, the side buttons, the side pictures and the clocks under them.
        for (const QRect& other :
             {m.caption, m.title, m.topTen, m.options, m.sideLeft, m.sideRight, m.clock, m.serviceDial})
            QVERIFY(!m.calendarLeft.intersects(other) && !m.calendarRight.intersects(other));
    }
};

VEXLAR_REGISTER_TEST(TestMainMenu)
#include "test_main_menu.moc"

// The club list's captions: the two column modes, unused lines, and the shortening of names that do not fit.
#include "i18n/phrases.h"
#include "presentation/main_menu.h"
#include "presentation/table_painter.h"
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

    // The header's three headings stand over the members' columns in every language, both column modes and
    // the smallest and largest club-list fonts: the games heading centred over the games, the last over the
    // score or rating, none running into another or out of the header, and the members' heading whole.
    void headerLinesUpWithTheRows_data() {
        QTest::addColumn<int>("language");
        QTest::addColumn<int>("column");
        QTest::addColumn<int>("pixels");
        QTest::addColumn<int>("width");
        for (int language = 0; language < 10; ++language)
            for (const int column : {1, 2})
                for (const auto& [pixels, width] : {std::pair(11, 400), std::pair(32, 800)})
                    QTest::addRow("%s, column %d, %d px", qPrintable(PhraseIn(0, language)), column, pixels)
                        << language << column << pixels << width;
    }
    void headerLinesUpWithTheRows() {
        QFETCH(int, language);
        QFETCH(int, column);
        QFETCH(int, pixels);
        QFETCH(int, width);
        const auto mode = ClubColumn(column);
        QFont rowFont(QStringLiteral("Liberation Mono"));
        rowFont.setPixelSize(pixels);
        const QFontMetrics rows(rowFont);
        const QString caption = clubCaptionUnshortened(record("Ann", "1,5", "31", "40"), mode);
        const ClubColumnPlaces places = clubColumnPlaces(caption, mode, rows, width);

        const ClubHeadings headings = splitClubHeader(PhraseIn(column == 1 ? 7 : 8, language));
        QVERIFY(!headings.members.isEmpty() && !headings.games.isEmpty() && !headings.last.isEmpty());
        const QFontMetrics header(wholeTextFont(rowFont, headings.members + headings.games + headings.last));
        const ClubHeadingRects r = clubHeadingRects(headings, places, header, QSize(width, 30));

        // The rows' own columns, measured on the caption.
        const int left = (width - rows.horizontalAdvance(caption)) / 2;
        const int tail = column == 1 ? 13 : 15;
        const int gamesLeft = left + rows.horizontalAdvance(caption.left(caption.size() - tail));
        const int lastLeft = left + rows.horizontalAdvance(caption.left(caption.size() - 6));
        const int gamesWidth =
            rows.horizontalAdvance(caption.mid(caption.size() - tail, column == 1 ? 3 : 7));
        // Centred over their columns; a heading with no room there moves left (the last one away from the
        // header's end, the games one away from the last), but each still stands over its column.
        const auto over = [](const QRect& heading, int columnLeft, int columnWidth) {
            const int shared = std::min(heading.right() + 1, columnLeft + columnWidth) -
                               std::max(heading.left(), columnLeft);
            return 2 * shared >= std::min(heading.width(), columnWidth);
        };
        const int lastWidth = rows.horizontalAdvance(caption.right(6));
        QVERIFY(over(r.games, gamesLeft, gamesWidth));
        QVERIFY(over(r.last, lastLeft, lastWidth));
        const int space = header.horizontalAdvance(' ');
        const int gamesCentre = gamesLeft + gamesWidth / 2, lastCentre = lastLeft + lastWidth / 2;
        if (lastCentre + r.last.width() / 2 < width - space)
            QVERIFY(std::abs(r.last.center().x() - lastCentre) <= 2);
        if (gamesCentre + r.games.width() / 2 < r.last.left() - space)
            QVERIFY(std::abs(r.games.center().x() - gamesCentre) <= 2);
        QCOMPARE(r.members.left(), left);

        QCOMPARE(r.members.width(), header.horizontalAdvance(headings.members));
        QVERIFY(r.members.right() < r.games.left());
        QVERIFY(r.games.right() < r.last.left());
        QVERIFY(r.last.right() < width);
    }

    void headingsComeApartAtTheirGaps_data() {
        QTest::addColumn<QString>("header");
        QTest::addColumn<QString>("members");
        QTest::addColumn<QString>("games");
        QTest::addColumn<QString>("last");
        QTest::newRow("English") << " The members of club    Games    Score "
                                 << "The members of club"
                                 << "Games"
                                 << "Score";
        QTest::newRow("Korean, a blank inside a heading")
            << QString::fromUtf8(" 클럽 회원              게임 수   레이팅 ")
            << QString::fromUtf8("클럽 회원") << QString::fromUtf8("게임 수") << QString::fromUtf8("레이팅");
        QTest::newRow("a heading missing") << "Members    Games"
                                           << "Members"
                                           << "Games"
                                           << "";
    }
    void headingsComeApartAtTheirGaps() {
        QFETCH(QString, header);
        const ClubHeadings h = splitClubHeader(header);
        QTEST(h.members, "members");
        QTEST(h.games, "games");
        QTEST(h.last, "last");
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

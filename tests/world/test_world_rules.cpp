// The world tables' rules: which page the menu opens, what the game report sends, when a cycle's result is
// offered to the world table and when it may be sent, and whether a start is reported.

#include "net/world/world_rules.h"

#include <QTest>

using namespace vexlar;
using namespace vexlar::world;

using Table = FinishedGameFacts::Table;
Q_DECLARE_METATYPE(Table)
Q_DECLARE_METATYPE(FieldCheck)

namespace {

FinishedGameFacts game(Table table, int gamesPlayed, int score) {
    FinishedGameFacts g;
    g.table = table;
    g.gamesPlayed = gamesPlayed;
    g.score = score;
    return g;
}

} // namespace

class WorldRulesTest : public QObject {
    Q_OBJECT

private slots:
    // Each page reads its own table: a page mixed up with another shows the wrong game's results.
    void pagesReadTheirTables_data() {
        QTest::addColumn<int>("page");
        QTest::addColumn<int>("source");
        QTest::addColumn<int>("gameNumber");
        QTest::addColumn<bool>("flags");
        QTest::addColumn<QString>("title");
        QTest::newRow("1 club rating")
            << 1 << int(PageSource::ClubTopTen) << 0 << false << "ACCOUNT. RATING. ALL GAMES";
        QTest::newRow("2 account cycles")
            << 2 << int(PageSource::WorldTable) << 369 << false << "ACCOUNT. SCORE. GAMES IN CYCLE";
        QTest::newRow("3 this game") << 3 << int(PageSource::WorldTable) << 69 << true
                                     << "WINDOWS. SCORE. GAMES IN CYCLE";
        QTest::newRow("4 mobile edition")
            << 4 << int(PageSource::WorldTable) << 169 << false << "ANDROID. SCORE. GAMES IN CYCLE";
        QTest::newRow("5 tournament")
            << 5 << int(PageSource::TournamentTopTen) << 0 << false << "WINDOWS. ONLINE TOURNAMENT";
        QTest::newRow("6 local") << 6 << int(PageSource::PlayerFile) << 0 << false
                                 << "WINDOWS. LOCAL GAMES WITH PC";
        QTest::newRow("7 LAN") << 7 << int(PageSource::PlayerFile) << 0 << false << "WINDOWS. NET GAMES";
        QTest::newRow("0 is this game's")
            << 0 << int(PageSource::WorldTable) << 69 << true << "WINDOWS. SCORE. GAMES IN CYCLE";
    }
    void pagesReadTheirTables() {
        QFETCH(int, page);
        QFETCH(int, source);
        QFETCH(int, gameNumber);
        QFETCH(bool, flags);
        QFETCH(QString, title);
        QCOMPARE(int(pageSource(page)), source);
        QCOMPARE(pageGameNumber(page), gameNumber);
        QCOMPARE(pageShowsFlags(page), flags);
        QCOMPARE(pageTitle(page), title);
    }

    // The menu opens the cycle table chosen last, else this game's; the top-ten command opens the local
    // pages only with the pack's windows.
    void whichPageOpens_data() {
        QTest::addColumn<int>("lastPage");
        QTest::addColumn<int>("opening");
        for (int page = 0; page <= 8; ++page)
            QTest::addRow("last %d", page) << page << (page >= 2 && page <= 4 ? page : 3);
    }
    void whichPageOpens() {
        QFETCH(int, lastPage);
        QFETCH(int, opening);
        QCOMPARE(openingPage(lastPage), opening);
    }
    void topTenCommand() {
        QCOMPARE(topTenCommandPage(true, false), std::optional<int>(6));
        QCOMPARE(topTenCommandPage(true, true), std::optional<int>(7));
        QCOMPARE(topTenCommandPage(false, false), std::nullopt);
        QCOMPARE(topTenCommandPage(false, true), std::nullopt);
    }

    // R1 to R12 of the game report: the computer's games count the points people won and lost, a 30th game
    // marks a cycle, the LAN host tells its games per start, seat 1 of an online table says so.
    void gameReport_data() {
        QTest::addColumn<Table>("table");
        QTest::addColumn<int>("gamesPlayed");
        QTest::addColumn<int>("score");
        QTest::addColumn<bool>("hostOrSeatOne");
        QTest::addColumn<QList<int>>("r");
        QTest::newRow("computer, won")
            << Table::Computer << 7 << 45 << false << QList<int>{1, 0, 45, 0, 0, 0, 0, 0, 0, 0, 0, 0};
        QTest::newRow("computer, lost, 30th game")
            << Table::Computer << 60 << -120 << false << QList<int>{1, 1, 0, 120, 0, 0, 0, 0, 0, 0, 0, 0};
        QTest::newRow("computer, nothing")
            << Table::Computer << 29 << 0 << false << QList<int>{1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
        QTest::newRow("LAN host, points not counted")
            << Table::Lan << 30 << 80 << true << QList<int>{0, 1, 0, 0, 5, 0, 0, 0, 0, 0, 0, 0};
        QTest::newRow("LAN client") << Table::Lan << 3 << -80 << false
                                    << QList<int>{0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
        QTest::newRow("online seat 1")
            << Table::Online << 1 << 30 << true << QList<int>{0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0};
    }
    void gameReport() {
        QFETCH(Table, table);
        QFETCH(int, gamesPlayed);
        QFETCH(int, score);
        QFETCH(bool, hostOrSeatOne);
        QFETCH(QList<int>, r);
        FinishedGameFacts g = game(table, gamesPlayed, score);
        g.lanHost = hostOrSeatOne;
        g.onlineSeatOne = hostOrSeatOne;
        g.gamesPerStart = 5;
        const auto values = gameReportValues(g);
        QCOMPARE(QList<int>(values.begin(), values.end()), r);
    }

    // The submission window follows every 30th game against the computer, never a LAN or online game and
    // never under a club account (whose cycle goes to the account's table).
    void submissionDue_data() {
        QTest::addColumn<Table>("table");
        QTest::addColumn<int>("gamesPlayed");
        QTest::addColumn<int>("accountState");
        QTest::addColumn<bool>("due");
        QTest::newRow("30th") << Table::Computer << 30 << 0 << true;
        QTest::newRow("90th, logged out") << Table::Computer << 90 << 2 << true;
        QTest::newRow("29th") << Table::Computer << 29 << 0 << false;
        QTest::newRow("31st") << Table::Computer << 31 << 0 << false;
        QTest::newRow("none played") << Table::Computer << 0 << 0 << false;
        QTest::newRow("account") << Table::Computer << 30 << 3 << false;
        QTest::newRow("LAN") << Table::Lan << 30 << 0 << false;
        QTest::newRow("online") << Table::Online << 30 << 0 << false;
    }
    void submissionDue() {
        QFETCH(Table, table);
        QFETCH(int, gamesPlayed);
        QFETCH(int, accountState);
        QFETCH(bool, due);
        FinishedGameFacts g = game(table, gamesPlayed, 100);
        g.accountState = accountState;
        QCOMPARE(world::submissionDue(g), due);
    }

    // Before the passport window a Cyrillic nick may send; after it only a Latin one; never twice.
    void sendEnabled_data() {
        QTest::addColumn<FieldCheck>("nick");
        QTest::addColumn<FieldCheck>("city");
        QTest::addColumn<bool>("passportUsed");
        QTest::addColumn<bool>("sent");
        QTest::addColumn<bool>("enabled");
        const auto V = FieldCheck::Valid, P = FieldCheck::PartlyValid, I = FieldCheck::Invalid;
        QTest::newRow("valid") << V << V << false << false << true;
        QTest::newRow("Cyrillic nick and city at opening") << P << P << false << false << true;
        QTest::newRow("invalid nick") << I << V << false << false << false;
        QTest::newRow("invalid city") << V << I << false << false << false;
        QTest::newRow("after passport, Cyrillic nick") << P << V << true << false << false;
        QTest::newRow("after passport, Cyrillic city") << V << P << true << false << true;
        QTest::newRow("after passport, invalid city") << V << I << true << false << false;
        QTest::newRow("already sent") << V << V << false << true << false;
    }
    void sendEnabled() {
        QFETCH(FieldCheck, nick);
        QFETCH(FieldCheck, city);
        QFETCH(bool, passportUsed);
        QFETCH(bool, sent);
        QFETCH(bool, enabled);
        QCOMPARE(submissionSendEnabled(nick, city, passportUsed, sent), enabled);
    }

    // An unregistered installation reports a unique start; the one label of uncounted installations
    // reports nothing.
    void startReport() {
        QCOMPARE(startReportUnique("VQ4", false), std::optional<bool>(true));
        QCOMPARE(startReportUnique("VQ4", true), std::optional<bool>(false));
        QCOMPARE(startReportUnique("XYZ", false), std::optional<bool>(true));
        QCOMPARE(startReportUnique("NRP", false), std::nullopt);
        QCOMPARE(startReportUnique("NRP", true), std::nullopt);
    }

    void likeAsksForANickInPlaceOfTheDefault() {
        QVERIFY(likeNeedsNick("Incognito"));
        QVERIFY(!likeNeedsNick("Petrov"));
        QVERIFY(!likeNeedsNick("incognito"));
    }
};

QTEST_APPLESS_MAIN(WorldRulesTest)
#include "test_world_rules.moc"

// A finished game leaves a history line and the player's updated record in an intact player file; every
// 30th game the cycle score may enter the top ten and starts again.
#include "app/session/game_result.h"
#include "records/history.h"
#include "settings/game_folders.h"
#include "settings/text_file.h"
#include "test_registry.h"

#include <QTemporaryDir>
#include <QTest>

using namespace vexlar;

namespace {

// A club member whose password is always "pw".
PlayerEntry member(const QString& name, double rating, int games, int cycle) {
    return PlayerEntry{name, rating, games, cycle, "pw"};
}

// A game folder whose club holds Ann (rating 3), Bob (1) and Cid (-2).
struct Club {
    // dir is declared before folders so it already exists when folders takes its path.
    QTemporaryDir dir;
    GameFolders folders{dir.filePath("game")};
    // Recording the three entries leaves them in rating order, Ann in slot 1, Bob in 2 and Cid in
    // 3, which the tests address by slot number.
    Club() {
        QVERIFY(folders.prepareFirstStart(false));
        PlayerFile file = PlayerFile::fresh(false);
        for (PlayerEntry e : {member("Ann", 3, 10, 40), member("Bob", 1, 29, -20), member("Cid", -2, 5, 5)})
            file.recordGameResult(e);
        QVERIFY(file.save(folders.clubFile()));
    }
    // The club file and the history folder of this game folder, set up for a local game.
    GameResultFiles files() const {
        return {folders.clubFile(), folders.historyDir(), false, GameKind::Local, {}};
    }
    // Reloads from disk on each call, so it shows what the code under test wrote; it assumes the
    // load succeeds.
    PlayerFile club() const { return *PlayerFile::load(folders.clubFile()); }
};

} // namespace

class TestGameResult : public QObject {
    Q_OBJECT

private slots:
    void memberMovesByRatingAndHistoryHasTheGame() {
        Club c;
        // Cid (slot 3) wins big: 6 games before, rating -2 -> (5 x -2 + 200 / 20) / 6 = 0.
        const SeatedPlayer cid{3, *c.club().player(3)};
        const QDateTime when(QDate(2026, 12, 12), QTime(20, 15));
        // Six games count this one; the cycle score goes 5 + 200 = 205, and 6 is not a multiple of
        // 30, so the series goes on.
        const GameOutcome out = recordFinishedGame(c.files(), cid, 6, 200, when);
        QVERIFY(out.historySaved);
        QVERIFY(out.playerFileSaved);
        QCOMPARE(out.rating, 0.0);
        QCOMPARE(out.cycleResult, 205);
        QVERIFY(!out.seriesComplete);

        const PlayerFile after = c.club();
        QVERIFY(PlayerFile::isCorrect(after.lines()));
        QCOMPARE(after.player(1)->name, QString("Ann"));
        QCOMPARE(after.player(2)->name, QString("Bob"));
        QCOMPARE(*after.player(3), (PlayerEntry{"Cid", 0.0, 6, 205, "pw"}));
        QVERIFY(!after.player(4)); // Cid is there once

        const QList<HistoryFileEntry> files = listHistoryFiles(c.folders.historyDir());
        QCOMPARE(files.size(), 1);
        // History file 1 was created and holds exactly this one game.
        QCOMPARE(files[0].games, 1);
        const QList<HistoryRow> rows = readHistoryRows(historyFilePath(c.folders.historyDir(), 1));
        QCOMPARE(rows.size(), 1);
        QCOMPARE(rows[0].player.trimmed(), QString("Cid"));
        QCOMPARE(rows[0].result.trimmed(), QString("200"));
    }

    void thirtiethGameEntersTheTopTenAndRestartsTheCycle() {
        Club c;
        const SeatedPlayer bob{2, *c.club().player(2)};
        // Bob's 30th game ends the series: his cycle score goes -20 + 50 = 30.
        const GameOutcome out = recordFinishedGame(c.files(), bob, 30, 50, QDateTime::currentDateTime());
        QVERIFY(out.seriesComplete);
        QCOMPARE(out.cycleResult, 30);
        QCOMPARE(out.topTenPlace, 1); // the top ten of a fresh file is empty
        const PlayerFile after = c.club();
        // Index 5 is the first top-ten line: the name padded to 20 characters, then the score
        // right-aligned in 6.
        QCOMPARE(after.lines()[5], QByteArray("Bob").leftJustified(20) + "    30");
        // Only the first five lines are searched, where the player records sit, so the top-ten
        // line for Bob is not picked up.
        const auto record = std::find_if(after.lines().begin(), after.lines().begin() + 5,
                                         [](const QByteArray& l) { return l.startsWith("Bob "); });
        QCOMPARE(parsePlayerEntry(*record)->cycleScore, 0);
        QCOMPARE(parsePlayerEntry(*record)->games, 30);
    }

    void newPlayerJoinsTheClub() {
        Club c;
        // Slot 0 marks a player who is not yet in the club.
        const SeatedPlayer newcomer{0, member("Dee", 0, 0, 0)};
        const GameOutcome out = recordFinishedGame(c.files(), newcomer, 1, 100, QDateTime::currentDateTime());
        // One game of 100 gives (0 × 0 + 100 / 20) / 1 = 5, which beats Ann's 3, so Dee takes slot
        // 1 and Cid moves from 3 to 4.
        QCOMPARE(out.rating, 5.0);
        const PlayerFile after = c.club();
        QCOMPARE(after.player(1)->name, QString("Dee"));
        QCOMPARE(after.player(4)->name, QString("Cid"));
    }

    void blockedPlayerFileIsLeftAlone() {
        Club c;
        // Only the first line is kept and compared, which shows the blocked file was not
        // rewritten.
        const QByteArray before = *readLines(c.folders.clubFile()).value().begin();
        GameResultFiles files = c.files();
        files.playerFileBlocked = true;
        const GameOutcome out =
            recordFinishedGame(files, {1, *c.club().player(1)}, 11, 90, QDateTime::currentDateTime());
        QVERIFY(!out.playerFileSaved);
        QVERIFY(out.historySaved);
        QCOMPARE(c.club().lines()[0], before);
    }

    // At a shared table a client's history line names the seats from his own down to the host's.
    // Leaving a game before its end counts it as played and loses its points: the record goes back with the
    // games count of this game, the rating and the cycle score as they stood, and no history line.
    void aLeftGameCountsWithoutItsPoints_data() {
        QTest::addColumn<int>("slot");        // 0: a new player
        QTest::addColumn<int>("gamesPlayed"); // counting the game left
        QTest::addColumn<QStringList>("club");
        QTest::addColumn<PlayerEntry>("record"); // the leaver's record afterwards
        QTest::addColumn<QByteArray>("topTen1");
        // Cid keeps rating -2 and cycle score 5; only games grows to 6. The top-ten line stays 26
        // '#' (20 + 6 characters), so nothing is entered.
        QTest::newRow("member") << 3 << 6 << QStringList{"Ann", "Bob", "Cid"} << member("Cid", -2, 6, 5)
                                << QByteArray(26, '#');
        // New, with no password and rating 0, ranks between Bob's 1 and Cid's -2.
        QTest::newRow("new player joins the club") << 0 << 1 << QStringList{"Ann", "Bob", "New", "Cid"}
                                                   << PlayerEntry{"New", 0, 1, 0, ""} << QByteArray(26, '#');
        // Bob's unchanged cycle score -20 enters the top ten at the 30th game, and his record
        // restarts the cycle at 0.
        QTest::newRow("the 30th game ends the cycle")
            << 2 << 30 << QStringList{"Ann", "Bob", "Cid"} << member("Bob", 1, 30, 0)
            << QByteArray("Bob").leftJustified(20) + "   -20";
    }
    void aLeftGameCountsWithoutItsPoints() {
        QFETCH(int, slot);
        QFETCH(int, gamesPlayed);
        QFETCH(QStringList, club);
        QFETCH(PlayerEntry, record);
        QFETCH(QByteArray, topTen1);
        Club c;
        // A slot of 0 takes the blank "New" entry instead of reading one from the club.
        const SeatedPlayer player{slot, slot > 0 ? *c.club().player(slot) : PlayerEntry{"New", 0, 0, 0, ""}};
        QVERIFY(recordLeftGame(c.files(), player, gamesPlayed));
        const PlayerFile after = c.club();
        QStringList names;
        // Scans every club slot and skips the empty ones, so names lists the members in slot
        // order.
        for (int s = 1; s <= kClubSize; ++s)
            if (after.player(s))
                names << after.player(s)->name;
        QCOMPARE(names, club);
        // A name's index in club plus one is its slot number.
        QCOMPARE(*after.player(int(club.indexOf(record.name)) + 1), record);
        QCOMPARE(after.lines()[5], topTen1);
        QVERIFY(listHistoryFiles(c.folders.historyDir()).isEmpty());
    }

    void aLeftGameLeavesABlockedFileAlone() {
        Club c;
        // The whole file is compared, not just one line.
        const QByteArray before = c.club().lines().join();
        GameResultFiles files = c.files();
        files.playerFileBlocked = true;
        QVERIFY(recordLeftGame(files, SeatedPlayer{1, *c.club().player(1)}, 11));
        QCOMPARE(c.club().lines().join(), before);
    }

    void sharedTableHistoryName_data() {
        QTest::addColumn<int>("ownNetSeat");
        QTest::addColumn<QString>("expected");
        // The host at seat 1 writes the own name it is given; a client writes the trimmed seat
        // names from its own seat down to seat 1, e.g. seat 4 gives Dee/PC/Bob/Ann.
        QTest::newRow("host keeps his own name") << 1 << "Annabel";
        QTest::newRow("first client") << 2 << "Bob/Ann";
        QTest::newRow("second client") << 3 << "Cid/Bob/Ann";
        QTest::newRow("third client, a computer seat between") << 4 << "Dee/PC/Bob/Ann";
    }
    void sharedTableHistoryName() {
        QFETCH(int, ownNetSeat);
        QFETCH(QString, expected);
        const QStringList names{"Ann ", "Bob ", "PC  ", "Dee "};
        QStringList roster = names;
        // Only the seat-3 row needs a player of its own at that seat, so Cid replaces the computer
        // there.
        if (ownNetSeat == 3)
            roster[2] = "Cid ";
        QCOMPARE(vexlar::sharedTableHistoryName(roster, ownNetSeat, "Annabel"), expected);
    }

    void lanGameGoesToTheLanFileAsALanLine() {
        Club c;
        GameResultFiles files = c.files();
        // The LAN file and kind replace the club ones, and the history line names historyName
        // instead of the player.
        files.playerFile = c.folders.lanFile();
        files.kind = GameKind::Lan;
        files.historyName = "Bob/Ann";
        const GameOutcome out =
            recordFinishedGame(files, {0, member("Bob", 0, 0, 0)}, 1, 40, QDateTime::currentDateTime());
        QVERIFY(out.historySaved && out.playerFileSaved);
        QCOMPARE(PlayerFile::load(c.folders.lanFile())->player(1)->name, QString("Bob"));
        QCOMPARE(c.club().player(1)->name, QString("Ann")); // the club is untouched
        const QList<HistoryRow> rows = readHistoryRows(historyFilePath(c.folders.historyDir(), 1));
        QCOMPARE(rows.size(), 1);
        QCOMPARE(rows[0].player.trimmed(), QString("Bob/Ann"));
        QCOMPARE(rows[0].kind, GameKind::Lan);
    }
};

VEXLAR_REGISTER_TEST(TestGameResult)
#include "test_game_result.moc"

// The game session without a window: a whole game against the computer played by the automatic player
// through the session's commands and recorded in a temporary game folder, a game left half-way, a LAN table
// opened, gathered and left through the session's commands, the computer players' levels on their way from
// the options to the players, the start-up checks of the player files and the start-up language.
#include "app/session/auto_player.h"
#include "app/session/game_session.h"
#include "app/session/watched_computer.h"
#include "i18n/languages.h"
#include "records/history.h"
#include "settings/game_folders.h"
#include "settings/player_file.h"
#include "test_registry.h"

#include <QFile>
#include <QSignalSpy>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <vector>

using namespace vexlar;

namespace {

constexpr int kGameTimeoutMs = 300000;

// The engine's view when nothing is drawn: the person's order comes from the automatic player, a finished
// game goes to the session to be recorded.
class QuietView final : public EngineView {
public:
    GameSession* session = nullptr;
    AutoPlayer* player = nullptr;
    std::optional<GameOutcome> outcome;
    std::optional<int> askOrder(int) override { return player->order(); }
    void finishGame(const FinishedGame& game) override { outcome = session->recordFinishedGame(game); }
};

// A fresh game folder with a session and its automatic player, driven by a timer as the window drives them.
struct Table {
    QTemporaryDir dir;
    GameFolders folders{dir.filePath("game")};
    Options options = defaultOptions();
    QuietView view;
    std::unique_ptr<GameSession> session;
    std::unique_ptr<AutoPlayer> player;
    QTimer beat;

    explicit Table(std::uint64_t seed) {
        QVERIFY(folders.prepareFirstStart(false));
        options.playerName = "Tester";
        session = std::make_unique<GameSession>(folders, options, view, seed);
        player = std::make_unique<AutoPlayer>(*session, AutoplayPlan{1, true, 0, {}, 1});
        view.session = session.get();
        view.player = player.get();
        QObject::connect(&beat, &QTimer::timeout, [this] {
            session->engine().tick();
            player->tableStep();
        });
        beat.start(0);
    }
    ~Table() {
        beat.stop();
        player->cancel();
        session->cancelChoices();
    }
};

// A computer player that only notes the levels it was told to play at.
class LevelNotingPlayer final : public ComputerPlayer {
public:
    std::vector<PerSeat<PlayerLevel>> told;
    void setLevels(const PerSeat<PlayerLevel>& levels) override { told.push_back(levels); }
    int estimateOrder(const OrderQuery&) override { return 0; }
    std::optional<int> chooseCard(const TableState&, Seat) override { return 1; }
};

constexpr PlayerLevel kC = PlayerLevel::Classic;
constexpr PlayerLevel kE = PlayerLevel::Expert;

// A port nobody listens on just now.
int freePort() {
    QTcpServer probe;
    if (!probe.listen(QHostAddress::LocalHost))
        return 0;
    return probe.serverPort();
}

} // namespace

class TestGameSession : public QObject {
    Q_OBJECT

private slots:
    // From the menu's step to the recorded result, with nothing but the session and the automatic player;
    // the same seed gives the same game.
    void aWholeGameIsPlayedAndRecorded() {
        std::array<PerSeat<int>, 2> totals;
        for (std::size_t run = 0; run < 2; ++run) {
            Table t(5);
            t.player->menuStep(); // a fresh club: a new player under the options' name sits down
            QVERIFY(t.session->engine().state().gameActive);
            QTRY_VERIFY_WITH_TIMEOUT(t.view.outcome.has_value(), kGameTimeoutMs);

            const TableState& st = t.session->engine().state();
            int sum = 0;
            for (Seat s = 1; s <= kSeatCount; ++s)
                sum += st.totalScore[s];
            QCOMPARE(sum, 0);
            QCOMPARE(t.session->gamesFinished(), 1);
            totals[run] = st.totalScore;

            // The newcomer joined the club with his one game, and the history has the game's line.
            const auto club = PlayerFile::load(t.folders.clubFile());
            QVERIFY(club && club->player(1));
            QCOMPARE(club->player(1)->name, QString("Tester"));
            QCOMPARE(club->player(1)->games, 1);
            QVERIFY(t.view.outcome->historySaved && t.view.outcome->playerFileSaved);
            const QList<HistoryFileEntry> histories = listHistoryFiles(t.folders.historyDir());
            QCOMPARE(histories.size(), 1);
            QCOMPARE(histories.first().games, 1);

            // The next menu step ends the work: the asked number of games is played.
            bool done = false;
            QObject::connect(t.player.get(), &AutoPlayer::done, [&done] { done = true; });
            t.player->menuStep();
            QVERIFY(done);
        }
        QCOMPARE(totals[0], totals[1]);
    }

    // Leaving during the first deal: the game counts in the player file, its points are lost, and the game
    // is over for the engine.
    void leavingHalfWayRecordsTheGameAsPlayed() {
        Table t(7);
        t.player->menuStep();
        QTRY_VERIFY_WITH_TIMEOUT(t.session->engine().state().dealNo >= 2, kGameTimeoutMs);
        QVERIFY(t.session->leaveGame());
        QVERIFY(!t.session->engine().state().gameActive);
        QVERIFY(!t.view.outcome);
        const auto club = PlayerFile::load(t.folders.clubFile());
        QVERIFY(club && club->player(1));
        QCOMPARE(club->player(1)->games, 1);
        QCOMPARE(club->player(1)->cycleScore, 0);
        QVERIFY(listHistoryFiles(t.folders.historyDir()).isEmpty());
    }

    // A new name goes to the line the player was seated from: with Multiplayer on that is the LAN club's,
    // and the club file's player in the same slot keeps his name and password.
    // The window and the automatic player see a shared table only through the session: who came, the
    // seat given, the game started, and the table's end when another program leaves.
    void aLanTableIsOpenedGatheredAndLeftThroughTheSession() {
        Table host(3);
        Table guest(4);
        const int port = freePort();
        QVERIFY(port > 0);
        QSignalSpy joined(host.session.get(), &GameSession::tableGuestJoined);
        QSignalSpy seated(guest.session.get(), &GameSession::tableSeated);
        QSignalSpy hostLost(host.session.get(), &GameSession::tableLost);

        QCOMPARE(host.session->openTable({TableRequest::Kind::HostLan, {}, port}, host.session->newPlayer()),
                 std::nullopt);
        QVERIFY(host.session->tableShared());
        QVERIFY(host.session->mode().gathering());
        QCOMPARE(host.session->ownNetSeat(), 1);
        QCOMPARE(guest.session->openTable({TableRequest::Kind::JoinLan, "127.0.0.1", port},
                                          guest.session->newPlayer()),
                 std::nullopt);
        QTRY_COMPARE(joined.count(), 1);
        QCOMPARE(joined.first().first().toInt(), 1);
        QTRY_COMPARE(seated.count(), 1);
        QCOMPARE(guest.session->ownNetSeat(), 2);

        host.session->startTableGame();
        QVERIFY(!host.session->mode().gathering());
        QTRY_VERIFY(guest.session->mode().chatAllowed()); // the first deal came
        QCOMPARE(host.session->mode().rosterByNetSeat().mid(0, 2), QStringList({"Test", "Test"}));

        QSignalSpy guestClosed(guest.session.get(), &GameSession::tableClosed);
        QVERIFY(guest.session->leaveGame());
        QCOMPARE(guestClosed.count(), 1);
        QCOMPARE(guestClosed.first().first().toBool(), true);
        QVERIFY(!guest.session->tableShared());
        QTRY_COMPARE(hostLost.count(), 1);
        QVERIFY(!host.session->tableShared());
        QVERIFY(!host.session->engine().state().gameActive);
    }

    // A table that cannot be reached says so through the session, and a wrong address never opens one.
    void joiningATableThatIsNotThere() {
        Table guest(4);
        QSignalSpy failed(guest.session.get(), &GameSession::tableJoinFailed);
        QCOMPARE(guest.session->openTable({TableRequest::Kind::JoinLan, "127.0.0.1", freePort()},
                                          guest.session->newPlayer()),
                 std::nullopt);
        QTRY_VERIFY(failed.count() >= 1);
        guest.session->closeTable();
        QVERIFY(!guest.session->tableShared());

        const auto error = guest.session->openTable({TableRequest::Kind::JoinLan, "1.2.3", 25000},
                                                    guest.session->newPlayer());
        QVERIFY(error && !error->isEmpty());
        QVERIFY(!guest.session->tableShared());
    }

    // The levels chosen in the options go to the engine when a game begins at the computer's table or at a
    // LAN table this program hosts (whose computer plays the seats no guest took); a choice made during a
    // game waits for the next one.
    void theChosenLevelsReachTheEngine() {
        Table t(11);
        t.options.rules.levels = PerSeat<PlayerLevel>{kE, kC, kE, kC};
        t.player->menuStep();
        QVERIFY(t.session->engine().state().gameActive);
        QCOMPARE(t.session->engine().options().levels, (PerSeat<PlayerLevel>{kE, kC, kE, kC}));

        t.options.rules.levels = PerSeat<PlayerLevel>{kC, kE, kC, kC};
        QCOMPARE(t.session->engine().options().levels, (PerSeat<PlayerLevel>{kE, kC, kE, kC}));
        QVERIFY(t.session->leaveGame());
        t.session->startLocalGame(t.session->newPlayer());
        QCOMPARE(t.session->engine().options().levels, (PerSeat<PlayerLevel>{kC, kE, kC, kC}));
        QVERIFY(t.session->leaveGame());

        t.options.rules.levels = PerSeat<PlayerLevel>{kE, kE, kE, kC};
        const int port = freePort();
        QVERIFY(port > 0);
        QCOMPARE(t.session->openTable({TableRequest::Kind::HostLan, {}, port}, t.session->newPlayer()),
                 std::nullopt);
        QCOMPARE(t.session->engine().options().levels, (PerSeat<PlayerLevel>{kE, kE, kE, kC}));
        t.session->closeTable();
    }

    // The session's wrapper around the computer players passes the levels on: the engine tells them at
    // every deal, and what reaches the players is what the options chose.
    void theWrapperPassesTheLevelsOn() {
        LevelNotingPlayer players;
        int choosing = 0;
        WatchedComputer watched(players, [&choosing] { ++choosing; });
        QuietView view;
        Random random(3);
        Engine engine(view, watched, random);
        engine.options().levels = PerSeat<PlayerLevel>{kC, kE, kE, kC};
        engine.startGame(TableSetup{}, PlayerRecord{"Tester"});
        QCOMPARE(players.told.size(), std::size_t(1));
        QCOMPARE(players.told.back(), (PerSeat<PlayerLevel>{kC, kE, kE, kC}));
        QCOMPARE(choosing, 0);
    }

    void renamingWritesTheFileThePlayerSitsIn_data() {
        QTest::addColumn<bool>("lanMode");
        QTest::newRow("club") << false;
        QTest::newRow("LAN club") << true;
    }
    void renamingWritesTheFileThePlayerSitsIn() {
        QFETCH(bool, lanMode);
        QTemporaryDir dir;
        const GameFolders folders(dir.filePath("game"));
        QVERIFY(folders.prepareFirstStart(false));
        const PlayerEntry ann{"Ann", 1.5, 4, 20, "a"};
        const PlayerEntry bob{"Bob", -2, 7, -30, "b"};
        for (const auto& [path, entry] : {std::pair{folders.clubFile(), ann}, {folders.lanFile(), bob}}) {
            auto file = PlayerFile::load(path);
            QVERIFY(file);
            file->replacePlayer(1, entry);
            QVERIFY(file->save(path));
        }
        Options options = defaultOptions();
        options.general.lanMode = lanMode;
        QuietView view;
        GameSession session(folders, options, view, 1);
        const PlayerEntry seated = lanMode ? bob : ann;
        session.startLocalGame({1, seated});
        QVERIFY(session.renamePerson("Cleo", "c"));

        const PlayerEntry renamed{"Cleo", seated.rating, seated.games, seated.cycleScore, "c"};
        QCOMPARE(*PlayerFile::load(folders.clubFile())->player(1), lanMode ? ann : renamed);
        QCOMPARE(*PlayerFile::load(folders.lanFile())->player(1), lanMode ? renamed : bob);
    }

    void playerFilesAreCheckedAtStart_data() {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QByteArray>("content"); // empty: the file is removed
        QTest::addColumn<int>("problem");
        QTest::newRow("both intact") << QString() << QByteArray() << int(PlayerFilesCheck::Problem::None);
        QTest::newRow("club missing")
            << QString(kClubFileName) << QByteArray() << int(PlayerFilesCheck::Problem::Missing);
        QTest::newRow("LAN club missing")
            << QString(kLanFileName) << QByteArray() << int(PlayerFilesCheck::Problem::Missing);
        QTest::newRow("club damaged") << QString(kClubFileName) << QByteArray("not a club\r\n")
                                      << int(PlayerFilesCheck::Problem::Incorrect);
        QTest::newRow("LAN club damaged")
            << QString(kLanFileName) << QByteArray("x\r\n") << int(PlayerFilesCheck::Problem::Incorrect);
    }
    void playerFilesAreCheckedAtStart() {
        QFETCH(QString, file);
        QFETCH(QByteArray, content);
        QFETCH(int, problem);
        QTemporaryDir dir;
        const GameFolders folders(dir.filePath("game"));
        QVERIFY(folders.prepareFirstStart(false));
        if (!file.isEmpty()) {
            QFile f(folders.file(file));
            if (content.isEmpty()) {
                QVERIFY(f.remove());
            } else {
                QVERIFY(f.open(QIODevice::WriteOnly));
                f.write(content);
            }
        }
        const Options options = defaultOptions();
        QuietView view;
        GameSession session(folders, options, view, 1);
        const PlayerFilesCheck check = session.checkPlayerFiles();
        QCOMPARE(int(check.problem), problem);
        QCOMPARE(check.path, file.isEmpty() ? QString() : folders.file(file));
    }

    void startUpLanguage_data() {
        QTest::addColumn<int>("options");
        QTest::addColumn<bool>("russianClub");
        QTest::addColumn<int>("commandLine");
        QTest::addColumn<int>("expected");
        QTest::newRow("the options'") << int(lang::German) << false << -1 << int(lang::German);
        QTest::newRow("a Russian club speaks Russian")
            << int(lang::German) << true << -1 << int(lang::Russian);
        QTest::newRow("the command line over the club")
            << int(lang::German) << true << int(lang::Korean) << int(lang::Korean);
        QTest::newRow("too large, clamped") << 42 << false << -1 << kLanguageCount - 1;
        QTest::newRow("negative, clamped") << -3 << false << -1 << 0;
    }
    void startUpLanguage() {
        QFETCH(int, options);
        QFETCH(bool, russianClub);
        QFETCH(int, commandLine);
        QFETCH(int, expected);
        QTemporaryDir dir;
        const GameFolders folders(dir.filePath("game"));
        QVERIFY(folders.prepareFirstStart(russianClub));
        QCOMPARE(vexlar::startUpLanguage(options, folders.clubFile(), commandLine), expected);
    }
};

VEXLAR_REGISTER_TEST(TestGameSession)
#include "test_game_session.moc"

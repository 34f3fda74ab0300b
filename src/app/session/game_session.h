#pragma once
// The game session: everything about a game of this program that is not drawing. It owns the engine, the
// computer players and their worker thread, the player who sits at seat 4 and the table he plays at (the
// computer's table, a LAN table this program hosts or joins, or an online tournament table), the program's
// client of the game service and its connection to an online table,
// checks the player files and reads the service's locator at start-up, and records each finished or abandoned
// game. QtCore and QtNetwork only: the main window is the engine's view and the session's input, and a
// program without a window (a test) drives the same session.

#include "ai/computer_players.h"
#include "app/session/game_result.h"
#include "app/session/session_mode.h"
#include "engine/engine.h"
#include "settings/game_folders.h"
#include "settings/options.h"

#include <QObject>
#include <QStringList>
#include <QTimer>
#include <memory>
#include <optional>

namespace vexlar {

namespace lan {
class Transport;
}
namespace service {
class ServiceClient;
}
namespace tournament {
class TableConnection;
}
class OnlineTable;

// What the start-up check found in the two player files.
struct PlayerFilesCheck {
    enum class Problem { None, Missing, Incorrect };
    Problem problem = Problem::None; // a file the program cannot go on without
    QString path;                    // ... and which one
    QStringList readOnly;            // files played without saving, in the order they were checked
};

// The language the program speaks from the start: the options file's (clamped to the known languages),
// Russian when the club file comes from a Russian installation, and the command line's over both.
int startUpLanguage(int optionsLanguage, const QString& clubFile, int commandLineLanguage);

class GameSession : public QObject {
    Q_OBJECT
public:
    // `view` draws what the engine shows; `options` are the program's options as the window keeps them.
    GameSession(const GameFolders& folders, const Options& options, EngineView& view,
                std::optional<std::uint64_t> seed, QObject* parent = nullptr);
    ~GameSession() override;

    Engine& engine() { return *m_engine; }
    const Engine& engine() const { return *m_engine; }
    // The program's one generator: shuffles, computer choices and the back of a new game draw from it.
    Random& random() { return m_random; }
    // The computer players as they estimate an order (the automatic player asks them for the person's).
    ComputerPlayer& computer() { return *m_computer; }
    const GameFolders& folders() const { return m_folders; }
    const SeatedPlayer& player() const { return m_player; }
    int gamesFinished() const { return m_gamesFinished; }
    // A player file was found read-only at start-up: no game result is written to it.
    bool playerFilesReadOnly() const { return m_playerFilesReadOnly; }

    // The player file of the club the menu shows: the LAN club in multiplayer mode, else the local one.
    QString currentPlayerFile() const;
    // The member in line `slot` (1..) of the club the menu shows; nothing for an unused line.
    std::optional<PlayerEntry> clubMember(int slot) const;
    // The first member of the club in `playerFile`, or a new player under the options' name: who sits down
    // when nobody chooses (the automatic player).
    SeatedPlayer firstMemberOf(const QString& playerFile) const;
    // A new player under the options' name.
    SeatedPlayer newPlayer() const;

    // Start-up: both player files must be there and intact; a read-only one is played without saving.
    PlayerFilesCheck checkPlayerFiles();

    // The game service: one client for the whole program. Its endpoints hang off the service that
    // VEXLAR4_SERVICE names (or the one on this machine); the options' stored world and statistics
    // addresses and then the locator may move them.
    service::ServiceClient& service() { return *m_service; }
    const service::ServiceClient& service() const { return *m_service; }
    // Start-up, once the options are read: takes the options' stored addresses and asks for the locator in
    // the background; serviceLocatorArrived follows when it answered or could not be read.
    void readServiceLocator();
    bool serviceLocatorDone() const { return m_serviceLocatorDone; }
    // As the locator left them: the world tables and the chat are available until it says they are paused
    // (so also when it could not be read, and before it came).
    bool worldTablesPaused() const;
    bool chatPaused() const;

    // The connection to the own seat at an online tournament table (`CS`): one for the whole program. The
    // lobby opens it when it takes a seat; the game starts with its first deal message.
    tournament::TableConnection& tableConnection() { return *m_tableConnection; }
    const tournament::TableConnection& tableConnection() const { return *m_tableConnection; }
    // The first deal message arrived at the seat the table connection holds: the game at the online table
    // begins for the account `nick` with its tournament figures before this game. False (nothing starts)
    // when the connection holds no seat in a game.
    bool startTournamentGame(const QString& nick, int kon, int score, double rating);
    // The game on the table (or the one that just ended) is played at the online tournament.
    bool tournamentGame() const { return m_tournamentGame; }
    // The online table while one is open, else null.
    OnlineTable* onlineTable() const { return m_online; }

    // A game against the computer players begins for `player`.
    void startLocalGame(const SeatedPlayer& player);
    // A game against the computer players for a club account's global rating: the account's nick, games,
    // rating and the score of its current cycle, which the game starts from. The account keeps its own
    // record and series, so the player file is not written and no local series ends with it.
    void startAccountGame(const QString& nick, int games, double rating, int cycleScore);
    // The game on the table (or the one that just ended) is played for the account's rating.
    bool accountGame() const { return m_accountGame; }
    // The person leaves the game on the table before its end: his record is written (the game counts, its
    // points are lost), the others at a shared table see this program leave, and the game ends. False when
    // the player file could not be written.
    bool leaveGame();
    // Leaving by closing the program: the game is recorded as left, the table closes.
    bool recordLeavingTheGame();
    // The engine finished a game: its result is recorded and a shared table closes.
    GameOutcome recordFinishedGame(const FinishedGame& game);
    // The person takes another name (and password) during the game; a member's record in the club file
    // takes it too. False when that file could not be written.
    bool renamePerson(const QString& name, const QString& password);
    // Gives up the computer's card choices under way and a trick waiting to be collected by itself (the
    // table was put away).
    void cancelChoices();

    // One tick of the table's clock: the engine moves on, and with "Collect tricks automatically" a complete
    // trick this program may collect goes by itself after a short pause. The automatic player collects its
    // own tricks and calls the engine's tick instead.
    void tick();
    // The demos' and tests' --fast: the pause before a trick collects itself is skipped.
    void setFast(bool fast) { m_fast = fast; }

    // The table: the computer's, or a shared one.
    const SessionMode& mode() const { return *m_mode; }
    int ownNetSeat() const { return m_mode->ownNetSeat(); }
    bool tableShared() const { return m_mode->shared(); }
    // The games of a shared table's session, as the start dialog (or the automation) set them.
    int sessionGames() const { return m_sessionGames; }
    void setSessionGames(int games) { m_sessionGames = games; }
    // Opens the shared table `request` asks for and seats `player` at it; the reason it could not be opened
    // otherwise. A joined table's game starts when its host seats this program (`tableSeated`).
    std::optional<QString> openTable(const TableRequest& request, const SeatedPlayer& player);
    // The host starts the game with the players who came.
    void startTableGame();
    // Closes a shared table, quietly: the game's end, leaving it, or closing the program.
    void closeTable();
    void sendChat(const QString& text) { m_mode->sendChat(text); }

signals:
    // A computer player's order or card choice went to the worker thread; a card choice's progress in
    // percent; the order placed or the card played.
    void computerChoosing();
    void computerProgress(int percent);
    void computerAnswered();
    // A finished game was recorded; a shared table is still open (its roster can be read).
    void gameRecorded(const vexlar::GameOutcome& outcome);
    // A shared table was opened or closed (`wasOpen` false when there was none).
    void tableOpened();
    void tableClosed(bool wasOpen);
    // Another player came to the table this program opened; `guests` counts them now.
    void tableGuestJoined(int guests);
    // The table this program asked to join seated it, or could not be reached.
    void tableSeated();
    void tableJoinFailed();
    // A chat line of the shared table.
    void chatLine(int netSeat, const QString& text, bool incoming);
    // Another program left, broke the rules or aborted the table: the table is closed and the game is about
    // to end (`tableBreaking`), then it has ended (`tableLost`).
    void tableBreaking();
    void tableLost();
    // The locator read at start-up answered, or could not be read.
    void serviceLocatorArrived();
    // The game at the online table ended (the engine shows it over).
    void onlineGameEnded(const vexlar::OnlineEnd& end);

private:
    GameResultFiles resultFiles() const;
    void seatPlayer(const SeatedPlayer& player);
    void peerLost(const QString& detail);
    void autoCollectStep();

    GameFolders m_folders;
    const Options& m_options;
    Random m_random;
    std::unique_ptr<BackgroundPlayer> m_computer;
    std::unique_ptr<ComputerPlayer> m_watchedComputer; // m_computer as the engine meets it
    std::unique_ptr<Engine> m_engine;
    SeatedPlayer m_player;
    int m_gamesFinished = 0;
    bool m_playerFilesReadOnly = false;
    bool m_accountGame = false;
    bool m_tournamentGame = false;

    std::unique_ptr<tournament::TableConnection> m_tableConnection;
    std::unique_ptr<SessionMode> m_mode;
    OnlineTable* m_online = nullptr; // m_mode at an online table
    std::unique_ptr<lan::Transport> m_transport;
    int m_sessionGames = 0;

    std::unique_ptr<service::ServiceClient> m_service;
    bool m_serviceLocatorDone = false;

    QTimer m_autoCollect;
    std::pair<int, int> m_autoCollectTrick{0, 0}; // deal and trick number
    bool m_fast = false;
};

} // namespace vexlar

#pragma once
// The automatic player (--autoplay): the computer plays the person's seat too, every table button is pressed
// as soon as it may be, every window is answered, and from the menu the next game begins until the asked
// number of games is played. For LAN demos it hosts or joins a table without dialogs and reports each deal
// and the game's totals on standard output. It drives the game session through its public commands only.

#include "ai/computer_players.h"

#include <QObject>
#include <QString>
#include <QTimer>
#include <memory>

namespace vexlar {

class GameSession;
struct GameOutcome;

struct AutoplayPlan {
    int quitAfterGames = 0; // 0: play on
    bool fast = false;      // windows are answered at once
    // A LAN table without dialogs: host it on this port, or join the host at "address:port".
    int lanHostPort = 0;
    QString lanJoin;
    int lanClients = 1;      // the host starts the game when this many clients have joined
    bool tournament = false; // a seat at an online table (the window takes it); report the game's progress
    bool lanAutomated() const { return lanHostPort > 0 || !lanJoin.isEmpty(); }
};

class AutoPlayer : public QObject {
    Q_OBJECT
public:
    AutoPlayer(GameSession& session, const AutoplayPlan& plan, QObject* parent = nullptr);
    ~AutoPlayer() override;

    // The menu shows and nothing is open over it: the next game begins (or the table opens), or the work is
    // done.
    void menuStep();
    // A step at the table while nothing holds the game up: a button is pressed or the person's card chosen.
    void tableStep();
    // The person's order, as the computer players estimate it.
    int order();
    // A window that waits for an answer (a score window, the end of a series) is answered after a moment.
    void answer(QObject* window);
    // A deal began: automated LAN programs report it.
    void dealStarted();
    // The table was put away: a card choice under way is no longer wanted.
    void cancel();

signals:
    // A game against the computer begins from the menu (the window sounds it).
    void startingGame();
    // The asked number of games is played: the program may close.
    void done();

private:
    void automateLan();
    void giveUpJoining();
    void gameRecorded(const GameOutcome& outcome);
    // A line on standard output for the programs that watch a LAN game ("deal N", "totals" with the four
    // totals by network seat).
    void reportLanProgress(const QString& what) const;
    // The same for an online table ("tour deal N", "tour end KIND" with the player whose leave or time-out
    // ended it; the four totals by tournament seat).
    void reportTournament(const QString& what, const QString& player = {}) const;

    GameSession& m_session;
    AutoplayPlan m_plan;
    std::unique_ptr<BackgroundPlayer> m_person; // plays the person's cards
    bool m_personChoosing = false;
    bool m_retryPending = false; // the next join attempt is scheduled
    QTimer m_joinDeadline;       // the client stops trying when it runs out
};

} // namespace vexlar

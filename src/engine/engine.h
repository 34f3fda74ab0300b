#pragma once
// The game engine: it owns the TableState and is the only code that changes it.
//
// The window's timer calls tick() (every 200 ms during a game); each tick performs at most one step: a
// computer seat orders, the person is asked for his order, or a computer seat plays. Everything else that
// moves the game is a command: the person's card, the two table buttons, and the inputs that arrive from the
// other programs at a LAN or online table, which call the same operations as local input.
//
// Presentation steps that take time (card flights, the pauses after a trick or a deal) and the computer's
// card choice may complete later. While one is under way the engine is busy: ticks do nothing, and commands
// and remote inputs wait in a queue, so the order of events is the same as if every step ran to its end at
// once.

#include "deal.h"
#include "interfaces.h"
#include "random.h"
#include "rules.h"
#include "seats.h"
#include "table_state.h"
#include "wire.h"

#include <deque>
#include <functional>
#include <string>

namespace vexlar {

struct PlayerRecord {
    std::string name;
    double rating = 0;
    int gamesPlayed = 0; // games before this one; the new game is number gamesPlayed + 1
    int score = 0;       // accumulated score before this game
    bool clubAccount = false;
};

enum class InputStatus { Applied, Queued, Rejected, Ignored };

struct InputResult {
    InputStatus status = InputStatus::Applied;
    std::string reason; // why a remote input was rejected
    static InputResult rejected(std::string why) { return {InputStatus::Rejected, std::move(why)}; }
};

// What a computer seat knows when it orders: its hand, its place in the ordering and the orders before it.
OrderQuery orderQueryFor(const TableState& state, Seat seat);
// Whether `seat`'s order stands on its tablet now. Outside the ordering every seat has ordered. While the
// orders go round, the tablets are drawn when a seat has just ordered, before the turn moves on: the seats
// from the deal's first seat up to and including the one the phase names have ordered.
bool hasOrdered(const TableState& state, Seat seat);

class Engine {
public:
    Engine(EngineView& view, ComputerPlayer& computer, Random& random, TableLink* link = nullptr);

    const TableState& state() const { return m_state; }
    GameOptions& options() { return m_options; }
    const GameOptions& options() const { return m_options; }
    const TableSetup& setup() const { return m_setup; }
    double rating() const { return m_rating; }
    // The other programs of a shared table; null for a game against the computer. Changed between games.
    void setLink(TableLink* link) { m_link = link; }
    TableLink* link() const { return m_link; }

    // Starts a new game (the start dialog confirmed). Seat names of a LAN table come from setSeatNames.
    void startGame(const TableSetup& setup, const PlayerRecord& player);
    void setSeatNames(const PerSeat<std::string>& names);
    // The person changed his name during a game against the computer: seat 4 shows it from now on.
    void renamePerson(const std::string& name);

    // The turn timer: stopped after every deal until the begin command.
    bool turnTimerRunning() const { return m_timerRunning; }
    void tick();

    // Commands of the table.
    void button7(); // begin, collect, next deal
    void button8(); // leave a finished game
    void abandon(); // leave the game after the person confirmed
    const ButtonState& button(TableButton b) const { return b == TableButton::First ? m_button7 : m_button8; }

    // The person's card (seat 4, a slot 1..6). An illegal card is refused with the "wrong" sound.
    InputResult playPersonCard(int slot);

    // Answers to requests that completed later.
    void orderChosen(int order);                // the order dialog
    void computerOrdered(Seat seat, int order); // the computer's order
    void cardChosen(Seat seat, int slot);       // the computer's card choice
    void resume();                              // a flight or pause of the view ended
    bool isBusy() const { return bool(m_continuation) || m_pendingOrder != 0 || m_pendingChoice != 0; }

    // Inputs from the other programs at the table. Each is checked against the state before it is applied;
    // a rejected input changes nothing.
    InputResult remoteDeal(const DealMessage& deal);
    InputResult remoteAction(const Action& action);
    // Online table: the server ended the game. Normally (after the last deal; waits behind the inputs
    // still queued) the end-of-game button opens; broken off (a player left or ran out of time, the own
    // clock ran out, the connection was lost) the game stops at once with that button as "Exit to menu".
    void endOnlineGame(bool broken);
    // The online game was broken off before its last deal was scored.
    bool onlineGameBroken() const { return m_onlineBroken; }

    // True when `seat` may play the card in `slot` now (its turn, a card there, and the rules allow it).
    bool mayPlay(Seat seat, int slot) const;

private:
    using Step = std::function<void()>;

    // Game operations, in the words of the game.
    void startDeal(bool continueGame);
    void announceOrder(Seat seat, int order, bool send);
    void advanceOrderTurn(Seat seat);
    void playCard(Seat seat, int slot, bool announce);
    void finishPlayCard(Seat seat, int position);
    void resolveTrick();
    void collectTrick();
    void finishCollectTrick();
    void scoreDeal();
    void finishDeal(bool lastDeal);
    void showDealtHands();
    void enterMenu();

    void computerOrder(Seat seat);
    void personOrder();
    void computerMove(Seat seat);

    InputResult applyRemoteAction(const Action& action);
    InputResult applyRemoteDeal(const DealMessage& deal);
    void breakOffOnlineGame();
    InputResult applyPersonCard(int slot);

    // Runs `then` now, or when the view reports the wait is over.
    void awaitView(const ViewWait& request, Step then);
    // Runs an input now, or queues it while the engine is busy.
    InputResult submit(std::function<InputResult()> input, bool remote = false);
    void drainQueue();
    void resetPending();

    void setButton(TableButton b, ButtonState state);
    void setButtonEnabled(TableButton b, bool enabled);
    void setTimer(bool running);
    void drawHand(Seat seat);
    bool mayGiveTableCommands() const; // this program gives the begin, collect and next-deal commands
    SeatControl control(Seat seat) const { return seatControl(m_setup, seat); }

    EngineView& m_view;
    ComputerPlayer& m_computer;
    Random& m_random;
    TableLink* m_link;

    TableState m_state;
    GameOptions m_options;
    TableSetup m_setup;
    PlayerRecord m_player;
    double m_rating = 0;
    ButtonState m_button7;
    ButtonState m_button8;
    bool m_timerRunning = false;
    bool m_personHandVisible = true;
    bool m_awaitingFirstDeal = false; // LAN client, online table: the first deal has not arrived yet
    bool m_firstDealArrived = false;  // LAN client: the deal being started is the host's first
    bool m_onlineBroken = false;      // online table: the game was broken off

    Step m_continuation;      // what follows the view's wait
    Seat m_pendingOrder = 0;  // computer seat whose order is under way
    Seat m_pendingChoice = 0; // computer seat whose card choice is under way
    struct QueuedInput {
        std::function<InputResult()> apply;
        bool remote = false; // a rejection is reported to the table link
    };
    std::deque<QueuedInput> m_queue;
    bool m_draining = false;
};

} // namespace vexlar

#pragma once
// The engine's three doors to the outside: the window that shows the table (EngineView), the other programs
// at a shared table (TableLink), and the computer players (ComputerPlayer). The engine runs headless with
// any implementation of them: in tests, in the command-line tool and in the game window.

#include "card.h"
#include "table_state.h"
#include "wire.h"

#include <array>
#include <optional>
#include <string>

namespace vexlar {

enum class Sound {
    Deal,        // "WTasoKo", the cards are dealt
    OrderPlaced, // "WDing_1"
    CardPlayed,  // "WHodsDo"
    DealWon,     // "WKoGutX", the person gained in this deal
    DealLost,    // "WKoBadX"
    GameWon,     // "WKoGood", the game ended with a positive total
    GameLost,    // "WKoBads"
    IllegalCard, // "WWrongs"
};
const char* soundResource(Sound sound);
// The sound of a game's end by the person's total: none for a total of exactly 0.
std::optional<Sound> gameEndSound(int total);

enum class TableButton { First, Second }; // Button7 (begin, collect, next deal) and Button8 (exit to menu)

struct ButtonState {
    int captionRow = 0; // phrase row of the caption; kLiteralOk for the plain "Ok"
    bool enabled = false;
    bool visible = false;
    friend bool operator==(const ButtonState&, const ButtonState&) = default;
};
inline constexpr int kLiteralOk = -1;

// What a seat tablet shows: during play the order and tricks so far, after the deal also the raw points.
enum class TabletContent { Blank, Play, Scored };

// A presentation step the engine waits for before it goes on: a card flight, a collected trick, a pause.
struct ViewWait {
    enum class Kind { CardToTable, TrickToWinner, Pause } kind = Kind::Pause;
    Seat seat = 0;                        // CardToTable: who played; TrickToWinner: who won
    Card card;                            // CardToTable: the card
    int position = 0;                     // CardToTable: its table position 1..4
    std::array<Card, kSeatCount> trick{}; // TrickToWinner: the four cards in play order
    int milliseconds = 0;                 // Pause
};

struct FinishedGame {
    int scoreCurrent = 0;
    bool completed = true;
};

class EngineView {
public:
    virtual ~EngineView() = default;

    virtual void showTable(bool /*visible*/) {}
    virtual void drawHand(Seat /*seat*/, bool /*faceUp*/) {}
    virtual void drawTableCards() {}
    virtual void drawTablets(TabletContent /*content*/, std::optional<Seat> /*markedToLead*/) {}
    // The speech bubble shows the seat's name (order = nullopt) or "I Take " and the order.
    virtual void showSpeech(Seat /*seat*/, std::optional<int> /*order*/) {}
    virtual void showDealPanel(int /*dealNo*/) {}
    virtual void showWaitingForServer(Seat /*hostSeat*/) {}
    virtual void buttonChanged(TableButton /*button*/, const ButtonState& /*state*/) {}
    // Quit to menu and general score need a game; change name only a local game without a club account.
    virtual void gameCommandsChanged(bool /*enabled*/, bool /*changeNameEnabled*/) {}
    virtual void turnTimerChanged(bool /*running*/) {}
    virtual void playSound(Sound /*sound*/) {}
    virtual void showChat(bool /*clear*/) {}
    virtual void dealStarted(int /*gamesPlayed*/, int /*seriesLength*/) {}
    // The deal is over: scored, and its hands shown when the options show them. The table stands as the
    // deal left it until the next deal starts.
    virtual void dealEnded() {}
    virtual void showGeneralScore() {}

    // The person's order for the deal. Return it now, or nullopt and answer later with Engine::orderChosen.
    virtual std::optional<int> askOrder(int dealNo) = 0;
    // Return true to make the engine wait until Engine::resume is called; false when there is nothing to wait
    // for.
    virtual bool wait(const ViewWait& /*request*/) { return false; }

    // The person left a finished game: record it (history, rating, player file) and show the menu.
    virtual void finishGame(const FinishedGame& /*game*/) {}
    // The game was abandoned or broken off.
    virtual void gameAbandoned() {}
};

// The other programs at a LAN or online table.
class TableLink {
public:
    virtual ~TableLink() = default;
    // A decision taken at this program (by the person or by a computer player it runs).
    virtual void broadcastToTable(const Action& action) = 0;
    // The host's shuffled deck at every deal.
    virtual void sendDeal(const DealMessage& deal) = 0;
    // Online table: ask the server for the next deal.
    virtual void sendNextDeal() {}
    // Online table, the host at the end of the game: the four game totals by this program's seats, for the
    // server to check against its own.
    virtual void sendGameTotals(const PerSeat<int>& /*totals*/) {}
    // A remote input that had to wait (the table was busy) turned out to be invalid when its turn came.
    virtual void remoteInputRejected(const std::string& /*reason*/) {}
};

struct OrderQuery {
    Seat seat = 1;
    Hand hand;
    Suit trump = kTrump;
    int position = 1;             // 1 orders first .. 4 orders last
    std::array<int, 3> earlier{}; // orders already placed, in placing order; 0 for positions not yet filled
    int dealNo = 1;
};

class ComputerPlayer {
public:
    virtual ~ComputerPlayer() = default;
    // The level each seat plays at from now on; the engine passes its options' levels at every deal.
    virtual void setLevels(const PerSeat<PlayerLevel>& /*levels*/) {}
    // The order the seat places, at once.
    virtual int estimateOrder(const OrderQuery& query) = 0;
    // The order of a computer seat at the table. Return it now, or nullopt and answer later with
    // Engine::computerOrdered; the engine changes nothing in the meantime.
    virtual std::optional<int> chooseOrder(const OrderQuery& query) { return estimateOrder(query); }
    // The slot 1..6 the seat plays. Return it now, or nullopt and answer later with Engine::cardChosen; the
    // engine changes nothing in the meantime.
    virtual std::optional<int> chooseCard(const TableState& state, Seat seat) = 0;
    // An order or card choice still under way is no longer wanted (the game ended).
    virtual void cancelChoice() {}
};

} // namespace vexlar

#pragma once
// The referee of an online table: one game of 16 deals between four people, kept by the server, in the
// tournament seats' numbering (1..4, seat 1 the table's host). It knows whose turn it is and whether an
// action a seat sends is allowed now, applies the allowed ones, and keeps the deal number and the game
// totals, with the same rules and in the same order of events as every program's engine at the table:
//
//   the deal is dealt (the server's deck, four slices)  -> the host begins it ("hbegin")
//   -> the four orders from the deal's first seat on, each 0..n, in any sum  -> the first seat leads
//   -> each seat in turn plays a card the rules allow  -> the host collects the complete trick ("hslits")
//   -> the winner leads the next trick ... after the last trick the deal is scored
//   -> the host asks for the next deal ("bnext"), or after deal 16 the game is over.
//
// Plain C++: the service runs it beside its network code, and the tests drive it directly.

#include "deal.h"
#include "rules.h"
#include "table_state.h"
#include "wire.h"

namespace vexlar {

class Referee {
public:
    // What the table waits for.
    enum class Wait {
        Deal,     // no deal on the table yet: the server deals (the first, or after the host's next-deal)
        Begin,    // the host begins the dealt deal
        Order,    // turnSeat() orders
        Play,     // turnSeat() plays a card
        Collect,  // the host collects the complete trick
        NextDeal, // the deal is scored: the host asks for the next one
        GameOver, // deal 16 is scored
    };
    static constexpr int kHostSeat = 1;

    Wait wait() const { return m_wait; }
    // The seat whose move the table waits for (the host for the table's commands); 0 while the server deals
    // and after the game.
    int turnSeat() const;
    int dealNo() const { return m_state.dealNo; }
    bool gameOver() const { return m_wait == Wait::GameOver; }
    // The game totals of tournament seats 1..4 (they add up to zero).
    const PerSeat<int>& totals() const { return m_state.totalScore; }
    // The state in the tournament seats' numbering (hands, the trick, orders, tricks), for the computer
    // players of a test and for logs.
    const TableState& state() const { return m_state; }

    // Deals the next deal from `deck` (every card once): allowed while the table waits for a deal. False
    // (nothing changed) otherwise.
    bool deal(const Deck& deck);
    // Whether `seat` may take `action` now: "hbegin", "htake", "hhods" and "hslits".
    bool allows(int seat, const Action& action) const;
    // Applies the action when it is allowed; false (nothing changed) when it is not.
    bool apply(int seat, const Action& action);
    // The host's "bnext": allowed while a scored deal before the 16th waits; the table then waits for a deal.
    bool allowsNextDeal(int seat) const { return seat == kHostSeat && m_wait == Wait::NextDeal; }
    bool nextDeal(int seat);

private:
    void collect();

    TableState m_state;
    Wait m_wait = Wait::Deal;
};

} // namespace vexlar

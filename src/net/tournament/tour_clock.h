#pragma once
// The move clocks of an online table (`ImTimer1`..`ImTimer4`): 26 seconds for every move, kept by the
// server; each program shows the clock of the seat the table waits for and counts it down once a second.
// The table waits for the host while a deal waits for its begin command, a complete trick for its collect
// and a scored deal for the next one; otherwise for the seat whose order or card is due. Every change of
// turn sets the clock to 26 seconds again. Only the own clock matters here: it ticks aloud, and when it runs
// out this program says so ("TOut") and has lost; the server decides about the others.
//
// Plain C++: the window's one-second timer calls tick(), and follow() whenever the table may have moved.

#include "engine/table_state.h"

#include <optional>

namespace vexlar::tournament {

inline constexpr int kMoveSeconds = 26;
// From this many seconds up a clock shows red digits (on "GTimerY"), below it yellow ones (on "GTimerR").
inline constexpr int kClockRedFrom = 8;

enum class ClockColour { Red, Yellow };
inline ClockColour clockColour(int seconds) {
    return seconds >= kClockRedFrom ? ClockColour::Red : ClockColour::Yellow;
}

// The seat (in the engine's numbering) whose clock runs at this state of the table, none when no clock
// runs (no deal on the table, or the game is over). `hostSeat` is the engine seat of tournament seat 1.
std::optional<Seat> clockSeat(const TableState& state, Seat hostSeat);

class TourClock {
public:
    enum class Sound { None, Calm, Urgent }; // "STimerA", "STimerB"

    struct Tick {
        Sound sound = Sound::None;
        bool ownTimeOut = false; // the own clock reached 0 on this tick
    };

    // The clock follows the table: a new waited-for seat, or a new turn of the same seat, starts 26 seconds.
    void follow(const TableState& state, Seat hostSeat);
    // The game is over (or broken off): every clock is cleared and stays so until start().
    void stop();
    // A new game: the clocks run again.
    void start();

    // One second: the running clock goes down by one while above 0.
    Tick tick();

    bool stopped() const { return m_stopped; }
    // The seat whose clock shows, and its seconds.
    std::optional<Seat> seat() const { return m_seat; }
    int seconds() const { return m_seconds; }

private:
    // What tells one turn from the next: the deal, the trick, whose turn and at which step.
    struct Turn {
        int dealNo = 0;
        int trickNo = 0;
        int tableNext = 0;
        GamePhase phase = GamePhase::None;
        int beginState = 0;
        friend bool operator==(const Turn&, const Turn&) = default;
    };

    std::optional<Seat> m_seat;
    Turn m_turn;
    int m_seconds = 0;
    bool m_stopped = false;
};

} // namespace vexlar::tournament

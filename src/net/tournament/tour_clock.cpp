/*
 * Decides whose move clock runs and counts it down. follow() maps each table state to the
 * waited-for seat and restarts 26 seconds on a new seat or turn. tick() takes away one second and
 * reports sounds or a time-out only for the own seat.
 */
#include "tour_clock.h"

namespace vexlar::tournament {

std::optional<Seat> clockSeat(const TableState& st, Seat hostSeat) {
    if (!st.gameActive || st.gameOver || st.dealNo == 0)
        return std::nullopt;
    if (st.beginState != 2 || st.phase == GamePhase::TrickComplete || st.phase == GamePhase::DealScored)
        return hostSeat;
    if (isOrderPhase(st.phase) || isPlayPhase(st.phase))
        return phaseSeat(st.phase);
    return std::nullopt;
}

void TourClock::follow(const TableState& st, Seat hostSeat) {
    if (m_stopped)
        return;
    const std::optional<Seat> seat = clockSeat(st, hostSeat);
    const Turn turn{st.dealNo, st.trickNo, st.tableNext, st.phase, st.beginState};
    // An unchanged seat and turn keep the running count, so repeated calls do not restart it.
    if (seat == m_seat && turn == m_turn)
        return;
    m_seat = seat;
    m_turn = turn;
    m_seconds = seat ? kMoveSeconds : 0;
}

void TourClock::stop() {
    m_stopped = true;
    m_seat.reset();
    m_seconds = 0;
}

void TourClock::start() {
    *this = TourClock();
}

TourClock::Tick TourClock::tick() {
    Tick out;
    if (m_stopped || !m_seat || m_seconds <= 0)
        return out;
    --m_seconds;
    if (*m_seat != kPersonSeat)
        return out;
    // After the decrement, 25..8 tick calmly, 7..1 urgently, and reaching 0 reports the own
    // time-out once, since later ticks return early at 0.
    if (m_seconds > kClockRedFrom - 1)
        out.sound = Sound::Calm;
    else if (m_seconds > 0)
        out.sound = Sound::Urgent;
    else
        out.ownTimeOut = true;
    return out;
}

} // namespace vexlar::tournament

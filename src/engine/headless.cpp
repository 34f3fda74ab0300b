/*
 * Runs whole games with no window. HeadlessTable is the engine's view and answers the person's
 * order at once with the computer's estimate for that seat, while autoplayStep drives every other
 * move. playGame repeats steps until the game ends and copies each deal's result once into a
 * GameRecord.
 */
#include "headless.h"

#include <stdexcept>

namespace vexlar {

HeadlessTable::HeadlessTable(ComputerPlayer& computer, Random& random)
    : m_computer(computer)
    , m_engine(*this, computer, random) {}

std::optional<int> HeadlessTable::askOrder(int /*dealNo*/) {
    return m_computer.estimateOrder(orderQueryFor(m_engine.state(), kPersonSeat));
}

void autoplayStep(Engine& engine, ComputerPlayer& person) {
    const TableState& st = engine.state();
    // Enabled buttons are pressed before anything else, so the timer ticks only when no button
    // waits. A card choice of nullopt falls back to slot 1.
    if (st.phase == GamePhase::GameOver && engine.button(TableButton::Second).enabled)
        engine.button8();
    else if (engine.button(TableButton::First).enabled)
        engine.button7();
    else if (st.phase == GamePhase::Play4)
        engine.playPersonCard(person.chooseCard(st, kPersonSeat).value_or(1));
    else
        engine.tick();
}

GameRecord HeadlessTable::playGame(const PlayerRecord& player, const GameOptions& options) {
    m_engine.options() = options;
    m_engine.startGame(TableSetup{}, player);
    const TableState& st = m_engine.state();
    GameRecord record;
    int recordedDeal = 0;

    // A game has 66 tricks; a few hundred steps are plenty. The bound turns an engine fault into an error
    // instead of a hang.
    for (int step = 0; step < 10000; ++step) {
        if (!st.gameActive)
            return record;
        // Nothing here answers later, so a busy engine would never move again.
        if (m_engine.isBusy())
            throw std::logic_error("headless table: the engine waits for an answer nobody gives");
        // The record is keyed by dealNo, so a scored deal that stays on the table for several
        // steps is recorded only once.
        if ((st.phase == GamePhase::DealScored || st.phase == GamePhase::GameOver) &&
            recordedDeal != st.dealNo) {
            recordedDeal = st.dealNo;
            record.deals.push_back({st.dealNo, st.firstSeat, st.orders, st.tricks, st.totalScore});
            for (int t : st.tricks)
                record.tricksPlayed += t;
            record.totals = st.totalScore;
        }
        autoplayStep(m_engine, m_computer);
    }
    throw std::logic_error("headless table: the game did not end");
}

} // namespace vexlar

#pragma once
// A table without a window: plays whole games against the computer with a computer player in the person's
// seat too. Used by the command-line tool, the tests and the benchmarks.

#include "engine.h"

#include <vector>

namespace vexlar {

struct DealRecord {
    int dealNo = 0;
    Seat firstSeat = 1;
    PerSeat<int> orders;
    PerSeat<int> tricks;
    PerSeat<int> totals; // game totals after the deal
};

struct GameRecord {
    std::vector<DealRecord> deals;
    PerSeat<int> totals;
    int tricksPlayed = 0;
};

// One step of a table without a person: the buttons are pressed as soon as they may be, `person` plays the
// person's cards (its orders come through the view), and otherwise the timer ticks.
void autoplayStep(Engine& engine, ComputerPlayer& person);

class HeadlessTable : public EngineView {
public:
    // `computer` plays seats 1 to 3 and, in the person's place, seat 4.
    HeadlessTable(ComputerPlayer& computer, Random& random);

    GameRecord playGame(const PlayerRecord& player, const GameOptions& options = {});
    Engine& engine() { return m_engine; }

    std::optional<int> askOrder(int dealNo) override;

private:
    ComputerPlayer& m_computer;
    Engine m_engine;
};

} // namespace vexlar

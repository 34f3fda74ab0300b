#pragma once
// The computer players as the engine meets them: every question goes on to the players, and the session
// learns when an order or a card choice went to the worker thread, so that the window can show that the game
// waits.

#include "engine/interfaces.h"

#include <functional>
#include <utility>

namespace vexlar {

class WatchedComputer final : public ComputerPlayer {
public:
    WatchedComputer(ComputerPlayer& players, std::function<void()> choosing)
        : m_players(players)
        , m_choosing(std::move(choosing)) {}
    void setLevels(const PerSeat<PlayerLevel>& levels) override { m_players.setLevels(levels); }
    int estimateOrder(const OrderQuery& query) override { return m_players.estimateOrder(query); }
    std::optional<int> chooseOrder(const OrderQuery& query) override {
        const std::optional<int> order = m_players.chooseOrder(query);
        if (!order)
            m_choosing();
        return order;
    }
    std::optional<int> chooseCard(const TableState& state, Seat seat) override {
        const std::optional<int> slot = m_players.chooseCard(state, seat);
        if (!slot)
            m_choosing();
        return slot;
    }
    void cancelChoice() override { m_players.cancelChoice(); }

private:
    ComputerPlayer& m_players;
    std::function<void()> m_choosing;
};

} // namespace vexlar

#pragma once
// The simplest computer player: it orders nothing and plays its lowest legal card. A baseline for tests and
// for measuring the engine on its own.

#include "engine/interfaces.h"

namespace vexlar {

class ScriptedPlayer : public ComputerPlayer {
public:
    int estimateOrder(const OrderQuery& query) override;
    std::optional<int> chooseCard(const TableState& state, Seat seat) override;
};

} // namespace vexlar

/*
 * Answers without judgement: order 0 every time, and the slot lowestLegalSlot gives for the lead
 * suit.
 */
#include "scripted_player.h"

#include "engine/rules.h"

namespace vexlar {

int ScriptedPlayer::estimateOrder(const OrderQuery& /*query*/) {
    return 0;
}

std::optional<int> ScriptedPlayer::chooseCard(const TableState& state, Seat seat) {
    return lowestLegalSlot(state.hands[seat], state.leadSuit);
}

} // namespace vexlar

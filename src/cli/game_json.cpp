/*
 * Shared JSON and random-number helpers for the game commands: hands become ASCII card lists,
 * per-seat values become arrays, and a generator is seeded from --seed or from entropy.
 */
#include "game_json.h"

namespace vexlar::cli {

void writeHand(JsonWriter& json, const Hand& hand) {
    json.beginArray();
    // Slots run from 1 to kMaxHand inclusive and empty slots are skipped, so a hand holding 3
    // cards gives a 3-element array.
    for (int slot = 1; slot <= kMaxHand; ++slot)
        if (!hand[slot].isEmpty())
            json.value(hand[slot].ascii());
    json.endArray();
}

void writeSeats(JsonWriter& json, const PerSeat<int>& values) {
    json.array(values);
}

Random makeRandom(const std::optional<std::uint64_t>& seed) {
    return seed ? Random(*seed) : Random::fromEntropy();
}

} // namespace vexlar::cli

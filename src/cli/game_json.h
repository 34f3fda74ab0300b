#pragma once
// Pieces shared by the commands of vexlar4-cli: the game's values as JSON and the generator of a run.

#include "engine/random.h"
#include "engine/table_state.h"
#include "json_writer.h"

#include <cstdint>
#include <optional>

namespace vexlar::cli {

// The cards of a hand in slot order, as ASCII codes ("9C", "AD").
void writeHand(JsonWriter& json, const Hand& hand);
// Four values, seat 1 first.
void writeSeats(JsonWriter& json, const PerSeat<int>& values);
// A generator from --seed, or from the system's entropy when none was given.
Random makeRandom(const std::optional<std::uint64_t>& seed);

} // namespace vexlar::cli

#pragma once
// The move clocks of an online table in the window-graphics pack: the plates under the seconds.

#include "pack_writer.h"
#include "sheets.h"

#include <vector>

namespace packbuilder {

// Writes "GTimerY" and "GTimerR"; `sheet`, when given, receives each on the pack's deep violet.
bool writeClockPictures(PackWriter& writer, std::vector<Labelled>* sheet);

} // namespace packbuilder

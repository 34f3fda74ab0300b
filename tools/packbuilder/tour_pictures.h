#pragma once
// The online tournament's pictures in the window-graphics pack: the lobby's server picture, on and off, and
// the ten places of the tournament's top ten.

#include "pack_writer.h"
#include "sheets.h"

#include <vector>

namespace packbuilder {

// Writes them all; `sheet`, when given, receives each picture on the pack's deep violet.
bool writeTourPictures(PackWriter& writer, std::vector<Labelled>* sheet);

} // namespace packbuilder

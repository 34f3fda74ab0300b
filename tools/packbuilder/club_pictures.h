#pragma once
// The club account's pictures in the window-graphics pack: the photo frame, the faces that stand in for a
// missing photo, the contact card's field icons and the menu's account state stars.

#include "pack_writer.h"
#include "sheets.h"

#include <vector>

namespace packbuilder {

// Writes them all; `sheet`, when given, receives each picture on the pack's deep violet.
bool writeClubPictures(PackWriter& writer, std::vector<Labelled>* sheet);

} // namespace packbuilder

#pragma once
// The live news's pictures in the window-graphics pack: the chat's new-message mark, the menu's two sirens
// and the service dial's face and icons.

#include "pack_writer.h"
#include "sheets.h"

#include <vector>

namespace packbuilder {

// Writes them all; `sheet`, when given, receives each picture on the pack's deep violet.
bool writeNewsPictures(PackWriter& writer, std::vector<Labelled>* sheet);

} // namespace packbuilder

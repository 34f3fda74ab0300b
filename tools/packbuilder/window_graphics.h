#pragma once
// The window-graphics pack: the side windows' form backgrounds, animated icons, title strips and titles in
// every language, the animations "GifA" .. "GifG", the purple special background and the touch ripple.

#include "pack_writer.h"
#include "sheets.h"

#include <vector>

namespace packbuilder {

// Writes every picture of the pack; `sheet`, when given, receives a picture of each (an icon strip's
// first frames, an animation's frames side by side).
bool writeWindowGraphics(PackWriter& writer, std::vector<Labelled>* sheet);

} // namespace packbuilder

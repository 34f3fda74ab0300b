#pragma once
// The back sets of card pack B: sets 1..12, each in one recognisable style with a variation for every
// weekday (ten pictures for the sets 8..11 that pick a back at random), in the small size and in the large
// wide ("B") and narrow ("U") sizes; and the program's own seven backs in the narrow large size, for narrow
// decks.

#include "deck_sources.h"
#include "pack_writer.h"
#include "sheets.h"

#include <vector>

namespace packbuilder {

// Back `index` (1..7, or 1..10) of `backSet` (0..12) as a whole card of `size`. Set 0 is the program's own.
QImage paintSetBack(int backSet, int index, QSize size, SourceDecks& sources);

// Writes the backs of `sets` into the pack; `sheet`, when given, receives the large wide backs.
bool writeBackSets(PackWriter& writer, const std::vector<int>& sets, SourceDecks& sources,
                   std::vector<Labelled>* sheet);

} // namespace packbuilder

#pragma once
// The reference play-out search: the exhaustive search written the plain way, one copy of the position per
// level, kept as the oracle that the fast search (fast_search.h) is checked against.
//
// It plays every allowed card of every seat to the last trick. Two savings keep it within reach:
//  - equivalent cards: a card of the mover that is next above another card it holds in the same suit, with no
//    card of that suit still in another hand or on the trick between them, plays exactly like the lower one
//    and is not searched (at the root it takes the lower card's value);
//  - the position cache: positions at the start of a trick in which the mover holds 3 to 5 cards are
//    remembered by which slots of each hand are empty, the tricks taken and the seat to move; at most 48 001
//    entries for each of the three card counts. The cache only saves time; it never changes a value.

#include "search_position.h"

#include <cstdint>

namespace vexlar {

struct ReferenceSearchOptions {
    bool useCache = true;
};

// Solves the position. `nodes`, when given, receives the number of cards played in the search.
SearchResult referenceSearch(const SearchPosition& position, const ReferenceSearchOptions& options = {},
                             std::int64_t* nodes = nullptr);

} // namespace vexlar

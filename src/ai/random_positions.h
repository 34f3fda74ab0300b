#pragma once
// Random positions of play for checking and measuring the searches: a random deal played at random (but by
// the rules) up to the point asked for.

#include "engine/random.h"
#include "search_position.h"

#include <vector>

namespace vexlar {

// A position in which the seat to move holds `handSize` cards (1..6) and plays the `place`-th card (1..4) of
// the trick. The deal has `dealSize` cards a seat (handSize..6), or a random size when 0. Orders are random.
SearchPosition randomPosition(Random& random, int handSize, int place, int dealSize = 0);

// Six-card deals at their first card, ordered as the computer players order (random first seat). The bench
// set of the searches.
std::vector<SearchPosition> sixCardDeals(Random& random, int count);

// The searches' bench: `count` six-card deals from one fixed seed, the same on every machine. The nodes the
// fast search visits on the default set, each deal from an empty cache, are the searches' fingerprint: they
// change only when the search itself changes.
inline constexpr int kBenchDealCount = 30;
std::vector<SearchPosition> benchDeals(int count = kBenchDealCount);

} // namespace vexlar

#pragma once
// Order estimation: how many tricks a computer seat orders before a deal is played.
//
// A hand evaluation by lookup table, not a search. Every suit is valued by the exact set of ranks held in it
// (the holding table), the values are summed and the sum is rounded one way or the other depending on how
// many tricks the seats before have already claimed. One- and two-card hands have small decision tables of
// their own, and in the three deals ordered in the dark the computer orders 1 or 2 at random.
//
// All values are whole numbers of tenths of a trick, so sums, comparisons and rounding are exact: 0.7 + 0.2
// + 0.1 is exactly one trick.

#include "engine/interfaces.h"
#include "engine/random.h"

namespace vexlar {

// Expected tricks, in tenths, of one holding of a suit.
struct HoldingValue {
    int trump = 0;   // the holding is in the trump suit
    int plain = 0;   // a plain suit, ordinary case
    int control = 0; // a plain suit when the seat holds trump control
};

// The holding table, looked up by the set of ranks held: bit (rank value - 1) for each rank.
HoldingValue holdingValue(unsigned rankMask);

// Nearest integer to a non-negative number of tenths; an exact half goes to the even integer.
int roundTenths(int tenths);

// The order for the seat described by `query`. Draws from `random` only in the dark deals.
int estimateOrder(const OrderQuery& query, Random& random);

} // namespace vexlar

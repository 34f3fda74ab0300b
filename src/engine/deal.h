#pragma once
// The schedule of the 16 deals of a game, the shuffle and the distribution of the deck.

#include "card.h"
#include "random.h"
#include "table_state.h"

#include <array>

namespace vexlar {

// Cards per seat in deal 1..16: 1, 2, 3, 4, 5, 6, 6, 6, 6, 6, 6, 5, 4, 3, 2, 1 (66 tricks a game).
int cardsInDeal(int dealNo);
// Deals 9, 10 and 11 are ordered in the dark: the person orders before seeing his cards.
bool isDarkDeal(int dealNo);

using Deck = std::array<Card, kDeckSize>;

// A uniformly random permutation of the 24 cards. Each deck position draws a deck-building index from 1 to 24
// and draws again while that index was already placed.
Deck shuffleDeck(Random& random);

// First deck position (0-based) of the block a seat receives, in the dealing program's own numbering:
// seat 4 gets positions 1..n, seat 2 7..6+n, seat 1 13..12+n and seat 3 19..18+n.
int dealBlockStart(Seat seat);

// The n cards seat `seat` receives from the deck, sorted.
Hand dealtHand(const Deck& deck, Seat seat, int n);

// At an online table the server's deck is dealt in four consecutive slices of n cards: slice k (deck
// positions (k-1)n+1 .. kn) goes to tournament seat 5-k. The n cards of tournament seat `tourSeat` (1..4),
// sorted: the server and every program at the table hold the same hand in the same slots.
Hand tournamentHand(const Deck& deck, int tourSeat, int n);

// First seat of a deal in a game against the computer: ((gamesPlayed + dealNo) mod 4) + 1.
Seat firstSeatAgainstComputer(int gamesPlayed, int dealNo);
// First seat of a deal in the host's (server's) numbering at a LAN or online table: (dealNo mod 4) + 1.
Seat firstSeatAtHost(int dealNo);

} // namespace vexlar

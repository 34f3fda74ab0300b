#pragma once
// The rules of the card play and of the scoring, as pure functions over cards, hands and counts.

#include "card.h"
#include "table_state.h"

#include <array>
#include <optional>

namespace vexlar {

// A seat must follow the suit led; if it cannot, it must trump when it can; only a seat holding neither may
// discard. There is no duty to beat a card on the table. With no card led (empty table) every card is legal.
bool isIllegalPlay(const Hand& hand, Card card, std::optional<Suit> leadSuit);
inline bool isIllegalPlay(const Hand& hand, int slot, std::optional<Suit> leadSuit) {
    return isIllegalPlay(hand, hand[slot], leadSuit);
}
// The lowest slot whose card may be played, or 0 for an empty hand.
int lowestLegalSlot(const Hand& hand, std::optional<Suit> leadSuit);

// Table position 1..4 of the card that wins a complete trick: the highest trump, or without trumps the
// highest card of the suit led.
int winningPosition(const std::array<Card, kSeatCount>& table);

// The seat that played table position 1..4 of the cards on the table. Once the trick is complete the lead
// has already passed to its winner, so the seat that led it is found back from the winning card.
Seat seatOfTableCard(const TableState& state, int position);

// Raw points of one seat: an exact order scores 10 a trick (5 for an exact zero), each overtrick is a point
// and nothing more, each missing trick costs 10.
int rawPoints(int order, int tricks);

struct DealPoints {
    PerSeat<int> raw;
    // 3 x own raw points minus the raw points of the other three seats; the four add up to zero.
    PerSeat<int> relative;
};
DealPoints computeDealPoints(const PerSeat<int>& orders, const PerSeat<int>& tricks);
// The points a deal adds to the game: with doubleDarkScore the dark deals 9, 10 and 11 count double.
DealPoints scoreDealPoints(const PerSeat<int>& orders, const PerSeat<int>& tricks, int dealNo,
                           bool doubleDarkScore);

// Card tracking of the computer players, after the card at table position k (1..4) of the current trick has
// been placed: the card is out of every hand; a seat that did not follow the led suit holds none of it, and
// one that neither followed nor trumped a plain suit holds no trump either.
void recordPlayedCard(int k, const std::array<Card, kSeatCount>& table, Seat leader,
                      PerSeat<CardSet>& excludedCards);

} // namespace vexlar

#pragma once
// What the play-out searches work on: one layout of a deal in which all four hands are known, from the
// present moment to the last card.
//
// Every seat plays for itself: at its turn a seat picks the card that gives it the most relative points at
// the end of the deal (three times its own raw points minus the raw points of the other three seats), and
// between equal values the lowest slot of its hand. There are no partnerships and nothing is cut off by
// bounds, so a position has exactly one value vector, and both searches must find it.

#include "engine/card.h"
#include "engine/table_state.h"

#include <array>
#include <optional>
#include <string>

namespace vexlar {

struct SearchPosition {
    // Every hand in canonical order. Empty slots may lie anywhere; the searches keep the slots of the cards
    // they are given, so slot numbers in the result are those of `hands[mover()]`.
    PerSeat<Hand> hands;
    // Cards of the trick in progress in play order; trickSize of them are on the table.
    std::array<Card, kSeatCount> trick{};
    int trickSize = 0;
    Seat leader = 1; // the seat that led the trick in progress (or leads the next one when it is empty)
    PerSeat<int> orders;
    PerSeat<int> tricks; // tricks taken so far in the deal

    Seat mover() const { return seatAfter(leader, trickSize); }
    std::optional<Suit> leadSuit() const {
        return trickSize > 0 ? std::optional<Suit>(trick[0].suit()) : std::nullopt;
    }
};

// The answer for the player to move.
struct SearchResult {
    // Per slot 1..6 (index slot - 1): the mover's relative points at the end of the deal when it plays that
    // card now, or nothing for an empty slot or a card it may not play.
    std::array<std::optional<int>, kMaxHand> values{};
    int choice = 0;      // the slot chosen: greatest value, the lowest slot among equals
    PerSeat<int> vector; // every seat's relative points when the deal ends after that choice
    friend bool operator==(const SearchResult&, const SearchResult&) = default;
};

// Checks a position for what cannot arise in a deal: a card twice, hand sizes that do not fit the trick and
// the tricks taken, a trick card that breaks the rules against the hand of the seat that played it, orders
// out of range. Returns a message naming the problem, or nothing when the position is sound.
std::optional<std::string> checkPosition(const SearchPosition& position);

} // namespace vexlar

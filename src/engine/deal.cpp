/*
 * Sets how many cards each deal uses and which seat opens it, shuffles the 24-card deck, and cuts
 * it into per-seat hands, either by the fixed blocks of dealBlockStart or by the consecutive
 * tournament slices.
 */
#include "deal.h"

#include <cassert>

namespace vexlar {

int cardsInDeal(int dealNo) {
    static constexpr std::array<int, kDealsPerGame> kCards{1, 2, 3, 4, 5, 6, 6, 6, 6, 6, 6, 5, 4, 3, 2, 1};
    assert(dealNo >= 1 && dealNo <= kDealsPerGame);
    return kCards[std::size_t(dealNo - 1)];
}

bool isDarkDeal(int dealNo) {
    return dealNo >= 9 && dealNo <= 11;
}

Deck shuffleDeck(Random& random) {
    Deck deck{};
    CardSet placed;
    for (Card& slot : deck) {
        Card c;
        do {
            c = Card::fromIndex(random.between(1, kDeckSize));
        } while (placed.contains(c));
        placed.add(c);
        slot = c;
    }
    return deck;
}

int dealBlockStart(Seat seat) {
    static constexpr PerSeat<int> kStart{12, 6, 18, 0};
    return kStart[seat];
}

Hand dealtHand(const Deck& deck, Seat seat, int n) {
    Hand h;
    for (int i = 0; i < n; ++i)
        h.set(i + 1, deck[std::size_t(dealBlockStart(seat) + i)]);
    h.sort();
    return h;
}

Hand tournamentHand(const Deck& deck, int tourSeat, int n) {
    Hand h;
    // Example: with n = 2, tourSeat 3 starts at position 2 and takes deck[2] and deck[3]; tourSeat
    // 4 starts at 0.
    const int start = (kSeatCount - tourSeat) * n;
    for (int i = 0; i < n; ++i)
        h.set(i + 1, deck[std::size_t(start + i)]);
    h.sort();
    return h;
}

Seat firstSeatAgainstComputer(int gamesPlayed, int dealNo) {
    // The count of games comes from the player file; keep the seat in range even for a negative count.
    return ((gamesPlayed + dealNo) % kSeatCount + kSeatCount) % kSeatCount + 1;
}

Seat firstSeatAtHost(int dealNo) {
    return dealNo % kSeatCount + 1;
}

} // namespace vexlar

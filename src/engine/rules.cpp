/*
 * Pure rule functions shared by the referee and the computer players: they check whether a play is
 * legal, find the winner of a trick, score a deal and track which cards a seat cannot hold. None
 * of them keeps state between calls.
 */
#include "rules.h"

#include "deal.h"

namespace vexlar {

bool isIllegalPlay(const Hand& hand, Card card, std::optional<Suit> leadSuit) {
    if (card.isEmpty())
        return true;
    if (!leadSuit || card.suit() == *leadSuit)
        return false;
    if (card.suit() == kTrump)
        return hand.holdsSuit(*leadSuit);
    return hand.holdsSuit(*leadSuit) || hand.holdsSuit(kTrump);
}

int lowestLegalSlot(const Hand& hand, std::optional<Suit> leadSuit) {
    for (int slot = 1; slot <= kMaxHand; ++slot)
        if (!isIllegalPlay(hand, slot, leadSuit))
            return slot;
    // No slot passes, for example when every slot is empty.
    return 0;
}

int winningPosition(const std::array<Card, kSeatCount>& table) {
    int best = 0;
    auto beats = [&](Card challenger, Card holder) {
        if (challenger.isTrump() != holder.isTrump())
            return challenger.isTrump();
        if (challenger.suit() != holder.suit())
            return false; // a discard never wins
        return challenger.rankValue() > holder.rankValue();
    };
    // best starts at the card led. A later card replaces it only when it is a trump over a plain
    // card, or a higher card of the same suit. For example, with a plain card led, a higher card
    // of that suit and then a trump, the trump at position 3 wins.
    for (int i = 1; i < kSeatCount; ++i)
        if (!table[std::size_t(i)].isEmpty() && beats(table[std::size_t(i)], table[std::size_t(best)]))
            best = i;
    return best + 1;
}

int rawPoints(int order, int tricks) {
    if (tricks == order)
        return order > 0 ? 10 * order : 5;
    if (tricks > order)
        return tricks;
    return -10 * (order - tricks);
}

DealPoints computeDealPoints(const PerSeat<int>& orders, const PerSeat<int>& tricks) {
    DealPoints p;
    int sum = 0;
    for (Seat s = 1; s <= kSeatCount; ++s) {
        p.raw[s] = rawPoints(orders[s], tricks[s]);
        sum += p.raw[s];
    }
    for (Seat s = 1; s <= kSeatCount; ++s)
        p.relative[s] = 4 * p.raw[s] - sum; // 3 x own - (sum - own)
    return p;
}

DealPoints scoreDealPoints(const PerSeat<int>& orders, const PerSeat<int>& tricks, int dealNo,
                           bool doubleDarkScore) {
    DealPoints p = computeDealPoints(orders, tricks);
    if (doubleDarkScore && isDarkDeal(dealNo)) {
        for (int& v : p.relative)
            v *= 2;
        for (int& v : p.raw)
            v *= 2;
    }
    return p;
}

void recordPlayedCard(int k, const std::array<Card, kSeatCount>& table, Seat leader,
                      PerSeat<CardSet>& excludedCards) {
    const Card card = table[std::size_t(k - 1)];
    for (CardSet& set : excludedCards)
        set.add(card);
    // The card led reveals nothing about voids.
    if (k < 2)
        return;
    const Suit led = table[0].suit();
    if (card.suit() == led)
        return;
    CardSet& player = excludedCards[seatAfter(leader, k - 1)];
    player = player | CardSet::ofSuit(led);
    // When trumps are led, missing them excludes only trumps.
    if (led != kTrump && !card.isTrump())
        player = player | CardSet::ofSuit(kTrump);
}

Seat seatOfTableCard(const TableState& state, int position) {
    Seat leader = state.leader;
    if (state.tableNext > kSeatCount)
        leader = seatAfter(state.leader, kSeatCount - (winningPosition(state.table) - 1));
    return seatAfter(leader, position - 1);
}

} // namespace vexlar

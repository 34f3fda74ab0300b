/*
 * Builds positions for the searches from shuffled decks. randomPosition deals equal hands and
 * plays whole tricks, then part of one, with cards drawn at random among the legal ones.
 * sixCardDeals deals full hands and asks estimateOrder for each seat in turn order, and benchDeals
 * runs it from a fixed seed.
 */
#include "random_positions.h"

#include "engine/deal.h"
#include "engine/rules.h"
#include "order_estimate.h"

namespace vexlar {

SearchPosition randomPosition(Random& random, int handSize, int place, int dealSize) {
    const int size = dealSize > 0 ? dealSize : random.between(handSize, kMaxHand);
    const Deck deck = shuffleDeck(random);
    SearchPosition p;
    for (Seat s = 1; s <= kSeatCount; ++s) {
        CardSet cards;
        for (int i = 0; i < size; ++i)
            cards.add(deck[std::size_t((s - 1) * size + i)]);
        p.hands[s] = Hand::fromSet(cards);
        p.orders[s] = random.between(0, size);
    }
    p.leader = random.between(1, kSeatCount);

    auto playRandomCard = [&](Seat seat) {
        Hand& hand = p.hands[seat];
        int legal[kMaxHand];
        int count = 0;
        for (int slot = 1; slot <= kMaxHand; ++slot)
            if (!hand[slot].isEmpty() && !isIllegalPlay(hand, slot, p.leadSuit()))
                legal[count++] = slot;
        const int slot = legal[random.below(count)];
        p.trick[std::size_t(p.trickSize++)] = hand[slot];
        hand.blank(slot); // the slots of the other cards stay as they are, as in the searches
    };

    // Each pass plays one full trick, so size - handSize passes leave every hand with handSize
    // cards; with size 5 and handSize 2, three tricks.
    for (int t = 0; t < size - handSize; ++t) {
        for (int k = 0; k < kSeatCount; ++k)
            playRandomCard(seatAfter(p.leader, k));
        // winningPosition counts trick places from 1, so minus 1 gives the winner's offset from
        // the leader.
        const Seat winner = seatAfter(p.leader, winningPosition(p.trick) - 1);
        ++p.tricks[winner];
        p.leader = winner;
        p.trick.fill(kNoCard);
        p.trickSize = 0;
    }
    // With place 3, two cards of the next trick go down and the third seat moves; place 1 leaves
    // the trick empty.
    for (int k = 0; k < place - 1; ++k)
        playRandomCard(seatAfter(p.leader, k));
    return p;
}

std::vector<SearchPosition> sixCardDeals(Random& random, int count) {
    std::vector<SearchPosition> deals;
    for (int i = 0; i < count; ++i) {
        const Deck deck = shuffleDeck(random);
        SearchPosition p;
        for (Seat s = 1; s <= kSeatCount; ++s)
            p.hands[s] = dealtHand(deck, s, kMaxHand);
        p.leader = random.between(1, kSeatCount);
        OrderQuery q;
        q.dealNo = 7;
        for (int k = 0; k < kSeatCount; ++k) {
            const Seat s = seatAfter(p.leader, k);
            q.seat = s;
            q.hand = p.hands[s];
            q.position = k + 1;
            p.orders[s] = estimateOrder(q, random);
            // q is reused, so the seat at position k+1 sees the orders of the k seats before it.
            if (k < 3)
                q.earlier[std::size_t(k)] = p.orders[s];
        }
        deals.push_back(p);
    }
    return deals;
}

std::vector<SearchPosition> benchDeals(int count) {
    Random random(20240601);
    return sixCardDeals(random, count);
}

} // namespace vexlar

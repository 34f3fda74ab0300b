#include "search_position.h"

#include "engine/rules.h"

namespace vexlar {

std::optional<std::string> checkPosition(const SearchPosition& p) {
    if (p.leader < 1 || p.leader > kSeatCount)
        return "the leader must be a seat from 1 to 4";
    if (p.trickSize < 0 || p.trickSize > 3)
        return "the trick in progress holds 0 to 3 cards";

    CardSet seen;
    auto addCard = [&](Card c) -> std::optional<std::string> {
        if (seen.contains(c))
            return "the card " + c.ascii() + " appears twice";
        seen.add(c);
        return std::nullopt;
    };
    for (const Hand& hand : p.hands) {
        int previous = -1;
        for (int slot = 1; slot <= kMaxHand; ++slot) {
            const Card c = hand[slot];
            if (c.isEmpty())
                continue;
            if (auto problem = addCard(c))
                return problem;
            // Slot order is canonical order: ties go to the lower slot, which must be the lower card.
            const int order = canonicalSuitOrder(c.suit()) * 8 + c.rankValue();
            if (order < previous)
                return "a hand is not in canonical order (clubs, hearts, spades, diamonds; nine to ace)";
            previous = order;
        }
    }
    for (int i = 0; i < p.trickSize; ++i) {
        if (p.trick[std::size_t(i)].isEmpty())
            return "a card of the trick is missing";
        if (auto problem = addCard(p.trick[std::size_t(i)]))
            return problem;
    }

    // The seats that already played to this trick hold one card fewer than the others.
    const Seat mover = p.mover();
    const int n = p.hands[mover].count();
    if (n < 1)
        return "the seat to move holds no card";
    for (int k = 0; k < kSeatCount; ++k) {
        const Seat seat = seatAfter(p.leader, k);
        const int expected = k < p.trickSize ? n - 1 : n;
        if (p.hands[seat].count() != expected)
            return "seat " + std::to_string(seat) + " holds " + std::to_string(p.hands[seat].count()) +
                   " cards where " + std::to_string(expected) + " fit the trick in progress";
    }

    int taken = 0;
    for (Seat s = 1; s <= kSeatCount; ++s) {
        if (p.tricks[s] < 0)
            return "tricks taken cannot be negative";
        taken += p.tricks[s];
    }
    const int dealSize = n + taken;
    if (dealSize > kMaxHand)
        return "the hands and the tricks taken add up to more than six cards a seat";
    for (Seat s = 1; s <= kSeatCount; ++s)
        if (p.orders[s] < 0 || p.orders[s] > dealSize)
            return "orders must be from 0 to " + std::to_string(dealSize);

    // A seat that did not follow the suit led must hold none of it now, and one that neither followed nor
    // trumped holds no trump either.
    if (p.trickSize > 0) {
        const Suit led = p.trick[0].suit();
        for (int k = 1; k < p.trickSize; ++k) {
            const Hand& hand = p.hands[seatAfter(p.leader, k)];
            CardSet held = hand.cards();
            held.add(p.trick[std::size_t(k)]);
            const Hand before = Hand::fromSet(held);
            if (isIllegalPlay(before, p.trick[std::size_t(k)], led))
                return "the card " + p.trick[std::size_t(k)].ascii() + " of the trick breaks the rules";
        }
    }
    return std::nullopt;
}

} // namespace vexlar

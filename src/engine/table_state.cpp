/*
 * Hand queries and ordering: count, set view and suit test scan the six slots. sort() reorders
 * them stably, and fromSet() builds a hand from a set.
 */
#include "table_state.h"

#include <algorithm>

namespace vexlar {

int Hand::count() const {
    return int(std::count_if(m_slots.begin(), m_slots.end(), [](Card c) { return !c.isEmpty(); }));
}

CardSet Hand::cards() const {
    CardSet s;
    for (Card c : m_slots)
        s.add(c);
    return s;
}

bool Hand::holdsSuit(Suit suit) const {
    return std::any_of(m_slots.begin(), m_slots.end(),
                       [suit](Card c) { return !c.isEmpty() && c.suit() == suit; });
}

void Hand::sort() {
    // Empty slots get key 99, so the stable sort moves them behind the cards.
    auto key = [](Card c) { return c.isEmpty() ? 99 : canonicalSuitOrder(c.suit()) * 8 + c.rankValue(); };
    std::stable_sort(m_slots.begin(), m_slots.end(), [&](Card a, Card b) { return key(a) < key(b); });
}

Hand Hand::fromSet(CardSet cards) {
    Hand h;
    int slot = 1;
    cards.forEach([&](Card c) {
        // Any card past the sixth is dropped.
        if (slot <= kMaxHand)
            h.set(slot++, c);
    });
    h.sort();
    return h;
}

} // namespace vexlar

#include "reference_search.h"

#include "engine/rules.h"

#include <map>

namespace vexlar {
namespace {

// A position as the search sees it: the four hands in turn order from the player to move (index 0), the
// trick in progress, and orders and tricks per seat so that values keep their seats through the rotations.
struct Node {
    std::array<Hand, kSeatCount> hands;
    std::array<Card, kSeatCount> table{};
    int tableNext = 1; // table position the next card takes, 1..4
    PerSeat<int> orders;
    PerSeat<int> tricks;
    Seat mover = 1; // seat of hands[0]

    Seat seatOfPlayer(int index) const { return seatAfter(mover, index); }
};

// Which slots of a hand are empty: the empty slots are numbered 0, 1, 2 ... in slot order and slot s adds
// (s - 1) x 10 to the power of its number. Within one layout the cards behind the slots never change, so
// among hands with the same number of empty slots the key names the cards left exactly.
std::int32_t handKey(const Hand& hand) {
    std::int32_t key = 0;
    std::int32_t power = 1;
    for (int slot = 1; slot <= kMaxHand; ++slot) {
        if (hand[slot].isEmpty()) {
            key += (slot - 1) * power;
            power *= 10;
        }
    }
    return key;
}

struct CacheKey {
    std::array<std::int32_t, kSeatCount> hands{};  // player to move first
    std::array<std::uint8_t, kSeatCount> tricks{}; // same order
    std::uint8_t seat = 0;
    friend auto operator<=>(const CacheKey&, const CacheKey&) = default;
};

class PositionCache {
public:
    static constexpr std::size_t kMaxEntries = 48'001;

    // Tables for positions in which the mover holds 3, 4 or 5 cards.
    static bool covers(int cards) { return cards >= 3 && cards <= 5; }

    const PerSeat<int>* find(int cards, const CacheKey& key) const {
        const auto& table = m_tables[std::size_t(cards - 3)];
        const auto it = table.find(key);
        return it == table.end() ? nullptr : &it->second;
    }
    void store(int cards, const CacheKey& key, const PerSeat<int>& value) {
        auto& table = m_tables[std::size_t(cards - 3)];
        if (table.size() < kMaxEntries)
            table.emplace(key, value);
    }

private:
    std::array<std::map<CacheKey, PerSeat<int>>, 3> m_tables;
};

class ReferenceSearch {
public:
    explicit ReferenceSearch(bool useCache)
        : m_useCache(useCache) {}

    // Returns the value vector of the position; at the root also fills `root`.
    PerSeat<int> search(const Node& pos, SearchResult* root);
    std::int64_t nodes() const { return m_nodes; }

private:
    CacheKey keyOf(const Node& pos) const;

    bool m_useCache;
    PositionCache m_cache;
    std::int64_t m_nodes = 0;
};

CacheKey ReferenceSearch::keyOf(const Node& pos) const {
    CacheKey key;
    for (int i = 0; i < kSeatCount; ++i) {
        key.hands[std::size_t(i)] = handKey(pos.hands[std::size_t(i)]);
        key.tricks[std::size_t(i)] = std::uint8_t(pos.tricks[pos.seatOfPlayer(i)]);
    }
    key.seat = std::uint8_t(pos.mover);
    return key;
}

PerSeat<int> ReferenceSearch::search(const Node& pos, SearchResult* root) {
    const Hand& hand = pos.hands[0];

    // 1. Equivalent cards: the outside cards are those of the other three hands and of the trick.
    CardSet outside;
    for (int i = 1; i < kSeatCount; ++i)
        outside = outside | pos.hands[std::size_t(i)].cards();
    for (int k = 1; k < pos.tableNext; ++k)
        outside.add(pos.table[std::size_t(k - 1)]);
    std::array<bool, kMaxHand + 1> equivalent{};
    int previous = 0;
    for (int slot = 1; slot <= kMaxHand; ++slot) {
        const Card card = hand[slot];
        if (card.isEmpty())
            continue;
        if (previous != 0 && hand[previous].suit() == card.suit()) {
            bool between = false;
            for (int rank = hand[previous].rankValue() + 1; rank < card.rankValue(); ++rank)
                between = between || outside.contains(Card(rank, card.suit()));
            equivalent[std::size_t(slot)] = !between;
        }
        previous = slot;
    }

    // 2. The cache answers positions at the start of a trick.
    const int cards = hand.count();
    const bool cacheable = m_useCache && !root && pos.tableNext == 1 && PositionCache::covers(cards);
    CacheKey key;
    if (cacheable) {
        key = keyOf(pos);
        if (const PerSeat<int>* hit = m_cache.find(cards, key))
            return *hit;
    }

    // 3. The cards the rules allow.
    const std::optional<Suit> lead =
        pos.tableNext > 1 ? std::optional<Suit>(pos.table[0].suit()) : std::nullopt;
    auto mayPlay = [&](int slot) { return !hand[slot].isEmpty() && !isIllegalPlay(hand, slot, lead); };

    // 4. Each allowed card, played on a copy of the position.
    std::array<std::optional<PerSeat<int>>, kMaxHand + 1> results{};
    for (int slot = 1; slot <= kMaxHand; ++slot) {
        if (!mayPlay(slot) || equivalent[std::size_t(slot)])
            continue;
        ++m_nodes;
        Node next = pos;
        next.table[std::size_t(pos.tableNext - 1)] = hand[slot];
        next.hands[0].blank(slot);
        ++next.tableNext;
        if (next.tableNext <= kSeatCount) {
            // The next seat moves: everybody moves up one place in the turn order.
            const Hand played = next.hands[0];
            next.hands = {pos.hands[1], pos.hands[2], pos.hands[3], played};
            next.mover = nextSeat(pos.mover);
            results[std::size_t(slot)] = search(next, nullptr);
            continue;
        }
        // The trick is complete: the mover played its fourth card, so the leader sits three seats back.
        const Seat leaderSeat = seatAfter(pos.mover, 1);
        const Seat winner = seatAfter(leaderSeat, winningPosition(next.table) - 1);
        ++next.tricks[winner];
        bool handsEmpty = true;
        for (const Hand& h : next.hands)
            handsEmpty = handsEmpty && h.isEmpty();
        if (handsEmpty) {
            results[std::size_t(slot)] = computeDealPoints(next.orders, next.tricks).relative;
            continue;
        }
        Node led = next;
        led.table.fill(kNoCard);
        led.tableNext = 1;
        led.mover = winner;
        const int shift = (winner - pos.mover + kSeatCount) % kSeatCount;
        for (int i = 0; i < kSeatCount; ++i)
            led.hands[std::size_t(i)] = next.hands[std::size_t((i + shift) % kSeatCount)];
        results[std::size_t(slot)] = search(led, nullptr);
    }

    // 5. At the root every equivalent card takes the value of the nearest searched card below it.
    if (root) {
        for (int slot = 2; slot <= kMaxHand; ++slot) {
            if (!equivalent[std::size_t(slot)] || !mayPlay(slot))
                continue;
            for (int below = slot - 1; below >= 1; --below) {
                if (results[std::size_t(below)]) {
                    results[std::size_t(slot)] = results[std::size_t(below)];
                    break;
                }
            }
        }
    }

    // 6. The mover's choice: its own greatest value, the lowest slot among equals.
    int choice = 0;
    for (int slot = 1; slot <= kMaxHand; ++slot)
        if (results[std::size_t(slot)] && (choice == 0 || (*results[std::size_t(slot)])[pos.mover] >
                                                              (*results[std::size_t(choice)])[pos.mover]))
            choice = slot;
    const PerSeat<int> value = *results[std::size_t(choice)];

    if (root) {
        root->choice = choice;
        root->vector = value;
        for (int slot = 1; slot <= kMaxHand; ++slot)
            if (results[std::size_t(slot)])
                root->values[std::size_t(slot - 1)] = (*results[std::size_t(slot)])[pos.mover];
    }

    // 7. Remember the position.
    if (cacheable)
        m_cache.store(cards, key, value);
    return value;
}

} // namespace

SearchResult referenceSearch(const SearchPosition& position, const ReferenceSearchOptions& options,
                             std::int64_t* nodes) {
    Node root;
    root.mover = position.mover();
    for (int i = 0; i < kSeatCount; ++i)
        root.hands[std::size_t(i)] = position.hands[root.seatOfPlayer(i)];
    for (int k = 0; k < position.trickSize; ++k)
        root.table[std::size_t(k)] = position.trick[std::size_t(k)];
    root.tableNext = position.trickSize + 1;
    root.orders = position.orders;
    root.tricks = position.tricks;

    ReferenceSearch search(options.useCache);
    SearchResult result;
    search.search(root, &result);
    if (nodes)
        *nodes = search.nodes();
    return result;
}

} // namespace vexlar

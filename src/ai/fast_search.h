#pragma once
// The play-out search used in play. It finds exactly the values of the reference search (reference_search.h)
// for every card of the mover and makes the same choice; it only gets there much faster:
//
//  - each hand is a 24-bit mask with the suits in canonical order (clubs, hearts, spades, diamonds), each
//    from the nine up, so the lowest bit is the lowest slot and "the lowest slot among equals" is simply the
//    first card tried;
//  - cards are played and taken back on one state (make and unmake) instead of copying the position, one
//    function per place in the trick;
//  - equivalent cards come from a 64 x 64 table per suit, indexed by the cards of the suit still in play and
//    the mover's cards of it;
//  - a value is carried as the final trick counts (3 bits a seat); relative points are looked up;
//  - the last trick plays itself;
//  - bounds that never change a choice: a seat stops trying cards once one gives it the most it could reach
//    however the remaining tricks fall (a later card could at best tie, and ties go to the lower card), and
//    the last card of a trick is not searched when, with that trick and the tricks certain to come (the top
//    trumps of one hand) counted, even the best case cannot beat a lower card already tried;
//  - a position cache at the start of every trick, keyed by everything the value depends on and nothing
//    else: the hands with each suit's cards reduced to their order among the cards still in play (which cards
//    were played makes no difference, only who holds which rank of what is left), for each seat what its
//    order and tricks mean for the rest of the deal (a seat already over its order, or one that can no
//    longer make it, counts each further trick the same whatever its order), and the seat to move. The value
//    of a fully known position does not depend on who asks, so the cache lives across searches: across the
//    layouts of one decision and across the decisions of a deal. Entries of earlier searches go first when
//    the cache is full.

#include "search_position.h"

#include <array>
#include <atomic>
#include <cstdint>
#include <vector>

namespace vexlar {

class FastSearch {
public:
    // The cache holds 4 x `cacheBuckets` positions (rounded up to a power of two); 16 bytes each.
    explicit FastSearch(std::size_t cacheBuckets = std::size_t(1) << 13);
    FastSearch(const FastSearch&) = delete;
    FastSearch& operator=(const FastSearch&) = delete;

    // Solves the position. When `stop` becomes true the search gives up as soon as it notices (at the start
    // of a trick) and the result is worthless: check aborted().
    SearchResult solve(const SearchPosition& position, const std::atomic<bool>* stop = nullptr);
    bool aborted() const { return m_aborted; }

    // Cards played in all searches since the last reset: a fingerprint of the search, not a measure of time.
    std::int64_t nodes() const { return m_nodes; }
    void resetNodes() { m_nodes = 0; }
    void clearCache();

private:
    // One remembered position: the key in 111 bits, the tricks still to come in 12 and the generation in 5
    // (see cacheKey()).
    struct Entry {
        std::uint64_t word0 = 0;
        std::uint64_t word1 = ~std::uint64_t(0); // never a real key: marks an empty entry
    };
    static constexpr int kBucketSize = 4; // one 64-byte cache line

    // The trick in progress at each depth of the search; the search starts in the first.
    struct Trick {
        int leader = 0;            // seat 0..3
        int leadBlock = 0;         // suit of the card led, as its block of bits
        std::uint32_t cards = 0;   // cards on the table
        std::array<int, 4> bits{}; // their bits, in play order
        int cardsLeft = 0;         // cards in every hand when the trick began
        std::uint32_t floor = 0;   // tricks taken plus tricks certain to come, set before the trick begins
        std::uint64_t word0 = 0;   // the cache key of the position at its start, and where it would be
        std::uint64_t word1 = 0;
        Entry* bucket = nullptr;
    };

    void setDeal(const PerSeat<int>& orders, int dealSize);
    template <int Place> std::uint16_t turn(Trick& trick);
    template <int Place> std::uint16_t afterCard(Trick& trick, int bit, int toBeat);
    std::uint16_t playAt(Trick& trick, int place, int bit);
    std::uint16_t lastTrick(int leader) const;
    std::uint32_t sureTricks() const;
    std::uint32_t moves(const Trick& trick, int place, std::uint32_t hand, std::uint32_t& legal) const;
    void cacheKey(Trick& trick) const;
    Entry* bucket(std::uint64_t word0, std::uint64_t word1);

    // The layout being searched, seats as 0..3.
    std::array<std::uint32_t, 4> m_hands{};
    std::uint32_t m_inHands = 0; // all four hands together
    std::uint32_t m_tricks = 0;  // tricks taken, 3 bits a seat
    std::array<Trick, kMaxHand + 1> m_stack{};

    // Values for the deal's orders: relative points by final trick counts and seat, and the most a seat can
    // still reach from given trick counts.
    std::array<int, kSeatCount> m_orders{-1, -1, -1, -1};
    int m_dealSize = -1;
    std::array<std::uint8_t, 4 * 8 * 8> m_seatState{}; // [(seat * 8 + tricks) * 8 + cards left]
    std::vector<std::int16_t> m_relative;              // [tricks * 4 + seat]
    std::vector<std::int16_t> m_reachable;

    std::vector<Entry> m_storage;
    Entry* m_cache = nullptr; // m_storage aligned to whole buckets
    std::size_t m_bucketMask = 0;
    // Stamped on the entries a search writes (the top five bits of word1).
    std::uint64_t m_generation = 0;

    const std::atomic<bool>* m_stop = nullptr;
    bool m_aborted = false;
    std::int64_t m_nodes = 0;
};

} // namespace vexlar

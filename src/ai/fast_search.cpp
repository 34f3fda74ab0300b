#include "fast_search.h"

#include "engine/rules.h"

#include <algorithm>
#include <bit>
#include <limits>

namespace vexlar {
namespace {

// Card bits: 6 x (canonical suit order) + rank value - 1, so bit order is canonical hand order.
constexpr int kTrumpBlock = 3; // diamonds come last
constexpr std::uint32_t kSuitBits = 63;
constexpr std::uint32_t kTrumpMask = kSuitBits << (6 * kTrumpBlock);

constexpr int bitOf(Card c) {
    return 6 * canonicalSuitOrder(c.suit()) + c.rankValue() - 1;
}

std::uint32_t maskOf(const Hand& hand) {
    std::uint32_t mask = 0;
    for (int slot = 1; slot <= kMaxHand; ++slot)
        if (!hand[slot].isEmpty())
            mask |= 1u << bitOf(hand[slot]);
    return mask;
}

constexpr std::uint32_t suitMask(int block) {
    return kSuitBits << (6 * block);
}
constexpr int highestBit(std::uint32_t m) {
    return 31 - std::countl_zero(m);
}

// Equivalent cards within one suit: kEquivalent[alive][mine] holds the mover's cards whose next lower card
// still in play (in any hand or on the trick) is the mover's own. Such a card plays exactly like that lower
// card, and the lower one is tried.
constexpr std::array<std::array<std::uint8_t, 64>, 64> buildEquivalentTable() {
    std::array<std::array<std::uint8_t, 64>, 64> table{};
    for (unsigned alive = 0; alive < 64; ++alive) {
        for (unsigned mine = 0; mine < 64; ++mine) {
            if ((mine & ~alive) != 0)
                continue;
            unsigned equivalent = 0;
            for (int r = 1; r < 6; ++r) {
                if (!(mine >> r & 1u))
                    continue;
                int below = r - 1;
                while (below >= 0 && !(alive >> below & 1u))
                    --below;
                if (below >= 0 && (mine >> below & 1u))
                    equivalent |= 1u << r;
            }
            table[alive][mine] = std::uint8_t(equivalent);
        }
    }
    return table;
}
constexpr auto kEquivalent = buildEquivalentTable();

// Rank compression within one suit: kCompress[alive][cards] packs `cards` (a subset of `alive`) into the low
// bits, keeping only the positions of the cards still in play. Who wins a trick depends only on the order of
// the cards still in play, so positions alike after compression have the same value.
constexpr std::array<std::array<std::uint8_t, 64>, 64> buildCompressTable() {
    std::array<std::array<std::uint8_t, 64>, 64> table{};
    for (unsigned alive = 0; alive < 64; ++alive) {
        for (unsigned cards = 0; cards < 64; ++cards) {
            unsigned packed = 0;
            int next = 0;
            for (int r = 0; r < 6; ++r) {
                if (!(alive >> r & 1u))
                    continue;
                if (cards >> r & 1u)
                    packed |= 1u << next;
                ++next;
            }
            table[alive][cards] = std::uint8_t(packed);
        }
    }
    return table;
}
constexpr auto kCompress = buildCompressTable();

// Cards of a suit in play, by the suit's 6-bit mask.
constexpr std::array<std::uint8_t, 64> buildSuitCount() {
    std::array<std::uint8_t, 64> table{};
    for (unsigned m = 0; m < 64; ++m)
        for (unsigned b = m; b; b &= b - 1)
            ++table[m];
    return table;
}
constexpr auto kSuitCount = buildSuitCount();

// Thrown when the owner asks the search to stop.
struct Stopped {};

constexpr std::uint16_t kPruned = 0xFFFF; // no value: the card could not beat the best one tried before it
constexpr int kNothingToBeat = std::numeric_limits<int>::min();

constexpr int kValueShift = 47;
constexpr std::uint64_t kKeyMask1 = (std::uint64_t(1) << kValueShift) - 1;
constexpr int kGenerationShift = 59;
constexpr std::uint64_t kGenerationMask = std::uint64_t(31) << kGenerationShift;
constexpr std::uint64_t kValueMask = 0xFFF;
constexpr std::uint64_t kEmpty = ~std::uint64_t(0);

// Cards in each hand of a remembered position: the cards in play, shared by four.
int cardsOf(std::uint64_t word0, std::uint64_t word1) {
    const int total = int((word0 >> 18 & 7u) + (word0 >> 39 & 7u) + (word0 >> 60 & 7u) + (word1 >> 18 & 7u));
    return total / 4;
}

constexpr int trickCount(std::uint32_t packed, int seat) {
    return int(packed >> (3 * seat) & 7u);
}
constexpr int trickSum(std::uint32_t packed) {
    return trickCount(packed, 0) + trickCount(packed, 1) + trickCount(packed, 2) + trickCount(packed, 3);
}

} // namespace

FastSearch::FastSearch(std::size_t cacheBuckets)
    : m_relative(std::size_t(4096) * kSeatCount)
    , m_reachable(std::size_t(4096) * kSeatCount) {
    const std::size_t buckets = std::bit_ceil(std::max<std::size_t>(cacheBuckets, 1));
    // One spare bucket so that the buckets can start on a cache line.
    m_storage.resize((buckets + 1) * kBucketSize);
    const auto address = reinterpret_cast<std::uintptr_t>(m_storage.data());
    const std::uintptr_t line = kBucketSize * sizeof(Entry);
    m_cache = m_storage.data() + ((line - address % line) % line) / sizeof(Entry);
    m_bucketMask = buckets - 1;
}

void FastSearch::clearCache() {
    std::fill(m_storage.begin(), m_storage.end(), Entry{});
}

// Calls f(packed) for every way of giving `total` tricks to the four seats, 3 bits a seat.
template <class F> void forEachSplit(int total, F&& f) {
    for (int a = 0; a <= total; ++a)
        for (int b = 0; a + b <= total; ++b)
            for (int c = 0; a + b + c <= total; ++c)
                f(std::uint32_t(a) | std::uint32_t(b) << 3 | std::uint32_t(c) << 6 |
                  std::uint32_t(total - a - b - c) << 9);
}

// The value tables depend only on the orders and the size of the deal.
void FastSearch::setDeal(const PerSeat<int>& orders, int dealSize) {
    const std::array<int, kSeatCount> o{orders[1], orders[2], orders[3], orders[4]};
    if (o == m_orders && dealSize == m_dealSize)
        return;
    m_orders = o;
    m_dealSize = dealSize;
    // What a seat's order and tricks mean for the rest of the deal, as far as any seat's choice goes: each
    // further trick earns a seat that is already over its order one point, and one that can no longer make
    // it ten (a trick less missing), whatever its order and tricks; only a seat that can still make its order
    // exactly cares about both. Positions alike in this and in the cards have the same tricks still to come.
    for (int s = 0; s < kSeatCount; ++s) {
        const int order = o[std::size_t(s)];
        for (int taken = 0; taken < 8; ++taken) {
            for (int left = 0; left < 8; ++left) {
                const int missing = order - taken;
                int state = 0;
                if (missing < 0)
                    state = 7; // over its order
                else if (missing > left)
                    state = 6 | 7 << 3; // cannot make it any more
                else
                    state = missing | order << 3;
                m_seatState[std::size_t((s * 8 + taken) * 8 + left)] = std::uint8_t(state);
            }
        }
    }

    // Relative points of every way the deal can end.
    forEachSplit(dealSize, [&](std::uint32_t final) {
        const PerSeat<int> tricks{trickCount(final, 0), trickCount(final, 1), trickCount(final, 2),
                                  trickCount(final, 3)};
        const DealPoints points = computeDealPoints(orders, tricks);
        for (int s = 0; s < kSeatCount; ++s)
            m_relative[final * 4 + std::size_t(s)] = std::int16_t(points.relative[s + 1]);
    });
    // From trick counts t, the remaining tricks can fall in any way; the best case of each seat bounds what
    // it can reach by any play.
    for (int taken = 0; taken <= dealSize; ++taken) {
        forEachSplit(taken, [&](std::uint32_t packed) {
            std::array<int, kSeatCount> best{};
            best.fill(std::numeric_limits<int>::min());
            forEachSplit(dealSize - taken, [&](std::uint32_t more) {
                const std::uint32_t final = packed + more; // no 3-bit field can overflow: all stay <= 6
                for (int s = 0; s < kSeatCount; ++s)
                    best[std::size_t(s)] =
                        std::max(best[std::size_t(s)], int(m_relative[final * 4 + std::size_t(s)]));
            });
            for (int s = 0; s < kSeatCount; ++s)
                m_reachable[packed * 4 + std::size_t(s)] = std::int16_t(best[std::size_t(s)]);
        });
    }
}

// Tricks certain to fall to each seat, 3 bits a seat. Only the seat holding the highest trump can have any:
// its trumps above every trump another seat holds win whenever they are played.
std::uint32_t FastSearch::sureTricks() const {
    const std::uint32_t trumps = m_inHands & kTrumpMask;
    if (!trumps)
        return 0;
    const std::uint32_t top = std::uint32_t(1) << highestBit(trumps);
    int seat = 0;
    while (!(m_hands[std::size_t(seat)] & top))
        ++seat;
    const std::uint32_t others = trumps & ~m_hands[std::size_t(seat)];
    const std::uint32_t above = others ? trumps & ~((std::uint32_t(2) << highestBit(others)) - 1) : trumps;
    return std::uint32_t(kSuitCount[above >> (6 * kTrumpBlock)]) << (3 * seat);
}

// The cards the mover may play, without the equivalent ones: the suit led if it holds it, else a trump if it
// holds one, else anything. `legal` receives the cards the rules allow.
inline std::uint32_t FastSearch::moves(const Trick& trick, int place, std::uint32_t hand,
                                       std::uint32_t& legal) const {
    const std::uint32_t alive = m_inHands | trick.cards;
    auto equivalentIn = [&](int block) {
        const int shift = 6 * block;
        return std::uint32_t(kEquivalent[alive >> shift & kSuitBits][hand >> shift & kSuitBits]) << shift;
    };
    if (place > 0) {
        // One suit to look at when the mover follows suit or must trump.
        if (const std::uint32_t follow = hand & suitMask(trick.leadBlock)) {
            legal = follow;
            return follow & ~equivalentIn(trick.leadBlock);
        }
        if (const std::uint32_t trumps = hand & kTrumpMask) {
            legal = trumps;
            return trumps & ~equivalentIn(kTrumpBlock);
        }
    }
    legal = hand;
    return hand & ~(equivalentIn(0) | equivalentIn(1) | equivalentIn(2) | equivalentIn(3));
}

// The key of a position at the start of a trick, in two words. Per suit (21 bits): the compressed holdings
// of seats 0, 1 and 2 in it (6 bits each; seat 3 holds the rest) and how many of its cards are in play (3
// bits). Compressed holdings keep only the order of the cards still in play (kCompress). word0 holds suits 0,
// 1 and 2; word1 bits 0-20 suit 3, 21-44 the state of each seat's order (6 bits a seat, see setDeal()), 45-46
// the seat to move. Bits 47-58 of word1 hold the value (the tricks each seat takes from here on) and 59-63
// the generation of the entry.
void FastSearch::cacheKey(Trick& trick) const {
    const std::uint32_t alive = m_inHands;
    const std::uint32_t h0 = m_hands[0];
    const std::uint32_t h1 = m_hands[1];
    const std::uint32_t h2 = m_hands[2];
    auto part = [&](int block) {
        const int shift = 6 * block;
        const std::uint32_t suit = alive >> shift & kSuitBits;
        const auto& compress = kCompress[suit];
        return std::uint64_t(compress[h0 >> shift & kSuitBits]) |
               std::uint64_t(compress[h1 >> shift & kSuitBits]) << 6 |
               std::uint64_t(compress[h2 >> shift & kSuitBits]) << 12 | std::uint64_t(kSuitCount[suit]) << 18;
    };
    const std::uint8_t* state = m_seatState.data() + trick.cardsLeft;
    const std::uint32_t t = m_tricks;
    const std::uint64_t states = std::uint64_t(state[(0 * 8 + (t & 7u)) * 8]) |
                                 std::uint64_t(state[(1 * 8 + (t >> 3 & 7u)) * 8]) << 6 |
                                 std::uint64_t(state[(2 * 8 + (t >> 6 & 7u)) * 8]) << 12 |
                                 std::uint64_t(state[(3 * 8 + (t >> 9 & 7u)) * 8]) << 18;
    trick.word0 = part(0) | part(1) << 21 | part(2) << 42;
    trick.word1 = part(3) | states << 21 | std::uint64_t(trick.leader) << 45;
}

FastSearch::Entry* FastSearch::bucket(std::uint64_t word0, std::uint64_t word1) {
    std::uint64_t h = word0 * 0x9E3779B97F4A7C15ull ^ (word1 + 0x632BE59BD9B4E019ull) * 0xC2B2AE3D27D4EB4Full;
    h ^= h >> 31;
    return m_cache + kBucketSize * (std::size_t(h >> 7) & m_bucketMask);
}

// With one card in every hand the last trick plays itself.
std::uint16_t FastSearch::lastTrick(int leader) const {
    const std::uint32_t cards = m_inHands;
    const std::uint32_t trumps = cards & kTrumpMask;
    const int lead = std::countr_zero(m_hands[std::size_t(leader)]) / 6;
    const std::uint32_t winning = std::uint32_t(1) << highestBit(trumps ? trumps : cards & suitMask(lead));
    int winner = 0;
    while (!(m_hands[std::size_t(winner)] & winning))
        ++winner;
    return std::uint16_t(m_tricks + (std::uint32_t(1) << (3 * winner)));
}

// The seat at place `Place` (0 leads) of the trick chooses its card.
template <int Place> std::uint16_t FastSearch::turn(Trick& trick) {
    const int mover = (trick.leader + Place) & 3;
    const std::uint32_t hand = m_hands[std::size_t(mover)];

    std::uint64_t word0 = 0;
    std::uint64_t word1 = 0;
    Entry* entries = nullptr;
    if constexpr (Place == 0) {
        if (trick.cardsLeft == 1) {
            m_nodes += 4;
            return lastTrick(trick.leader);
        }
        if (m_stop && m_stop->load(std::memory_order_relaxed))
            throw Stopped{};
        word0 = trick.word0;
        word1 = trick.word1;
        entries = trick.bucket;
        for (int i = 0; i < kBucketSize; ++i)
            if (entries[i].word0 == word0 && (entries[i].word1 & kKeyMask1) == word1) {
                std::uint64_t& found = entries[i].word1;
                found = (found & ~kGenerationMask) | m_generation; // still in use
                return std::uint16_t(m_tricks + (found >> kValueShift & kValueMask));
            }
    }

    std::uint32_t legal = 0;
    const std::uint32_t candidates = moves(trick, Place, hand, legal);
    const std::int16_t* relative = m_relative.data() + mover;
    const int reachable = m_reachable[std::size_t(trick.floor) * 4 + std::size_t(mover)];
    std::uint16_t best = 0;
    int bestValue = std::numeric_limits<int>::min();
    for (std::uint32_t m = candidates; m; m &= m - 1) {
        const std::uint16_t value = afterCard<Place>(trick, std::countr_zero(m), bestValue);
        if (value == kPruned)
            continue;
        const int own = relative[std::size_t(value) * 4];
        if (own > bestValue) {
            bestValue = own;
            best = value;
            if (own >= reachable)
                break;
        }
    }

    if constexpr (Place == 0) {
        // Replace an empty entry, else one left from an earlier search, else the one with the fewest cards
        // left (the least work to redo).
        Entry* victim = &entries[0];
        int victimScore = std::numeric_limits<int>::max();
        for (int i = 0; i < kBucketSize; ++i) {
            const std::uint64_t w = entries[i].word1;
            if (w == kEmpty) {
                victim = &entries[i];
                break;
            }
            const int score = cardsOf(entries[i].word0, w) + ((w & kGenerationMask) == m_generation ? 8 : 0);
            if (score < victimScore) {
                victimScore = score;
                victim = &entries[i];
            }
        }
        victim->word0 = word0;
        victim->word1 = word1 | std::uint64_t(best - m_tricks) << kValueShift | m_generation;
    }
    return best;
}

// Plays `bit` at place `Place` of the trick and returns the value of what follows. The last card of a trick
// decides who takes it; when even the best case after that cannot give the seat more than `toBeat`, the card
// is not searched and kPruned comes back: it could at best tie, and ties go to the lower card already tried.
template <int Place> std::uint16_t FastSearch::afterCard(Trick& trick, int bit, int toBeat) {
    const std::uint32_t card = std::uint32_t(1) << bit;
    const int seat = (trick.leader + Place) & 3;
    ++m_nodes;
    m_hands[std::size_t(seat)] ^= card;
    m_inHands ^= card;
    std::uint16_t value = 0;
    if constexpr (Place < 3) {
        if constexpr (Place == 0)
            trick.leadBlock = bit / 6;
        trick.bits[Place] = bit;
        trick.cards |= card;
        value = turn<Place + 1>(trick);
        (void)toBeat;
        trick.cards ^= card;
    } else {
        // The trick is complete: the highest trump wins, or else the highest card of the suit led.
        const std::uint32_t all = trick.cards | card;
        const std::uint32_t trumps = all & kTrumpMask;
        const int winning = highestBit(trumps ? trumps : all & suitMask(trick.leadBlock));
        const int place = winning == bit             ? 3
                          : winning == trick.bits[0] ? 0
                          : winning == trick.bits[1] ? 1
                                                     : 2;
        const std::uint32_t won = std::uint32_t(1) << (3 * ((trick.leader + place) & 3));
        m_tricks += won;
        if (trick.cardsLeft == 1) {
            value = std::uint16_t(m_tricks);
        } else if (trick.cardsLeft == 2) {
            m_nodes += 4;
            value = lastTrick((trick.leader + place) & 3);
        } else {
            Trick& next = *(&trick + 1);
            next.leader = (trick.leader + place) & 3;
            next.cards = 0;
            next.cardsLeft = trick.cardsLeft - 1;
            const std::uint32_t sure = sureTricks();
            next.floor = m_tricks + sure;
            if (m_reachable[std::size_t(next.floor) * 4 + std::size_t(seat)] <= toBeat) {
                value = kPruned;
            } else if (trickSum(sure) == next.cardsLeft) {
                value = std::uint16_t(next.floor); // every trick left is certain: nothing to choose
            } else {
                cacheKey(next);
                next.bucket = bucket(next.word0, next.word1);
                value = turn<0>(next);
            }
        }
        m_tricks -= won;
    }
    m_inHands ^= card;
    m_hands[std::size_t(seat)] ^= card;
    return value;
}

std::uint16_t FastSearch::playAt(Trick& trick, int place, int bit) {
    switch (place) {
    case 0:
        return afterCard<0>(trick, bit, kNothingToBeat);
    case 1:
        return afterCard<1>(trick, bit, kNothingToBeat);
    case 2:
        return afterCard<2>(trick, bit, kNothingToBeat);
    default:
        return afterCard<3>(trick, bit, kNothingToBeat);
    }
}

SearchResult FastSearch::solve(const SearchPosition& position, const std::atomic<bool>* stop) {
    m_stop = stop;
    m_aborted = false;
    // A new generation of cache entries; 31 is never used, so no entry looks empty.
    m_generation =
        (m_generation + (std::uint64_t(1) << kGenerationShift)) % (std::uint64_t(31) << kGenerationShift);
    m_inHands = 0;
    for (Seat s = 1; s <= kSeatCount; ++s) {
        m_hands[std::size_t(s - 1)] = maskOf(position.hands[s]);
        m_inHands |= m_hands[std::size_t(s - 1)];
    }
    m_tricks = 0;
    int taken = 0;
    for (Seat s = 1; s <= kSeatCount; ++s) {
        m_tricks |= std::uint32_t(position.tricks[s]) << (3 * (s - 1));
        taken += position.tricks[s];
    }
    const Seat moverSeat = position.mover();
    const int mover = moverSeat - 1;
    const Hand& rootHand = position.hands[moverSeat];
    setDeal(position.orders, taken + rootHand.count());

    // The trick in progress; the mover has not played to it, so it holds what every hand held when it began.
    Trick& trick = m_stack[0];
    trick = Trick{};
    trick.leader = position.leader - 1;
    trick.cardsLeft = rootHand.count();
    trick.floor = m_tricks;
    const int place = position.trickSize;
    for (int k = 0; k < place; ++k) {
        trick.bits[std::size_t(k)] = bitOf(position.trick[std::size_t(k)]);
        trick.cards |= std::uint32_t(1) << trick.bits[std::size_t(k)];
    }
    trick.leadBlock = place > 0 ? trick.bits[0] / 6 : 0;

    // Every card of the root is valued: the equivalent ones take the value of the card below them.
    std::uint32_t legal = 0;
    const std::uint32_t searched = moves(trick, place, m_hands[std::size_t(mover)], legal);
    std::array<std::uint16_t, 24> values{};
    int lastSearched = -1;
    for (std::uint32_t m = legal; m; m &= m - 1) {
        const int bit = std::countr_zero(m);
        if (!(searched >> bit & 1u)) {
            values[std::size_t(bit)] = values[std::size_t(lastSearched)];
            continue;
        }
        try {
            values[std::size_t(bit)] = playAt(trick, place, bit);
        } catch (const Stopped&) {
            m_aborted = true; // the position is left half played; the next solve() sets it up afresh
            return {};
        }
        lastSearched = bit;
    }

    SearchResult result;
    int bestValue = std::numeric_limits<int>::min();
    for (int slot = 1; slot <= kMaxHand; ++slot) {
        const Card card = rootHand[slot];
        if (card.isEmpty() || !(legal >> bitOf(card) & 1u))
            continue;
        const std::uint16_t value = values[std::size_t(bitOf(card))];
        const int own = m_relative[std::size_t(value) * 4 + std::size_t(mover)];
        result.values[std::size_t(slot - 1)] = own;
        if (own > bestValue) {
            bestValue = own;
            result.choice = slot;
            for (Seat s = 1; s <= kSeatCount; ++s)
                result.vector[s] = m_relative[std::size_t(value) * 4 + std::size_t(s - 1)];
        }
    }
    return result;
}

} // namespace vexlar

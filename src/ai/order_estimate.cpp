#include "order_estimate.h"

#include "engine/deal.h"

#include <array>
#include <string_view>

namespace vexlar {
namespace {

// ---------------------------------------------------------------------------------------------------------
// The holding table: one row for every set of ranks a suit can hold, ranks written high to low
// (A K Q J T 9), values in tenths: trump column, plain column, control column.

struct HoldingRow {
    std::string_view ranks;
    HoldingValue value;
};

constexpr std::array<HoldingRow, 64> kHoldingRows{{
    {"AKQJT9", {60, 0, 60}}, {"KQJT9", {40, 0, 0}},  {"AQJT9", {50, 0, 50}}, {"AKJT9", {50, 0, 50}},
    {"AKQT9", {50, 0, 50}},  {"AKQJ9", {50, 0, 50}}, {"AKQJT", {50, 0, 50}}, {"QJT9", {32, 0, 0}},
    {"AJT9", {35, 2, 25}},   {"AKT9", {40, 2, 40}},  {"AKQ9", {40, 2, 40}},  {"AKQJ", {40, 2, 40}},
    {"KJT9", {33, 0, 0}},    {"KQT9", {33, 0, 0}},   {"KQJ9", {34, 0, 0}},   {"KQJT", {34, 0, 0}},
    {"AQT9", {35, 2, 25}},   {"AQJ9", {35, 2, 25}},  {"AQJT", {35, 2, 25}},  {"AKJ9", {40, 2, 40}},
    {"AKJT", {40, 2, 40}},   {"AKQT", {40, 2, 40}},  {"AKQ", {30, 8, 30}},   {"AKJ", {27, 8, 25}},
    {"AKT", {27, 8, 25}},    {"AK9", {27, 8, 25}},   {"AQJ", {15, 7, 10}},   {"AQT", {15, 7, 10}},
    {"AQ9", {15, 7, 10}},    {"AJT", {15, 7, 10}},   {"AJ9", {15, 7, 10}},   {"AT9", {15, 7, 10}},
    {"KQJ", {20, 3, 0}},     {"KQT", {19, 2, 0}},    {"KQ9", {18, 0, 0}},    {"KJT", {18, 0, 0}},
    {"KJ9", {17, 0, 0}},     {"KT9", {17, 0, 0}},    {"QJT", {15, 0, 0}},    {"QJ9", {14, 0, 0}},
    {"QT9", {13, 0, 0}},     {"JT9", {13, 0, 0}},    {"A9", {10, 8, 10}},    {"AT", {11, 8, 10}},
    {"AJ", {12, 8, 10}},     {"AQ", {13, 8, 10}},    {"AK", {20, 9, 20}},    {"KQ", {10, 3, 0}},
    {"KJ", {9, 2, 0}},       {"KT", {8, 2, 0}},      {"K9", {7, 2, 0}},      {"QJ", {6, 1, 0}},
    {"QT", {5, 0, 0}},       {"Q9", {5, 0, 0}},      {"JT", {3, 0, 0}},      {"J9", {2, 0, 0}},
    {"T9", {1, 0, 0}},       {"A", {10, 9, 10}},     {"K", {7, 0, 0}},       {"Q", {6, 0, 0}},
    {"J", {5, 0, 0}},        {"T", {2, 0, 0}},       {"9", {1, 0, 0}},       {"", {0, 0, 0}},
}};

constexpr unsigned rankMaskOf(std::string_view ranks) {
    unsigned mask = 0;
    for (char c : ranks)
        mask |= 1u << std::string_view("9TJQKA").find(c);
    return mask;
}

// The rows rearranged by rank mask. Building it checks that every one of the 64 holdings has exactly one row.
constexpr std::array<HoldingValue, 64> buildHoldingTable() {
    std::array<HoldingValue, 64> table{};
    std::array<bool, 64> seen{};
    for (const HoldingRow& row : kHoldingRows) {
        const unsigned mask = rankMaskOf(row.ranks);
        if (seen[mask])
            throw "two rows of the holding table hold the same ranks";
        seen[mask] = true;
        table[mask] = row.value;
    }
    return table;
}

constexpr std::array<HoldingValue, 64> kHoldingTable = buildHoldingTable();

constexpr unsigned rankBit(int rankValue) {
    return 1u << (rankValue - 1);
}
constexpr unsigned kAce = rankBit(6);
constexpr unsigned kKing = rankBit(5);

unsigned ranksInSuit(const Hand& hand, Suit suit) {
    unsigned mask = 0;
    for (int slot = 1; slot <= kMaxHand; ++slot)
        if (!hand[slot].isEmpty() && hand[slot].suit() == suit)
            mask |= rankBit(hand[slot].rankValue());
    return mask;
}

// ---------------------------------------------------------------------------------------------------------
// One card: the lowest trump that is worth ordering a trick, by position and the orders placed before.

struct OneCardRow {
    int position;
    std::array<int, 3> earlier;
    int lowestTrump; // rank value
};

constexpr std::array<OneCardRow, 15> kOneCardRows{{
    {1, {0, 0, 0}, 1},
    {2, {0, 0, 0}, 1},
    {2, {1, 0, 0}, 2},
    {3, {0, 0, 0}, 1},
    {3, {1, 0, 0}, 2},
    {3, {0, 1, 0}, 3},
    {3, {1, 1, 0}, 4},
    {4, {0, 0, 0}, 1},
    {4, {1, 0, 0}, 2},
    {4, {0, 1, 0}, 3},
    {4, {0, 0, 1}, 3},
    {4, {1, 1, 0}, 4},
    {4, {1, 0, 1}, 4},
    {4, {0, 1, 1}, 4},
    {4, {1, 1, 1}, 5},
}};

int oneCardOrder(Card card, Suit trump, int position, const std::array<int, 3>& earlier) {
    if (card.suit() != trump)
        return 0;
    for (const OneCardRow& row : kOneCardRows)
        if (row.position == position && row.earlier == earlier)
            return card.rankValue() >= row.lowestTrump ? 1 : 0;
    return 0; // any other combination of earlier orders
}

// ---------------------------------------------------------------------------------------------------------
// Two cards: decided by the shape of the trump holding.

enum class TwoCardTrumps { None, AceAndOne, KingAndOne, TwoSmall, BareAce, BareKing, OneSmall };

TwoCardTrumps classifyTrumps(unsigned trumps) {
    const int count = __builtin_popcount(trumps);
    if (count == 2) {
        if (trumps & kAce)
            return TwoCardTrumps::AceAndOne;
        return (trumps & kKing) ? TwoCardTrumps::KingAndOne : TwoCardTrumps::TwoSmall;
    }
    if (count == 1) {
        if (trumps == kAce)
            return TwoCardTrumps::BareAce;
        return trumps == kKing ? TwoCardTrumps::BareKing : TwoCardTrumps::OneSmall;
    }
    return TwoCardTrumps::None;
}

int twoCardOrder(unsigned trumps, bool sideAce, int position, const std::array<int, 3>& earlier) {
    using T = TwoCardTrumps;
    const T shape = classifyTrumps(trumps);
    if (shape == T::None)
        return 0;
    const int withSideAce = sideAce ? 1 : 0;
    if (position == 1) {
        switch (shape) {
        case T::AceAndOne:
        case T::KingAndOne:
            return 2;
        case T::BareAce:
        case T::BareKing:
            return 1 + withSideAce;
        default:
            return 1;
        }
    }
    if (position == 2) {
        if (earlier[0] >= 2)
            return 0;
        return (shape == T::AceAndOne || shape == T::KingAndOne) ? 2 : 1;
    }
    const int sum = earlier[0] + earlier[1] + (position == 4 ? earlier[2] : 0);
    switch (shape) {
    case T::AceAndOne:
        return 2;
    case T::KingAndOne:
        return sum <= 1 ? 2 : 1;
    case T::TwoSmall:
        return sum == 0 ? 2 : 1;
    case T::BareAce:
        return 1;
    case T::BareKing:
        return sum <= 2 ? 1 : withSideAce;
    case T::OneSmall:
        return sum <= 1 ? 1 : (sum == 2 ? withSideAce : 0);
    case T::None:
        break;
    }
    return 0;
}

} // namespace

HoldingValue holdingValue(unsigned rankMask) {
    return kHoldingTable[rankMask & 63u];
}

int roundTenths(int tenths) {
    const int whole = tenths / 10;
    const int rest = tenths % 10;
    if (rest > 5 || (rest == 5 && whole % 2 == 1))
        return whole + 1;
    return whole;
}

int estimateOrder(const OrderQuery& query, Random& random) {
    // 1. In the dark deals the order is a coin toss between one and two tricks.
    if (isDarkDeal(query.dealNo))
        return random.between(1, 2);

    // 2. The cards held.
    const Hand& hand = query.hand;
    const int n = hand.count();
    const Suit trump = query.trump;
    const int position = query.position;
    const std::array<int, 3>& earlier = query.earlier;

    // 3. Each suit is looked up by its holding; diamonds always take the trump column.
    const unsigned trumps = ranksInSuit(hand, trump);
    const int trumpValue = holdingValue(ranksInSuit(hand, Suit::Diamonds)).trump;
    int plainSum = 0;
    int controlSum = 0;
    for (Suit s : {Suit::Hearts, Suit::Clubs, Suit::Spades}) {
        const HoldingValue v = holdingValue(ranksInSuit(hand, s));
        plainSum += v.plain;
        controlSum += v.control;
    }

    // 4-5. One- and two-card hands.
    if (n == 1) {
        Card single;
        hand.cards().forEach([&](Card c) { single = c; });
        return oneCardOrder(single, trump, position, earlier);
    }
    if (n == 2) {
        bool sideAce = false;
        for (Suit s : {Suit::Hearts, Suit::Clubs, Suit::Spades})
            sideAce = sideAce || (ranksInSuit(hand, s) & kAce) != 0;
        return twoCardOrder(trumps, sideAce, position, earlier);
    }
    if (n == 0)
        return 0;

    // 6.1 Trump control: the top trumps draw the others' trumps, so plain winners stand up.
    const bool aceAndKing = (trumps & kAce) && (trumps & kKing);
    bool control = false;
    if (position == 1)
        control = n == 3 ? (trumps & kAce) != 0 : aceAndKing;
    else
        control = aceAndKing && __builtin_popcount(trumps) >= 3;

    // 6.2 With control the sum is simply rounded.
    if (control)
        return roundTenths(trumpValue + controlSum);

    // 6.3 Without it the estimate is rounded while the table still has room for it, truncated otherwise.
    const int estimate = trumpValue + plainSum;
    const int claimed = earlier[0] + earlier[1] + earlier[2];
    if (estimate + 10 * claimed <= 10 * n)
        return roundTenths(estimate);
    return estimate / 10;
}

} // namespace vexlar

#pragma once
// The one record that holds the state of the game at the table, and the vocabulary around it:
// seats, hands in canonical order, phase codes and the two rule options.
//
// Seats are numbered 1 to 4 in the local view: 1 left, 2 top, 3 right, 4 bottom (always the person at this
// program). Play and ordering go 1, 2, 3, 4, 1. Hand slots are numbered 1 to 6. Both stay 1-based in every
// interface because the files and the wire carry them that way.

#include "card.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>

namespace vexlar {

using Seat = int;
inline constexpr int kSeatCount = 4;
inline constexpr Seat kPersonSeat = 4;
inline constexpr int kMaxHand = 6;
inline constexpr int kDealsPerGame = 16;

constexpr Seat nextSeat(Seat s) {
    return s % kSeatCount + 1;
}
// The seat `steps` places after `s` in playing order.
constexpr Seat seatAfter(Seat s, int steps) {
    return (s - 1 + steps) % kSeatCount + 1;
}

// Four values, one per seat, indexed by seat number 1..4.
template <class T> class PerSeat {
public:
    constexpr PerSeat() = default;
    constexpr PerSeat(T a, T b, T c, T d)
        : m_v{a, b, c, d} {}
    constexpr T& operator[](Seat s) { return m_v[std::size_t(s - 1)]; }
    constexpr const T& operator[](Seat s) const { return m_v[std::size_t(s - 1)]; }
    constexpr void fill(const T& value) { m_v.fill(value); }
    constexpr auto begin() { return m_v.begin(); }
    constexpr auto end() { return m_v.end(); }
    constexpr auto begin() const { return m_v.begin(); }
    constexpr auto end() const { return m_v.end(); }
    friend constexpr bool operator==(const PerSeat&, const PerSeat&) = default;

private:
    std::array<T, kSeatCount> m_v{};
};

// Position of a suit in the canonical hand order: clubs, hearts, spades, then diamonds.
constexpr int canonicalSuitOrder(Suit s) {
    switch (s) {
    case Suit::Clubs:
        return 0;
    case Suit::Hearts:
        return 1;
    case Suit::Spades:
        return 2;
    case Suit::Diamonds:
        return 3;
    }
    return 4;
}

// A hand of up to six cards in slots 1..6. Empty slots hold no card; after sort() the cards sit in slots
// 1..count() in canonical order (clubs, hearts, spades, diamonds, each from the nine up to the ace).
class Hand {
public:
    constexpr Hand() = default;
    Card operator[](int slot) const { return m_slots[std::size_t(slot - 1)]; }
    void set(int slot, Card c) { m_slots[std::size_t(slot - 1)] = c; }
    void blank(int slot) { set(slot, kNoCard); }
    void clear() { m_slots.fill(kNoCard); }
    int count() const;
    bool isEmpty() const { return count() == 0; }
    CardSet cards() const;
    bool holdsSuit(Suit s) const;
    // Brings the cards into canonical order, compacted into the first slots.
    void sort();
    friend bool operator==(const Hand&, const Hand&) = default;

    // Builds a sorted hand from a set of at most six cards.
    static Hand fromSet(CardSet cards);

private:
    std::array<Card, kMaxHand> m_slots{};
};

// What the sequencer waits for.
enum class GamePhase : std::uint8_t {
    None = 0,
    Order1 = 1, // seats 1..4 place their orders
    Order2 = 2,
    Order3 = 3,
    Order4 = 4,
    Play1 = 11, // seats 1..4 play a card
    Play2 = 12,
    Play3 = 13,
    Play4 = 14,
    TrickComplete = 15, // waiting for the collect command
    DealScored = 30,    // waiting for the next-deal command
    GameOver = 31,      // deal 16 is scored
};

constexpr GamePhase orderPhase(Seat s) {
    return GamePhase(s);
}
constexpr GamePhase playPhase(Seat s) {
    return GamePhase(10 + s);
}
constexpr bool isOrderPhase(GamePhase p) {
    return int(p) >= 1 && int(p) <= 4;
}
constexpr bool isPlayPhase(GamePhase p) {
    return int(p) >= 11 && int(p) <= 14;
}
// The seat whose turn an ordering or playing phase names.
constexpr Seat phaseSeat(GamePhase p) {
    return isPlayPhase(p) ? int(p) - 10 : int(p);
}

// How strongly a computer seat plays: the classic players, or the expert, who simulates the unseen cards.
enum class PlayerLevel : std::uint8_t { Classic, Expert };

struct GameOptions {
    bool doubleDarkScore = false; // deals 9, 10 and 11 count double
    bool showCardsAtEnd = true;   // all dealt hands are shown face up after each deal
    PerSeat<PlayerLevel> levels;  // the level of each seat the computer plays (all classic by default)
    friend bool operator==(const GameOptions&, const GameOptions&) = default;
};

inline constexpr int kOrderReplyPending = 10;
inline constexpr int kOrderReplyBrokenOff = 9;

struct TableState {
    int dealNo = 0; // 1..16; 0 before the first deal
    std::array<Card, kDeckSize> deck{};
    PerSeat<Hand> hands;
    PerSeat<Hand> dealtHands; // every hand as dealt, for showing the deal afterwards
    Suit trump = kTrump;
    std::optional<Suit> leadSuit;         // suit of the card led to the current trick
    std::array<Card, kSeatCount> table{}; // cards of the current trick in play order (index 0 = card led)
    int tableNext = 1;                    // table position the next card takes; 5 = trick complete
    Seat leader = 1;
    Seat firstSeat = 1;
    int trickNo = 1;
    PerSeat<int> orders;
    PerSeat<int> tricks;
    PerSeat<int> dealScore; // raw points of the last scored deal
    PerSeat<int> totalScore;
    std::array<Card, kDeckSize> playedLog{}; // cards of completed tricks, in play order
    int playedCount = 1;                     // next free position of playedLog, 1-based
    GamePhase phase = GamePhase::None;
    int beginState = 0; // 1 = dealt, waiting for the begin command; 2 = begun
    bool humanMustOrder = false;
    int orderReply = kOrderReplyPending;
    bool gameActive = false;
    bool gameOver = false;
    int scoreBegin = 0;
    int scoreCurrent = 0;
    int scoreOverall = 0;
    PerSeat<std::string> seatNames;
    int gamesPlayed = 0;
    // Computer players' card memory: cards known to be in / certainly not in each seat's hand.
    PerSeat<CardSet> knownHands;
    PerSeat<CardSet> excludedCards;

    Card tableCard(int position) const { return table[std::size_t(position - 1)]; }
    // Seat that played (or will play) table position 1..4 of the current trick.
    Seat seatAtTablePosition(int position) const { return seatAfter(leader, position - 1); }

    friend bool operator==(const TableState&, const TableState&) = default;
};

// The seat whose order or card the table waits for. None before the deal has begun and while a complete
// trick or a finished deal waits for its command.
inline std::optional<Seat> awaitedSeat(const TableState& st) {
    if (!st.gameActive || st.beginState != 2 || !(isOrderPhase(st.phase) || isPlayPhase(st.phase)))
        return std::nullopt;
    return phaseSeat(st.phase);
}

} // namespace vexlar

#pragma once
// Cards of the 24-card deck (nine to ace in four suits) and sets of them.
//
// Terminology used throughout the engine:
//  - rank value: 1 = nine, 2 = ten, 3 = jack, 4 = queen, 5 = king, 6 = ace; 99 marks an empty slot.
//  - suit number: 1 = hearts, 2 = diamonds (always trump), 3 = clubs, 4 = spades.
//  - deck-building index: 4 * (rank value - 1) + suit number, so 1 is the nine of hearts and 24 the ace of
//  spades.
//  - card code: the card's two Windows-1251 bytes, rank character first ('9', '1', 'В', 'Д', 'К', 'Т'),
//    suit character second ('ч', 'б', 'к', 'п'); an empty slot is "##". Codes appear only where files and the
//    wire need them; inside, a card is the small value type below.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace vexlar {

enum class Suit : std::uint8_t { Hearts = 1, Diamonds = 2, Clubs = 3, Spades = 4 };

inline constexpr Suit kTrump = Suit::Diamonds;
inline constexpr int kDeckSize = 24;
inline constexpr int kRankCount = 6;
inline constexpr int kEmptyRankValue = 99;
inline constexpr std::array<Suit, 4> kAllSuits{Suit::Hearts, Suit::Diamonds, Suit::Clubs, Suit::Spades};

class Card {
public:
    constexpr Card() = default;
    constexpr Card(int rankValue, Suit suit)
        : m_index(static_cast<std::uint8_t>(4 * (rankValue - 1) + int(suit))) {}

    static constexpr Card fromIndex(int index) {
        Card c;
        c.m_index = static_cast<std::uint8_t>(index);
        return c;
    }

    constexpr bool isEmpty() const { return m_index == 0; }
    // Deck-building index 1..24; 0 for an empty slot.
    constexpr int index() const { return m_index; }
    constexpr Suit suit() const { return Suit((m_index - 1) % 4 + 1); }
    // 1..6 for a card, 99 for an empty slot, as the rank value bytes of files and the wire.
    constexpr int rankValue() const { return isEmpty() ? kEmptyRankValue : (m_index - 1) / 4 + 1; }
    constexpr bool isTrump() const { return !isEmpty() && suit() == kTrump; }

    friend constexpr bool operator==(Card, Card) = default;

    // The two Windows-1251 bytes of the card ("##" when empty).
    std::string code() const;
    // ASCII form used by the command-line tool: rank 9 T J Q K A, suit C H S D ("--" when empty).
    std::string ascii() const;

    // Reads the two Windows-1251 bytes; "##" gives an empty card; anything else nullopt.
    static std::optional<Card> fromCode(std::string_view twoBytes);
    // Reads "AD", "tc", the game's own letters in UTF-8 ("Дп", "1ч") or in Windows-1251.
    static std::optional<Card> parse(std::string_view text);

private:
    std::uint8_t m_index = 0;
};

inline constexpr Card kNoCard{};

// A set of cards as a 24-bit mask: bit (index - 1) for each card.
class CardSet {
public:
    constexpr CardSet() = default;
    static constexpr CardSet fromMask(std::uint32_t mask) {
        CardSet s;
        s.m_mask = mask;
        return s;
    }
    static constexpr CardSet wholeDeck() { return fromMask((1u << kDeckSize) - 1); }
    static CardSet ofSuit(Suit suit);

    constexpr std::uint32_t mask() const { return m_mask; }
    constexpr bool contains(Card c) const { return !c.isEmpty() && (m_mask >> (c.index() - 1)) & 1u; }
    constexpr void add(Card c) {
        if (!c.isEmpty())
            m_mask |= 1u << (c.index() - 1);
    }
    constexpr void remove(Card c) {
        if (!c.isEmpty())
            m_mask &= ~(1u << (c.index() - 1));
    }
    constexpr bool empty() const { return m_mask == 0; }
    int size() const;

    constexpr CardSet operator|(CardSet o) const { return fromMask(m_mask | o.m_mask); }
    constexpr CardSet operator&(CardSet o) const { return fromMask(m_mask & o.m_mask); }
    constexpr CardSet without(CardSet o) const { return fromMask(m_mask & ~o.m_mask); }
    friend constexpr bool operator==(CardSet, CardSet) = default;

    // Calls f(Card) for each card in ascending deck-building index.
    template <class F> void forEach(F&& f) const {
        for (std::uint32_t m = m_mask; m; m &= m - 1)
            f(Card::fromIndex(__builtin_ctz(m) + 1));
    }

private:
    std::uint32_t m_mask = 0;
};

} // namespace vexlar

/*
 * Converts cards between their internal index and three text forms: the two-byte Windows-1251 code
 * used by files and the wire, the ASCII pair used by the command-line tool, and free text that
 * parse accepts in ASCII, UTF-8 or Windows-1251. nextCodePoint turns each character into a code
 * point before the rank and suit lookups.
 */
#include "card.h"

#include <bit>

namespace vexlar {
namespace {

// Windows-1251 bytes of the rank characters (index rank value - 1) and suit characters (index suit number -
// 1).
constexpr std::array<unsigned char, kRankCount> kRankBytes{0x39, 0x31, 0xC2, 0xC4, 0xCA, 0xD2};
constexpr std::array<unsigned char, 4> kSuitBytes{0xF7, 0xE1, 0xEA, 0xEF};
constexpr std::string_view kAsciiRanks = "9TJQKA";
constexpr std::string_view kAsciiSuits = "HDCS";

// Reads one character of text that is ASCII, UTF-8 or Windows-1251 and returns its Unicode code point.
// Advances pos; returns 0 on malformed input.
char32_t nextCodePoint(std::string_view text, std::size_t& pos) {
    // The caller must ensure pos < text.size(); parse checks this before each of its two calls.
    const auto b = static_cast<unsigned char>(text[pos]);
    if (b < 0x80) {
        ++pos;
        return b;
    }
    // Only two-byte UTF-8 sequences are decoded. Any other byte of 0xC0 or above, including such a
    // lead byte without a valid continuation byte, falls through to the Windows-1251 reading.
    if ((b & 0xE0) == 0xC0 && pos + 1 < text.size() &&
        (static_cast<unsigned char>(text[pos + 1]) & 0xC0) == 0x80) {
        const auto c = static_cast<unsigned char>(text[pos + 1]);
        pos += 2;
        return char32_t((b & 0x1F) << 6 | (c & 0x3F));
    }
    ++pos;
    // Windows-1251: 0xC0..0xFF are А..я.
    return b >= 0xC0 ? char32_t(0x410 + (b - 0xC0)) : 0;
}

// Cyrillic code points of the rank and suit characters.
constexpr std::array<char32_t, kRankCount> kRankLetters{U'9', U'1', U'В', U'Д', U'К', U'Т'};
constexpr std::array<char32_t, 4> kSuitLetters{U'ч', U'б', U'к', U'п'};

// The Cyrillic table is tried first and also covers the digit characters. ASCII letters match in
// either case because clearing bit 0x20 turns 't' into 'T', which gives rank 2.
int rankFromCodePoint(char32_t cp) {
    for (int i = 0; i < kRankCount; ++i) {
        if (kRankLetters[i] == cp)
            return i + 1;
        if (cp < 0x80 && kAsciiRanks[i] == char(cp & ~0x20u))
            return i + 1;
    }
    return 0;
}

int suitFromCodePoint(char32_t cp) {
    for (int i = 0; i < 4; ++i) {
        if (kSuitLetters[i] == cp)
            return i + 1;
        if (cp < 0x80 && kAsciiSuits[i] == char(cp & ~0x20u))
            return i + 1;
    }
    return 0;
}

} // namespace

std::string Card::code() const {
    if (isEmpty())
        return "##";
    return {char(kRankBytes[rankValue() - 1]), char(kSuitBytes[int(suit()) - 1])};
}

std::string Card::ascii() const {
    if (isEmpty())
        return "--";
    return {kAsciiRanks[rankValue() - 1], kAsciiSuits[int(suit()) - 1]};
}

std::optional<Card> Card::fromCode(std::string_view twoBytes) {
    if (twoBytes == "##")
        return Card{};
    if (twoBytes.size() != 2)
        return std::nullopt;
    int rank = 0;
    int suit = 0;
    for (int i = 0; i < kRankCount; ++i)
        if (static_cast<unsigned char>(twoBytes[0]) == kRankBytes[i])
            rank = i + 1;
    for (int i = 0; i < 4; ++i)
        if (static_cast<unsigned char>(twoBytes[1]) == kSuitBytes[i])
            suit = i + 1;
    if (rank == 0 || suit == 0)
        return std::nullopt;
    return Card(rank, Suit(suit));
}

std::optional<Card> Card::parse(std::string_view text) {
    if (text.empty())
        return std::nullopt;
    std::size_t pos = 0;
    int rank = 0;
    // "10" is the only two-character rank and means ten (rank 2), so "10ч" parses the same as
    // "1ч".
    if (text.substr(0, 2) == "10") {
        rank = 2;
        pos = 2;
    } else {
        rank = rankFromCodePoint(nextCodePoint(text, pos));
    }
    if (rank == 0 || pos >= text.size())
        return std::nullopt;
    const int suit = suitFromCodePoint(nextCodePoint(text, pos));
    // Characters left after the suit reject the text: "tcx" fails, while "tc" gives the ten of
    // clubs (suit 3).
    if (suit == 0 || pos != text.size())
        return std::nullopt;
    return Card(rank, Suit(suit));
}

CardSet CardSet::ofSuit(Suit suit) {
    CardSet s;
    for (int rank = 1; rank <= kRankCount; ++rank)
        s.add(Card(rank, suit));
    return s;
}

int CardSet::size() const {
    return std::popcount(m_mask);
}

} // namespace vexlar

/*
 * Converts between the table's wire text and engine values. A deal message is 74 bytes: "b", 24
 * two-byte card codes, 24 rank digits that repeat each card's rank as a check, and one letter for
 * dark doubling. An action unit is 7 bytes: a command word, an optional single digit, and the
 * sender's seat digit last. Parsers return a WireError that names the first fault found, and both
 * the parser and the referee run each deck through checkDeck().
 */
#include "wire.h"

namespace vexlar {
namespace {

// One letter byte marks dark doubling on and the other marks it off. Any other byte makes the deal
// message invalid.
constexpr char kDarkOn = char(0xC8);  // И
constexpr char kDarkOff = char(0xCB); // Л

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

} // namespace

std::variant<std::monostate, WireError> checkDeck(const Deck& deck) {
    CardSet seen;
    for (std::size_t i = 0; i < deck.size(); ++i) {
        // Positions in the error text are 1-based, and only the first fault is reported.
        if (deck[i].isEmpty())
            return WireError{"deck position " + std::to_string(i + 1) + " holds no card"};
        if (seen.contains(deck[i]))
            return WireError{"card " + deck[i].ascii() + " appears twice in the deck"};
        seen.add(deck[i]);
    }
    return std::monostate{};
}

std::string formatDealMessage(const DealMessage& deal) {
    std::string out = "b";
    for (Card c : deal.deck)
        out += c.code();
    for (Card c : deal.deck)
        out += char('0' + c.rankValue());
    out += deal.doubleDarkScore ? kDarkOn : kDarkOff;
    return out;
}

std::variant<DealMessage, WireError> parseDealMessage(std::string_view bytes) {
    if (bytes.size() != kDealMessageSize)
        return WireError{"deal message has " + std::to_string(bytes.size()) + " bytes instead of 74"};
    if (bytes[0] != 'b')
        return WireError{"deal message does not start with b"};
    DealMessage deal;
    for (std::size_t i = 0; i < kDeckSize; ++i) {
        // Card i is read from bytes 1+2i and 2+2i, so the 24 codes fill bytes 1..48.
        const auto card = Card::fromCode(bytes.substr(1 + 2 * i, 2));
        if (!card || card->isEmpty())
            return WireError{"deal message position " + std::to_string(i + 1) + " is not a card"};
        // The rank digits fill bytes 49..72, one for each card in the same order.
        const char digit = bytes[49 + i];
        if (digit != char('0' + card->rankValue()))
            return WireError{"deal message rank digit " + std::to_string(i + 1) + " does not match its card"};
        deal.deck[i] = *card;
    }
    // Duplicate cards are found only once the whole deck has been read.
    if (const auto check = checkDeck(deal.deck); std::holds_alternative<WireError>(check))
        return std::get<WireError>(check);
    if (bytes[73] != kDarkOn && bytes[73] != kDarkOff)
        return WireError{"deal message has no dark-doubling letter"};
    deal.doubleDarkScore = bytes[73] == kDarkOn;
    return deal;
}

std::string formatActionUnit(const ActionUnit& unit) {
    // The seat and the value are single digits, so every unit comes out 7 bytes long.
    const char seat = char('0' + unit.senderSeat);
    switch (unit.action.kind) {
    case ActionKind::Begin:
        return std::string("hbegin") + seat;
    case ActionKind::Order:
        return std::string("htake") + char('0' + unit.action.value) + seat;
    case ActionKind::Move:
        return std::string("hhods") + char('0' + unit.action.value) + seat;
    case ActionKind::Collect:
        return std::string("hslits") + seat;
    }
    return {};
}

std::variant<ActionUnit, WireError> parseActionUnit(std::string_view bytes) {
    if (bytes.size() != kActionUnitSize)
        return WireError{"action unit has " + std::to_string(bytes.size()) + " bytes instead of 7"};
    // The seat byte is checked before the command word.
    const char seat = bytes[6];
    if (seat < '1' || seat > '4')
        return WireError{"action unit names no seat 1 to 4"};
    ActionUnit unit;
    unit.senderSeat = seat - '0';
    if (bytes.substr(0, 6) == "hbegin") {
        unit.action = {ActionKind::Begin, 0};
    } else if (bytes.substr(0, 6) == "hslits") {
        unit.action = {ActionKind::Collect, 0};
    } else if (bytes.substr(0, 5) == "htake" && isDigit(bytes[5])) {
        unit.action = {ActionKind::Order, bytes[5] - '0'};
    } else if (bytes.substr(0, 5) == "hhods" && isDigit(bytes[5])) {
        unit.action = {ActionKind::Move, bytes[5] - '0'};
    } else {
        return WireError{"unknown action unit"};
    }
    return unit;
}

} // namespace vexlar

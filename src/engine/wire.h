#pragma once
// The game's messages between programs at one table: the deal message the host sends at every deal and the
// seven-character action units every program sends for its players' decisions. Bytes are Windows-1251.
//
//   deal message (74 bytes): "b", the 24 card codes of the shuffled deck, their 24 rank digits, and the
//                            dark-doubling letter ("И" on, "Л" off)
//   action units (7 bytes):  "hbegin"+seat, "htake"+order+seat, "hhods"+slot+seat, "hslits"+seat
// The seat digit of an action unit names the program that sent it, never the player who acts: that is always
// the player whose turn it is.

#include "deal.h"

#include <string>
#include <string_view>
#include <variant>

namespace vexlar {

struct DealMessage {
    Deck deck{};
    bool doubleDarkScore = false;
};

enum class ActionKind { Begin, Order, Move, Collect };

struct Action {
    ActionKind kind = ActionKind::Begin;
    int value = 0; // the order (Order) or the hand slot (Move)
    friend bool operator==(const Action&, const Action&) = default;
};

struct ActionUnit {
    Action action;
    int senderSeat = 1; // network seat 1..4 of the sending program
};

inline constexpr std::size_t kDealMessageSize = 74;
inline constexpr std::size_t kActionUnitSize = 7;

// The reason a message was refused, for the caller to report; empty when the message was good.
struct WireError {
    std::string message;
};

std::string formatDealMessage(const DealMessage& deal);
// Checks the length, the leading "b", 24 distinct valid cards, rank digits that match the cards and the
// dark-doubling letter.
std::variant<DealMessage, WireError> parseDealMessage(std::string_view bytes);

std::string formatActionUnit(const ActionUnit& unit);
std::variant<ActionUnit, WireError> parseActionUnit(std::string_view bytes);

// A deck that holds every card exactly once; the error names the first fault otherwise.
std::variant<std::monostate, WireError> checkDeck(const Deck& deck);

} // namespace vexlar

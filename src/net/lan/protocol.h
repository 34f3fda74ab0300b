#pragma once
// The messages of a LAN table and how a byte stream is cut into them.
//
// Terminology:
//  - network seat: 1 is the hosting program, 2, 3 and 4 the clients in joining order. Every message names
//    programs by network seat. Each program turns the table so that it sits at its own seat 4
//    (localSeatOfNetSeat).
//  - wire name: the first four characters of a player's name, blank-padded, one Windows-1251 byte each.
//    A seat nobody took is "PC  ".
//
// The messages carry no length and no terminator; each is written with one send:
//
//   join request     client -> host    "qiv" "69" "25" "connect1" name                      19 bytes
//   seat assignment  host -> joiner    "connect2+" seat-digit name1 name2 name3 name4        26 bytes
//   roster update    host -> earlier   "connect3+" or "connect4+" name1 name2 name3 name4    25 bytes
//   deal             host -> clients   see engine/wire.h                                     74 bytes
//   action unit      both ways         see engine/wire.h                                      7 bytes
//   chat line        both ways         "s" seat-digit text (1 to 15 characters)           3..17 bytes
//   abort notice     host -> clients   "abort"                                                5 bytes
//
// A read of a socket may hold part of a message or several messages, so the receiver keeps a buffer per
// connection and cuts complete messages from it by the length each kind has (MessageCutter). A chat line has
// no length of its own: it runs to the end of the read it arrived in, unless the rest of that read after
// some text is nothing but whole messages of the other kinds (the sender's next messages, joined to it on
// the way). Only a chat line split across two reads cannot be told; the protocol leaves no way to.

#include "engine/seats.h"
#include "engine/wire.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <QString>
#include <array>
#include <optional>
#include <variant>

namespace vexlar::lan {

inline constexpr int kProductNumber = 69;
inline constexpr int kProtocolNumber = 25;
inline constexpr int kChatTextLimit = 15; // characters of one chat line; the chat field takes no more
inline constexpr int kMaxClients = 3;
inline constexpr int kNameLength = 4;
inline constexpr const char* kDefaultAddress = "127.0.0.1";
inline constexpr int kDefaultPort = 25666;

inline constexpr qsizetype kJoinRequestSize = 19;
inline constexpr qsizetype kSeatAssignmentSize = 26;
inline constexpr qsizetype kRosterUpdateSize = 25;
inline constexpr qsizetype kAbortSize = 5;
inline constexpr qsizetype kChatMinSize = 3;
inline constexpr qsizetype kChatMaxSize = 2 + kChatTextLimit;

// A failure the window reports to the person: a phrase row when the game has a text for it, and the
// system's own words otherwise.
struct LanError {
    enum class Kind { IncorrectPort, IncorrectAddress, ListenFailed };
    Kind kind = Kind::IncorrectPort;
    int phraseRow = 0; // 0 when no phrase fits; show `detail` then
    QString detail;
};

// The port and the server address as the start dialog takes them (net/address/address_check.h), with the
// window's report of a refusal.
std::variant<quint16, LanError> parsePort(const QString& text);
std::optional<LanError> checkAddress(const QString& text);

// ---------------------------------------------------------------------------------------------------------
// Seats

// The local seat that network seat `netSeat` occupies on the program whose own network seat is `ownNetSeat`.
Seat localSeatOfNetSeat(int ownNetSeat, int netSeat);
// The network seat of the program that takes the decisions of local seat `seat` on program `ownNetSeat`,
// with `clients` (1..3) clients at the table: a person's program, or the host for the seats its computer
// plays.
int netSeatDeciding(int ownNetSeat, int clients, Seat seat);

// ---------------------------------------------------------------------------------------------------------
// Names and texts on the wire

using WireName = QByteArray;                    // exactly kNameLength bytes
using WireNames = std::array<WireName, 4>;      // by network seat 1..4 (index 0..3)
inline const WireName kComputerName("PC  ", 4); // a seat no person took

// The first four characters of `name`, blank-padded, one Windows-1251 byte per character ("?" for a
// character the code page lacks).
WireName wireName(const QString& name);
// Text of the wire (Windows-1251) as the program shows it.
QString fromWire(QByteArrayView bytes);
// Whether a wire name is one the start dialog could have given (isAcceptablePlayerName: a line feed in a name
// would split the lines of the history and player files it is written to) and holds no byte the code page
// leaves undefined. "PC  " is one.
bool isAcceptedWireName(QByteArrayView name);
// The first `limit` characters of `text`, one Windows-1251 byte each ("?" for a character the code page
// lacks).
QByteArray textToWire(const QString& text, int limit);
// The first kChatTextLimit characters of `text`, one Windows-1251 byte each.
QByteArray chatTextToWire(const QString& text);

// ---------------------------------------------------------------------------------------------------------
// Messages

enum class MessageKind { JoinRequest, SeatAssignment, RosterUpdate, Deal, ActionUnit, Chat, Abort };
const char* messageKindName(MessageKind kind);

// Which end of a connection reads the stream: each end expects only the messages sent its way.
enum class Reader { Host, Client };

struct CutMessage {
    MessageKind kind = MessageKind::ActionUnit;
    QByteArray bytes;
    friend bool operator==(const CutMessage&, const CutMessage&) = default;
};

// Cuts one connection's byte stream into complete messages. Bytes of a message not yet complete wait for
// the next read. A stream that begins anything the reader does not expect, or a chat line longer than 17
// bytes, makes the stream invalid: the cutter keeps the reason and cuts nothing more. The messages it cuts
// have their kind's start and length; their content is checked by the parse functions below.
class MessageCutter {
public:
    explicit MessageCutter(Reader reader)
        : m_reader(reader) {}

    // One read of the socket; returns the messages it completes, in order.
    QList<CutMessage> feed(QByteArrayView read);

    bool isInvalid() const { return !m_error.isEmpty(); }
    const QString& error() const { return m_error; }
    qsizetype pendingBytes() const { return m_buffer.size(); }

private:
    Reader m_reader;
    QByteArray m_buffer;
    QString m_error;
};

struct JoinRequest {
    WireName name;
};
struct SeatAssignment {
    int netSeat = 2;
    WireNames names;
};
struct RosterUpdate {
    int netClientCount = 1; // 1 after the second join ("connect3+"), 2 after the third ("connect4+")
    WireNames names;
};
struct ChatLine {
    int netSeat = 1;
    QByteArray text; // 1..15 bytes
};

QByteArray formatJoinRequest(const WireName& name);
QByteArray formatSeatAssignment(const SeatAssignment& assignment);
QByteArray formatRosterUpdate(const RosterUpdate& update);
QByteArray formatChatLine(const ChatLine& line);
inline const QByteArray kAbortNotice("abort", 5);

// A join request of this game and protocol; another product, protocol or token, or a name that is none
// (isAcceptedWireName), is an error (the host does not answer it).
std::variant<JoinRequest, WireError> parseJoinRequest(QByteArrayView bytes);
// The seat digit must be 2, 3 or 4, and each of the four names one the start dialog accepts.
std::variant<SeatAssignment, WireError> parseSeatAssignment(QByteArrayView bytes);
std::variant<RosterUpdate, WireError> parseRosterUpdate(QByteArrayView bytes);
// A seat digit 1..4 and 1 to 15 bytes of text.
std::variant<ChatLine, WireError> parseChatLine(QByteArrayView bytes);

} // namespace vexlar::lan

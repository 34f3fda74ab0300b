#pragma once
// The records of an online tournament table: what a program and the tournament server say to each other on
// the table's TCP connection once a seat is taken. Bytes are Windows-1251.
//
// Terminology:
//  - tournament seat: 1..4 at the server's table; seat 1 is the table's host, who begins the deals, collects
//    the tricks and asks for the next deal. Every program turns the table so that it sits at its own seat 4,
//    as at a LAN table.
//  - record: every message except the deal is exactly 50 bytes: the payload, "#" up to byte 49, and at byte
//    50 a seat digit (the sender's for what a program sends and the server relays; "0" for the server's end
//    of the game; the seat concerned for a leave or a time-out).
//
//   program -> server   "connect" seat ticket, "hbegin", "htake"+d, "hhods"+d, "hslits", "bnext", "s"+text,
//                       "TOut", "disA", "o" + four totals (5 characters each, right-aligned)
//   server -> program   the deal message (74 bytes, engine/wire.h), relayed "h..." and "s..." records,
//                       "e" (game over), "a####"+seat (a seat left), "T" (a seat's time is up)
//
// The server's records carry no terminator, and TCP may split or join them anywhere, so the receiver keeps a
// buffer and cuts complete records from it by their known lengths: 74 bytes for one starting "b", 50 for
// the rest (RecordCutter). A record that is none of the server's kinds is dropped and counted.

#include "engine/wire.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <QString>
#include <array>
#include <optional>

namespace vexlar::tournament {

inline constexpr qsizetype kRecordSize = 50;
inline constexpr qsizetype kDealRecordSize = qsizetype(kDealMessageSize);
inline constexpr int kChatTextLimit = 40; // characters of one chat line at a tournament table
inline constexpr int kTicketLength = 32;  // the lowercase hex ticket a taken seat is given
inline constexpr char kFill = '#';

// ---------------------------------------------------------------------------------------------------------
// What a program sends

// A record of exactly 50 bytes: `payload` (cut to 49 bytes), "#" up to byte 49, the seat digit at byte 50.
QByteArray formatRecord(QByteArrayView payload, int seat);

QByteArray connectPayload(int seat, QByteArrayView ticket);
// "hbegin", "htake"+order, "hhods"+slot, "hslits": the LAN action unit without its seat digit.
QByteArray actionPayload(const Action& action);
// "s" and the first kChatTextLimit characters of `text` in Windows-1251; "#", which would end the text, and
// characters the code page lacks become "?". Empty when the text is empty.
QByteArray chatPayload(const QString& text);
// "o" and the game totals of tournament seats 1..4, each right-aligned in five characters.
QByteArray totalsPayload(const std::array<int, 4>& totals);
inline const QByteArray kNextDealPayload("bnext");
inline const QByteArray kTimeOutPayload("TOut");
inline const QByteArray kLeavePayload("disA");

// ---------------------------------------------------------------------------------------------------------
// What the server sends

enum class RecordKind { Deal, Action, Chat, End, Left, TimeOut };

struct TableRecord {
    RecordKind kind = RecordKind::End;
    // Action, Chat: the sender; Left: the seat that left or lost its connection; TimeOut: the seat whose
    // time ran out; Deal, End: 0.
    int seat = 0;
    DealMessage deal; // Deal; dark doubling is always off at a tournament table
    Action action;    // Action
    QString chatText; // Chat: 1..40 characters
};

// One whole record as the cutter cut it (74 bytes starting "b", else 50); none when it is not one of the
// server's records, is laid out wrongly or names no seat 1..4 where it must.
std::optional<TableRecord> parseRecord(QByteArrayView bytes);

// Cuts the byte stream of a table connection into the server's records. Bytes of a record not yet complete
// wait for the next read; a complete piece that is no record is dropped and counted.
class RecordCutter {
public:
    // One read of the socket; returns the records it completes, in order.
    QList<TableRecord> feed(QByteArrayView read);

    int dropped() const { return m_dropped; }
    qsizetype pendingBytes() const { return m_buffer.size(); }

private:
    QByteArray m_buffer;
    int m_dropped = 0;
};

} // namespace vexlar::tournament

/*
 * Frames and parses the table server's fixed-size records. A record is kRecordSize bytes: its
 * payload, kFill padding, and the sender's seat digit as the last byte. Deal records, which start
 * with 'b', are kDealRecordSize long instead. RecordCutter buffers the stream, cuts it by the
 * length its first byte implies, and passes each piece to parseRecord, which dispatches on that
 * byte to one parser per kind. Deals and actions reuse the LAN game's message parsers. The format
 * functions build outgoing records with the same framing.
 */
#include "table_records.h"

#include "net/lan/protocol.h"

#include <string_view>

namespace vexlar::tournament {
namespace {

// This letter overwrites the last byte of every deal before parsing.
constexpr char kDarkOff = char(0xCB); // the deal message's letter for dark doubling off

std::string_view view(QByteArrayView bytes) {
    return std::string_view(bytes.data(), std::size_t(bytes.size()));
}

int seatDigit(char c) {
    // '1' to '4' give 1 to 4 and any other byte gives 0, which every caller rejects.
    return c >= '1' && c <= '4' ? c - '0' : 0;
}

// Whether bytes [from, 49) of a 50-byte record are all fill.
bool filledFrom(QByteArrayView record, qsizetype from) {
    // The last byte, the seat digit, is never checked.
    for (qsizetype i = from; i < kRecordSize - 1; ++i)
        if (record[i] != kFill)
            return false;
    return true;
}

std::optional<TableRecord> parseDeal(QByteArrayView bytes) {
    // The last byte is the dark-doubling letter of the LAN game; a tournament table never doubles, whatever
    // the server wrote there.
    std::string message(view(bytes));
    // back() is safe here because parseRecord only passes a piece of the full deal length.
    message.back() = kDarkOff;
    const auto parsed = parseDealMessage(message);
    if (!std::holds_alternative<DealMessage>(parsed))
        return std::nullopt;
    TableRecord record;
    record.kind = RecordKind::Deal;
    record.deal = std::get<DealMessage>(parsed);
    return record;
}

std::optional<TableRecord> parseAction(QByteArrayView bytes) {
    // The six payload bytes and the seat digit make the LAN game's seven-byte action unit.
    if (!filledFrom(bytes, 6))
        return std::nullopt;
    const std::string unit = std::string(view(bytes.first(6))) + bytes[kRecordSize - 1];
    const auto parsed = parseActionUnit(unit);
    if (!std::holds_alternative<ActionUnit>(parsed))
        return std::nullopt;
    TableRecord record;
    record.kind = RecordKind::Action;
    record.action = std::get<ActionUnit>(parsed).action;
    // The seat comes from the LAN unit parser, which reads the record's last byte.
    record.seat = std::get<ActionUnit>(parsed).senderSeat;
    return record;
}

std::optional<TableRecord> parseChat(QByteArrayView bytes) {
    const int seat = seatDigit(bytes[kRecordSize - 1]);
    // The body lies between the leading 's' and the trailing seat digit.
    const QByteArrayView body = bytes.sliced(1, kRecordSize - 2);
    const qsizetype end = body.indexOf(kFill);
    // The text runs to the first fill byte, or fills the whole body when there is none.
    const qsizetype length = end < 0 ? body.size() : end;
    // The record is rejected for a bad seat, empty text, text over kChatTextLimit, or anything
    // other than fill after the text.
    if (seat == 0 || length == 0 || length > kChatTextLimit || !filledFrom(bytes, 1 + length))
        return std::nullopt;
    TableRecord record;
    record.kind = RecordKind::Chat;
    record.seat = seat;
    record.chatText = lan::fromWire(body.first(length));
    // A replacement character means the bytes did not decode, and control characters below 32 are
    // refused.
    if (record.chatText.contains(QChar::ReplacementCharacter) ||
        std::any_of(record.chatText.cbegin(), record.chatText.cend(),
                    [](QChar c) { return c.unicode() < 32; }))
        return std::nullopt;
    return record;
}

std::optional<TableRecord> parseEnd(QByteArrayView bytes) {
    // An end record is 'e', fill, and the digit '0' in the seat place.
    if (!filledFrom(bytes, 1) || bytes[kRecordSize - 1] != '0')
        return std::nullopt;
    return TableRecord{RecordKind::End, 0, {}, {}, {}};
}

// "a####" seat, fill, seat: the seat stands at byte 6 and again at byte 50.
std::optional<TableRecord> parseLeft(QByteArrayView bytes) {
    // Reading bytes[5] before the prefix check is safe because the record length is already fixed.
    const int seat = seatDigit(bytes[5]);
    if (!bytes.startsWith("a####") || seat == 0 || !filledFrom(bytes, 6) ||
        bytes[kRecordSize - 1] != bytes[5])
        return std::nullopt;
    return TableRecord{RecordKind::Left, seat, {}, {}, {}};
}

std::optional<TableRecord> parseTimeOut(QByteArrayView bytes) {
    const int seat = seatDigit(bytes[kRecordSize - 1]);
    if (seat == 0 || !filledFrom(bytes, 1))
        return std::nullopt;
    return TableRecord{RecordKind::TimeOut, seat, {}, {}, {}};
}

qsizetype recordLength(char first) {
    return first == 'b' ? kDealRecordSize : kRecordSize;
}

} // namespace

// ---------------------------------------------------------------------------------------------------------
// What a program sends

QByteArray formatRecord(QByteArrayView payload, int seat) {
    // A payload longer than kRecordSize-1 bytes is cut. Example: 4 payload bytes and seat 2 give
    // those 4 bytes, kRecordSize-5 fill bytes, then '2'. The seat must be a single digit.
    QByteArray out = payload.first(std::min(payload.size(), kRecordSize - 1)).toByteArray();
    out.append(kRecordSize - 1 - out.size(), kFill);
    out.append(char('0' + seat));
    return out;
}

QByteArray connectPayload(int seat, QByteArrayView ticket) {
    // Example: seat 3 with ticket T gives "connect3" followed by T.
    return "connect" + QByteArray::number(seat) + ticket.toByteArray();
}

QByteArray actionPayload(const Action& action) {
    // The seat 1 is a placeholder whose digit is cut away, because formatRecord appends the real
    // seat.
    return QByteArray::fromStdString(formatActionUnit({action, 1})).first(6);
}

QByteArray chatPayload(const QString& text) {
    QByteArray wire = lan::textToWire(text, kChatTextLimit);
    if (wire.isEmpty())
        return {};
    // Fill bytes inside the text become '?', so the receiving parseChat does not end the text
    // early.
    wire.replace(kFill, '?');
    return "s" + wire;
}

QByteArray totalsPayload(const std::array<int, 4>& totals) {
    QByteArray out = "o";
    for (int total : totals)
        out += QByteArray::number(total).rightJustified(5, ' ');
    return out;
}

// ---------------------------------------------------------------------------------------------------------
// What the server sends

std::optional<TableRecord> parseRecord(QByteArrayView bytes) {
    // The piece's size must exactly match the length its first byte implies.
    if (bytes.isEmpty() || bytes.size() != recordLength(bytes[0]))
        return std::nullopt;
    switch (bytes[0]) {
    case 'b':
        return parseDeal(bytes);
    case 'h':
        return parseAction(bytes);
    case 's':
        return parseChat(bytes);
    case 'e':
        return parseEnd(bytes);
    case 'a':
        return parseLeft(bytes);
    case 'T':
        return parseTimeOut(bytes);
    default:
        return std::nullopt;
    }
}

QList<TableRecord> RecordCutter::feed(QByteArrayView read) {
    m_buffer.append(read);
    QList<TableRecord> out;
    qsizetype pos = 0;
    while (pos < m_buffer.size()) {
        // The length depends on the first byte alone; an unknown byte takes kRecordSize and is
        // then dropped whole.
        const qsizetype length = recordLength(m_buffer[pos]);
        if (m_buffer.size() - pos < length)
            break;
        if (auto record = parseRecord(QByteArrayView(m_buffer).sliced(pos, length)))
            out.append(std::move(*record));
        else
            ++m_dropped;
        pos += length;
    }
    // Only the bytes consumed by complete records are removed.
    m_buffer.remove(0, pos);
    return out;
}

} // namespace vexlar::tournament

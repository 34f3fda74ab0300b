#include "protocol.h"

#include "i18n/phrase_rows.h"
#include "net/address/address_check.h"
#include "settings/player_name.h"

#include <QStringDecoder>
#include <QStringEncoder>
#include <algorithm>
#include <span>
#include <string_view>
#include <vector>

namespace vexlar::lan {
namespace {

// What each end expects to read: the fixed start of a message and its length (0: a chat line, which runs to
// the end of its read). No start is the beginning of another, so at most one pattern matches completely.
struct Pattern {
    MessageKind kind;
    std::string_view start;
    qsizetype length;
};

constexpr Pattern kHostReads[] = {
    {MessageKind::JoinRequest, "qiv", kJoinRequestSize},
    {MessageKind::ActionUnit, "h", qsizetype(kActionUnitSize)},
    {MessageKind::Chat, "s", 0},
    {MessageKind::Abort, "abort", kAbortSize},
};

constexpr Pattern kClientReads[] = {
    {MessageKind::SeatAssignment, "connect2+", kSeatAssignmentSize},
    {MessageKind::RosterUpdate, "connect3+", kRosterUpdateSize},
    {MessageKind::RosterUpdate, "connect4+", kRosterUpdateSize},
    {MessageKind::Deal, "b", qsizetype(kDealMessageSize)},
    {MessageKind::ActionUnit, "h", qsizetype(kActionUnitSize)},
    {MessageKind::Chat, "s", 0},
    {MessageKind::Abort, "abort", kAbortSize},
};

constexpr std::string_view kJoinToken = "connect1";

QByteArrayView view(std::string_view s) {
    return QByteArrayView(s.data(), qsizetype(s.size()));
}

QByteArray twoDigits(int n) {
    return QByteArray::number(n / 10 % 10) + QByteArray::number(n % 10);
}

// One Windows-1251 byte per character of `text`, at most `limit` characters.
QByteArray toWire(const QString& text, int limit) {
    QByteArray out;
    for (qsizetype i = 0; i < text.size() && out.size() < limit; ++i) {
        QString one(text[i]);
        if (text[i].isHighSurrogate() && i + 1 < text.size())
            one += text[++i]; // a character outside the basic plane: one "?" for both halves
        // A fresh encoder each time: its error flag stays set once raised.
        QStringEncoder encoder("windows-1251", QStringEncoder::Flag::Stateless);
        const QByteArray encoded = encoder.encode(one);
        out += encoded.size() == 1 && !encoder.hasError() ? encoded : QByteArray("?");
    }
    return out;
}

// The four names of a seat assignment or roster update from `first` on; none when one of them is no name.
std::optional<WireNames> namesAt(QByteArrayView bytes, qsizetype first) {
    WireNames names;
    for (int i = 0; i < 4; ++i) {
        const QByteArrayView name = bytes.sliced(first + kNameLength * i, kNameLength);
        if (!isAcceptedWireName(name))
            return std::nullopt;
        names[std::size_t(i)] = name.toByteArray();
    }
    return names;
}

QByteArray joinedNames(const WireNames& names) {
    QByteArray out;
    for (const WireName& n : names)
        out += n.left(kNameLength).leftJustified(kNameLength, ' ');
    return out;
}

WireError errorOf(const char* what) {
    return WireError{what};
}

// A whole message of a fixed length, as far as its own layout goes.
bool wellFormed(MessageKind kind, QByteArrayView bytes);

// Where chat lines end in a buffer that holds one or more of them.
//
// A chat line runs to the end of its read: it has no length of its own. But the sender's next messages may
// have been joined to it on the way, and a relayed line may be followed by the host's own messages and by
// another program's line. So a chat line ends early where the rest of the buffer reads as a sequence of
// messages that begins with a whole, well-formed message of fixed length: that sequence may hold further
// chat lines, each followed the same way, and may end in the first bytes of a message still to come. The
// shortest such text wins. Two chat lines with nothing between them cannot be told from one, and a text that
// merely ends in a letter that begins a message stays whole.
class ChatEnds {
public:
    ChatEnds(QByteArrayView buffer, std::span<const Pattern> patterns)
        : m_buffer(buffer) {
        const qsizetype n = buffer.size();
        m_fixed.assign(std::size_t(n + 1), false);
        std::vector<bool> sequence(std::size_t(n + 1), false); // the rest from here reads as messages
        sequence[std::size_t(n)] = true;
        for (qsizetype i = n - 1; i >= 0; --i) {
            const QByteArrayView rest = buffer.sliced(i);
            bool partial = false;
            for (const Pattern& p : patterns) {
                if (p.length == 0)
                    continue;
                const QByteArrayView start = view(p.start);
                if (rest.size() < p.length) {
                    const qsizetype known = std::min(rest.size(), start.size());
                    partial = partial || rest.first(known) == start.first(known);
                } else if (rest.startsWith(start) && wellFormed(p.kind, rest.first(p.length))) {
                    m_fixed[std::size_t(i)] = sequence[std::size_t(i + p.length)];
                }
            }
            const bool chat = rest.size() >= kChatMinSize && rest[0] == 's' && rest[1] >= '1' &&
                              rest[1] <= '4' && (rest.size() <= kChatMaxSize || earlyEnd(i) != 0);
            sequence[std::size_t(i)] = m_fixed[std::size_t(i)] || chat || partial;
        }
    }

    // The length of the chat line at `pos`: the early end, or the rest of the buffer.
    qsizetype lengthAt(qsizetype pos) const {
        const qsizetype early = earlyEnd(pos);
        return early != 0 ? early : m_buffer.size() - pos;
    }

private:
    qsizetype earlyEnd(qsizetype pos) const {
        for (qsizetype end = kChatMinSize; end <= kChatMaxSize && pos + end < m_buffer.size(); ++end)
            if (m_fixed[std::size_t(pos + end)])
                return end;
        return 0;
    }

    QByteArrayView m_buffer;
    std::vector<bool> m_fixed; // a whole fixed-length message starts here and the rest reads as messages
};

} // namespace

// ---------------------------------------------------------------------------------------------------------
// Fields of the start dialog

std::variant<quint16, LanError> parsePort(const QString& text) {
    if (const std::optional<quint16> port = net::acceptedPort(text))
        return *port;
    return LanError{LanError::Kind::IncorrectPort, phrase_row::incorrectPort, {}};
}

std::optional<LanError> checkAddress(const QString& text) {
    if (net::isAcceptedAddress(text))
        return std::nullopt;
    return LanError{LanError::Kind::IncorrectAddress, phrase_row::incorrectAddress, {}};
}

// ---------------------------------------------------------------------------------------------------------
// Seats

Seat localSeatOfNetSeat(int ownNetSeat, int netSeat) {
    return rotateFromHost(ownNetSeat, hostSeatOfNetSeat(netSeat));
}

int netSeatDeciding(int ownNetSeat, int clients, Seat seat) {
    for (int net = 1; net <= kSeatCount; ++net) {
        if (localSeatOfNetSeat(ownNetSeat, net) != seat)
            continue;
        // A network seat no client took is played by the host's computer.
        return net == 1 || net - 1 <= clients ? net : 1;
    }
    return 1;
}

// ---------------------------------------------------------------------------------------------------------
// Names and texts

WireName wireName(const QString& name) {
    return toWire(name, kNameLength).leftJustified(kNameLength, ' ');
}

QString fromWire(QByteArrayView bytes) {
    QStringDecoder decoder("windows-1251", QStringDecoder::Flag::Stateless);
    return decoder.decode(bytes);
}

bool isAcceptedWireName(QByteArrayView name) {
    if (name.size() != kNameLength)
        return false;
    // A byte the code page leaves undefined decodes to the replacement character.
    const QString text = fromWire(name);
    return text.size() == kNameLength && !text.contains(QChar::ReplacementCharacter) &&
           isAcceptablePlayerName(text);
}

QByteArray textToWire(const QString& text, int limit) {
    return toWire(text, limit);
}

QByteArray chatTextToWire(const QString& text) {
    return toWire(text, kChatTextLimit);
}

// ---------------------------------------------------------------------------------------------------------
// The cutter

const char* messageKindName(MessageKind kind) {
    switch (kind) {
    case MessageKind::JoinRequest:
        return "join request";
    case MessageKind::SeatAssignment:
        return "seat assignment";
    case MessageKind::RosterUpdate:
        return "roster update";
    case MessageKind::Deal:
        return "deal";
    case MessageKind::ActionUnit:
        return "action unit";
    case MessageKind::Chat:
        return "chat line";
    case MessageKind::Abort:
        return "abort notice";
    }
    return "message";
}

QList<CutMessage> MessageCutter::feed(QByteArrayView read) {
    QList<CutMessage> out;
    if (isInvalid())
        return out;
    m_buffer.append(read);

    const auto patterns = m_reader == Reader::Host ? std::span<const Pattern>(kHostReads)
                                                   : std::span<const Pattern>(kClientReads);
    std::optional<ChatEnds> chatEnds; // worked out at the first chat line of this read
    qsizetype pos = 0;
    while (pos < m_buffer.size()) {
        const QByteArrayView rest = QByteArrayView(m_buffer).sliced(pos);
        const Pattern* match = nullptr;
        bool maybe = false; // the bytes so far begin some message; more must come to tell which
        for (const Pattern& p : patterns) {
            const QByteArrayView start = view(p.start);
            if (rest.size() >= start.size()) {
                if (rest.startsWith(start))
                    match = &p;
            } else if (start.startsWith(rest)) {
                maybe = true;
            }
        }
        if (!match) {
            if (maybe)
                break;
            m_error = QStringLiteral("unexpected byte %1 at the start of a message")
                          .arg(uint(uchar(rest[0])), 2, 16, QChar(u'0'));
            break;
        }
        qsizetype length = match->length;
        if (length == 0) {
            if (rest.size() < kChatMinSize)
                break;
            if (!chatEnds)
                chatEnds.emplace(QByteArrayView(m_buffer), patterns);
            length = chatEnds->lengthAt(pos);
            if (length > kChatMaxSize) {
                m_error = QStringLiteral("a chat line of %1 bytes").arg(rest.size());
                break;
            }
        }
        if (rest.size() < length)
            break;
        out.append({match->kind, rest.first(length).toByteArray()});
        pos += length;
    }
    if (isInvalid())
        m_buffer.clear();
    else
        m_buffer.remove(0, pos);
    return out;
}

// ---------------------------------------------------------------------------------------------------------
// Messages

QByteArray formatJoinRequest(const WireName& name) {
    return "qiv" + twoDigits(kProductNumber) + twoDigits(kProtocolNumber) + view(kJoinToken).toByteArray() +
           name.left(kNameLength).leftJustified(kNameLength, ' ');
}

QByteArray formatSeatAssignment(const SeatAssignment& assignment) {
    return "connect2+" + QByteArray::number(assignment.netSeat) + joinedNames(assignment.names);
}

QByteArray formatRosterUpdate(const RosterUpdate& update) {
    return "connect" + QByteArray::number(update.netClientCount + 2) + "+" + joinedNames(update.names);
}

QByteArray formatChatLine(const ChatLine& line) {
    return "s" + QByteArray::number(line.netSeat) + line.text;
}

namespace {

bool wellFormed(MessageKind kind, QByteArrayView bytes) {
    switch (kind) {
    case MessageKind::JoinRequest:
        return std::holds_alternative<JoinRequest>(parseJoinRequest(bytes));
    case MessageKind::SeatAssignment:
        return std::holds_alternative<SeatAssignment>(parseSeatAssignment(bytes));
    case MessageKind::RosterUpdate:
        return std::holds_alternative<RosterUpdate>(parseRosterUpdate(bytes));
    case MessageKind::Deal:
        return std::holds_alternative<DealMessage>(
            parseDealMessage(std::string_view(bytes.data(), std::size_t(bytes.size()))));
    case MessageKind::ActionUnit:
        return std::holds_alternative<ActionUnit>(
            parseActionUnit(std::string_view(bytes.data(), std::size_t(bytes.size()))));
    case MessageKind::Abort:
        return bytes == kAbortNotice;
    case MessageKind::Chat:
        break;
    }
    return false;
}

} // namespace

std::variant<JoinRequest, WireError> parseJoinRequest(QByteArrayView bytes) {
    if (bytes.size() != kJoinRequestSize || !bytes.startsWith("qiv"))
        return errorOf("not a join request");
    if (bytes.sliced(3, 2) != twoDigits(kProductNumber))
        return errorOf("a join request for another game");
    if (bytes.sliced(5, 2) != twoDigits(kProtocolNumber))
        return errorOf("a join request of another protocol");
    if (bytes.sliced(7, kJoinToken.size()) != view(kJoinToken))
        return errorOf("a join request without its token");
    if (!isAcceptedWireName(bytes.sliced(15)))
        return errorOf("a join request under no name");
    return JoinRequest{bytes.sliced(15).toByteArray()};
}

std::variant<SeatAssignment, WireError> parseSeatAssignment(QByteArrayView bytes) {
    if (bytes.size() != kSeatAssignmentSize || !bytes.startsWith("connect2+"))
        return errorOf("not a seat assignment");
    const char seat = bytes[9];
    if (seat < '2' || seat > '4')
        return errorOf("a seat assignment to no client seat");
    const auto names = namesAt(bytes, 10);
    if (!names)
        return errorOf("a seat assignment with no name for a seat");
    return SeatAssignment{seat - '0', *names};
}

std::variant<RosterUpdate, WireError> parseRosterUpdate(QByteArrayView bytes) {
    if (bytes.size() != kRosterUpdateSize ||
        !(bytes.startsWith("connect3+") || bytes.startsWith("connect4+")))
        return errorOf("not a roster update");
    const auto names = namesAt(bytes, 9);
    if (!names)
        return errorOf("a roster update with no name for a seat");
    return RosterUpdate{bytes[7] - '2', *names};
}

std::variant<ChatLine, WireError> parseChatLine(QByteArrayView bytes) {
    if (bytes.size() < kChatMinSize || bytes.size() > kChatMaxSize || bytes[0] != 's')
        return errorOf("not a chat line");
    const char seat = bytes[1];
    if (seat < '1' || seat > '4')
        return errorOf("a chat line from no seat 1 to 4");
    return ChatLine{seat - '0', bytes.sliced(2).toByteArray()};
}

} // namespace vexlar::lan

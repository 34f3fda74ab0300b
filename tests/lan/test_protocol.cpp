// The LAN messages without any connection: cutting a byte stream into messages, the message layouts, names
// and chat texts in Windows-1251, the start dialog's port and address checks, and the seat tables.
#include "net/lan/local_addresses.h"
#include "net/lan/protocol.h"

#include <QHostAddress>
#include <QTest>

using namespace vexlar;
using namespace vexlar::lan;

namespace {

// Builds the 16-byte names block of seat assignments and roster updates from four characters, each
// a 4-byte field of that character and three blanks, so "ABCD" gives "A   B   C   D   ". Rows put
// a tab, line feed, blank or escape at one position to test how a single bad name is refused.
QByteArray names(const char* four) {
    QByteArray out;
    for (int i = 0; i < 4; ++i)
        out += QByteArray(1, four[i]) + "   ";
    return out;
}

// The fixed seed 7 gives the same deal bytes on every run, so rows that cut the deal at byte 20,
// 30 or 60 always cut it in the same places.
QByteArray dealBytes() {
    Random r(7);
    return QByteArray::fromStdString(formatDealMessage({shuffleDeck(r), false}));
}

// A join request with a four-byte name. In these messages the digit after "connect" selects the
// kind: 1 is a join, 2 a seat assignment, and 3 or 4 a roster update.
const QByteArray kJoin = "qiv6925connect1Ivan";
// A seat assignment to network seat 3, followed by the names block.
const QByteArray kAssign = "connect2+3" + names("ABCD");
// The roster update for two clients: messagesOnTheWire shows that a netClientCount of 1 gives
// "connect3+" and 2 gives "connect4+".
const QByteArray kRoster = "connect4+" + names("ABCD");

} // namespace

// Each slot calls the protocol functions directly, with no socket or event loop involved.
class TestProtocol : public QObject {
    Q_OBJECT

private slots:
    // Reads as a socket may deliver them: a message in pieces, several in one read, a chat line to the end
    // of its read, and streams no program of this game sends.
    void cutter_data() {
        // Reader is stored as an int and cast back in cutter(), so the data column needs no
        // metatype registered for the enum.
        QTest::addColumn<int>("reader");
        QTest::addColumn<QList<QByteArray>>("reads");
        QTest::addColumn<QList<QByteArray>>("messages");
        // The number of bytes the cutter still holds after the last read while it waits for the
        // rest of a message.
        QTest::addColumn<int>("pending");
        QTest::addColumn<bool>("invalid");
        const int host = int(Reader::Host);
        const int client = int(Reader::Client);
        const QByteArray deal = dealBytes();
        using L = QList<QByteArray>;

        QTest::newRow("join request whole") << host << L{kJoin} << L{kJoin} << 0 << false;
        QTest::newRow("join request in three reads")
            << host << L{"qi", "v6925conn", "ect1Ivan"} << L{kJoin} << 0 << false;
        // An action unit is a fixed seven bytes ('h' and six more), so the cutter releases it only
        // when the seventh byte arrives.
        QTest::newRow("a unit byte by byte")
            << host << L{"h", "t", "a", "k", "e", "0", "2"} << L{"htake02"} << 0 << false;
        QTest::newRow("two units in one read")
            << host << L{"htake31hhods41"} << L{"htake31", "hhods41"} << 0 << false;
        QTest::newRow("a unit and a half, then the rest")
            << client << L{"htake31hho", "ds41"} << L{"htake31", "hhods41"} << 0 << false;
        // "htake31hho" releases the seven-byte unit and keeps the three bytes "hho", which is why
        // pending is 3.
        QTest::newRow("a unit and a half waits") << client << L{"htake31hho"} << L{"htake31"} << 3 << false;
        QTest::newRow("a unit followed by a deal")
            << client << L{"hslits1" + deal} << L{"hslits1", deal} << 0 << false;
        QTest::newRow("a deal in three reads")
            << client << L{deal.left(30), deal.mid(30, 30), deal.mid(60)} << L{deal} << 0 << false;
        QTest::newRow("seat assignment, roster and deal in one read")
            << client << L{kAssign + kRoster + deal} << L{kAssign, kRoster, deal} << 0 << false;
        // A read that stops inside "connect" must be held, not refused as an unknown head.
        QTest::newRow("roster update cut inside its token")
            << client << L{"conn", "ect4", "+" + names("ABCD")} << L{kRoster} << 0 << false;
        // A chat line has no length field, so it takes the rest of its read. The next read then
        // starts a new message even though it is also a chat line.
        QTest::newRow("chat line runs to the end of its read")
            << host << L{"s2hello", "s2again"} << L{"s2hello", "s2again"} << 0 << false;
        QTest::newRow("unit then chat in one read")
            << host << L{"hhods12s2hi"} << L{"hhods12", "s2hi"} << 0 << false;
        // A lone 's' at the end of a read waits for its seat digit. It is joined with "2hi", so
        // nothing is left pending.
        QTest::newRow("chat head at the end of a read waits")
            << host << L{"hhods12s", "2hi"} << L{"hhods12", "s2hi"} << 0 << false;
        // Fifteen characters is the longest chat text. parseChatLine refuses sixteen, and the
        // 40-byte stream below is refused while it is being cut.
        QTest::newRow("chat of 15 characters")
            << client << L{"s1" + QByteArray(15, 'x')} << L{"s1" + QByteArray(15, 'x')} << 0 << false;
        QTest::newRow("abort") << client << L{"abort"} << L{"abort"} << 0 << false;

        QTest::newRow("over-long chat stream") << host << L{"s2" + QByteArray(40, 'x')} << L{} << 0 << true;
        // Inside a read, a complete well-formed unit after the chat text ends the chat.
        QTest::newRow("chat joined with a unit")
            << host << L{"s2hihbegin1"} << L{"s2hi", "hbegin1"} << 0 << false;
        QTest::newRow("full chat joined with units and a deal")
            << client << L{"s3hello there!!hslits1" + deal + "htake02"}
            << L{"s3hello there!!", "hslits1", deal, "htake02"} << 0 << false;
        // A text ending in 'h', the first byte of a unit, is not split, because no complete unit
        // follows it.
        QTest::newRow("chat ending in a letter that starts a message")
            << client << L{"s1oh", "s1ab"} << L{"s1oh", "s1ab"} << 0 << false;
        // Chat text must not be empty ("s2" alone is refused), so a unit right after the seat
        // digit stays text and is not cut off.
        QTest::newRow("chat whose text is a unit") << host << L{"s2hbegin1"} << L{"s2hbegin1"} << 0 << false;
        // A second chat head inside a read does not end the first line, unlike a unit.
        QTest::newRow("two chat lines joined stay one")
            << host << L{"s2his3yo"} << L{"s2his3yo"} << 0 << false;
        QTest::newRow("relayed chat and unit, then the host's")
            << client << L{"s4deal 1 from 4htake04s1deal 1 from 1htake01"}
            << L{"s4deal 1 from 4", "htake04", "s1deal 1 from 1", "htake01"} << 0 << false;
        // The deal that starts after the unit is held across reads and completed by the second
        // read, while the chat ends before the unit.
        QTest::newRow("chat joined with a unit and the start of a deal")
            << client << L{"s2okhbegin1" + deal.left(20), deal.mid(20)} << L{"s2ok", "hbegin1", deal} << 0
            << false;
        // "hbegin9" does not pass as a unit, so it stays part of the chat text, which is nine
        // characters.
        QTest::newRow("chat joined with a malformed unit")
            << host << L{"s2hihbegin9"} << L{"s2hihbegin9"} << 0 << false;
        // Cut at "hbegin1", the text would be "hi" plus fourteen x's, which is sixteen characters.
        // The whole read is therefore refused and nothing is released, not even the unit.
        QTest::newRow("chat joined with a unit and a half")
            << client << L{"s2hi" + QByteArray(14, 'x') + "hbegin1hsl"} << L{} << 0 << true;
        QTest::newRow("unknown first byte") << host << L{"xhbegin1"} << L{} << 0 << true;
        // The unit cut before the garbage is still returned, but the cutter turns invalid with
        // nothing pending.
        QTest::newRow("garbage after a good unit") << host << L{"htake02zz"} << L{"htake02"} << 0 << true;
        // Once invalid, the cutter releases nothing from later reads, even well-formed ones.
        QTest::newRow("nothing is cut after garbage") << host << L{"zz", "htake02"} << L{} << 0 << true;
        QTest::newRow("connect with another digit")
            << client << L{"connect5+" + names("ABCD")} << L{} << 0 << true;
        // The reader decides the direction: a host refuses deals and seat assignments, and a
        // client refuses join requests.
        QTest::newRow("a deal sent to the host") << host << L{deal} << L{} << 0 << true;
        QTest::newRow("a join request sent to a client") << client << L{kJoin} << L{} << 0 << true;
        QTest::newRow("a seat assignment sent to the host") << host << L{kAssign} << L{} << 0 << true;
    }
    // Feeds the reads in order and gathers the bytes of every message released. error() must be
    // non-empty exactly when the cutter is invalid.
    void cutter() {
        QFETCH(int, reader);
        QFETCH(QList<QByteArray>, reads);
        QFETCH(QList<QByteArray>, messages);
        QFETCH(int, pending);
        QFETCH(bool, invalid);
        MessageCutter cutter{Reader(reader)};
        QList<QByteArray> cut;
        for (const QByteArray& read : reads)
            for (const CutMessage& m : cutter.feed(read))
                cut.append(m.bytes);
        QCOMPARE(cut, messages);
        QCOMPARE(cutter.pendingBytes(), pending);
        QCOMPARE(cutter.isInvalid(), invalid);
        QCOMPARE(cutter.error().isEmpty(), !invalid);
    }

    // The kinds come out in stream order, one for each message, across all five heads.
    void cutterNamesTheKinds() {
        MessageCutter cutter(Reader::Client);
        const QList<CutMessage> cut = cutter.feed(kAssign + kRoster + dealBytes() + "hbegin1" + "s1hi");
        QList<int> kinds;
        for (const CutMessage& m : cut)
            kinds.append(int(m.kind));
        QCOMPARE(kinds,
                 (QList<int>{int(MessageKind::SeatAssignment), int(MessageKind::RosterUpdate),
                             int(MessageKind::Deal), int(MessageKind::ActionUnit), int(MessageKind::Chat)}));
    }

    void messagesOnTheWire() {
        // wireName pads or cuts a name to four bytes. kComputerName, which fills the free seats,
        // shows as "PC  " in the expected bytes below.
        const WireNames roster{wireName("Ivan Petrov"), wireName("Al"), kComputerName, kComputerName};
        QCOMPARE(formatJoinRequest(wireName("Ivan Petrov")), QByteArray("qiv6925connect1Ivan"));
        // A seat assignment carries "connect2+", the seat digit and then the 16-byte names block.
        // A roster update has no seat digit.
        QCOMPARE(formatSeatAssignment({2, roster}), QByteArray("connect2+2IvanAl  PC  PC  "));
        QCOMPARE(formatRosterUpdate({1, roster}), QByteArray("connect3+IvanAl  PC  PC  "));
        QCOMPARE(formatRosterUpdate({2, roster}).left(9), QByteArray("connect4+"));
        QCOMPARE(formatChatLine({3, "hi"}), QByteArray("s3hi"));

        // Round trips: whatever the format functions produce, the parse functions give back
        // unchanged.
        const auto assignment = parseSeatAssignment(formatSeatAssignment({4, roster}));
        QCOMPARE(std::get<SeatAssignment>(assignment).netSeat, 4);
        QVERIFY(std::get<SeatAssignment>(assignment).names == roster);
        const auto update = parseRosterUpdate(formatRosterUpdate({2, roster}));
        QCOMPARE(std::get<RosterUpdate>(update).netClientCount, 2);
        QCOMPARE(std::get<JoinRequest>(parseJoinRequest(kJoin)).name, QByteArray("Ivan"));
        // Short, Cyrillic and blank-led names are names; so is the computer's.
        for (const QByteArray& name :
             {QByteArray("Al  "), QByteArray("\xC8\xE2\xE0\xED"), QByteArray(" Bo "), kComputerName})
            QVERIFY2(std::holds_alternative<JoinRequest>(parseJoinRequest("qiv6925connect1" + name)), name);
        // A chat text of the full 15 characters parses with its seat, with nothing cut off.
        const auto chat = parseChatLine("s4" + QByteArray(15, 'z'));
        QCOMPARE(std::get<ChatLine>(chat).netSeat, 4);
        QCOMPARE(std::get<ChatLine>(chat).text.size(), 15);
    }

    void refusedMessages_data() {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QByteArray>("bytes");
        const int join = int(MessageKind::JoinRequest);
        const int assign = int(MessageKind::SeatAssignment);
        const int roster = int(MessageKind::RosterUpdate);
        const int chat = int(MessageKind::Chat);
        // Any change to the fixed bytes before "connect" refuses the join.
        QTest::newRow("join for another game") << join << QByteArray("qiv7025connect1Ivan");
        QTest::newRow("join of another protocol") << join << QByteArray("qiv6924connect1Ivan");
        QTest::newRow("join without its token") << join << QByteArray("qiv6925connectXIvan");
        // The name must be exactly four bytes, so 18 bytes in all is too short.
        QTest::newRow("join short") << join << QByteArray("qiv6925connect1Iva");
        // A name the start dialog never gives: it would end up in the history and player files.
        QTest::newRow("join named with a line feed") << join << QByteArray("qiv6925connect1Iv\na");
        QTest::newRow("join named with a carriage return") << join << QByteArray("qiv6925connect1\rIva");
        // The explicit length 19 keeps the NUL, which would otherwise end the literal.
        QTest::newRow("join named with a NUL") << join << QByteArray("qiv6925connect1Iva\0", 19);
        QTest::newRow("join named with DEL") << join << QByteArray("qiv6925connect1Iv\x7F ");
        QTest::newRow("join named with no character") << join << QByteArray("qiv6925connect1Iv\x98 ");
        // Only blanks is refused, yet the blank-led " Bo " above is accepted.
        QTest::newRow("join named with blanks") << join << QByteArray("qiv6925connect1    ");
        // Only seats 2 to 4 can be assigned. Seat 1 is the host's, as the host rows of
        // programDecidingEachSeat show.
        QTest::newRow("seat 1 assigned") << assign << "connect2+1" + names("ABCD");
        QTest::newRow("seat 5 assigned") << assign << "connect2+5" + names("ABCD");
        QTest::newRow("seat assignment with a tab in a name") << assign << "connect2+2" + names("AB\tD");
        QTest::newRow("seat assignment with a blank name") << assign << "connect2+2" + names("AB D");
        QTest::newRow("roster with a line feed in a name") << roster << "connect3+" + names("A\nCD");
        QTest::newRow("roster with an escape in a name") << roster << "connect4+" + names("ABC\x1B");
        // Chat seats run from 1 to 4, the text must not be empty, and it may be at most 15
        // characters long.
        QTest::newRow("chat from seat 0") << chat << QByteArray("s0hi");
        QTest::newRow("chat from seat 5") << chat << QByteArray("s5hi");
        QTest::newRow("chat without text") << chat << QByteArray("s2");
        QTest::newRow("chat of 16 characters") << chat << "s2" + QByteArray(16, 'x');
    }
    void refusedMessages() {
        QFETCH(int, kind);
        QFETCH(QByteArray, bytes);
        // The default branch covers chat, the only other kind the rows use.
        switch (MessageKind(kind)) {
        case MessageKind::JoinRequest:
            QVERIFY(std::holds_alternative<WireError>(parseJoinRequest(bytes)));
            break;
        case MessageKind::SeatAssignment:
            QVERIFY(std::holds_alternative<WireError>(parseSeatAssignment(bytes)));
            break;
        case MessageKind::RosterUpdate:
            QVERIFY(std::holds_alternative<WireError>(parseRosterUpdate(bytes)));
            break;
        default:
            QVERIFY(std::holds_alternative<WireError>(parseChatLine(bytes)));
        }
    }

    // Names and chat texts are one Windows-1251 byte per character, whatever the characters.
    void textsInWindows1251_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("chat");
        QTest::addColumn<QByteArray>("wire");
        QTest::newRow("name cut to four") << QStringLiteral("Ivan Petrov") << false << QByteArray("Ivan");
        QTest::newRow("short name padded") << QStringLiteral("Al") << false << QByteArray("Al  ");
        QTest::newRow("Cyrillic name") << QStringLiteral("Иван") << false << QByteArray("\xC8\xE2\xE0\xED");
        // The character outside the code page needs two UTF-16 units, yet it becomes a single '?',
        // so the result is "?bc" padded to four bytes.
        QTest::newRow("character outside the code page") << QString::fromUtf8("\xF0\x9F\x98\x80"
                                                                              "bc")
                                                         << false << QByteArray("?bc ");
        QTest::newRow("chat cut to fifteen")
            << QStringLiteral("abcdefghijklmnopqrst") << true << QByteArray("abcdefghijklmno");
        QTest::newRow("Cyrillic chat")
            << QStringLiteral("Привет") << true << QByteArray("\xCF\xF0\xE8\xE2\xE5\xF2");
    }
    void textsInWindows1251() {
        QFETCH(QString, text);
        QFETCH(bool, chat);
        QFETCH(QByteArray, wire);
        QCOMPARE(chat ? chatTextToWire(text) : wireName(text), wire);
        // A '?' cannot be turned back into its character, so only the other rows are
        // round-tripped. Both sides are trimmed because names are padded with blanks ("Al" travels
        // as "Al  ").
        if (!wire.contains('?'))
            QCOMPARE(fromWire(wire).trimmed(), text.left(chat ? kChatTextLimit : kNameLength).trimmed());
    }

    void port_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("port"); // 0: "Incorrect Port!"
        QTest::newRow("default") << "25666" << 25666;
        QTest::newRow("lowest") << "1" << 1;
        QTest::newRow("highest") << "65535" << 65535;
        QTest::newRow("empty") << "" << 0;
        QTest::newRow("zero") << "0" << 0;
        QTest::newRow("above 65535") << "65536" << 0;
        // A port may have at most five digits, so "000080" is refused even though its value is 80.
        QTest::newRow("six digits") << "000080" << 0;
        QTest::newRow("not a number") << "80a" << 0;
        QTest::newRow("sign") << "+80" << 0;
    }
    void port() {
        QFETCH(QString, text);
        QFETCH(int, port);
        const auto parsed = parsePort(text);
        if (port == 0) {
            // Every refused port gives phrase row 78 with the kind IncorrectPort.
            QCOMPARE(std::get<LanError>(parsed).phraseRow, 78);
            QCOMPARE(std::get<LanError>(parsed).kind, LanError::Kind::IncorrectPort);
        } else {
            QCOMPARE(int(std::get<quint16>(parsed)), port);
        }
    }

    void address_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("good");
        QTest::newRow("loopback") << "127.0.0.1" << true;
        // A group is checked only for one to three digits, not for its value, so 999 passes.
        QTest::newRow("a group of 999 passes") << "999.1.1.1" << true;
        QTest::newRow("two dots") << "192.168.1" << false;
        QTest::newRow("trailing dot") << "1.2.3.4." << false;
        QTest::newRow("group of four") << "1.2.3.4444" << false;
        QTest::newRow("empty group") << "1..2.3" << false;
        QTest::newRow("empty") << "" << false;
        QTest::newRow("a letter") << "1.2.a.4" << false;
        // A host name is not resolved and is refused like any other text.
        QTest::newRow("a name") << "localhost" << false;
    }
    void address() {
        QFETCH(QString, text);
        QFETCH(bool, good);
        const auto error = checkAddress(text);
        QCOMPARE(!error.has_value(), good);
        if (error)
            QCOMPARE(error->phraseRow, 77);
    }

    // The addresses the host tells the others: IPv4, never the loopback (the dialog adds it by itself).
    void localAddresses() {
        // The host reports at most six addresses.
        const QStringList all = localIPv4Addresses();
        QVERIFY(all.size() <= 6);
        for (const QString& text : all) {
            const QHostAddress address(text);
            QCOMPARE(address.protocol(), QAbstractSocket::IPv4Protocol);
            QVERIFY(!address.isLoopback());
        }
        // The limit argument returns the first entries of the same list, so the order must not
        // change between calls.
        QCOMPARE(localIPv4Addresses(1), all.mid(0, 1));
    }

    // Every program sits itself at seat 4; rows: own network seat, columns: network seats 1 to 4.
    void seatsOfTheNetworkSeats() {
        // Each row is a permutation that sends a program's own network seat to local seat 4. For
        // the host (own 1), network seats 1 to 4 land at local seats 4, 2, 1 and 3.
        const int table[4][4] = {{4, 2, 1, 3}, {2, 4, 3, 1}, {3, 1, 4, 2}, {1, 3, 2, 4}};
        for (int own = 1; own <= 4; ++own)
            for (int net = 1; net <= 4; ++net)
                QCOMPARE(localSeatOfNetSeat(own, net), table[own - 1][net - 1]);
    }

    // Who sends the decisions of each local seat: the free network seats are the host's computer.
    void programDecidingEachSeat_data() {
        QTest::addColumn<int>("own");
        QTest::addColumn<int>("clients");
        QTest::addColumn<QList<int>>("bySeat"); // local seats 1..4
        // With one client, network seats 3 and 4 are free, so the host decides local seats 1, 3
        // and 4. The client at network seat 2 sits at local seat 2.
        QTest::newRow("host, one client") << 1 << 1 << QList<int>{1, 2, 1, 1};
        QTest::newRow("host, two clients") << 1 << 2 << QList<int>{3, 2, 1, 1};
        QTest::newRow("host, three clients") << 1 << 3 << QList<int>{3, 2, 4, 1};
        QTest::newRow("first client of one") << 2 << 1 << QList<int>{1, 1, 1, 2};
        // For own seat 2, local seat 1 holds network seat 4, so a third client decides it. Local
        // seat 2 holds network seat 1, the host.
        QTest::newRow("first client of three") << 2 << 3 << QList<int>{4, 1, 3, 2};
        QTest::newRow("third client") << 4 << 3 << QList<int>{1, 3, 2, 4};
    }
    void programDecidingEachSeat() {
        QFETCH(int, own);
        QFETCH(int, clients);
        QFETCH(QList<int>, bySeat);
        // Walks local seats 1 to 4 and compares each against bySeat, which is indexed from 0.
        for (Seat s = 1; s <= 4; ++s)
            QCOMPARE(netSeatDeciding(own, clients, s), bySeat[s - 1]);
    }
};

// A QCoreApplication is enough, since no test here creates a widget.
QTEST_GUILESS_MAIN(TestProtocol)
#include "test_protocol.moc"

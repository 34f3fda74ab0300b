// The records of a tournament table without a connection: how a byte stream is cut into the server's
// records whatever TCP does to it, the layouts the server sends, and the records a program sends.
#include "engine/deal.h"
#include "engine/random.h"
#include "net/tournament/table_records.h"
#include "tour_records.h"

#include <QTest>

using namespace vexlar;
using namespace vexlar::tournament;
using vexlar::test::record;

namespace {

// Builds a deck from a Random seeded with `seed`; recordContents compares a parsed deal with
// `deck(11)`, so the same seed must give the same deck.
Deck deck(std::uint64_t seed) {
    Random r(seed);
    return shuffleDeck(r);
}

// Gives the bytes of a deal message for the deck of `seed`; `dark` sets the dark flag that the
// parser is expected to ignore.
QByteArray dealBytes(std::uint64_t seed, bool dark = false) {
    return QByteArray::fromStdString(formatDealMessage({deck(seed), dark}));
}

// One letter per record for the table below: D deal, H action, S chat, E end, A left, T time-out.
QString kinds(const QList<TableRecord>& records) {
    // A record's letter is the one at its kind's integer value, so the letters must stay in the
    // order of RecordKind's values.
    QString out;
    for (const TableRecord& r : records)
        out += QStringLiteral("DHSEAT")[int(r.kind)];
    return out;
}

// Three well-formed server records used as building blocks by the cutting rows; each is one
// 50-byte record, which the offsets below rely on.
const QByteArray kOrder = record("htake3", '2');
const QByteArray kChat = record("sHello", '3');
const QByteArray kEnd = record("e", '0');

} // namespace

class TestTableRecords : public QObject {
    Q_OBJECT

private slots:
    // Reads as a socket may deliver them: several records in one read, a record in pieces, a deal message
    // (74 bytes) among the 50-byte records, and pieces that are no record.
    void cutting_data() {
        // "records" holds one letter per emitted record (see kinds), "dropped" counts the pieces
        // the cutter discarded, and "pending" is the number of bytes left waiting for more input.
        QTest::addColumn<QList<QByteArray>>("reads");
        QTest::addColumn<QString>("records");
        QTest::addColumn<int>("dropped");
        QTest::addColumn<int>("pending");
        const QByteArray deal = dealBytes(3);
        using L = QList<QByteArray>;

        QTest::newRow("one record") << L{kOrder} << "H" << 0 << 0;
        QTest::newRow("two records in one read") << L{kChat + kOrder} << "SH" << 0 << 0;
        QTest::newRow("a record split over two reads") << L{kOrder.left(17), kOrder.mid(17)} << "H" << 0 << 0;
        // 30 of 50 bytes make no record yet, so nothing is emitted and all 30 bytes stay pending.
        QTest::newRow("half a record waits") << L{kOrder.left(30)} << "" << 0 << 30;
        QTest::newRow("a record and a half, then the rest")
            << L{kChat + kOrder.left(1), kOrder.mid(1) + kEnd} << "SHE" << 0 << 0;
        QTest::newRow("a deal message first, then a record") << L{deal + kOrder} << "DH" << 0 << 0;
        QTest::newRow("a record, then a deal message") << L{kOrder + deal} << "HD" << 0 << 0;
        // After the first read, 50 bytes of a deal message are buffered; the cutter must not treat
        // them as a complete record, but must wait for the other 24 bytes, which arrive with
        // kChat.
        QTest::newRow("a deal message in two reads, the cut after 50 bytes")
            << L{deal.left(50), deal.mid(50) + kChat} << "DS" << 0 << 0;
        // The 74-byte deal is emitted, and the first 10 bytes of kEnd remain pending.
        QTest::newRow("a deal message and part of the next") << L{deal + kEnd.left(10)} << "D" << 0 << 10;
        QTest::newRow("byte by byte") << [&] {
            L reads;
            for (char c : kChat + deal)
                reads << QByteArray(1, c);
            return reads;
        }() << "SD" << 0 << 0;
        // The 50 'x' bytes are cut as one record; it fails to parse, is counted once in dropped,
        // and kOrder after it is still read.
        QTest::newRow("50 bytes of garbage are dropped, the next record stands")
            << L{QByteArray(50, 'x') + kOrder} << "H" << 1 << 0;
        // A leading 'b' makes the cutter take 74 bytes: all 50 of "bnext" plus 24 of kChat. That
        // piece is not a valid deal and is dropped, leaving 100 - 74 = 26 bytes of kChat pending.
        QTest::newRow("a record starting b is cut as a deal message, and dropped")
            << L{record("bnext", '1') + kChat} << "" << 1 << 26;
        // Records that programs send to the server ("TOut", "disA") are not records a server
        // delivers, so both are dropped and only the end record is emitted.
        QTest::newRow("a program's own record, the server's relay of nothing")
            << L{record("TOut", '2') + record("disA", '2') + kEnd} << "E" << 2 << 0;
        QTest::newRow("a deal message with a card twice") << L{[&] {
            QByteArray bad = deal;
            // Copies bytes 1–2 over bytes 3–4 and byte 49 over byte 50, so the message repeats a
            // card. The whole deal is then dropped once, while kEnd after it is still read.
            bad.replace(3, 2, bad.mid(1, 2));
            bad[50] = bad[49];
            return bad;
        }() + kEnd} << "E" << 1 << 0;
    }
    // Feeds the reads in order to one cutter, so bytes left over from one read are joined to the
    // next, then checks the emitted kinds and the cutter's two counters.
    void cutting() {
        QFETCH(QList<QByteArray>, reads);
        QFETCH(QString, records);
        QFETCH(int, dropped);
        QFETCH(int, pending);
        RecordCutter cutter;
        QList<TableRecord> out;
        for (const QByteArray& read : reads)
            out += cutter.feed(read);
        QCOMPARE(kinds(out), records);
        QCOMPARE(cutter.dropped(), dropped);
        QCOMPARE(cutter.pendingBytes(), qsizetype(pending));
    }

    // The layouts of the server's records, and near misses that must not pass for them.
    void parsing_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<bool>("valid");
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("seat");
        // Kinds are stored as ints because the data columns are int; the kind and seat columns of
        // invalid rows are never compared.
        const int h = int(RecordKind::Action);
        const int s = int(RecordKind::Chat);
        const int a = int(RecordKind::Left);
        const int t = int(RecordKind::TimeOut);
        const int e = int(RecordKind::End);

        QTest::newRow("begin from the host") << record("hbegin", '1') << true << h << 1;
        QTest::newRow("an order") << record("htake0", '4') << true << h << 4;
        QTest::newRow("a card") << record("hhods5", '3') << true << h << 3;
        QTest::newRow("collect") << record("hslits", '1') << true << h << 1;
        // Action seats must be 1 to 4; 0 and 5 are both rejected.
        QTest::newRow("action with seat 0") << record("hbegin", '0') << false << h << 0;
        QTest::newRow("action with seat 5") << record("hslits", '5') << false << h << 0;
        QTest::newRow("order without a digit") << record("htakex", '2') << false << h << 0;
        QTest::newRow("action with bytes after it") << record("hbeginX", '1') << false << h << 0;
        QTest::newRow("chat") << record("sGood luck all", '2') << true << s << 2;
        // 40 text characters are the most a chat record accepts; the next row, with 41, must fail.
        QTest::newRow("chat of 40 characters") << record("s" + QByteArray(40, 'w'), '2') << true << s << 2;
        QTest::newRow("chat of 41 characters") << record("s" + QByteArray(41, 'w'), '2') << false << s << 0;
        QTest::newRow("empty chat") << record("s", '2') << false << s << 0;
        // '#' is the fill character, so text after it means a malformed chat.
        QTest::newRow("chat with a text after the fill") << record("shi#there", '2') << false << s << 0;
        QTest::newRow("chat with a control character") << record("shi\nthere", '2') << false << s << 0;
        QTest::newRow("chat from no seat") << record("shi", '7') << false << s << 0;
        QTest::newRow("end") << kEnd << true << e << 0;
        // An end record is valid only with seat '0'.
        QTest::newRow("end with a seat") << record("e", '2') << false << e << 0;
        QTest::newRow("seat 3 left") << record("a####3", '3') << true << a << 3;
        // The seat digit inside a leave record's payload must equal the record's seat byte.
        QTest::newRow("leave, the two seat digits differ") << record("a####3", '2') << false << a << 0;
        QTest::newRow("leave of seat 0") << record("a####0", '0') << false << a << 0;
        QTest::newRow("seat 2 out of time") << record("T", '2') << true << t << 2;
        QTest::newRow("time-out of no seat") << record("T", '#') << false << t << 0;
        // One byte short of a record is never parsed.
        QTest::newRow("49 bytes") << record("e", '0').left(49) << false << e << 0;
    }
    void parsing() {
        QFETCH(QByteArray, bytes);
        QFETCH(bool, valid);
        QFETCH(int, kind);
        QFETCH(int, seat);
        // Only valid rows go on to check kind and seat.
        const std::optional<TableRecord> r = parseRecord(bytes);
        QCOMPARE(r.has_value(), valid);
        if (!valid)
            return;
        QCOMPARE(int(r->kind), kind);
        QCOMPARE(r->seat, seat);
    }

    // What the records carry: the action, the chat text in Windows-1251, and the deal with dark doubling
    // off whatever the server's last byte says.
    void recordContents() {
        const std::optional<TableRecord> order = parseRecord(record("htake3", '2'));
        QVERIFY(order);
        QCOMPARE(order->action, (Action{ActionKind::Order, 3}));
        const std::optional<TableRecord> card = parseRecord(record("hhods5", '3'));
        QVERIFY(card);
        QCOMPARE(card->action, (Action{ActionKind::Move, 5}));

        // The payload bytes are Windows-1251, and the parser must decode them to the expected
        // Unicode text.
        const std::optional<TableRecord> chat = parseRecord(record("s\xcf\xf0\xe8\xe2\xe5\xf2!", '1'));
        QVERIFY(chat);
        QCOMPARE(chat->chatText, QStringLiteral(u"Привет!"));

        // Whatever the dark flag, doubleDarkScore comes back false and the deck equals the one
        // that was formatted.
        for (bool dark : {false, true}) {
            QByteArray bytes = dealBytes(11, dark);
            const std::optional<TableRecord> deal = parseRecord(bytes);
            QVERIFY(deal);
            QCOMPARE(deal->deal.deck, deck(11));
            QVERIFY(!deal->deal.doubleDarkScore);
        }
        QByteArray unknownLetter = dealBytes(11);
        // Byte 73 is the last byte of the 74-byte deal message; an unknown letter there must still
        // parse.
        unknownLetter[73] = 'z';
        QVERIFY(parseRecord(unknownLetter));
    }

    // The records a program sends are 50 bytes with the own seat last, whatever the payload's length.
    void sentRecords_data() {
        QTest::addColumn<QByteArray>("payload");
        QTest::addColumn<int>("seat");
        QTest::addColumn<QByteArray>("expected");
        const QByteArray ticket(32, 'a');
        QTest::newRow("connect") << connectPayload(3, ticket) << 3 << record("connect3" + ticket, '3');
        QTest::newRow("begin") << actionPayload({ActionKind::Begin, 0}) << 1 << record("hbegin", '1');
        QTest::newRow("order") << actionPayload({ActionKind::Order, 6}) << 2 << record("htake6", '2');
        QTest::newRow("card") << actionPayload({ActionKind::Move, 0}) << 4 << record("hhods0", '4');
        QTest::newRow("collect") << actionPayload({ActionKind::Collect, 0}) << 1 << record("hslits", '1');
        QTest::newRow("next deal") << kNextDealPayload << 1 << record("bnext", '1');
        // Payloads fill bytes 0 to 48 and the seat digit is byte 49. The 49-byte payload fits
        // exactly, and the 60-byte one is cut to 49.
        QTest::newRow("payload of 49 bytes") << QByteArray(49, 'q') << 2 << QByteArray(49, 'q') + '2';
        QTest::newRow("payload of 60 bytes cut to 49")
            << QByteArray(60, 'q') << 2 << QByteArray(49, 'q') + '2';
        // Each total is right-aligned in five characters, e.g. 120 becomes "  120".
        QTest::newRow("totals") << totalsPayload({120, -45, 0, -75}) << 1
                                << record("o  120  -45    0  -75", '1');
        // Values wider than five characters are written in full, not cut, so the fields no longer
        // line up.
        QTest::newRow("totals too wide for five characters")
            << totalsPayload({123456, -12345, 0, 0}) << 1 << record("o123456-12345    0    0", '1');
        // '#' would read as fill on the receiving side, so chatPayload turns it into '?'.
        QTest::newRow("chat with a fill character") << chatPayload("a#b") << 2 << record("sa?b", '2');
        QTest::newRow("chat in Cyrillic")
            << chatPayload(QStringLiteral(u"Да")) << 3 << record("s\xc4\xe0", '3');
        // 45 characters are cut to the 40 that parsing accepts.
        QTest::newRow("chat cut to 40 characters")
            << chatPayload(QString(45, 'z')) << 4 << record("s" + QByteArray(40, 'z'), '4');
    }
    void sentRecords() {
        QFETCH(QByteArray, payload);
        QFETCH(int, seat);
        QFETCH(QByteArray, expected);
        const QByteArray bytes = formatRecord(payload, seat);
        // Every formatted record is exactly kRecordSize bytes, whatever the payload's length.
        QCOMPARE(bytes.size(), kRecordSize);
        QCOMPARE(bytes, expected);
    }

    // What one program sends, the server relays unchanged: it must read back as the same action or text.
    void relayedRecordsReadBack() {
        for (const Action& action : {Action{ActionKind::Begin, 0}, Action{ActionKind::Order, 4},
                                     Action{ActionKind::Move, 2}, Action{ActionKind::Collect, 0}}) {
            // Formats each action for seat 3 and parses the result, so the sending and reading
            // layouts must agree.
            const std::optional<TableRecord> r = parseRecord(formatRecord(actionPayload(action), 3));
            QVERIFY(r);
            QCOMPARE(r->action, action);
            QCOMPARE(r->seat, 3);
        }
        const std::optional<TableRecord> chat =
            parseRecord(formatRecord(chatPayload(QStringLiteral(u"Ход за вами")), 2));
        QVERIFY(chat);
        QCOMPARE(chat->chatText, QStringLiteral(u"Ход за вами"));
        // An empty chat gives an empty payload; parsing rejects an empty chat record (see "empty
        // chat").
        QVERIFY(chatPayload(QString()).isEmpty());
    }
};

// The tests need an event loop but no GUI application.
QTEST_GUILESS_MAIN(TestTableRecords)
#include "test_table_records.moc"

#include "net/lan/table_core.h"

#include <QTest>

using namespace vexlar::lan;

Q_DECLARE_METATYPE(ConnectionBuffer::Outcome)

namespace {

using Outcome = ConnectionBuffer::Outcome;

} // namespace

// The buffer of a connection as the host and the client read through it.
class TestTableCore : public QObject {
    Q_OBJECT

private slots:
    // Reads go in one after the other; the handler may close the connection after the message numbered
    // `stopAfter` (counted from 1, 0: never), after which nothing more of that stream is handled.
    void readsAreHandledInOrder_data() {
        using L = QList<QByteArray>;
        using O = QList<Outcome>;
        QTest::addColumn<L>("reads");
        QTest::addColumn<int>("stopAfter");
        QTest::addColumn<L>("handled");
        QTest::addColumn<O>("outcomes");
        QTest::newRow("two messages in one read")
            << L{"htake02hhods12"} << 0 << L{"htake02", "hhods12"} << O{Outcome::Handled};
        QTest::newRow("a message split over reads")
            << L{"hbeg", "in1s2hi"} << 0 << L{"hbegin1", "s2hi"} << O{Outcome::Handled, Outcome::Handled};
        QTest::newRow("good message, then garbage")
            << L{"htake02zz", "htake03"} << 0 << L{"htake02"} << O{Outcome::Invalid, Outcome::Invalid};
        QTest::newRow("closed after the first message")
            << L{"htake02hhods12htake03"} << 1 << L{"htake02"} << O{Outcome::Stopped};
        QTest::newRow("closed before garbage is noticed")
            << L{"htake02zz"} << 1 << L{"htake02"} << O{Outcome::Stopped};
    }
    void readsAreHandledInOrder() {
        QFETCH(QList<QByteArray>, reads);
        QFETCH(int, stopAfter);
        QFETCH(QList<QByteArray>, handled);
        QFETCH(QList<Outcome>, outcomes);
        ConnectionBuffer buffer(Reader::Host);
        QList<QByteArray> seen;
        QList<Outcome> results;
        bool closed = false;
        for (const QByteArray& read : reads) {
            if (closed)
                break;
            results << buffer.take(
                read,
                [&](const CutMessage& m) {
                    seen << m.bytes;
                    closed = int(seen.size()) == stopAfter;
                },
                [&] { return closed; });
        }
        QCOMPARE(seen, handled);
        QCOMPARE(results, outcomes);
        if (outcomes.contains(Outcome::Invalid))
            QVERIFY(!buffer.error().isEmpty());
    }

    // A handler that runs a modal window reads on inside it: the messages of that read wait until the
    // handler further up is done, and come after the ones that were already waiting.
    void aReadDuringHandlingWaitsItsTurn() {
        ConnectionBuffer buffer(Reader::Host);
        QList<QByteArray> seen;
        QList<Outcome> inner;
        const auto never = [] { return false; };
        std::function<void(const CutMessage&)> handle = [&](const CutMessage& m) {
            seen << m.bytes;
            if (m.bytes == "htake02")
                inner << buffer.take("s2hihbegin1", handle, never);
        };
        QCOMPARE(buffer.take("htake02hhods12", handle, never), Outcome::Handled);
        QCOMPARE(inner, QList<Outcome>{Outcome::Queued});
        QCOMPARE(seen, (QList<QByteArray>{"htake02", "hhods12", "s2hi", "hbegin1"}));
    }

    // A new connection starts clean: neither the messages still waiting nor half a message of the old
    // stream reach it, and an old stream's breakage is forgotten.
    void restartDropsTheOldStream() {
        ConnectionBuffer buffer(Reader::Host);
        QList<QByteArray> seen;
        bool closed = false;
        const auto handle = [&](const CutMessage& m) {
            seen << m.bytes;
            closed = true;
        };
        QCOMPARE(buffer.take("htake02hhods12htak", handle, [&] { return closed; }), Outcome::Stopped);
        buffer.restart();
        closed = false;
        QCOMPARE(buffer.take(
                     "e03", [&](const CutMessage& m) { seen << m.bytes; }, [] { return false; }),
                 Outcome::Invalid);
        buffer.restart();
        QVERIFY(buffer.error().isEmpty());
        QCOMPARE(buffer.take(
                     "hbegin1", [&](const CutMessage& m) { seen << m.bytes; }, [] { return false; }),
                 Outcome::Handled);
        QCOMPARE(seen, (QList<QByteArray>{"htake02", "hbegin1"}));
    }
};

QTEST_GUILESS_MAIN(TestTableCore)
#include "test_table_core.moc"

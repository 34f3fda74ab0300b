#pragma once
// Programs at a LAN table for tests: an engine with a window-less view and a scripted person, linked to the
// table by a LanHost or a LanClient; and a raw peer that speaks bytes to a host or a client directly.

#include "ai/order_estimate.h"
#include "engine/headless.h"
#include "engine/rules.h"
#include "net/lan/lan_client.h"
#include "net/lan/lan_host.h"

#include <QList>
#include <QSignalSpy>
#include <QTest>
#include <memory>

namespace vexlar::test {

// Orders by the computer players' table lookup and plays its lowest legal card: real orders, quick play.
class OrderingPlayer : public ComputerPlayer {
public:
    explicit OrderingPlayer(std::uint64_t seed)
        : m_random(seed) {}
    int estimateOrder(const OrderQuery& query) override { return vexlar::estimateOrder(query, m_random); }
    std::optional<int> chooseCard(const TableState& state, Seat seat) override {
        return lowestLegalSlot(state.hands[seat], state.leadSuit);
    }

private:
    Random m_random;
};

// The table without a window: the person's orders come from `person`, nothing is animated.
class QuietView : public EngineView {
public:
    explicit QuietView(ComputerPlayer& person)
        : m_person(person) {}
    void bind(const Engine& engine) { m_engine = &engine; }
    std::optional<int> askOrder(int /*dealNo*/) override {
        return m_person.estimateOrder(orderQueryFor(m_engine->state(), kPersonSeat));
    }
    void finishGame(const FinishedGame& /*game*/) override { ++finishedGames; }
    void gameAbandoned() override { ++abandonedGames; }

    int finishedGames = 0;
    int abandonedGames = 0;

private:
    ComputerPlayer& m_person;
    const Engine* m_engine = nullptr;
};

// One program: its engine, the person and the computer, and its part of the table.
template <class Link> struct LanProgram {
    LanProgram(lan::Transport& transport, std::uint64_t seed)
        : random(seed)
        , person(seed + 101)
        , computer(seed + 202)
        , view(person)
        , link(transport) {
        view.bind(engine);
        link.setEngine(&engine);
    }
    const TableState& st() const { return engine.state(); }
    // One step of the person and the table buttons, as engine/headless.h plays them.
    void step() {
        if (st().gameActive)
            autoplayStep(engine, person);
    }

    Random random;
    OrderingPlayer person;
    OrderingPlayer computer;
    QuietView view;
    Link link;
    Engine engine{view, computer, random, &link};
};
using HostProgram = LanProgram<lan::LanHost>;
using ClientProgram = LanProgram<lan::LanClient>;

inline PlayerRecord player(const char* name) {
    return PlayerRecord{name, 0, 0, 0, false};
}

// A connection driven by the test: what it sends is exactly what the other end reads.
struct RawPeer {
    RawPeer(lan::Transport& transport, quint16 port)
        : connection(transport.connectTo(QStringLiteral("127.0.0.1"), port)) {
        QObject::connect(connection.get(), &lan::Connection::received, [this](const QByteArray& read) {
            reads.append(read);
            bytes += read;
        });
        QObject::connect(connection.get(), &lan::Connection::connected, [this] { connected = true; });
        QObject::connect(connection.get(), &lan::Connection::disconnected, [this] { closed = true; });
        QObject::connect(connection.get(), &lan::Connection::failed, [this] { failed = true; });
    }
    void send(const QByteArray& b) { connection->send(b); }
    void close() { connection->close(); }
    // The bytes read so far, cut into messages as a client cuts them.
    QList<QByteArray> messages() const {
        lan::MessageCutter cutter(lan::Reader::Client);
        QList<QByteArray> out;
        for (const lan::CutMessage& m : cutter.feed(bytes))
            out.append(m.bytes);
        return out;
    }

    std::unique_ptr<lan::Connection> connection;
    QList<QByteArray> reads;
    QByteArray bytes;
    bool connected = false;
    bool closed = false;
    bool failed = false;
};

// A host driven by the test: it takes one connection and records what it reads.
struct RawHost {
    explicit RawHost(lan::Transport& transport)
        : listener(transport.createListener()) {
        listener->listen(0);
        QObject::connect(listener.get(), &lan::Listener::newConnection, [this](lan::Connection* c) {
            connection.reset(c);
            QObject::connect(c, &lan::Connection::received,
                             [this](const QByteArray& read) { bytes += read; });
            QObject::connect(c, &lan::Connection::disconnected, [this] { closed = true; });
        });
    }
    quint16 port() const { return listener->port(); }
    void send(const QByteArray& b) { connection->send(b); }

    std::unique_ptr<lan::Listener> listener;
    std::unique_ptr<lan::Connection> connection;
    QByteArray bytes;
    bool closed = false;
};

inline QByteArray joinRequest(const char* name) {
    return lan::formatJoinRequest(lan::wireName(QString::fromUtf8(name)));
}

// Lets the event loop run until `done` or until `ms` passed.
template <class Pred> bool settle(Pred done, int ms = 5000) {
    return QTest::qWaitFor(done, ms);
}
// Lets every queued delivery happen (the in-process transport delivers through the event loop).
inline void drainEvents() {
    for (int i = 0; i < 20; ++i)
        QCoreApplication::processEvents();
}

} // namespace vexlar::test

#pragma once
// The hosting program of a LAN table (network seat 1).
//
// It listens for clients, seats the first three whose join request is this game's (network seats 2, 3, 4
// in joining order) and tells every seated client the roster. A connection that has not joined within
// kJoinTimeout of connecting is closed, and while the seats are free a new connection is always taken: when
// too many wait unjoined the oldest of them makes room. Silent or dribbling connections cannot keep the
// players out. When the game begins its engine deals; each
// deal goes to every client and closes the joining: connections that never joined are closed. During the
// game it is the engine's TableLink: its decisions (the person's and those of the computer players it runs
// for the free seats) go to every client, and each client's decisions are checked, passed to the other
// clients and applied to the engine. Chat lines are passed on the same way.
//
// Anything a seated client sends that does not fit the protocol or the game, and a seated client that
// disconnects before the game is over, ends the table: the other clients get the abort notice, every
// connection is closed and `peerLost` is emitted once. Nothing is emitted after close().
//
// Usage: construct the host, then the Engine with the host as its TableLink, then setEngine(); listen();
// startGame() when the person starts (at least one client joined); close() when the game ends or is left.

#include "engine/engine.h"
#include "lan_table.h"
#include "protocol.h"
#include "transport.h"

#include <QObject>
#include <chrono>
#include <memory>
#include <vector>

namespace vexlar::lan {

// How long a program that connected may take to send a join request the host accepts.
inline constexpr std::chrono::milliseconds kJoinTimeout{10000};

class LanHost : public QObject, public TableLink {
    Q_OBJECT
public:
    explicit LanHost(Transport& transport, QObject* parent = nullptr);
    ~LanHost() override;
    LanHost(const LanHost&) = delete;
    LanHost& operator=(const LanHost&) = delete;

    void setEngine(Engine* engine) { m_engine = engine; }
    // Another time allowed for joining (tests); it applies to connections made from now on.
    void setJoinTimeout(std::chrono::milliseconds timeout) { m_joinTimeout = timeout; }

    // Opens the table on `port` (1..65535, else "Incorrect Port!"). `playerName` gives the host's name on
    // the roster (its first four characters).
    std::optional<LanError> listen(int port, const QString& playerName);
    // The same on any free port (tests); port() tells which.
    std::optional<LanError> listenOnAnyPort(const QString& playerName);
    quint16 port() const;

    // The person starts the game: the engine gets the roster and the table setup and deals the first deal,
    // which closes the joining. False (and nothing happens) unless the table is seating and a client joined.
    bool startGame(const PlayerRecord& player);

    // Sends the person's chat line (its first 15 characters) to every client and returns the text as sent;
    // `chatLine` shows it too. Empty text, or no client: nothing is sent.
    QString sendChat(const QString& text);

    // Closes the listener and every connection, without reporting anything.
    void close();

    NetPhase phase() const { return m_phase; }
    int clientCount() const { return m_clientCount; }        // 0..3
    int netClientCount() const { return m_clientCount - 1; } // the game's NetClientCount: -1 before any join
    // The connections still open, seated or not.
    int openConnections() const { return int(m_peers.size()); }
    TableSetup tableSetup() const { return {TableMode::LanHost, 1, m_clientCount}; }
    // The roster by network seat, as it goes on the wire.
    const WireNames& wireNames() const { return m_names; }
    // The roster by this program's seats (the host's own name in seat 4).
    PerSeat<std::string> seatNames() const;

    // TableLink: the engine's decisions and deals.
    void broadcastToTable(const Action& action) override;
    void sendDeal(const DealMessage& deal) override;
    void remoteInputRejected(const std::string& reason) override;

signals:
    // A client took network seat `netSeat` (2, 3 or 4); the wait window shows it and enables its Ok.
    void clientJoined(int netSeat, const QString& name);
    // A chat line to show under network seat `netSeat`: a client's (`incoming`) or the person's own.
    void chatLine(int netSeat, const QString& text, bool incoming);
    void peerLost(const vexlar::lan::PeerLoss& loss);

private:
    struct Peer;

    std::optional<LanError> open(quint16 port, const QString& playerName);
    void accept(Connection* connection);
    void read(const std::shared_ptr<Peer>& peer, const QByteArray& bytes);
    void handle(const std::shared_ptr<Peer>& peer, const CutMessage& message);
    void handleJoin(const std::shared_ptr<Peer>& peer, const QByteArray& bytes);
    void handleAction(const std::shared_ptr<Peer>& peer, const QByteArray& bytes);
    void handleChat(const std::shared_ptr<Peer>& peer, const QByteArray& bytes);
    void peerClosed(const std::shared_ptr<Peer>& peer);
    // A seated client broke the table; a client that never joined is only dropped.
    void fault(const std::shared_ptr<Peer>& peer, PeerLoss::Cause cause, const QString& detail);
    void endTable(const PeerLoss& loss);
    void closeJoining();
    void drop(const std::shared_ptr<Peer>& peer);
    // Sends to every seated client but `exceptNetSeat`, in joining order.
    void sendToClients(const QByteArray& bytes, int exceptNetSeat = 0);
    bool gameComplete() const;

    Transport& m_transport;
    Engine* m_engine = nullptr;
    std::unique_ptr<Listener> m_listener;
    std::vector<std::shared_ptr<Peer>> m_peers; // every open connection, seated or not
    NetPhase m_phase = NetPhase::Idle;
    int m_clientCount = 0;
    WireNames m_names;
    bool m_holding = false; // a client's unit is being applied: own messages wait in m_held
    QList<QByteArray> m_held;
    int m_dealsSent = 0;
    int m_tricksCollected = 0; // in the current deal
    std::chrono::milliseconds m_joinTimeout = kJoinTimeout;
};

} // namespace vexlar::lan

#pragma once
// A program that joins a LAN table (network seats 2, 3 and 4).
//
// It connects to the host and sends its join request. The seat assignment tells it its network seat and
// the roster; it then starts its engine's game, which waits for the host's first deal, and reports
// `seated`. Roster updates follow while more clients join. The host's deals and the decisions of the other
// programs are checked and handed to the engine; the engine's decisions at this program (the person's) go
// to the host as its TableLink. Every program's names are turned so that this program sits at seat 4.
//
// Anything the host sends that does not fit the protocol or the game, its abort notice, and a host that
// disconnects before the game is over end the table: the connection is closed and `hostLost` is emitted
// once. A connection that cannot be made, or that the host closes before seating this program, is
// reported by `connectionFailed`. Nothing is emitted after close().

#include "engine/engine.h"
#include "lan_table.h"
#include "protocol.h"
#include "table_core.h"
#include "transport.h"

#include <QObject>
#include <QPointer>
#include <memory>

namespace vexlar::lan {

class LanClient : public QObject, public TableLink {
    Q_OBJECT
public:
    explicit LanClient(Transport& transport, QObject* parent = nullptr);
    ~LanClient() override;
    LanClient(const LanClient&) = delete;
    LanClient& operator=(const LanClient&) = delete;

    void setEngine(Engine* engine) { m_engine = engine; }

    // Starts connecting to the host at `address` and `port`; `player` joins under the first four
    // characters of his name and is the person of the engine's game. The address must have four groups of
    // one to three characters ("Incorrect IP-address!"), the port be 1..65535 ("Incorrect Port!").
    std::optional<LanError> connectToHost(const QString& address, int port, const PlayerRecord& player);

    // Sends the person's chat line (its first 15 characters) to the host and returns the text as sent;
    // `chatLine` shows it too. Nothing is sent before this program is seated, or for an empty text.
    QString sendChat(const QString& text);

    // Closes the connection without reporting anything (cancel, quit to the menu, the game's end).
    void close();

    NetPhase phase() const { return m_phase; }
    int netSeat() const { return m_netSeat; }
    // The game's NetClientCount as the host last told it: the number of clients minus one.
    int netClientCount() const { return m_netClientCount; }
    bool awaitingFirstDeal() const { return m_awaitingFirstDeal; }
    // The wait window shows "There are no accessible games" while this is set: from the start of
    // connecting (the host's answer closes the window) and after a failure.
    bool joinFailed() const { return m_joinFailed; }
    TableSetup tableSetup() const { return {TableMode::LanClient, m_netSeat, m_netClientCount + 1}; }
    // The roster by network seat, as the host sent it.
    const WireNames& wireNames() const { return m_names; }
    // The roster by this program's seats (its own name in seat 4).
    PerSeat<std::string> seatNames() const;

    // TableLink: the person's decisions.
    void broadcastToTable(const Action& action) override;
    void sendDeal(const DealMessage& deal) override;
    void remoteInputRejected(const std::string& reason) override;

signals:
    void connectionFailed(const QString& reason);
    // The host seated this program; the engine's game has started and waits for the first deal.
    void seated(int netSeat);
    // Another client joined; the engine has the new names.
    void rosterChanged(int netClientCount);
    // A chat line to show under network seat `netSeat`: another program's (`incoming`) or the person's own.
    void chatLine(int netSeat, const QString& text, bool incoming);
    void hostLost(const vexlar::lan::PeerLoss& loss);

private:
    void read(const QByteArray& bytes);
    void handle(const CutMessage& message);
    void handleSeatAssignment(const QByteArray& bytes);
    void handleRosterUpdate(const QByteArray& bytes);
    void handleDeal(const QByteArray& bytes);
    void handleAction(const QByteArray& bytes);
    void handleChat(const QByteArray& bytes);
    void connectionClosed();
    void fault(PeerLoss::Cause cause, const QString& detail);
    void releaseConnection();
    bool seatTaken(int netSeat) const { return netSeat == 1 || netSeat - 2 <= m_netClientCount; }
    bool gameComplete() const;

    Transport& m_transport;
    Engine* m_engine = nullptr;
    QPointer<Connection> m_connection;
    ConnectionBuffer m_buffer{Reader::Client};
    int m_generation = 0; // counts close(): a handler finding it changed stops
    PlayerRecord m_player;
    NetPhase m_phase = NetPhase::Idle;
    int m_netSeat = 2;
    int m_netClientCount = 0;
    bool m_awaitingFirstDeal = false;
    bool m_joinFailed = false;
    WireNames m_names;
    int m_dealsReceived = 0;
    int m_tricksCollected = 0; // in the current deal
};

} // namespace vexlar::lan

#pragma once
// The program's connection to its seat at an online tournament table (`CS`): one per program, owned by the
// game session. The lobby opens it once the tournament server gave a seat and its ticket; the game runs
// over it until the server ends the game ("e"), a seat leaves ("a") or a clock runs out ("T").
//
// Phases: Idle (no seat) -> Connecting (seat taken, TCP connecting) -> Connected ("connect" sent; the lobby
// stays open until the first deal message arrives, then the game plays) -> Finished (the game ended; the
// server closes the connection, which is then no loss).
//
// A failure before the game (the connection cannot be made, or the server closes it because the seat was
// freed) is kept for the lobby's one-second timer (takeConnectError); a connection lost during the game is
// reported at once (connectionLost).

#include "table_records.h"

#include <QObject>
#include <memory>

namespace vexlar::lan {
class Connection;
class Transport;
} // namespace vexlar::lan

namespace vexlar::tournament {

enum class TourPhase : quint8 { Idle = 0, Connecting = 1, Connected = 2, Finished = 10 };

class TableConnection : public QObject {
    Q_OBJECT
public:
    // TCP by default; tests may hand in another transport, which must outlive the connection.
    explicit TableConnection(QObject* parent = nullptr);
    explicit TableConnection(lan::Transport& transport, QObject* parent = nullptr);
    ~TableConnection() override;

    // Connects to address:port for (table, seat); once connected sends "connect"+seat+ticket: phase 1,
    // then 2.
    void open(const QString& address, quint16 port, int table, int seat, const QByteArray& ticket);
    void leave(); // sends "disA", closes; table, seat := 0, phase Idle
    void close(); // closes quietly; table, seat := 0, phase Idle

    int table() const { return m_table; }
    int seat() const { return m_seat; }
    TourPhase phase() const { return m_phase; }
    // Whether the game at the table has begun (the first deal message arrived since open()).
    bool inGame() const { return m_inGame; }
    bool takeConnectError(); // true once after a socket error (the lobby's one-second timer handles it)

    // The game has ended ("e", "a", "T" handled, or the own time ran out): later aborts and a closed
    // connection are no news any more. The connection stays open for what the server still sends.
    void finish();

    // Records of the own seat; nothing is sent unless connected.
    void sendAction(const Action& action);
    void sendChat(const QString& text);
    void sendNextDeal();
    void sendTimeOut();
    void sendTotals(const std::array<int, 4>& totals);

    // Pieces of the server's stream that were no record, since the program started.
    int droppedRecords() const { return m_dropped; }

signals:
    void firstDeal(); // the first deal message after taking a seat: the lobby closes, the game starts
    void recordReceived(const vexlar::tournament::TableRecord& record);
    void connectionLost(); // the connection broke or the server closed it during the game

private:
    void send(const QByteArray& payload);
    void onReceived(const QByteArray& read);
    void onConnectFailed();
    void onDisconnected();
    void drop();

    std::unique_ptr<lan::Transport> m_ownTransport;
    lan::Transport& m_transport;
    std::unique_ptr<lan::Connection> m_connection;
    RecordCutter m_cutter;
    QByteArray m_ticket;
    int m_table = 0;
    int m_seat = 0;
    TourPhase m_phase = TourPhase::Idle;
    bool m_inGame = false;
    bool m_connectError = false;
    int m_dropped = 0;
};

} // namespace vexlar::tournament

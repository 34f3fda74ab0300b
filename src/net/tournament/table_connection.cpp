/*
 * Keeps one connection, TCP or injected, to the seat's table and routes its events through four
 * lambdas into the phase machine. open() resets all per-seat state and connects. The connected
 * handler sends the framed "connect" payload, after which send() lets records through. Received
 * bytes are cut into records by RecordCutter, and the first Deal record raises firstDeal before it
 * is forwarded. A failure before the game sets m_connectError for takeConnectError, while a
 * disconnect during the game emits connectionLost. Every teardown, whether from close, open, a
 * failure, a disconnect or the destructor, goes through drop().
 */
#include "table_connection.h"

#include "net/lan/transport.h"

namespace vexlar::tournament {

TableConnection::TableConnection(QObject* parent)
    : QObject(parent)
    , m_ownTransport(std::make_unique<lan::TcpTransport>())
    , m_transport(*m_ownTransport) {}

TableConnection::TableConnection(lan::Transport& transport, QObject* parent)
    : QObject(parent)
    , m_transport(transport) {}

TableConnection::~TableConnection() {
    // drop() detaches the connection's signals, so none of the lambdas can run on a destroyed
    // object.
    drop();
}

void TableConnection::open(const QString& address, quint16 port, int table, int seat,
                           const QByteArray& ticket) {
    // The old connection's signals are detached first, so its late events cannot touch the new
    // seat's state.
    drop();
    m_table = table;
    m_seat = seat;
    m_ticket = ticket;
    m_phase = TourPhase::Connecting;
    m_inGame = false;
    m_connectError = false;
    // A fresh cutter throws away any partial record from the previous connection; m_dropped is
    // kept, so it counts since the program started.
    m_cutter = RecordCutter();
    m_connection = m_transport.connectTo(address, port);
    lan::Connection* c = m_connection.get();
    connect(c, &lan::Connection::connected, this, [this] {
        // If the phase moved on, for example through finish() while connecting, no "connect" is
        // sent.
        if (m_phase != TourPhase::Connecting)
            return;
        m_phase = TourPhase::Connected;
        m_connection->send(formatRecord(connectPayload(m_seat, m_ticket), m_seat));
    });
    connect(c, &lan::Connection::failed, this, [this] { onConnectFailed(); });
    connect(c, &lan::Connection::received, this, [this](const QByteArray& read) { onReceived(read); });
    connect(c, &lan::Connection::disconnected, this, [this] { onDisconnected(); });
}

void TableConnection::leave() {
    // The leave record goes out before the close; send() drops it silently if the connection is
    // still Connecting or has no seat.
    send(kLeavePayload);
    close();
}

void TableConnection::close() {
    drop();
    m_table = 0;
    m_seat = 0;
    m_phase = TourPhase::Idle;
    m_inGame = false;
}

bool TableConnection::takeConnectError() {
    // Returns the flag and clears it, so a second call returns false until the next failure.
    return std::exchange(m_connectError, false);
}

void TableConnection::finish() {
    if (m_phase != TourPhase::Idle)
        m_phase = TourPhase::Finished;
}

void TableConnection::sendAction(const Action& action) {
    send(actionPayload(action));
}

void TableConnection::sendChat(const QString& text) {
    // An empty payload, meaning the text gave nothing to send, sends nothing.
    if (const QByteArray payload = chatPayload(text); !payload.isEmpty())
        send(payload);
}

void TableConnection::sendNextDeal() {
    send(kNextDealPayload);
}

void TableConnection::sendTimeOut() {
    send(kTimeOutPayload);
}

void TableConnection::sendTotals(const std::array<int, 4>& totals) {
    send(totalsPayload(totals));
}

void TableConnection::send(const QByteArray& payload) {
    // A zero seat would frame the record with the digit '0'. Blocking Connecting keeps any record
    // from going out before "connect".
    if (m_connection && m_connection->isOpen() && m_phase != TourPhase::Connecting && m_seat != 0)
        m_connection->send(formatRecord(payload, m_seat));
}

void TableConnection::onReceived(const QByteArray& read) {
    const int droppedBefore = m_cutter.dropped();
    const QList<TableRecord> records = m_cutter.feed(read);
    // Only this read's increase is added, so m_dropped sums across connections.
    m_dropped += m_cutter.dropped() - droppedBefore;
    // A handler may close the connection (or open another); what is left of this read then goes with it.
    const lan::Connection* reading = m_connection.get();
    // Also false once drop() has nulled m_connection.
    const auto stillReading = [this, reading] { return m_connection.get() == reading && reading; };
    for (const TableRecord& record : records) {
        if (!stillReading())
            return;
        // Only the first Deal since open() sets m_inGame; later deals are only forwarded.
        if (record.kind == RecordKind::Deal && !m_inGame) {
            m_inGame = true;
            emit firstDeal();
            // The firstDeal handler may close or reopen the connection, so the check is repeated
            // before forwarding.
            if (!stillReading())
                return;
        }
        emit recordReceived(record);
    }
}

void TableConnection::onConnectFailed() {
    drop();
    // A failed connect goes straight to Idle; the lobby learns of it only through
    // takeConnectError().
    m_phase = TourPhase::Idle;
    m_connectError = true;
}

void TableConnection::onDisconnected() {
    drop();
    // Finished means the end was expected, and Idle means this side closed, so neither counts as a
    // loss.
    if (m_phase == TourPhase::Finished || m_phase == TourPhase::Idle)
        return;
    if (!m_inGame) {
        // The server freed the seat before the game (the ticket was not presented in time, an earlier seat
        // left): for the lobby, as a failed connection.
        m_phase = TourPhase::Idle;
        m_connectError = true;
        return;
    }
    emit connectionLost();
}

void TableConnection::drop() {
    if (!m_connection)
        return;
    // Removes every connection made to this object, so events still queued on the closing
    // connection reach no handler.
    m_connection->disconnect(this);
    m_connection->close();
    // Deleted later: drop() may run inside one of the connection's own signals.
    m_connection.release()->deleteLater();
}

} // namespace vexlar::tournament

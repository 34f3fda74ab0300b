#include "lan_host.h"

#include "i18n/phrase_rows.h"
#include "table_core.h"

#include <QPointer>
#include <QTimer>
#include <algorithm>

namespace vexlar::lan {
namespace {

// Programs that connected but have not sent a join request yet; a further one takes the place of the one
// that waited longest.
constexpr std::size_t kMaxWaitingConnections = 8;

} // namespace

struct LanHost::Peer {
    QPointer<Connection> connection;
    ConnectionBuffer buffer{Reader::Host};
    int netSeat = 0; // 0 until its join is accepted
    bool gone = false;
};

LanHost::LanHost(Transport& transport, QObject* parent)
    : QObject(parent)
    , m_transport(transport) {
    m_names.fill(kComputerName);
}

LanHost::~LanHost() {
    close();
}

std::optional<LanError> LanHost::listen(int port, const QString& playerName) {
    if (port < 1 || port > 65535)
        return LanError{LanError::Kind::IncorrectPort, phrase_row::incorrectPort, {}};
    return open(quint16(port), playerName);
}

std::optional<LanError> LanHost::listenOnAnyPort(const QString& playerName) {
    return open(0, playerName);
}

std::optional<LanError> LanHost::open(quint16 port, const QString& playerName) {
    close();
    auto listener = m_transport.createListener();
    if (!listener->listen(port))
        return LanError{LanError::Kind::ListenFailed, 0, listener->errorString()};
    connect(listener.get(), &Listener::newConnection, this, &LanHost::accept);
    m_listener = std::move(listener);
    m_phase = NetPhase::Joining;
    m_clientCount = 0;
    m_names.fill(kComputerName);
    m_names[0] = wireName(playerName);
    m_dealsSent = 0;
    m_tricksCollected = 0;
    return std::nullopt;
}

quint16 LanHost::port() const {
    return m_listener ? m_listener->port() : 0;
}

bool LanHost::startGame(const PlayerRecord& player) {
    if (m_phase != NetPhase::Joining || m_clientCount == 0 || !m_engine)
        return false;
    m_dealsSent = 0;
    m_tricksCollected = 0;
    m_engine->setSeatNames(seatNames());
    m_engine->startGame(tableSetup(), player); // its first deal closes the joining
    return true;
}

QString LanHost::sendChat(const QString& text) {
    const QByteArray wire = chatTextToWire(text);
    if (m_phase == NetPhase::Idle || m_clientCount == 0 || wire.isEmpty())
        return {};
    sendToClients(formatChatLine({1, wire}));
    const QString shown = fromWire(wire);
    emit chatLine(1, shown, false);
    return shown;
}

void LanHost::close() {
    m_phase = NetPhase::Idle;
    m_listener.reset();
    // The connections go later: close() may run inside one of their signals.
    for (const auto& peer : std::exchange(m_peers, {})) {
        peer->gone = true;
        if (Connection* c = peer->connection) {
            c->disconnect(this);
            c->close();
            c->deleteLater();
        }
    }
}

PerSeat<std::string> LanHost::seatNames() const {
    PerSeat<std::string> names;
    for (int net = 1; net <= kSeatCount; ++net)
        names[hostSeatOfNetSeat(net)] = fromWire(m_names[std::size_t(net - 1)]).toStdString();
    return names;
}

// ---------------------------------------------------------------------------------------------------------
// The engine's side

void LanHost::broadcastToTable(const Action& action) {
    if (m_phase != NetPhase::Playing)
        return;
    if (action.kind == ActionKind::Collect)
        ++m_tricksCollected;
    sendToClients(QByteArray::fromStdString(formatActionUnit({action, 1})));
}

void LanHost::sendDeal(const DealMessage& deal) {
    if (m_phase == NetPhase::Idle)
        return;
    if (m_phase == NetPhase::Joining)
        closeJoining();
    ++m_dealsSent;
    m_tricksCollected = 0;
    sendToClients(QByteArray::fromStdString(formatDealMessage(deal)));
}

void LanHost::remoteInputRejected(const std::string& reason) {
    // A client's decision that had to wait while the table was busy did not fit when its turn came. Which
    // client sent it is no longer known; the table ends all the same.
    if (m_phase != NetPhase::Idle && !gameComplete())
        endTable({PeerLoss::Cause::InvalidMessage, 0, QString::fromStdString(reason)});
}

bool LanHost::gameComplete() const {
    return m_dealsSent == kDealsPerGame && m_tricksCollected == cardsInDeal(kDealsPerGame);
}

// ---------------------------------------------------------------------------------------------------------
// Connections

void LanHost::accept(Connection* connection) {
    connection->setParent(this);
    if (m_phase != NetPhase::Joining) {
        connection->close();
        connection->deleteLater();
        return;
    }
    const auto waiting =
        std::count_if(m_peers.begin(), m_peers.end(), [](const auto& p) { return !p->netSeat; });
    if (std::size_t(waiting) >= kMaxWaitingConnections) {
        // m_peers keeps the connections in the order they came.
        const auto oldest =
            *std::find_if(m_peers.begin(), m_peers.end(), [](const auto& p) { return !p->netSeat; });
        drop(oldest);
    }
    auto peer = std::make_shared<Peer>();
    peer->connection = connection;
    m_peers.push_back(peer);
    const std::weak_ptr<Peer> weak = peer;
    // The time to join runs from the connection, whatever arrives meanwhile.
    QTimer::singleShot(m_joinTimeout, this, [this, weak] {
        if (const auto p = weak.lock(); p && !p->gone && p->netSeat == 0)
            drop(p);
    });
    connect(connection, &Connection::received, this, [this, weak](const QByteArray& bytes) {
        if (const auto p = weak.lock())
            read(p, bytes);
    });
    connect(connection, &Connection::disconnected, this, [this, weak] {
        if (const auto p = weak.lock())
            peerClosed(p);
    });
}

void LanHost::read(const std::shared_ptr<Peer>& peer, const QByteArray& bytes) {
    if (peer->gone)
        return;
    const auto outcome = peer->buffer.take(
        bytes, [&](const CutMessage& message) { handle(peer, message); }, [&] { return peer->gone; });
    if (outcome == ConnectionBuffer::Outcome::Invalid)
        fault(peer, PeerLoss::Cause::InvalidMessage, peer->buffer.error());
}

void LanHost::handle(const std::shared_ptr<Peer>& peer, const CutMessage& message) {
    if (peer->netSeat == 0) {
        // A program that has not joined is answered only when it joins.
        if (message.kind == MessageKind::JoinRequest)
            handleJoin(peer, message.bytes);
        return;
    }
    switch (message.kind) {
    case MessageKind::ActionUnit:
        handleAction(peer, message.bytes);
        return;
    case MessageKind::Chat:
        handleChat(peer, message.bytes);
        return;
    case MessageKind::JoinRequest: // it has its seat
    case MessageKind::Abort:       // only the host aborts
        return;
    case MessageKind::SeatAssignment:
    case MessageKind::RosterUpdate:
    case MessageKind::Deal:
        break;
    }
    fault(peer, PeerLoss::Cause::InvalidMessage,
          QStringLiteral("a %1 sent to the host").arg(QLatin1String(messageKindName(message.kind))));
}

void LanHost::handleJoin(const std::shared_ptr<Peer>& peer, const QByteArray& bytes) {
    const auto join = parseJoinRequest(bytes);
    // Another game's request, a join after the first deal or a fourth client: no answer.
    if (!std::holds_alternative<JoinRequest>(join) || m_phase != NetPhase::Joining ||
        m_clientCount >= kMaxClients)
        return;
    ++m_clientCount;
    const int netSeat = m_clientCount + 1;
    peer->netSeat = netSeat;
    m_names[std::size_t(netSeat - 1)] = std::get<JoinRequest>(join).name;
    if (peer->connection)
        peer->connection->send(formatSeatAssignment({netSeat, m_names}));
    // The clients seated before learn the new roster, the latest of them first.
    const QByteArray roster = formatRosterUpdate({m_clientCount - 1, m_names});
    for (int earlier = netSeat - 1; earlier >= 2; --earlier)
        for (const auto& p : m_peers)
            if (p->netSeat == earlier && p->connection)
                p->connection->send(roster);
    emit clientJoined(netSeat, fromWire(m_names[std::size_t(netSeat - 1)]));
}

void LanHost::handleAction(const std::shared_ptr<Peer>& peer, const QByteArray& bytes) {
    const auto parsed = parseActionUnit(bytes.toStdString());
    if (const auto* error = std::get_if<WireError>(&parsed))
        return fault(peer, PeerLoss::Cause::InvalidMessage, QString::fromStdString(error->message));
    const ActionUnit unit = std::get<ActionUnit>(parsed);
    const auto refuse = [&](const QString& why) { fault(peer, PeerLoss::Cause::InvalidMessage, why); };

    if (unit.senderSeat != peer->netSeat)
        return refuse(QStringLiteral("network seat %1 sent an action unit of seat %2")
                          .arg(peer->netSeat)
                          .arg(unit.senderSeat));
    if (m_phase != NetPhase::Playing || !m_engine || !m_engine->state().gameActive)
        return refuse(QStringLiteral("an action unit before the game began"));
    if (unit.action.kind == ActionKind::Begin || unit.action.kind == ActionKind::Collect)
        return refuse(QStringLiteral("only the host begins deals and collects tricks"));
    if (actsOutOfTurn(*m_engine, 1, m_clientCount, unit.action, peer->netSeat))
        return refuse(QStringLiteral("network seat %1 acted out of turn").arg(peer->netSeat));
    // The other clients must see the unit before anything this program decides after it. A unit the engine
    // takes at once is passed on once it is known to fit, ahead of whatever the engine sent meanwhile; a unit
    // that has to wait for the engine is passed on now, in its place in the engine's queue.
    if (m_engine->isBusy()) {
        sendToClients(bytes, peer->netSeat);
        m_engine->remoteAction(unit.action);
        return;
    }
    m_holding = true;
    const InputResult result = m_engine->remoteAction(unit.action);
    m_holding = false;
    const QList<QByteArray> held = std::exchange(m_held, {});
    if (result.status == InputStatus::Rejected)
        return refuse(QString::fromStdString(result.reason));
    sendToClients(bytes, peer->netSeat);
    for (const QByteArray& own : held)
        sendToClients(own);
}

void LanHost::handleChat(const std::shared_ptr<Peer>& peer, const QByteArray& bytes) {
    const auto parsed = parseChatLine(bytes);
    if (const auto* error = std::get_if<WireError>(&parsed))
        return fault(peer, PeerLoss::Cause::InvalidMessage, QString::fromStdString(error->message));
    const ChatLine& line = std::get<ChatLine>(parsed);
    if (line.netSeat != peer->netSeat)
        return fault(peer, PeerLoss::Cause::InvalidMessage,
                     QStringLiteral("network seat %1 sent a chat line of seat %2")
                         .arg(peer->netSeat)
                         .arg(line.netSeat));
    sendToClients(bytes, peer->netSeat);
    emit chatLine(line.netSeat, fromWire(line.text), true);
}

void LanHost::peerClosed(const std::shared_ptr<Peer>& peer) {
    fault(peer, PeerLoss::Cause::Disconnected, QStringLiteral("its connection closed"));
}

void LanHost::fault(const std::shared_ptr<Peer>& peer, PeerLoss::Cause cause, const QString& detail) {
    if (peer->gone)
        return;
    // A program that never joined, or a client once the game is over, simply goes.
    if (peer->netSeat == 0 || gameComplete()) {
        drop(peer);
        return;
    }
    endTable({cause, peer->netSeat, detail});
}

void LanHost::endTable(const PeerLoss& loss) {
    if (m_phase == NetPhase::Idle)
        return;
    sendToClients(kAbortNotice, loss.netSeat);
    close();
    emit peerLost(loss);
}

void LanHost::closeJoining() {
    m_phase = NetPhase::Playing;
    m_listener.reset();
    const auto waiting = m_peers; // drop() changes the list
    for (const auto& peer : waiting)
        if (peer->netSeat == 0)
            drop(peer);
}

void LanHost::drop(const std::shared_ptr<Peer>& peer) {
    peer->gone = true;
    if (Connection* c = peer->connection) {
        c->disconnect(this);
        c->close();
        c->deleteLater();
    }
    std::erase(m_peers, peer);
}

void LanHost::sendToClients(const QByteArray& bytes, int exceptNetSeat) {
    if (m_holding) {
        m_held.append(bytes); // only this program's own messages are sent while a unit is applied
        return;
    }
    for (int net = 2; net <= kSeatCount; ++net) {
        if (net == exceptNetSeat)
            continue;
        for (const auto& peer : m_peers)
            if (peer->netSeat == net && !peer->gone && peer->connection)
                peer->connection->send(bytes);
    }
}

} // namespace vexlar::lan

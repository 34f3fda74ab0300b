#include "lan_client.h"

#include "i18n/phrase_rows.h"

namespace vexlar::lan {

LanClient::LanClient(Transport& transport, QObject* parent)
    : QObject(parent)
    , m_transport(transport) {
    m_names.fill(kComputerName);
}

LanClient::~LanClient() {
    close();
}

std::optional<LanError> LanClient::connectToHost(const QString& address, int port,
                                                 const PlayerRecord& player) {
    if (auto error = checkAddress(address))
        return error;
    if (port < 1 || port > 65535)
        return LanError{LanError::Kind::IncorrectPort, phrase_row::incorrectPort, {}};
    close();
    m_player = player;
    m_phase = NetPhase::Joining;
    m_netSeat = 2;
    m_netClientCount = 0;
    m_awaitingFirstDeal = true;
    m_joinFailed = true;
    m_names.fill(kComputerName);
    m_dealsReceived = 0;
    m_tricksCollected = 0;
    m_buffer.restart();

    Connection* connection = m_transport.connectTo(address, quint16(port)).release();
    connection->setParent(this);
    m_connection = connection;
    connect(connection, &Connection::connected, this, [this] {
        if (m_phase == NetPhase::Joining && m_connection)
            m_connection->send(formatJoinRequest(wireName(QString::fromStdString(m_player.name))));
    });
    connect(connection, &Connection::failed, this, [this](const QString& reason) {
        m_joinFailed = true;
        releaseConnection();
        emit connectionFailed(reason);
    });
    connect(connection, &Connection::received, this, &LanClient::read);
    connect(connection, &Connection::disconnected, this, &LanClient::connectionClosed);
    return std::nullopt;
}

QString LanClient::sendChat(const QString& text) {
    const QByteArray wire = chatTextToWire(text);
    if ((m_phase != NetPhase::Seated && m_phase != NetPhase::Playing) || !m_connection || wire.isEmpty())
        return {};
    m_connection->send(formatChatLine({m_netSeat, wire}));
    const QString shown = fromWire(wire);
    emit chatLine(m_netSeat, shown, false);
    return shown;
}

void LanClient::close() {
    m_phase = NetPhase::Idle;
    ++m_generation;
    m_buffer.restart();
    releaseConnection();
}

void LanClient::releaseConnection() {
    if (Connection* c = m_connection) {
        c->disconnect(this);
        c->close();
        c->deleteLater(); // this may run inside one of its signals
    }
    m_connection = nullptr;
}

PerSeat<std::string> LanClient::seatNames() const {
    PerSeat<std::string> names;
    for (int net = 1; net <= kSeatCount; ++net)
        names[localSeatOfNetSeat(m_netSeat, net)] = fromWire(m_names[std::size_t(net - 1)]).toStdString();
    return names;
}

bool LanClient::gameComplete() const {
    return m_dealsReceived == kDealsPerGame && m_tricksCollected == cardsInDeal(kDealsPerGame);
}

// ---------------------------------------------------------------------------------------------------------
// The engine's side

void LanClient::broadcastToTable(const Action& action) {
    if (m_phase == NetPhase::Playing && m_connection)
        m_connection->send(QByteArray::fromStdString(formatActionUnit({action, m_netSeat})));
}

void LanClient::sendDeal(const DealMessage& /*deal*/) {
    // Only the host deals.
}

void LanClient::remoteInputRejected(const std::string& reason) {
    fault(PeerLoss::Cause::InvalidMessage, QString::fromStdString(reason));
}

// ---------------------------------------------------------------------------------------------------------
// Reading

void LanClient::read(const QByteArray& bytes) {
    if (m_phase == NetPhase::Idle)
        return;
    const int generation = m_generation;
    const auto outcome = m_buffer.take(
        bytes, [this](const CutMessage& message) { handle(message); },
        [&] { return generation != m_generation; });
    if (outcome == ConnectionBuffer::Outcome::Invalid)
        fault(PeerLoss::Cause::InvalidMessage, m_buffer.error());
}

void LanClient::handle(const CutMessage& message) {
    switch (message.kind) {
    case MessageKind::SeatAssignment:
        return handleSeatAssignment(message.bytes);
    case MessageKind::RosterUpdate:
        return handleRosterUpdate(message.bytes);
    case MessageKind::Deal:
        return handleDeal(message.bytes);
    case MessageKind::ActionUnit:
        return handleAction(message.bytes);
    case MessageKind::Chat:
        return handleChat(message.bytes);
    case MessageKind::Abort:
        return fault(PeerLoss::Cause::Aborted, QStringLiteral("the host ended the game"));
    case MessageKind::JoinRequest:
        break;
    }
    fault(PeerLoss::Cause::InvalidMessage, QStringLiteral("a join request sent to a client"));
}

void LanClient::handleSeatAssignment(const QByteArray& bytes) {
    if (m_phase != NetPhase::Joining)
        return fault(PeerLoss::Cause::InvalidMessage, QStringLiteral("a second seat assignment"));
    const auto parsed = parseSeatAssignment(bytes);
    if (const auto* error = std::get_if<WireError>(&parsed))
        return fault(PeerLoss::Cause::InvalidMessage, QString::fromStdString(error->message));
    const SeatAssignment& assignment = std::get<SeatAssignment>(parsed);
    m_netSeat = assignment.netSeat;
    m_netClientCount = m_netSeat - 2;
    m_names = assignment.names;
    m_phase = NetPhase::Seated;
    // The game starts now and waits for the host's first deal, which may be in this very read.
    if (m_engine) {
        m_engine->setSeatNames(seatNames());
        m_engine->startGame(tableSetup(), m_player);
    }
    emit seated(m_netSeat);
}

void LanClient::handleRosterUpdate(const QByteArray& bytes) {
    if (m_phase != NetPhase::Seated)
        return fault(PeerLoss::Cause::InvalidMessage, QStringLiteral("a roster update outside the joining"));
    const auto parsed = parseRosterUpdate(bytes);
    if (const auto* error = std::get_if<WireError>(&parsed))
        return fault(PeerLoss::Cause::InvalidMessage, QString::fromStdString(error->message));
    const RosterUpdate& update = std::get<RosterUpdate>(parsed);
    // Only a client that joined earlier hears of a later one, and each join once.
    if (update.netClientCount <= m_netClientCount || update.netClientCount < m_netSeat - 1)
        return fault(PeerLoss::Cause::InvalidMessage,
                     QStringLiteral("a roster update for %1 clients at network seat %2")
                         .arg(update.netClientCount + 1)
                         .arg(m_netSeat));
    m_netClientCount = update.netClientCount;
    m_names = update.names;
    if (m_engine)
        m_engine->setSeatNames(seatNames());
    emit rosterChanged(m_netClientCount);
}

void LanClient::handleDeal(const QByteArray& bytes) {
    if (m_phase != NetPhase::Seated && m_phase != NetPhase::Playing)
        return fault(PeerLoss::Cause::InvalidMessage, QStringLiteral("a deal before the seat assignment"));
    const auto parsed = parseDealMessage(bytes.toStdString());
    if (const auto* error = std::get_if<WireError>(&parsed))
        return fault(PeerLoss::Cause::InvalidMessage, QString::fromStdString(error->message));
    m_phase = NetPhase::Playing;
    m_awaitingFirstDeal = false;
    ++m_dealsReceived;
    m_tricksCollected = 0;
    if (m_engine) {
        const InputResult result = m_engine->remoteDeal(std::get<DealMessage>(parsed));
        if (result.status == InputStatus::Rejected)
            fault(PeerLoss::Cause::InvalidMessage, QString::fromStdString(result.reason));
    }
}

void LanClient::handleAction(const QByteArray& bytes) {
    if (m_phase != NetPhase::Playing)
        return fault(PeerLoss::Cause::InvalidMessage, QStringLiteral("an action unit before the first deal"));
    const auto parsed = parseActionUnit(bytes.toStdString());
    if (const auto* error = std::get_if<WireError>(&parsed))
        return fault(PeerLoss::Cause::InvalidMessage, QString::fromStdString(error->message));
    const ActionUnit unit = std::get<ActionUnit>(parsed);
    const auto refuse = [&](const QString& why) { fault(PeerLoss::Cause::InvalidMessage, why); };

    const int sender = unit.senderSeat;
    if (sender == m_netSeat || !seatTaken(sender))
        return refuse(QStringLiteral("an action unit of network seat %1").arg(sender));
    const bool tableCommand =
        unit.action.kind == ActionKind::Begin || unit.action.kind == ActionKind::Collect;
    if (tableCommand && sender != 1)
        return refuse(QStringLiteral("network seat %1 began a deal or collected a trick").arg(sender));
    if (m_engine && actsOutOfTurn(*m_engine, m_netSeat, m_netClientCount + 1, unit.action, sender))
        return refuse(QStringLiteral("network seat %1 acted out of turn").arg(sender));
    if (unit.action.kind == ActionKind::Collect)
        ++m_tricksCollected;
    if (m_engine) {
        const InputResult result = m_engine->remoteAction(unit.action);
        if (result.status == InputStatus::Rejected)
            refuse(QString::fromStdString(result.reason));
    }
}

void LanClient::handleChat(const QByteArray& bytes) {
    if (m_phase != NetPhase::Seated && m_phase != NetPhase::Playing)
        return fault(PeerLoss::Cause::InvalidMessage,
                     QStringLiteral("a chat line before the seat assignment"));
    const auto parsed = parseChatLine(bytes);
    if (const auto* error = std::get_if<WireError>(&parsed))
        return fault(PeerLoss::Cause::InvalidMessage, QString::fromStdString(error->message));
    const ChatLine& line = std::get<ChatLine>(parsed);
    if (line.netSeat == m_netSeat || !seatTaken(line.netSeat))
        return fault(PeerLoss::Cause::InvalidMessage,
                     QStringLiteral("a chat line of network seat %1").arg(line.netSeat));
    emit chatLine(line.netSeat, fromWire(line.text), true);
}

// ---------------------------------------------------------------------------------------------------------
// Failures

void LanClient::connectionClosed() {
    fault(PeerLoss::Cause::Disconnected, QStringLiteral("the host's connection closed"));
}

void LanClient::fault(PeerLoss::Cause cause, const QString& detail) {
    switch (m_phase) {
    case NetPhase::Idle:
        return;
    case NetPhase::Joining:
        // No table yet: whatever answered is no game this program can join.
        m_joinFailed = true;
        ++m_generation;
        m_buffer.restart();
        releaseConnection();
        emit connectionFailed(detail);
        return;
    case NetPhase::Seated:
    case NetPhase::Playing:
        break;
    }
    const bool quiet = gameComplete(); // the game is over: the host closing then is no interruption
    close();
    if (!quiet)
        emit hostLost({cause, 1, detail});
}

} // namespace vexlar::lan

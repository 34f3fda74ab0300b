/*
 * Links the engine to the program-wide tournament table connection for one online game. open
 * attaches it as the engine's link and subscribes to the connection's records. Server records flow
 * into received, which hands deals and other seats' actions to the engine. The engine's own
 * decisions flow back through broadcastToTable, sendNextDeal and sendGameTotals. Tournament seats
 * 1..kSeatCount are mapped to engine seats relative to the own seat. Every way the game stops
 * funnels into end, which uses m_ended and m_endedOnTime to report each ending once.
 */
#include "app/session/online_table.h"

#include "net/lan/protocol.h"

#include <QDebug>

namespace vexlar {

OnlineTable::OnlineTable(tournament::TableConnection& connection)
    : m_connection(connection) {}

OnlineTable::~OnlineTable() {
    // The connection outlives this table, so its signals to this object are cut here as well as in
    // close.
    m_connection.disconnect(this);
}

std::optional<QString> OnlineTable::open(Engine& engine, const PlayerRecord& player) {
    // A connection without a seat, or not in a game, refuses before anything is linked.
    if (m_connection.seat() == 0 || !m_connection.inGame())
        return QStringLiteral("no seat at an online table");
    m_engine = &engine;
    m_seat = m_connection.seat();
    engine.setLink(this);
    connect(&m_connection, &tournament::TableConnection::recordReceived, this, &OnlineTable::received);
    connect(&m_connection, &tournament::TableConnection::connectionLost, this,
            [this] { end(OnlineEnd::Kind::ConnectionLost, 0); });
    // Until the server tells the names, the others show their tournament seats.
    QStringList names;
    // With own seat 2 and name "Ann" the list is {"1", "Ann", "3", "4"}.
    for (int t = 1; t <= kSeatCount; ++t)
        names << (t == m_seat ? QString::fromStdString(player.name) : QString::number(t));
    m_names = names;
    return std::nullopt;
}

void OnlineTable::close() {
    m_connection.disconnect(this);
    m_connection.close();
    m_clock.stop();
    // The link is cleared only if it is still this table, so a newer link is left in place.
    if (m_engine && m_engine->link() == this)
        m_engine->setLink(nullptr);
    m_engine = nullptr;
}

bool OnlineTable::chatAllowed() const {
    return m_engine && !m_ended && m_connection.phase() == tournament::TourPhase::Connected;
}

void OnlineTable::sendChat(const QString& text) {
    const QByteArray payload = tournament::chatPayload(text);
    // A chat that cannot be sent, or whose payload is empty, is dropped silently with no local
    // echo.
    if (!chatAllowed() || payload.isEmpty())
        return;
    m_connection.sendChat(text);
    // The local echo is built from the payload past its first byte, as the wire would carry it,
    // and is marked as outgoing.
    emit chatLine(m_seat, lan::fromWire(payload.mid(1)), false);
}

void OnlineTable::setNames(const QStringList& names) {
    // A roster of the wrong size, or one arriving before open, is ignored.
    if (names.size() != kSeatCount || !m_engine)
        return;
    m_names = names;
    PerSeat<std::string> bySeat;
    for (int t = 1; t <= kSeatCount; ++t)
        bySeat[seatOf(t)] = names[t - 1].toStdString();
    m_engine->setSeatNames(bySeat);
}

Seat OnlineTable::seatOf(int tourSeat) const {
    return seatOfTourSeat(m_seat, tourSeat);
}

void OnlineTable::followClock() {
    if (m_engine)
        m_clock.follow(m_engine->state(), seatOf(1));
}

tournament::TourClock::Tick OnlineTable::clockSecond() {
    followClock();
    const tournament::TourClock::Tick tick = m_clock.tick();
    // An own time-out is reported to the server once; after any end the clock's verdict is only
    // returned.
    if (tick.ownTimeOut && !m_ended) {
        m_connection.sendTimeOut();
        end(OnlineEnd::Kind::OwnTimeOut, m_seat);
    }
    return tick;
}

// ---------------------------------------------------------------------------------------------------------
// The engine's decisions go to the server

void OnlineTable::broadcastToTable(const Action& action) {
    if (!m_ended)
        m_connection.sendAction(action);
}

void OnlineTable::sendNextDeal() {
    if (!m_ended)
        m_connection.sendNextDeal();
}

void OnlineTable::sendGameTotals(const PerSeat<int>& totals) {
    // Engine seats are turned back into tournament order, so index 0 holds tournament seat 1.
    std::array<int, 4> byTourSeat{};
    for (int t = 1; t <= kSeatCount; ++t)
        byTourSeat[std::size_t(t - 1)] = totals[seatOf(t)];
    m_connection.sendTotals(byTourSeat);
}

void OnlineTable::remoteInputRejected(const std::string& reason) {
    qWarning("Online table: a record from the server was refused: %s", reason.c_str());
}

// ---------------------------------------------------------------------------------------------------------
// The server's records

void OnlineTable::received(const tournament::TableRecord& record) {
    using tournament::RecordKind;
    if (!m_engine)
        return;
    switch (record.kind) {
    case RecordKind::Deal:
        if (!m_ended)
            m_engine->remoteDeal(record.deal);
        return;
    case RecordKind::Action:
        // The server relays the others' decisions; the own come from this program.
        if (!m_ended && record.seat != m_seat)
            m_engine->remoteAction(record.action);
        return;
    case RecordKind::Chat:
        if (record.seat != m_seat)
            emit chatLine(record.seat, record.chatText, true);
        return;
    case RecordKind::End:
        end(OnlineEnd::Kind::Normal, 0);
        return;
    case RecordKind::Left:
        // Once the game is over (or the own connection went), a leaving seat is no news.
        if (m_connection.phase() != tournament::TourPhase::Finished)
            end(OnlineEnd::Kind::Left, record.seat);
        return;
    case RecordKind::TimeOut:
        // A time-out names its seat, which decides whether this program or another one ran out of
        // time.
        end(record.seat == m_seat ? OnlineEnd::Kind::OwnTimeOut : OnlineEnd::Kind::TimedOut, record.seat);
        return;
    }
}

// The game is over for this program; each way of ending is told once. A time-out after another end is
// still told (the server's decision on who lost), but not the own one twice.
void OnlineTable::end(OnlineEnd::Kind kind, int tourSeat) {
    if (!m_engine)
        return;
    // After a Left end, a TimedOut still passes, because m_endedOnTime is false, and sets it; a
    // second time-out then returns here.
    const bool timeOut = kind == OnlineEnd::Kind::TimedOut || kind == OnlineEnd::Kind::OwnTimeOut;
    if (m_ended && !(timeOut && !m_endedOnTime))
        return;
    m_ended = true;
    m_endedOnTime = m_endedOnTime || timeOut;
    m_clock.stop();
    m_connection.finish();
    OnlineEnd out;
    out.kind = kind;
    if (tourSeat >= 1 && tourSeat <= kSeatCount)
        out.name = m_names.value(tourSeat - 1);
    // A normal end keeps the connection for the totals the engine sends; every other end closes it
    // before the engine ends the game.
    if (kind == OnlineEnd::Kind::Normal) {
        m_engine->endOnlineGame(false);
    } else {
        m_connection.close();
        m_engine->endOnlineGame(true);
    }
    emit onlineEnded(out);
}

} // namespace vexlar

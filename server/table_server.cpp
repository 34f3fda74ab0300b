/*
 * Runs the TCP side of every tournament table. accept collects connections and readRecords cuts
 * each stream into 50-byte records. handleRecord sends a connection's first record to
 * handleConnect and every later one to handlePayload, which relays an action only after the
 * Referee accepts it. Once TourSeats reports all four tickets presented, startGame creates a
 * referee and dealNext deals, while restartClock keeps one single-shot clock for the seat whose
 * turn it is. Every way a game can end goes through endGame, which stores results, frees the seats
 * and closes every connection; a Connection dies in close (or stop), so no caller touches it after
 * close.
 */
#include "server/table_server.h"

#include "engine/deal.h"
#include "engine/wire.h"
#include "server/tour_records.h"

#include <QDateTime>
#include <QPointer>
#include <QRandomGenerator>
#include <QTcpServer>
#include <QTcpSocket>
#include <cstdio>

namespace vexlar::service {

namespace {

// 49 bytes: a record without its trailing seat digit.
constexpr qsizetype kPayloadSize = TableServer::kRecordSize - 1;
// The length of newTourTicket's result: 16 random bytes written as hex.
constexpr qsizetype kTicketSize = 32;
constexpr qsizetype kMaxChat = 40;

// Only the senders' seats 1..4; the server's own "e" records carry '0' instead.
bool isSeatDigit(char c) {
    return c >= '1' && c <= '4';
}

// The payload of a record: the bytes before the "#" padding. A record whose padding holds anything but "#"
// is no record.
std::optional<QByteArray> payloadOf(const QByteArray& record) {
    // Example: "hbegin" followed by 43 '#' gives "hbegin", while "ab#c" followed by '#' gives
    // nullopt. A body with no '#' is a payload of all 49 bytes.
    const QByteArray body = record.left(kPayloadSize);
    const qsizetype hash = body.indexOf('#');
    if (hash < 0)
        return body;
    for (qsizetype i = hash; i < body.size(); ++i)
        if (body[i] != '#')
            return std::nullopt;
    return body.left(hash);
}

std::optional<Action> actionOf(const QByteArray& payload) {
    // Accepts only a single digit that ends the payload: "htake7" gives 7, while "htake12" and
    // "htake" give nothing.
    const auto digit = [&](qsizetype at) -> std::optional<int> {
        if (payload.size() != at + 1 || payload[at] < '0' || payload[at] > '9')
            return std::nullopt;
        return payload[at] - '0';
    };
    if (payload == "hbegin")
        return Action{ActionKind::Begin, 0};
    if (payload == "hslits")
        return Action{ActionKind::Collect, 0};
    if (payload.startsWith("htake"))
        if (const auto d = digit(5))
            return Action{ActionKind::Order, *d};
    if (payload.startsWith("hhods"))
        if (const auto d = digit(5))
            return Action{ActionKind::Move, *d};
    return std::nullopt;
}

// The host's "o": four totals right-aligned in five characters each (a longer number is written whole, so
// the fields are read by their blanks when the payload is longer than 21).
std::optional<std::array<int, 4>> totalsOf(const QByteArray& payload) {
    if (!payload.startsWith('o'))
        return std::nullopt;
    const QByteArray rest = payload.mid(1);
    QList<QByteArray> fields;
    // Exactly 20 characters are read as four fixed five-wide fields, for example "   12  -30  100
    // 0" gives 12, -30, 100, 0. Any other length is split on blanks, so "123456 7 8 9" still gives
    // four fields.
    if (rest.size() == 20)
        for (int i = 0; i < 4; ++i)
            fields << rest.mid(i * 5, 5).trimmed();
    else
        fields = rest.simplified().split(' ');
    if (fields.size() != 4)
        return std::nullopt;
    std::array<int, 4> totals{};
    for (int i = 0; i < 4; ++i) {
        bool ok = false;
        totals[std::size_t(i)] = fields[i].toInt(&ok);
        // A '+' sign is refused even though toInt would accept it.
        if (!ok || fields[i].contains('+'))
            return std::nullopt;
    }
    return totals;
}

} // namespace

// Example: payload "e" with '0' gives 'e', then 48 '#', then '0'. A payload longer than 49 bytes
// is cut.
QByteArray tourRecord(const QByteArray& payload, char seatDigit) {
    QByteArray record = payload.left(kPayloadSize);
    record.append(kPayloadSize - record.size(), '#');
    record.append(seatDigit);
    return record;
}

// Owned by its Table through a unique_ptr. The signal lambdas hold raw pointers to it, so it must
// be freed only through close or stop.
struct TableServer::Connection {
    QTcpSocket* socket = nullptr;
    int seat = 0; // 0 until the ticket was presented
    QByteArray ticket;
    // Bytes received that do not yet make a whole record.
    QByteArray buffer;
    // Dropped records of this connection, compared with maxStrikes.
    int strikes = 0;
    QTimer firstRecord;
};

// Heap-allocated and never moved, so the lambdas made in start can keep a reference to it.
struct TableServer::Table {
    int number = 0;
    QTcpServer* server = nullptr;
    std::vector<std::unique_ptr<Connection>> connections;
    std::unique_ptr<Referee> referee; // while the game runs
    // Seeded with 0 here; startGame reseeds it from the system generator for each game.
    Random random{0};
    QTimer clock;
    QTimer endWait;
    // The seat the clock runs for. The timeout lambda reads it when the clock fires, so
    // restartClock must set it before starting the clock.
    int clockSeat = 0;
    int dropped = 0;
    int mismatches = 0;
    int ended = 0;
};

TableServer::TableServer(TourSeats& seats, Storage& storage, TableServerConfig config, QObject* parent)
    : QObject(parent)
    , m_seats(seats)
    , m_storage(storage)
    , m_config(config) {
    // Leaving through the HTTP script arrives on an HTTP thread: it is carried over to this one.
    QPointer<TableServer> self(this);
    // Checking the QPointer inside the queued call skips it if the server was destroyed before the
    // call runs.
    m_seats.setListener([self](const TourSeats::Change& change) {
        QMetaObject::invokeMethod(
            self.data(),
            [self, change] {
                if (self)
                    self->seatsChanged(change);
            },
            Qt::QueuedConnection);
    });
}

TableServer::~TableServer() {
    // The callback is removed first so TourSeats no longer holds one for this object.
    m_seats.setListener({});
    stop();
}

bool TableServer::start(const QHostAddress& address, quint16 basePort, QString* error) {
    // A second start first tears down any tables from an earlier one.
    stop();
    // Example: base port 65530 needs ports up to 65540, so it is refused.
    if (int(basePort) + kTourTables > 65535) {
        *error = QStringLiteral("the tables' base port %1 leaves no room for ten tables").arg(basePort);
        return false;
    }
    for (int t = 1; t <= kTourTables; ++t) {
        auto table = std::make_unique<Table>();
        Table& tb = *table;
        tb.number = t;
        tb.server = new QTcpServer(this);
        const quint16 port = quint16(basePort + t);
        if (!tb.server->listen(address, port)) {
            *error = QStringLiteral("table %1 cannot listen on %2:%3: %4")
                         .arg(t)
                         .arg(address.toString())
                         .arg(port)
                         .arg(tb.server->errorString());
            // This table is not in m_tables yet, so its server is deleted here, and stop tears
            // down the tables built before it.
            delete tb.server;
            tb.server = nullptr;
            stop();
            return false;
        }
        // The reference to tb stays valid while the unique_ptr is moved into m_tables, because the
        // Table itself stays where it is.
        connect(tb.server, &QTcpServer::newConnection, this, [this, &tb] { accept(tb); });
        tb.clock.setSingleShot(true);
        connect(&tb.clock, &QTimer::timeout, this, [this, &tb] { clockExpired(tb, tb.clockSeat); });
        tb.endWait.setSingleShot(true);
        connect(&tb.endWait, &QTimer::timeout, this,
                [this, &tb] { endGame(tb, 0, tourRecord("e", '0'), true); });
        m_tables[std::size_t(t - 1)] = std::move(table);
    }
    // Published only after all ten tables listen.
    m_seats.setBasePort(basePort);
    return true;
}

void TableServer::stop() {
    for (auto& table : m_tables) {
        if (!table)
            continue;
        table->clock.stop();
        table->endWait.stop();
        for (auto& c : table->connections) {
            // Signals are detached before abort so that no connectionLost or seatLeft runs during
            // teardown.
            c->socket->disconnect(this);
            c->socket->abort();
            c->socket->deleteLater();
        }
        table->connections.clear();
        // Seats are reset only at tables with a game in progress. freeFrom from seat 1 with no
        // ticket frees all four unconditionally.
        if (table->referee) {
            m_seats.setRunning(table->number, false);
            m_seats.freeFrom(table->number, 1);
        }
        delete table->server;
        table.reset();
    }
}

int TableServer::dropped(int table) const {
    // 0 for a table out of range or before start.
    return table >= 1 && table <= kTourTables && m_tables[std::size_t(table - 1)]
               ? m_tables[std::size_t(table - 1)]->dropped
               : 0;
}

int TableServer::totalsMismatches(int table) const {
    return table >= 1 && table <= kTourTables && m_tables[std::size_t(table - 1)]
               ? m_tables[std::size_t(table - 1)]->mismatches
               : 0;
}

int TableServer::gamesEnded(int table) const {
    return table >= 1 && table <= kTourTables && m_tables[std::size_t(table - 1)]
               ? m_tables[std::size_t(table - 1)]->ended
               : 0;
}

void TableServer::logLine(const QString& line) const {
    if (m_config.log)
        std::fprintf(stderr, "vexlar4-service: %s\n", qPrintable(line));
}

// ---- Connections ----

void TableServer::accept(Table& table) {
    while (QTcpSocket* socket = table.server->nextPendingConnection()) {
        // Only connections that have not yet presented a ticket count toward the limit. With a
        // limit of 16 and 16 waiting, a 17th connection is aborted at once.
        const auto waiting = std::count_if(table.connections.begin(), table.connections.end(),
                                           [](const auto& c) { return c->seat == 0; });
        if (waiting >= m_config.maxWaitingConnections) {
            socket->abort();
            socket->deleteLater();
            continue;
        }
        auto connection = std::make_unique<Connection>();
        Connection* c = connection.get();
        c->socket = socket;
        c->firstRecord.setSingleShot(true);
        // The timer belongs to the Connection and is stopped in close, so it cannot fire for a
        // freed connection.
        connect(&c->firstRecord, &QTimer::timeout, this, [this, &table, c] {
            logLine(QStringLiteral("table %1: a connection presented no ticket in time").arg(table.number));
            close(table, c);
        });
        // The config holds seconds; QTimer takes milliseconds.
        c->firstRecord.start(m_config.firstRecordSeconds * 1000);
        connect(socket, &QTcpSocket::readyRead, this, [this, &table, c] { readRecords(table, c); });
        connect(socket, &QTcpSocket::disconnected, this, [this, &table, c] { connectionLost(table, c); });
        connect(socket, &QTcpSocket::errorOccurred, this, [this, &table, c] { connectionLost(table, c); });
        table.connections.push_back(std::move(connection));
    }
}

// First match wins. Seat 0 would match a waiting connection, so callers pass seats 1..4.
TableServer::Connection* TableServer::connectionOf(Table& table, int seat) {
    for (auto& c : table.connections)
        if (c->seat == seat)
            return c.get();
    return nullptr;
}

void TableServer::sendTo(Connection* c, const QByteArray& bytes) {
    // A null connection, or one that is closing, is skipped.
    if (c && c->socket->state() == QAbstractSocket::ConnectedState)
        c->socket->write(bytes);
}

void TableServer::sendToSeats(Table& table, const QByteArray& bytes, int except) {
    // Connections without a seat never receive anything. An except of 0 sends to every seated
    // connection.
    for (auto& c : table.connections)
        if (c->seat != 0 && c->seat != except)
            sendTo(c.get(), bytes);
}

// Forgets the connection; what was written to it still goes out before it closes.
void TableServer::close(Table& table, Connection* c) {
    const auto it = std::find_if(table.connections.begin(), table.connections.end(),
                                 [c](const auto& owned) { return owned.get() == c; });
    if (it == table.connections.end())
        return;
    // owned frees the Connection when this function returns, so c dangles in the caller
    // afterwards.
    std::unique_ptr<Connection> owned = std::move(*it);
    table.connections.erase(it);
    owned->firstRecord.stop();
    QTcpSocket* socket = owned->socket;
    // Detaching first stops this object's handlers (connectionLost) from running during the close.
    socket->disconnect(this);
    // Deletion waits for the disconnect, so bytes already written can still go out.
    connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
    socket->disconnectFromHost();
    // A socket that is already unconnected will emit no disconnected signal, so it is deleted here
    // instead.
    if (socket->state() == QAbstractSocket::UnconnectedState)
        socket->deleteLater();
}

void TableServer::connectionLost(Table& table, Connection* c) {
    // Copied because close frees c.
    const int seat = c->seat;
    const QByteArray ticket = c->ticket;
    close(table, c);
    if (seat != 0)
        seatLeft(table, seat, ticket);
}

void TableServer::readRecords(Table& table, Connection* c) {
    QPointer<QTcpSocket> socket(c->socket);
    c->buffer += c->socket->readAll();
    // A record at a time: handling one may close the connection (and free `c`).
    while (socket && c->buffer.size() >= kRecordSize) {
        const QByteArray record = c->buffer.left(kRecordSize);
        c->buffer.remove(0, kRecordSize);
        handleRecord(table, c, record);
        // The QPointer alone cannot detect a close, because close defers the socket's deletion.
        // Searching the owner list shows whether c still lives.
        const bool stillOpen = std::any_of(table.connections.begin(), table.connections.end(),
                                           [c](const auto& owned) { return owned.get() == c; });
        if (!stillOpen)
            return;
    }
}

void TableServer::handleRecord(Table& table, Connection* c, const QByteArray& record) {
    // Byte 50 of the record.
    const char seatDigit = record[kRecordSize - 1];
    const std::optional<QByteArray> payload = payloadOf(record);
    // For a connection without a seat, a malformed first record closes it at once rather than
    // counting a strike.
    if (c->seat == 0) {
        if (!payload) {
            logLine(QStringLiteral("table %1: a connection's first record is no record").arg(table.number));
            close(table, c);
            return;
        }
        handleConnect(table, c, *payload, seatDigit);
        return;
    }
    if (!payload || !isSeatDigit(seatDigit))
        return drop(table, c, "no record");
    if (seatDigit - '0' != c->seat)
        return drop(table, c, "a record for another seat");
    handlePayload(table, c, record, *payload);
}

void TableServer::handleConnect(Table& table, Connection* c, const QByteArray& payload, char seatDigit) {
    // Expects "connect", the seat digit and the 32-character ticket: 40 bytes. The digit must also
    // equal the record's trailing digit, so "connect3…" needs '3' at byte 50.
    const bool shaped = payload.size() == 8 + kTicketSize && payload.startsWith("connect") &&
                        isSeatDigit(payload[7]) && payload[7] == seatDigit;
    const int seat = shaped ? seatDigit - '0' : 0;
    if (seat == 0 || !m_seats.claim(table.number, seat, payload.mid(8))) {
        logLine(QStringLiteral("table %1: a connection without a valid ticket closed").arg(table.number));
        close(table, c);
        return;
    }
    c->seat = seat;
    c->ticket = payload.mid(8);
    c->firstRecord.stop();
    // Only the claim that completes the four seats starts the game, and the referee check keeps it
    // from starting twice.
    if (m_seats.ready(table.number) && !table.referee)
        startGame(table);
}

void TableServer::drop(Table& table, Connection* c, const char* why) {
    ++table.dropped;
    ++c->strikes;
    logLine(QStringLiteral("table %1: dropped a record of seat %2 (%3); %4 dropped at this table")
                .arg(table.number)
                .arg(c->seat)
                .arg(QLatin1String(why))
                .arg(table.dropped));
    if (c->strikes >= m_config.maxStrikes) {
        logLine(QStringLiteral("table %1: seat %2 closed after %3 dropped records")
                    .arg(table.number)
                    .arg(c->seat)
                    .arg(c->strikes));
        // Reaching maxStrikes counts as a lost connection, so during a game this seat loses.
        connectionLost(table, c);
    }
}

void TableServer::handlePayload(Table& table, Connection* c, const QByteArray& record,
                                const QByteArray& payload) {
    const int seat = c->seat;
    // Chat lines and "disA" are handled before the referee check, so they also work while players
    // wait for the game.
    if (payload.startsWith('s')) {
        const QByteArray text = payload.mid(1);
        // Chat text must be 1 to 40 bytes after the 's'.
        if (text.isEmpty() || text.size() > kMaxChat)
            return drop(table, c, "a chat line of the wrong length");
        // The original record is relayed unchanged, seat digit included.
        sendToSeats(table, record, seat);
        return;
    }
    if (payload == "disA") {
        const QByteArray ticket = c->ticket;
        close(table, c);
        seatLeft(table, seat, ticket);
        return;
    }
    Referee* referee = table.referee.get();
    if (!referee)
        return drop(table, c, "a game record before the game");
    if (payload == "TOut") {
        // A seat reporting its own timeout ends the game as that seat's loss.
        clockExpired(table, seat);
        return;
    }
    if (payload == "bnext") {
        if (!referee->nextDeal(seat))
            return drop(table, c, "a next-deal command out of turn");
        dealNext(table);
        return;
    }
    if (payload.startsWith('o')) {
        const auto totals = totalsOf(payload);
        // Accepted only from the host seat and only after the last deal.
        if (!totals || seat != Referee::kHostSeat || !referee->gameOver())
            return drop(table, c, "totals out of turn or malformed");
        const PerSeat<int>& own = referee->totals();
        // A mismatch is counted and logged, but the game still ends normally and the server's own
        // totals are stored.
        if (*totals != std::array{own[1], own[2], own[3], own[4]}) {
            ++table.mismatches;
            logLine(
                QStringLiteral("table %1: the host's totals %2 %3 %4 %5 differ from the server's %6 %7 %8 %9")
                    .arg(table.number)
                    .arg((*totals)[0])
                    .arg((*totals)[1])
                    .arg((*totals)[2])
                    .arg((*totals)[3])
                    .arg(own[1])
                    .arg(own[2])
                    .arg(own[3])
                    .arg(own[4]));
        }
        endGame(table, 0, tourRecord("e", '0'), true);
        return;
    }
    const std::optional<Action> action = actionOf(payload);
    if (!action)
        return drop(table, c, "an unknown record");
    if (!referee->apply(seat, *action))
        return drop(table, c, "an action out of turn or against the rules");
    sendToSeats(table, record, seat);
    // After the game's last action the move clock stops and endWait waits for the host's totals.
    if (referee->gameOver()) {
        table.clock.stop();
        table.endWait.start(m_config.endSeconds * 1000);
        return;
    }
    // The clock now runs for whoever moves next.
    restartClock(table);
}

// ---- The game ----

void TableServer::startGame(Table& table) {
    table.referee = std::make_unique<Referee>();
    // A new 64-bit seed from the system generator for every game.
    table.random = Random(QRandomGenerator::system()->generate64());
    m_seats.setRunning(table.number, true);
    const TourTableView view = m_seats.table(table.number);
    QStringList nicks;
    for (const auto& holder : view.seats)
        nicks << (holder ? holder->nick : QStringLiteral("?"));
    logLine(QStringLiteral("table %1: game begins: %2").arg(table.number).arg(nicks.join(u' ')));
    dealNext(table);
}

void TableServer::dealNext(Table& table) {
    const Deck deck = shuffleDeck(table.random);
    // If the referee refuses the deal, nothing is sent and the clock keeps its state.
    if (!table.referee->deal(deck))
        return;
    const std::string message = formatDealMessage(DealMessage{deck, false});
    sendToSeats(table, QByteArray(message.data(), qsizetype(message.size())));
    restartClock(table);
}

void TableServer::restartClock(Table& table) {
    // No referee, or a turn seat of 0, stops the clock.
    table.clockSeat = table.referee ? table.referee->turnSeat() : 0;
    if (table.clockSeat == 0) {
        table.clock.stop();
        return;
    }
    table.clock.start(m_config.moveSeconds * 1000);
}

void TableServer::clockExpired(Table& table, int seat) {
    // Ignores a clock that fires after the game has ended.
    if (!table.referee || seat < 1 || seat > kTourSeats)
        return;
    logLine(QStringLiteral("table %1: seat %2 ran out of time").arg(table.number).arg(seat));
    // The "T" record carries the loser's digit and goes to all four seats, the loser included.
    endGame(table, seat, tourRecord("T", char('0' + seat)), true);
}

void TableServer::seatLeft(Table& table, int seat, const QByteArray& ticket) {
    if (table.referee && table.referee->gameOver()) {
        // The game was played to its end: leaving before the host's totals changes nothing.
        endGame(table, 0, tourRecord("e", '0'), true);
        return;
    }
    if (table.referee) {
        logLine(QStringLiteral("table %1: seat %2 left the game").arg(table.number).arg(seat));
        // Example: seat 3 gives "a####3" padded, with trailing digit '3'. The record goes to the
        // other three, and seat 3 takes the loss.
        endGame(table, seat, tourRecord("a####" + QByteArray(1, char('0' + seat)), char('0' + seat)), false);
        return;
    }
    // Before the game: the seat and the later ones are free again, their connections closed.
    if (!m_seats.freeFrom(table.number, seat, ticket))
        return; // the seat is another holder's now
    // Connections of the freed seats are closed; those of earlier seats stay open.
    for (int s = seat; s <= kTourSeats; ++s)
        if (Connection* c = connectionOf(table, s))
            close(table, c);
}

void TableServer::endGame(Table& table, int loser, const QByteArray& record, bool toLoser) {
    // A second end for the same game (the end wait, a leaver or the totals) finds no referee and
    // does nothing.
    if (!table.referee)
        return;
    table.clock.stop();
    table.endWait.stop();
    sendToSeats(table, record, toLoser ? 0 : loser);
    const TourTableView view = m_seats.table(table.number);
    const PerSeat<int> totals = table.referee->totals();
    // A normal end counts for everybody; otherwise only the loser's game counts, with the penalty.
    for (int s = 1; s <= kTourSeats; ++s) {
        const auto& holder = view.seats[std::size_t(s - 1)];
        // On a loss, only the loser's game is recorded.
        if (!holder || (loser != 0 && s != loser))
            continue;
        // Example: a loser with a total of 35 is stored as 35 - 200 = -165.
        const qint64 result = loser == s ? qint64(totals[s]) - kLossPenalty : qint64(totals[s]);
        if (!addTourGame(m_storage, holder->key, result))
            logLine(QStringLiteral("table %1: the result of %2 could not be stored")
                        .arg(table.number)
                        .arg(holder->nick));
    }
    ++table.ended;
    logLine(QStringLiteral("table %1: game over after deal %2 (%3), totals %4 %5 %6 %7")
                .arg(table.number)
                .arg(table.referee->dealNo())
                .arg(loser == 0 ? QStringLiteral("finished") : QStringLiteral("seat %1 lost").arg(loser))
                .arg(totals[1])
                .arg(totals[2])
                .arg(totals[3])
                .arg(totals[4]));
    // The referee is cleared before the seats are freed, so later calls see no running game.
    table.referee.reset();
    m_seats.setRunning(table.number, false);
    m_seats.freeFrom(table.number, 1);
    // Every connection is closed, including those without a seat; close erases the front entry
    // each time.
    while (!table.connections.empty()) {
        Connection* c = table.connections.front().get();
        close(table, c);
    }
}

void TableServer::seatsChanged(const TourSeats::Change& change) {
    // Ignores changes for tables that are not listening.
    if (change.table < 1 || change.table > kTourTables || !m_tables[std::size_t(change.table - 1)])
        return;
    Table& table = *m_tables[std::size_t(change.table - 1)];
    if (change.leftGame != 0) {
        // leftGame is set only while the table's game runs, so no ticket is needed here.
        seatLeft(table, change.leftGame);
        return;
    }
    // TourSeats has already freed these seats; only their connections are closed here.
    for (int seat : change.freed)
        if (Connection* c = connectionOf(table, seat))
            close(table, c);
}

} // namespace vexlar::service

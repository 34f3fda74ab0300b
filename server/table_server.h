#pragma once
// The online tournament's tables: table T listens on the base port + T, takes the four seated players'
// connections and runs their game with the engine's referee. It deals with its own generator, passes every
// allowed action on to the other three, keeps each seat's clock, ends the game ("e", or "T" when a clock ran
// out, or "a" when a player left or lost his connection) and records the results in the tournament figures.
//
// Everything a connection sends is checked first. Records are 50 bytes (the payload, "#" up to byte 49, the
// sender's seat digit at byte 50), cut from the stream by that length however TCP splits or joins them. A
// connection's first record must present the ticket TakeSeat gave for its seat within 10 seconds, or the
// connection is closed. After that a record for another seat, an unknown one, an action out of turn or
// against the rules, or bytes that are no record are dropped and counted, never passed on; 20 of them close
// the connection.
//
// The tables live on the thread that started them (the service's main thread, with its event loop); the
// HTTP threads reach them only through TourSeats' listener, carried over by queued calls.

#include "engine/random.h"
#include "engine/referee.h"
#include "server/storage.h"
#include "server/tour_seats.h"

#include <QHostAddress>
#include <QObject>
#include <QTimer>
#include <array>
#include <memory>

class QTcpServer;
class QTcpSocket;

namespace vexlar::service {

struct TableServerConfig {
    int moveSeconds = 26;           // a seat's clock for each move
    int firstRecordSeconds = 10;    // a new connection presents its ticket within this
    int endSeconds = 10;            // after the last deal, the host's totals are awaited this long
    int maxStrikes = 20;            // dropped records that close a connection
    int maxWaitingConnections = 16; // connections per table that have not presented a ticket yet
    bool log = true;                // one line on standard error per dropped record, per game's end
};

class TableServer : public QObject {
    Q_OBJECT

public:
    static constexpr int kRecordSize = 50;
    // What a lost game costs the loser on top of his total at that moment (the account rule's provisional
    // result).
    static constexpr int kLossPenalty = 200;

    TableServer(TourSeats& seats, Storage& storage, TableServerConfig config, QObject* parent = nullptr);
    ~TableServer() override;

    // Listens on address:base+1 .. base+10; false with a message when a port cannot be had.
    bool start(const QHostAddress& address, quint16 basePort, QString* error);
    void stop();

    // Per table 1..10: records dropped, "o" totals that differed from the server's, games finished.
    int dropped(int table) const;
    int totalsMismatches(int table) const;
    int gamesEnded(int table) const;

private:
    struct Connection;
    struct Table;

    void accept(Table& table);
    void readRecords(Table& table, Connection* c);
    void handleRecord(Table& table, Connection* c, const QByteArray& record);
    void handleConnect(Table& table, Connection* c, const QByteArray& payload, char seatDigit);
    void handlePayload(Table& table, Connection* c, const QByteArray& record, const QByteArray& payload);
    void drop(Table& table, Connection* c, const char* why);
    void connectionLost(Table& table, Connection* c);
    void seatsChanged(const TourSeats::Change& change);

    void startGame(Table& table);
    void dealNext(Table& table);
    void restartClock(Table& table);
    void clockExpired(Table& table, int seat);
    // A seat's player left (his connection, "disA" or the leave script): the game ends with his loss, or
    // before the game his seat and the later ones are free again. `ticket`: his, when known.
    void seatLeft(Table& table, int seat, const QByteArray& ticket = {});
    // Ends the game: the loser (0 when the game ended normally) and the record that says so, to all four or
    // to all but the loser; results recorded, seats freed, connections closed.
    void endGame(Table& table, int loser, const QByteArray& record, bool toLoser);

    void sendTo(Connection* c, const QByteArray& bytes);
    void sendToSeats(Table& table, const QByteArray& bytes, int except = 0);
    void close(Table& table, Connection* c);
    Connection* connectionOf(Table& table, int seat);
    void logLine(const QString& line) const;

    TourSeats& m_seats;
    Storage& m_storage;
    TableServerConfig m_config;
    std::array<std::unique_ptr<Table>, kTourTables> m_tables;
};

// The records the server writes: a 50-byte record of `payload` with `seatDigit` at byte 50.
QByteArray tourRecord(const QByteArray& payload, char seatDigit);

} // namespace vexlar::service

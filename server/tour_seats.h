#pragma once
// The online tournament's ten tables of four seats, as the service keeps them in memory. The HTTP threads
// take and leave seats; the table servers (on the main thread) check the tickets of the table connections,
// mark a table's game running and free its seats at the end. Every call is safe from any thread.
//
// Seats fill in order: a table's seats 1..k are held and k+1..4 free. Leaving a seat frees every later one
// too, so the held seats stay one block. A seat is bound to its account: taking it needs the account's
// password, and leaving or clearing it needs the same password again.

#include <QByteArray>
#include <QList>
#include <QString>
#include <array>
#include <functional>
#include <mutex>
#include <optional>

namespace vexlar::service {

inline constexpr int kTourTables = 10;
inline constexpr int kTourSeats = 4;

// The holder of a seat: his account and what the tables show of him.
struct TourPlayer {
    QString key; // the account's nick key
    QString nick, country, city, sex, ip;
    qint64 score = 0, kon = 0, rating = 0; // his tournament figures when he sat down
    QByteArray pwHash;                     // the account's password hash, for leaving
    QByteArray ticket;                     // what his table connection presents
    bool connected = false;                // his table connection presented the ticket
};

struct TourTableView {
    std::array<std::optional<TourPlayer>, kTourSeats> seats;
    bool running = false;
};

class TourSeats {
public:
    enum class Answer { Ok, Taken, Refused };

    // What a leave changed, for the table server: the seats freed before the game (their connections are
    // closed), or the seat that left a running game.
    struct Change {
        int table = 0;
        QList<int> freed;
        int leftGame = 0;
    };
    using Listener = std::function<void(const Change&)>;

    // Called outside the lock after every leave or clear that changed something.
    void setListener(Listener listener);

    // Where the table connections listen: the address the tables' reply names, and table T on base + T.
    void setAddress(const QString& address);
    void setBasePort(quint16 port);
    QString address() const;
    quint16 basePort() const;

    // Takes `seat` for `player` (whose password the caller checked) and gives him a new ticket in
    // `player.ticket`. Taken: the seat is held or is not the table's next free one. Refused: out of range,
    // the table's game runs, or the account already holds a seat.
    Answer take(int table, int seat, TourPlayer& player);
    // Leaving (or clearing) the seat held by the account whose password `check` accepts: the seat and every
    // later one are freed; during the table's game the seat leaves the game instead (the table server ends
    // it). Clearing a free seat is Ok and changes nothing.
    using PasswordCheck = std::function<bool(const QByteArray& pwHash)>;
    Answer leave(int table, int seat, bool clear, const PasswordCheck& check);

    TourTableView table(int table) const;

    // Marks `seat` connected when `ticket` is its holder's and was not presented before (a ticket is good
    // once, and only for its own seat).
    bool claim(int table, int seat, const QByteArray& ticket);
    // Four seats held and every connection presented its ticket.
    bool ready(int table) const;
    void setRunning(int table, bool running);
    // Frees `seat` and the later ones (before the game), or every seat (from 1). With a ticket, only when the
    // seat is still held with that ticket (its holder may have left and another sat down meanwhile).
    // False when nothing was freed for that reason.
    bool freeFrom(int table, int seat, const QByteArray& ticket = {});

private:
    static bool inRange(int table, int seat = 1) {
        return table >= 1 && table <= kTourTables && seat >= 1 && seat <= kTourSeats;
    }

    mutable std::mutex m_mutex;
    std::array<TourTableView, kTourTables> m_tables;
    QString m_address = QStringLiteral("127.0.0.1");
    quint16 m_basePort = 0;
    Listener m_listener;
};

// A new ticket: 32 lowercase hexadecimal digits from the system's secure generator.
QByteArray newTourTicket();

} // namespace vexlar::service

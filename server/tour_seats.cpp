/*
 * Keeps the tournament's seats behind one mutex. HTTP handlers call take and leave, while the
 * table server calls claim, ready, setRunning and freeFrom. A seat goes from free to held (take
 * issues a fresh ticket), then to connected (claim), and back to free through leave before the
 * game or through freeFrom. Each call locks only for its own step, so leave checks the holder's
 * ticket again after the password check it runs unlocked. What a leave changed reaches the
 * listener outside the lock.
 */
#include "server/tour_seats.h"

#include <QRandomGenerator>

namespace vexlar::service {

QByteArray newTourTicket() {
    // Four 32-bit words make 16 bytes, which become 32 hex digits: the ticket length the table
    // connection must present.
    std::array<quint32, 4> words{};
    QRandomGenerator::system()->fillRange(words.data(), words.size());
    return QByteArray(reinterpret_cast<const char*>(words.data()), sizeof(words)).toHex();
}

void TourSeats::setListener(Listener listener) {
    std::lock_guard lock(m_mutex);
    m_listener = std::move(listener);
}

void TourSeats::setAddress(const QString& address) {
    std::lock_guard lock(m_mutex);
    m_address = address;
}

void TourSeats::setBasePort(quint16 port) {
    std::lock_guard lock(m_mutex);
    m_basePort = port;
}

QString TourSeats::address() const {
    std::lock_guard lock(m_mutex);
    return m_address;
}

quint16 TourSeats::basePort() const {
    std::lock_guard lock(m_mutex);
    return m_basePort;
}

TourSeats::Answer TourSeats::take(int table, int seat, TourPlayer& player) {
    // The range check needs no lock.
    if (!inRange(table, seat))
        return Answer::Refused;
    std::lock_guard lock(m_mutex);
    TourTableView& t = m_tables[std::size_t(table - 1)];
    if (t.running)
        return Answer::Refused;
    const auto& seats = t.seats;
    // Example: seat 3 is Taken while seat 2 is free, which keeps the held seats one block.
    if (seats[std::size_t(seat - 1)] || (seat > 1 && !seats[std::size_t(seat - 2)]))
        return Answer::Taken;
    // An account may hold one seat across all ten tables, matched by its key.
    for (const TourTableView& other : m_tables)
        for (const auto& holder : other.seats)
            if (holder && holder->key == player.key)
                return Answer::Refused;
    // Written into the caller's player, so the caller gets the ticket back.
    player.ticket = newTourTicket();
    player.connected = false;
    t.seats[std::size_t(seat - 1)] = player;
    return Answer::Ok;
}

TourSeats::Answer TourSeats::leave(int table, int seat, bool clear, const PasswordCheck& check) {
    if (!inRange(table, seat))
        return Answer::Refused;
    QByteArray hash, ticket;
    {
        std::lock_guard lock(m_mutex);
        const auto& holder = m_tables[std::size_t(table - 1)].seats[std::size_t(seat - 1)];
        // Clearing a free seat is Ok. Leaving a free seat is Refused.
        if (!holder)
            return clear ? Answer::Ok : Answer::Refused;
        hash = holder->pwHash;
        ticket = holder->ticket;
    }
    // The password check is slow on purpose: it runs without the lock.
    if (!check(hash))
        return Answer::Refused;
    Change change;
    Listener listener;
    {
        std::lock_guard lock(m_mutex);
        TourTableView& t = m_tables[std::size_t(table - 1)];
        auto& holder = t.seats[std::size_t(seat - 1)];
        // Someone else may have sat down meanwhile: only the same holder leaves.
        if (!holder || holder->ticket != ticket)
            return clear ? Answer::Ok : Answer::Refused;
        change.table = table;
        // During the game the seat stays held. The table server ends the game and then frees every
        // seat.
        if (t.running) {
            change.leftGame = seat;
        } else {
            // Example: leaving seat 2 with seats 1 to 3 held frees seats 2 and 3 and reports both.
            for (int s = seat; s <= kTourSeats; ++s)
                if (t.seats[std::size_t(s - 1)]) {
                    t.seats[std::size_t(s - 1)].reset();
                    change.freed << s;
                }
        }
        // Copied under the lock so it can be called without it.
        listener = m_listener;
    }
    if (listener)
        listener(change);
    return Answer::Ok;
}

TourTableView TourSeats::table(int table) const {
    if (!inRange(table))
        return {};
    std::lock_guard lock(m_mutex);
    return m_tables[std::size_t(table - 1)];
}

bool TourSeats::claim(int table, int seat, const QByteArray& ticket) {
    // An empty ticket never matches.
    if (!inRange(table, seat) || ticket.isEmpty())
        return false;
    std::lock_guard lock(m_mutex);
    auto& holder = m_tables[std::size_t(table - 1)].seats[std::size_t(seat - 1)];
    // A seat that is already connected refuses a second presentation of its ticket.
    if (!holder || holder->connected || holder->ticket != ticket)
        return false;
    holder->connected = true;
    return true;
}

bool TourSeats::ready(int table) const {
    if (!inRange(table))
        return false;
    std::lock_guard lock(m_mutex);
    for (const auto& holder : m_tables[std::size_t(table - 1)].seats)
        if (!holder || !holder->connected)
            return false;
    return true;
}

void TourSeats::setRunning(int table, bool running) {
    if (!inRange(table))
        return;
    std::lock_guard lock(m_mutex);
    m_tables[std::size_t(table - 1)].running = running;
}

bool TourSeats::freeFrom(int table, int seat, const QByteArray& ticket) {
    if (!inRange(table, seat))
        return false;
    std::lock_guard lock(m_mutex);
    const auto& holder = m_tables[std::size_t(table - 1)].seats[std::size_t(seat - 1)];
    // An empty ticket frees the seats unconditionally.
    if (!ticket.isEmpty() && (!holder || holder->ticket != ticket))
        return false;
    for (int s = seat; s <= kTourSeats; ++s)
        m_tables[std::size_t(table - 1)].seats[std::size_t(s - 1)].reset();
    return true;
}

} // namespace vexlar::service

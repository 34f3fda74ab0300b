/*
 * Runs the lobby's requests against the service and keeps their answers. refresh() chains tables,
 * server info, own rating and place; refreshDone() ends the chain, emits changed and runs one
 * queued refresh. Taking a seat first reads the lower seats' occupants for the one-address rule,
 * then asks the server, then opens the table connection with the returned ticket. Every callback
 * holds a QPointer to the lobby and does nothing once the lobby is gone. m_seatBusy allows one
 * take or leave at a time, and m_refreshing with m_refreshAgain folds overlapping refreshes into a
 * single follow-up.
 */
#include "net/tournament/tour_lobby.h"

#include "i18n/phrase_rows.h"
#include "net/service/service_client.h"
#include "net/tournament/table_connection.h"

#include <QPointer>
#include <memory>

namespace vexlar::tournament {
namespace {

// TakeSeat's actions.
constexpr int kClear = 0;
constexpr int kTake = 1;
constexpr int kLeave = 2;
// The sex letter of the free-seat record: when leaving, and after a connection error.
constexpr QChar kLeavingSex = u'X';
constexpr QChar kConnectErrorSex = u'M';

// Table and seat are 1-based and are checked here before any array index is formed from them.
bool validPlace(int table, int seat) {
    return table >= 1 && table <= kTables && seat >= 1 && seat <= kSeats;
}

} // namespace

TourLobby::TourLobby(service::ServiceClient& service, TableConnection& connection, QObject* parent)
    : QObject(parent)
    , m_service(service)
    , m_connection(connection) {}

void TourLobby::setOwnClient(const service::TQivClient& own, const QString& password) {
    m_own = own;
    m_password = password;
}

void TourLobby::start(const service::TQivUser& account, const QString& password) {
    // A fresh lobby holds no seat: whatever the connection kept from an earlier game is let go.
    m_connection.close();
    m_connection.takeConnectError();
    // The record is built at once without an external address, so the nick is there for the first
    // refresh; the address echo fills the address in later if the lobby still exists.
    setOwnClient(ownClientRecord(account, m_own, QString()), password);
    const QPointer<TourLobby> self(this);
    m_service.ReadExternalAddress([self, account](const QString& address) {
        if (!self)
            return;
        self->m_own = ownClientRecord(account, self->m_own, address);
    });
    refresh();
}

bool TourLobby::serverIsOn() const {
    return serverOn(m_tablesRead, m_infoRead, m_state);
}

bool TourLobby::busy() const {
    return m_refreshing || m_seatBusy;
}

bool TourLobby::commandsEnabled() const {
    return lobbyCommandsEnabled(holdingSeat(), serverIsOn());
}

SeatButton TourLobby::seatButton(int table, int seat) const {
    if (!serverIsOn() || !validPlace(table, seat))
        return serverOffButton();
    const bool own = table == m_table && seat == m_seat;
    return tournament::seatButton(seatsOf(m_tables[std::size_t(table - 1)]), seat, own, holdingSeat());
}

void TourLobby::refresh() {
    if (m_refreshing) {
        m_refreshAgain = true;
        return;
    }
    m_refreshing = true;
    const QPointer<TourLobby> self(this);
    // The server information is asked right behind the tables: the service answers in order, so the two
    // replies arrive one after the other and the tables are judged with the state read with them.
    m_service.ReadTables([self](std::optional<Tables> tables) {
        if (!self)
            return;
        // A failed read keeps the previous tables but marks them unread, and serverIsOn() judges
        // with that flag.
        self->m_tablesRead = tables.has_value();
        if (tables)
            self->m_tables = *tables;
    });
    m_service.ReadServerInfo([self](std::optional<service::TourServerInfo> info) {
        if (!self)
            return;
        self->m_infoRead = info.has_value();
        if (info) {
            self->m_state = info->state;
            self->m_greeting = info->greeting;
        }
        // Applied only in the second callback, so the held-seat checks see tables and server state
        // from the same refresh.
        self->applyTables();
        self->readFigures();
    });
}

void TourLobby::applyTables() {
    // Address and base port come only from a successful read; after a failed one those of the last
    // good read stay.
    if (m_tablesRead) {
        m_address = tableServerAddress(m_tables);
        m_basePort = tableBasePort(m_tables);
    }
    if (!holdingSeat())
        return;
    if (!serverIsOn()) {
        // The server went off under a held seat: give it up.
        clearSeats(m_table, {m_seat}, kLeavingSex);
        dropHeldSeat();
        return;
    }
    // The server freed the own seat (a broken connection, or the game ended): it is no longer held.
    const SeatState own = seatsOf(m_tables[std::size_t(m_table - 1)])[std::size_t(m_seat - 1)];
    // Another nick on the own seat means someone else sits there now, so the seat counts as lost
    // too.
    if (!own.occupied || own.nick != m_own.Nick)
        dropHeldSeat();
}

void TourLobby::readFigures() {
    const QPointer<TourLobby> self(this);
    // Without a nick no rating can be asked: the refresh ends here with the figures unread and no
    // place.
    if (m_own.Nick.isEmpty()) {
        m_figuresRead = false;
        m_place = -1;
        refreshDone();
        return;
    }
    m_service.ReadTournamentRating(m_own.Nick, [self](std::optional<service::TQivClient> figures) {
        if (!self)
            return;
        self->m_figuresRead = figures.has_value();
        if (!figures) {
            self->m_place = -1;
            self->refreshDone();
            return;
        }
        self->m_own.Score = figures->Score;
        self->m_own.Kon = figures->Kon;
        self->m_own.Rating = figures->Rating;
        // The place is asked with the score just read, so the place shown matches the shown
        // figures.
        self->m_service.ReadTournamentPlace(u's', self->m_own.Score, [self](int place) {
            if (!self)
                return;
            self->m_place = place;
            self->refreshDone();
        });
    });
}

void TourLobby::refreshDone() {
    m_refreshing = false;
    emit changed();
    // However often a refresh was asked during this one, it runs once more here.
    if (m_refreshAgain) {
        m_refreshAgain = false;
        refresh();
    }
}

void TourLobby::takeSeat(int table, int seat) {
    // Any failing condition refuses with the sound alone; the seat button check is run again
    // against the latest tables.
    if (!validPlace(table, seat) || holdingSeat() || m_seatBusy || !serverIsOn() ||
        !seatButton(table, seat).enabled) {
        emit refused(0);
        return;
    }
    m_seatBusy = true;
    // Seat 1 has no lower seats, so the address check gets an empty list.
    if (seat == 1) {
        takeAfterCheck(table, seat, {});
        return;
    }
    // The occupants of the lower seats, read anew: the one-address rule compares their addresses.
    struct Reads {
        QStringList addresses;
        int left = 0;
    };
    // Shared by the reads so the last answer to arrive, in any order, runs the check; a failed
    // read adds no address but still counts down.
    auto reads = std::make_shared<Reads>();
    reads->left = seat - 1;
    const QPointer<TourLobby> self(this);
    for (int lower = 1; lower < seat; ++lower)
        m_service.ReadClient(table, lower, [self, reads, table, seat](std::optional<service::TQivClient> c) {
            if (!self)
                return;
            if (c)
                reads->addresses << c->IP;
            // Seat 3, for example, reads seats 1 and 2: left goes 2, 1, 0, and the check runs on
            // the second answer.
            if (--reads->left == 0)
                self->takeAfterCheck(table, seat, reads->addresses);
        });
}

void TourLobby::takeAfterCheck(int table, int seat, const QStringList& lowerAddresses) {
    if (sameAddressRefused(m_address, m_own.IP, lowerAddresses)) {
        m_seatBusy = false;
        emit refused(phrase_row::tableTakenFromYourIp);
        return;
    }
    // Each table has its own port: base B and table 3 give B+3.
    const int port = m_basePort + table;
    // These cases refuse without asking the server, and they keep the quint16 cast below from
    // truncating.
    if (m_basePort < 0 || port > 65535 || m_address.isEmpty()) {
        m_seatBusy = false;
        emit refused(0);
        return;
    }
    const QPointer<TourLobby> self(this);
    m_service.TakeSeat(
        table, seat, kTake, m_own, m_password, [self, table, seat, port](service::TakeSeatResult result) {
            if (!self)
                return;
            self->m_seatBusy = false;
            // Any nonzero code is a refusal by the server, given with the sound alone.
            if (result.code != 0) {
                emit self->refused(0);
                return;
            }
            // The seat is held only from this point on, and the connection opens at once with the
            // server's ticket.
            self->m_table = table;
            self->m_seat = seat;
            self->m_connection.open(self->m_address, quint16(port), table, seat, result.ticket);
            emit self->seatTaken(table, seat);
            emit self->changed();
            self->refresh();
        });
}

void TourLobby::leaveSeat() {
    if (!holdingSeat() || m_seatBusy)
        return;
    m_seatBusy = true;
    const int table = m_table;
    const int seat = m_seat;
    const QPointer<TourLobby> self(this);
    // Leaving sends the free-seat record with the leaving letter instead of the own record.
    m_service.TakeSeat(table, seat, kLeave, freeSeatRecord(kLeavingSex), m_password,
                       [self, table, seat](service::TakeSeatResult result) {
                           if (!self)
                               return;
                           self->m_seatBusy = false;
                           if (result.code != 0) {
                               emit self->refused(0);
                               return;
                           }
                           // On success the seats that seatsClearedAfterLeaving returns are
                           // cleared, and the connection is told to leave rather than closed.
                           self->clearSeats(table, seatsClearedAfterLeaving(seat), kLeavingSex);
                           self->m_table = self->m_seat = 0;
                           self->m_connection.leave();
                           emit self->seatLeft();
                           emit self->changed();
                           self->refresh();
                       });
}

void TourLobby::handleConnectError() {
    if (holdingSeat()) {
        QList<int> seats{m_seat};
        // The own seat plus those seatsClearedAfterConnectError adds are cleared with the
        // connection-error letter.
        seats << seatsClearedAfterConnectError(m_seat);
        clearSeats(m_table, seats, kConnectErrorSex);
        dropHeldSeat();
        emit changed();
    }
    // A refresh runs even without a held seat, so the tables show the server's view after the
    // error.
    refresh();
}

bool TourLobby::checkConnection() {
    if (!m_connection.takeConnectError())
        return false;
    handleConnectError();
    return true;
}

void TourLobby::clearSeats(int table, const QList<int>& seats, QChar sex) {
    // The answers are ignored; these requests do not set m_seatBusy.
    for (int seat : seats)
        m_service.TakeSeat(table, seat, kClear, freeSeatRecord(sex), m_password,
                           [](service::TakeSeatResult) {});
}

void TourLobby::dropHeldSeat() {
    // Closes the connection rather than leaving it; this is used when the seat is lost or is
    // cleared separately.
    m_table = m_seat = 0;
    m_connection.close();
}

} // namespace vexlar::tournament

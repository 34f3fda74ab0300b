#pragma once
// The tournament lobby as a model, without widgets: the ten tables and the server's state as last read, the
// seat this program holds, and the own player's figures; taking, leaving and clearing seats.
//
// Every request goes through the program's one ServiceClient and answers later from the event loop, so
// nothing here waits: `changed` tells the window to draw again once a refresh has come back in full. A seat
// is held from the moment the server accepted it; the table connection is opened at once with the ticket the
// server returned, and the first deal on it starts the game (the window closes then).
//
// Steps of a refresh: the tables, then the server's state and greeting; then the own tournament figures and
// the place they give. A refresh asked for while one is under way is done once that one has come back.

#include "net/service/service_records.h"
#include "net/tournament/lobby_rules.h"

#include <QObject>
#include <QString>
#include <array>
#include <optional>

namespace vexlar::service {
class ServiceClient;
}

namespace vexlar::tournament {

class TableConnection;

class TourLobby : public QObject {
    Q_OBJECT

public:
    using Tables = service::TourTables;

    TourLobby(service::ServiceClient& service, TableConnection& connection, QObject* parent = nullptr);

    // The own player's record (from the account, the tournament figures and the external address) and the
    // account's password, which binds a taken seat to the account.
    void setOwnClient(const service::TQivClient& own, const QString& password);
    const service::TQivClient& ownClient() const { return m_own; }
    // Opens the lobby for the logged-in `account`: the table connection is let go (no seat is held), the own
    // record is built (its tournament figures come with every refresh, its address from the service's
    // address echo) and the lobby refreshes.
    void start(const service::TQivUser& account, const QString& password);

    // Reads the tables, the server's state and the own figures anew.
    void refresh();
    // Takes seat `seat` of table `table` (1-based): refused with row 1050 when a lower seat's occupant comes
    // from the own address (see sameAddressRefused), with the sound alone when the server says no.
    void takeSeat(int table, int seat);
    // Leaves the own seat before the game: the seat and the ones after it are given up, the connection
    // closed.
    void leaveSeat();
    // The table connection failed: the own seat and every seat after it are cleared on the server.
    void handleConnectError();
    // The one-second check: handles a connection error once when the connection reports one. True then (the
    // window says so).
    bool checkConnection();

    // What was read last. Tables are valid when tablesRead(); the greeting and state when infoRead().
    bool tablesRead() const { return m_tablesRead; }
    bool infoRead() const { return m_infoRead; }
    const Tables& tables() const { return m_tables; }
    QChar serverState() const { return m_state; }
    QString greeting() const { return m_greeting; }
    bool serverIsOn() const;
    QString serverAddress() const { return m_address; }
    int basePort() const { return m_basePort; }

    // The seat this program holds (0, 0 for none).
    int heldTable() const { return m_table; }
    int heldSeat() const { return m_seat; }
    bool holdingSeat() const { return m_table > 0; }

    // The seat button of seat `seat` of table `table` as the window shows it.
    SeatButton seatButton(int table, int seat) const;
    bool commandsEnabled() const;

    // The own results panel: the figures were read (else "No Connect" in their place), and the place the own
    // score takes (-1 when that read failed).
    bool figuresRead() const { return m_figuresRead; }
    int ownPlace() const { return m_place; }

    // A request of the lobby is under way (refresh, take, leave, clear).
    bool busy() const;

signals:
    // The tables, the server's state or the own figures were read anew.
    void changed();
    void seatTaken(int table, int seat);
    void seatLeft();
    // A step was refused: 0 the sound "WWrongs" alone, otherwise also a message with that phrase row.
    void refused(int phraseRow);

private:
    void readTables();
    void readFigures();
    void refreshDone();
    void takeAfterCheck(int table, int seat, const QStringList& lowerAddresses);
    void clearSeats(int table, const QList<int>& seats, QChar sex);
    void dropHeldSeat();
    void applyTables();

    service::ServiceClient& m_service;
    TableConnection& m_connection;
    service::TQivClient m_own;
    QString m_password;

    Tables m_tables{};
    bool m_tablesRead = false;
    bool m_infoRead = false;
    QChar m_state = u'N';
    QString m_greeting;
    QString m_address;
    int m_basePort = 0;

    bool m_figuresRead = false;
    int m_place = -1;

    int m_table = 0;
    int m_seat = 0;

    bool m_refreshing = false;
    bool m_refreshAgain = false;
    bool m_seatBusy = false;
};

} // namespace vexlar::tournament

#pragma once
// The tournament lobby's rules, without windows: what each seat button of the ten tables says and whether it
// can be pressed, when the server counts as on, who may sit where (the one-address rule), which seats are
// cleared after the own seat is given up, and the own player's record as the tournament server receives it.
//
// Terminology: a table has four seats, filled in order 1, 2, 3, 4; seat 1 is the table's host. The player
// "holds" a seat from the moment the server accepted it until it is left, lost or cleared. The game begins
// when the fourth seat is taken, so seat 4 is never left from the lobby.

#include "net/service/service_records.h"

#include <QList>
#include <QString>
#include <array>

namespace vexlar::tournament {

inline constexpr int kTables = 10;
inline constexpr int kSeats = 4;

// A table's seats as the lobby shows them: occupied or free, and the occupant's nick and tournament score.
struct SeatState {
    bool occupied = false;
    QString nick;
    int score = 0;
};
using TableSeats = std::array<SeatState, kSeats>;

// The seats of a table record: a seat whose nick is "X" (or empty) is free.
TableSeats seatsOf(const service::TQivTable_4& table);

// What a seat button says.
enum class SeatCaption {
    TakeThePlace, // a free seat that can be taken next
    Free,         // a free seat behind a free one
    LogOff,       // the own seat, which the player may leave
    Occupant,     // somebody's nick and score
    ServerOff,    // the server is off or could not be read
};

struct SeatButton {
    SeatCaption caption = SeatCaption::ServerOff;
    QString occupant; // for Occupant: "nick : score"
    bool enabled = false;
    bool highlighted = false;
    friend bool operator==(const SeatButton&, const SeatButton&) = default;
};

// Seat `seat` (1..4) of a table whose seats are `seats`, when the server is on. `ownSeat`: the player holds
// this very seat; `holdingSeat`: the player holds a seat at any table.
SeatButton seatButton(const TableSeats& seats, int seat, bool ownSeat, bool holdingSeat);
// Every seat while the server is off or unreachable.
SeatButton serverOffButton();
// The button's text in the current language.
QString seatCaptionText(const SeatButton& button);

// The server is on when both the tables and the server's information were read and its state letter is 'Y'.
bool serverOn(bool tablesRead, bool infoRead, QChar state);
// Refresh, Close and Top 10 stay usable unless the player holds a seat at a running server: then the game
// may begin any moment and the lobby must stay.
bool lobbyCommandsEnabled(bool holdingSeat, bool serverIsOn);

// The one-address rule: a table takes one player per address, so that nobody fills a table with his own
// programs. A player whose address is that of an occupant of a lower seat is refused, unless the tournament
// server is this machine itself (every program then comes from the loopback address).
bool sameAddressRefused(const QString& serverAddress, const QString& ownAddress,
                        const QStringList& lowerSeatAddresses);

// The seats cleared on the server after the own seat was left: the seats after it, up to seat 3 (the fourth
// seat would have begun the game).
QList<int> seatsClearedAfterLeaving(int ownSeat);
// ... after the table connection failed: every seat after the own one.
QList<int> seatsClearedAfterConnectError(int ownSeat);

// The record that stands for a free seat when a seat is given up: texts "X", numbers 0, and the sex letter
// 'X' when leaving or 'M' after a connection error.
service::TQivClient freeSeatRecord(QChar sex);

// The own player's record: nick, country, city and sex from the club account, the tournament figures as the
// server last gave them, and the address the service sees this program come from.
service::TQivClient ownClientRecord(const service::TQivUser& account, const service::TQivClient& figures,
                                    const QString& address);

// The address of the tournament's table connections and the port below table 1's: both from table 1's
// record (table T listens on the base port + T).
QString tableServerAddress(const service::TourTables& tables);
int tableBasePort(const service::TourTables& tables);

} // namespace vexlar::tournament

/*
 * Turns tournament table records and account data into the lobby's decisions, with no window code.
 * seatsOf reduces a table record to four SeatStates, seatButton reads those to pick one seat's
 * caption, enabled state and highlight, and seatCaptionText maps that caption to a text in the
 * current language. The remaining functions stand alone: the server-on and command-lock tests, the
 * one-address refusal, the seat lists to clear once the own seat is given up, and the free-seat
 * and own-player records. The tournament's address and base port are both read from element 0 of
 * the tables, which is table 1's record.
 */
#include "net/tournament/lobby_rules.h"

#include "i18n/phrase_rows.h"
#include "i18n/phrases.h"

#include <QHostAddress>

namespace vexlar::tournament {
namespace {

// Free-seat records carry "X" in every text field, and "X" also stands for an unknown own address,
// so it is both written and compared here.
const QString kFreeText = QStringLiteral("X");

bool validSeat(int seat) {
    return seat >= 1 && seat <= kSeats;
}

// Lists seats ownSeat+1 through lastSeat. The list is empty for an invalid own seat or when
// ownSeat is not below lastSeat: ownSeat 2 with lastSeat 3 gives [3], and ownSeat 3 with lastSeat
// 3 gives [].
QList<int> seatsAfter(int ownSeat, int lastSeat) {
    QList<int> seats;
    if (!validSeat(ownSeat))
        return seats;
    for (int s = ownSeat + 1; s <= lastSeat; ++s)
        seats << s;
    return seats;
}

} // namespace

TableSeats seatsOf(const service::TQivTable_4& table) {
    TableSeats seats;
    for (int s = 1; s <= kSeats; ++s) {
        const service::TQivClient client = table.client(s);
        // Seat s is stored at array element s-1.
        SeatState& seat = seats[std::size_t(s - 1)];
        // A seat counts as free either when the nick is empty or when the record reports itself as
        // free.
        seat.occupied = !client.Nick.isEmpty() && !client.isFree();
        if (seat.occupied) {
            seat.nick = client.Nick;
            seat.score = client.Score;
        }
    }
    return seats;
}

SeatButton seatButton(const TableSeats& seats, int seat, bool ownSeat, bool holdingSeat) {
    SeatButton button;
    if (!validSeat(seat))
        return button;
    const SeatState& here = seats[std::size_t(seat - 1)];
    if (here.occupied) {
        // The own seat can be left, except seat 4: the fourth player begins the game.
        if (ownSeat && seat < kSeats) {
            button.caption = SeatCaption::LogOff;
            button.enabled = true;
        } else {
            button.caption = SeatCaption::Occupant;
            button.occupant = here.nick + QStringLiteral(" : ") + QString::number(here.score);
        }
        return button;
    }
    // A free seat can be taken when the seat before it is occupied (seat 1 always), by a player who holds
    // no seat yet.
    const bool next = seat == 1 || seats[std::size_t(seat - 2)].occupied;
    button.caption = next ? SeatCaption::TakeThePlace : SeatCaption::Free;
    button.enabled = next && !holdingSeat;
    // Only a pressable seat is highlighted.
    button.highlighted = button.enabled;
    return button;
}

SeatButton serverOffButton() {
    // A default SeatButton is ServerOff, disabled and not highlighted.
    return {};
}

QString seatCaptionText(const SeatButton& button) {
    switch (button.caption) {
    case SeatCaption::TakeThePlace:
        return Phrase(phrase_row::takeThePlace);
    case SeatCaption::Free:
        return Phrase(phrase_row::freeSeat);
    case SeatCaption::LogOff:
        return Phrase(phrase_row::logOff);
    case SeatCaption::Occupant:
        return button.occupant;
    case SeatCaption::ServerOff:
        break;
    }
    // Reached by ServerOff and by any caption value the switch does not list.
    return QStringLiteral("Server Off"); // the same in every language
}

bool serverOn(bool tablesRead, bool infoRead, QChar state) {
    // Any state letter other than 'Y' counts as off, even when both reads succeeded.
    return tablesRead && infoRead && state == u'Y';
}

bool lobbyCommandsEnabled(bool holdingSeat, bool serverIsOn) {
    return !(holdingSeat && serverIsOn);
}

bool sameAddressRefused(const QString& serverAddress, const QString& ownAddress,
                        const QStringList& lowerSeatAddresses) {
    // Every program on the server's own machine comes from the loopback address.
    const QHostAddress server(serverAddress.trimmed());
    // QHostAddress does not parse the name "localhost" as loopback, so the name is checked
    // separately.
    if (server.isLoopback() || serverAddress.trimmed() == u"localhost")
        return false;
    const QString own = ownAddress.trimmed();
    if (own.isEmpty() || own == kFreeText) // the own address is unknown: nothing to compare
        return false;
    // The comparison is plain text after trimming both sides; addresses are not parsed.
    for (const QString& other : lowerSeatAddresses)
        if (other.trimmed() == own)
            return true;
    return false;
}

QList<int> seatsClearedAfterLeaving(int ownSeat) {
    // Seat 4 is never listed: leaving seat 1 clears 2 and 3, and leaving seat 3 clears nothing.
    return seatsAfter(ownSeat, kSeats - 1);
}

QList<int> seatsClearedAfterConnectError(int ownSeat) {
    // Leaving seat 1 here clears 2, 3 and 4.
    return seatsAfter(ownSeat, kSeats);
}

service::TQivClient freeSeatRecord(QChar sex) {
    service::TQivClient free;
    free.Nick = free.Country = free.City = free.IP = kFreeText;
    free.Score = free.Kon = free.Rating = 0;
    free.Sex = sex;
    return free;
}

service::TQivClient ownClientRecord(const service::TQivUser& account, const service::TQivClient& figures,
                                    const QString& address) {
    service::TQivClient own;
    own.Nick = account.Nick;
    own.Score = figures.Score;
    own.Kon = figures.Kon;
    own.Rating = figures.Rating;
    own.Country = account.Country1;
    own.City = account.City;
    // Any sex letter other than 'W' is sent as 'M'.
    own.Sex = account.Sex == u'W' ? u'W' : u'M';
    // An empty or blank address is sent as "X".
    own.IP = address.trimmed().isEmpty() ? kFreeText : address.trimmed();
    return own;
}

QString tableServerAddress(const service::TourTables& tables) {
    return tables[0].IP;
}

int tableBasePort(const service::TourTables& tables) {
    // Example: port 5001 in table 1's record gives base 5000, so table 3 listens on 5003.
    return tables[0].Port - 1;
}

} // namespace vexlar::tournament

#pragma once
// Who controls each seat, and how seat numbers translate between the programs at a shared table.

#include "table_state.h"

namespace vexlar {

enum class TableMode {
    AgainstComputer, // seats 1..3 are computer players
    LanHost,         // this program hosts a LAN table and runs the computer players of the free seats
    LanClient,       // this program joined a LAN table; every other seat is remote
    Online,          // a table of the game service; every other seat is remote
};

enum class SeatControl { Person, Computer, Remote };

struct TableSetup {
    TableMode mode = TableMode::AgainstComputer;
    // LAN: this program's network seat (1 = host, 2..4 = first to third client). Online: own seat at the
    // server.
    int netSeat = 1;
    // LAN host: number of clients at the table (1..3).
    int netClientCount = 0;

    bool isLan() const { return mode == TableMode::LanHost || mode == TableMode::LanClient; }
    bool isNetworked() const { return mode != TableMode::AgainstComputer; }
};

// Who plays a local seat. On the host the first client sits at the top (2), the second on the left (1) and
// the third on the right (3); a seat no client takes is played by the host's computer.
SeatControl seatControl(const TableSetup& setup, Seat seat);

// The local seat on the host that a network seat occupies: host 4, first client 2, second client 1, third
// client 3. The deck is distributed and the first seat chosen in this host numbering.
Seat hostSeatOfNetSeat(int netSeat);

// The engine seat of tournament seat `tourSeat` at an online table, on the program at tournament seat
// `ownTourSeat`: the own seat is 4 and the turn goes round the tournament seats in order (the seat after the
// own one is 1, on the left), as the server's referee sees it.
Seat seatOfTourSeat(int ownTourSeat, int tourSeat);

// Translates a seat of the host's (server's) numbering into the numbering of the program whose own network
// seat is `ownNetSeat`, so that every program sits itself at seat 4. Own seat 1 is the host: no rotation.
Seat rotateFromHost(int ownNetSeat, Seat hostSeat);

} // namespace vexlar

#pragma once
// What the host and the clients of a LAN table share beyond the wire: the connection phase and the report of
// a program that left the table.

#include <QMetaType>
#include <QString>

namespace vexlar::lan {

// The phase of this program's part in a LAN table (the game's NetPhase).
enum class NetPhase {
    Idle = 0,    // no LAN table
    Joining = 1, // host: listening and seating clients; client: connecting, join request sent
    Seated = 2,  // client: seat assignment received, waiting for the first deal
    Playing = 3, // the first deal went out (host) or came in (client); joining is closed
};

// Another program left the table while the game was not over. The table is closed by then; the window
// stops the game with "One of player has interrupted game!" and returns to the menu.
struct PeerLoss {
    enum class Cause {
        Disconnected,   // its connection closed or broke
        InvalidMessage, // it sent something that does not fit the protocol or the game
        Aborted,        // client only: the host sent the abort notice
    };
    Cause cause = Cause::Disconnected;
    int netSeat = 0; // the program's network seat; 0 when it cannot be told
    QString detail;  // for logs and tests
};

} // namespace vexlar::lan

Q_DECLARE_METATYPE(vexlar::lan::PeerLoss)

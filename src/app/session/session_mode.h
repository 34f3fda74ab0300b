#pragma once
// The table a game session plays at: the computer's, a shared table this program hosts or joins, or the
// online tournament's table. Each mode keeps its own connections and tells the session,
// through its signals, what the game's flow and the wait window need to know; the session and the windows
// see nothing else of it. A new kind of table is a new mode and one line where the session opens tables.

#include "engine/engine.h"

#include <QObject>
#include <QString>
#include <QStringList>
#include <optional>

namespace vexlar {

// A shared table the person asked for from the start dialog (or the automatic player did).
struct TableRequest {
    enum class Kind { HostLan, JoinLan };
    Kind kind = Kind::HostLan;
    QString address; // the host to join
    int port = 0;
};

// How a game at an online table ended, for the window's message: normally (the server's end), a seat that
// left or lost its connection, a seat whose clock ran out, the own clock, or the connection to the server.
struct OnlineEnd {
    enum class Kind { Normal, Left, TimedOut, OwnTimeOut, ConnectionLost };
    Kind kind = Kind::Normal;
    QString name; // Left, TimedOut: the seat's player
};

class SessionMode : public QObject {
    Q_OBJECT
public:
    ~SessionMode() override = default;

    // Opens the table's connections for `player`, who is the engine's person; the reason it could not be
    // opened otherwise. The computer's table has nothing to open.
    virtual std::optional<QString> open(Engine& engine, const PlayerRecord& player) = 0;
    // Closes the connections quietly and lets go of the engine: the game's end, leaving it, or closing the
    // program.
    virtual void close() {}
    // Whether other programs sit at this table.
    virtual bool shared() const { return false; }
    // Players are still coming to the table: nobody has started its game yet.
    virtual bool gathering() const { return false; }
    // The host begins the game with the players who came.
    virtual void startGame(const PlayerRecord& /*player*/) {}

    // The network seat of this program: 1 the host, 2..4 a client, 0 no shared table.
    virtual int ownNetSeat() const = 0;
    // The names at the table by network seat (empty without a shared table).
    virtual QStringList rosterByNetSeat() const { return {}; }
    // The chat line may be used now.
    virtual bool chatAllowed() const { return false; }
    virtual void sendChat(const QString& /*text*/) {}

signals:
    // Another player came to the table this program opened; `guests` counts them now.
    void guestJoined(int guests);
    // The table this program asked to join seated it; the game starts and waits for the first deal.
    void seated();
    // The table to join could not be reached, or is not seating now.
    void joinFailed();
    // A chat line of the table: another program's (`incoming`) or the person's own.
    void chatLine(int netSeat, const QString& text, bool incoming);
    // Another program left, broke the rules or aborted the table; the connections are closed.
    void lost(const QString& detail);
    // The game at an online table ended; the engine already shows it over.
    void onlineEnded(const vexlar::OnlineEnd& end);
};

} // namespace vexlar

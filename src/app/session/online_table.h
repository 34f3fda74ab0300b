#pragma once
// The table of the online tournament, as the game session plays at it. The table connection (`CS`) was
// opened by the lobby when the seat was taken; the game starts with the first deal message and runs over
// that connection: the server's deals and the other seats' decisions go to the engine, the engine's
// decisions (the person's orders and cards, and the host's begin, collect and next-deal commands) go to the
// server, and the host sends the four totals at the end. There are no computer players: every seat is a
// person.
//
// How a game ends: the server's "e" (normally), a seat that left or lost its connection ("a"), a seat whose
// clock ran out ("T"), the own clock running out, or the connection breaking. Each is reported once
// (`SessionMode::onlineEnded`); the connection closes on every end but the normal one, where the server
// closes it.

#include "app/session/session_mode.h"
#include "net/tournament/table_connection.h"
#include "net/tournament/tour_clock.h"

#include <QStringList>

namespace vexlar {

class OnlineTable final : public SessionMode, public TableLink {
    Q_OBJECT
public:
    explicit OnlineTable(tournament::TableConnection& connection);
    ~OnlineTable() override;

    std::optional<QString> open(Engine& engine, const PlayerRecord& player) override;
    void close() override;
    bool shared() const override { return true; }
    int ownNetSeat() const override { return m_seat; }
    QStringList rosterByNetSeat() const override { return m_names; }
    bool chatAllowed() const override;
    void sendChat(const QString& text) override;

    // The names of tournament seats 1..4 as the server knows them; the engine shows them from now on.
    void setNames(const QStringList& names);
    // The engine seat of tournament seat `tourSeat` on this program.
    Seat seatOf(int tourSeat) const;

    // The move clocks: the window's ticks keep them with the table and count them down once a second.
    const tournament::TourClock& clock() const { return m_clock; }
    void followClock();
    tournament::TourClock::Tick clockSecond();

    // TableLink
    void broadcastToTable(const Action& action) override;
    void sendDeal(const DealMessage&) override {}
    void sendNextDeal() override;
    void sendGameTotals(const PerSeat<int>& totals) override;
    void remoteInputRejected(const std::string& reason) override;

private:
    void received(const tournament::TableRecord& record);
    void end(OnlineEnd::Kind kind, int tourSeat);

    tournament::TableConnection& m_connection;
    Engine* m_engine = nullptr;
    int m_seat = 0;
    QStringList m_names;
    tournament::TourClock m_clock;
    bool m_ended = false;
    bool m_endedOnTime = false; // by a seat's clock (the own or another's)
};

} // namespace vexlar

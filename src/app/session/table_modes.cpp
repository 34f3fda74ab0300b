/*
 * Builds the table a session opens from a TableRequest and gives the session's signals to the LAN
 * host or client behind it. makeTable picks the hosted or the joined table; anything else gets the
 * computer's table, which opens nothing and sits at network seat 0. Each LAN table creates its
 * host or client at construction and passes that object's signals on as the mode's own, but
 * connects the engine only in open(). Before the table is dropped, close() shuts the connection,
 * takes the engine away and cuts those signal connections.
 */
#include "app/session/table_modes.h"

#include "i18n/phrases.h"
#include "net/lan/lan_client.h"
#include "net/lan/lan_host.h"

namespace vexlar {

namespace {

// A positive phraseRow selects a translated phrase; otherwise the error's own detail text is shown
// as it is.
QString lanErrorText(const lan::LanError& error) {
    return error.phraseRow > 0 ? Phrase(error.phraseRow) : error.detail;
}

// Names arrive on the wire in its own encoding; the roster shows them as text.
QStringList namesOf(const lan::WireNames& names) {
    QStringList out;
    for (const lan::WireName& name : names)
        out << lan::fromWire(name);
    return out;
}

// Nobody else sits at this table, so there is no connection to open, no engine link to set and no
// chat.
class ComputerTable final : public SessionMode {
public:
    std::optional<QString> open(Engine&, const PlayerRecord&) override { return std::nullopt; }
    int ownNetSeat() const override { return 0; }
};

// The table this program hosts: it is network seat 1 and may chat from the start.
class HostedTable final : public SessionMode {
public:
    HostedTable(lan::Transport& transport, int port)
        : m_host(new lan::LanHost(transport, this))
        , m_port(port) {
        // The count is read from the host when the signal arrives, so it already includes the
        // guest who just joined.
        connect(m_host, &lan::LanHost::clientJoined, this,
                [this] { emit guestJoined(m_host->clientCount()); });
        connect(m_host, &lan::LanHost::chatLine, this, &SessionMode::chatLine);
        connect(m_host, &lan::LanHost::peerLost, this,
                [this](const lan::PeerLoss& loss) { emit lost(loss.detail); });
    }
    // The person's name goes to listen() because the host itself takes seat 1. The engine is
    // linked only after listening succeeded, so a failed open leaves the engine without a link.
    std::optional<QString> open(Engine& engine, const PlayerRecord& player) override {
        if (const auto error = m_host->listen(m_port, QString::fromStdString(player.name)))
            return lanErrorText(*error);
        m_host->setEngine(&engine);
        engine.setLink(m_host);
        return std::nullopt;
    }
    // The engine is taken away before the host's signals are cut, and disconnect() with no
    // arguments removes every connection from the host's signals. Anything the host reports
    // afterwards no longer reaches the session.
    void close() override {
        m_host->close();
        m_host->setEngine(nullptr);
        m_host->disconnect();
    }
    bool shared() const override { return true; }
    // While the host is still in the Joining phase, the session can start the game with the guests
    // who came; after that it is no longer gathering.
    bool gathering() const override { return m_host->phase() == lan::NetPhase::Joining; }
    void startGame(const PlayerRecord& player) override { m_host->startGame(player); }
    int ownNetSeat() const override { return 1; }
    QStringList rosterByNetSeat() const override { return namesOf(m_host->wireNames()); }
    bool chatAllowed() const override { return true; }
    void sendChat(const QString& text) override { m_host->sendChat(text); }

private:
    lan::LanHost* m_host;
    int m_port;
};

// The table this program joined: its seat is the one the host gave; it may chat once the first deal came.
class JoinedTable final : public SessionMode {
public:
    // The address and port are only stored here. Nothing is contacted until open().
    JoinedTable(lan::Transport& transport, QString address, int port)
        : m_client(new lan::LanClient(transport, this))
        , m_address(std::move(address))
        , m_port(port) {
        connect(m_client, &lan::LanClient::seated, this, &SessionMode::seated);
        connect(m_client, &lan::LanClient::connectionFailed, this, &SessionMode::joinFailed);
        connect(m_client, &lan::LanClient::chatLine, this, &SessionMode::chatLine);
        connect(m_client, &lan::LanClient::hostLost, this,
                [this](const lan::PeerLoss& loss) { emit lost(loss.detail); });
    }
    // The engine and link are set before connecting, so whatever the client receives while
    // connecting already finds an engine. If connecting fails, close() detaches the client and the
    // engine's link is cleared, so the engine holds no link to a client that never joined.
    std::optional<QString> open(Engine& engine, const PlayerRecord& player) override {
        m_client->setEngine(&engine);
        engine.setLink(m_client);
        if (const auto error = m_client->connectToHost(m_address, m_port, player)) {
            close();
            engine.setLink(nullptr);
            return lanErrorText(*error);
        }
        return std::nullopt;
    }
    void close() override {
        m_client->close();
        m_client->setEngine(nullptr);
        m_client->disconnect();
    }
    bool shared() const override { return true; }
    bool gathering() const override { return m_client->phase() == lan::NetPhase::Joining; }
    // This is the seat the host assigned. Before the client is seated it is whatever the client
    // reports.
    int ownNetSeat() const override { return m_client->netSeat(); }
    QStringList rosterByNetSeat() const override { return namesOf(m_client->wireNames()); }
    // Chat opens only once the first deal has arrived; until then the line stays closed.
    bool chatAllowed() const override { return !m_client->awaitingFirstDeal(); }
    void sendChat(const QString& text) override { m_client->sendChat(text); }

private:
    lan::LanClient* m_client;
    QString m_address;
    int m_port;
};

} // namespace

// The returned mode is not open yet: the caller still has to call open() with the engine and the
// player.
std::unique_ptr<SessionMode> makeTable(const TableRequest& request, lan::Transport& transport) {
    switch (request.kind) {
    case TableRequest::Kind::HostLan:
        return std::make_unique<HostedTable>(transport, request.port);
    case TableRequest::Kind::JoinLan:
        return std::make_unique<JoinedTable>(transport, request.address, request.port);
    }
    // Reached only when the kind matches neither enumerator; such a request falls back to the
    // computer's table instead of returning nothing.
    return makeComputerTable();
}

std::unique_ptr<SessionMode> makeComputerTable() {
    return std::make_unique<ComputerTable>();
}

} // namespace vexlar

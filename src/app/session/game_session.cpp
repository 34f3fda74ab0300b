#include "app/session/game_session.h"

#include "i18n/languages.h"
#include "i18n/phrases.h"
#include "net/lan/transport.h"
#include "settings/player_file.h"

#include <QDateTime>
#include <QDebug>
#include <algorithm>

namespace vexlar {

namespace {

// The computer players as the engine meets them: the session learns when a card choice goes to the worker
// thread, so that the window can show that the game waits.
class WatchedComputer final : public ComputerPlayer {
public:
    WatchedComputer(ComputerPlayer& players, std::function<void()> choosing)
        : m_players(players)
        , m_choosing(std::move(choosing)) {}
    int estimateOrder(const OrderQuery& query) override { return m_players.estimateOrder(query); }
    std::optional<int> chooseCard(const TableState& state, Seat seat) override {
        const std::optional<int> slot = m_players.chooseCard(state, seat);
        if (!slot)
            m_choosing();
        return slot;
    }
    void cancelChoice() override { m_players.cancelChoice(); }

private:
    ComputerPlayer& m_players;
    std::function<void()> m_choosing;
};

QString lanErrorText(const lan::LanError& error) {
    return error.phraseRow > 0 ? Phrase(error.phraseRow) : error.detail;
}

// The computer's table: nobody else is connected.
class ComputerTable final : public SessionMode {
public:
    int ownNetSeat() const override { return 0; }
};

// Names arrive on the wire in its own encoding; the roster shows them as text.
QStringList namesOf(const lan::WireNames& names) {
    QStringList out;
    for (const lan::WireName& name : names)
        out << lan::fromWire(name);
    return out;
}

// The table this program hosts: it is network seat 1 and may chat from the start.
class HostedTable final : public SessionMode {
public:
    explicit HostedTable(lan::LanHost& host)
        : m_host(host) {}
    int ownNetSeat() const override { return 1; }
    QStringList rosterByNetSeat() const override { return namesOf(m_host.wireNames()); }
    bool chatAllowed() const override { return true; }
    void sendChat(const QString& text) override { m_host.sendChat(text); }

private:
    lan::LanHost& m_host;
};

// The table this program joined: its seat is the one the host gave; it may chat once the first deal came.
class JoinedTable final : public SessionMode {
public:
    explicit JoinedTable(lan::LanClient& client)
        : m_client(client) {}
    int ownNetSeat() const override { return m_client.netSeat(); }
    QStringList rosterByNetSeat() const override { return namesOf(m_client.wireNames()); }
    bool chatAllowed() const override { return !m_client.awaitingFirstDeal(); }
    void sendChat(const QString& text) override { m_client.sendChat(text); }

private:
    lan::LanClient& m_client;
};

} // namespace

int startUpLanguage(int optionsLanguage, const QString& clubFile, int commandLineLanguage) {
    if (isLanguage(commandLineLanguage))
        return commandLineLanguage;
    // A club file of a Russian installation makes the program speak Russian.
    const PlayerFileCheck club = CheckPlayerFile(clubFile);
    if (club.status == PlayerFileCheck::Status::Correct && club.russian)
        return lang::Russian;
    return std::clamp(optionsLanguage, 0, kLanguageCount - 1);
}

GameSession::GameSession(const GameFolders& folders, const Options& options, EngineView& view,
                         std::optional<std::uint64_t> seed, QObject* parent)
    : QObject(parent)
    , m_folders(folders)
    , m_options(options)
    , m_random(seed ? Random(*seed) : Random::fromEntropy())
    , m_mode(std::make_unique<ComputerTable>()) {
    // The computer's card choice runs on a worker thread; its answers come back to this thread.
    m_computer = std::make_unique<BackgroundPlayer>(
        m_random,
        [this](Seat seat, int slot) {
            QMetaObject::invokeMethod(
                this,
                [this, seat, slot] {
                    m_engine->cardChosen(seat, slot);
                    emit computerCardPlayed();
                },
                Qt::QueuedConnection);
        },
        [this](Seat, int percent) {
            QMetaObject::invokeMethod(
                this,
                [this, percent] {
                    if (m_engine->isBusy())
                        emit computerProgress(percent);
                },
                Qt::QueuedConnection);
        });
    m_watchedComputer = std::make_unique<WatchedComputer>(*m_computer, [this] { emit computerChoosing(); });
    m_engine = std::make_unique<Engine>(view, *m_watchedComputer, m_random);
}

GameSession::~GameSession() {
    blockSignals(true);
    closeLanTable();
    m_computer->cancelChoice();
}

QString GameSession::currentPlayerFile() const {
    return m_options.general.lanMode ? m_folders.lanFile() : m_folders.clubFile();
}

SeatedPlayer GameSession::firstMemberOf(const QString& playerFile) const {
    const auto file = PlayerFile::load(playerFile);
    if (file && file->player(1))
        return {1, *file->player(1)};
    return newPlayer();
}

SeatedPlayer GameSession::newPlayer() const {
    return {0, PlayerEntry{m_options.playerName, 0, 0, 0, {}}};
}

PlayerFilesCheck GameSession::checkPlayerFiles() {
    PlayerFilesCheck out;
    for (const QString& path : {m_folders.clubFile(), m_folders.lanFile()}) {
        const PlayerFileCheck check = CheckPlayerFile(path);
        if (check.status != PlayerFileCheck::Status::Correct) {
            out.problem = check.status == PlayerFileCheck::Status::Missing
                              ? PlayerFilesCheck::Problem::Missing
                              : PlayerFilesCheck::Problem::Incorrect;
            out.path = path;
            return out;
        }
        if (check.writeBlocked && !m_playerFilesReadOnly) {
            m_playerFilesReadOnly = true;
            out.readOnly << path;
        }
    }
    return out;
}

void GameSession::seatPlayer(const SeatedPlayer& player) {
    m_player = player;
    m_engine->options() = m_options.rules;
}

void GameSession::startLocalGame(const SeatedPlayer& player) {
    seatPlayer(player);
    m_engine->startGame(TableSetup{}, playerRecordOf(player));
}

GameResultFiles GameSession::resultFiles() const {
    GameResultFiles files;
    files.playerFile = currentPlayerFile();
    files.historyDir = m_folders.historyDir();
    files.playerFileBlocked = m_playerFilesReadOnly;
    if (m_engine->setup().isLan()) {
        files.playerFile = m_folders.lanFile();
        files.kind = GameKind::Lan;
        files.historyName =
            sharedTableHistoryName(m_mode->rosterByNetSeat(), ownNetSeat(), m_player.entry.name);
    }
    return files;
}

bool GameSession::recordLeavingTheGame() {
    return recordLeftGame(resultFiles(), m_player, m_engine->state().gamesPlayed);
}

bool GameSession::leaveGame() {
    const bool saved = recordLeavingTheGame();
    // The others see this program leave and stop their game.
    closeLanTable();
    m_engine->abandon();
    return saved;
}

GameOutcome GameSession::recordFinishedGame(const FinishedGame& game) {
    const GameOutcome outcome =
        vexlar::recordFinishedGame(resultFiles(), m_player, m_engine->state().gamesPlayed, game.scoreCurrent,
                                   QDateTime::currentDateTime());
    emit gameRecorded(outcome);
    closeLanTable();
    ++m_gamesFinished;
    return outcome;
}

bool GameSession::renamePerson(const QString& name, const QString& password) {
    m_player.entry.name = name;
    m_player.entry.password = password;
    bool saved = true;
    // The player's slot is a line of the file he was seated from: the LAN club's at a LAN table.
    if (m_player.slot > 0 && !m_playerFilesReadOnly) {
        const QString path = currentPlayerFile();
        if (auto file = PlayerFile::load(path)) {
            file->replacePlayer(m_player.slot, m_player.entry);
            saved = file->save(path);
        }
    }
    m_engine->renamePerson(name.toStdString());
    return saved;
}

void GameSession::cancelChoices() {
    m_computer->cancelChoice();
}

// ---------------------------------------------------------------------------------------------------------
// The LAN table

std::optional<QString> GameSession::hostLanTable(int port, const SeatedPlayer& player) {
    closeLanTable();
    if (!m_transport)
        m_transport = std::make_unique<lan::TcpTransport>();
    m_lanHost = std::make_unique<lan::LanHost>(*m_transport);
    if (const auto error = m_lanHost->listen(port, player.entry.name)) {
        m_lanHost.reset();
        return lanErrorText(*error);
    }
    m_lanHost->setEngine(m_engine.get());
    m_engine->setLink(m_lanHost.get());
    m_mode = std::make_unique<HostedTable>(*m_lanHost);
    seatPlayer(player);
    connect(m_lanHost.get(), &lan::LanHost::chatLine, this, &GameSession::chatLine);
    connect(m_lanHost.get(), &lan::LanHost::peerLost, this, &GameSession::peerLost);
    emit lanTableOpened();
    return std::nullopt;
}

std::optional<QString> GameSession::joinLanTable(const QString& address, int port,
                                                 const SeatedPlayer& player) {
    closeLanTable();
    if (!m_transport)
        m_transport = std::make_unique<lan::TcpTransport>();
    m_lanClient = std::make_unique<lan::LanClient>(*m_transport);
    m_lanClient->setEngine(m_engine.get());
    m_engine->setLink(m_lanClient.get());
    m_mode = std::make_unique<JoinedTable>(*m_lanClient);
    seatPlayer(player);
    if (const auto error = m_lanClient->connectToHost(address, port, playerRecordOf(player))) {
        closeLanTable();
        return lanErrorText(*error);
    }
    connect(m_lanClient.get(), &lan::LanClient::chatLine, this, &GameSession::chatLine);
    connect(m_lanClient.get(), &lan::LanClient::hostLost, this, &GameSession::peerLost);
    emit lanTableOpened();
    return std::nullopt;
}

void GameSession::startLanGame() {
    if (m_lanHost)
        m_lanHost->startGame(playerRecordOf(m_player));
}

// The host or client object may be the one whose signal brought us here, so it goes when the event loop
// comes back; the session adopts it meanwhile, so that it goes with the session should that end first.
void GameSession::closeLanTable() {
    const auto retire = [this](QObject* link) {
        link->setParent(this);
        link->deleteLater();
    };
    const bool open = m_lanHost || m_lanClient;
    m_engine->setLink(nullptr);
    m_mode = std::make_unique<ComputerTable>();
    if (m_lanHost) {
        m_lanHost->close();
        m_lanHost->setEngine(nullptr);
        m_lanHost->disconnect();
        retire(m_lanHost.release());
    }
    if (m_lanClient) {
        m_lanClient->close();
        m_lanClient->setEngine(nullptr);
        m_lanClient->disconnect();
        retire(m_lanClient.release());
    }
    emit lanTableClosed(open);
}

void GameSession::peerLost(const lan::PeerLoss& loss) {
    qWarning("LAN table ended: %s", qPrintable(loss.detail));
    closeLanTable();
    emit lanTableBreaking();
    m_engine->abandon();
    emit lanTableLost();
}

} // namespace vexlar

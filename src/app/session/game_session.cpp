/*
 * Keeps the state around the engine: the one random generator, the background computer players
 * whose answers are posted back to the session's thread, the seated player and the current table
 * mode. closeTable swaps the table mode back to the computer's table rather than clearing it.
 * Games begin through startLocalGame, startAccountGame, startTournamentGame or a shared table.
 * Each path seats the player, which resets the engine's rules from the options, before the
 * engine's game starts. Results are built by resultFiles, which reads the table's roster, so
 * recording precedes closeTable. tick advances the engine and may arm the single-shot timer that
 * collects a complete trick by itself.
 */
#include "app/session/game_session.h"

#include "app/session/online_table.h"
#include "app/session/speeds.h"
#include "app/session/table_modes.h"
#include "app/session/watched_computer.h"
#include "i18n/languages.h"
#include "net/lan/transport.h"
#include "net/service/service_client.h"
#include "settings/player_file.h"

#include <QDateTime>
#include <QDebug>
#include <algorithm>

namespace vexlar {

// The command line wins whenever it names a known language. Otherwise a correct club file marked
// Russian wins, and only then the options' value, clamped to 0..kLanguageCount-1; for example, 99
// becomes the last language.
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
    , m_tableConnection(std::make_unique<tournament::TableConnection>())
    , m_mode(makeComputerTable())
    , m_service(std::make_unique<service::ServiceClient>()) {
    // The computer's card choices and expert orders run on a worker thread; their answers come back to this
    // thread.
    m_computer = std::make_unique<BackgroundPlayer>(
        m_random,
        [this](Seat seat, int slot) {
            // These callbacks run on the worker thread, so the engine is touched only inside a
            // queued call on the session's own thread.
            QMetaObject::invokeMethod(
                this,
                [this, seat, slot] {
                    m_engine->cardChosen(seat, slot);
                    emit computerAnswered();
                },
                Qt::QueuedConnection);
        },
        [this](Seat, int percent) {
            QMetaObject::invokeMethod(
                this,
                [this, percent] {
                    // Progress posted after the choice was answered or cancelled would arrive
                    // late, so it is dropped unless the engine still waits.
                    if (m_engine->isBusy())
                        emit computerProgress(percent);
                },
                Qt::QueuedConnection);
        });
    m_computer->answerOrdersLater([this](Seat seat, int order) {
        QMetaObject::invokeMethod(
            this,
            [this, seat, order] {
                m_engine->computerOrdered(seat, order);
                emit computerAnswered();
            },
            Qt::QueuedConnection);
    });
    // The engine meets the computer only through this wrapper, which announces each choice before
    // it goes to the worker.
    m_watchedComputer = std::make_unique<WatchedComputer>(*m_computer, [this] { emit computerChoosing(); });
    m_engine = std::make_unique<Engine>(view, *m_watchedComputer, m_random);

    m_autoCollect.setSingleShot(true);
    connect(&m_autoCollect, &QTimer::timeout, this, [this] {
        // Only the trick the pause was for, and only if nobody collected it meanwhile.
        const TableState& st = m_engine->state();
        // The pause may outlast the trick: another deal or trick, a manual collect, or a busy
        // engine makes the timeout do nothing.
        if (st.gameActive && st.phase == GamePhase::TrickComplete && !m_engine->isBusy() &&
            m_autoCollectTrick == std::pair(st.dealNo, st.trickNo) &&
            m_engine->button(TableButton::First).enabled)
            m_engine->button7();
    });
}

GameSession::~GameSession() {
    // Signals are blocked first so that closeTable's tableClosed, and anything queued, never
    // reaches a half-destroyed owner; pending computer choices are cancelled last.
    blockSignals(true);
    closeTable();
    m_computer->cancelChoice();
}

void GameSession::readServiceLocator() {
    m_service->useStoredAddresses(m_options.worldTopTenPath, m_options.statisticsPath);
    // The flag is set and the signal emitted whatever the result, so a locator that could not be
    // read still ends the wait.
    m_service->ReadServiceLocator([this](const service::LocatorResult&) {
        m_serviceLocatorDone = true;
        emit serviceLocatorArrived();
    });
}

bool GameSession::worldTablesPaused() const {
    return m_service->worldPaused();
}

bool GameSession::chatPaused() const {
    return m_service->chatPaused();
}

QString GameSession::currentPlayerFile() const {
    return m_options.general.lanMode ? m_folders.lanFile() : m_folders.clubFile();
}

std::optional<PlayerEntry> GameSession::clubMember(int slot) const {
    const auto file = PlayerFile::load(currentPlayerFile());
    return file ? file->player(slot) : std::nullopt;
}

SeatedPlayer GameSession::firstMemberOf(const QString& playerFile) const {
    const auto file = PlayerFile::load(playerFile);
    // A club whose first line is empty seats a new player under the options' name.
    if (file && file->player(1))
        return {1, *file->player(1)};
    return newPlayer();
}

SeatedPlayer GameSession::newPlayer() const {
    return {0, PlayerEntry{m_options.playerName, 0, 0, 0, {}}};
}

PlayerFilesCheck GameSession::checkPlayerFiles() {
    PlayerFilesCheck out;
    // Checks the club file, then the LAN file, and stops at the first file that is missing or
    // incorrect, leaving the rest unchecked.
    for (const QString& path : {m_folders.clubFile(), m_folders.lanFile()}) {
        const PlayerFileCheck check = CheckPlayerFile(path);
        if (check.status != PlayerFileCheck::Status::Correct) {
            out.problem = check.status == PlayerFileCheck::Status::Missing
                              ? PlayerFilesCheck::Problem::Missing
                              : PlayerFilesCheck::Problem::Incorrect;
            out.path = path;
            return out;
        }
        // Only the file that first sets the flag is listed; a later read-only file, or a second
        // call, adds nothing.
        if (check.writeBlocked && !m_playerFilesReadOnly) {
            m_playerFilesReadOnly = true;
            out.readOnly << path;
        }
    }
    return out;
}

void GameSession::seatPlayer(const SeatedPlayer& player) {
    m_player = player;
    // Every seating copies the options' rules into the engine, so any rule changed afterwards must
    // be changed after this call.
    m_engine->options() = m_options.rules;
}

void GameSession::startLocalGame(const SeatedPlayer& player) {
    m_accountGame = false;
    m_tournamentGame = false;
    seatPlayer(player);
    m_engine->startGame(TableSetup{}, playerRecordOf(player));
}

void GameSession::startAccountGame(const QString& nick, int games, double rating, int cycleScore) {
    PlayerEntry entry;
    entry.name = nick;
    entry.games = games;
    entry.rating = rating;
    entry.cycleScore = cycleScore;
    seatPlayer({0, entry});
    m_accountGame = true;
    m_tournamentGame = false;
    // The record is taken from m_player after seating, with the account flag added so the engine
    // knows the game is for a club account.
    PlayerRecord record = playerRecordOf(m_player);
    record.clubAccount = true;
    m_engine->startGame(TableSetup{}, record);
}

bool GameSession::startTournamentGame(const QString& nick, int kon, int score, double rating) {
    closeTable();
    auto table = std::make_unique<OnlineTable>(*m_tableConnection);
    PlayerEntry entry;
    entry.name = nick;
    entry.games = kon;
    entry.rating = rating;
    entry.cycleScore = score;
    const PlayerRecord record = playerRecordOf({0, entry});
    // On failure the previous table is already closed, so the session stays at the computer's
    // table with its player unchanged.
    if (const auto error = table->open(*m_engine, record)) {
        qWarning("%s", qPrintable(*error));
        return false;
    }
    seatPlayer({0, entry});
    m_accountGame = false;
    m_tournamentGame = true;
    // The rules of the table are the server's: no dark doubling, whatever the options say.
    m_engine->options().doubleDarkScore = false;
    // The raw pointer is taken before ownership moves into m_mode.
    m_online = table.get();
    m_mode = std::move(table);
    connect(m_mode.get(), &SessionMode::chatLine, this, &GameSession::chatLine);
    connect(m_mode.get(), &SessionMode::onlineEnded, this, &GameSession::onlineGameEnded);
    emit tableOpened();
    m_engine->startGame({TableMode::Online, m_online->ownNetSeat(), 0}, record);
    // The seat-number placeholders that open set are replaced by the roster the table reports.
    m_online->setNames(m_online->rosterByNetSeat());
    return true;
}

GameResultFiles GameSession::resultFiles() const {
    GameResultFiles files;
    files.playerFile = currentPlayerFile();
    files.historyDir = m_folders.historyDir();
    // Account and tournament games keep their records elsewhere, so they never write the local
    // player file.
    files.playerFileBlocked = m_playerFilesReadOnly || m_accountGame || m_tournamentGame;
    if (m_tournamentGame)
        files.kind = GameKind::Tournament;
    // A LAN table always records into the LAN file under the shared-table name, whatever the
    // lanMode option says.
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
    // Recording comes before closeTable, because resultFiles reads the shared table's roster and
    // setup, which closing replaces with the computer's table.
    const bool saved = recordLeavingTheGame();
    // The others see this program leave and stop their game.
    closeTable();
    m_engine->abandon();
    return saved;
}

GameOutcome GameSession::recordFinishedGame(const FinishedGame& game) {
    GameOutcome outcome = vexlar::recordFinishedGame(resultFiles(), m_player, m_engine->state().gamesPlayed,
                                                     game.scoreCurrent, QDateTime::currentDateTime());
    // The shared result code decided the series by gamesPlayed alone; for these games that
    // decision is undone.
    if (m_accountGame || m_tournamentGame) {
        // The account's series is the service's: it ends when the account's cycle does; a tournament game
        // belongs to no series.
        outcome.seriesComplete = false;
        outcome.topTenPlace = 0;
    }
    // Emitted before the table closes, so listeners can still read a shared table's roster.
    emit gameRecorded(outcome);
    closeTable();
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
    m_autoCollect.stop();
}

void GameSession::tick() {
    m_engine->tick();
    if (m_options.autoCollect)
        autoCollectStep();
}

void GameSession::autoCollectStep() {
    const TableState& st = m_engine->state();
    // Only a complete trick that the first button may collect, with the engine idle, is timed.
    if (st.phase != GamePhase::TrickComplete || m_engine->isBusy() ||
        !m_engine->button(TableButton::First).enabled)
        return;
    const std::pair trick(st.dealNo, st.trickNo);
    // The timer is not restarted on every tick for the same trick, otherwise the pause would never
    // end.
    if (m_autoCollect.isActive() && m_autoCollectTrick == trick)
        return;
    m_autoCollectTrick = trick;
    // With --fast the timeout fires on the next event loop pass.
    m_autoCollect.start(m_fast ? 0 : kAutoCollectMs);
}

// ---------------------------------------------------------------------------------------------------------
// The shared table

std::optional<QString> GameSession::openTable(const TableRequest& request, const SeatedPlayer& player) {
    closeTable();
    m_tournamentGame = false;
    // One transport is created on first use and reused by every later table.
    if (!m_transport)
        m_transport = std::make_unique<lan::TcpTransport>();
    std::unique_ptr<SessionMode> table = makeTable(request, *m_transport);
    // When opening fails, the new table is dropped and m_mode remains the computer's table that
    // closeTable installed.
    if (auto error = table->open(*m_engine, playerRecordOf(player)))
        return error;
    m_mode = std::move(table);
    // Seating follows a successful open only, so a failed open leaves the previous player seated.
    seatPlayer(player);
    connect(m_mode.get(), &SessionMode::guestJoined, this, &GameSession::tableGuestJoined);
    connect(m_mode.get(), &SessionMode::seated, this, &GameSession::tableSeated);
    connect(m_mode.get(), &SessionMode::joinFailed, this, &GameSession::tableJoinFailed);
    connect(m_mode.get(), &SessionMode::chatLine, this, &GameSession::chatLine);
    connect(m_mode.get(), &SessionMode::lost, this, &GameSession::peerLost);
    emit tableOpened();
    return std::nullopt;
}

void GameSession::startTableGame() {
    m_mode->startGame(playerRecordOf(m_player));
}

// The table's connections may be the ones whose signal brought us here, so the old mode goes when the event
// loop comes back; the session adopts it meanwhile, so that it goes with the session should that end first.
void GameSession::closeTable() {
    // Read before the swap, since afterwards m_mode is always the unshared computer's table.
    const bool open = m_mode->shared();
    m_engine->setLink(nullptr);
    m_online = nullptr;
    // The replacement is installed before the old mode is closed, so nothing sees an empty m_mode.
    SessionMode* old = std::exchange(m_mode, makeComputerTable()).release();
    old->close();
    // Cutting every connection keeps signals the old mode emits while closing, or before deletion,
    // away from the session.
    old->disconnect();
    old->setParent(this);
    old->deleteLater();
    emit tableClosed(open);
}

// The table closes first, then listeners hear tableBreaking while the game still exists, then the
// engine abandons it and tableLost follows.
void GameSession::peerLost(const QString& detail) {
    qWarning("LAN table ended: %s", qPrintable(detail));
    closeTable();
    emit tableBreaking();
    m_engine->abandon();
    emit tableLost();
}

} // namespace vexlar

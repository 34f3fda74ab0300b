// The main window's part in the world tables and the statistics (TForm1): the top-ten command and the world
// tables, the statistics window, the start report, the report after every game and the result submission
// after a cycle against the computer; and the automation that pictures these windows.

#include "app/main_window.h"
#include "i18n/phrases.h"
#include "net/club/club_account.h"
#include "net/service/service_client.h"
#include "net/world/ui/result_window.h"
#include "net/world/ui/stats_window.h"
#include "net/world/ui/world_tables_window.h"
#include "net/world/world_rules.h"
#include "settings/player_file.h"
#include "settings/text_file.h"
#include "settings/ui/top_ten_window.h"

#include <QAction>
#include <QDir>
#include <QMenu>

namespace vexlar {

namespace {

// The automation waits this long after a window's data came for it to be painted.
constexpr int kPictureDelayMs = 300;

} // namespace

world::WorldTablesSources TForm1::worldTablesSources() const {
    world::WorldTablesSources sources;
    sources.localPlayerFile = readLines(m_folders.clubFile()).value_or(QList<QByteArray>{});
    sources.lanPlayerFile = readLines(m_folders.lanFile()).value_or(QList<QByteArray>{});
    sources.nick = m_options.nickname;
    sources.city = m_options.city;
    if (m_club->loggedIn()) {
        sources.accountNick = m_club->user().Nick;
        sources.accountCity = m_club->user().City;
    }
    return sources;
}

world::TFormServerRead* TForm1::openWorldTablesOn(int page) {
    auto* window = world::OpenWorldTables(m_session->service(), worldTablesSources(), page, this,
                                          [this](const QString& text) { showMessage(text); });
    if (!window)
        return nullptr;
    playEffect("WOpenFo");
    window->setAttribute(Qt::WA_DeleteOnClose);
    connect(window, &world::TFormServerRead::pageChosen, this,
            [this](int chosen) { m_worldTablesPage = chosen; });
    window->open();
    return window;
}

world::TFormServerRead* TForm1::openWorldTables() {
    m_worldTablesPage = world::openingPage(m_worldTablesPage);
    return openWorldTablesOn(m_worldTablesPage);
}

void TForm1::openTopTen() {
    // With the window-graphics pack the local top ten is a page of the world tables.
    if (const auto page =
            world::topTenCommandPage(sideWindowDesign().packBackgrounds, m_options.general.lanMode)) {
        openWorldTablesOn(*page);
        return;
    }
    playEffect("WOpenFo");
    auto* window = new TFormTopTen(readLines(m_session->currentPlayerFile()).value_or(QList<QByteArray>{}),
                                   m_options.general.lanMode, this);
    window->setAttribute(Qt::WA_DeleteOnClose);
    window->open();
}

world::TFStat* TForm1::openStatistics() {
    playEffect("WOpenFo");
    auto* window = new world::TFStat(
        m_session->service(), m_options, sideWindowDesign().packBackgrounds,
        [this] { return WriteOptions(m_folders.optionsFile(), m_options); }, this);
    window->setAttribute(Qt::WA_DeleteOnClose);
    window->open();
    return window;
}

world::TFormServerWrite* TForm1::openResultSubmission(int score) {
    auto* window = new world::TFormServerWrite(m_session->service(), m_options, score, this);
    window->setAttribute(Qt::WA_DeleteOnClose);
    m_openDialog = window;
    window->open();
    if (m_autoplayer)
        m_autoplayer->answer(window);
    return window;
}

void TForm1::createWorldItems() {
    m_popup->addSeparator();
    // The windows' own captions, the same in every language.
    m_popup->addAction(QStringLiteral("World Top Ten"), this, [this] { openWorldTables(); });
    m_popup->addAction(QStringLiteral("WORLD STATS"), this, [this] { openStatistics(); });
}

// The start is counted once the locator has said where the statistics script is. A unique start registers
// the installation; the report goes on in the background and fails silently.
void TForm1::reportStart() {
    const PlayerFileCheck club = CheckPlayerFile(m_folders.clubFile());
    const auto unique = world::startReportUnique(club.label, m_options.general.statsRegistered);
    if (!unique)
        return;
    const QPointer<TForm1> self(this);
    m_session->service().ReportStart(*unique, [self, unique](bool ok) {
        if (!self || !ok || !*unique)
            return;
        self->m_options.general.statsRegistered = true;
        WriteOptions(self->m_folders.optionsFile(), self->m_options);
    });
}

world::FinishedGameFacts TForm1::finishedGameFacts(const FinishedGame& game) const {
    world::FinishedGameFacts facts;
    facts.table = m_session->tableShared() ? world::FinishedGameFacts::Table::Lan
                                           : world::FinishedGameFacts::Table::Computer;
    facts.gamesPlayed = m_session->engine().state().gamesPlayed;
    facts.score = game.scoreCurrent;
    facts.lanHost = m_session->ownNetSeat() == 1;
    facts.gamesPerStart = m_session->sessionGames();
    // A game for the global rating goes to the account's own table, never to this game's.
    facts.accountState = m_session->accountGame() ? int(club::AccountState::PlayingForRating) : 0;
    return facts;
}

void TForm1::reportGame(const world::FinishedGameFacts& facts) {
    m_session->service().ReportGame(world::gameReportValues(facts), [](bool) {});
}

// --world-page N and --window stats|submit: the window against whatever service is configured, pictured
// once its data came, then the program closes.
void TForm1::runWorldAutomation() {
    const QString dir = m_launch.screenshotDir;
    auto picture = [this, dir](QWidget* window, const QString& name) {
        QTimer::singleShot(kPictureDelayMs, this, [this, window, dir, name] {
            if (!dir.isEmpty()) {
                QDir().mkpath(dir);
                window->grab().save(QDir(dir).filePath(name));
            }
            window->close();
            close();
        });
    };
    if (m_launch.worldPage > 0) {
        auto* window = openWorldTablesOn(m_launch.worldPage);
        if (!window) {
            close();
            return;
        }
        const QString name = QStringLiteral("world-page-%1.png").arg(m_launch.worldPage);
        if (window->pendingReads() == 0)
            picture(window, name);
        else
            connect(window, &world::TFormServerRead::pageRead, this,
                    [picture, window, name] { picture(window, name); });
    } else if (m_launch.window == u"stats") {
        auto* window = openStatistics();
        connect(window, &world::TFStat::statisticsRead, this,
                [picture, window] { picture(window, "window-stats.png"); });
    } else if (m_launch.window == u"submit") {
        const SeatedPlayer player = m_session->firstMemberOf(m_folders.clubFile());
        picture(openResultSubmission(player.entry.cycleScore), QStringLiteral("window-submit.png"));
    }
}

} // namespace vexlar

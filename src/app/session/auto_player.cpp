#include "app/session/auto_player.h"

#include "app/session/game_session.h"
#include "app/session/online_table.h"
#include "app/session/speeds.h"
#include "i18n/phrase_rows.h"
#include "i18n/phrases.h"
#include "net/lan/protocol.h"
#include "net/service/service_client.h"

#include <QCoreApplication>
#include <QDebug>
#include <cstdio>

namespace vexlar {

namespace {

// A client tries to join again this often until the host takes it.
constexpr int kJoinRetryMs = 500;
// The exit code of a program whose table broke or never came.
constexpr int kTableLostExitCode = 3;

} // namespace

AutoPlayer::AutoPlayer(GameSession& session, const AutoplayPlan& plan, QObject* parent)
    : QObject(parent)
    , m_session(session)
    , m_plan(plan) {
    m_person = std::make_unique<BackgroundPlayer>(m_session.random(), [this](Seat, int slot) {
        QMetaObject::invokeMethod(
            this,
            [this, slot] {
                m_personChoosing = false;
                m_session.engine().playPersonCard(slot);
            },
            Qt::QueuedConnection);
    });
    m_joinDeadline.setSingleShot(true);
    connect(&m_joinDeadline, &QTimer::timeout, this, &AutoPlayer::giveUpJoining);
    connect(&m_session, &GameSession::tableClosed, this, [this] { m_retryPending = false; });
    connect(&m_session, &GameSession::gameRecorded, this, &AutoPlayer::gameRecorded);
    connect(&m_session, &GameSession::onlineGameEnded, this, [this](const OnlineEnd& end) {
        static constexpr const char* kEnds[] = {"normal", "left", "timeout", "owntimeout", "lost"};
        reportTournament(QStringLiteral("end %1").arg(QLatin1String(kEnds[int(end.kind)])), end.name);
    });
    connect(&m_session, &GameSession::tableLost, this, [this] {
        if (m_plan.lanAutomated())
            QCoreApplication::exit(kTableLostExitCode);
    });
    // The host starts as soon as the asked number of clients came.
    connect(&m_session, &GameSession::tableGuestJoined, this, [this](int guests) {
        if (m_plan.lanAutomated() && guests >= m_plan.lanClients)
            QTimer::singleShot(0, this, [this] {
                if (m_session.mode().gathering())
                    m_session.startTableGame();
            });
    });
    connect(&m_session, &GameSession::tableSeated, this, [this] { m_joinDeadline.stop(); });
    // Not there yet, or it is not seating now: try again shortly.
    connect(&m_session, &GameSession::tableJoinFailed, this, [this] {
        if (!m_plan.lanAutomated())
            return;
        m_retryPending = true;
        QTimer::singleShot(kJoinRetryMs, this, [this] {
            m_retryPending = false;
            m_session.closeTable();
        });
    });
}

AutoPlayer::~AutoPlayer() {
    m_person->cancelChoice();
}

void AutoPlayer::menuStep() {
    if (m_plan.quitAfterGames > 0 && m_session.gamesFinished() >= m_plan.quitAfterGames) {
        // The reports to the game service go out before the program closes (the client's time-outs end
        // them when no service answers).
        if (m_session.service().pendingRequests() == 0)
            emit done();
        return;
    }
    if (m_plan.lanAutomated()) {
        automateLan();
        return;
    }
    // The first member of the club the menu shows, or a new player.
    const SeatedPlayer player = m_session.firstMemberOf(m_session.currentPlayerFile());
    emit startingGame();
    m_session.startLocalGame(player);
}

void AutoPlayer::tableStep() {
    Engine& engine = m_session.engine();
    if (engine.isBusy() || m_personChoosing)
        return;
    const TableState& st = engine.state();
    if (!st.gameActive)
        return;
    if (st.phase == GamePhase::GameOver && engine.button(TableButton::Second).enabled) {
        engine.button8();
    } else if (engine.button(TableButton::First).enabled) {
        engine.button7();
    } else if (st.phase == GamePhase::Play4) {
        m_personChoosing = true;
        if (const auto slot = m_person->chooseCard(st, kPersonSeat)) {
            m_personChoosing = false;
            engine.playPersonCard(*slot);
        }
    }
}

int AutoPlayer::order() {
    return m_session.computer().estimateOrder(orderQueryFor(m_session.engine().state(), kPersonSeat));
}

void AutoPlayer::answer(QObject* window) {
    QTimer::singleShot(m_plan.fast ? 0 : kAutoplayDialogMs, window,
                       [window] { QMetaObject::invokeMethod(window, "accept"); });
}

void AutoPlayer::dealStarted() {
    if (m_plan.lanAutomated())
        reportLanProgress(QStringLiteral("deal"));
    if (m_plan.tournament)
        reportTournament(QStringLiteral("deal %1").arg(m_session.engine().state().dealNo));
}

void AutoPlayer::cancel() {
    m_person->cancelChoice();
    m_personChoosing = false;
}

void AutoPlayer::gameRecorded(const GameOutcome&) {
    if (m_plan.lanAutomated())
        reportLanProgress(QStringLiteral("totals"));
}

// From the menu the table opens without dialogs: the host starts as soon as the asked number of clients
// joined, a client keeps trying until a host takes it.
void AutoPlayer::automateLan() {
    if (m_session.tableShared() || m_retryPending)
        return;
    const SeatedPlayer player = m_session.firstMemberOf(m_session.folders().lanFile());
    m_session.setSessionGames(std::max(1, m_plan.quitAfterGames));
    TableRequest request;
    if (m_plan.lanHostPort > 0) {
        request.port = m_plan.lanHostPort;
    } else {
        // A client tries for a while, then gives up as a person would who sees no game to join.
        if (!m_joinDeadline.isActive())
            m_joinDeadline.start(kLanJoinGiveUpMs);
        const qsizetype colon = m_plan.lanJoin.lastIndexOf(u':');
        request.kind = TableRequest::Kind::JoinLan;
        request.address = m_plan.lanJoin.left(colon);
        request.port = m_plan.lanJoin.mid(colon + 1).toInt();
    }
    if (const auto error = m_session.openTable(request, player)) {
        qWarning("%s", qPrintable(*error));
        QCoreApplication::exit(kTableLostExitCode);
    }
}

// The client found no table in time.
void AutoPlayer::giveUpJoining() {
    if (m_session.tableShared() && !m_session.mode().gathering())
        return;
    m_session.closeTable();
    qWarning("%s", qPrintable(Phrase(phrase_row::noGames)));
    QCoreApplication::exit(kTableLostExitCode);
}

void AutoPlayer::reportTournament(const QString& what, const QString& player) const {
    const OnlineTable* table = m_session.onlineTable();
    if (!table)
        return;
    const TableState& st = m_session.engine().state();
    QString line = QStringLiteral("tour %1 seat %2").arg(what).arg(table->ownNetSeat());
    if (what.startsWith(QLatin1String("end")))
        line += QStringLiteral(" player ") + player;
    line += QStringLiteral(" totals");
    for (int t = 1; t <= kSeatCount; ++t)
        line += ' ' + QString::number(st.totalScore[table->seatOf(t)]);
    std::printf("%s\n", qPrintable(line));
    std::fflush(stdout);
}

void AutoPlayer::reportLanProgress(const QString& what) const {
    const TableState& st = m_session.engine().state();
    const int own = m_session.ownNetSeat();
    QString line =
        QStringLiteral("lan %1 netseat %2 game %3 ").arg(what).arg(own).arg(m_session.gamesFinished() + 1);
    if (what == QLatin1String("deal")) {
        line += QString::number(st.dealNo);
    } else {
        for (int net = 1; net <= kSeatCount; ++net)
            line += QString::number(st.totalScore[lan::localSeatOfNetSeat(own, net)]) + ' ';
        line += QStringLiteral("names ") + m_session.mode().rosterByNetSeat().join(u'|');
    }
    std::printf("%s\n", qPrintable(line));
    std::fflush(stdout);
}

} // namespace vexlar

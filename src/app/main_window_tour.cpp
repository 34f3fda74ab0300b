// The main window at an online tournament table. The lobby takes a seat and opens the table connection; its
// first deal message starts the game here, for the logged-in account with its tournament figures. The
// window then keeps the move clocks (ImTimer1..4, the one-second TimerTimer), shows how the game ended, and
// after the end-of-game button reports the change of the tournament score and goes back to the lobby.
//
// With --tournament TABLE:SEAT, --account and --autoplay the program takes that seat by itself once logged
// in and plays the game through the automatic player.

#include "app/main_window.h"
#include "app/session/online_table.h"
#include "i18n/phrase_rows.h"
#include "i18n/phrases.h"
#include "net/club/club_account.h"
#include "net/service/service_client.h"
#include "net/tournament/table_connection.h"
#include "net/tournament/tour_lobby.h"
#include "presentation/packs/pack_names.h"
#include "presentation/side_window.h"
#include "presentation/turn_timer.h"

#include <QCoreApplication>
#include <QDir>
#include <QMessageBox>
#include <QSaveFile>

namespace vexlar {

namespace {

constexpr int kTourClockMs = 1000; // TimerTimer
// The automation's exit code when the seat could not be had or the game never came.
constexpr int kTournamentFailedExitCode = 3;
// The automation tries for its seat this often, this long (the seats before it fill first).
constexpr int kTournamentSeatRetryMs = 300;
constexpr qint64 kTournamentSeatPatienceMs = 30000;

} // namespace

void TForm1::setUpTournament() {
    m_tourTimer.setInterval(kTourClockMs);
    connect(&m_tourTimer, &QTimer::timeout, this, &TForm1::TimerTimerTimer);
    connect(&m_session->tableConnection(), &tournament::TableConnection::firstDeal, this,
            &TForm1::tournamentFirstDeal);
    connect(m_session.get(), &GameSession::onlineGameEnded, this, &TForm1::onlineGameEnded);
}

// The first deal message of the seat: the game starts for the account, counted from its tournament games.
void TForm1::tournamentFirstDeal() {
    if (!m_club->loggedIn()) {
        m_session->tableConnection().leave();
        return;
    }
    if (m_autoplayer)
        emit m_autoplayer->startingGame();
    m_showHands = false;
    const service::TQivClient& before = m_tourFigures;
    if (!m_session->startTournamentGame(m_club->login().nick, before.Kon, before.Score, before.Rating))
        return;
    m_tourTimer.start();
    readTournamentPlayers();
}

// The names of the four seats as the server knows them, and their photos for the History folder.
void TForm1::readTournamentPlayers() {
    const int table = m_session->tableConnection().table();
    auto names = std::make_shared<QStringList>(m_session->onlineTable()->rosterByNetSeat());
    auto answered = std::make_shared<int>(0);
    for (int seat = 1; seat <= 4; ++seat) {
        m_session->service().ReadClient(table, seat, [this, seat, names, answered](auto client) {
            if (client && !client->isFree()) {
                (*names)[seat - 1] = client->Nick;
                saveTournamentPhoto(client->Nick, client->Sex);
            }
            if (++*answered == 4 && m_session->onlineTable()) {
                m_session->onlineTable()->setNames(*names);
                update();
            }
        });
    }
}

// A player's photo as the History folder keeps it (nick.bmp): the service's, or the face that stands in by
// sex. Written whole or not at all.
void TForm1::saveTournamentPhoto(const QString& nick, QChar sex) {
    // The nick names the file: nothing that could leave the folder or name no file.
    if (nick.isEmpty() || nick.contains(u'/') || nick.contains(u'\\') || nick.startsWith(u'.'))
        return;
    m_session->service().DownloadPhoto(nick, [this, nick, sex](std::optional<QByteArray> jpeg) {
        QImage photo;
        if (!jpeg || !photo.loadFromData(*jpeg, "JPG")) {
            const char* standIn = sex == u'W' ? packs::kAccountNoPhotoWoman : packs::kAccountNoPhotoMan;
            if (!packs::LoadPngFromPack(m_packs, QString::fromLatin1(standIn),
                                        packs::packFileName(packs::Pack::WindowGraphics), photo))
                return;
        }
        const QString dir = m_folders.historyDir();
        QDir().mkpath(dir);
        QSaveFile file(QDir(dir).filePath(nick + QStringLiteral(".bmp")));
        if (file.open(QIODevice::WriteOnly) && photo.save(&file, "BMP"))
            file.commit();
    });
}

// ---------------------------------------------------------------------------------------------------------
// The clocks

// Once a second: the running clock goes down; the own one ticks aloud and, run out, loses the game.
void TForm1::TimerTimerTimer() {
    OnlineTable* table = m_session->onlineTable();
    if (!table || table->clock().stopped()) {
        m_tourTimer.stop();
        return;
    }
    const tournament::TourClock::Tick tick = table->clockSecond();
    if (tick.sound == tournament::TourClock::Sound::Calm)
        playEffect("STimerA");
    else if (tick.sound == tournament::TourClock::Sound::Urgent)
        playEffect("STimerB");
    refreshTourClocks();
}

// The clock follows the table between the seconds: a new turn shows 26 seconds at once.
void TForm1::refreshTourClocks() {
    const OnlineTable* table = m_session->onlineTable();
    const std::optional<Seat> seat = table ? table->clock().seat() : std::nullopt;
    const int seconds = table ? table->clock().seconds() : 0;
    if (seat == m_tourClockShown.first && seconds == m_tourClockShown.second)
        return;
    for (const std::optional<Seat>& s : {m_tourClockShown.first, seat})
        if (s)
            update(layout::turnTimer(m_scale, *s));
    m_tourClockShown = {seat, seconds};
}

void TForm1::paintTourClocks(QPainter& p) {
    const OnlineTable* table = m_session->onlineTable();
    if (!table || !table->clock().seat())
        return;
    const Seat seat = *table->clock().seat();
    const int seconds = table->clock().seconds();
    const QRect r = layout::turnTimer(m_scale, seat);
    const bool urgent = tournament::clockColour(seconds) == tournament::ClockColour::Yellow;
    QImage& plate = m_tourClockPlates[urgent ? 1 : 0];
    if (plate.size() != r.size()) {
        QImage fromPack;
        packs::LoadPngFromPack(m_packs,
                               QString::fromLatin1(urgent ? packs::kTurnTimerUrgent : packs::kTurnTimerCalm),
                               packs::packFileName(packs::Pack::WindowGraphics), fromPack);
        plate = turnTimerPlate(urgent, r.size(), fromPack);
    }
    drawTurnTimer(p, r, seconds, urgent, plate, m_fonts.font(TextRole::Serif, 18 * m_scale.card, true));
}

// ---------------------------------------------------------------------------------------------------------
// The end of a game

void TForm1::onlineGameEnded(const OnlineEnd& end) {
    m_tourTimer.stop();
    enableChat(false);
    refreshTourClocks();
    int title = 0;
    QString text;
    switch (end.kind) {
    case OnlineEnd::Kind::Normal:
        return;
    case OnlineEnd::Kind::Left:
        playEffect("WWrongs");
        title = phrase_row::youWon;
        text = Phrase(phrase_row::interruptingPlayer) + ' ' + end.name + ' ' +
               Phrase(phrase_row::interruptedTheGame);
        break;
    case OnlineEnd::Kind::TimedOut:
        playEffect("WKoGutX");
        title = phrase_row::youWon;
        text = Phrase(phrase_row::timedOutPlayer) + ' ' + end.name + ' ' + Phrase(phrase_row::timeIsUp);
        break;
    case OnlineEnd::Kind::OwnTimeOut:
        playEffect("WWrongs");
        title = phrase_row::youLose;
        text = Phrase(phrase_row::yourTimeIsUp);
        break;
    case OnlineEnd::Kind::ConnectionLost:
        text = Phrase(phrase_row::lostServerConnection);
        break;
    }
    if (m_launch.autoplay) {
        qWarning("%s", qPrintable(text));
        return;
    }
    // The message waits on the table without holding up the window's events.
    auto* box = new QMessageBox(title ? QMessageBox::Information : QMessageBox::Critical,
                                title ? Phrase(title) : windowTitle(), text, QMessageBox::Ok, this);
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->open();
}

// After the end-of-game button: the tournament's figures anew and their change, then the lobby again (a
// game broken off goes back to the menu).
void TForm1::afterTournamentGame(const FinishedGame& game) {
    const QString nick = m_club->login().nick;
    const service::TQivClient before = m_tourFigures;
    m_session->service().ReadTournamentRating(nick, [this, before, game](auto figures) {
        if (!figures) {
            showMessage(noConnectText());
            return;
        }
        m_tourFigures = *figures;
        const int change = figures->Score - before.Score;
        const QString text =
            Phrase(phrase_row::yourScore) +
            QStringLiteral(": %1 (%2%3)\n").arg(figures->Score).arg(change > 0 ? "+" : "").arg(change) +
            Phrase(phrase_row::accountRating) + QStringLiteral(": %1\n").arg(figures->Rating) +
            Phrase(phrase_row::game) + QStringLiteral(": %1").arg(figures->Kon);
        if (m_launch.autoplay) {
            qInfo("%s", qPrintable(text));
            return;
        }
        auto* box = new QMessageBox(QMessageBox::Information, windowTitle(), text, QMessageBox::Ok, this);
        box->setAttribute(Qt::WA_DeleteOnClose);
        if (game.completed)
            connect(box, &QDialog::finished, this, [this] { openTournamentLobby(); });
        box->open();
    });
}

// ---------------------------------------------------------------------------------------------------------
// Automation: --tournament TABLE:SEAT

// Logged in: the lobby's model reads the tables and the own figures and takes the seat; the game starts
// with its first deal message.
bool TForm1::tournamentMenuStep() {
    if (m_tourAutoLobby || m_session->tableConnection().phase() != tournament::TourPhase::Idle)
        return true;
    if (m_launch.quitAfterGames > 0 && m_session->gamesFinished() >= m_launch.quitAfterGames)
        return false;
    m_tourAutoLobby =
        std::make_unique<tournament::TourLobby>(m_session->service(), m_session->tableConnection());
    tournament::TourLobby* lobby = m_tourAutoLobby.get();
    m_tourSeatDeadline.start();
    // Each refresh that came back tries for the seat until it is held.
    connect(lobby, &tournament::TourLobby::changed, this, [this, lobby] {
        m_tourFigures = lobby->ownClient();
        if (!lobby->holdingSeat() && !lobby->busy())
            lobby->takeSeat(m_launch.tournamentTable, m_launch.tournamentSeat);
    });
    // Refused: the seats before it are not all taken yet, or the server is not on yet; tried again shortly,
    // until the automation's patience runs out. The one-address rule is final.
    connect(lobby, &tournament::TourLobby::refused, this, [this, lobby](int phraseRow) {
        if (phraseRow == 0 && m_tourSeatDeadline.elapsed() < kTournamentSeatPatienceMs) {
            QTimer::singleShot(kTournamentSeatRetryMs, lobby, [lobby] { lobby->refresh(); });
            return;
        }
        qWarning("tournament: seat %d of table %d refused", m_launch.tournamentSeat,
                 m_launch.tournamentTable);
        QCoreApplication::exit(kTournamentFailedExitCode);
    });
    // The game's first deal: the lobby's work is done (the connection stays the session's).
    connect(&m_session->tableConnection(), &tournament::TableConnection::firstDeal, lobby,
            [this] { m_tourAutoLobby.release()->deleteLater(); });
    connect(lobby, &tournament::TourLobby::seatTaken, this, [this] {
        // The game must come: four seats taken and their connections in.
        QTimer::singleShot(kTournamentSeatPatienceMs, m_tourAutoLobby.get(), [this] {
            qWarning("tournament: the game at table %d never began", m_launch.tournamentTable);
            QCoreApplication::exit(kTournamentFailedExitCode);
        });
    });
    lobby->start(m_club->user(), m_club->login().password);
    return true;
}

} // namespace vexlar

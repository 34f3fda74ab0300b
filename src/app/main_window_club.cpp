// The main window's part of the club account: the menu's account image (its star shows the account's state),
// the account window, the user file's login at start, and the games for the global rating, registered with
// the service before they start and stored when they end. Nothing here waits for the service: the menu stays
// live and the star changes when a reply arrives.

#include "app/main_window.h"
#include "i18n/phrase_rows.h"
#include "i18n/phrases.h"
#include "net/club/club_account.h"
#include "net/club/ui/account_window.h"
#include "net/club/ui/club_pictures.h"
#include "net/club/user_file.h"
#include "net/service/account_rating.h"
#include "settings/player_file.h"
#include "table_ui/end_game_window.h"

#include <QCoreApplication>
#include <QDir>
#include <QMessageBox>
#include <QPushButton>
#include <QTabWidget>
#include <QTimer>

namespace vexlar {

namespace {

// The account image's square in the menu's top-left corner, at the smallest window's scale.
constexpr int kAccountImageSize = 40;
constexpr int kAccountImageMargin = 8;
// The automation's exit code when it cannot log in or create the account.
constexpr int kAccountUnavailableExitCode = 4;
// The automation answers a repeat question with Yes this many times, then gives up.
constexpr int kAutomatedRepeats = 3;

} // namespace

void TForm1::setUpClub() {
    m_club = std::make_unique<club::ClubAccount>(m_session->service(),
                                                 club::userFilePath(m_folders.sharedDir()), this);
    m_accountImage = new QPushButton(this);
    m_accountImage->setObjectName(QStringLiteral("ImageAccount"));
    m_accountImage->setFlat(true);
    m_accountImage->setFocusPolicy(Qt::NoFocus);
    m_accountImage->setCursor(Qt::PointingHandCursor);
    m_accountImage->setStyleSheet(QStringLiteral("QPushButton { border: none; background: transparent; }"));
    m_accountImage->hide();
    connect(m_accountImage, &QPushButton::clicked, this, [this] { openAccountWindow(); });
    connect(m_club.get(), &club::ClubAccount::stateChanged, this, &TForm1::showAccountState);
    // The club list's fifth line follows the account: logging in and out, and its game record arriving.
    connect(m_club.get(), &club::ClubAccount::changed, this, &TForm1::refreshClubList);
    connect(m_club.get(), &club::ClubAccount::registrationFailed, this, [this] { playEffect("WWrongs"); });
    // The automation has nobody to show a message to: it goes to the log.
    if (m_launch.autoplay)
        connect(m_club.get(), &club::ClubAccount::message, this,
                [](const QString& text) { qWarning("%s", qPrintable(text)); });
    showAccountState();
    // The user file logs the account in, in the background; automation logs in by itself.
    if (m_launch.account.isEmpty()) {
        m_club->autoLogin();
    } else if (!m_launch.autoplay) {
        const qsizetype colon = m_launch.account.indexOf(u':');
        m_club->logIn(m_launch.account.left(colon), m_launch.account.mid(colon + 1), false);
    }
}

void TForm1::placeAccountImage() {
    if (!m_accountImage)
        return;
    const int size = layout::rnd(kAccountImageSize * m_scale.card);
    m_accountImage->setGeometry(kAccountImageMargin, kAccountImageMargin, size, size);
    m_accountImage->setIconSize(QSize(size, size));
}

void TForm1::showAccountState() {
    if (!m_accountImage)
        return;
    m_accountImage->setIcon(QIcon(QPixmap::fromImage(club::stateStar(m_club->state()))));
    const club::ClubAccount::Login login = m_club->login();
    m_accountImage->setToolTip(login.nick.isEmpty() ? Phrase(phrase_row::accountWindow)
                                                    : Phrase(phrase_row::accountWindow) + ": " + login.nick);
}

std::optional<QByteArray> TForm1::accountRecordLine() const {
    if (!m_club || !m_club->loggedIn() || !m_club->gameRecord())
        return std::nullopt;
    const service::TQivGame& game = *m_club->gameRecord();
    PlayerEntry entry;
    entry.name = m_club->login().nick;
    entry.rating = game.Rating;
    entry.games = game.Kon;
    entry.cycleScore = game.Score;
    return formatPlayerEntry(entry);
}

void TForm1::closeAccountWindows() {
    qDeleteAll(findChildren<club::TFAcc1*>(Qt::FindDirectChildrenOnly));
}

club::TFAcc1* TForm1::openAccountWindow(int tab) {
    playEffect("WOpenFo");
    auto* window = new club::TFAcc1(*m_club, this);
    window->setAttribute(Qt::WA_DeleteOnClose);
    window->tabs()->setCurrentIndex(std::clamp(tab, 0, club::TFAcc1::kTabs - 1));
    connect(window, &club::TFAcc1::soundWanted, this,
            [this](const QString& name) { playEffect(name.toLatin1().constData()); });
    window->open();
    if (m_launch.accountTab > 0) {
        // Automation: picture the tab once the first replies had a moment to arrive, then quit.
        QTimer::singleShot(1500, this, [this, window] {
            if (!m_launch.screenshotDir.isEmpty()) {
                QDir().mkpath(m_launch.screenshotDir);
                window->grab().save(QDir(m_launch.screenshotDir)
                                        .filePath(QString("account-%1.png").arg(m_launch.accountTab)));
            }
            window->close();
            close();
        });
    }
    return window;
}

bool TForm1::clubMenuStep() {
    if (m_launch.account.isEmpty())
        return false;
    if (m_clubWaiting)
        return true;
    if (m_launch.quitAfterGames > 0 && m_session->gamesFinished() >= m_launch.quitAfterGames)
        return false; // the automatic player closes the program
    if (!m_club->loggedIn()) {
        // Log in, or create the account when the service does not know it.
        const qsizetype colon = m_launch.account.indexOf(u':');
        const QString nick = m_launch.account.left(colon);
        const QString password = m_launch.account.mid(colon + 1);
        m_clubWaiting = true;
        m_session->service().ReadAccount(nick, password, [this, nick, password](auto user) {
            if (user) {
                m_club->logIn(nick, password, true);
            } else {
                service::TQivUser fields = m_club->user();
                fields.Nick = nick;
                fields.Pw = password;
                fields.City = m_options.city.isEmpty() ? QStringLiteral("Moscow") : m_options.city;
                fields.EMail = nick + QStringLiteral("@club.test");
                m_club->setFields(fields);
                m_club->createAccount(true);
            }
            // Both answer through the account. Logged in, the next menu step plays; otherwise the service
            // cannot be used and the automation gives up.
            const auto answered = [this] {
                m_clubWaiting = false;
                if (!m_club->loggedIn())
                    QCoreApplication::exit(kAccountUnavailableExitCode);
            };
            if (!m_club->busy())
                answered();
            else
                connect(
                    m_club.get(), &club::ClubAccount::busyChanged, this,
                    [answered](bool busy) {
                        if (!busy)
                            answered();
                    },
                    Qt::SingleShotConnection);
        });
        return true;
    }
    if (m_launch.tournamentTable > 0)
        return tournamentMenuStep();
    m_club->setPlayForRating(true);
    playAccountGame();
    return true;
}

void TForm1::playAccountGame() {
    if (m_clubWaiting || !m_club->loggedIn())
        return;
    if (m_club->state() != club::AccountState::PlayingForRating) {
        // Only a game for the global rating is played under the account: the window lets the player tick it.
        openAccountWindow(0);
        return;
    }
    playEffect("WOpenFo");
    m_clubWaiting = true;
    setCursor(Qt::WaitCursor);
    m_club->startAccountGame(1, [this](bool registered) {
        m_clubWaiting = false;
        unsetCursor();
        if (!registered || m_screen != Screen::Menu) {
            showAccountState();
            return;
        }
        const service::TQivGame& game = *m_club->gameRecord();
        if (m_autoplayer)
            emit m_autoplayer->startingGame();
        m_showHands = false;
        m_session->startAccountGame(m_club->login().nick, game.Kon, game.Rating, game.Score);
    });
}

void TForm1::askAccountRepeat(const QString& question, std::function<void()> repeat) {
    if (m_autoplayer) {
        if (++m_accountRepeats <= kAutomatedRepeats) {
            repeat();
            return;
        }
        qWarning("%s", qPrintable(question));
        m_clubWaiting = false;
        return;
    }
    auto* box = new QMessageBox(QMessageBox::Question, windowTitle(), question,
                                QMessageBox::Yes | QMessageBox::No, this);
    box->setAttribute(Qt::WA_DeleteOnClose);
    connect(box, &QMessageBox::finished, this, [this, repeat](int answer) {
        if (answer == QMessageBox::Yes)
            repeat();
        else
            m_clubWaiting = false;
    });
    box->open();
}

void TForm1::finishAccountGame(int result) {
    m_clubWaiting = true;
    m_club->finishAccountGame(
        result, [this, result](club::FinishedAccountGame finished) { accountGameStored(finished, result); });
}

void TForm1::accountGameStored(const club::FinishedAccountGame& finished, int result) {
    using Status = club::FinishedAccountGame::Status;
    if (finished.status == Status::SaveFailed) {
        askAccountRepeat(Phrase(phrase_row::couldNotConnect) + "\n" + Phrase(phrase_row::repeatQuestion),
                         [this, result] { finishAccountGame(result); });
        return;
    }
    if (finished.status == Status::ReportFailed) {
        const int score = finished.cycleScore;
        askAccountRepeat(Phrase(phrase_row::cannotWriteResult) + " " + Phrase(phrase_row::repeatQuestion),
                         [this, score, result] {
                             m_club->reportCycle(score, [this, result](club::FinishedAccountGame again) {
                                 accountGameStored(again, result);
                             });
                         });
        return;
    }
    m_clubWaiting = false;
    m_accountRepeats = 0;
    m_club->leaveRatingPlay();
    if (!finished.cycleComplete)
        return;
    // The end of the account's series: its place in the world table of account cycles.
    const int place = finished.place <= 10 ? finished.place : 0;
    playEffect(TFormEndGame::soundFor(place));
    auto* window = new TFormEndGame(place, finished.cycleScore, m_options.general.lanMode, this);
    window->setAttribute(Qt::WA_DeleteOnClose);
    m_openDialog = window;
    window->open();
    if (m_autoplayer)
        m_autoplayer->answer(window);
}

} // namespace vexlar

// The main window's part in the tournament lobby: the menu's tournament image ImTR beside the account image,
// the lobby it opens for a logged-in account (the player is told to log in otherwise), the lobby's Top 10
// (the world tables' tournament page in the purple design), and the automation that pictures the lobby and
// the top ten.

#include "app/main_window.h"
#include "app/session/game_session.h"
#include "i18n/phrase_rows.h"
#include "i18n/phrases.h"
#include "net/club/club_account.h"
#include "net/service/service_client.h"
#include "net/tournament/lobby_rules.h"
#include "net/tournament/tour_lobby.h"
#include "net/tournament/ui/tour_lobby_window.h"
#include "net/tournament/ui/tour_pictures.h"
#include "net/tournament/ui/tour_top_ten_window.h"
#include "presentation/side_window.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QTimer>

namespace vexlar {

namespace {

constexpr int kTourImageGap = 6;        // between the account image and the tournament image
constexpr int kWorldTournamentPage = 5; // the world tables' page of the tournament's top ten
// The automation: how often it looks whether the account has logged in, how long it waits for that, and how
// long it lets a window paint once its data came.
constexpr int kLoginPollMs = 100;
constexpr int kLoginPatienceMs = 20000;
constexpr int kPictureDelayMs = 300;
constexpr int kNoLoginExitCode = 4;

} // namespace

void TForm1::setUpTournamentLobby() {
    m_tourImage = new QPushButton(this);
    m_tourImage->setObjectName(QStringLiteral("ImTR"));
    m_tourImage->setFlat(true);
    m_tourImage->setFocusPolicy(Qt::NoFocus);
    m_tourImage->setCursor(Qt::PointingHandCursor);
    m_tourImage->setStyleSheet(QStringLiteral("QPushButton { border: none; background: transparent; }"));
    m_tourImage->setToolTip(QStringLiteral("World Online Tournament"));
    m_tourImage->setVisible(m_screen == Screen::Menu);
    connect(m_tourImage, &QPushButton::clicked, this, [this] { openTournamentLobby(); });
    placeTournamentImage();
}

void TForm1::placeTournamentImage() {
    if (!m_tourImage || !m_accountImage)
        return;
    // Beside the account image, at its size.
    const QRect account = m_accountImage->geometry();
    m_tourImage->setGeometry(account.right() + 1 + kTourImageGap, account.top(), account.width(),
                             account.height());
    m_tourImage->setIconSize(account.size());
    m_tourImage->setIcon(QIcon(QPixmap::fromImage(tournament::tournamentImage(account.width()))));
}

tournament::TFTour4* TForm1::openTournamentLobby() {
    if (!m_club->loggedIn()) {
        if (m_launch.autoplay) {
            showMessage(Phrase(phrase_row::logInToAccount));
            return nullptr;
        }
        // Modal to the window without a loop of its own: the menu goes on meanwhile.
        auto* box = new QMessageBox(QMessageBox::Warning, windowTitle(), Phrase(phrase_row::logInToAccount),
                                    QMessageBox::Ok, this);
        box->setAttribute(Qt::WA_DeleteOnClose);
        box->open();
        return nullptr;
    }
    playEffect("WOpenFo");
    auto* window = new tournament::TFTour4(m_session->service(), m_session->tableConnection(), m_club->user(),
                                           m_club->login().password, this);
    window->setAttribute(Qt::WA_DeleteOnClose);
    connect(window, &tournament::TFTour4::soundWanted, this,
            [this](const QString& name) { playEffect(name.toLatin1().constData()); });
    if (m_launch.autoplay)
        window->tell = [](const QString& text) { qWarning("%s", qPrintable(text)); };
    // With the purple design the tournament's top ten is a page of the world tables.
    if (sideWindowDesign().packBackgrounds)
        window->openTopTen = [this] { openWorldTablesOn(kWorldTournamentPage); };
    window->open();
    return window;
}

// --tour-window lobby|top10 with --account NICK:PW: once the account has logged in, the lobby (once its first
// read came back) or the top ten (once both its reads came back) is pictured as tour-NAME.png in the
// screenshot folder; then the program ends. Without a login within the patience the program ends with exit
// code 4.
void TForm1::runTournamentWindowAutomation() {
    const QString name = m_launch.tourWindow;
    auto picture = [this, name](QWidget* window) {
        QTimer::singleShot(kPictureDelayMs, this, [this, window, name] {
            if (!m_launch.screenshotDir.isEmpty()) {
                QDir().mkpath(m_launch.screenshotDir);
                window->grab().save(QDir(m_launch.screenshotDir).filePath("tour-" + name + ".png"));
            }
            window->close();
            close();
        });
    };
    auto open = [this, name, picture] {
        if (name == u"lobby") {
            tournament::TFTour4* window = openTournamentLobby();
            if (!window) {
                close();
                return;
            }
            connect(
                &window->lobby(), &tournament::TourLobby::changed, this,
                [picture, window] { picture(window); }, Qt::SingleShotConnection);
            return;
        }
        // The top ten: the own figures first, for the own place.
        const service::TQivUser user = m_club->user();
        const QPointer<TForm1> self(this);
        m_session->service().ReadTournamentRating(user.Nick, [self, user, picture](auto figures) {
            if (!self)
                return;
            const service::TQivClient own =
                tournament::ownClientRecord(user, figures.value_or(service::TQivClient{}), QString());
            auto* window = new tournament::TFormTourTop10(self->m_session->service(), own, self);
            window->setAttribute(Qt::WA_DeleteOnClose);
            window->open();
            connect(window, &tournament::TFormTourTop10::orderRead, self,
                    [picture, window] { picture(window); });
        });
    };
    auto* poll = new QTimer(this);
    poll->setInterval(kLoginPollMs);
    const QDeadlineTimer patience(kLoginPatienceMs);
    connect(poll, &QTimer::timeout, this, [this, poll, patience, open] {
        if (!m_club->loggedIn()) {
            if (!patience.hasExpired())
                return;
            qWarning("%s", qPrintable(Phrase(phrase_row::logInToAccount)));
            QCoreApplication::exit(kNoLoginExitCode);
        } else {
            open();
        }
        poll->stop();
        poll->deleteLater();
    });
    poll->start();
}

} // namespace vexlar

// The main menu's tournament image against the real game service on 127.0.0.1: without a logged-in account
// it tells the player to log in and opens nothing; with one it opens the lobby, which reads the tables.

#include "app/main_window.h"
#include "i18n/phrase_rows.h"
#include "i18n/phrases.h"
#include "net/club/club_account.h"
#include "net/club/user_file.h"
#include "net/service/service_address.h"
#include "net/service/service_client.h"
#include "net/tournament/tour_lobby.h"
#include "net/tournament/ui/tour_lobby_window.h"
#include "service_fixture.h"
#include "settings/game_folders.h"
#include "test_registry.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>

using namespace vexlar;

namespace {

constexpr int kSettleMs = 60000;

LaunchOptions fastLaunch() {
    LaunchOptions launch;
    launch.seed = 7;
    launch.windowSize = 1;
    launch.language = 0;
    launch.fast = true;
    return launch;
}

} // namespace

class TestMainWindowTourLobby : public QObject {
    Q_OBJECT

private slots:
    void init() {
        m_data = std::make_unique<QTemporaryDir>();
        QVERIFY(m_service.start(service::sqliteIn(m_data->path()), m_data->path(),
                                test::ServiceFixture::Locator::Real));
        qputenv(service::kServiceVariable, m_service.base().toString().toLatin1());
    }
    void cleanup() {
        m_service.stop();
        m_data.reset();
    }

    // Nobody logged in: the tournament image says so and opens nothing.
    void tournamentImageNeedsALogin() {
        GameFolders folders{m_data->filePath("game")};
        QVERIFY(folders.prepareFirstStart(false));
        TForm1 window(folders, fastLaunch());
        QVERIFY(window.startUp());
        window.endSplash();
        QPushButton* image = window.tournamentImage();
        QVERIFY(image);
        QVERIFY(!image->isHidden()); // shown with the menu
        QVERIFY(!image->icon().isNull());
        QVERIFY(!window.clubAccount().loggedIn());

        image->click();
        QTRY_VERIFY(qobject_cast<QMessageBox*>(QApplication::activeModalWidget()));
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        QCOMPARE(box->text(), Phrase(phrase_row::logInToAccount));
        box->findChildren<QPushButton*>().first()->click();
        QVERIFY(window.findChildren<tournament::TFTour4*>().isEmpty());
    }

    // The account of the user file logged in: the image opens the lobby, which reads the tables and shows the
    // account's nick.
    void tournamentImageOpensTheLobby() {
        service::ServiceClient client(m_service.base());
        service::TQivUser ann;
        ann.Nick = QStringLiteral("Ann");
        ann.Pw = QStringLiteral("secret1");
        ann.City = QStringLiteral("Paris");
        ann.Country1 = QStringLiteral("Russia");
        ann.Country2 = QStringLiteral("1-001");
        ann.Sex = u'W';
        ann.EMail = QStringLiteral("ann@club.test");
        std::optional<service::RegisterResult> registered;
        client.RegisterAccount(ann, [&](service::RegisterResult r) { registered = r; });
        QTRY_VERIFY_WITH_TIMEOUT(registered.has_value(), kSettleMs);
        QCOMPARE(*registered, service::RegisterResult::Created);

        GameFolders folders{m_data->filePath("game")};
        QVERIFY(folders.prepareFirstStart(false));
        QVERIFY(club::writeUserFile(club::userFilePath(folders.sharedDir()), ann.Nick, ann.Pw));
        TForm1 window(folders, fastLaunch());
        QVERIFY(window.startUp());
        window.endSplash();
        QTRY_VERIFY_WITH_TIMEOUT(window.clubAccount().loggedIn(), kSettleMs);

        window.tournamentImage()->click();
        auto* lobby = window.findChild<tournament::TFTour4*>();
        QVERIFY(lobby);
        QTRY_VERIFY_WITH_TIMEOUT(lobby->lobby().tablesRead(), kSettleMs);
        QTRY_COMPARE_WITH_TIMEOUT(lobby->ownResults().value(0), QString("Nick: Ann"), kSettleMs);
        QVERIFY(lobby->lobby().serverIsOn());
        QVERIFY(lobby->seatButton(1, 1)->isEnabled());
        lobby->closeButton()->click();
        QTRY_VERIFY(window.findChildren<tournament::TFTour4*>().isEmpty());
    }

private:
    std::unique_ptr<QTemporaryDir> m_data;
    test::ServiceFixture m_service;
};

VEXLAR_REGISTER_TEST(TestMainWindowTourLobby)
#include "test_main_window_tour_lobby.moc"

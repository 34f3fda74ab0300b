// The main window under a club account, against the real game service on 127.0.0.1: while the account is
// logged in, the club list's fifth button shows the account's line; logged out, the player file's again; an
// account window left open goes with the main window.
#include "app/main_window.h"
#include "net/club/club_account.h"
#include "net/club/ui/account_window.h"
#include "net/club/user_file.h"
#include "net/service/service_address.h"
#include "net/service/service_client.h"
#include "service_fixture.h"
#include "settings/game_folders.h"
#include "test_registry.h"

#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <optional>

using namespace vexlar;

namespace {

// Long enough for a login on a busy machine; a lost request ends sooner by the client's time-outs.
constexpr int kSettleMs = 120000;

LaunchOptions fastLaunch() {
    LaunchOptions launch;
    launch.seed = 7;
    launch.windowSize = 1;
    launch.language = 0;
    launch.fast = true;
    return launch;
}

} // namespace

class TestMainWindowClub : public QObject {
    Q_OBJECT

private slots:
    // The account logs in by itself from the user file; the account window logs it out and in again. The
    // fresh account has played no game: its line is the nick with no games and no score, where the player
    // file's fifth line is still unused.
    void fifthMemberFollowsTheAccount() {
        QTemporaryDir data;
        test::ServiceFixture s;
        QVERIFY(s.start(service::sqliteIn(data.path()), data.path(), test::ServiceFixture::Locator::Real));
        qputenv(service::kServiceVariable, s.base().toString().toLatin1());

        service::ServiceClient client(s.base());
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

        GameFolders folders{data.filePath("game")};
        QVERIFY(folders.prepareFirstStart(false));
        QVERIFY(club::writeUserFile(club::userFilePath(folders.sharedDir()), ann.Nick, ann.Pw));
        TForm1 window(folders, fastLaunch());
        QVERIFY(window.startUp());
        QPushButton* fifth = window.memberButton(5);

        QTRY_VERIFY_WITH_TIMEOUT(window.clubAccount().loggedIn(), kSettleMs);
        QTRY_VERIFY_WITH_TIMEOUT(window.clubAccount().gameRecord().has_value(), kSettleMs);
        QTRY_COMPARE(fifth->text().simplified(), QStringLiteral("Ann 0 0"));
        for (int k = 1; k <= 4; ++k)
            QVERIFY2(!window.memberButton(k)->text().contains(QLatin1String("Ann")),
                     qPrintable(QString::number(k)));

        club::TFAcc1* account = window.openAccountWindow(0);
        auto* logInOut = account->findChild<QPushButton*>(QStringLiteral("Button2"));
        QVERIFY(logInOut);
        QTRY_VERIFY_WITH_TIMEOUT(logInOut->isEnabled(), kSettleMs);
        logInOut->click();
        QTRY_VERIFY_WITH_TIMEOUT(!window.clubAccount().loggedIn(), kSettleMs);
        // The new player file's lines are all unused: the fifth shows the same as the fourth.
        QTRY_COMPARE(fifth->text(), window.memberButton(4)->text());

        QTRY_VERIFY_WITH_TIMEOUT(logInOut->isEnabled(), kSettleMs);
        logInOut->click();
        QTRY_VERIFY_WITH_TIMEOUT(window.clubAccount().gameRecord().has_value(), kSettleMs);
        QTRY_COMPARE(fifth->text().simplified(), QStringLiteral("Ann 0 0"));
        // The account window is still open when the main window goes: it must go before the account it
        // holds.
    }
};

VEXLAR_REGISTER_TEST(TestMainWindowClub)
#include "test_main_window_club.moc"

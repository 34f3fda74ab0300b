// The tournament's windows against the real game service on 127.0.0.1: the lobby shows the server, its
// greeting and the own results, cannot be closed while a seat is held, and shows "Server Off" and
// "No Connect" when the tournament is off or the service is gone; the top ten lists the best players of each
// order with the own place.

#include "free_port.h"
#include "i18n/phrase_rows.h"
#include "i18n/phrases.h"
#include "net/lan/transport.h"
#include "net/service/service_client.h"
#include "net/tournament/table_connection.h"
#include "net/tournament/tour_lobby.h"
#include "net/tournament/ui/tour_lobby_window.h"
#include "net/tournament/ui/tour_top_ten_window.h"
#include "presentation/skinned_button.h"
#include "server/operator_commands.h"
#include "server/tour_records.h"
#include "service_fixture.h"

#include <QSignalSpy>
#include <QTest>

using namespace vexlar;
using namespace vexlar::tournament;
using namespace vexlar::test;

namespace {

constexpr int kSettleMs = 60000; // a busy machine; a lost request ends sooner by the client's time-outs

service::TQivUser member(const QString& nick) {
    service::TQivUser u;
    u.Nick = nick;
    u.Pw = nick.toLower() + QStringLiteral("pw1");
    u.City = QStringLiteral("Perm");
    u.Country1 = QStringLiteral("Russia");
    u.Country2 = QStringLiteral("1-001");
    u.Sex = u'W';
    u.EMail = nick.toLower() + QStringLiteral("@club.test");
    return u;
}

// The lobby's first read (or the next one) has come back.
bool readBack(TFTour4& window) {
    QSignalSpy changed(&window.lobby(), &TourLobby::changed);
    return QTest::qWaitFor([&] { return changed.count() > 0 && !window.lobby().busy(); }, kSettleMs);
}

} // namespace

class TourWindowsTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { SetLanguage(0); }

    void init() {
        m_data = std::make_unique<QTemporaryDir>();
        QVERIFY(m_data->isValid());
        QVERIFY(m_service.start(service::sqliteIn(m_data->path()), m_data->path(),
                                ServiceFixture::Locator::Real));
        m_client = std::make_unique<service::ServiceClient>(m_service.base());
    }
    void cleanup() {
        m_client.reset();
        m_service.stop();
        m_data.reset();
    }

    // The lobby as the player reads it: the server on with its greeting, the own results, a seat he may take
    // standing out.
    void lobbyShowsServerAndOwnResults() {
        const service::TQivUser ann = registered("Ann");
        QVERIFY(service::setTourGreeting(m_service.storage(), QStringLiteral("Good luck")));
        QVERIFY(service::addTourGame(m_service.storage(), QStringLiteral("ann"), 40));
        TableConnection connection;
        TFTour4 window(*m_client, connection, ann, ann.Pw);
        window.show();
        QVERIFY(readBack(window));
        QCOMPARE(window.greetingText(), QString("Good luck"));
        QCOMPARE(window.serverHint(), QString("Server On"));
        QCOMPARE(window.ownResults(), (QStringList{"Nick: Ann", "Your score: 40", "Your place: 1",
                                                   "Rating: 40", "Game: 1", "City: Perm"}));
        QCOMPARE(window.seatButton(1, 1)->text(), Phrase(phrase_row::takeThePlace));
        QVERIFY(window.seatButton(1, 1)->isEnabled());
        QCOMPARE(window.seatButton(1, 1)->colorSB(), TQivCardsButton::DGreen);
        QCOMPARE(window.seatButton(1, 2)->text(), Phrase(phrase_row::freeSeat));
        QVERIFY(!window.seatButton(1, 2)->isEnabled());
        QVERIFY(window.closeButton()->isEnabled());

        // The operator turns the tournament off: every seat says so, the commands stay.
        QVERIFY(service::setTourState(m_service.storage(), false));
        window.refreshButton()->click();
        QVERIFY(readBack(window));
        QCOMPARE(window.serverHint(), QString("Server Off"));
        QCOMPARE(window.seatButton(10, 4)->text(), QString("Server Off"));
        QVERIFY(!window.seatButton(1, 1)->isEnabled());
        QVERIFY(window.closeButton()->isEnabled());
    }

    // While the player holds a seat the lobby stays: Esc, the close button and the window's own close are
    // refused, and the commands are disabled. Leaving the seat lets it close again.
    void lobbyRefusesToCloseWhileASeatIsHeld() {
        const service::TQivUser ann = registered("Ann");
        // Table 4's end of the table connection, in process: the seat's connection stands and stays.
        lan::InProcessTransport transport;
        const std::unique_ptr<lan::Listener> table = transport.createListener();
        QVERIFY(table->listen(quint16(m_service.service().tourSeats().basePort() + 4)));
        std::unique_ptr<lan::Connection> peer;
        connect(table.get(), &lan::Listener::newConnection, this,
                [&peer](lan::Connection* c) { peer.reset(c); });
        TableConnection connection(transport);
        TFTour4 window(*m_client, connection, ann, ann.Pw);
        window.show();
        QVERIFY(readBack(window));
        QSignalSpy taken(&window.lobby(), &TourLobby::seatTaken);
        window.seatButton(4, 1)->click();
        QTRY_COMPARE_WITH_TIMEOUT(taken.count(), 1, kSettleMs);
        QTRY_COMPARE_WITH_TIMEOUT(window.seatButton(4, 1)->text(), Phrase(phrase_row::logOff), kSettleMs);
        QTRY_COMPARE(connection.phase(), TourPhase::Connected);
        QVERIFY(!window.mayClose());
        QVERIFY(!window.closeButton()->isEnabled());
        QVERIFY(!window.refreshButton()->isEnabled());
        QVERIFY(!window.topTenButton()->isEnabled());

        QTest::keyClick(&window, Qt::Key_Escape);
        QVERIFY(window.isVisible());
        window.reject();
        QVERIFY(window.isVisible());
        QVERIFY(!window.close());
        QVERIFY(window.isVisible());

        QSignalSpy left(&window.lobby(), &TourLobby::seatLeft);
        window.seatButton(4, 1)->click();
        QTRY_COMPARE_WITH_TIMEOUT(left.count(), 1, kSettleMs);
        QVERIFY(window.mayClose());
        QTRY_VERIFY_WITH_TIMEOUT(window.closeButton()->isEnabled(), kSettleMs);
        QTest::keyClick(&window, Qt::Key_Escape);
        QVERIFY(!window.isVisible());
    }

    // No service: the greeting and the own figures say "No Connect", every seat "Server Off".
    void lobbyWithoutService() {
        service::ServiceClient dead(QUrl(QStringLiteral("http://127.0.0.1:%1").arg(freePort())));
        TableConnection connection;
        TFTour4 window(dead, connection, member("Ann"), QStringLiteral("annpw1"));
        QVERIFY(readBack(window));
        QCOMPARE(window.greetingText(), QString("No Connect"));
        QCOMPARE(window.serverHint(), QString("Server Off"));
        QCOMPARE(window.ownResults().value(1), QString("Your score: No Connect"));
        QCOMPARE(window.ownResults().value(2), QString("Your place: No Connect"));
        QCOMPARE(window.seatButton(1, 1)->text(), QString("Server Off"));
        QVERIFY(window.closeButton()->isEnabled());
    }

    // The top ten of each order from the service's own records, with the own place in that order.
    void topTenListsEachOrder() {
        registered("Ann");
        registered("Bob");
        registered("Cid");
        for (const auto& [nick, totals] : std::initializer_list<std::pair<const char*, std::vector<int>>>{
                 {"ann", {40}}, {"bob", {10, 20, 30}}, {"cid", {-50}}})
            for (int total : totals)
                QVERIFY(service::addTourGame(m_service.storage(), QString::fromLatin1(nick), total));
        service::TQivClient own;
        own.Nick = QStringLiteral("Cid");
        own.Score = -50;
        own.Kon = 1;
        own.Rating = -50;
        TFormTourTop10 window(*m_client, own);
        QSignalSpy read(&window, &TFormTourTop10::orderRead);
        QTRY_COMPARE_WITH_TIMEOUT(read.count(), 1, kSettleMs);
        QVERIFY(!window.noConnectShown());
        QCOMPARE(window.lineText(0), QString("1. Bob Perm, Russia 60"));
        QCOMPARE(window.lineText(1), QString("2. Ann Perm, Russia 40"));
        QCOMPARE(window.lineText(2), QString("3. Cid Perm, Russia -50"));
        QCOMPARE(window.lineText(3), QString());
        QCOMPARE(window.ownPlaceText(), QString("Your place: 3"));

        window.showOrder(TFormTourTop10::Order::Games);
        QTRY_COMPARE_WITH_TIMEOUT(read.count(), 2, kSettleMs);
        QCOMPARE(window.lineText(0), QString("1. Bob Perm, Russia 3"));
        QCOMPARE(window.ownPlaceText(), QString("Your place: 2"));
    }

    void topTenWithoutService() {
        service::ServiceClient dead(QUrl(QStringLiteral("http://127.0.0.1:%1").arg(freePort())));
        TFormTourTop10 window(dead, service::TQivClient{});
        QSignalSpy read(&window, &TFormTourTop10::orderRead);
        QTRY_COMPARE_WITH_TIMEOUT(read.count(), 1, kSettleMs);
        QVERIFY(window.noConnectShown());
        QCOMPARE(window.lineText(0), QString());
        QCOMPARE(window.ownPlaceText(), QString("Your place: No Connect"));
    }

private:
    service::TQivUser registered(const QString& nick) {
        const service::TQivUser user = member(nick);
        std::optional<service::RegisterResult> result;
        m_client->RegisterAccount(user, [&](service::RegisterResult r) { result = r; });
        if (!QTest::qWaitFor([&] { return result.has_value(); }, kSettleMs) ||
            *result != service::RegisterResult::Created)
            qWarning("%s could not be registered", qPrintable(nick));
        return user;
    }

    std::unique_ptr<QTemporaryDir> m_data;
    ServiceFixture m_service;
    std::unique_ptr<service::ServiceClient> m_client;
};

QTEST_MAIN(TourWindowsTest)
#include "test_tour_windows.moc"

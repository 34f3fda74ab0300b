// The game session's start-up read of the service locator: against the real service with the operator's
// pauses, and with no service at all, where start-up goes on and the world tables and the chat count as
// available at the addresses the options name.

#include "app/session/game_session.h"
#include "net/service/service_address.h"
#include "net/service/service_client.h"
#include "service_fixture.h"
#include "settings/scrambler.h"
#include "test_registry.h"

#include <QSignalSpy>
#include <QTest>

using namespace vexlar;
using namespace vexlar::test;

namespace {

class NoView final : public EngineView {
public:
    std::optional<int> askOrder(int) override { return 0; }
};

} // namespace

class SessionLocatorTest : public QObject {
    Q_OBJECT

private slots:
    void init() { m_savedService = qgetenv(service::kServiceVariable); }
    void cleanup() {
        if (m_savedService.isNull())
            qunsetenv(service::kServiceVariable);
        else
            qputenv(service::kServiceVariable, m_savedService);
    }

    void startUpReadsTheLocator_data() {
        QTest::addColumn<bool>("serviceRuns");
        QTest::addColumn<bool>("worldPaused");
        QTest::addColumn<bool>("chatPaused");
        QTest::newRow("service, nothing paused") << true << false << false;
        QTest::newRow("service, world tables paused") << true << true << false;
        QTest::newRow("service, chat paused") << true << false << true;
        QTest::newRow("no service") << false << false << false;
    }
    void startUpReadsTheLocator() {
        QFETCH(bool, serviceRuns);
        QFETCH(bool, worldPaused);
        QFETCH(bool, chatPaused);
        QTemporaryDir data;
        QVERIFY(data.isValid());
        ServiceFixture s;
        QUrl base(QStringLiteral("http://127.0.0.1:%1").arg(freePort()));
        if (serviceRuns) {
            QVERIFY(s.start(service::sqliteIn(data.path()), data.path(), ServiceFixture::Locator::Real));
            base = s.base();
            for (const auto& [part, on] : {std::pair("world", worldPaused), std::pair("chat", chatPaused)})
                QCOMPARE(
                    service::runOperatorCommand(s.storage(), {"pause", part, on ? "on" : "off"}).exitCode, 0);
        }
        qputenv(service::kServiceVariable, base.toString().toUtf8());

        // The options name a world server of their own; the locator's address wins when it names one.
        GameFolders folders(data.filePath("game"));
        QVERIFY(folders.prepareFirstStart(false));
        Options options = defaultOptions();
        const QUrl storedWorld(QStringLiteral("http://127.0.0.1:%1/world/own").arg(freePort()));
        options.worldTopTenPath = scramble(storedWorld.toString(), kWorldTopTenKey);
        NoView view;
        GameSession session(folders, options, view, 1);
        QSignalSpy arrived(&session, &GameSession::serviceLocatorArrived);
        session.readServiceLocator();
        QVERIFY(!session.serviceLocatorDone()); // asked for, not waited for
        QTRY_VERIFY_WITH_TIMEOUT(session.serviceLocatorDone(), 60000);
        QCOMPARE(arrived.count(), 1);
        QCOMPARE(session.worldTablesPaused(), worldPaused);
        QCOMPARE(session.chatPaused(), chatPaused);
        const service::ServiceClient::Endpoints& endpoints = session.service().endpoints();
        QCOMPARE(endpoints.account, service::serviceUrl(base, "/club/account"));
        QCOMPARE(endpoints.statistics, service::serviceUrl(base, "/stats/report"));
        QCOMPARE(endpoints.world,
                 serviceRuns && !worldPaused ? service::serviceUrl(base, "/world/table") : storedWorld);
    }

private:
    QByteArray m_savedService;
};

VEXLAR_REGISTER_TEST(SessionLocatorTest)
#include "test_session_locator.moc"

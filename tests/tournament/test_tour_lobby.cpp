// The tournament lobby's model against the real game service on 127.0.0.1 (the server tests' fixture runs it
// inside the test program with a fresh database): a refresh shows the ten tables and the greeting, seats are
// taken in order and a seat somebody took first is refused with the sound, the one-address rule refuses a
// second program from the same address unless the server is this machine, leaving seat 1 frees the seats
// after it, and a server that is off shows every seat so and gives up the held seat.

#include "i18n/phrase_rows.h"
#include "i18n/phrases.h"
#include "net/service/service_client.h"
#include "net/tournament/table_connection.h"
#include "net/tournament/tour_lobby.h"
#include "server/operator_commands.h"
#include "service_fixture.h"

#include <QSignalSpy>
#include <QTest>

using namespace vexlar;
using namespace vexlar::tournament;
using namespace vexlar::test;

namespace {

constexpr int kSettleMs = 60000; // a busy machine; a lost request ends sooner by the client's time-outs

// A player at the lobby: an account of the service, its own client, table connection and lobby.
struct Player {
    service::TQivUser account;
    std::unique_ptr<service::ServiceClient> client;
    std::unique_ptr<TableConnection> connection;
    std::unique_ptr<TourLobby> lobby;
    std::unique_ptr<QSignalSpy> refused;
    std::unique_ptr<QSignalSpy> changed;

    // Refreshes and waits until the refresh has come back.
    bool refresh() {
        const qsizetype before = changed->count();
        lobby->refresh();
        return QTest::qWaitFor([&] { return changed->count() > before && !lobby->busy(); }, kSettleMs);
    }
    // Takes a seat and waits for the answer: true when it was taken.
    bool take(int table, int seat) {
        QSignalSpy taken(lobby.get(), &TourLobby::seatTaken);
        const qsizetype refusals = refused->count();
        lobby->takeSeat(table, seat);
        if (!QTest::qWaitFor([&] { return taken.count() > 0 || refused->count() > refusals; }, kSettleMs))
            qWarning("no answer to taking seat %d of table %d", seat, table);
        return taken.count() > 0;
    }
    int lastRefusal() const { return refused->isEmpty() ? -1 : refused->last().first().toInt(); }
};

} // namespace

class TourLobbyTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { SetLanguage(0); }

    void init() {
        m_data = std::make_unique<QTemporaryDir>();
        QVERIFY(m_data->isValid());
    }
    void cleanup() {
        m_players.clear();
        m_service.stop();
        m_data.reset();
    }

    // A refresh reads the ten tables and the greeting: the server is on, its address and base port come
    // from table 1, and on an empty server only the first seat of each table can be taken.
    void refreshShowsTablesAndGreeting() {
        QVERIFY(startService(ServiceFixture::Locator::Real));
        QVERIFY(service::setTourGreeting(m_service.storage(), QStringLiteral("Welcome to the tournament")));
        Player& ann = player("Ann");
        QVERIFY(ann.refresh());
        QVERIFY(ann.lobby->tablesRead());
        QVERIFY(ann.lobby->infoRead());
        QVERIFY(ann.lobby->serverIsOn());
        QCOMPARE(ann.lobby->greeting(), QString("Welcome to the tournament"));
        QCOMPARE(ann.lobby->serverAddress(), QString("127.0.0.1"));
        QCOMPARE(ann.lobby->basePort(), int(m_service.service().tourSeats().basePort()));
        for (int t = 1; t <= kTables; ++t) {
            QCOMPARE(ann.lobby->seatButton(t, 1).caption, SeatCaption::TakeThePlace);
            QVERIFY(ann.lobby->seatButton(t, 1).enabled);
            for (int s = 2; s <= kSeats; ++s) {
                QCOMPARE(ann.lobby->seatButton(t, s).caption, SeatCaption::Free);
                QVERIFY(!ann.lobby->seatButton(t, s).enabled);
            }
        }
        // The own results: a player without tournament games, first among equals.
        QVERIFY(ann.lobby->figuresRead());
        QCOMPARE(ann.lobby->ownClient().Kon, 0);
        QCOMPARE(ann.lobby->ownPlace(), 1);
        QVERIFY(ann.lobby->commandsEnabled());
    }

    // Seats fill in order; a seat taken by somebody else since the last refresh is refused by the server
    // with the sound alone, and the lobby shows the occupants by nick and score.
    void seatsAreTakenInOrder() {
        QVERIFY(startService(ServiceFixture::Locator::Real));
        Player& ann = player("Ann");
        Player& bob = player("Bob");
        QVERIFY(ann.refresh());
        QVERIFY(bob.refresh());
        QVERIFY(ann.take(3, 1));
        QCOMPARE(ann.lobby->heldTable(), 3);
        QCOMPARE(ann.lobby->heldSeat(), 1);
        QVERIFY(!ann.lobby->commandsEnabled()); // the game may begin any moment: the lobby stays

        // Bob's view is a refresh old: the server refuses the seat Ann has just taken.
        QVERIFY(!bob.take(3, 1));
        QCOMPARE(bob.lastRefusal(), 0);
        QVERIFY(!bob.lobby->holdingSeat());

        QVERIFY(bob.refresh());
        QCOMPARE(seatCaptionText(bob.lobby->seatButton(3, 1)), QString("Ann : 0"));
        QCOMPARE(bob.lobby->seatButton(3, 2).caption, SeatCaption::TakeThePlace);
        QCOMPARE(bob.lobby->seatButton(3, 3).caption, SeatCaption::Free);
        QVERIFY(!bob.take(3, 3)); // seat 3 while seat 2 is free
        QVERIFY(bob.take(3, 2));

        QVERIFY(ann.refresh());
        QCOMPARE(ann.lobby->seatButton(3, 1).caption, SeatCaption::LogOff);
        QCOMPARE(seatCaptionText(ann.lobby->seatButton(3, 2)), QString("Bob : 0"));
        // A seated player cannot take a second seat, here or at another table.
        QVERIFY(!ann.lobby->seatButton(3, 3).enabled);
        QVERIFY(!ann.lobby->seatButton(4, 1).enabled);
        QVERIFY(!ann.take(4, 1));
    }

    // Leaving seat 1 gives up seats 2 and 3 as well: the table is empty for everybody, and a player whose
    // seat was given up no longer holds it.
    void leavingSeatOneFreesTheSeatsAfterIt() {
        QVERIFY(startService(ServiceFixture::Locator::Real));
        Player& ann = player("Ann");
        Player& bob = player("Bob");
        Player& cid = player("Cid");
        for (Player* p : {&ann, &bob, &cid})
            QVERIFY(p->refresh());
        QVERIFY(ann.take(5, 1));
        QVERIFY(bob.refresh());
        QVERIFY(bob.take(5, 2));
        QVERIFY(cid.refresh());
        QVERIFY(cid.take(5, 3));

        QSignalSpy left(ann.lobby.get(), &TourLobby::seatLeft);
        ann.lobby->leaveSeat();
        QTRY_COMPARE_WITH_TIMEOUT(left.count(), 1, kSettleMs);
        QVERIFY(!ann.lobby->holdingSeat());
        QCOMPARE(ann.connection->phase(), TourPhase::Idle);

        QVERIFY(bob.refresh());
        QVERIFY(!bob.lobby->holdingSeat());
        QVERIFY(cid.refresh());
        QVERIFY(!cid.lobby->holdingSeat());
        for (int s = 1; s <= kSeats; ++s)
            QVERIFY2(!seatsOf(cid.lobby->tables()[4])[std::size_t(s - 1)].occupied,
                     qPrintable(QString::number(s)));
        QCOMPARE(cid.lobby->seatButton(5, 1).caption, SeatCaption::TakeThePlace);
        QVERIFY(cid.lobby->seatButton(5, 1).enabled);
    }

    // One player per address: with the tournament at an address of the network, a second program from the
    // same address is refused with its message, before the server is asked.
    void oneAddressPerTable() {
        QVERIFY(startService(ServiceFixture::Locator::Real));
        m_service.service().tourSeats().setAddress(QStringLiteral("192.0.2.10"));
        Player& ann = player("Ann");
        Player& bob = player("Bob");
        QVERIFY(ann.refresh());
        QVERIFY(ann.lobby->serverAddress() != QLatin1String("127.0.0.1"));
        QVERIFY(ann.take(2, 1));
        QVERIFY(bob.refresh());
        QVERIFY(!bob.take(2, 2));
        QCOMPARE(bob.lastRefusal(), int(phrase_row::tableTakenFromYourIp));
        QVERIFY(bob.refresh());
        QCOMPARE(bob.lobby->seatButton(2, 2).caption, SeatCaption::TakeThePlace); // nobody sat down
    }

    // An operator who turns the tournament off: every seat says "Server Off" and none can be pressed, the
    // commands stay usable, and the seat a player held is given up on the server.
    void serverOffShowsEverySeatOff() {
        QVERIFY(startService(ServiceFixture::Locator::Real));
        Player& ann = player("Ann");
        QVERIFY(ann.refresh());
        QVERIFY(ann.take(7, 1));
        QVERIFY(service::setTourState(m_service.storage(), false));
        QVERIFY(ann.refresh());
        QVERIFY(!ann.lobby->serverIsOn());
        QVERIFY(!ann.lobby->holdingSeat());
        QVERIFY(ann.lobby->commandsEnabled());
        for (int t = 1; t <= kTables; ++t)
            for (int s = 1; s <= kSeats; ++s) {
                const SeatButton b = ann.lobby->seatButton(t, s);
                QCOMPARE(seatCaptionText(b), QString("Server Off"));
                QVERIFY(!b.enabled);
            }
        QVERIFY(service::setTourState(m_service.storage(), true));
        QVERIFY(ann.refresh());
        QCOMPARE(ann.lobby->seatButton(7, 1).caption, SeatCaption::TakeThePlace);
    }

    // No service at all: the server counts as off and the own figures as unknown.
    void noServiceIsServerOff() {
        Player& ann = player("Ann", QUrl(QStringLiteral("http://127.0.0.1:%1").arg(freePort())));
        QVERIFY(ann.refresh());
        QVERIFY(!ann.lobby->tablesRead());
        QVERIFY(!ann.lobby->serverIsOn());
        QVERIFY(!ann.lobby->figuresRead());
        QCOMPARE(ann.lobby->ownPlace(), -1);
        QCOMPARE(ann.lobby->seatButton(1, 1), serverOffButton());
        QVERIFY(!ann.take(1, 1));
        QCOMPARE(ann.lastRefusal(), 0);
    }

private:
    bool startService(ServiceFixture::Locator locator) {
        return m_service.start(service::sqliteIn(m_data->path()), m_data->path(), locator);
    }

    // A player with an account of the service (registered now), whose lobby has started.
    Player& player(const QString& nick, QUrl base = {}) {
        auto p = std::make_unique<Player>();
        p->account.Nick = nick;
        p->account.Pw = nick.toLower() + QStringLiteral("pw1");
        p->account.City = QStringLiteral("Omsk");
        p->account.Country1 = QStringLiteral("Russia");
        p->account.Country2 = QStringLiteral("1-001");
        p->account.Sex = u'M';
        p->account.EMail = nick.toLower() + QStringLiteral("@club.test");
        p->client = std::make_unique<service::ServiceClient>(base.isEmpty() ? m_service.base() : base);
        if (base.isEmpty()) {
            std::optional<service::RegisterResult> registered;
            p->client->RegisterAccount(p->account, [&](service::RegisterResult r) { registered = r; });
            if (!QTest::qWaitFor([&] { return registered.has_value(); }, kSettleMs) ||
                *registered != service::RegisterResult::Created)
                qWarning("%s could not be registered", qPrintable(nick));
        }
        p->connection = std::make_unique<TableConnection>();
        p->lobby = std::make_unique<TourLobby>(*p->client, *p->connection);
        p->refused = std::make_unique<QSignalSpy>(p->lobby.get(), &TourLobby::refused);
        p->changed = std::make_unique<QSignalSpy>(p->lobby.get(), &TourLobby::changed);
        p->lobby->start(p->account, p->account.Pw);
        if (!QTest::qWaitFor([&] { return !p->lobby->busy(); }, kSettleMs))
            qWarning("%s's lobby did not start", qPrintable(nick));
        m_players.push_back(std::move(p));
        return *m_players.back();
    }

    std::unique_ptr<QTemporaryDir> m_data;
    ServiceFixture m_service;
    std::vector<std::unique_ptr<Player>> m_players;
};

QTEST_MAIN(TourLobbyTest)
#include "test_tour_lobby.moc"

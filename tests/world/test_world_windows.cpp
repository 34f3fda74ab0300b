// The world windows against the real game service on 127.0.0.1: a cycle's result sent from the submission
// window comes back in the world tables window, a like from the statistics window comes back in the
// statistics, the world tables refuse to open while the operator pauses them, and every window says
// "No Connect" (or its failure message) when no service answers. Replies that come after a window closed
// change nothing.

#include "free_port.h"
#include "i18n/phrase_rows.h"
#include "i18n/phrases.h"
#include "net/service/service_client.h"
#include "net/world/ui/result_window.h"
#include "net/world/ui/stats_window.h"
#include "net/world/ui/world_tables_window.h"
#include "presentation/skinned_button.h"
#include "server/tour_records.h"
#include "service_fixture.h"
#include "settings/options.h"
#include "settings/player_file.h"
#include "test_registry.h"

#include <QSignalSpy>
#include <QTest>

using namespace vexlar;
using namespace vexlar::world;
using namespace vexlar::test;

namespace {

constexpr int kSettleMs = 60000; // a busy machine; a lost request ends sooner by the client's time-outs

Options passport(const QString& nick, const QString& city, const QString& country, QChar sex) {
    Options o = defaultOptions();
    o.nickname = nick;
    o.city = city;
    o.countryCode = country;
    o.gender = sex;
    return o;
}

// Sends `score` under `options`' passport from the submission window; the place the table gave.
int submit(service::ServiceClient& client, Options& options, int score) {
    TFormServerWrite window(client, options, score);
    if (!window.sendButton()->isEnabled())
        return -2;
    QSignalSpy done(&window, &TFormServerWrite::submitted);
    window.send();
    if (!QTest::qWaitFor([&] { return done.count() == 1; }, kSettleMs))
        return -3;
    return done.first().first().toInt();
}

WorldTablesSources sourcesFor(const Options& options) {
    WorldTablesSources s;
    s.nick = options.nickname;
    s.city = options.city;
    return s;
}

} // namespace

class WorldWindowsTest : public QObject {
    Q_OBJECT

private slots:
    void init() {
        // A fresh database for every test.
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

    // The whole flow: two cycles sent from the submission window, read back on this game's page in order
    // of score, with the number of results and the player's own entries; the other cycle tables stay empty.
    void submittedResultsComeBackInTheTable() {
        Options ann = passport("Ann", "Krasnodar", "1-001", u'W');
        Options bob = passport("Bob", "Minsk", "1-005", u'M');
        QCOMPARE(submit(*m_client, ann, 180), 1);
        QCOMPARE(submit(*m_client, bob, 240), 1); // the better score takes the first place
        {
            TFormServerWrite window(*m_client, ann, 120);
            QSignalSpy done(&window, &TFormServerWrite::submitted);
            window.send();
            QTRY_COMPARE_WITH_TIMEOUT(done.count(), 1, kSettleMs);
            QCOMPARE(window.place(), 3);
            QCOMPARE(window.placeText(), Phrase(phrase_row::yourPlace) + ": 3");
            QVERIFY(!window.sendButton()->isEnabled()); // a result goes once
        }

        TFormServerRead tables(*m_client, sourcesFor(ann), 3);
        QTRY_COMPARE_WITH_TIMEOUT(tables.pendingReads(), 0, kSettleMs);
        QCOMPARE(tables.pageTitleText(), QString("WINDOWS. SCORE. GAMES IN CYCLE"));
        QVERIFY(!tables.noConnectShown());
        QCOMPARE(tables.lineText(0), QString("1. Bob Minsk 240"));
        QCOMPARE(tables.lineText(1), QString("2. Ann Krasnodar 180"));
        QCOMPARE(tables.lineText(2), QString("3. Ann Krasnodar 120"));
        for (int line = 3; line < TFormServerRead::kLines; ++line)
            QCOMPARE(tables.lineText(line), QString());
        QCOMPARE(tables.gameCountText(), Phrase(phrase_row::numberOfGames) + ": 3");
        QCOMPARE(tables.ownEntries(), (QStringList{"2. Ann  180", "3. Ann  120"}));

        // The mobile edition's table holds nothing: its page shows no line, and the city with the country.
        QSignalSpy chosen(&tables, &TFormServerRead::pageRead);
        tables.showPage(4);
        QTRY_COMPARE_WITH_TIMEOUT(chosen.count(), 1, kSettleMs);
        QCOMPARE(tables.lineText(0), QString());
        QCOMPARE(tables.gameCountText(), Phrase(phrase_row::numberOfGames) + ": 0");
        QVERIFY(tables.ownEntries().isEmpty());
    }

    // Ten seconds after a read the refresh picture appears; a click reads the page again (and shows a result
    // sent meanwhile) and hides the picture.
    void theRefreshPictureReadsThePageAgain() {
        Options ann = passport("Ann", "Krasnodar", "1-001", u'W');
        TFormServerRead tables(*m_client, sourcesFor(ann), 3);
        QSignalSpy read(&tables, &TFormServerRead::pageRead);
        QTRY_COMPARE_WITH_TIMEOUT(read.count(), 1, kSettleMs);
        QCOMPARE(tables.lineText(0), QString());
        QVERIFY(!tables.refreshShown());
        QCOMPARE(submit(*m_client, ann, 77), 1);
        QTRY_VERIFY_WITH_TIMEOUT(tables.refreshShown(), kSettleMs);
        tables.refresh();
        QVERIFY(!tables.refreshShown());
        QTRY_COMPARE_WITH_TIMEOUT(read.count(), 2, kSettleMs);
        QCOMPARE(tables.lineText(0), QString("1. Ann Krasnodar 77"));
    }

    // Pages 6 and 7 are the player files' top tens; the files' unused places stay empty.
    void localPagesShowThePlayerFiles() {
        PlayerFile local = PlayerFile::fresh(false);
        PlayerFile lan = PlayerFile::fresh(false);
        PlayerEntry ivan{"Ivan", 5.5, 30, 0, ""};
        ivan.cycleScore = 310;
        QVERIFY(local.recordGameResult(ivan) >= 0);
        WorldTablesSources sources;
        sources.localPlayerFile = local.lines();
        sources.lanPlayerFile = lan.lines();
        TFormServerRead tables(*m_client, sources, 6);
        QCOMPARE(tables.pendingReads(), 0); // nothing to ask the service
        QCOMPARE(tables.lineText(0), QString("1. Ivan  310"));
        QCOMPARE(tables.lineText(1), QString()); // the file's unused places
        QCOMPARE(tables.pageTitleText(), QString("WINDOWS. LOCAL GAMES WITH PC"));
        tables.showPage(7);
        QCOMPARE(tables.pageTitleText(), QString("WINDOWS. NET GAMES"));
        for (int line = 0; line < TFormServerRead::kLines; ++line)
            QCOMPARE(tables.lineText(line), QString());
    }

    // While the operator pauses the world tables the window does not open and the player is told so.
    void pausedWorldTablesOpenNoWindow() {
        QCOMPARE(service::runOperatorCommand(m_service.storage(), {"pause", "world", "on"}).exitCode, 0);
        QSignalSpy read(m_client.get(), &service::ServiceClient::locatorRead);
        m_client->ReadServiceLocator();
        QTRY_COMPARE_WITH_TIMEOUT(read.count(), 1, kSettleMs);
        QStringList told;
        QWidget parent;
        TFormServerRead* window =
            OpenWorldTables(*m_client, {}, 3, &parent, [&told](const QString& text) { told << text; });
        QCOMPARE(window, nullptr);
        QCOMPARE(told, QStringList{Phrase(phrase_row::worldTopTenUnavailable)});
        QVERIFY(parent.findChildren<TFormServerRead*>().isEmpty());

        QCOMPARE(service::runOperatorCommand(m_service.storage(), {"pause", "world", "off"}).exitCode, 0);
        m_client->ReadServiceLocator();
        QTRY_COMPARE_WITH_TIMEOUT(read.count(), 2, kSettleMs);
        window = OpenWorldTables(*m_client, {}, 3, &parent, [&told](const QString& text) { told << text; });
        QVERIFY(window);
        QCOMPARE(told.size(), 1);
    }

    // A like: the default nick is replaced by the one the player gives (asked again while invalid); the
    // service counts it, the flag is set and the options written. The labels show it at once, the grid at
    // the next opening.
    void likeIsCountedAndRemembered_data() {
        QTest::addColumn<bool>("labelLayout");
        QTest::newRow("grid") << false;
        QTest::newRow("labels") << true;
    }
    void likeIsCountedAndRemembered() {
        QFETCH(bool, labelLayout);
        Options options = defaultOptions();
        options.general.statsListed = false;
        int saves = 0;
        TFStat window(*m_client, options, labelLayout, [&saves] { return ++saves, true; });
        QTRY_VERIFY_WITH_TIMEOUT(window.loaded(), kSettleMs);
        QCOMPARE(window.value(2), QString("0"));
        const QString lastLikeBefore = window.value(3);
        QCOMPARE(window.caption(2), Phrase(phrase_row::likes));
        QVERIFY(window.likeButton()->isEnabled());

        QStringList answers{"x", "Bad nick", "Petrov"}; // one letter and a blank are refused
        int asked = 0;
        window.askNick = [&] { return std::optional<QString>(answers.value(asked++)); };
        QSignalSpy liked(&window, &TFStat::likeDone);
        window.like();
        QCOMPARE(asked, 3);
        QCOMPARE(options.nickname, QString("Petrov"));
        QTRY_COMPARE_WITH_TIMEOUT(liked.count(), 1, kSettleMs);
        QCOMPARE(liked.first().first().toBool(), true);
        QVERIFY(!window.likeButton()->isEnabled());
        QVERIFY(options.general.statsListed);
        QCOMPARE(saves, 1);
        QCOMPARE(window.value(2), labelLayout ? QString("1") : QString("0"));
        QCOMPARE(window.value(3), labelLayout ? QString("Petrov") : lastLikeBefore);

        TFStat again(*m_client, options, labelLayout, {});
        QTRY_VERIFY_WITH_TIMEOUT(again.loaded(), kSettleMs);
        QCOMPARE(again.value(2), QString("1"));
        QCOMPARE(again.value(3), QString("Petrov"));
        QVERIFY(!again.likeButton()->isEnabled());
    }

    void cancelledNickSendsNoLike() {
        Options options = defaultOptions();
        options.general.statsListed = false;
        TFStat window(*m_client, options, false, {});
        window.askNick = [] { return std::optional<QString>(); };
        QSignalSpy liked(&window, &TFStat::likeDone);
        window.like();
        QCOMPARE(options.nickname, QString("Incognito"));
        QVERIFY(window.likeButton()->isEnabled());
        QCOMPARE(m_client->pendingRequests(), 1); // the statistics read only
        QTRY_VERIFY_WITH_TIMEOUT(window.loaded(), kSettleMs);
        QCOMPARE(liked.count(), 0);
    }

    // A window closed before its replies came: the replies change nothing (and touch no freed window).
    void repliesAfterClosingChangeNothing() {
        Options ann = passport("Ann", "Krasnodar", "1-001", u'W');
        {
            TFormServerRead tables(*m_client, sourcesFor(ann), 3);
            TFStat stats(*m_client, ann, false, {});
            TFormServerWrite result(*m_client, ann, 50);
            result.send();
            QVERIFY(m_client->pendingRequests() > 0);
        }
        QTRY_COMPARE_WITH_TIMEOUT(m_client->pendingRequests(), 0, kSettleMs);
        // The result sent before the window closed still reached the table.
        TFormServerRead tables(*m_client, sourcesFor(ann), 3);
        QTRY_COMPARE_WITH_TIMEOUT(tables.pendingReads(), 0, kSettleMs);
        QCOMPARE(tables.lineText(0), QString("1. Ann Krasnodar 50"));
    }

    // No service: every window says so in its own way, and the submission may be tried again.
    void noServiceSaysNoConnect() {
        service::ServiceClient dead(QUrl(QStringLiteral("http://127.0.0.1:%1").arg(freePort())));
        Options ann = passport("Ann", "Krasnodar", "1-001", u'W');

        TFormServerRead tables(dead, sourcesFor(ann), 3);
        QTRY_COMPARE_WITH_TIMEOUT(tables.pendingReads(), 0, kSettleMs);
        QVERIFY(tables.noConnectShown());
        QCOMPARE(tables.gameCountText(), QString());
        QCOMPARE(tables.lineText(0), QString());

        TFStat stats(dead, ann, false, {});
        QTRY_VERIFY_WITH_TIMEOUT(stats.loaded(), kSettleMs);
        QCOMPARE(stats.value(0), QString("No Connect"));

        TFormServerWrite result(dead, ann, 50);
        QSignalSpy done(&result, &TFormServerWrite::submitted);
        result.send();
        QTRY_COMPARE_WITH_TIMEOUT(done.count(), 1, kSettleMs);
        QCOMPARE(result.place(), 0);
        QCOMPARE(result.lastMessage(), Phrase(phrase_row::cannotWriteResult));
        QVERIFY(result.sendButton()->isEnabled());
        QCOMPARE(result.placeText(), QString());
    }

    // Page 5 reads the tournament's top ten by score from the service's own records: place, nick, city and
    // country, and the score; without a service it says "No Connect".
    void tournamentPageReadsTheTopTen() {
        for (const char* nick : {"Ann", "Bob"}) {
            service::TQivUser user;
            user.Nick = QString::fromLatin1(nick);
            user.Pw = QStringLiteral("secret1");
            user.City = QStringLiteral("Perm");
            user.Country1 = QStringLiteral("Russia");
            user.Country2 = QStringLiteral("1-001");
            user.Sex = u'M';
            user.EMail = user.Nick.toLower() + QStringLiteral("@club.test");
            std::optional<service::RegisterResult> registered;
            m_client->RegisterAccount(user, [&](service::RegisterResult r) { registered = r; });
            QTRY_VERIFY_WITH_TIMEOUT(registered.has_value(), kSettleMs);
        }
        QVERIFY(service::addTourGame(m_service.storage(), QStringLiteral("ann"), 30));
        QVERIFY(service::addTourGame(m_service.storage(), QStringLiteral("bob"), 70));
        QVERIFY(service::addTourGame(m_service.storage(), QStringLiteral("bob"), -10));

        TFormServerRead tables(*m_client, {}, 5);
        QTRY_COMPARE_WITH_TIMEOUT(tables.pendingReads(), 0, kSettleMs);
        QVERIFY(!tables.noConnectShown());
        QCOMPARE(tables.lineText(0), QString("1. Bob Perm, Russia 60"));
        QCOMPARE(tables.lineText(1), QString("2. Ann Perm, Russia 30"));
        QCOMPARE(tables.lineText(2), QString());

        service::ServiceClient dead(QUrl(QStringLiteral("http://127.0.0.1:%1").arg(freePort())));
        TFormServerRead gone(dead, {}, 5);
        QTRY_COMPARE_WITH_TIMEOUT(gone.pendingReads(), 0, kSettleMs);
        QVERIFY(gone.noConnectShown());
    }

private:
    std::unique_ptr<QTemporaryDir> m_data;
    ServiceFixture m_service;
    std::unique_ptr<service::ServiceClient> m_client;
};

VEXLAR_REGISTER_TEST(WorldWindowsTest)
#include "test_world_windows.moc"

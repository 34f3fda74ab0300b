// The program's service client against the real game service on 127.0.0.1: every operation goes through
// ServiceClient's request bodies, over HTTP, through the service's parsing and storage, and back through the
// client's reply rules. The same test body runs against SQLite and against a PostgreSQL cluster the test
// starts itself.

#include "net/service/account_rating.h"
#include "net/service/service_client.h"
#include "postgres_cluster.h"
#include "service_fixture.h"
#include "settings/scrambler.h"
#include "test_registry.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QSignalSpy>
#include <QTest>
#include <cmath>
#include <numeric>

using namespace vexlar;
using namespace vexlar::service;
using namespace vexlar::test;

namespace {

// Long enough for hundreds of requests on a busy machine; a lost request ends sooner by the client's own
// time-outs.
constexpr int kSettleMs = 120000;

// A callback that keeps the result.
template <class T> Done<T> into(T& target) {
    return [&target](T value) { target = std::move(value); };
}

TQivUser member(const QString& nick, const QString& pw, const QString& city, QChar sex) {
    TQivUser u;
    u.Nick = nick;
    u.Pw = pw;
    u.City = city;
    u.Country1 = "Russia";
    u.Country2 = "1-001";
    u.Sex = sex;
    u.EMail = nick.toLower() + "@mail.ru";
    u.DateR = "13.12.2026";
    return u;
}
// Both cities hold a refusal's letters: only the markers before the data count.
const TQivUser kAnn = member("Ann", "secret1", "Krasnodar", u'W');
const TQivUser kBob = member("Bob", "secret2", "Novosibirsk", u'M');

WorldSubmission result(int gid, const TQivUser& who, int score) {
    WorldSubmission s;
    s.gid = gid;
    s.nick = who.Nick;
    s.city = who.City;
    s.country = who.Country2;
    s.sex = QString(who.Sex);
    s.score = score;
    return s;
}

// A chat message as the program sends it: R9 from the local time, the date and the program's title; the
// program's own number is replaced by the service's.
WorldSubmission chatMessage(const TQivUser& who, const QString& text) {
    WorldSubmission s = result(kGameChat, who, 999);
    s.r9 = QStringLiteral("12:00_13.12.2026_Vexlar-Quartet");
    s.r10 = text;
    return s;
}

QByteArray jpeg() {
    QImage image(48, 64, QImage::Format_RGB32);
    image.fill(Qt::darkGreen);
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "JPEG");
    return buffer.data();
}

} // namespace

// The test body, run against each database by the two classes below.
class ClientServiceTestBase : public QObject {
    Q_OBJECT

protected:
    virtual std::optional<DatabaseConfig> freshDatabase(const QString& dataFolder) = 0;

    ServiceFixture s;
    std::unique_ptr<QTemporaryDir> m_data;
    std::unique_ptr<ServiceClient> c;

    // Every request asked for so far has been answered and its callback has run.
    bool settled() {
        return QTest::qWaitFor([this] { return c->pendingRequests() == 0; }, kSettleMs);
    }
    bool operatorCommand(const QStringList& words) {
        return runOperatorCommand(s.storage(), words).exitCode == 0;
    }
    bool registered(const TQivUser& user) {
        RegisterResult r = RegisterResult::Failed;
        c->RegisterAccount(user, into(r));
        return settled() && r == RegisterResult::Created;
    }
    std::optional<TQivGame> gameRecord(const TQivUser& user) {
        std::optional<TQivGame> record;
        c->ReadGameRecord(user.Nick, user.Pw, into(record));
        return settled() ? record : std::nullopt;
    }
    bool saved(const TQivUser& user, const TQivGame& record) {
        bool ok = false;
        c->SaveGameRecord(user.Nick, user.Pw, record, into(ok));
        return settled() && ok;
    }

private slots:
    void init() {
        m_data = std::make_unique<QTemporaryDir>();
        QVERIFY(m_data->isValid());
        const std::optional<DatabaseConfig> config = freshDatabase(m_data->path());
        if (!config)
            QSKIP("no database for this run");
        QVERIFY(s.start(*config, m_data->path(), ServiceFixture::Locator::Real));
        c = std::make_unique<ServiceClient>(s.base());
    }
    void cleanup() {
        c.reset();
        s.stop();
    }

    void accountsAndContactCards() {
        RegisterResult ann = RegisterResult::Failed, again = RegisterResult::Failed,
                       otherCase = RegisterResult::Failed, badCity = RegisterResult::Created,
                       bob = RegisterResult::Failed;
        TQivUser sameNick = kBob;
        sameNick.Nick = "aNN";
        TQivUser blankInCity = kBob;
        blankInCity.City = "New York";
        c->RegisterAccount(kAnn, into(ann));
        c->RegisterAccount(kAnn, into(again));
        c->RegisterAccount(sameNick, into(otherCase));
        c->RegisterAccount(blankInCity, into(badCity));
        c->RegisterAccount(kBob, into(bob));
        std::optional<TQivUser> login, wrongPassword = kAnn, unknownNick = kAnn;
        c->ReadAccount(kAnn.Nick, kAnn.Pw, into(login));
        c->ReadAccount(kAnn.Nick, "secret9", into(wrongPassword));
        c->ReadAccount("Nobody", kAnn.Pw, into(unknownNick));
        int members = -1;
        c->ReadClubMemberCount(into(members));
        QVERIFY(settled());
        QCOMPARE(ann, RegisterResult::Created);
        QCOMPARE(again, RegisterResult::NickTaken);
        QCOMPARE(otherCase, RegisterResult::NickTaken);
        QCOMPARE(badCity, RegisterResult::Failed);
        QCOMPARE(bob, RegisterResult::Created);
        QCOMPARE(members, 2);
        // The account comes back as registered; the reserved texts sent as "nothing" read "xxx", and the
        // balance the registration named is not taken.
        TQivUser expected = kAnn;
        expected.R01 = expected.R02 = expected.R03 = "xxx";
        expected.R04 = 0;
        QVERIFY(login);
        QCOMPARE(*login, expected);
        QVERIFY(!wrongPassword);
        QVERIFY(!unknownNick);

        // A contact card with the form's own separators in it, saved and read back in the order asked.
        TInfo14 card;
        card.Name1 = "Ann";
        card.Name2 = QStringLiteral("Иванова");
        card.About = "Cards & more = fun+1";
        card.Telephone = "+7 900 000";
        card.Telegram = "@ann";
        bool refused = true, accepted = false;
        std::optional<TInfo14> read, nobody = card;
        c->SaveContactInfo(kAnn.Nick, "secret9", card, into(refused));
        c->SaveContactInfo(kAnn.Nick, kAnn.Pw, card, into(accepted));
        c->ReadContactInfo(kAnn.Nick, into(read));
        c->ReadContactInfo("Nobody", into(nobody));
        QVERIFY(settled());
        QVERIFY(!refused);
        QVERIFY(accepted);
        QVERIFY(read);
        QCOMPARE(*read, card);
        QVERIFY(!nobody);
    }

    // Account games through the program's two saves, made with the client's own rating rules: the service
    // takes them, keeps the record the rules give, and at the end of a cycle of 30 games enters the cycle in
    // the account table and pays the reward.
    void accountGames_data() {
        QTest::addColumn<int>("gamesPerStart");
        QTest::addColumn<QList<int>>("results");
        QTest::addColumn<int>("cycleGames"); // KonL after the last game
        QTest::addColumn<int>("cycleScore"); // Score after it
        QTest::addColumn<int>("cycles");     // Sessions
        QTest::addColumn<int>("best");       // Best
        QTest::addColumn<int>("reward");     // Qivs paid
        QTest::newRow("one game a start") << 1 << QList<int>{40, -10, 25} << 3 << 55 << 0 << 0 << 0;
        QTest::newRow("ten games a start, a whole cycle")
            << 10 << QList<int>{40, -10, 25} << 0 << 0 << 1 << 55 << 25;
        QTest::newRow("thirty at once, a lost cycle") << 30 << QList<int>{-5} << 0 << 0 << 1 << 0 << 25;
    }
    void accountGames() {
        QFETCH(int, gamesPerStart);
        QFETCH(QList<int>, results);
        QFETCH(int, cycleGames);
        QFETCH(int, cycleScore);
        QFETCH(int, cycles);
        QFETCH(int, best);
        QFETCH(int, reward);
        QVERIFY(registered(kAnn));
        QVERIFY(registered(kBob));
        for (const int r : results) {
            const std::optional<TQivGame> before = gameRecord(kAnn);
            QVERIFY(before);
            QVERIFY(saved(kAnn, startAccountGame(*before, gamesPerStart)));
            const std::optional<TQivGame> provisional = gameRecord(kAnn);
            QVERIFY(provisional);
            QCOMPARE(provisional->Kon, before->Kon + gamesPerStart);
            QVERIFY(saved(kAnn, finishAccountGame(*provisional, gamesPerStart, r, provisional->Score + r)));
        }
        const std::optional<TQivGame> record = gameRecord(kAnn);
        QVERIFY(record);
        const int games = gamesPerStart * int(results.size());
        const int total = std::accumulate(results.begin(), results.end(), 0);
        QCOMPARE(record->Kon, games);
        QCOMPARE(record->KonL, cycleGames);
        QCOMPARE(record->Score, cycleScore);
        QCOMPARE(record->Sessions, cycles);
        QCOMPARE(record->Best, best);
        // The rating is the mean result per game plus a thirtieth of the games.
        const double rating = double(total) / games + games / 30.0;
        QVERIFY2(std::abs(record->Rating - rating) < 1e-9,
                 qPrintable(QString::number(record->Rating, 'g', 17)));

        // Forged saves: the finish once more, a start that leaves out the provisional penalty, a start with
        // the wrong password. None of them changes the record.
        QVERIFY(!saved(kAnn, finishAccountGame(*record, gamesPerStart, 100, record->Score + 100)));
        TQivGame noPenalty = startAccountGame(*record, 1);
        noPenalty.Rating = record->Rating;
        QVERIFY(!saved(kAnn, noPenalty));
        TQivUser wrongPassword = kAnn;
        wrongPassword.Pw = "secret9";
        QVERIFY(!saved(wrongPassword, startAccountGame(*record, 1)));
        QCOMPARE(gameRecord(kAnn), record);

        // The club: Ann alone in the top ten (Bob has played nothing), places around her rating.
        std::optional<ClubTopTen> top;
        int above = -1, below = -1, members = -1, qivs = -1;
        c->ReadClubTopTen(into(top));
        c->ReadRatingPlace(record->Rating + 0.5, into(above));
        c->ReadRatingPlace(record->Rating - 0.5, into(below));
        c->ReadClubMemberCount(into(members));
        c->ReadQivs(kAnn.Nick, [&qivs](std::optional<int> balance) { qivs = balance.value_or(-1); });
        QVERIFY(settled());
        QVERIFY(top);
        QCOMPARE((*top)[0].Nick, kAnn.Nick);
        QCOMPARE((*top)[0].City, kAnn.City);
        QCOMPARE((*top)[0].Country, kAnn.Country2);
        QCOMPARE((*top)[0].Sex, kAnn.Sex);
        QVERIFY(std::abs((*top)[0].Rating - record->Rating) < 1e-9);
        QCOMPARE((*top)[1], TQivTop10{});
        QCOMPARE(above, 1);
        QCOMPARE(below, 2);
        QCOMPARE(members, 2);
        QCOMPARE(qivs, reward);

        // A completed cycle stands in the account table, entered by the service; the program's own report
        // of it learns its place.
        std::optional<WorldTable> accountTable;
        int place = -1, unauthenticated = 0;
        WorldSubmission report = result(kGameAccount, kAnn, 99999);
        c->ReadWorldTable(kGameAccount, into(accountTable));
        c->SubmitWorldResult(report, into(unauthenticated));
        report.pw = kAnn.Pw;
        c->SubmitWorldResult(report, into(place));
        QVERIFY(settled());
        QVERIFY(accountTable);
        QCOMPARE(unauthenticated, -1);
        if (cycles == 0) {
            QVERIFY((*accountTable)[0].isEmpty());
            QCOMPARE(place, -1);
        } else {
            QCOMPARE((*accountTable)[0].Nick, kAnn.Nick);
            QCOMPARE((*accountTable)[0].Score, total);
            QCOMPARE((*accountTable)[0].Country, kAnn.Country1);
            QCOMPARE((*accountTable)[0].City, kAnn.City);
            QCOMPARE(place, 1);
        }
    }

    // Qivs arrive only by the operator's top-up; a transfer is one request the service carries out.
    void qivsMoveOnlyThroughTheService() {
        QVERIFY(registered(kAnn));
        QVERIFY(registered(kBob));
        QVERIFY(operatorCommand({"qivs", "add", kAnn.Nick, "100"}));
        struct Transfer {
            QString pw, to;
            int amount;
            TransferResult expected;
        };
        const Transfer transfers[] = {
            {"secret1", "Bob", 150, {TransferOutcome::TooLittle, 0}},
            {"secret1", "Nobody", 10, {TransferOutcome::UnknownNick, 0}},
            {"secret1", "bob", 0, {TransferOutcome::Refused, 0}},
            {"secret1", "ann", 5, {TransferOutcome::Refused, 0}},
            {"secret9", "Bob", 10, {TransferOutcome::LoginFailed, 0}},
            {"secret1", "bob", 30, {TransferOutcome::Done, 70}},
        };
        std::vector<TransferResult> outcomes(std::size(transfers));
        for (std::size_t i = 0; i < std::size(transfers); ++i)
            c->TransferQivs(kAnn.Nick, transfers[i].pw, transfers[i].to, transfers[i].amount,
                            into(outcomes[i]));
        bool topUp = true, spent = false, overspent = true;
        std::optional<int> ann, bob;
        c->SaveQivs(kAnn.Nick, kAnn.Pw, 10, into(topUp));
        c->SaveQivs(kAnn.Nick, kAnn.Pw, -20, into(spent));
        c->SaveQivs(kAnn.Nick, kAnn.Pw, -51, into(overspent));
        c->ReadQivs(kAnn.Nick, into(ann));
        c->ReadQivs(kBob.Nick, into(bob));
        QVERIFY(settled());
        for (std::size_t i = 0; i < std::size(transfers); ++i) {
            QCOMPARE(int(outcomes[i].outcome), int(transfers[i].expected.outcome));
            QCOMPARE(outcomes[i].balance, transfers[i].expected.balance);
        }
        QVERIFY(!topUp);
        QVERIFY(spent);
        QVERIFY(!overspent);
        QCOMPARE(ann, 50);
        QCOMPARE(bob, 30);
    }

    void worldTablesAndChat() {
        // Results queued back to back keep their order: each place is the one at its turn.
        int first = 0, second = 0, third = 0, mobile = 0;
        c->SubmitWorldResult(result(kGameWindows, kAnn, 50), into(first));
        c->SubmitWorldResult(result(kGameWindows, kBob, 70), into(second));
        c->SubmitWorldResult(result(kGameWindows, kAnn, 50), into(third));
        c->SubmitWorldResult(result(kGameAndroid, kBob, 5), into(mobile));
        std::optional<WorldTable> table, own, otherCity = WorldTable{};
        int count = -1, mobileCount = -1;
        c->ReadWorldTable(kGameWindows, into(table));
        c->ReadWorldPlace(kGameWindows, kAnn.Nick, kAnn.City, into(own));
        c->ReadWorldPlace(kGameWindows, kAnn.Nick, "Omsk", into(otherCity));
        c->ReadWorldGameCount(kGameWindows, into(count));
        c->ReadWorldGameCount(kGameAndroid, into(mobileCount));
        QVERIFY(settled());
        QCOMPARE(first, 1);
        QCOMPARE(second, 1);
        QCOMPARE(third, 3); // behind the earlier 50
        QCOMPARE(mobile, 1);
        QCOMPARE(count, 3);
        QCOMPARE(mobileCount, 1);
        QVERIFY(table);
        const auto line = [](const TQivRecord& r) {
            return QStringList{
                QString::number(r.Place), QString::number(r.Score), r.Nick, r.Country, r.City, r.R07, r.R08}
                .join(u' ');
        };
        QCOMPARE(line((*table)[0]), "1 70 Bob 1-001 Novosibirsk M 5.7f");
        QCOMPARE(line((*table)[1]), "2 50 Ann 1-001 Krasnodar W 5.7f");
        QCOMPARE(line((*table)[2]), "3 50 Ann 1-001 Krasnodar W 5.7f");
        QVERIFY((*table)[3].isEmpty());
        QVERIFY(own);
        QCOMPARE(line((*own)[0]), "2 50 Ann 1-001 Krasnodar W 5.7f");
        QCOMPARE(line((*own)[1]), "3 50 Ann 1-001 Krasnodar W 5.7f");
        QVERIFY((*own)[2].isEmpty());
        QVERIFY(otherCity);
        QVERIFY((*otherCity)[0].isEmpty());

        // The chat: numbered by the service in the order sent; characters outside the chat's (the time's
        // colon, a question mark, a blank) arrive as "_", the text is never lost for them.
        std::array<int, 3> numbers{};
        c->SubmitWorldResult(chatMessage(kAnn, "Hello_all"), into(numbers[0]));
        c->SubmitWorldResult(chatMessage(kBob, QStringLiteral("Привет!")), into(numbers[1]));
        c->SubmitWorldResult(chatMessage(kAnn, "who plays? now"), into(numbers[2]));
        std::optional<WorldTable> chat;
        int messages = -1;
        c->ReadWorldTable(kGameChat, into(chat));
        c->ReadWorldGameCount(kGameChat, into(messages));
        QVERIFY(settled());
        QCOMPARE(numbers, (std::array<int, 3>{1, 2, 3}));
        QCOMPARE(messages, 3);
        QVERIFY(chat);
        const auto message = [](const TQivRecord& r) {
            return QStringList{QString::number(r.Score), r.Nick, r.R09, r.R10}.join(u' ');
        };
        QCOMPARE(message((*chat)[0]), "3 Ann 12_00_13.12.2026_Vexlar-Quartet who_plays__now");
        QCOMPARE(message((*chat)[1]), QStringLiteral("2 Bob 12_00_13.12.2026_Vexlar-Quartet Привет!"));
        QCOMPARE(message((*chat)[2]), "1 Ann 12_00_13.12.2026_Vexlar-Quartet Hello_all");
        QVERIFY((*chat)[3].isEmpty());
    }

    void statistics() {
        bool start1 = false, start2 = false, like = false, game1 = false, game2 = false, badLike = true;
        std::array<int, 12> values{};
        for (int i = 0; i < 12; ++i)
            values[std::size_t(i)] = (i + 1) * 10;
        c->ReportStart(true, into(start1));
        c->ReportStart(false, into(start2));
        c->ReportLike(kAnn.Nick, into(like));
        c->ReportLike("A", into(badLike));
        c->ReportGame(values, into(game1));
        c->ReportGame(values, into(game2));
        std::optional<TQivStat> stats;
        c->ReadStatistics(into(stats));
        QVERIFY(settled());
        QVERIFY(start1 && start2 && like && game1 && game2);
        QVERIFY(!badLike);
        QVERIFY(stats);
        TQivStat expected;
        expected.GID = kGameWindows;
        expected.Stat1 = 2;
        expected.Stat2 = 1;
        expected.Stat3 = 1;
        expected.Stat4 = kAnn.Nick;
        for (int i = 0; i < 12; ++i)
            expected.StatX[std::size_t(i)] = 2 * values[std::size_t(i)];
        expected.StatZ = "x";
        QCOMPARE(*stats, expected);
    }

    void photoNewsAndAddressEcho() {
        QVERIFY(registered(kAnn));
        const QByteArray photo = jpeg();
        bool wrongPassword = true, uploaded = false;
        std::optional<QByteArray> own, none = QByteArray("x");
        int newsBefore = -1;
        QString address;
        c->UploadPhoto(kAnn.Nick, "secret9", photo, into(wrongPassword));
        c->UploadPhoto(kAnn.Nick, kAnn.Pw, photo, into(uploaded));
        c->DownloadPhoto(kAnn.Nick, into(own));
        c->DownloadPhoto(kBob.Nick, into(none));
        c->ReadNews(into(newsBefore));
        c->ReadExternalAddress(into(address));
        QVERIFY(settled());
        QVERIFY(!wrongPassword);
        QVERIFY(uploaded);
        QCOMPARE(own, photo);
        QVERIFY(!none);
        QCOMPARE(newsBefore, 0);
        QCOMPARE(address, "127.0.0.1");
        QVERIFY(operatorCommand({"news", "set", "7"}));
        int news = -1;
        c->ReadNews(into(news));
        QVERIFY(settled());
        QCOMPARE(news, 7);
    }

    // The download folder gives its files whole (the radio's station list among them); a file it does not
    // hold is no file.
    void downloadFolder() {
        const QByteArray list =
            "# stations\r\nDE0 DDLF000#DLR#Deutschlandfunk#Deutschland#https://d.test/s#L\r\n";
        QVERIFY(QDir(m_data->path()).mkpath("downloads"));
        QFile file(QDir(m_data->path()).filePath("downloads/QivRadio.rad"));
        QVERIFY(file.open(QIODevice::WriteOnly) && file.write(list) == list.size());
        file.close();
        std::optional<QByteArray> got, missing = QByteArray("x");
        c->DownloadFile("QivRadio.rad", into(got));
        c->DownloadFile("QivRadio02.dll", into(missing));
        QVERIFY(settled());
        QCOMPARE(got, list);
        QVERIFY(!missing);
    }

    // The locator names the service's scripts (they win over the options' stored world address) and the
    // operator's pauses; a paused world keeps the address in use, and the paused part refuses.
    void locatorAndPauses_data() {
        QTest::addColumn<bool>("worldPaused");
        QTest::addColumn<bool>("chatPaused");
        QTest::newRow("nothing paused") << false << false;
        QTest::newRow("world tables paused") << true << false;
        QTest::newRow("chat paused") << false << true;
        QTest::newRow("both paused") << true << true;
    }
    void locatorAndPauses() {
        QFETCH(bool, worldPaused);
        QFETCH(bool, chatPaused);
        const QUrl stored(QStringLiteral("http://127.0.0.1:%1/world/table").arg(freePort()));
        c->useStoredAddresses(scramble(stored.toString(), kWorldTopTenKey), builtInStatisticsPath());
        QCOMPARE(c->endpoints().world, stored);
        QVERIFY(operatorCommand({"pause", "world", worldPaused ? "on" : "off"}));
        QVERIFY(operatorCommand({"pause", "chat", chatPaused ? "on" : "off"}));
        QSignalSpy spy(c.get(), &ServiceClient::locatorRead);
        LocatorResult read;
        c->ReadServiceLocator(into(read));
        QVERIFY(settled());
        QCOMPARE(spy.count(), 1);
        QVERIFY(read.read);
        QCOMPARE(c->worldPaused(), worldPaused);
        QCOMPARE(c->chatPaused(), chatPaused);
        QCOMPARE(c->endpoints().account, s.url("/club/account"));
        QCOMPARE(c->endpoints().statistics, s.url("/stats/report"));
        QCOMPARE(c->endpoints().world, worldPaused ? stored : s.url("/world/table"));

        int table = 0, chat = 0;
        bool start = false;
        c->SubmitWorldResult(result(kGameWindows, kAnn, 10), into(table));
        c->SubmitWorldResult(chatMessage(kAnn, "hi"), into(chat));
        c->ReportStart(true, into(start));
        QVERIFY(settled());
        QCOMPARE(table, worldPaused ? -1 : 1);
        QCOMPARE(chat, worldPaused || chatPaused ? -1 : 1);
        QVERIFY(start);
    }
};

class SqliteClientServiceTest : public ClientServiceTestBase {
    Q_OBJECT
protected:
    std::optional<DatabaseConfig> freshDatabase(const QString& dataFolder) override {
        return sqliteIn(dataFolder);
    }
};

class PostgresClientServiceTest : public ClientServiceTestBase {
    Q_OBJECT
protected:
    std::optional<DatabaseConfig> freshDatabase(const QString&) override {
        if (!m_cluster)
            m_cluster = std::make_unique<PostgresCluster>();
        return m_cluster->freshServiceDatabase();
    }

private:
    std::unique_ptr<PostgresCluster> m_cluster;
};

VEXLAR_REGISTER_TEST(SqliteClientServiceTest)
VEXLAR_REGISTER_TEST(PostgresClientServiceTest)
#include "test_client_and_service.moc"

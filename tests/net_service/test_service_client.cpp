// The service client against a real HTTP peer on 127.0.0.1: what each operation puts on the wire, how the
// results come back, the order of queued requests, and every kind of failure.
#include "free_port.h"
#include "net/service/service_address.h"
#include "net/service/service_client.h"
#include "recording_server.h"
#include "settings/scrambler.h"
#include "test_registry.h"

#include <QSignalSpy>
#include <QTest>

using namespace vexlar::service;
using vexlar::builtInStatisticsPath;
using vexlar::builtInWorldTopTenPath;
using vexlar::kStatisticsKey;
using vexlar::kWorldTopTenKey;
using vexlar::scramble;
using vexlar::unscramble;
using vexlar::test::RecordingServer;

namespace {

TQivUser ann() {
    TQivUser u;
    u.Nick = "Ann";
    u.Pw = "se&cret";
    u.City = QStringLiteral("Пермь");
    u.Country1 = "Russia";
    u.Country2 = "1-001";
    u.Sex = u'W';
    u.EMail = "a@b.c";
    u.DateR = "01.02.2026";
    u.R01 = u.R02 = u.R03 = "xxx";
    return u;
}

WorldSubmission submission(int gid, int score, const QString& r9 = "#", const QString& r10 = "#",
                           const QString& pw = {}) {
    WorldSubmission s;
    s.gid = gid;
    s.nick = "Ann";
    s.city = "Perm";
    s.country = "1-001";
    s.sex = "W";
    s.score = score;
    s.r9 = r9;
    s.r10 = r10;
    s.pw = pw;
    return s;
}

// Asks for operation `name` with fixed inputs; `done` is called with a printable result.
void ask(ServiceClient& client, const QString& name, std::function<void(QString)> done) {
    const auto yes = [done](bool ok) { done(ok ? "yes" : "no"); };
    const auto num = [done](int n) { done(QString::number(n)); };
    if (name == "RegisterAccount")
        client.RegisterAccount(ann(), [done](RegisterResult r) { done(QString::number(int(r))); });
    else if (name == "ReadAccount")
        client.ReadAccount("Ann", "pw",
                           [done](const std::optional<TQivUser>& u) { done(u ? u->City : "fail"); });
    else if (name == "ReadGameRecord")
        client.ReadGameRecord("Ann", "pw", [done](const std::optional<TQivGame>& g) {
            done(g ? QString::number(g->Rating) : "fail");
        });
    else if (name == "SaveGameRecord") {
        TQivGame g;
        g.Kon = 31;
        g.Best = 420;
        g.Rating = 1234.5;
        g.Sessions = 1;
        g.KonL = 1;
        g.Score = -12;
        g.R2 = "x";
        client.SaveGameRecord("Ann", "pw", g, yes);
    } else if (name == "ReadRatingPlace")
        client.ReadRatingPlace(-199.96666666666667, num);
    else if (name == "ReadClubMemberCount")
        client.ReadClubMemberCount(num);
    else if (name == "ReadClubTopTen")
        client.ReadClubTopTen(
            [done](const std::optional<ClubTopTen>& t) { done(t ? (*t)[0].Nick : "fail"); });
    else if (name == "ReadQivs")
        client.ReadQivs("Ann", [done](std::optional<int> q) { done(q ? QString::number(*q) : "fail"); });
    else if (name == "SaveQivs")
        client.SaveQivs("Ann", "pw", -5, yes);
    else if (name == "TransferQivs")
        client.TransferQivs("Ann", "pw", "Bob", 5, [done](TransferResult t) {
            done(QString::number(int(t.outcome)) + u' ' + QString::number(t.balance));
        });
    else if (name == "ReadContactInfo")
        client.ReadContactInfo("Ann",
                               [done](const std::optional<TInfo14>& i) { done(i ? i->About : "fail"); });
    else if (name == "SaveContactInfo") {
        TInfo14 info;
        info.Name1 = "Ann$";
        info.About = "a~b c";
        info.YouTube = "yt";
        client.SaveContactInfo("Ann", "pw", info, yes);
    } else if (name == "ReadWorldTable")
        client.ReadWorldTable(369, [done](const std::optional<WorldTable>& t) {
            done(t ? (*t)[0].Nick + u' ' + QString::number((*t)[1].GID) : "fail");
        });
    else if (name == "ReadWorldPlace")
        client.ReadWorldPlace(69, "Ann", "Perm", [done](const std::optional<WorldTable>& t) {
            done(t ? QString::number((*t)[0].Place) : "fail");
        });
    else if (name == "ReadWorldGameCount")
        client.ReadWorldGameCount(169, num);
    else if (name == "SubmitWorldResult")
        client.SubmitWorldResult(submission(69, 950), num);
    else if (name == "SubmitChat")
        client.SubmitWorldResult(submission(100, 43, "12:00_01.02.2026_Vexlar", "Hi_all!"), num);
    else if (name == "SubmitCycle")
        client.SubmitWorldResult(submission(369, 420, "#", "#", "pw"), num);
    else if (name == "ReadStatistics")
        client.ReadStatistics([done](const std::optional<TQivStat>& s) { done(s ? s->Stat4 : "fail"); });
    else if (name == "ReportStart")
        client.ReportStart(true, yes);
    else if (name == "ReportLike")
        client.ReportLike("Ann", yes);
    else if (name == "ReportGame")
        client.ReportGame({1, 0, 35, 0, 0, 0, 0, 0, 0, 0, 0, 12}, yes);
    else if (name == "ReadNews")
        client.ReadNews(num);
    else if (name == "ReadExternalAddress")
        client.ReadExternalAddress(done);
    else if (name == "DownloadPhoto")
        client.DownloadPhoto("Ann", [done](const std::optional<QByteArray>& jpeg) {
            done(jpeg ? QString::number(jpeg->size()) : "fail");
        });
    else if (name == "DownloadFile")
        client.DownloadFile("QivRadio.rad", [done](const std::optional<QByteArray>& file) {
            done(file ? QString::number(file->size()) : "fail");
        });
    else
        QFAIL("unknown operation");
}

QString askAndWait(ServiceClient& client, const QString& name) {
    std::optional<QString> result;
    ask(client, name, [&result](QString r) { result = r; });
    if (!QTest::qWaitFor([&] { return result.has_value(); }, 15000))
        return "no result";
    return *result;
}

} // namespace

class TestServiceClient : public QObject {
    Q_OBJECT

private slots:
    // Each operation: its path, its body byte by byte, and what it makes of the service's reply.
    void operations_data() {
        QTest::addColumn<QString>("operation");
        QTest::addColumn<QByteArray>("method");
        QTest::addColumn<QByteArray>("path");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QByteArray>("reply");
        QTest::addColumn<QString>("result");
        const QByteArray acc = "/club/account";
        QTest::newRow("RegisterAccount")
            << "RegisterAccount" << QByteArray("POST") << acc
            << QByteArray("nick=Ann&pw=se%26cret&city=%CF%E5%F0%EC%FC&country1=Russia&country2=1-001&sex=W"
                          "&email=a%40b.c&dater=01.02.2026&R01=xxx&R02=xxx&R03=xxx&R04=0&R05=0&R06=0")
            << QByteArray("okis#") << "1";
        QTest::newRow("ReadAccount") << "ReadAccount" << QByteArray("POST") << acc
                                     << QByteArray("nick=Ann&&pw=pw&&label0=0")
                                     << QByteArray(
                                            "ok$Krasnodar Russia 1-001 M a@b.c 01.02.2026 x x x 0 0 0#")
                                     << "Krasnodar";
        QTest::newRow("ReadGameRecord")
            << "ReadGameRecord" << QByteArray("POST") << acc << QByteArray("nick=Ann&&pw=pw&&crdvx4best=0")
            << QByteArray("ok$1 0 -199.966666666667 0 0 0 0 x#") << "-199.967";
        QTest::newRow("SaveGameRecord")
            << "SaveGameRecord" << QByteArray("POST") << acc
            << QByteArray("nick=Ann&pw=pw&crdvx4kon=31&crdvx4best=420&crdvx4rating=1234.5&crdvx4ses=1"
                          "&crdvx4konl=1&crdvx4score=-12&crdvx4R1=0&crdvx4R2=x")
            << QByteArray("ok#") << "yes";
        QTest::newRow("ReadRatingPlace")
            << "ReadRatingPlace" << QByteArray("POST") << acc << QByteArray("crdvx4rating=-199.966666666667")
            << QByteArray("$17$") << "17";
        QTest::newRow("ReadClubMemberCount") << "ReadClubMemberCount" << QByteArray("POST") << acc
                                             << QByteArray("label1=0") << QByteArray("$250$") << "250";
        QTest::newRow("ReadClubTopTen")
            << "ReadClubTopTen" << QByteArray("POST") << acc << QByteArray("crdvx4kon=0")
            << QByteArray("ok$1 Ann Perm 1-001 Russia W 14.5*#") << "Ann";
        QTest::newRow("ReadQivs") << "ReadQivs" << QByteArray("POST") << acc
                                  << QByteArray("nick=Ann&&labelqivread=0") << QByteArray("ok$125$") << "125";
        QTest::newRow("SaveQivs") << "SaveQivs" << QByteArray("POST") << acc
                                  << QByteArray("nick=Ann&pw=pw&labelqivsave=0&R04=-5") << QByteArray("ok#")
                                  << "yes";
        QTest::newRow("TransferQivs") << "TransferQivs" << QByteArray("POST") << acc
                                      << QByteArray("nick=Ann&pw=pw&labelqivtransfer=0&to=Bob&amount=5")
                                      << QByteArray("no$2$") << "2 0";
        QTest::newRow("ReadContactInfo")
            << "ReadContactInfo" << QByteArray("POST") << acc << QByteArray("nick=Ann&&labelinforead=0")
            << QByteArray("ok$Ann~~In Krasnodar~~~~~~~~~~~#") << "In Krasnodar";
        QTest::newRow("SaveContactInfo")
            << "SaveContactInfo" << QByteArray("POST") << acc
            << QByteArray(
                   "nick=Ann&pw=pw&labelinfosave=0&namei=Ann%20&name2=&about=a%20b%20c&telephone=&emailo="
                   "&website=&skype=&ok=&vk=&telegram=&facebook=&twitter=&instagramm=&youtube=yt")
            << QByteArray("ok#") << "yes";
        QTest::newRow("ReadWorldTable")
            << "ReadWorldTable" << QByteArray("POST") << QByteArray("/world/table") << QByteArray("gid=369")
            << QByteArray("ok$1 0 420 Ann 1-001 Perm W 5.7f # #*#") << "Ann 369";
        QTest::newRow("ReadWorldPlace")
            << "ReadWorldPlace" << QByteArray("POST") << QByteArray("/world/table")
            << QByteArray("gid=69&nick=Ann&city=Perm")
            << QByteArray("ok$12 0 420 Ann 1-001 Perm W 5.7f # #*#") << "12";
        QTest::newRow("ReadWorldGameCount")
            << "ReadWorldGameCount" << QByteArray("POST") << QByteArray("/world/table")
            << QByteArray("rgid=169") << QByteArray("$3$") << "3";
        QTest::newRow("SubmitWorldResult")
            << "SubmitWorldResult" << QByteArray("POST") << QByteArray("/world/table")
            << QByteArray("gid=69&nick=Ann&city=Perm&country=1-001&score=950&R7=W&R8=5.7f&R9=%23&R10=%23%2A")
            << QByteArray("$12*") << "12";
        QTest::newRow("SubmitWorldResult chat")
            << "SubmitChat" << QByteArray("POST") << QByteArray("/world/table")
            << QByteArray("gid=100&nick=Ann&city=Perm&country=1-001&score=43&R7=W&R8=5.7f"
                          "&R9=12%3A00_01.02.2026_Vexlar&R10=Hi_all%21%2A")
            << QByteArray("$44*") << "44";
        QTest::newRow("SubmitWorldResult account cycle")
            << "SubmitCycle" << QByteArray("POST") << QByteArray("/world/table")
            << QByteArray(
                   "gid=369&nick=Ann&city=Perm&country=1-001&score=420&R7=W&R8=5.7f&R9=%23&R10=%23%2A&pw=pw")
            << QByteArray("no#") << "-1";
        QTest::newRow("ReadStatistics")
            << "ReadStatistics" << QByteArray("POST") << QByteArray("/stats/report") << QByteArray("gid=69")
            << QByteArray("ok$120 80 7 Ann 1 2 3 4 5 6 7 8 9 10 11 12 13 x*#") << "Ann";
        QTest::newRow("ReportStart") << "ReportStart" << QByteArray("POST") << QByteArray("/stats/report")
                                     << QByteArray("gid=69&stat1=1&stat2=1") << QByteArray("$ ok#") << "yes";
        QTest::newRow("ReportLike") << "ReportLike" << QByteArray("POST") << QByteArray("/stats/report")
                                    << QByteArray("gid=69&stat3=1&stat4=Ann") << QByteArray("$ok#") << "no";
        QTest::newRow("ReportGame") << "ReportGame" << QByteArray("POST") << QByteArray("/stats/report")
                                    << QByteArray("gid=69&R1=1&R2=0&R3=35&R4=0&R5=0&R6=0&R7=0&R8=0&R9=0&R10=0"
                                                  "&R11=0&R12=12")
                                    << QByteArray("$ ok#") << "yes";
        QTest::newRow("ReadNews") << "ReadNews" << QByteArray("GET") << QByteArray("/news/") << QByteArray()
                                  << QByteArray("<html><b>QivNews00042</b></html>") << "42";
        QTest::newRow("ReadExternalAddress")
            << "ReadExternalAddress" << QByteArray("GET") << QByteArray("/get_ip.php") << QByteArray()
            << QByteArray("198.51.100.7\n") << "198.51.100.7";
        QTest::newRow("DownloadPhoto")
            << "DownloadPhoto" << QByteArray("GET") << QByteArray("/club/photos/Ann.jpg") << QByteArray()
            << QByteArray("\xFF\xD8\xFF\xE0rest") << "8";
        QTest::newRow("DownloadPhoto, not a JPEG")
            << "DownloadPhoto" << QByteArray("GET") << QByteArray("/club/photos/Ann.jpg") << QByteArray()
            << QByteArray("<html>") << "fail";
        QTest::newRow("DownloadFile")
            << "DownloadFile" << QByteArray("GET") << QByteArray("/downloads/progr/cards/QivRadio.rad")
            << QByteArray() << QByteArray("# stations\r\n") << "12";
    }
    void operations() {
        QFETCH(QString, operation);
        QFETCH(QByteArray, method);
        QFETCH(QByteArray, path);
        QFETCH(QByteArray, body);
        QFETCH(QByteArray, reply);
        QFETCH(QString, result);
        RecordingServer server;
        server.answer(path, reply);
        ServiceClient client(server.base());
        QCOMPARE(askAndWait(client, operation), result);
        QCOMPARE(server.requests.size(), 1);
        const RecordingServer::Request& r = server.requests.front();
        QCOMPARE(r.method, method);
        QCOMPARE(r.path, path);
        QCOMPARE(r.body, body);
        QCOMPARE(r.headers.value("user-agent"), QByteArray("QivSpecAccess"));
        QCOMPARE(r.headers.value("accept"), QByteArray("text/html, */*"));
        if (method == "POST")
            QCOMPARE(r.headers.value("content-type"), QByteArray("application/x-www-form-urlencoded"));
    }

    // Requests go out one at a time in the order asked, also those a callback asks for on the way; the
    // results come back in that order, and never from inside the call.
    void queueKeepsOrder() {
        RecordingServer server;
        server.answer("/club/account", {{200, "ok$1$"}, {200, "ok$2$"}, {200, "ok$3$"}, {200, "ok$4$"}});
        server.hold("/club/account");
        ServiceClient client(server.base());
        QStringList order;
        const auto note = [&order](const QString& who) {
            return [&order, who](std::optional<int> q) {
                order << who + u'=' + QString::number(q.value_or(-1));
            };
        };
        client.ReadQivs("A", [&](std::optional<int> q) {
            note("A")(q);
            client.ReadQivs("D", note("D")); // asked after B and C: answered after them
        });
        client.ReadQivs("B", note("B"));
        client.ReadQivs("C", note("C"));
        QVERIFY(order.isEmpty());
        QCOMPARE(client.pendingRequests(), 3);
        QTRY_COMPARE(server.requests.size(), 1);
        QCOMPARE(client.pendingRequests(), 3); // B and C wait behind the held A
        server.hold({});
        server.release();
        QTRY_COMPARE(order.size(), 4);
        QCOMPARE(order, (QStringList{"A=1", "B=2", "C=3", "D=4"}));
        QStringList bodies;
        for (const auto& r : server.requests)
            bodies << QString::fromLatin1(r.body.left(6));
        QCOMPARE(bodies, (QStringList{"nick=A", "nick=B", "nick=C", "nick=D"}));
        QCOMPARE(client.pendingRequests(), 0);
    }

    // A window may close, and drop its client, from inside a callback: what was still queued is dropped
    // without a call, and nothing runs on the freed client.
    void clientDroppedInACallback() {
        RecordingServer server;
        server.answer("/club/account", "$5$");
        auto client = std::make_unique<ServiceClient>(server.base());
        QStringList calls;
        client->ReadClubMemberCount([&](int n) {
            calls << QString::number(n);
            client.reset();
        });
        client->ReadClubMemberCount([&](int) { calls << "second"; });
        QTRY_VERIFY(!client);
        QCoreApplication::processEvents();
        QCOMPARE(calls, QStringList{"5"});
        QCOMPARE(server.requests.size(), 1);
    }

    // The default client follows VEXLAR4_SERVICE.
    void defaultBase() {
        qputenv(kServiceVariable, "http://10.1.2.3:8080/qiv");
        const ServiceClient client;
        qunsetenv(kServiceVariable);
        QCOMPARE(client.endpoints().account, QUrl("http://10.1.2.3:8080/qiv/club/account"));
        QCOMPARE(client.endpoints().locator, QUrl("http://10.1.2.3:8080/qiv/locator.txt"));
    }

    // A world-table read that gets no answer gives up after its read time-out; the queue goes on after it.
    void timeOutFails() {
        RecordingServer server;
        server.silence("/world/table");
        server.answer("/club/account", "$7$");
        ServiceClient client(server.base());
        std::optional<std::optional<WorldTable>> table;
        int members = 0;
        client.ReadWorldTable(69, [&](std::optional<WorldTable> t) { table = t; });
        client.ReadClubMemberCount([&](int n) { members = n; });
        QTRY_VERIFY_WITH_TIMEOUT(table.has_value(), ServiceClient::kReadTimeoutMs * 4);
        QVERIFY(!table->has_value());
        QTRY_COMPARE(members, 7);
    }

    // An HTTP error status is a failure whatever its body says; so is a reply larger than any of the
    // service's, and a service that is not there.
    void failures_data() {
        QTest::addColumn<QString>("operation");
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("reply");
        QTest::addColumn<QString>("result");
        QTest::newRow("register 400") << "RegisterAccount" << 400 << QByteArray("ok#") << "2";
        QTest::newRow("save 500") << "SaveGameRecord" << 500 << QByteArray("ok#") << "no";
        QTest::newRow("place 413") << "ReadRatingPlace" << 413 << QByteArray("$17$") << "-1";
        QTest::newRow("transfer 502") << "TransferQivs" << 502 << QByteArray("ok$5$") << "5 0";
        QTest::newRow("photo 404") << "DownloadPhoto" << 404 << QByteArray("\xFF\xD8\xFF") << "fail";
        QTest::newRow("news 500") << "ReadNews" << 500 << QByteArray("QivNews00009") << "0";
        QTest::newRow("download 404") << "DownloadFile" << 404 << QByteArray("# stations") << "fail";
        QTest::newRow("statistics, oversized")
            << "ReadStatistics" << 200 << QByteArray("ok$1 2 3 x*").leftJustified(2 << 20, '#') << "fail";
    }
    void failures() {
        QFETCH(QString, operation);
        QFETCH(int, status);
        QFETCH(QByteArray, reply);
        QFETCH(QString, result);
        RecordingServer server;
        for (const char* path : {"/club/account", "/club/photos/Ann.jpg", "/news/", "/stats/report",
                                 "/downloads/progr/cards/QivRadio.rad"})
            server.answer(path, {{status, reply}});
        ServiceClient client(server.base());
        QCOMPARE(askAndWait(client, operation), result);
    }

    void noService() {
        ServiceClient client(QUrl(QStringLiteral("http://127.0.0.1:%1").arg(vexlar::test::freePort())));
        QCOMPARE(askAndWait(client, "ReadAccount"), QString("fail"));
        QCOMPARE(askAndWait(client, "RegisterAccount"), QString("2"));
        QCOMPARE(askAndWait(client, "ReadExternalAddress"), QString());
    }

    // The locator moves the scripts and marks the pauses; one that cannot be read changes nothing.
    void locatorMovesEndpoints() {
        RecordingServer server;
        RecordingServer elsewhere;
        const QByteArray other = elsewhere.base().toString().toLatin1();
        server.answer("/locator.txt", {{200, "AccPath=" + other + "/acc#\nWTGamesPatt=" + other +
                                                 "/wt\nStatPath=" + other + "/st#\nCTGamesPause#\n"},
                                       {404, ""}});
        elsewhere.answer("/acc", "$9$");
        elsewhere.answer("/wt", "$4$");
        ServiceClient client(server.base());
        QSignalSpy read(&client, &ServiceClient::locatorRead);
        client.ReadServiceLocator();
        QTRY_COMPARE(read.size(), 1);
        QVERIFY(client.chatPaused());
        QVERIFY(!client.worldPaused());
        QCOMPARE(client.endpoints().statistics, QUrl(other + "/st"));
        QCOMPARE(askAndWait(client, "ReadClubMemberCount"), QString("9"));
        QCOMPARE(askAndWait(client, "ReadWorldGameCount"), QString("4"));

        client.ReadServiceLocator();
        QTRY_COMPARE(read.size(), 2);
        QVERIFY(!read.last().first().value<LocatorResult>().read);
        QVERIFY(!client.chatPaused());
        QCOMPARE(client.endpoints().account, QUrl(other + "/acc"));
        client.setBaseAddress(server.base());
        QCOMPARE(client.endpoints().account, QUrl(server.base().toString() + "/club/account"));
    }

    // The options file's world and statistics addresses: its built-in values keep the service's own scripts,
    // an address stored instead replaces them, and anything that is not a web address is ignored.
    void storedAddresses_data() {
        QTest::addColumn<QString>("world");
        QTest::addColumn<QString>("statistics");
        QTest::addColumn<QString>("worldUsed");
        QTest::addColumn<QString>("statisticsUsed");
        const QString own = "http://127.0.0.1:25680";
        QTest::newRow("built-in") << unscramble(builtInWorldTopTenPath(), kWorldTopTenKey)
                                  << unscramble(builtInStatisticsPath(), kStatisticsKey)
                                  << own + "/world/table" << own + "/stats/report";
        QTest::newRow("chosen") << "https://club.example.org/wt"
                                << "http://10.0.0.5/st"
                                << "https://club.example.org/wt"
                                << "http://10.0.0.5/st";
        QTest::newRow("not web addresses") << "file:///etc/passwd"
                                           << "" << own + "/world/table" << own + "/stats/report";
    }
    void storedAddresses() {
        QFETCH(QString, world);
        QFETCH(QString, statistics);
        QFETCH(QString, worldUsed);
        QFETCH(QString, statisticsUsed);
        ServiceClient client(QUrl("http://127.0.0.1:25680"));
        client.useStoredAddresses(scramble(world, kWorldTopTenKey), scramble(statistics, kStatisticsKey));
        QCOMPARE(client.endpoints().world, QUrl(worldUsed));
        QCOMPARE(client.endpoints().statistics, QUrl(statisticsUsed));
    }

    void worldPausedByLocator() {
        RecordingServer server;
        server.answer("/locator.txt", "WTGamesPatt=http://10.9.9.9/w#\nWTGamesPause#\n");
        ServiceClient client(server.base());
        std::optional<LocatorResult> result;
        client.ReadServiceLocator([&](LocatorResult r) { result = r; });
        QTRY_VERIFY(result.has_value());
        QVERIFY(client.worldPaused());
        QVERIFY(!client.chatPaused());
        QCOMPARE(client.endpoints().world, QUrl(server.base().toString() + "/world/table"));
    }

    // The photo goes as base64 in a form post; anything but a JPEG is refused before a byte is sent, and
    // the refusal still arrives later, in its turn.
    void photoUpload() {
        RecordingServer server;
        server.answer("/club/photo", "ok#");
        ServiceClient client(server.base());
        const QByteArray jpeg("\xFF\xD8\xFF\xE0\x00\x10JFIF\x00\xFF\xFE\xFB", 14);
        QList<bool> results;
        client.UploadPhoto("Ann", "pw", QByteArray("\x89PNG\r\n\x1A\n", 8), [&](bool ok) { results << ok; });
        client.UploadPhoto("Ann", "pw", jpeg, [&](bool ok) { results << ok; });
        client.UploadPhoto("Ann", "pw", "\xFF\xD8\xFF" + QByteArray(1 << 20, 'x'),
                           [&](bool ok) { results << ok; });
        QVERIFY(results.isEmpty());
        QTRY_COMPARE(results.size(), 3);
        QCOMPARE(results, (QList<bool>{false, true, false}));
        QCOMPARE(server.requests.size(), 1);
        QCOMPARE(server.requests[0].path, QByteArray("/club/photo"));
        QCOMPARE(server.requests[0].body, "nick=Ann&pw=pw&jpeg=" + jpeg.toBase64().toPercentEncoding());
    }

    // A download that breaks off before the length its header announced is no file: the caller would
    // otherwise replace a good copy with half of one. A name with a path never leaves the download folder.
    void downloadFileIsWholeOrNothing() {
        RecordingServer server;
        const QByteArray list =
            "# stations\r\nRUS VXDEMO1#Vexlar#Vexlar Club Radio#Russian Federation#x#y\r\n";
        server.answer("/downloads/progr/cards/QivRadio.rad", {{200, list, 20}});
        ServiceClient client(server.base());
        QList<std::optional<QByteArray>> files;
        client.DownloadFile("QivRadio.rad", [&](std::optional<QByteArray> f) { files << f; });
        client.DownloadFile("../Vexlar4.ini", [&](std::optional<QByteArray> f) { files << f; });
        QTRY_COMPARE(files.size(), 2);
        QVERIFY(!files[0].has_value());
        QVERIFY(!files[1].has_value());
        QCOMPARE(server.requests.size(), 1);
    }

    void photoNickStaysInItsFolder() {
        RecordingServer server;
        ServiceClient client(server.base());
        std::optional<std::optional<QByteArray>> photo;
        client.DownloadPhoto("../locator", [&](std::optional<QByteArray> p) { photo = p; });
        QTRY_VERIFY(photo.has_value());
        QVERIFY(!photo->has_value());
        QVERIFY(server.requests.isEmpty());
    }
};

VEXLAR_REGISTER_TEST(TestServiceClient)
#include "test_service_client.moc"

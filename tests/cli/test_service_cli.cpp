// vexlar4-cli service against a recording HTTP peer on 127.0.0.1: the request it makes, the JSON it prints,
// and its exit codes (0 done, 1 the operation failed, 2 bad arguments, with nothing sent).
#include "cli/cli.h"
#include "recording_server.h"
#include "test_registry.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QTest>
#include <sstream>

using vexlar::test::RecordingServer;

namespace {

struct Run {
    int code = 0;
    QJsonObject json;
    std::string err;
};

Run run(QStringList args) {
    std::vector<std::string> argv;
    for (const QString& a : args)
        argv.push_back(a.toStdString());
    std::ostringstream out, err;
    const int code = vexlar::cli::run(argv, out, err);
    return {code, QJsonDocument::fromJson(QByteArray::fromStdString(out.str())).object(), err.str()};
}

} // namespace

class TestServiceCli : public QObject {
    Q_OBJECT

private slots:
    void operations_data() {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<QByteArray>("path");
        QTest::addColumn<QByteArray>("reply");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<int>("code");
        QTest::addColumn<QByteArray>("json");
        QTest::newRow("register")
            << QStringList{"register", "--nick",  "Ann",       "--pw",   "secret1",
                           "--city",   "Perm",    "--country", "1-001",  "--sex",
                           "W",        "--email", "a@b.c",     "--date", "01.02.2026"}
            << QByteArray("/club/account") << QByteArray("ok#")
            << QByteArray("nick=Ann&pw=secret1&city=Perm&country1=Russia&country2=1-001&sex=W&email=a%40b.c"
                          "&dater=01.02.2026&R01=xxx&R02=xxx&R03=xxx&R04=0&R05=0&R06=0")
            << 0 << QByteArray("{\"operation\":\"register\",\"ok\":true,\"result\":\"created\"}");
        QTest::newRow("register, nick taken")
            << QStringList{"register", "--nick",  "Ann",   "--pw",   "secret1",   "--city",
                           "Perm",     "--email", "a@b.c", "--date", "01.02.2026"}
            << QByteArray("/club/account") << QByteArray("okis#") << QByteArray() << 1
            << QByteArray("{\"operation\":\"register\",\"ok\":false,\"result\":\"nick taken\"}");
        QTest::newRow("transfer")
            << QStringList{"transfer", "--nick", "Ann", "--pw", "pw", "--to", "Bob", "--amount", "5"}
            << QByteArray("/club/account") << QByteArray("ok$20$")
            << QByteArray("nick=Ann&pw=pw&labelqivtransfer=0&to=Bob&amount=5") << 0
            << QByteArray("{\"operation\":\"transfer\",\"ok\":true,\"result\":\"done\",\"balance\":20}");
        QTest::newRow("transfer, too little")
            << QStringList{"transfer", "--nick", "Ann", "--pw", "pw", "--to", "Bob", "--amount", "500"}
            << QByteArray("/club/account") << QByteArray("no$1$") << QByteArray() << 1
            << QByteArray("{\"operation\":\"transfer\",\"ok\":false,\"result\":\"too little money\"}");
        QTest::newRow("read-game-record keeps the rating's digits")
            << QStringList{"read-game-record", "--nick", "Ann", "--pw", "pw"} << QByteArray("/club/account")
            << QByteArray("ok$1 0 -199.966666666667 0 1 0 0 x#")
            << QByteArray("nick=Ann&&pw=pw&&crdvx4best=0") << 0
            << QByteArray("{\"operation\":\"read-game-record\",\"ok\":true,\"game\":{\"kon\":1,\"best\":0,"
                          "\"rating\":-199.966666666667,\"sessions\":0,\"konL\":1,\"score\":0,\"R1\":0,"
                          "\"R2\":\"x\"}}");
        QTest::newRow("read-world-table")
            << QStringList{"read-world-table", "--gid", "69"} << QByteArray("/world/table")
            << QByteArray("ok$1 0 950 Ann 1-001 Perm W 5.7f # #*#") << QByteArray("gid=69") << 0
            << QByteArray(
                   "{\"operation\":\"read-world-table\",\"ok\":true,\"lines\":[{\"place\":1,\"score\":950,"
                   "\"nick\":\"Ann\",\"country\":\"1-001\",\"city\":\"Perm\",\"R07\":\"W\",\"R08\":\"5.7f\","
                   "\"R09\":\"#\","
                   "\"R10\":\"#\"}]}");
        QTest::newRow("rating-place")
            << QStringList{"rating-place", "--rating", "1234.5"} << QByteArray("/club/account")
            << QByteArray("$17$") << QByteArray("crdvx4rating=1234.5") << 0
            << QByteArray("{\"operation\":\"rating-place\",\"ok\":true,\"place\":17}");
        QTest::newRow("report-game") << QStringList{"report-game", "--values", "1,0,35,0,0,0,0,0,0,0,0,0"}
                                     << QByteArray("/stats/report") << QByteArray("$ ok#")
                                     << QByteArray(
                                            "gid=69&R1=1&R2=0&R3=35&R4=0&R5=0&R6=0&R7=0&R8=0&R9=0&R10=0"
                                            "&R11=0&R12=0")
                                     << 0 << QByteArray("{\"operation\":\"report-game\",\"ok\":true}");
        QTest::newRow("an error status")
            << QStringList{"member-count"} << QByteArray("/club/account") << QByteArray("$3$") << QByteArray()
            << 1 << QByteArray("{\"operation\":\"member-count\",\"ok\":false}");
    }
    void operations() {
        QFETCH(QStringList, args);
        QFETCH(QByteArray, path);
        QFETCH(QByteArray, reply);
        QFETCH(QByteArray, body);
        QFETCH(int, code);
        QFETCH(QByteArray, json);
        RecordingServer server;
        server.answer(path,
                      {{QTest::currentDataTag() == QLatin1String("an error status") ? 500 : 200, reply}});
        const Run r = run(QStringList{"service"} + args + QStringList{"--service", server.base().toString()});
        QCOMPARE(r.code, code);
        QCOMPARE(r.json, QJsonDocument::fromJson(json).object());
        QCOMPARE(server.requests.size(), 1);
        if (!body.isEmpty())
            QCOMPARE(server.requests[0].body, body);
    }

    void badArguments_data() {
        QTest::addColumn<QStringList>("args");
        QTest::newRow("no operation") << QStringList{};
        QTest::newRow("unknown operation") << QStringList{"fly"};
        QTest::newRow("missing nick") << QStringList{"read-account", "--pw", "x"};
        QTest::newRow("unknown option") << QStringList{"member-count", "--colour", "red"};
        QTest::newRow("unknown game") << QStringList{"read-world-table", "--gid", "70"};
        QTest::newRow("bad country") << QStringList{
            "register", "--nick", "A", "--pw", "p", "--city", "c", "--email", "e", "--country", "Russia"};
        QTest::newRow("bad sex") << QStringList{"register", "--nick",  "A", "--pw",  "p", "--city",
                                                "c",        "--email", "e", "--sex", "X"};
        QTest::newRow("rating with a comma") << QStringList{"rating-place", "--rating", "1,5"};
        QTest::newRow("eleven values") << QStringList{"report-game", "--values", "1,2,3,4,5,6,7,8,9,10,11"};
        QTest::newRow("amount not a number")
            << QStringList{"transfer", "--nick", "A", "--pw", "p", "--to", "B", "--amount", "five"};
        QTest::newRow("no photo file")
            << QStringList{"upload-photo", "--nick", "A", "--pw", "p", "--file", "/nonexistent/photo.jpg"};
    }
    void badArguments() {
        QFETCH(QStringList, args);
        RecordingServer server;
        const Run r = run(QStringList{"service"} + args + QStringList{"--service", server.base().toString()});
        QCOMPARE(r.code, 2);
        QVERIFY(r.json.isEmpty());
        QVERIFY(!r.err.empty());
        QCOMPARE(server.requests.size(), 0);
    }

    void badServiceAddress() {
        const Run r = run({"service", "member-count", "--service", "ftp://example.org"});
        QCOMPARE(r.code, 2);
    }

    // The photo goes up from a file and comes down into one.
    void photoRoundTrip() {
        QTemporaryDir dir;
        const QByteArray jpeg("\xFF\xD8\xFF\xE0\x00\x10JFIF", 10);
        QFile in(dir.filePath("in.jpg"));
        QVERIFY(in.open(QIODevice::WriteOnly) && in.write(jpeg) == jpeg.size());
        in.close();
        RecordingServer server;
        server.answer("/club/photo", "ok#");
        server.answer("/club/photos/Ann.jpg", jpeg);
        const QString base = server.base().toString();
        const Run up = run({"service", "upload-photo", "--nick", "Ann", "--pw", "pw", "--file", in.fileName(),
                            "--service", base});
        QCOMPARE(up.code, 0);
        const Run down = run({"service", "download-photo", "--nick", "Ann", "--out", dir.filePath("out.jpg"),
                              "--service", base});
        QCOMPARE(down.code, 0);
        QCOMPARE(down.json.value("bytes").toInt(), jpeg.size());
        QFile out(dir.filePath("out.jpg"));
        QVERIFY(out.open(QIODevice::ReadOnly));
        QCOMPARE(out.readAll(), jpeg);
    }
};

VEXLAR_REGISTER_TEST(TestServiceCli)
#include "test_service_cli.moc"

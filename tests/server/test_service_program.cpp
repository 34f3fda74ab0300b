// The program itself: served on a free port of 127.0.0.1 with a temporary data folder, driven over HTTP and
// by its operator commands, stopped with SIGTERM.

#include "service_fixture.h"
#include "test_registry.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>
#include <csignal>

using namespace vexlar::test;

// Qt runs these slots in declaration order against one service process: initTestCase starts it,
// the middle slots share its database (operatorCommands registers Bob), and stopsOnSigterm must
// stay last because it ends the process.
class TestServiceProgram : public QObject {
    Q_OBJECT

    QTemporaryDir m_data;
    // The long-running service. Its standard error is read both while it starts and after it
    // stops, so the final log holds only output written after startup.
    QProcess m_service;
    quint16 m_port = 0;
    // Table n listens on m_tourBase + n, so table 1 is on base + 1 and table 10 is on base + 10.
    quint16 m_tourBase = 0;
    QNetworkAccessManager m_network;

    // Sends any method with a form body and blocks in a local event loop until the reply finishes.
    // Status is 0 when the reply carries no HTTP status.
    HttpAnswer get(const QByteArray& method, const QString& path, const QByteArray& body = {}) {
        QNetworkRequest request(QUrl(QStringLiteral("http://127.0.0.1:%1%2").arg(m_port).arg(path)));
        request.setHeader(QNetworkRequest::ContentTypeHeader, "application/x-www-form-urlencoded");
        QNetworkReply* reply = m_network.sendCustomRequest(request, method, body);
        QEventLoop loop;
        connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
        // Checking isFinished first matters: if the reply finished before the connect, finished
        // would never fire again and exec would never return.
        if (!reply->isFinished())
            loop.exec();
        HttpAnswer answer{reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt(),
                          reply->readAll()};
        // Freed on a later event-loop pass, after the body has been copied out.
        reply->deleteLater();
        return answer;
    }
    // Runs a second instance of the same program on the same data folder with operator words, and
    // waits without a time limit. The process is a child of the test object, so callers can still
    // read its exit code and output afterwards.
    QProcess* command(const QStringList& words) {
        auto* process = new QProcess(this);
        process->start(VEXLAR_SERVICE_PROGRAM, QStringList{"--data", m_data.path()} + words);
        process->waitForFinished(-1);
        return process;
    }

private slots:
    void initTestCase() {
        QVERIFY(m_data.isValid());
        // The service must not serve the secret folder. The cases in files_data request it by
        // traversal and by link.
        QDir(m_data.path()).mkpath("downloads");
        QDir(m_data.path()).mkpath("musik");
        QDir(m_data.path()).mkpath("secret");
        const auto write = [&](const QString& name, const QByteArray& bytes) {
            QFile file(m_data.filePath(name));
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(bytes);
        };
        write("downloads/QivCards06A.dll", "pack bytes");
        write("downloads/.hidden", "hidden");
        write("musik/_playlist.html", "<html>songs</html>");
        write("secret/password.txt", "do not serve");
        // A symbolic link inside downloads that points into secret. Serving it must fail with 404
        // even though the name looks like a pack.
        QVERIFY(QFile::link(m_data.filePath("secret/password.txt"), m_data.filePath("downloads/link.dll")));
        // Fills both m_port and m_tourBase; with no free ports the service is never started.
        QVERIFY(freeTablePorts(m_port, m_tourBase));
        // The public URL reappears in every locator line. The greeting "Play fair" comes back as
        // "Play_fair" in the tournament test.
        m_service.start(VEXLAR_SERVICE_PROGRAM,
                        {"--data", m_data.path(), "--listen", QStringLiteral("127.0.0.1:%1").arg(m_port),
                         "--public-url", "https://club.example.org/", "--pwhash-ops", "1", "--pwhash-mem",
                         "8192", "--tour-base-port", QString::number(m_tourBase), "--tour-address",
                         "127.0.0.1", "--tour-greeting", "Play fair"});
        QVERIFY(m_service.waitForStarted());
        QByteArray started;
        // Standard error is collected until it contains "serving", for up to 60 s. The text
        // gathered so far becomes the failure message.
        QTRY_VERIFY2_WITH_TIMEOUT((started += m_service.readAllStandardError()).contains("serving"),
                                  started.constData(), 60000);
    }

    void locator() {
        QCOMPARE(get("GET", "/locator.txt").body,
                 QByteArray("AccPath=https://club.example.org/club/account#\n"
                            "WTGamesPatt=https://club.example.org/world/table#\n"
                            "StatPath=https://club.example.org/stats/report#\n"));
    }

    void files_data() {
        QTest::addColumn<QString>("path");
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        // The request path /downloads/progr/cards/ is answered from the data folder's downloads
        // directory, where initTestCase wrote the pack.
        QTest::newRow("a pack") << "/downloads/progr/cards/QivCards06A.dll" << 200
                                << QByteArray("pack bytes");
        QTest::newRow("the playlist") << "/musik/_playlist.html" << 200 << QByteArray("<html>songs</html>");
        QTest::newRow("the caller's address") << "/get_ip.php" << 200 << QByteArray("127.0.0.1");
        QTest::newRow("no such pack") << "/downloads/progr/cards/QivCards06Z.dll" << 404 << QByteArray();
        // %2F-encoded slashes must not let the path climb out to secret/password.txt.
        QTest::newRow("up and out, encoded")
            << "/downloads/progr/cards/..%2F..%2Fsecret%2Fpassword.txt" << 404 << QByteArray();
        QTest::newRow("up and out") << "/musik/../secret/password.txt" << 404 << QByteArray();
        QTest::newRow("a link out of the folder") << "/downloads/progr/cards/link.dll" << 404 << QByteArray();
        QTest::newRow("a hidden file") << "/downloads/progr/cards/.hidden" << 404 << QByteArray();
        // A directory request is a 404, not a listing.
        QTest::newRow("the folder itself") << "/downloads/progr/cards/" << 404 << QByteArray();
        QTest::newRow("no photo") << "/club/photos/Bob.jpg" << 404 << QByteArray();
        QTest::newRow("no such page") << "/admin" << 404 << QByteArray();
    }
    void files() {
        QFETCH(QString, path);
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        const HttpAnswer answer = get("GET", path);
        QCOMPARE(answer.status, status);
        // Bodies are compared only for successful requests; error bodies are left unchecked.
        if (status == 200)
            QCOMPARE(answer.body, body);
    }

    void malformedRequests_data() {
        QTest::addColumn<QByteArray>("method");
        QTest::addColumn<QString>("path");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<int>("status");
        // 65 KiB of field data exceeds the 64 KiB body limit. The photo case adds "jpeg=" to
        // exactly 1 MiB, so it is just over its limit.
        QTest::newRow("a body over 64 KiB") << QByteArray("POST") << "/stats/report"
                                            << "gid=69&stat4=" + QByteArray(65 * 1024, 'a') << 413;
        QTest::newRow("a photo body over 1 MiB") << QByteArray("POST") << "/club/photo"
                                                 << "jpeg=" + QByteArray(1024 * 1024, 'a') << 413;
        // "6a9" is not a number.
        QTest::newRow("a malformed number")
            << QByteArray("POST") << "/world/table" << QByteArray("gid=6a9") << 400;
        QTest::newRow("an unknown field")
            << QByteArray("POST") << "/stats/report" << QByteArray("gid=69&x=1") << 400;
        QTest::newRow("no operation")
            << QByteArray("POST") << "/club/account" << QByteArray("nick=Bob") << 400;
        QTest::newRow("a script read with GET")
            << QByteArray("GET") << "/club/account" << QByteArray() << 405;
        QTest::newRow("the locator posted to")
            << QByteArray("POST") << "/locator.txt" << QByteArray("a=1") << 405;
    }
    void malformedRequests() {
        QFETCH(QByteArray, method);
        QFETCH(QString, path);
        QFETCH(QByteArray, body);
        QFETCH(int, status);
        // After every rejected request, a valid stats report must still get 200, so a malformed
        // request cannot disable the service.
        QCOMPARE(get(method, path, body).status, status);
        // The service is still there.
        QCOMPARE(get("POST", "/stats/report", "gid=69").status, 200);
    }

    void oversizedHeaders_data() {
        QTest::addColumn<int>("bytes");
        QTest::addColumn<int>("status");
        // 7000 bytes fits under the 8 KiB header limit; 9000 and 64 KiB must both be refused with
        // 431 rather than dropping the connection.
        QTest::newRow("within the block") << 7000 << 200;
        QTest::newRow("over 8 KiB") << 9000 << 431;
        QTest::newRow("beyond the connection's memory") << 64 * 1024 << 431;
    }
    void oversizedHeaders() {
        QFETCH(int, bytes);
        QFETCH(int, status);
        QNetworkRequest request(QUrl(QStringLiteral("http://127.0.0.1:%1/locator.txt").arg(m_port)));
        request.setRawHeader("X-Padding", QByteArray(bytes, 'a'));
        QNetworkReply* reply = m_network.get(request);
        QEventLoop loop;
        connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
        if (!reply->isFinished())
            loop.exec();
        QCOMPARE(reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt(), status);
        reply->deleteLater();
    }

    void operatorCommands() {
        // Registration must succeed before the operator can credit the account.
        QCOMPARE(get("POST", "/club/account", registrationForm({"Bob", "secret1", "Moscow", "b@x.org"})).body,
                 QByteArray("ok#"));
        // The operator works on the same database while the service is serving.
        QCOMPARE(command({"qivs", "add", "Bob", "120"})->exitCode(), 0);
        QCOMPARE(get("POST", "/club/account", "nick=Bob&labelqivread=0").body, QByteArray("ok$120$"));
        // Exit code 1 means refused: an unknown account, or a balance going negative (120 - 121 =
        // -1).
        QCOMPARE(command({"qivs", "add", "Nobody", "5"})->exitCode(), 1);
        QCOMPARE(command({"qivs", "add", "Bob", "-121"})->exitCode(), 1);
        // Exit code 2 means a malformed argument, as with "ten" here, "100000" for news and
        // "maybe" for pause.
        QCOMPARE(command({"qivs", "add", "Bob", "ten"})->exitCode(), 2);
        QProcess* list = command({"accounts", "list"});
        QCOMPARE(list->exitCode(), 0);
        // The listing starts with Bob's registered city and the 120 credited above.
        QVERIFY(list->readAllStandardOutput().startsWith("Bob Moscow 1-001 qivs=120 games=0"));
        QCOMPARE(command({"news", "set", "7"})->exitCode(), 0);
        // News 7 appears as QivNews00007.
        QVERIFY(get("GET", "/news/").body.contains("QivNews00007"));
        QCOMPARE(command({"news", "set", "100000"})->exitCode(), 2);
        QCOMPARE(command({"pause", "chat", "maybe"})->exitCode(), 2);
        QCOMPARE(command({"pause", "chat", "on"})->exitCode(), 0);
        // Pausing chat appends CTGamesPause to the locator's last line.
        QVERIFY(get("GET", "/locator.txt").body.endsWith("CTGamesPause#\n"));
    }

    // The tournament: the greeting and the tables' address and ports as the options set them; table 1
    // listens; the operator turns the server off and on and sees the tables' counters.
    void tournament() {
        // "Y" marks the tournament as on, and the greeting's spaces become underscores.
        QCOMPARE(get("POST", "/tour/server", "serverinforead=0&&gid=69").body, QByteArray("ok$Y Play_fair#"));
        const QByteArray tables = get("POST", "/tour/server", "readtable410=69&&gid=69").body;
        // Each table record carries the tour address and its own port (base + table number).
        QVERIFY2(tables.startsWith("ok$1 127.0.0.1 " + QByteArray::number(m_tourBase + 1) + " 4 0 x X 0 0 0"),
                 tables.constData());
        QVERIFY(tables.contains("$10 127.0.0.1 " + QByteArray::number(m_tourBase + 10) + " 4 0 x "));
        QTcpSocket table1;
        table1.connectToHost(QHostAddress::LocalHost, quint16(m_tourBase + 1));
        // Table 1 must accept a raw TCP connection on its port.
        QVERIFY(table1.waitForConnected(30000));
        // Turning the tournament off and changing the greeting from a separate process must show
        // up in the running service's replies.
        QCOMPARE(command({"tour", "off"})->exitCode(), 0);
        QCOMPARE(command({"tour", "greeting", "Back", "at", "nine"})->exitCode(), 0);
        QCOMPARE(get("POST", "/tour/server", "serverinforead=0&&gid=69").body,
                 QByteArray("ok$N Back_at_nine#"));
        QProcess* status = command({"tour", "status"});
        QCOMPARE(status->exitCode(), 0);
        // The counters are zero because only the probe connection above touched a table.
        QCOMPARE(status->readAllStandardOutput(),
                 QByteArray("tournament off, greeting \"Back at nine\"\ndropped records 0, host totals that "
                            "differed 0\n"));
        QCOMPARE(command({"tour", "on"})->exitCode(), 0);
        QVERIFY(get("POST", "/tour/server", "serverinforead=0&&gid=69").body.startsWith("ok$Y "));
    }

    // Last: the program stops on SIGTERM, after logging its requests without a password or a body.
    void stopsOnSigterm() {
        get("POST", "/club/account", "nick=Bob&&pw=topsecret&&label0=0");
        ::kill(pid_t(m_service.processId()), SIGTERM);
        // Waits without a limit; a service that ignores SIGTERM would hang the run here.
        QVERIFY(m_service.waitForFinished(-1));
        QCOMPARE(m_service.exitStatus(), QProcess::NormalExit);
        QCOMPARE(m_service.exitCode(), 0);
        const QByteArray log = m_service.readAllStandardError();
        // The logged request line has the caller's address, method, path and status, with no form
        // fields.
        QVERIFY(log.contains("127.0.0.1 POST /club/account 200 3 "));
        // The password sent in the body above must not appear anywhere in the log.
        QVERIFY(!log.contains("topsecret"));
        QVERIFY(log.contains("stopping"));
    }
};

VEXLAR_REGISTER_TEST(TestServiceProgram)
#include "test_service_program.moc"

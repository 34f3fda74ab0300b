// The game service end to end over HTTP on 127.0.0.1: every script with the same test body against SQLite and
// against PostgreSQL.

#include "postgres_cluster.h"
#include "service_fixture.h"
#include "test_registry.h"

#include <QBuffer>
#include <QFile>
#include <QImage>
#include <QNetworkReply>
#include <QTest>
#include <cmath>

using namespace vexlar;
using namespace vexlar::test;

namespace {

QByteArray registration(const QByteArray& nick, const QByteArray& city = "Krasnodar") {
    return registrationForm({nick, "secret1", city, "me@example.org", "500"});
}

// A game record as the reply to its read gives it.
struct Record {
    qint64 kon = 0, best = 0, sessions = 0, konl = 0, score = 0;
    double rating = 0;
};

Record parseRecord(const QByteArray& reply) {
    const QList<QByteArray> f = reply.mid(3, reply.size() - 4).split(' ');
    if (!reply.startsWith("ok$") || f.size() != 8)
        return {};
    return {f[0].toLongLong(), f[1].toLongLong(), f[3].toLongLong(),
            f[4].toLongLong(), f[5].toLongLong(), f[2].toDouble()};
}

QByteArray recordSave(const QByteArray& nick, const Record& r) {
    return form({{"nick", nick},
                 {"pw", "secret1"},
                 {"crdvx4kon", QByteArray::number(r.kon)},
                 {"crdvx4best", QByteArray::number(r.best)},
                 {"crdvx4rating", QByteArray::number(r.rating, 'g', 15)},
                 {"crdvx4ses", QByteArray::number(r.sessions)},
                 {"crdvx4konl", QByteArray::number(r.konl)},
                 {"crdvx4score", QByteArray::number(r.score)},
                 {"crdvx4R1", "0"},
                 {"crdvx4R2", "x"}});
}

// What the program saves before an account game: one more game and the provisional result -200.
Record started(Record r) {
    const double k = double(r.kon), n = k + 1;
    r.rating = ((r.rating - k / 30) * k - 200) / n + n / 30;
    r.kon += 1;
    r.konl = 0;
    r.score = 0;
    return r;
}

// What it saves after the game with result `result`, from the record read after the start.
Record finished(Record r, qint64 result) {
    const double n = double(r.kon);
    r.rating = n / 30 + (200 + (r.rating - n / 30) * n + double(result)) / n;
    if (r.konl + 1 >= 30) {
        r.best = std::max(r.best, r.score + result);
        r.sessions += 1;
        r.konl = 0;
        r.score = 0;
    } else {
        r.konl += 1;
        r.score += result;
    }
    return r;
}

QByteArray worldResult(int gid, const QByteArray& nick, qint64 score, const QByteArray& city = "Moscow") {
    return form({{"gid", QByteArray::number(gid)},
                 {"nick", nick},
                 {"city", city},
                 {"country", "1-001"},
                 {"score", QByteArray::number(score)},
                 {"R7", "M"},
                 {"R8", "5.7f"},
                 {"R9", "#"},
                 {"R10", "#*"}});
}

QByteArray chatMessage(const QByteArray& nick, const QByteArray& text) {
    return form({{"gid", "100"},
                 {"nick", nick},
                 {"city", "Moscow"},
                 {"country", "1-001"},
                 {"score", "999"},
                 {"R7", "W"},
                 {"R8", "5.7f"},
                 {"R9", "12.00_13.12.2026_Vexlar-Quartet"},
                 {"R10", text + "*"}});
}

QByteArray jpegOf(int width, int height, const char* format = "JPEG") {
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(Qt::darkGreen);
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, format);
    return buffer.data();
}

} // namespace

// The test body, run against each database by the two classes below.
class ServiceTestBase : public QObject {
    Q_OBJECT

protected:
    virtual std::optional<service::DatabaseConfig> freshDatabase(const QString& dataFolder) = 0;

    ServiceFixture s;
    std::unique_ptr<QTemporaryDir> m_data;
    std::optional<service::DatabaseConfig> m_config;

    QByteArray balance(const QByteArray& nick) {
        return s.account(form({{"nick", nick}, {"labelqivread", "0"}}));
    }
    void fund(const QByteArray& nick, int amount) {
        const service::CommandResult result = service::runOperatorCommand(
            s.storage(), {"qivs", "add", QString::fromLatin1(nick), QString::number(amount)});
        QCOMPARE(result.exitCode, 0);
    }
    // Plays one account game with `result` through the program's two saves; the reply of the second.
    QByteArray playAccountGame(const QByteArray& nick, qint64 result) {
        const auto read = [&] {
            return s.account(form({{"nick", nick}, {"pw", "secret1"}, {"crdvx4best", "0"}}));
        };
        if (s.account(recordSave(nick, started(parseRecord(read())))) != "ok#")
            return "start refused";
        return s.account(recordSave(nick, finished(parseRecord(read()), result)));
    }

private slots:
    void init() {
        m_data = std::make_unique<QTemporaryDir>();
        QVERIFY(m_data->isValid());
        m_config = freshDatabase(m_data->path());
        if (!m_config)
            QSKIP("no database for this run");
        QVERIFY(s.start(*m_config, m_data->path()));
    }
    void cleanup() { s.stop(); }

    // A database of an older schema is brought up to date at start, and what it held stays.
    void olderSchemaIsUpgraded() {
        QCOMPARE(s.account(registration("Bob")), QByteArray("ok#"));
        // Back to the first schema: what the later migrations made is taken away again.
        QVERIFY(s.storage().run(
            "DELETE FROM counters WHERE name IN ('world_generation', 'tour_dropped', 'tour_mismatches')"));
        QVERIFY(s.storage().runDirect("DROP TABLE tour_records"));
        QVERIFY(s.storage().run("DELETE FROM switches WHERE name IN ('tour_state', 'tour_greeting')"));
        QVERIFY(s.storage().run("DELETE FROM schema_version WHERE version >= 2"));
        s.stop();
        service::Storage reopened(*m_config);
        QString error;
        QVERIFY2(reopened.open(&error), qPrintable(error));
        auto version = reopened.run("SELECT MAX(version) FROM schema_version");
        QVERIFY(version.next());
        QCOMPARE(version.value(0).toInt(), service::Storage::schemaVersion());
        auto generation = reopened.run("SELECT COUNT(*) FROM counters WHERE name = 'world_generation'");
        QVERIFY(generation.next());
        QCOMPARE(generation.value(0).toInt(), 1);
        auto tournament = reopened.run("SELECT value FROM switches WHERE name = 'tour_state'");
        QVERIFY(tournament.next());
        QCOMPARE(tournament.value(0).toString(), QStringLiteral("Y"));
        QVERIFY(reopened.run("SELECT COUNT(*) FROM tour_records"));
        auto accounts = reopened.run("SELECT nick FROM accounts");
        QVERIFY(accounts.next());
        QCOMPARE(accounts.value(0).toString(), QStringLiteral("Bob"));
    }

    void registrationAndLogin() {
        QCOMPARE(s.account(registration("Bob")), QByteArray("ok#"));
        QCOMPARE(s.account(registration("Bob")), QByteArray("is#"));
        QCOMPARE(s.account(registration("bOB")), QByteArray("is#"));
        // The city holds "no", the reply "ok" and the data: only the section after "$" carries the city. The
        // balance the registration asked for is not taken.
        QCOMPARE(s.account(form({{"nick", "Bob"}, {"pw", "secret1"}, {"label0", "0"}})),
                 QByteArray("ok$Krasnodar Russia 1-001 M me@example.org 13.12.2026 xxx xxx xxx 0 0 0#"));
        QCOMPARE(s.account(form({{"nick", "Bob"}, {"pw", "secret2"}, {"label0", "0"}})), QByteArray("no#"));
        QCOMPARE(s.account(form({{"nick", "Nobody"}, {"pw", "secret1"}, {"label0", "0"}})),
                 QByteArray("no#"));
        QCOMPARE(s.account(form({{"label1", "0"}})), QByteArray("$1$"));
        // A Cyrillic city is taken; its bytes come back as they went.
        const QByteArray cyrillicCity = "\xCA\xF0\xE0\xF1\xED\xEE\xE4\xE0\xF0"; // Краснодар in Windows-1251
        QCOMPARE(s.account(registration("Ivan", cyrillicCity)), QByteArray("ok#"));
        QVERIFY(s.account(form({{"nick", "Ivan"}, {"pw", "secret1"}, {"label0", "0"}}))
                    .startsWith("ok$" + cyrillicCity + " "));
    }

    void registrationFieldRules_data() {
        QTest::addColumn<QByteArray>("field");
        QTest::addColumn<QByteArray>("value");
        QTest::newRow("one-letter nick") << QByteArray("nick") << QByteArray("B");
        QTest::newRow("Cyrillic nick") << QByteArray("nick") << QByteArray("\xC1\xEE\xE1");
        QTest::newRow("nick with a blank") << QByteArray("nick") << QByteArray("Bo b");
        QTest::newRow("short password") << QByteArray("pw") << QByteArray("abc");
        QTest::newRow("city with a hash") << QByteArray("city") << QByteArray("Mos#cow");
        QTest::newRow("e-mail starting with @") << QByteArray("email") << QByteArray("@example.org");
        QTest::newRow("code of another country") << QByteArray("country2") << QByteArray("1-002");
        QTest::newRow("no such country") << QByteArray("country2") << QByteArray("1-999");
        QTest::newRow("sex") << QByteArray("sex") << QByteArray("X");
        QTest::newRow("reserved text with a dollar") << QByteArray("R01") << QByteArray("x$x");
        QTest::newRow("date with a blank") << QByteArray("dater") << QByteArray("13 12 2026");
    }
    void registrationFieldRules() {
        QFETCH(QByteArray, field);
        QFETCH(QByteArray, value);
        QByteArray body = registration("Carol");
        const qsizetype at = body.indexOf(field + "=");
        const qsizetype end = body.indexOf('&', at);
        body.replace(at, end - at, field + "=" + value.toPercentEncoding());
        QCOMPARE(s.account(body), QByteArray("no#"));
        QCOMPARE(s.account(form({{"label1", "0"}})), QByteArray("$0$"));
    }

    void gameRecordFollowsTheRatingRule() {
        QCOMPARE(s.account(registration("Bob")), QByteArray("ok#"));
        const auto read = [&] {
            return s.account(form({{"nick", "Bob"}, {"pw", "secret1"}, {"crdvx4best", "0"}}));
        };
        QCOMPARE(read(), QByteArray("ok$0 0 0 0 0 0 0 x#"));
        const Record fresh = parseRecord(read());
        // A save that claims a game without its provisional penalty, or a finish with no start, is refused.
        Record forged = fresh;
        forged.kon = 1;
        forged.rating = 50;
        QCOMPARE(s.account(recordSave("Bob", forged)), QByteArray("no#"));
        Record tooMany = started(fresh);
        tooMany.kon = 31;
        QCOMPARE(s.account(recordSave("Bob", tooMany)), QByteArray("no#"));
        // A wrong password saves nothing.
        QByteArray wrongPassword = recordSave("Bob", started(fresh));
        wrongPassword.replace("secret1", "secret2");
        QCOMPARE(s.account(wrongPassword), QByteArray("no#"));

        QCOMPARE(s.account(recordSave("Bob", started(fresh))), QByteArray("ok#"));
        const Record provisional = parseRecord(read());
        QCOMPARE(provisional.kon, 1);
        QVERIFY(std::abs(provisional.rating - (-200.0 + 1.0 / 30)) < 1e-9);
        // A result beyond any game's, or a finish whose cycle score is not the stored one plus the result.
        QCOMPARE(s.account(recordSave("Bob", finished(provisional, 20000))), QByteArray("no#"));
        Record padded = finished(provisional, 0);
        padded.score = 500;
        QCOMPARE(s.account(recordSave("Bob", padded)), QByteArray("no#"));
        QCOMPARE(s.account(recordSave("Bob", finished(provisional, 0))), QByteArray("ok#"));
        const Record after = parseRecord(read());
        QCOMPARE(after.kon, 1);
        QCOMPARE(after.konl, 1);
        QVERIFY(std::abs(after.rating - 1.0 / 30) < 1e-9);
        // The finish is not taken twice.
        QCOMPARE(s.account(recordSave("Bob", finished(after, 0))), QByteArray("no#"));
        QCOMPARE(s.account(form({{"crdvx4rating", "0.01"}})), QByteArray("$2$"));
        QCOMPARE(s.account(form({{"crdvx4rating", "0.04"}})), QByteArray("$1$"));
    }

    void completedCycleIsEnteredAndRewarded() {
        QCOMPARE(s.account(registration("Bob")), QByteArray("ok#"));
        QCOMPARE(s.account(registration("Ann")), QByteArray("ok#"));
        for (int game = 1; game <= 29; ++game)
            QCOMPARE(playAccountGame("Bob", game % 2 ? 40 : -10), QByteArray("ok#"));
        QCOMPARE(s.world(form({{"rgid", "369"}})), QByteArray("$0$"));
        QCOMPARE(s.world(form({{"gid", "369"}})), QByteArray("ok#"));
        QCOMPARE(playAccountGame("Bob", 25), QByteArray("ok#")); // 15 x 40 - 14 x 10 + 25 = 485
        const Record bob =
            parseRecord(s.account(form({{"nick", "Bob"}, {"pw", "secret1"}, {"crdvx4best", "0"}})));
        QCOMPARE(bob.sessions, 1);
        QCOMPARE(bob.best, 485);
        QCOMPARE(bob.konl, 0);
        QCOMPARE(balance("Bob"), QByteArray("ok$25$"));
        QCOMPARE(s.world(form({{"gid", "369"}})),
                 QByteArray("ok$1 0 485 Bob Russia Krasnodar M service x x*#"));
        // The program's own report of the cycle learns the place and adds nothing; without the password it
        // is refused.
        QByteArray report = worldResult(369, "Bob", 99999, "Krasnodar");
        QCOMPARE(s.world(report), QByteArray("no#"));
        QCOMPARE(s.world(report + "&pw=secret1"), QByteArray("$1*"));
        QCOMPARE(s.world(form({{"rgid", "369"}})), QByteArray("$1$"));
        // A lower cycle is second: ten Qivs.
        for (int game = 1; game <= 30; ++game)
            QCOMPARE(playAccountGame("Ann", 1), QByteArray("ok#"));
        QCOMPARE(balance("Ann"), QByteArray("ok$10$"));
        QCOMPARE(s.world(worldResult(369, "Ann", 0, "Krasnodar") + "&pw=secret1"), QByteArray("$2*"));
    }

    void qivsMoveOnlyInsideTheService() {
        for (const char* nick : {"Bob", "Ann"})
            QCOMPARE(s.account(registration(nick)), QByteArray("ok#"));
        const auto transfer = [&](const QByteArray& from, const QByteArray& to, const QByteArray& amount,
                                  const QByteArray& pw = "secret1") {
            return s.account(form(
                {{"nick", from}, {"pw", pw}, {"labelqivtransfer", "0"}, {"to", to}, {"amount", amount}}));
        };
        const auto save = [&](const QByteArray& amount) {
            return s.account(
                form({{"nick", "Bob"}, {"pw", "secret1"}, {"labelqivsave", "0"}, {"R04", amount}}));
        };
        QCOMPARE(save("100"), QByteArray("no#"));
        QCOMPARE(transfer("Bob", "Ann", "1"), QByteArray("no$1$"));
        fund("Bob", 100);
        QCOMPARE(balance("Bob"), QByteArray("ok$100$"));
        QCOMPARE(transfer("Bob", "Ann", "101"), QByteArray("no$1$"));
        QCOMPARE(transfer("Bob", "Nobody", "10"), QByteArray("no$2$"));
        QCOMPARE(transfer("Bob", "Ann", "0"), QByteArray("no$3$"));
        QCOMPARE(transfer("Bob", "Ann", "-5"), QByteArray("no$3$"));
        QCOMPARE(transfer("Bob", "bob", "5"), QByteArray("no$3$"));
        QCOMPARE(transfer("Bob", "Ann", "10", "secret2"), QByteArray("no#"));
        QCOMPARE(balance("Bob"), QByteArray("ok$100$"));
        QCOMPARE(save("-30"), QByteArray("ok#"));
        QCOMPARE(save("-71"), QByteArray("no#"));
        QCOMPARE(transfer("Bob", "Ann", "70"), QByteArray("ok$0$"));
        QCOMPARE(balance("Ann"), QByteArray("ok$70$"));
        QCOMPARE(balance("Nobody"), QByteArray("no#"));
    }

    void concurrentTransfersKeepTheSum() {
        for (const char* nick : {"Bob", "Ann"}) {
            QCOMPARE(s.account(registration(nick)), QByteArray("ok#"));
            fund(nick, 50);
        }
        // Forty transfers of 7 in both directions at once: some find too little money, none makes or loses
        // any.
        QList<QNetworkReply*> replies;
        QList<bool> fromBob;
        for (int i = 0; i < 40; ++i) {
            const bool bob = i % 2 == 0;
            QNetworkRequest request(s.url("/club/account"));
            request.setHeader(QNetworkRequest::ContentTypeHeader, "application/x-www-form-urlencoded");
            replies << s.network().post(request, form({{"nick", bob ? "Bob" : "Ann"},
                                                       {"pw", "secret1"},
                                                       {"labelqivtransfer", "0"},
                                                       {"to", bob ? "Ann" : "Bob"},
                                                       {"amount", "7"}}));
            fromBob << bob;
        }
        QTRY_VERIFY_WITH_TIMEOUT(
            std::all_of(replies.begin(), replies.end(), [](auto* r) { return r->isFinished(); }), 120000);
        qint64 bob = 50;
        for (int i = 0; i < replies.size(); ++i) {
            const QByteArray answer = replies[i]->readAll();
            QVERIFY2(answer.startsWith("ok$") || answer == "no$1$", answer.constData());
            if (answer.startsWith("ok$"))
                bob += fromBob[i] ? -7 : 7;
            replies[i]->deleteLater();
        }
        QCOMPARE(balance("Bob"), "ok$" + QByteArray::number(bob) + "$");
        QCOMPARE(balance("Ann"), "ok$" + QByteArray::number(100 - bob) + "$");
    }

    void worldTablesAndPlaces() {
        QCOMPARE(s.world(worldResult(69, "Bob", 50)), QByteArray("$1*"));
        QCOMPARE(s.world(worldResult(69, "Ann", 70)), QByteArray("$1*"));
        QCOMPARE(s.world(worldResult(69, "Bob", 50)), QByteArray("$3*")); // behind the earlier 50
        QCOMPARE(s.world(worldResult(69, "Eve", 90, "Novosibirsk")), QByteArray("$1*"));
        QCOMPARE(s.world(worldResult(169, "Eve", 10)), QByteArray("$1*"));
        QCOMPARE(s.world(form({{"gid", "69"}})),
                 QByteArray("ok$1 0 90 Eve 1-001 Novosibirsk M 5.7f x x*$2 0 70 Ann 1-001 Moscow M 5.7f x x*"
                            "$3 0 50 Bob 1-001 Moscow M 5.7f x x*$4 0 50 Bob 1-001 Moscow M 5.7f x x*#"));
        // A table read again after a change shows the change.
        QCOMPARE(s.world(worldResult(69, "Ann", 95)), QByteArray("$1*"));
        QVERIFY(s.world(form({{"gid", "69"}})).startsWith("ok$1 0 95 Ann "));
        QCOMPARE(s.world(form({{"gid", "69"}, {"nick", "Bob"}, {"city", "Moscow"}})),
                 QByteArray("ok$4 0 50 Bob 1-001 Moscow M 5.7f x x*$5 0 50 Bob 1-001 Moscow M 5.7f x x*#"));
        QCOMPARE(s.world(form({{"gid", "69"}, {"nick", "Bob"}, {"city", "Paris"}})), QByteArray("ok#"));
        QCOMPARE(s.world(form({{"rgid", "69"}})), QByteArray("$5$"));
        QCOMPARE(s.world(form({{"rgid", "169"}})), QByteArray("$1$"));
        QCOMPARE(s.world(form({{"gid", "369"}})), QByteArray("ok#"));
        // Refused: another game number, a one-letter nick, a blank in the city, the tables paused.
        QCOMPARE(s.world(worldResult(70, "Bob", 1)), QByteArray("no#"));
        QCOMPARE(s.world(worldResult(69, "B", 1)), QByteArray("no#"));
        QCOMPARE(s.world(worldResult(69, "Bob", 1, "New York")), QByteArray("no#"));
        QCOMPARE(service::runOperatorCommand(s.storage(), {"pause", "world", "on"}).exitCode, 0);
        QCOMPARE(s.world(worldResult(69, "Bob", 1)), QByteArray("no#"));
        QVERIFY(s.request("GET", "/locator.txt").body.contains("\nWTGamesPause#\n"));
        QCOMPARE(service::runOperatorCommand(s.storage(), {"pause", "world", "off"}).exitCode, 0);
        QVERIFY(!s.request("GET", "/locator.txt").body.contains("WTGamesPause"));
        QCOMPARE(s.world(worldResult(69, "Bob", 1)), QByteArray("$6*"));
    }

    void chatIsNumberedByTheService() {
        QCOMPARE(s.world(chatMessage("Bob", "Hello_all")), QByteArray("$1*"));
        QCOMPARE(s.world(chatMessage("Ann", "Hi!")), QByteArray("$2*"));
        QCOMPARE(s.world(chatMessage("Bob", "\xEF\xF0\xE8\xE2\xE5\xF2")), QByteArray("$3*")); // привет
        QCOMPARE(
            s.world(form({{"gid", "100"}})),
            QByteArray(
                "ok$1 0 3 Bob 1-001 Moscow W 5.7f 12.00_13.12.2026_Vexlar-Quartet \xEF\xF0\xE8\xE2\xE5\xF2*"
                "$2 0 2 Ann 1-001 Moscow W 5.7f 12.00_13.12.2026_Vexlar-Quartet Hi!*"
                "$3 0 1 Bob 1-001 Moscow W 5.7f 12.00_13.12.2026_Vexlar-Quartet Hello_all*#"));
        // An empty text, a text of 81 characters; the chat paused.
        QCOMPARE(s.world(chatMessage("Bob", "")), QByteArray("no#"));
        QCOMPARE(s.world(chatMessage("Bob", QByteArray(81, 'a'))), QByteArray("no#"));
        QCOMPARE(s.world(chatMessage("Bob", QByteArray(80, 'a'))), QByteArray("$4*"));
        QCOMPARE(service::runOperatorCommand(s.storage(), {"pause", "chat", "on"}).exitCode, 0);
        QCOMPARE(s.world(chatMessage("Bob", "later")), QByteArray("no#"));
        QVERIFY(s.request("GET", "/locator.txt").body.contains("\nCTGamesPause#\n"));
        QCOMPARE(s.world(form({{"rgid", "100"}})), QByteArray("$4$"));
        QVERIFY(s.world(form({{"gid", "100"}})).startsWith("ok$1 0 4 Bob "));
    }

    // A chat line keeps only chat characters: every other one becomes "_" instead of costing the message.
    void chatTextsKeepChatCharacters_data() {
        QTest::addColumn<QByteArray>("r9");
        QTest::addColumn<QByteArray>("r10");
        QTest::addColumn<QByteArray>("stored"); // R9 and R10 as the table gives them back
        QTest::newRow("the time's colon") << QByteArray("12:00_13.12.2026_Vexlar-Quartet") << QByteArray("Hi")
                                          << QByteArray("12_00_13.12.2026_Vexlar-Quartet Hi");
        QTest::newRow("question mark") << QByteArray("#") << QByteArray("a?b") << QByteArray("x a_b");
        QTest::newRow("blanks") << QByteArray("12:00 13.12.2026") << QByteArray("good game")
                                << QByteArray("12_00_13.12.2026 good_game");
        QTest::newRow("form characters")
            << QByteArray("#") << QByteArray("a&b=c+d%") << QByteArray("x a_b_c_d_");
        QTest::newRow("reply separators")
            << QByteArray("$1*") << QByteArray("x$y#z~") << QByteArray("_1_ x_y_z_");
        // "привет?" in Windows-1251.
        QTest::newRow("Cyrillic stays") << QByteArray("#") << QByteArray("\xEF\xF0\xE8\xE2\xE5\xF2?")
                                        << QByteArray("x \xEF\xF0\xE8\xE2\xE5\xF2_");
    }
    void chatTextsKeepChatCharacters() {
        QFETCH(QByteArray, r9);
        QFETCH(QByteArray, r10);
        QFETCH(QByteArray, stored);
        const QByteArray message = form({{"gid", "100"},
                                         {"nick", "Bob"},
                                         {"city", "Moscow"},
                                         {"country", "1-001"},
                                         {"score", "0"},
                                         {"R7", "M"},
                                         {"R8", "5.7f"},
                                         {"R9", r9},
                                         {"R10", r10 + "*"}});
        QCOMPARE(s.world(message), QByteArray("$1*"));
        QCOMPARE(s.world(form({{"gid", "100"}})), "ok$1 0 1 Bob 1-001 Moscow M 5.7f " + stored + "*#");
    }

    void statisticsCountReports() {
        const QByteArray ack = "$ ok#";
        QCOMPARE(s.stats(form({{"gid", "69"}, {"stat1", "1"}, {"stat2", "1"}})), ack);
        QCOMPARE(s.stats(form({{"gid", "69"}, {"stat1", "1"}, {"stat2", "0"}})), ack);
        QCOMPARE(s.stats(form({{"gid", "69"}, {"stat3", "1"}, {"stat4", "Bob"}})), ack);
        QByteArray game = "gid=69";
        for (int i = 1; i <= 12; ++i)
            game += "&R" + QByteArray::number(i) + "=" + QByteArray::number(i * 10);
        QCOMPARE(s.stats(game), ack);
        QCOMPARE(s.stats(game), ack);
        QCOMPARE(s.stats(form({{"gid", "69"}})),
                 QByteArray("ok$2 1 1 Bob 20 40 60 80 100 120 140 160 180 200 220 240 0 x*#"));
        // A start counted twice, a negative count, another game.
        QCOMPARE(s.stats(form({{"gid", "69"}, {"stat1", "2"}, {"stat2", "1"}})), QByteArray("no#"));
        QCOMPARE(s.stats(QByteArray(game).replace("R3=30", "R3=-30")), QByteArray("no#"));
        QCOMPARE(s.stats(form({{"gid", "70"}})), QByteArray("no#"));
    }

    void contactCard() {
        QCOMPARE(s.account(registration("Bob")), QByteArray("ok#"));
        QCOMPARE(s.account(form({{"nick", "Bob"}, {"labelinforead", "0"}})), QByteArray("ok$~~~~~~~~~~~~~#"));
        QByteArray save = form({{"nick", "Bob"},
                                {"pw", "secret1"},
                                {"labelinfosave", "0"},
                                {"namei", "Bob"},
                                {"name2", "Smith"},
                                {"about", "Cards$and~more #1*"},
                                {"telephone", "+7 900"},
                                {"emailo", "b@x.org"},
                                {"website", "x.org"},
                                {"skype", ""},
                                {"ok", ""},
                                {"vk", ""},
                                {"telegram", "@bob"},
                                {"facebook", ""},
                                {"twitter", ""},
                                {"instagramm", ""},
                                {"youtube", ""}});
        QCOMPARE(s.account(QByteArray(save).replace("secret1", "secret2")), QByteArray("no#"));
        QCOMPARE(s.account(save), QByteArray("ok#"));
        QCOMPARE(s.account(form({{"nick", "Bob"}, {"labelinforead", "0"}})),
                 QByteArray("ok$Bob~Smith~Cards and more  1 ~+7 900~b@x.org~x.org~~~~@bob~~~~#"));
        QCOMPARE(s.account(QByteArray(save).replace("about=", "about=" + QByteArray(95, 'a'))),
                 QByteArray("no#"));
        QCOMPARE(s.account(form({{"nick", "Nobody"}, {"labelinforead", "0"}})), QByteArray("no#"));
    }

    // The page the program opens to top up Qivs; the amount it appends does not change the page.
    void paymentPage() {
        const HttpAnswer page = s.request("GET", "/club/pay?amount=100");
        QCOMPARE(page.status, 200);
        QVERIFY(page.body.contains("QivPay"));
        QCOMPARE(s.request("POST", "/club/pay").status, 405);
    }

    void photoUpload() {
        QCOMPARE(s.account(registration("Bob")), QByteArray("ok#"));
        const auto upload = [&](const QByteArray& bytes, const QByteArray& pw = "secret1") {
            return s.post("/club/photo", form({{"nick", "Bob"}, {"pw", pw}, {"jpeg", bytes.toBase64()}}));
        };
        QCOMPARE(s.request("GET", "/club/photos/Bob.jpg").status, 404);
        const QByteArray photo = jpegOf(64, 48);
        QCOMPARE(upload(photo, "secret2"), QByteArray("no#"));
        QCOMPARE(upload(jpegOf(64, 48, "PNG")), QByteArray("no#"));
        QCOMPARE(upload(jpegOf(1025, 10)), QByteArray("no#"));
        QCOMPARE(upload(photo.left(photo.size() / 3)), QByteArray("no#"));
        QCOMPARE(upload(photo), QByteArray("ok#"));
        const HttpAnswer got = s.request("GET", "/club/photos/Bob.jpg");
        QCOMPARE(got.status, 200);
        QCOMPARE(got.body, photo);
    }
};

class SqliteServiceTest : public ServiceTestBase {
    Q_OBJECT
protected:
    std::optional<service::DatabaseConfig> freshDatabase(const QString& dataFolder) override {
        return service::sqliteIn(dataFolder);
    }
};

class PostgresServiceTest : public ServiceTestBase {
    Q_OBJECT
protected:
    std::optional<service::DatabaseConfig> freshDatabase(const QString&) override {
        if (!m_cluster)
            m_cluster = std::make_unique<PostgresCluster>();
        return m_cluster->freshServiceDatabase();
    }

private slots:
    // A restarted database drops every connection: each of the service's threads notices on its next
    // statement and opens its connection again, so the service goes on without a restart of its own.
    void survivesADatabaseRestart() {
        QCOMPARE(s.account(registration("Bob")), QByteArray("ok#"));
        QVERIFY(m_cluster->restart());
        const QByteArray login = form({{"nick", "Bob"}, {"pw", "secret1"}, {"label0", "0"}});
        int refused = 0;
        while (refused < 10 && !s.account(login).startsWith("ok$"))
            ++refused;
        QVERIFY2(refused <= 3, qPrintable(QString::number(refused))); // at most once per thread
    }

private:
    std::unique_ptr<PostgresCluster> m_cluster;
};

VEXLAR_REGISTER_TEST(SqliteServiceTest)
VEXLAR_REGISTER_TEST(PostgresServiceTest)
#include "test_service.moc"

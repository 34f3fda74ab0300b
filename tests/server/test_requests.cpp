// Reading a post to the service's scripts: the form body and the operation its fields name. A body the
// service cannot read is refused as a whole, before any value is used.

#include "server/requests.h"
#include "test_registry.h"

#include <QTest>

using namespace vexlar::service;

Q_DECLARE_METATYPE(vexlar::service::Endpoint)

class TestRequests : public QObject {
    Q_OBJECT

private slots:
    void operations_data() {
        QTest::addColumn<Endpoint>("endpoint");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QString>("operation"); // empty: refused
        using E = Endpoint;
        QTest::newRow("list post with empty entries")
            << E::Account << QByteArray("nick=Bob&&pw=abcd&&label0=0") << "ReadAccount";
        QTest::newRow("Qivs read without password")
            << E::Account << QByteArray("nick=Bob&labelqivread=0") << "ReadQivs";
        QTest::newRow("Qivs read with password")
            << E::Account << QByteArray("nick=Bob&labelqivread=0&pw=abcd") << "ReadQivs";
        QTest::newRow("record read") << E::Account << QByteArray("nick=Bob&&pw=abcd&&crdvx4best=0")
                                     << "ReadGameRecord";
        QTest::newRow("rating place with a fraction")
            << E::Account << QByteArray("crdvx4rating=-12.5") << "ReadRatingPlace";
        QTest::newRow("rating place with an exponent")
            << E::Account << QByteArray("crdvx4rating=5e-05") << "ReadRatingPlace";
        QTest::newRow("rating with a comma") << E::Account << QByteArray("crdvx4rating=12,5") << "";
        QTest::newRow("rating not a number") << E::Account << QByteArray("crdvx4rating=nan") << "";
        QTest::newRow("rating infinite") << E::Account << QByteArray("crdvx4rating=1e999") << "";
        QTest::newRow("members") << E::Account << QByteArray("label1=0") << "ReadClubMemberCount";
        QTest::newRow("top ten") << E::Account << QByteArray("crdvx4kon=0") << "ReadClubTopTen";
        QTest::newRow("transfer") << E::Account
                                  << QByteArray("nick=Bob&pw=abcd&labelqivtransfer=0&to=Ann&amount=5")
                                  << "TransferQivs";
        QTest::newRow("transfer, amount beyond 32 bits")
            << E::Account << QByteArray("nick=Bob&pw=abcd&labelqivtransfer=0&to=Ann&amount=2147483648") << "";
        QTest::newRow("transfer, amount with a plus")
            << E::Account << QByteArray("nick=Bob&pw=abcd&labelqivtransfer=0&to=Ann&amount=%2B5") << "";
        QTest::newRow("transfer, amount with a blank")
            << E::Account << QByteArray("nick=Bob&pw=abcd&labelqivtransfer=0&to=Ann&amount=5+") << "";
        QTest::newRow("transfer without recipient")
            << E::Account << QByteArray("nick=Bob&pw=abcd&labelqivtransfer=0&amount=5") << "";
        QTest::newRow("an unknown field")
            << E::Account << QByteArray("nick=Bob&labelqivread=0&admin=1") << "";
        QTest::newRow("a world field at the account script") << E::Account << QByteArray("gid=69") << "";
        QTest::newRow("field names are case-sensitive") << E::Account << QByteArray("Label1=0") << "";
        QTest::newRow("a field twice") << E::Account << QByteArray("label1=0&label1=0") << "";
        QTest::newRow("an entry without =") << E::Account << QByteArray("label1") << "";
        QTest::newRow("a broken percent escape") << E::Account << QByteArray("nick=B%4&labelqivread=0") << "";
        QTest::newRow("a percent escape cut off") << E::Account << QByteArray("nick=Bob%4") << "";
        QTest::newRow("a control character") << E::Account << QByteArray("nick=B%0Aob&labelqivread=0") << "";
        QTest::newRow("empty body") << E::Account << QByteArray("") << "";
        // The tournament: the seat digit is part of the field names, and they must all name the same seat.
        const QByteArray take2 =
            "client4on2=0&gid=69&num=3&can=1&nick2=Ann&score2=0&kon2=0&rating2=0&country2=Russia"
            "&city2=Perm&sex2=W&ip2=X&pw2=secret";
        QTest::newRow("tour: take seat 2") << E::Tournament << take2 << "TakeSeat";
        QTest::newRow("tour: take with another seat's nick")
            << E::Tournament << QByteArray(take2).replace("nick2", "nick1") << "";
        QTest::newRow("tour: take without a password")
            << E::Tournament << QByteArray(take2).replace("&pw2=secret", "") << "";
        QTest::newRow("tour: take, seat 5") << E::Tournament << QByteArray(take2).replace('2', '5') << "";
        QTest::newRow("tour: tables")
            << E::Tournament << QByteArray("readtable410=69&&gid=69") << "ReadTables";
        QTest::newRow("tour: server info")
            << E::Tournament << QByteArray("serverinforead=0&&gid=69") << "ReadServerInfo";
        QTest::newRow("tour: client")
            << E::Tournament << QByteArray("readclient4=0&&gid=69&&num=10") << "ReadClient";
        QTest::newRow("tour: two clients")
            << E::Tournament << QByteArray("readclient4=0&readclient3=0&gid=69&num=10") << "";
        QTest::newRow("tour: rating")
            << E::Tournament << QByteArray("readrating69=0&nick=Ann") << "ReadTournamentRating";
        QTest::newRow("tour: top ten by games")
            << E::Tournament << QByteArray("top10k69=0&&nick=z") << "ReadTournamentTopTen";
        QTest::newRow("tour: top ten of an unknown kind")
            << E::Tournament << QByteArray("top10x69=0&&nick=z") << "";
        QTest::newRow("tour: place by rating")
            << E::Tournament << QByteArray("placer69=0&rating1=12.5") << "ReadTournamentPlace";
        QTest::newRow("tour: place by score with the rating's field")
            << E::Tournament << QByteArray("places69=0&rating1=12") << "";
        QTest::newRow("tour: a tournament field at the account script")
            << E::Account << QByteArray("readtable410=69&&gid=69") << "";
        QTest::newRow("world submission, R10 with its end mark")
            << E::World
            << QByteArray("gid=69&nick=Bob&city=Moscow&country=1-001&score=-15&R7=M&R8=5.7f&R9=%23&R10=%23*")
            << "SubmitWorldResult";
        QTest::newRow("world submission, score malformed")
            << E::World
            << QByteArray("gid=69&nick=Bob&city=Moscow&country=1-001&score=1.5&R7=M&R8=5.7f&R9=x&R10=x")
            << "";
        QTest::newRow("world place") << E::World << QByteArray("gid=69&nick=Bob&city=Moscow")
                                     << "ReadWorldPlace";
        QTest::newRow("world count") << E::World << QByteArray("rgid=69") << "ReadWorldGameCount";
        QTest::newRow("statistics at the world server")
            << E::World << QByteArray("gid=69&stat1=1&stat2=1") << "";
        QTest::newRow("statistics") << E::Statistics << QByteArray("gid=69") << "ReadStatistics";
        QTest::newRow("start report")
            << E::Statistics << QByteArray("gid=69&stat1=1&stat2=0") << "ReportStart";
        QTest::newRow("game report, eleven values")
            << E::Statistics << QByteArray("gid=69&R1=1&R2=0&R3=5&R4=0&R5=0&R6=0&R7=0&R8=0&R9=0&R10=0&R11=0")
            << "";
        QTest::newRow("photo") << E::Photo << QByteArray("nick=Bob&pw=abcd&jpeg=%2F9j%2F") << "UploadPhoto";
    }
    void operations() {
        QFETCH(Endpoint, endpoint);
        QFETCH(QByteArray, body);
        QFETCH(QString, operation);
        const auto parsed = parseRequest(endpoint, body);
        const Request* request = std::get_if<Request>(&parsed);
        QCOMPARE(request ? QString::fromLatin1(operationName(request->op)) : QString(), operation);
    }

    void valuesAreDecoded() {
        // "&", "=" and "+" inside a value arrive as they were meant once the value is form-encoded.
        const auto parsed = parseRequest(Endpoint::Account, "nick=A%26B%3DC%2BD+E&labelqivread=0");
        const Request* request = std::get_if<Request>(&parsed);
        QVERIFY(request);
        QCOMPARE(request->fields.raw("nick"), QByteArray("A&B=C+D E"));
        // Windows-1251 bytes become text.
        const auto cyrillic = parseRequest(Endpoint::World, "gid=69&nick=%C1%EE%E1&city=x");
        QCOMPARE(std::get<Request>(cyrillic).fields.text("nick"), QStringLiteral("Боб"));
        // The end mark of R10 goes; a "*" inside stays.
        const auto world = parseRequest(Endpoint::World,
                                        "gid=100&nick=Bob&city=M&country=1&score=1&R7=M&R8=v&R9=t&R10=a*b*");
        QCOMPARE(std::get<Request>(world).fields.raw("R10"), QByteArray("a*b"));
    }

    void tooManyFields() {
        QByteArray body;
        for (int i = 0; i < 101; ++i)
            body += "f" + QByteArray::number(i) + "=1&";
        QVERIFY(std::holds_alternative<BadRequest>(parseRequest(Endpoint::Statistics, body)));
    }
};

VEXLAR_REGISTER_TEST(TestRequests)
#include "test_requests.moc"

// Request bodies byte by byte, and the rating as it is sent.
#include "net/service/service_address.h"
#include "net/service/service_body.h"
#include "test_registry.h"

#include <QLocale>
#include <QTest>

using namespace vexlar::service;

Q_DECLARE_METATYPE(FormFields)

class TestServiceBody : public QObject {
    Q_OBJECT

private slots:
    void bodies_data() {
        QTest::addColumn<bool>("styleB");
        QTest::addColumn<FormFields>("fields");
        QTest::addColumn<QByteArray>("body");
        QTest::newRow("A plain") << false << FormFields{{"gid", "69"}, {"nick", "Ann"}, {"city", "Perm"}}
                                 << QByteArray("gid=69&nick=Ann&city=Perm");
        QTest::newRow("A value with & = +")
            << false << FormFields{{"nick", "a&b=c+d"}, {"pw", "x"}} << QByteArray("nick=a%26b%3Dc%2Bd&pw=x");
        QTest::newRow("A blank, star, percent") << false << FormFields{{"R10", "Hi all*"}, {"R9", "100%"}}
                                                << QByteArray("R10=Hi%20all%2A&R9=100%25");
        QTest::newRow("A Cyrillic in Windows-1251")
            << false << FormFields{{"city", QStringLiteral("Пермь")}} << QByteArray("city=%CF%E5%F0%EC%FC");
        QTest::newRow("A letters without a Windows-1251 byte become ?")
            << false << FormFields{{"city", QStringLiteral("東京")}} << QByteArray("city=%3F%3F");
        QTest::newRow("A unreserved signs stay")
            << false << FormFields{{"email", "a.b-c_d~e@f"}} << QByteArray("email=a.b-c_d~e%40f");
        QTest::newRow("A empty value")
            << false << FormFields{{"R2", ""}, {"x", "1"}} << QByteArray("R2=&x=1");
        QTest::newRow("B keeps an empty entry between fields")
            << true << FormFields{{"nick", "a"}, {"pw", "b"}, {"label0", "0"}}
            << QByteArray("nick=a&&pw=b&&label0=0");
        QTest::newRow("B one field") << true << FormFields{{"gid", "100"}} << QByteArray("gid=100");
        QTest::newRow("B encodes too")
            << true << FormFields{{"nick", "a&&b"}, {"pw", "="}} << QByteArray("nick=a%26%26b&&pw=%3D");
        QTest::newRow("no fields") << false << FormFields{} << QByteArray();
    }
    void bodies() {
        QFETCH(bool, styleB);
        QFETCH(FormFields, fields);
        QFETCH(QByteArray, body);
        QCOMPARE(styleB ? vexlar::service::styleB(fields) : styleA(fields), body);
    }

    void ratings_data() {
        QTest::addColumn<double>("rating");
        QTest::addColumn<QString>("text");
        QTest::newRow("1234.5") << 1234.5 << "1234.5";
        QTest::newRow("whole") << 14.0 << "14";
        QTest::newRow("negative") << -199.96666666666667 << "-199.966666666667";
        QTest::newRow("a thirtieth, 15 digits") << 1.0 / 30 << "0.0333333333333333";
        QTest::newRow("just above the limit") << 0.00002 << "2e-05";
        QTest::newRow("below 0.00001 is 0") << 0.000009 << "0";
        QTest::newRow("negative below the limit is 0") << -0.000009 << "0";
        QTest::newRow("zero") << 0.0 << "0";
        QTest::newRow("not a number") << std::nan("") << "0";
    }
    void ratings() {
        QFETCH(double, rating);
        QFETCH(QString, text);
        QCOMPARE(formatRatingForSending(rating), text);
    }

    // A comma locale changes nothing: the rating always goes with ".".
    void ratingUnderACommaLocale() {
        const QLocale before;
        QLocale::setDefault(QLocale(QLocale::Russian, QLocale::Russia));
        const QString text = formatRatingForSending(1234.5);
        QLocale::setDefault(before);
        QCOMPARE(text, QStringLiteral("1234.5"));
    }

    void gameFields() { QCOMPARE(gameField("kon"), QStringLiteral("crdvx4kon")); }

    void addresses_data() {
        QTest::addColumn<QString>("base");
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("url");
        QTest::newRow("plain") << "http://127.0.0.1:25680"
                               << "/club/account"
                               << "http://127.0.0.1:25680/club/account";
        QTest::newRow("base with slash") << "http://h/"
                                         << "/locator.txt"
                                         << "http://h/locator.txt";
        QTest::newRow("base with a folder") << "https://club.example.org/qiv/"
                                            << "/world/table"
                                            << "https://club.example.org/qiv/world/table";
        QTest::newRow("path without slash") << "http://h"
                                            << "get_ip.php"
                                            << "http://h/get_ip.php";
    }
    void addresses() {
        QFETCH(QString, base);
        QFETCH(QString, path);
        QFETCH(QString, url);
        QCOMPARE(serviceUrl(QUrl(base), path), QUrl(url));
    }

    // The built-in base is the service on this machine; the environment names another one, and anything in
    // it that is not a web address is ignored.
    void baseAddress() {
        const QByteArray saved = qgetenv(kServiceVariable);
        qunsetenv(kServiceVariable);
        QCOMPARE(serviceBaseAddress(), QUrl("http://127.0.0.1:25680"));
        qputenv(kServiceVariable, "https://club.example.org");
        QCOMPARE(serviceBaseAddress(), QUrl("https://club.example.org"));
        qputenv(kServiceVariable, "ftp://club.example.org");
        QCOMPARE(serviceBaseAddress(), QUrl("http://127.0.0.1:25680"));
        qputenv(kServiceVariable, "not an address");
        QCOMPARE(serviceBaseAddress(), QUrl("http://127.0.0.1:25680"));
        if (saved.isEmpty())
            qunsetenv(kServiceVariable);
        else
            qputenv(kServiceVariable, saved);
    }
};

VEXLAR_REGISTER_TEST(TestServiceBody)
#include "test_service_body.moc"

#include "net/address/address_check.h"

#include <QTest>

using namespace vexlar::net;

// Every text is tried as an address and as a port: the two checks must never take what the other field is
// for, and neither may take a text the start dialog's fields would not let in.
class TestAddressCheck : public QObject {
    Q_OBJECT

private slots:
    void addressesAndPorts_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("address");
        QTest::addColumn<int>("port"); // 0: no port
        QTest::newRow("usual address") << "192.168.0.10" << true << 0;
        QTest::newRow("loopback") << "127.0.0.1" << true << 0;
        QTest::newRow("groups are not range-checked") << "999.1.1.1" << true << 0;
        QTest::newRow("two dots") << "10.0.1" << false << 0;
        QTest::newRow("four dots") << "1.2.3.4.5" << false << 0;
        QTest::newRow("ends with a dot") << "1.2.3." << false << 0;
        QTest::newRow("starts with a dot") << ".1.2.3" << false << 0;
        QTest::newRow("empty group") << "1..3.4" << false << 0;
        QTest::newRow("long group") << "1.2.3.4567" << false << 0;
        QTest::newRow("a letter") << "1.2.a.4" << false << 0;
        QTest::newRow("a sign in a group") << "1.2.+3.4" << false << 0;
        QTest::newRow("a space") << "1.2.3.4 " << false << 0;
        QTest::newRow("a name") << "localhost" << false << 0;
        QTest::newRow("usual port") << "25666" << false << 25666;
        QTest::newRow("lowest port") << "1" << false << 1;
        QTest::newRow("highest port") << "65535" << false << 65535;
        QTest::newRow("leading zeros") << "00080" << false << 80;
        QTest::newRow("port 0") << "0" << false << 0;
        QTest::newRow("port too high") << "65536" << false << 0;
        QTest::newRow("largest five digits") << "99999" << false << 0;
        QTest::newRow("six digits") << "000080" << false << 0;
        QTest::newRow("empty") << "" << false << 0;
        QTest::newRow("signed port") << "+80" << false << 0;
        QTest::newRow("negative port") << "-80" << false << 0;
        QTest::newRow("space before a port") << " 80" << false << 0;
        QTest::newRow("not a number") << "80a" << false << 0;
        QTest::newRow("other digits") << QStringLiteral("\u0668\u0660") << false << 0; // Arabic-Indic 80
    }
    void addressesAndPorts() {
        QFETCH(QString, text);
        QFETCH(bool, address);
        QFETCH(int, port);
        QCOMPARE(isAcceptedAddress(text), address);
        const std::optional<quint16> parsed = acceptedPort(text);
        QCOMPARE(parsed.has_value(), port != 0);
        if (parsed)
            QCOMPARE(int(*parsed), port);
    }
};

QTEST_APPLESS_MAIN(TestAddressCheck)
#include "test_address_check.moc"

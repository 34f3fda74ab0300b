// The tournament lobby's rules: what every seat button says and whether it can be pressed, the one-address
// rule with its loopback exception, the seats given up after leaving or after a broken connection, and the
// records the program sends for itself and for a free seat.

#include "i18n/phrases.h"
#include "net/tournament/lobby_rules.h"

#include <QTest>

using namespace vexlar;
using namespace vexlar::tournament;

Q_DECLARE_METATYPE(SeatCaption)

namespace {

// A table from a pattern of four characters: a letter is an occupant with that nick and score 10 x its
// position, '.' a free seat.
TableSeats table(const char* pattern) {
    TableSeats seats;
    for (int s = 0; s < kSeats; ++s)
        if (pattern[s] != '.')
            seats[std::size_t(s)] = {true, QString(QChar(pattern[s])), 10 * (s + 1)};
    return seats;
}

} // namespace

class LobbyRulesTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { SetLanguage(0); }

    // Seats are filled in order: only the seat after the last occupied one can be taken, by a player who
    // holds no seat; the own seat can be left except seat 4, which begins the game.
    void seatButtons_data() {
        QTest::addColumn<QString>("pattern");
        QTest::addColumn<int>("seat");
        QTest::addColumn<bool>("own");
        QTest::addColumn<bool>("holding");
        QTest::addColumn<SeatCaption>("caption");
        QTest::addColumn<bool>("enabled");
        QTest::addColumn<bool>("highlighted");
        QTest::addColumn<QString>("text");
        const QString take = QStringLiteral("Take the place of");
        QTest::newRow("empty table, seat 1")
            << "...." << 1 << false << false << SeatCaption::TakeThePlace << true << true << take;
        QTest::newRow("empty table, seat 1, a seat held elsewhere")
            << "...." << 1 << false << true << SeatCaption::TakeThePlace << false << false << take;
        QTest::newRow("empty table, seat 2")
            << "...." << 2 << false << false << SeatCaption::Free << false << false << "Free";
        QTest::newRow("seat 2 after the host")
            << "A..." << 2 << false << false << SeatCaption::TakeThePlace << true << true << take;
        QTest::newRow("seat 3 with seat 2 free")
            << "A..." << 3 << false << false << SeatCaption::Free << false << false << "Free";
        QTest::newRow("seat 4 after three")
            << "ABC." << 4 << false << false << SeatCaption::TakeThePlace << true << true << take;
        QTest::newRow("seat 4 while holding seat 3")
            << "ABC." << 4 << false << true << SeatCaption::TakeThePlace << false << false << take;
        QTest::newRow("somebody's seat")
            << "AB.." << 1 << false << false << SeatCaption::Occupant << false << false << "A : 10";
        QTest::newRow("somebody's seat, seen by a seated player")
            << "AB.." << 1 << false << true << SeatCaption::Occupant << false << false << "A : 10";
        QTest::newRow("own seat 1") << "AB.." << 1 << true << true << SeatCaption::LogOff << true << false
                                    << "Log off";
        QTest::newRow("own seat 3") << "ABC." << 3 << true << true << SeatCaption::LogOff << true << false
                                    << "Log off";
        QTest::newRow("own seat 4 shows the nick")
            << "ABCD" << 4 << true << true << SeatCaption::Occupant << false << false << "D : 40";
        QTest::newRow("a free seat behind a gap")
            << "A.C." << 4 << false << false << SeatCaption::TakeThePlace << true << true << take;
    }
    void seatButtons() {
        QFETCH(QString, pattern);
        QFETCH(int, seat);
        QFETCH(bool, own);
        QFETCH(bool, holding);
        QFETCH(SeatCaption, caption);
        QFETCH(bool, enabled);
        QFETCH(bool, highlighted);
        QFETCH(QString, text);
        const SeatButton b = seatButton(table(qPrintable(pattern)), seat, own, holding);
        QCOMPARE(b.caption, caption);
        QCOMPARE(b.enabled, enabled);
        QCOMPARE(b.highlighted, highlighted);
        QCOMPARE(seatCaptionText(b), text);
    }

    // Off or unreachable, the server's seats say so and none can be pressed; the commands stay usable
    // unless the player holds a seat at a running server.
    void serverOffAndCommands() {
        const SeatButton off = serverOffButton();
        QCOMPARE(seatCaptionText(off), QString("Server Off"));
        QVERIFY(!off.enabled);
        QVERIFY(!off.highlighted);

        QVERIFY(serverOn(true, true, u'Y'));
        QVERIFY(!serverOn(true, true, u'N'));
        QVERIFY(!serverOn(false, true, u'Y'));
        QVERIFY(!serverOn(true, false, u'Y'));

        QVERIFY(lobbyCommandsEnabled(false, true));
        QVERIFY(!lobbyCommandsEnabled(true, true));
        QVERIFY(lobbyCommandsEnabled(true, false));
    }

    // The captions follow the language.
    void captionsInRussian() {
        SetLanguage(1);
        QCOMPARE(seatCaptionText(seatButton(table("A..."), 3, false, false)), QString("Свободно"));
        QCOMPARE(seatCaptionText(seatButton(table("A..."), 1, true, true)), QString("Освободить место"));
        QCOMPARE(seatCaptionText(serverOffButton()), QString("Server Off"));
        SetLanguage(0);
    }

    // One player per address at a table, unless the server runs on this very machine.
    void oneAddressRule_data() {
        QTest::addColumn<QString>("server");
        QTest::addColumn<QString>("own");
        QTest::addColumn<QStringList>("lower");
        QTest::addColumn<bool>("refused");
        QTest::newRow("same address as the host") << "192.0.2.7"
                                                  << "10.0.0.5" << QStringList{"10.0.0.5"} << true;
        QTest::newRow("same address as seat 2") << "192.0.2.7"
                                                << "10.0.0.5" << QStringList{"10.0.0.9", "10.0.0.5"} << true;
        QTest::newRow("other addresses") << "192.0.2.7"
                                         << "10.0.0.5" << QStringList{"10.0.0.9", "10.0.0.6"} << false;
        QTest::newRow("seat 1: nobody below") << "192.0.2.7"
                                              << "10.0.0.5" << QStringList{} << false;
        QTest::newRow("server on the loopback") << "127.0.0.1"
                                                << "127.0.0.1" << QStringList{"127.0.0.1"} << false;
        QTest::newRow("server on another loopback address")
            << "127.0.0.2"
            << "127.0.0.1" << QStringList{"127.0.0.1"} << false;
        QTest::newRow("server on the IPv6 loopback") << "::1"
                                                     << "::1" << QStringList{"::1"} << false;
        QTest::newRow("own address unknown") << "192.0.2.7"
                                             << "X" << QStringList{"X"} << false;
    }
    void oneAddressRule() {
        QFETCH(QString, server);
        QFETCH(QString, own);
        QFETCH(QStringList, lower);
        QFETCH(bool, refused);
        QCOMPARE(sameAddressRefused(server, own, lower), refused);
    }

    // After leaving, the seats behind the own one up to seat 3 are cleared; after a broken connection every
    // seat behind it.
    void seatsGivenUp_data() {
        QTest::addColumn<int>("seat");
        QTest::addColumn<QList<int>>("leaving");
        QTest::addColumn<QList<int>>("connectError");
        QTest::newRow("host") << 1 << QList<int>{2, 3} << QList<int>{2, 3, 4};
        QTest::newRow("seat 2") << 2 << QList<int>{3} << QList<int>{3, 4};
        QTest::newRow("seat 3") << 3 << QList<int>{} << QList<int>{4};
        QTest::newRow("seat 4") << 4 << QList<int>{} << QList<int>{};
        QTest::newRow("no seat") << 0 << QList<int>{} << QList<int>{};
    }
    void seatsGivenUp() {
        QFETCH(int, seat);
        QFETCH(QList<int>, leaving);
        QFETCH(QList<int>, connectError);
        QCOMPARE(seatsClearedAfterLeaving(seat), leaving);
        QCOMPARE(seatsClearedAfterConnectError(seat), connectError);
    }

    // The own record takes nick, country, city and sex from the account, the figures from the tournament,
    // and the address as the service saw it; a free seat's record is all "X" and zeros but its sex letter.
    void records() {
        service::TQivUser account;
        account.Nick = QStringLiteral("Ann");
        account.City = QStringLiteral("Omsk");
        account.Country1 = QStringLiteral("Russia");
        account.Country2 = QStringLiteral("1-001");
        account.Sex = u'W';
        service::TQivClient figures;
        figures.Score = 35;
        figures.Kon = 2;
        figures.Rating = 18;
        figures.Nick = QStringLiteral("Someone");
        const service::TQivClient own = ownClientRecord(account, figures, QStringLiteral(" 10.1.2.3\n"));
        QCOMPARE(own.Nick, QString("Ann"));
        QCOMPARE(own.Country, QString("Russia"));
        QCOMPARE(own.City, QString("Omsk"));
        QCOMPARE(QString(own.Sex), QString("W"));
        QCOMPARE(own.Score, 35);
        QCOMPARE(own.Kon, 2);
        QCOMPARE(own.Rating, 18);
        QCOMPARE(own.IP, QString("10.1.2.3"));

        account.Sex = u'#'; // an account without the sex given plays as a man
        const service::TQivClient unknown = ownClientRecord(account, figures, QString());
        QCOMPARE(QString(unknown.Sex), QString("M"));
        QCOMPARE(unknown.IP, QString("X"));

        for (const QChar sex : {QChar(u'X'), QChar(u'M')}) {
            const service::TQivClient free = freeSeatRecord(sex);
            QCOMPARE(free.Nick, QString("X"));
            QCOMPARE(free.Country, QString("X"));
            QCOMPARE(free.City, QString("X"));
            QCOMPARE(free.IP, QString("X"));
            QCOMPARE(free.Score + free.Kon + free.Rating, 0);
            QCOMPARE(QString(free.Sex), QString(sex));
        }
    }
};

QTEST_GUILESS_MAIN(LobbyRulesTest)
#include "test_lobby_rules.moc"

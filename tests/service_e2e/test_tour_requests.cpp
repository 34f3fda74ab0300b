// The online tournament's requests through the program's ServiceClient against the real service on
// 127.0.0.1: the seat rules (seats in order, taken seats, passwords, one seat per account, leaving frees the
// later seats), the tables and players as the lobby reads them, the server's state and greeting, and the
// tournament figures, top tens and places from the service's own records. SQLite and PostgreSQL.

#include "net/service/service_client.h"
#include "postgres_cluster.h"
#include "server/tour_records.h"
#include "service_fixture.h"
#include "test_registry.h"

#include <QTest>

using namespace vexlar;
using namespace vexlar::service;
using namespace vexlar::test;

namespace {

// Upper bound for settled(): 120000 ms, that is two minutes for all queued requests to be
// answered.
constexpr int kSettleMs = 120000;

// Returns a callback that moves the delivered value into target by reference, so target must
// outlive the request; this is why result vectors are sized before any request is queued, as a
// later resize would leave the callbacks pointing at freed storage.
template <class T> Done<T> into(T& target) {
    return [&target](T value) { target = std::move(value); };
}

// Builds an account whose password is "pw-" plus the lowercased nick, so "Ann" gets "pw-ann"; seat
// steps that name no password send this one.
TQivUser member(const QString& nick, const QString& city, QChar sex) {
    TQivUser u;
    u.Nick = nick;
    u.Pw = "pw-" + nick.toLower();
    u.City = city;
    u.Country1 = "Russia";
    u.Country2 = "1-001";
    u.Sex = sex;
    u.EMail = nick.toLower() + "@mail.ru";
    return u;
}
// The four accounts init registers on every fresh service, in this order; Zed is not among them,
// so steps naming Zed use an account the service does not know.
const TQivUser kPlayers[] = {member("Ann", "Perm", u'W'), member("Bob", "Omsk", u'M'),
                             member("Cid", "Tver", u'M'), member("Dan", "Kazan", u'M')};

// Linear search by exact nick; gives nullptr for any name outside kPlayers, such as "Zed".
const TQivUser* player(const QString& nick) {
    for (const TQivUser& u : kPlayers)
        if (u.Nick == nick)
            return &u;
    return nullptr;
}

// What the program sends for itself: the fields the service must not believe.
TQivClient ownRecord(const QString& nick) {
    TQivClient c;
    c.Nick = nick;
    c.Score = 9999;
    c.Kon = 99;
    c.Rating = 999;
    c.Country = "Narnia";
    c.City = "Nowhere";
    c.Sex = u'W';
    c.IP = "203.0.113.1";
    return c;
}

// A table's seats as "Ann,Bob,X,X".
QString seatsOf(const TQivTable_4& t) {
    // Seats 1 to 4 in order; a free seat's nick reads "X", as the expected strings show.
    QStringList nicks;
    for (int seat = 1; seat <= 4; ++seat)
        nicks << t.client(seat).Nick;
    return nicks.join(u',');
}

} // namespace

// Each test slot gets its own data folder and service, built on the database the subclass hands
// out, with the four accounts registered before the slot runs.
class TourRequestsTestBase : public QObject {
    Q_OBJECT

protected:
    // Returning nullopt makes init skip the slot instead of failing it.
    virtual std::optional<DatabaseConfig> freshDatabase(const QString& dataFolder) = 0;

    ServiceFixture s;
    std::unique_ptr<QTemporaryDir> m_data;
    std::unique_ptr<ServiceClient> c;

    // Requests are answered asynchronously, so values delivered through into() can be read only
    // after this returns true; false means something was still pending after kSettleMs.
    bool settled() {
        return QTest::qWaitFor([this] { return c->pendingRequests() == 0; }, kSettleMs);
    }
    // Waits for every request queued so far, not only this read, which lets a test queue its steps
    // and check them all after one call; gives nullopt on a timeout or if the read delivered none.
    std::optional<TourTables> tables() {
        std::optional<TourTables> t;
        c->ReadTables(into(t));
        return settled() ? t : std::nullopt;
    }
    // The account key the storage helpers take is the lowercased nick, as the "ann" and "bob" keys
    // in figuresTopTensAndPlaces show.
    QString key(const QString& nick) { return nick.toLower(); }

private slots:
    void init() {
        m_data = std::make_unique<QTemporaryDir>();
        QVERIFY(m_data->isValid());
        const std::optional<DatabaseConfig> config = freshDatabase(m_data->path());
        if (!config)
            QSKIP("no database for this run");
        QVERIFY(s.start(*config, m_data->path(), ServiceFixture::Locator::Real));
        c = std::make_unique<ServiceClient>(s.base());
        // Prefilled with Failed so an account whose callback never runs fails the check below
        // instead of passing by default.
        std::vector<RegisterResult> results(std::size(kPlayers), RegisterResult::Failed);
        for (std::size_t i = 0; i < results.size(); ++i)
            c->RegisterAccount(kPlayers[i], into(results[i]));
        QVERIFY(settled());
        for (RegisterResult r : results)
            QCOMPARE(r, RegisterResult::Created);
    }
    void cleanup() {
        // The client is dropped before the service it talks to is stopped.
        c.reset();
        s.stop();
    }

    // Steps "take|leave|clear TABLE SEAT NICK [PASSWORD]" with the code each must give, then the seats of
    // tables 1 and 2. The password is the player's own unless the step names another.
    void seatRules_data() {
        QTest::addColumn<QStringList>("steps");
        QTest::addColumn<QList<int>>("codes");
        QTest::addColumn<QString>("table1");
        QTest::addColumn<QString>("table2");
        // Code 2 covers both a skipped seat and a taken one: Ann asks for seat 2 while seat 1 is
        // free, Bob asks for 3 while 2 is free, and Cid asks for 2 once Bob holds it.
        QTest::newRow("seats fill in order")
            << QStringList{"take 1 2 Ann", "take 1 1 Ann", "take 1 3 Bob", "take 1 2 Bob", "take 1 2 Cid"}
            << QList<int>{2, 0, 2, 0, 2} << "Ann,Bob,X,X"
            << "X,X,X,X";
        // A wrong password and an unknown account both give code 1 and change no seat.
        QTest::newRow("a wrong password or an unknown account")
            << QStringList{"take 1 1 Ann pw-bob", "take 1 1 Zed pw-zed"} << QList<int>{1, 1} << "X,X,X,X"
            << "X,X,X,X";
        // Once Ann sits at table 1, both another table and another seat of the same table are
        // refused with 1, while Bob is still free to sit.
        QTest::newRow("one seat per account")
            << QStringList{"take 1 1 Ann", "take 2 1 Ann", "take 1 2 Ann", "take 2 1 Bob"}
            << QList<int>{0, 1, 1, 0} << "Ann,X,X,X"
            << "Bob,X,X,X";
        // Tables 1 to 10 and seats 1 to 4 are valid; 0, 11, 5 and 0 each fall outside and give 1.
        QTest::newRow("tables and seats out of range")
            << QStringList{"take 0 1 Ann", "take 11 1 Ann", "take 1 5 Ann", "take 1 0 Ann"}
            << QList<int>{1, 1, 1, 1} << "X,X,X,X"
            << "X,X,X,X";
        // After Ann leaves seat 1, Bob and Cid are gone as well, so Dan asking for seat 2 gets 2
        // because seat 1 is empty, then takes seat 1.
        QTest::newRow("the host leaving frees seats 2 and 3")
            << QStringList{"take 1 1 Ann",  "take 1 2 Bob", "take 1 3 Cid",
                           "leave 1 1 Ann", "take 1 2 Dan", "take 1 1 Dan"}
            << QList<int>{0, 0, 0, 0, 2, 0} << "Dan,X,X,X"
            << "X,X,X,X";
        // Bob leaving frees Cid's seat 3, which is the only reason Cid may take a seat at table 2
        // under the one-seat rule.
        QTest::newRow("seat 2 leaving keeps seat 1 and frees 3")
            << QStringList{"take 1 1 Ann", "take 1 2 Bob", "take 1 3 Cid", "leave 1 2 Bob", "take 2 1 Cid"}
            << QList<int>{0, 0, 0, 0, 0} << "Ann,X,X,X"
            << "Cid,X,X,X";
        // Neither Bob's password nor Bob himself can leave or clear Ann's seat; each attempt gives
        // 1 and Ann stays.
        QTest::newRow("leaving needs the holder's password")
            << QStringList{"take 1 1 Ann", "leave 1 1 Ann pw-bob", "leave 1 1 Bob", "clear 1 1 Bob"}
            << QList<int>{0, 1, 1, 1} << "Ann,X,X,X"
            << "X,X,X,X";
        // Leaving an empty seat gives 1, while clearing one gives 0, even for the unknown Zed.
        QTest::newRow("leaving a free seat is refused, clearing it is not")
            << QStringList{"leave 1 1 Ann", "clear 1 1 Ann", "clear 1 4 Zed pw-zed"} << QList<int>{1, 0, 0}
            << "X,X,X,X"
            << "X,X,X,X";
        // Clearing seat 2 of table 3 also frees Cid's seat 3, so Bob is seatless and may take
        // table 1; table 3 itself is not read back.
        QTest::newRow("clearing with the holder's password frees the later seats")
            << QStringList{"take 3 1 Ann", "take 3 2 Bob", "take 3 3 Cid", "clear 3 2 Bob", "take 1 1 Bob"}
            << QList<int>{0, 0, 0, 0, 0} << "Bob,X,X,X"
            << "X,X,X,X";
    }
    // All steps are queued before anything is awaited, and the codes are read only after tables()
    // has settled every one of them.
    void seatRules() {
        QFETCH(QStringList, steps);
        QFETCH(QList<int>, codes);
        QFETCH(QString, table1);
        QFETCH(QString, table2);
        std::vector<TakeSeatResult> results(std::size_t(steps.size()));
        for (qsizetype i = 0; i < steps.size(); ++i) {
            const QStringList w = steps[i].split(u' ');
            // Any first word other than take or leave counts as clear (0).
            const int action = w[0] == u"take" ? 1 : w[0] == u"leave" ? 2 : 0;
            const TQivUser* who = player(w[3]);
            // An explicit fifth word wins, as in "take 1 1 Zed pw-zed"; otherwise the player's own
            // password is used, or an empty one for a name outside kPlayers.
            const QString pw = w.size() > 4 ? w[4] : who ? who->Pw : QString();
            // Leaving sends the free-seat record, as the lobby does; taking the player's own.
            const TQivClient record = action == 1 ? ownRecord(w[3]) : TQivClient{};
            c->TakeSeat(w[1].toInt(), w[2].toInt(), action, record, pw, into(results[std::size_t(i)]));
        }
        const std::optional<TourTables> t = tables();
        QVERIFY(t);
        for (qsizetype i = 0; i < steps.size(); ++i) {
            const TakeSeatResult& r = results[std::size_t(i)];
            QVERIFY2(r.code == codes[i], qPrintable(steps[i] + " gave " + QString::number(r.code)));
            const bool take = steps[i].startsWith(u"take");
            // Only a successful take carries a ticket, 32 characters long; refusals, leaves and
            // clears come back with an empty one.
            QCOMPARE(r.ticket.size(), take && r.code == 0 ? 32 : 0);
        }
        // Index 0 is table 1 and index 1 is table 2; the list is ordered by table number minus
        // one.
        QCOMPARE(seatsOf((*t)[0]), table1);
        QCOMPARE(seatsOf((*t)[1]), table2);
    }

    // Every take gets a new ticket, also for the same seat again.
    void ticketsAreNew() {
        TakeSeatResult first, leave, second;
        // Ann takes, leaves and retakes the same seat 1 of table 4; the test passes only if the
        // two take tickets differ.
        c->TakeSeat(4, 1, 1, ownRecord("Ann"), kPlayers[0].Pw, into(first));
        c->TakeSeat(4, 1, 2, {}, kPlayers[0].Pw, into(leave));
        c->TakeSeat(4, 1, 1, ownRecord("Ann"), kPlayers[0].Pw, into(second));
        QVERIFY(settled());
        QCOMPARE(first.code, 0);
        QCOMPARE(leave.code, 0);
        QCOMPARE(second.code, 0);
        QVERIFY(first.ticket != second.ticket);
    }

    // The tables and a seat as the lobby reads them: the service's own figures and the account's country,
    // city and sex, the address the request came from, the table's port, the free seats.
    void tablesAndPlayers() {
        // Bob's recorded games give Score 120 - 40 = 80, Kon 2 and Rating round(80/2 + 2/30) = 40,
        // the figures expectedBob holds.
        QVERIFY(addTourGame(s.storage(), key("Bob"), 120));
        QVERIFY(addTourGame(s.storage(), key("Bob"), -40));
        TakeSeatResult ann, bob;
        c->TakeSeat(7, 1, 1, ownRecord("Ann"), kPlayers[0].Pw, into(ann));
        c->TakeSeat(7, 2, 1, ownRecord("Bob"), kPlayers[1].Pw, into(bob));
        std::optional<TQivClient> seat2, seat3;
        c->ReadClient(7, 2, into(seat2));
        c->ReadClient(7, 3, into(seat3));
        const std::optional<TourTables> t = tables();
        QVERIFY(t);
        QCOMPARE(ann.code, 0);
        QCOMPARE(bob.code, 0);
        // Besides those figures, it holds the account's country, city and sex and the request's
        // own address, none of them taken from ownRecord.
        const TQivClient expectedBob{"Bob", 80, 2, 40, "Russia", "Omsk", u'M', "127.0.0.1"};
        QVERIFY(seat2);
        QCOMPARE(*seat2, expectedBob);
        QVERIFY(seat3);
        // A free seat reads back as "X" in every text field and 0 in every figure.
        QCOMPARE(*seat3, (TQivClient{"X", 0, 0, 0, "X", "X", u'X', "X"}));
        // Index 6 is table 7.
        const TQivTable_4& seven = (*t)[6];
        // Ann has no recorded games, so her figures read 0 instead of the 9999, 99 and 999 her
        // client sent.
        QCOMPARE(seven.client(1), (TQivClient{"Ann", 0, 0, 0, "Russia", "Perm", u'W', "127.0.0.1"}));
        QCOMPARE(seven.client(2), expectedBob);
        QCOMPARE(seven.IP, QStringLiteral("127.0.0.1"));
        // Two of the four seats are taken, leaving 2 free.
        QCOMPARE(seven.Free, 2);
        QCOMPARE(seven.R1, 0);
        for (int table = 1; table <= 10; ++table)
            QCOMPARE((*t)[std::size_t(table - 1)].Port, s.tourBasePort() + table);
        // An untouched table shows all 4 seats free.
        QCOMPARE((*t)[0].Free, 4);
    }

    void serverInfo() {
        std::optional<TourServerInfo> on, off;
        // Read and settled before the operator commands run, so this answer reflects the default
        // open state.
        c->ReadServerInfo(into(on));
        QVERIFY(settled());
        QVERIFY(runOperatorCommand(s.storage(), {"tour", "off"}).exitCode == 0);
        // The greeting's words are joined with single spaces, so the service stores "Back at
        // nine".
        QVERIFY(runOperatorCommand(s.storage(), {"tour", "greeting", "Back", "at", "nine"}).exitCode == 0);
        TakeSeatResult take;
        c->ReadServerInfo(into(off));
        c->TakeSeat(1, 1, 1, ownRecord("Ann"), kPlayers[0].Pw, into(take));
        QVERIFY(settled());
        QVERIFY(on);
        QCOMPARE(on->state, u'Y');
        QCOMPARE(on->greeting, QStringLiteral("Welcome to the World Online Tournament!"));
        QVERIFY(off);
        QCOMPARE(*off, (TourServerInfo{u'N', "Back at nine"}));
        // With the tour off, even a valid first seat is refused with code 1.
        QCOMPARE(take.code, 1);
    }

    // Figures from the recorded games: Score the sum of the totals, Kon the games, Rating round(Score/Kon +
    // Kon/30); the top tens sort by score, rating or games, equal values share a place.
    void figuresTopTensAndPlaces() {
        // Dan gets no games, so his figures stay at zero.
        const std::pair<const char*, QList<int>> games[] = {
            {"ann", {120, -40}}, {"bob", {300}}, {"cid", {-50, -50, -50}}, {"dan", {}}};
        for (const auto& [nick, totals] : games)
            for (int total : totals)
                QVERIFY(addTourGame(s.storage(), nick, total));
        // nobody starts out holding a record, so the later check proves the callback really
        // delivered nullopt for the unknown Zed.
        std::optional<TQivClient> cid, dan, nobody = TQivClient{};
        c->ReadTournamentRating("Cid", into(cid));
        c->ReadTournamentRating("Dan", into(dan));
        c->ReadTournamentRating("Zed", into(nobody));
        std::optional<WorldTable> byScore, byRating, byGames;
        c->ReadTournamentTopTen(u's', into(byScore));
        c->ReadTournamentTopTen(u'r', into(byRating));
        c->ReadTournamentTopTen(u'k', into(byGames));
        // -1 is never a valid place, so a callback that does not run fails the final comparison.
        int scoreFirst = -1, scoreSecond = -1, scoreLast = -1, ratingPlace = -1, gamesPlace = -1;
        // Places count the players above the value, and equal values share a place: 300 ties Bob
        // at 1, and 100 falls between Bob and Ann at 2. -1000 lands at 4, after Bob, Ann and Cid,
        // so Dan's zero score is not counted. Rating 40 ties Ann at 2, and one game ties Bob at 3.
        c->ReadTournamentPlace(u's', 300, into(scoreFirst));
        c->ReadTournamentPlace(u's', 100, into(scoreSecond));
        c->ReadTournamentPlace(u's', -1000, into(scoreLast));
        c->ReadTournamentPlace(u'r', 40, into(ratingPlace));
        c->ReadTournamentPlace(u'k', 1, into(gamesPlace));
        QVERIFY(settled());
        QVERIFY(cid);
        // Cid: Score 3 × -50 = -150, Kon 3, Rating round(-150/3 + 3/30) = round(-49.9) = -50.
        QCOMPARE((std::array{cid->Score, cid->Kon, cid->Rating}), (std::array{-150, 3, -50}));
        QVERIFY(dan);
        QCOMPARE((std::array{dan->Score, dan->Kon, dan->Rating}), (std::array{0, 0, 0}));
        QVERIFY(!nobody);
        // Joins the filled rows; R07 carries the figure that top ten is sorted by (score, rating
        // or games), followed by the score.
        const auto lines = [](const std::optional<WorldTable>& table) {
            QStringList out;
            for (const TQivRecord& r : *table)
                if (!r.isEmpty())
                    out << QStringLiteral("%1 %2 %3 %4 %5 %6")
                               .arg(r.Place)
                               .arg(r.Nick, r.City, r.Country, r.R07)
                               .arg(r.Score);
            return out.join(u';');
        };
        QVERIFY(byScore && byRating && byGames);
        QCOMPARE(lines(byScore),
                 "1 Bob Omsk Russia 300 300;2 Ann Perm Russia 80 80;3 Cid Tver Russia -150 -150");
        QCOMPARE(lines(byRating),
                 "1 Bob Omsk Russia 300 300;2 Ann Perm Russia 40 80;3 Cid Tver Russia -50 -150");
        // By games, Cid's 3 beat Ann's 2 and Bob's 1; Dan has no games and appears in no list.
        QCOMPARE(lines(byGames), "1 Cid Tver Russia 3 -150;2 Ann Perm Russia 2 80;3 Bob Omsk Russia 1 300");
        QCOMPARE((QList<int>{scoreFirst, scoreSecond, scoreLast, ratingPlace, gamesPlace}),
                 (QList<int>{1, 2, 4, 2, 3}));
    }
};

class SqliteTourRequestsTest : public TourRequestsTestBase {
    Q_OBJECT
protected:
    std::optional<DatabaseConfig> freshDatabase(const QString& dataFolder) override {
        return sqliteIn(dataFolder);
    }
};

class PostgresTourRequestsTest : public TourRequestsTestBase {
    Q_OBJECT
protected:
    // The cluster is started on first use and kept for the whole test object; each call hands out
    // a fresh database on it.
    std::optional<DatabaseConfig> freshDatabase(const QString&) override {
        if (!m_cluster)
            m_cluster = std::make_unique<PostgresCluster>();
        return m_cluster->freshServiceDatabase();
    }

private:
    std::unique_ptr<PostgresCluster> m_cluster;
};

VEXLAR_REGISTER_TEST(SqliteTourRequestsTest)
VEXLAR_REGISTER_TEST(PostgresTourRequestsTest)
#include "test_tour_requests.moc"

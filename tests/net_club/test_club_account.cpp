// The club account as the program holds it: the account tab's enabling rules, the user file, and logging in,
// transfers and games for the global rating against the real game service on 127.0.0.1.

#include "free_port.h"
#include "i18n/phrase_rows.h"
#include "i18n/phrases.h"
#include "net/club/club_account.h"
#include "net/club/user_file.h"
#include "service_fixture.h"
#include "settings/text_file.h"
#include "test_registry.h"

#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

using namespace vexlar;
using namespace vexlar::club;
using namespace vexlar::service;
using namespace vexlar::test;

Q_DECLARE_METATYPE(vexlar::club::AccountState)

namespace {

// Long enough for many requests on a busy machine; a lost request ends sooner by the client's time-outs.
constexpr int kSettleMs = 120000;

TQivUser member(const QString& nick, const QString& pw) {
    TQivUser u;
    u.Nick = nick;
    u.Pw = pw;
    u.City = QStringLiteral("Krasnodar");
    u.Country1 = QStringLiteral("Russia");
    u.Country2 = QStringLiteral("1-001");
    u.Sex = u'W';
    u.EMail = nick.toLower() + QStringLiteral("@mail.ru");
    return u;
}

QString lastMessage(const QSignalSpy& spy) {
    return spy.isEmpty() ? QString() : spy.last().at(0).toString();
}

} // namespace

class TestClubAccountRules : public QObject {
    Q_OBJECT

private slots:
    // The account tab's two buttons from the fields as typed.
    void buttons_data() {
        QTest::addColumn<AccountState>("state");
        QTest::addColumn<QString>("nick");
        QTest::addColumn<QString>("password");
        QTest::addColumn<QString>("city");
        QTest::addColumn<QString>("email");
        QTest::addColumn<bool>("create");
        QTest::addColumn<bool>("logIn");
        const auto out = AccountState::LoggedOut;
        QTest::newRow("all valid") << out << "Ann"
                                   << "secret"
                                   << "Paris"
                                   << "a@b" << true << true;
        QTest::newRow("Cyrillic city still creates")
            << out << "Ann"
            << "secret" << QStringLiteral("Краснодар") << "a@b" << true << true;
        QTest::newRow("one-letter nick") << out << "A"
                                         << "secret"
                                         << "Paris"
                                         << "a@b" << false << false;
        QTest::newRow("Cyrillic nick") << out << QStringLiteral("Аня") << "secret"
                                       << "Paris"
                                       << "a@b" << false << false;
        QTest::newRow("short password") << out << "Ann"
                                        << "abc"
                                        << "Paris"
                                        << "a@b" << false << false;
        QTest::newRow("e-mail with @ first: log in only") << out << "Ann"
                                                          << "secret"
                                                          << "Paris"
                                                          << "@ab" << false << true;
        QTest::newRow("no city: log in only") << out << "Ann"
                                              << "secret"
                                              << ""
                                              << "a@b" << false << true;
        QTest::newRow("logged in: log out whatever the fields") << AccountState::LoggedIn << ""
                                                                << ""
                                                                << ""
                                                                << "" << false << true;
        QTest::newRow("playing: no second account") << AccountState::PlayingForRating << "Ann"
                                                    << "secret"
                                                    << "Paris"
                                                    << "a@b" << false << true;
    }
    void buttons() {
        QFETCH(AccountState, state);
        QFETCH(QString, nick);
        QFETCH(QString, password);
        QFETCH(QString, city);
        QFETCH(QString, email);
        const AccountButtons b = accountButtons(state, checkAccountFields(nick, password, city, email));
        QTEST(b.create, "create");
        QTEST(b.logInOut, "logIn");
    }

    // The user file reads back what was written; the password line is not the password; blanks, "#" and
    // "$" (which the service's fields cannot carry) come back as "-".
    void userFileRoundTrip_data() {
        QTest::addColumn<QString>("password");
        QTest::addColumn<QString>("readBack");
        QTest::newRow("plain") << "secret1"
                               << "secret1";
        QTest::newRow("hash") << "pa#ss"
                              << "pa-ss";
        QTest::newRow("dollar and blank") << "a$b c"
                                          << "a-b-c";
    }
    void userFileRoundTrip() {
        QFETCH(QString, password);
        QTemporaryDir dir;
        const QString path = userFilePath(dir.path());
        QVERIFY(writeUserFile(path, QStringLiteral("Ann"), password));
        const auto lines = readLines(path);
        QVERIFY(lines);
        QCOMPARE(lines->size(), 3);
        QCOMPARE(lines->at(0), QByteArray(kUserFileHeader));
        QVERIFY(!lines->at(2).contains(password.toLatin1()));
        const auto login = readUserFile(path);
        QVERIFY(login);
        QCOMPARE(login->nick, QStringLiteral("Ann"));
        QTEST(login->password, "readBack");
    }

    // A file the program did not write logs nobody in.
    void foreignUserFiles_data() {
        QTest::addColumn<QByteArray>("content");
        QTest::newRow("empty") << QByteArray();
        QTest::newRow("header only") << QByteArray("Qiv User File\r\n");
        QTest::newRow("two lines") << QByteArray("Qiv User File\r\nAnn\r\n");
        QTest::newRow("another header") << QByteArray("Qiv Usr File\r\nAnn\r\nabcd\r\n");
        QTest::newRow("empty nick") << QByteArray("Qiv User File\r\n\r\nabcd\r\n");
        QTest::newRow("binary") << QByteArray("\x89PNG\r\n\x1a\n\0\0\0", 11);
    }
    void foreignUserFiles() {
        QFETCH(QByteArray, content);
        QTemporaryDir dir;
        QFile file(userFilePath(dir.path()));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(content);
        file.close();
        QVERIFY(!readUserFile(file.fileName()));
    }

    // The question names the recipient in quotes and the amount; an empty or too large transfer is refused
    // before anything is asked.
    void transferRules() {
        QCOMPARE(transferQuestion(QStringLiteral("Bob"), 5),
                 Phrase(phrase_row::confirmTransfer) + " \"Bob\" 5 " + Phrase(phrase_row::qivs) + "?");
        QCOMPARE(transferRefusal(0, 10), Phrase(phrase_row::emptyTransfer));
        QCOMPARE(transferRefusal(11, 10), Phrase(phrase_row::notEnoughQivs));
        QCOMPARE(transferRefusal(10, 10), std::nullopt);
        const TopUp t = topUp(QStringLiteral("Ann"), QUrl(QStringLiteral("http://127.0.0.1:9/")));
        QCOMPARE(t.clipboard, "Ann#" + Phrase(phrase_row::refill));
        QCOMPARE(t.page.toString(), QStringLiteral("http://127.0.0.1:9/club/pay?amount=100"));
    }
};

// The account against the real service.
class TestClubAccountService : public QObject {
    Q_OBJECT

    ServiceFixture s;
    std::unique_ptr<QTemporaryDir> m_data;
    std::unique_ptr<ServiceClient> c;
    std::unique_ptr<ClubAccount> a;

    bool settled() {
        return QTest::qWaitFor([this] { return c->pendingRequests() == 0; }, kSettleMs);
    }
    bool registered(const TQivUser& user) {
        RegisterResult r = RegisterResult::Failed;
        c->RegisterAccount(user, [&r](RegisterResult result) { r = result; });
        return settled() && r == RegisterResult::Created;
    }
    bool operatorCommand(const QStringList& words) {
        return runOperatorCommand(s.storage(), words).exitCode == 0;
    }

private slots:
    void init() {
        m_data = std::make_unique<QTemporaryDir>();
        QVERIFY(m_data->isValid());
        QVERIFY(s.start(sqliteIn(m_data->path()), m_data->path()));
        c = std::make_unique<ServiceClient>(s.base());
        a = std::make_unique<ClubAccount>(*c, userFilePath(m_data->path()));
    }
    void cleanup() {
        a.reset();
        c.reset();
        s.stop();
    }

    void createLogInOut() {
        QSignalSpy messages(a.get(), &ClubAccount::message);
        a->setFields(member("Ann", "secret1"));
        a->createAccount(true);
        QVERIFY(settled());
        QCOMPARE(lastMessage(messages), Phrase(phrase_row::accountCreated));
        QCOMPARE(a->state(), AccountState::PlayingForRating);
        QVERIFY(a->gameRecord());
        QCOMPARE(a->memberCount(), 1);
        QVERIFY(!a->busy());

        a->logOut();
        QCOMPARE(a->state(), AccountState::LoggedOut);
        QCOMPARE(a->login().password, QString());
        a->createAccount(false); // the same nick again
        QVERIFY(settled());
        QCOMPARE(lastMessage(messages), Phrase(phrase_row::nickTaken));
        QCOMPARE(a->user().DateR, QStringLiteral("00.00.0000"));

        a->logIn("Ann", "wrong", false);
        QVERIFY(settled());
        QCOMPARE(lastMessage(messages), Phrase(phrase_row::loginFailed));
        QCOMPARE(a->state(), AccountState::LoggedOut);
        a->logIn("Ann", "secret1", false);
        QVERIFY(settled());
        QCOMPARE(a->state(), AccountState::LoggedIn);
        QCOMPARE(a->login().nick, QStringLiteral("Ann"));
        QVERIFY(a->topTen());
    }

    // The user file logs in at start, quietly; a password with "#" is sent as "-".
    void autoLogin() {
        QVERIFY(registered(member("Ann", "pa-ss")));
        QVERIFY(writeUserFile(a->userFilePath(), "Ann", "pa#ss"));
        QSignalSpy messages(a.get(), &ClubAccount::message);
        a->autoLogin();
        QVERIFY(settled());
        QCOMPARE(a->state(), AccountState::LoggedIn);
        QVERIFY(messages.isEmpty());

        // A wrong password in the file leaves the program logged out, without a word.
        ClubAccount other(*c, a->userFilePath());
        QVERIFY(writeUserFile(a->userFilePath(), "Ann", "other"));
        other.autoLogin();
        QVERIFY(settled());
        QCOMPARE(other.state(), AccountState::LoggedOut);
    }

    // A reply that comes after the window closed changes nothing.
    void closedWindowDropsReplies() {
        QVERIFY(registered(member("Ann", "secret1")));
        QSignalSpy busy(a.get(), &ClubAccount::busyChanged);
        a->logIn("Ann", "secret1", false);
        QVERIFY(a->busy());
        a->dropWindowReplies();
        QVERIFY(!a->busy());
        QVERIFY(settled());
        QCOMPARE(a->state(), AccountState::LoggedOut);
    }

    void transfers() {
        QVERIFY(registered(member("Ann", "secret1")));
        QVERIFY(registered(member("Bob", "secret2")));
        QVERIFY(operatorCommand({"qivs", "add", "Ann", "30"}));
        a->logIn("Ann", "secret1", false);
        QVERIFY(settled());
        QCOMPARE(a->user().R04, 30);
        QSignalSpy messages(a.get(), &ClubAccount::message);
        struct Case {
            QString recipient;
            int amount;
            QString message;
            int balance;
        };
        const Case cases[] = {
            {"Bob", 0, Phrase(phrase_row::emptyTransfer), 30},
            {"Bob", 31, Phrase(phrase_row::notEnoughQivs), 30},
            {"Nobody", 5, Phrase(phrase_row::noSuchMember), 30},
            {"Bob", 30, Phrase(phrase_row::transferDone), 0}, // the whole balance
        };
        for (const Case& t : cases) {
            a->transfer(t.recipient, t.amount);
            QVERIFY(settled());
            QCOMPARE(lastMessage(messages), t.message);
            QCOMPARE(a->user().R04, t.balance);
        }
        std::optional<int> bob;
        c->ReadQivs("Bob", [&bob](std::optional<int> balance) { bob = balance; });
        QVERIFY(settled());
        QCOMPARE(bob, 30);
    }

    // Thirty games for the rating make a cycle: the service takes every start and finish, and the cycle's
    // place 1 in the world table of account cycles earns 25 Qivs.
    void wholeCycle() {
        QVERIFY(registered(member("Ann", "secret1")));
        a->logIn("Ann", "secret1", true);
        QVERIFY(settled());
        std::optional<FinishedAccountGame> last;
        int total = 0;
        for (int game = 1; game <= 30; ++game) {
            std::optional<bool> started;
            a->startAccountGame(1, [&started](bool ok) { started = ok; });
            QVERIFY(settled());
            QCOMPARE(started, true);
            QCOMPARE(a->gameRecord()->KonL, game - 1);
            const int result = game % 2 ? 20 : -10;
            total += result;
            last.reset();
            a->finishAccountGame(result, [&last](FinishedAccountGame f) { last = f; });
            QVERIFY(settled());
            QVERIFY(last);
            QCOMPARE(int(last->status), int(FinishedAccountGame::Status::Saved));
            QCOMPARE(last->cycleComplete, game == 30);
        }
        QCOMPARE(last->cycleScore, total);
        QCOMPARE(last->place, 1);
        QCOMPARE(last->reward, 25);
        QCOMPARE(a->gameRecord()->Sessions, 1);
        QCOMPARE(a->gameRecord()->KonL, 0);
        QCOMPARE(a->gameRecord()->Best, total);
        QCOMPARE(a->user().R04, 25);
        a->refreshTopTen();
        QVERIFY(settled());
        QCOMPARE(a->leaderNick(), QStringLiteral("Ann")); // the club leader, whose card the window shows
        a->leaveRatingPlay();
        QCOMPARE(a->state(), AccountState::LoggedIn);
    }

    // A service that stopped: three attempts to register the game, each with "WWrongs", then "Could not
    // connect to server!" and logged out.
    void stoppedService() {
        QVERIFY(registered(member("Ann", "secret1")));
        a->logIn("Ann", "secret1", true);
        QVERIFY(settled());
        s.stop();
        a->setRetryPauses(10, 10);
        QSignalSpy failures(a.get(), &ClubAccount::registrationFailed);
        QSignalSpy messages(a.get(), &ClubAccount::message);
        std::optional<bool> started;
        a->startAccountGame(1, [&started](bool ok) { started = ok; });
        QTRY_VERIFY_WITH_TIMEOUT(started.has_value(), kSettleMs);
        QCOMPARE(*started, false);
        QCOMPARE(failures.size(), 3);
        QCOMPARE(lastMessage(messages), Phrase(phrase_row::couldNotConnect));
        QCOMPARE(a->state(), AccountState::LoggedOut);
    }
};

VEXLAR_REGISTER_TEST(TestClubAccountRules)
VEXLAR_REGISTER_TEST(TestClubAccountService)
#include "test_club_account.moc"

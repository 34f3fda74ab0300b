// The start dialog: the checks of Ok in their order, what it hands back, and its fields.
#include "i18n/phrases.h"
#include "net/service/service_address.h"
#include "recording_server.h"
#include "settings/player_file.h"
#include "settings/ui/start_dialog.h"
#include "test_registry.h"

#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QNetworkAccessManager>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

using namespace vexlar;

// The tests drive TFormPassword through QuietStartDialog, which collects refusal texts in a list
// instead of showing a box, so each refusal can be compared with one PhraseIn row. The outcome is
// read from result() and isVisible(): an accepted dialog has finished with Accepted, while a
// refused one stays open with QDialog's initial Rejected. Listed-player cases use Ann, loaded from
// the fixture club file, with her password swapped as each row needs. The network tests feed a
// starting state through showNetworkSection, switch to client with chooseHost(false), and read the
// outcome back through networkStart(). The metatype declaration lets StartMode travel through the
// data columns.
Q_DECLARE_METATYPE(vexlar::StartMode)

namespace {

// The dialog with its messages collected instead of shown.
class QuietStartDialog : public TFormPassword {
public:
    using TFormPassword::TFormPassword;
    // Gets one entry per call of showMessage, so a message shown twice shows up as two entries.
    QStringList messages;

protected:
    // The message never reaches a box, so confirm() returns at once and the test can check
    // messages right after the call.
    void showMessage(const QString& text) override { messages << text; }
};

// Ann of the fixture club; her password is "pw".
PlayerEntry ann() {
    // qFatal stops the whole run, because this helper returns a value and cannot use QVERIFY,
    // which only works in void test functions.
    const auto club = PlayerFile::load(QString(VEXLAR_TEST_DATA) + "/club.clb");
    if (!club || !club->player(1))
        qFatal("club.clb does not load");
    return *club->player(1);
}

// Ann's record with any stored password, so the listed rows can try padded, empty or other
// passwords against the same player.
PlayerEntry withPassword(const QString& password) {
    PlayerEntry entry = ann();
    entry.password = password;
    return entry;
}

} // namespace

class TestStartDialog : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() {
        SetLanguage(lang::English);
        // The listed rows and whatItHandsBack assume Ann's stored password is "pw"; this check
        // fails first if the fixture changes.
        QCOMPARE(ann().password, QString("pw"));
    }

    // Ok checks the name first, then the passwords; the first failure names its fault and takes the focus to
    // the field to correct, and the dialog stays open.
    void ok_data() {
        QTest::addColumn<StartMode>("mode");
        QTest::addColumn<QString>("stored"); // a listed player's stored password
        QTest::addColumn<QString>("name");   // typed, unless the player is listed
        QTest::addColumn<QString>("password");
        QTest::addColumn<QString>("repeat");
        QTest::addColumn<int>("message"); // phrase row, -1 when the dialog accepts
        // objectName of the field that should get the focus: Edit1 is the name field and Edit2 the
        // password field.
        QTest::addColumn<QString>("focus");

        const auto newPlayer = StartMode::NewPlayer;
        const auto listed = StartMode::ListedPlayer;
        QTest::newRow("new: empty name") << newPlayer << ""
                                         << ""
                                         << "ab"
                                         << "ab" << 67 << "Edit1";
        QTest::newRow("new: spaces only") << newPlayer << ""
                                          << "   "
                                          << "ab"
                                          << "ab" << 67 << "Edit1";
        // A control character would cut the name's line in the history and the player file.
        QTest::newRow("new: tab in the name") << newPlayer << ""
                                              << "Ann\tBob"
                                              << "ab"
                                              << "ab" << 67 << "Edit1";
        // The name and the passwords are both wrong here, yet only the name's message appears,
        // because checking stops at the first failure.
        QTest::newRow("new: name before passwords") << newPlayer << ""
                                                    << ""
                                                    << "ab"
                                                    << "xy" << 67 << "Edit1";
        QTest::newRow("new: passwords differ") << newPlayer << ""
                                               << "Ann"
                                               << "abc"
                                               << "abd" << 68 << "Edit2";
        // The repeat is a prefix of the password and is still refused with the same message as any
        // difference.
        QTest::newRow("new: second one short") << newPlayer << ""
                                               << "Ann"
                                               << "abc"
                                               << "ab" << 68 << "Edit2";
        QTest::newRow("new: passwords equal") << newPlayer << ""
                                              << "Ann"
                                              << "abc"
                                              << "abc" << -1 << "";
        // Two empty passwords are equal, so a new player may go without one.
        QTest::newRow("new: no password at all") << newPlayer << ""
                                                 << "Ann"
                                                 << ""
                                                 << "" << -1 << "";
        QTest::newRow("change name: differ") << StartMode::ChangeName << ""
                                             << "Bob"
                                             << "a"
                                             << "b" << 68 << "Edit2";
        QTest::newRow("change name: equal") << StartMode::ChangeName << ""
                                            << "Bob"
                                            << "a"
                                            << "a" << -1 << "";
        QTest::newRow("listed: right") << listed << "pw"
                                       << ""
                                       << "pw"
                                       << "" << -1 << "";
        // Trailing blanks are ignored on the typed side, and the next row shows they are ignored
        // on the stored side too.
        QTest::newRow("listed: typed padded") << listed << "pw"
                                              << ""
                                              << "pw   "
                                              << "" << -1 << "";
        QTest::newRow("listed: stored padded") << listed << "ab   "
                                               << ""
                                               << "ab"
                                               << "" << -1 << "";
        QTest::newRow("listed: wrong") << listed << "pw"
                                       << ""
                                       << "pX"
                                       << "" << 69 << "Edit2";
        // Case counts, so "PW" fails against "pw".
        QTest::newRow("listed: case counts") << listed << "pw"
                                             << ""
                                             << "PW"
                                             << "" << 69 << "Edit2";
        QTest::newRow("listed: longer") << listed << "pw"
                                        << ""
                                        << "pwx"
                                        << "" << 69 << "Edit2";
        // Leading blanks are not trimmed, so " pw" fails.
        QTest::newRow("listed: leading blank") << listed << "pw"
                                               << ""
                                               << " pw"
                                               << "" << 69 << "Edit2";
        QTest::newRow("listed: missing") << listed << "pw"
                                         << ""
                                         << ""
                                         << "" << 69 << "Edit2";
        // An empty stored password accepts an empty entry, but the next row shows it refuses any
        // typed one.
        QTest::newRow("listed: none kept, none typed") << listed << ""
                                                       << ""
                                                       << ""
                                                       << "" << -1 << "";
        QTest::newRow("listed: none kept, one typed") << listed << ""
                                                      << ""
                                                      << "x"
                                                      << "" << 69 << "Edit2";
        // For a listed player only the password field is compared; whatever is in the repeat field
        // has no effect.
        QTest::newRow("listed: the repeat field is not asked") << listed << "pw"
                                                               << ""
                                                               << "pw"
                                                               << "zz" << -1 << "";
    }

    void ok() {
        QFETCH(StartMode, mode);
        QFETCH(QString, stored);
        QFETCH(QString, name);
        QFETCH(QString, password);
        QFETCH(QString, repeat);
        QFETCH(int, message);
        QFETCH(QString, focus);

        std::optional<PlayerEntry> entry;
        // Only a listed player comes with a record; the other modes pass an empty optional.
        if (mode == StartMode::ListedPlayer)
            entry = withPassword(stored);
        QuietStartDialog dialog(mode, entry);
        dialog.show();
        // A listed player's name field is read-only and already holds the record's name, so
        // nothing is typed there.
        if (mode != StartMode::ListedPlayer)
            dialog.nameField()->setText(name);
        dialog.passwordField()->setText(password);
        dialog.repeatField()->setText(repeat);
        QTest::mouseClick(dialog.okButton(), Qt::LeftButton);

        if (message < 0) {
            QVERIFY(dialog.messages.isEmpty());
            QCOMPARE(dialog.result(), int(QDialog::Accepted));
            QVERIFY(!dialog.isVisible());
        } else {
            // Exactly one message, which shows that the first failed check ends the confirmation.
            QCOMPARE(dialog.messages, QStringList{PhraseIn(message, lang::English)});
            QCOMPARE(dialog.result(), int(QDialog::Rejected));
            QVERIFY(dialog.isVisible());
            // Guards against a null focus widget before objectName is read from it.
            QVERIFY(dialog.focusWidget());
            QCOMPARE(dialog.focusWidget()->objectName(), focus);
        }
    }

    // Enter in a field confirms exactly once: a refused Ok says its message once, not twice.
    void enterActsAsOk_data() {
        QTest::addColumn<QString>("field");
        QTest::newRow("name") << "Edit1";
        QTest::newRow("password") << "Edit2";
        QTest::newRow("repeat") << "Edit3";
    }

    void enterActsAsOk() {
        QFETCH(QString, field);
        QuietStartDialog dialog(StartMode::NewPlayer, std::nullopt);
        dialog.show();
        QVERIFY(QTest::qWaitForWindowActive(&dialog));
        auto* edit = dialog.findChild<QLineEdit*>(field);
        // The field gets the focus first, so the key below goes to it.
        edit->setFocus();
        dialog.nameField()->setText("Ann");
        // The repeat is still empty, so the first Enter must be refused with the mismatch message.
        dialog.passwordField()->setText("a");
        QTest::keyClick(edit, Qt::Key_Return);
        // One message, not two: Return is handled once, and not both as the dialog's default
        // button and again by the field.
        QCOMPARE(dialog.messages, QStringList{PhraseIn(68, lang::English)});
        dialog.repeatField()->setText("a");
        edit->setFocus();
        // Key_Enter is the keypad key; after the repeat is corrected, the count stays at 1 and the
        // dialog accepts.
        QTest::keyClick(edit, Qt::Key_Enter);
        QCOMPARE(dialog.messages.size(), 1);
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
    }

    void whatItHandsBack_data() {
        QTest::addColumn<StartMode>("mode");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("name");
        QTest::newRow("new player") << StartMode::NewPlayer << "Ann"
                                    << "Ann";
        // Only trailing spaces are cut; the leading spaces and the inner one stay in the returned
        // name.
        QTest::newRow("trailing spaces go") << StartMode::NewPlayer << "  Ann Lee  "
                                            << "  Ann Lee";
        QTest::newRow("change name") << StartMode::ChangeName << "Vera"
                                     << "Vera";
        QTest::newRow("listed: the record's name") << StartMode::ListedPlayer << ""
                                                   << "Ann";
    }

    void whatItHandsBack() {
        QFETCH(StartMode, mode);
        QFETCH(QString, typed);
        QFETCH(QString, name);
        // The listed row passes Ann's record; the ternary converts std::nullopt to the same
        // optional type.
        QuietStartDialog dialog(mode, mode == StartMode::ListedPlayer ? std::optional(ann()) : std::nullopt);
        if (mode != StartMode::ListedPlayer)
            dialog.nameField()->setText(typed);
        dialog.passwordField()->setText("pw");
        dialog.repeatField()->setText("pw");
        // confirm() is called directly, without show(); it runs the same checks as Ok.
        dialog.confirm();
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        QCOMPARE(dialog.playerName(), name);
        QCOMPARE(dialog.password(), QString("pw"));
    }

    // The name takes 20 characters, a password five, shown as "#"; a listed player's name cannot be edited
    // and no second password is asked of him.
    void fields() {
        QuietStartDialog fresh(StartMode::NewPlayer, std::nullopt);
        fresh.show();
        // Twenty-six letters are typed, and the name keeps the first twenty.
        QTest::keyClicks(fresh.nameField(), "Abcdefghijklmnopqrstuvwxyz");
        QCOMPARE(fresh.nameField()->text(), QString("Abcdefghijklmnopqrst"));
        // "secret" has six letters, and the password keeps five.
        QTest::keyClicks(fresh.passwordField(), "secret");
        QCOMPARE(fresh.passwordField()->text(), QString("secre"));
        // displayText shows one "#" per character, while text() holds the real characters.
        QCOMPARE(fresh.passwordField()->displayText(), QString("#####"));
        QTest::keyClicks(fresh.repeatField(), "se");
        QCOMPARE(fresh.repeatField()->displayText(), QString("##"));
        QVERIFY(fresh.repeatField()->isVisible());
        // A new player starts in the name field, and a listed player starts in the password field,
        // since his name is fixed.
        QCOMPARE(fresh.focusWidget(), fresh.nameField());

        QuietStartDialog listed(StartMode::ListedPlayer, ann());
        listed.show();
        QCOMPARE(listed.nameField()->text(), QString("Ann"));
        QVERIFY(listed.nameField()->isReadOnly());
        QVERIFY(!listed.repeatField()->isVisible());
        QCOMPARE(listed.focusWidget(), listed.passwordField());

        // A new name starts from the current one.
        QuietStartDialog rename(StartMode::ChangeName, ann());
        QCOMPARE(rename.nameField()->text(), QString("Ann"));
        QVERIFY(!rename.nameField()->isReadOnly());
        // isVisibleTo is used because this dialog is never shown, so isVisible would be false for
        // every child.
        QVERIFY(rename.repeatField()->isVisibleTo(&rename));
    }

    void labels() {
        QuietStartDialog listed(StartMode::ListedPlayer, ann());
        QuietStartDialog fresh(StartMode::NewPlayer, std::nullopt);
        QuietStartDialog rename(StartMode::ChangeName, std::nullopt);
        QCOMPARE(listed.windowTitle(), QString("Vexlar-Quartet"));
        // The listed player's label gets a colon appended, while the new player's label uses a
        // different phrase as it stands.
        QCOMPARE(listed.findChild<QLabel*>("Label1")->text(), PhraseIn(79, lang::English) + ':');
        QCOMPARE(fresh.findChild<QLabel*>("Label1")->text(), PhraseIn(1058, lang::English));
        QCOMPARE(fresh.windowTitle(), PhraseIn(0, lang::English));
        QCOMPARE(rename.windowTitle(), PhraseIn(26, lang::English));
        QCOMPARE(fresh.cancelButton()->text(), PhraseIn(1061, lang::English));
        // The dialog already open switches its title and button texts when the language changes,
        // without being rebuilt.
        SetLanguage(lang::Czech);
        QCOMPARE(fresh.windowTitle(), PhraseIn(0, lang::Czech));
        QCOMPARE(fresh.cancelButton()->text(), PhraseIn(1061, lang::Czech));
        // A dialog built under Czech refuses the empty name in Czech as well.
        QuietStartDialog czech(StartMode::NewPlayer, std::nullopt);
        czech.nameField()->clear();
        czech.confirm();
        QCOMPARE(czech.messages, QStringList{PhraseIn(67, lang::Czech)});
        // English is restored for the tests that follow, since they compare English phrases.
        SetLanguage(lang::English);
    }

    // Without the test hook the message appears in a box over the dialog, and the call does not wait for it.
    void theMessageBoxDoesNotBlock() {
        // The plain dialog, without the hook, so showMessage takes its own path.
        TFormPassword dialog(StartMode::NewPlayer, std::nullopt);
        dialog.show();
        // The name is empty by default, so the name check refuses and a box with phrase 67
        // appears. If the call waited for the box, the test would hang here.
        dialog.confirm();
        // The box is created as a child of the dialog, which is how the test finds it.
        auto* box = dialog.findChild<QMessageBox*>();
        QVERIFY(box);
        QVERIFY(box->isVisible());
        QCOMPARE(box->text(), PhraseIn(67, lang::English));
        QVERIFY(dialog.isVisible());
        // Closes the box so it does not outlive the test.
        box->accept();
    }

    // A client's address and port go through the dialog's checks: the address first, then the port, each
    // refused with its own message. A text set from outside the field's own filter (a sign, a letter) is
    // refused here as it is by the LAN table.
    void networkAddressesAndPorts_data() {
        QTest::addColumn<QString>("address");
        QTest::addColumn<QString>("port");
        // Phrase 77 refuses the address and phrase 78 refuses the port.
        QTest::addColumn<int>("refusal"); // the phrase row of the message; 0: accepted
        QTest::newRow("usual address") << "192.168.0.10"
                                       << "25666" << 0;
        // Only the shape is checked: four dot-separated groups of digits. 999 passes, while a
        // group of four digits (the long group row) is refused.
        QTest::newRow("groups are not range-checked") << "999.1.1.1"
                                                      << "25666" << 0;
        QTest::newRow("two dots") << "10.0.1"
                                  << "25666" << 77;
        QTest::newRow("four dots") << "1.2.3.4.5"
                                   << "25666" << 77;
        QTest::newRow("ends with a dot") << "1.2.3."
                                         << "25666" << 77;
        QTest::newRow("empty group") << "1..3.4"
                                     << "25666" << 77;
        QTest::newRow("long group") << "1.2.3.4567"
                                    << "25666" << 77;
        QTest::newRow("a letter") << "1.2.a.4"
                                  << "25666" << 77;
        // Both fields are wrong, but only the address message appears, because the address is
        // checked first.
        QTest::newRow("bad address and port") << "1.2.3"
                                              << "" << 77;
        QTest::newRow("lowest port") << "10.0.0.1"
                                     << "1" << 0;
        QTest::newRow("highest port") << "10.0.0.1"
                                      << "65535" << 0;
        // The port must lie from 1 to 65535, as the edge rows show.
        QTest::newRow("port 0") << "10.0.0.1"
                                << "0" << 78;
        QTest::newRow("port too high") << "10.0.0.1"
                                       << "65536" << 78;
        QTest::newRow("empty port") << "10.0.0.1"
                                    << "" << 78;
        // A sign or a blank refuses the port even though the text would otherwise name port 80.
        QTest::newRow("signed port") << "10.0.0.1"
                                     << "+80" << 78;
        QTest::newRow("port with a space") << "10.0.0.1"
                                           << " 80" << 78;
    }
    void networkAddressesAndPorts() {
        QFETCH(QString, address);
        QFETCH(QString, port);
        QFETCH(int, refusal);
        QuietStartDialog dialog(StartMode::NewPlayer, std::nullopt);
        dialog.showNetworkSection({true, "10.0.0.7", 25666, 1}, {});
        // A name of at most four characters fits the network limit, so the name check passes.
        dialog.nameField()->setText("Ann");
        // Switching to client makes the address field count in the checks.
        dialog.chooseHost(false);
        dialog.addressField()->setText(address);
        dialog.portField()->setText(port);
        dialog.confirm();
        if (refusal != 0) {
            QCOMPARE(dialog.messages, QStringList{PhraseIn(refusal, lang::English)});
            QCOMPARE(dialog.result(), int(QDialog::Rejected));
            // A refused confirmation hands nothing back, so there is nothing more to compare.
            return;
        }
        QCOMPARE(dialog.messages, QStringList{});
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        QCOMPARE(dialog.networkStart().address, address);
        QCOMPARE(dialog.networkStart().port, port.toInt());
    }

    // In a LAN game the name takes four characters; a client must give a usable address and every program a
    // usable port, each refused with its own message and the focus on its field.
    void networkSection() {
        QuietStartDialog dialog(StartMode::NewPlayer, std::nullopt);
        // Three games are set here and come back unchanged through networkStart() below.
        dialog.showNetworkSection({true, "10.0.0.7", 25666, 3}, {"127.0.0.1", "192.168.1.5"});
        QVERIFY(dialog.isNetworkGame());
        dialog.nameField()->setText("Maximilian");
        // setText is cut to four characters too, not only typed keys.
        QCOMPARE(dialog.nameField()->text().size(), 4);
        QVERIFY(!dialog.addressField()->isEnabled()); // the host needs no address

        dialog.chooseHost(false);
        QVERIFY(dialog.addressField()->isEnabled());
        QCOMPARE(dialog.addressField()->text(), QString("10.0.0.7")); // the remembered one
        // The field's own filter drops the letter, so the text stays as it was; setText gets past
        // that filter, which is why the data rows test the dialog's check.
        QTest::keyClicks(dialog.addressField(), "x");                 // not a digit or a dot
        QCOMPARE(dialog.addressField()->text(), QString("10.0.0.7"));
        // Only three groups, so confirming is refused with phrase 77.
        dialog.addressField()->setText("10.0.7");
        dialog.confirm();
        QCOMPARE(dialog.messages, QStringList{PhraseIn(77, lang::English)});
        QCOMPARE(dialog.result(), int(QDialog::Rejected));

        dialog.addressField()->setText("10.0.0.8");
        dialog.portField()->setText("70000");
        dialog.confirm();
        // messages keeps growing across calls, so only its last entry is compared.
        QCOMPARE(dialog.messages.last(), PhraseIn(78, lang::English));
        QCOMPARE(dialog.result(), int(QDialog::Rejected));

        dialog.portField()->setText("26000");
        dialog.confirm();
        // Both fields pass now, and with no networkConfirmed callback set the dialog finishes with
        // Accepted.
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        const NetworkStart start = dialog.networkStart();
        QVERIFY(!start.host);
        QCOMPARE(start.address, QString("10.0.0.8"));
        QCOMPARE(start.port, 26000);
        QCOMPARE(start.games, 3);
        // "Maxi" is the first four letters of the name typed above.
        QCOMPARE(dialog.playerName(), QString("Maxi"));
    }

    // With a table to open, passing the checks hands over to the caller and leaves the dialog open.
    void networkConfirmationGoesToTheCaller() {
        QuietStartDialog dialog(StartMode::NewPlayer, std::nullopt);
        dialog.showNetworkSection({true, "10.0.0.7", 25666, 1}, {});
        int confirmed = 0;
        // Once a callback is set, passing the checks calls it instead of finishing the dialog.
        dialog.networkConfirmed = [&] { ++confirmed; };
        dialog.nameField()->setText("Ann");
        // An empty port is refused, so the callback must not run yet.
        dialog.portField()->setText("");
        dialog.confirm();
        QCOMPARE(confirmed, 0); // refused first
        dialog.portField()->setText("26001");
        dialog.confirm();
        QCOMPARE(confirmed, 1);
        QCOMPARE(dialog.result(), int(QDialog::Rejected)); // still open
        // The values are readable while the dialog stays open, for the caller that received the
        // confirmation.
        QCOMPARE(dialog.networkStart().port, 26001);
    }

    // The machine's addresses, then the address the service echoes (only when its answer is an address),
    // then the loopback address with its hint.
    void addressList_data() {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("echo");
        QTest::addColumn<QString>("shown");
        // The trailing CR LF is dropped, and the bare address is shown.
        QTest::newRow("an address") << 200 << QByteArray("203.0.113.9\r\n") << "203.0.113.9";
        QTest::newRow("not an address") << 200 << QByteArray("<html>busy</html>") << "";
        // A server error shows nothing, even when the body holds a valid address.
        QTest::newRow("server error") << 500 << QByteArray("203.0.113.9") << "";
    }
    void addressList() {
        QFETCH(int, status);
        QFETCH(QByteArray, echo);
        QFETCH(QString, shown);
        vexlar::test::RecordingServer server;
        server.answer("/get_ip.php", {{status, echo, -1}});
        // Points the address service at the local recording server; it is set before the dialog is
        // built and asks for the address.
        qputenv(service::kServiceVariable, server.base().toString().toUtf8());
        QuietStartDialog dialog(StartMode::NewPlayer, std::nullopt);
        // The host starts with no remembered address and two machine addresses.
        dialog.showNetworkSection({true, "", 25666, 1}, {"192.168.1.5", "10.0.0.3"});
        // Fills the rows: entries 0 and 1 are the machine's addresses, entry 2 is kept for the
        // echoed one, entry 3 is the loopback, and entry 4 is left blank.
        dialog.listAddresses();
        QCOMPARE(dialog.addressShown(0)->text(), QString("192.168.1.5"));
        QCOMPARE(dialog.addressShown(1)->text(), QString("10.0.0.3"));
        // The machine's addresses and the loopback are filled at once, before any answer arrives.
        QCOMPARE(dialog.addressShown(3)->text(), QString("127.0.0.1"));
        QCOMPARE(dialog.addressShown(3)->toolTip(), QString("Loop"));
        auto* network = dialog.findChild<QNetworkAccessManager*>();
        QVERIFY(network);
        // The spy can be attached after the request is sent, because finished is delivered through
        // the event loop, which has not run yet.
        QSignalSpy answered(network, &QNetworkAccessManager::finished);
        // Waits up to ten seconds for the reply.
        QVERIFY(answered.wait(10000));
        // Exactly one request is sent, and it goes to the echo path.
        QCOMPARE(server.requests.size(), 1);
        QCOMPARE(server.requests.first().path, QByteArray("/get_ip.php"));
        QCOMPARE(dialog.addressShown(2)->text(), shown);
        // The entry after the loopback stays empty.
        QVERIFY(dialog.addressShown(4)->text().isEmpty());
        // Removes the variable so later tests do not reach the recording server.
        qunsetenv(service::kServiceVariable);
    }
};

VEXLAR_REGISTER_TEST(TestStartDialog)
#include "test_start_dialog.moc"

// The account windows as a person uses them: typing the fields lights the lamps and enables the buttons,
// an account is created through the window against the real service on 127.0.0.1 while the window stays
// live, and a photo that is not a JPEG picture is refused before anything is sent.
#include "i18n/phrase_rows.h"
#include "i18n/phrases.h"
#include "net/club/club_account.h"
#include "net/club/ui/account_window.h"
#include "net/club/ui/details_window.h"
#include "net/club/user_file.h"
#include "no_service.h"
#include "presentation/skinned_button.h"
#include "service_fixture.h"
#include "test_registry.h"

#include <QApplication>
#include <QCheckBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

using namespace vexlar;
using namespace vexlar::club;
using namespace vexlar::test;

namespace {

void type(club::TFAcc1& window, const char* field, const QString& text) {
    auto* edit = window.findChild<QLineEdit*>(QLatin1String(field));
    QVERIFY(edit);
    edit->setText(text);
}

QString lampOf(club::TFAcc1& window, const char* field) {
    // The lamp stands in the field's row, two columns to its right; its tooltip names the picture.
    auto* edit = window.findChild<QLineEdit*>(QLatin1String(field));
    for (QLabel* label : window.findChildren<QLabel*>())
        if (!label->toolTip().isEmpty() && label->parentWidget() == edit->parentWidget() &&
            std::abs(label->geometry().center().y() - edit->geometry().center().y()) < edit->height() / 2)
            return label->toolTip();
    return {};
}

} // namespace

class TestAccountWindow : public QObject {
    Q_OBJECT

private slots:
    void buttonsFollowTheFields_data() {
        QTest::addColumn<QString>("nick");
        QTest::addColumn<QString>("password");
        QTest::addColumn<QString>("city");
        QTest::addColumn<QString>("email");
        QTest::addColumn<bool>("create");
        QTest::addColumn<bool>("logIn");
        QTest::addColumn<QString>("cityLamp");
        QTest::newRow("all valid") << "Ann"
                                   << "secret"
                                   << "Paris"
                                   << "a@b" << true << true << "LampG24";
        QTest::newRow("Cyrillic city")
            << "Ann"
            << "secret" << QStringLiteral("Орёл") << "a@b" << true << true << "LampY24";
        QTest::newRow("one-letter nick") << "A"
                                         << "secret"
                                         << "Paris"
                                         << "a@b" << false << false << "LampG24";
        QTest::newRow("Cyrillic nick") << QStringLiteral("Аня") << "secret"
                                       << "Paris"
                                       << "a@b" << false << false << "LampG24";
        QTest::newRow("e-mail ends with @") << "Ann"
                                            << "secret"
                                            << "Paris"
                                            << "ab@" << false << true << "LampG24";
    }
    void buttonsFollowTheFields() {
        QFETCH(QString, nick);
        QFETCH(QString, password);
        QFETCH(QString, city);
        QFETCH(QString, email);
        service::ServiceClient client(QUrl(QString::fromLatin1(closedServiceAddress())));
        QTemporaryDir dir;
        ClubAccount account(client, userFilePath(dir.path()));
        TFAcc1 window(account);
        window.show();
        QTRY_VERIFY(!account.busy()); // the top ten and the club's size could not be read
        type(window, "Edit1", nick);
        type(window, "Edit2", password);
        type(window, "Edit4", city);
        type(window, "Edit5", email);
        QTEST(window.createButton()->isEnabled(), "create");
        QTEST(window.logInButton()->isEnabled(), "logIn");
        QTEST(lampOf(window, "Edit4"), "cityLamp");
    }

    // A person creates an account through the window: the buttons rest while the service answers, the
    // window tells him the account exists, and the log-in button turns into log-out.
    void createAccountThroughTheWindow() {
        QTemporaryDir data;
        ServiceFixture s;
        QVERIFY(s.start(service::sqliteIn(data.path()), data.path()));
        service::ServiceClient client(s.base());
        ClubAccount account(client, userFilePath(data.path()));
        TFAcc1 window(account);
        window.show();
        QTRY_VERIFY(!account.busy());
        type(window, "Edit1", "Ann");
        type(window, "Edit2", "secret1");
        type(window, "Edit4", "Paris");
        type(window, "Edit5", "ann@mail.fr");
        window.playGlobalRating()->setChecked(true);
        QVERIFY(window.createButton()->isEnabled());
        window.createButton()->click();
        QVERIFY(!window.createButton()->isEnabled()); // while the service answers
        QVERIFY(!window.logInButton()->isEnabled());
        QTRY_COMPARE(account.state(), AccountState::PlayingForRating);
        QTRY_VERIFY(!account.busy());
        QCOMPARE(window.logInButton()->text(), Phrase(phrase_row::logOut));
        QVERIFY(window.logInButton()->isEnabled());
        QVERIFY(!QApplication::overrideCursor());
        auto* box = window.findChild<QMessageBox*>(QStringLiteral("AccountMessage"));
        QVERIFY(box);
        QCOMPARE(box->text(), Phrase(phrase_row::accountCreated));
    }

    void photoThatIsNotJpegIsRefused() {
        service::ServiceClient client(QUrl(QString::fromLatin1(closedServiceAddress())));
        QTemporaryDir dir;
        ClubAccount account(client, userFilePath(dir.path()));
        TFAcc2 details(account);
        QSignalSpy messages(&details, &TFAcc2::messageWanted);
        const QString png = dir.filePath("face.jpg"); // a PNG under a JPEG's name
        QImage face(32, 32, QImage::Format_RGB32);
        face.fill(Qt::red);
        QVERIFY(face.save(png, "PNG"));
        QVERIFY(!details.uploadPhotoFile(png));
        QCOMPARE(messages.size(), 1);
        QCOMPARE(messages.first().first().toString(), Phrase(phrase_row::notJpeg));
        QCOMPARE(client.pendingRequests(), 0);
    }
};

VEXLAR_REGISTER_TEST(TestAccountWindow)
#include "test_account_window.moc"

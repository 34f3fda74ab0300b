// Two main windows at a LAN table over TCP on 127.0.0.1, as two people meet it: both go through the start
// dialog's network section and the wait window; the host's Ok begins the game on both; a chat line typed on
// one appears on the other in the writer's colour; the code typed on the send button shows two hands; and
// Cancel in the wait window closes the table while the start dialog stays open.
#include "app/main_window.h"
#include "free_port.h"
#include "settings/game_folders.h"
#include "settings/ui/start_dialog.h"
#include "table_ui/wait_window.h"
#include "test_registry.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

using namespace vexlar;
using vexlar::test::freePort;

namespace {

// A program's window with LAN mode on in its options.
struct LanWindow {
    QTemporaryDir dir;
    GameFolders folders{dir.filePath("game")};
    std::unique_ptr<TForm1> window;

    explicit LanWindow(quint16 port) {
        if (!folders.prepareFirstStart(false))
            qFatal("cannot prepare the game folder");
        Options options = defaultOptions();
        options.general.lanMode = true;
        options.lanPort = port;
        options.lanAddress = "127.0.0.1";
        if (!WriteOptions(folders.optionsFile(), options))
            qFatal("cannot write the options");
        LaunchOptions launch;
        launch.windowSize = 1;
        launch.language = 0;
        launch.fast = true;
        window = std::make_unique<TForm1>(folders, launch);
        window->confirm = [](const QString&) { return true; };
        window->show();
        if (!window->startUp())
            qFatal("the window did not start");
        window->endSplash();
    }

    // The new-player start dialog, filled in and confirmed; returns it (it stays open while the table
    // gathers).
    TFormPassword* confirmStart(const QString& name, bool host) {
        window->startGame(0);
        auto* dialog = window->findChild<TFormPassword*>();
        if (!dialog)
            return nullptr;
        dialog->nameField()->setText(name);
        dialog->chooseHost(host);
        dialog->confirm();
        return dialog;
    }
};

} // namespace

class TestMainWindowLan : public QObject {
    Q_OBJECT

private slots:
    void twoPeopleMeetAndChat() {
        const quint16 port = freePort();
        LanWindow host(port);
        LanWindow client(port);

        QPointer<TFormPassword> hostDialog = host.confirmStart("Ann", true);
        QVERIFY(hostDialog);
        QVERIFY(host.window->tableShared());
        auto* hostWait = hostDialog->findChild<TFormWait*>();
        QVERIFY(hostWait);
        QVERIFY(!hostWait->okButton()->isEnabled());

        QPointer<TFormPassword> clientDialog = client.confirmStart("Bob", false);
        QVERIFY(clientDialog);
        // Seated: the client's dialogs close and its table waits for the host's first deal.
        QTRY_VERIFY(!clientDialog || !clientDialog->isVisible());
        QCOMPARE(client.window->currentScreen(), TForm1::Screen::Table);
        QCOMPARE(client.window->ownNetSeat(), 2);
        QVERIFY(!client.window->chatField()->isEnabled());
        QTRY_VERIFY(hostWait->okButton()->isEnabled());
        QVERIFY(hostWait->isLineShown(2));

        hostWait->okButton()->click();
        QTRY_VERIFY(!hostDialog || !hostDialog->isVisible());
        QCOMPARE(host.window->currentScreen(), TForm1::Screen::Table);
        QTRY_VERIFY(client.window->chatField()->isEnabled()); // the first deal arrived
        const TableState& atHost = host.window->engine().state();
        const TableState& atClient = client.window->engine().state();
        QCOMPARE(atClient.dealNo, 1);
        // The host sits at the client's seat 2, the client at the host's seat 2; both see the same cards.
        QCOMPARE(atClient.seatNames[2], std::string("Ann "));
        QCOMPARE(atHost.seatNames[2], std::string("Bob "));
        QCOMPARE(atClient.hands[2].cards(), atHost.hands[kPersonSeat].cards());
        QCOMPARE(atClient.hands[kPersonSeat].cards(), atHost.hands[2].cards());

        // The client's chat line, sent with Enter, reaches the host in navy; the host's own in maroon.
        QTest::keyClicks(client.window->chatField(), "hello there, all of you");
        QCOMPARE(client.window->chatField()->text(), QString("hello there, al")); // 15 characters
        QTest::keyClick(client.window->chatField(), Qt::Key_Return);
        QVERIFY(client.window->chatField()->text().isEmpty());
        QTRY_VERIFY(host.window->chat().lines()[0].text.startsWith("hello"));
        QCOMPARE(host.window->chat().lines()[0].colour, QColor(0, 0, 128));
        QCOMPARE(client.window->chat().lines()[0].text, host.window->chat().lines()[0].text);
        host.window->chatField()->setText("hi Bob");
        host.window->chatSendButton()->click();
        QCOMPARE(host.window->chat().lines()[1].text, QString("hi Bob"));
        QTRY_COMPARE(client.window->chat().lines()[1].text, QString("hi Bob"));
        QCOMPARE(client.window->chat().lines()[1].colour, QColor(128, 0, 0));

        // The number typed on the send button shows the hands of seats 1 and 2, and hides them again.
        QWidget* send = host.window->chatSendButton();
        send->setFocus();
        QTest::keyClicks(send, "38517");
        QVERIFY(host.window->handsShown());
        QTest::keyClicks(send, "38517");
        QVERIFY(!host.window->handsShown());

        // The host leaves: the client is told and goes back to the menu.
        host.window->quitToMenu();
        QCOMPARE(host.window->currentScreen(), TForm1::Screen::Menu);
        QTRY_COMPARE(client.window->currentScreen(), TForm1::Screen::Menu);
        QVERIFY(!client.window->tableShared());
        QVERIFY(!client.window->engine().state().gameActive);
    }

    void cancelInTheWaitWindowClosesTheTable() {
        const quint16 port = freePort();
        LanWindow host(port);
        QPointer<TFormPassword> dialog = host.confirmStart("Ann", true);
        QVERIFY(dialog);
        auto* wait = dialog->findChild<TFormWait*>();
        QVERIFY(wait);
        wait->cancelButton()->click();
        QVERIFY(!host.window->tableShared());
        QVERIFY(dialog->isVisible()); // the start dialog stays
        QCOMPARE(host.window->currentScreen(), TForm1::Screen::Menu);
        // The port is free again: the table can be opened anew.
        dialog->confirm();
        QVERIFY(host.window->tableShared());
        QVERIFY(dialog->findChild<TFormWait*>());
    }
};

VEXLAR_REGISTER_TEST(TestMainWindowLan)
#include "test_main_window_lan.moc"

// The main menu's live news in the real window against the real game service: the sirens for news and an
// unseen chat message, the service dial in the large windows, the chat from its siren and by itself during a
// game, and the news page handed to the browser.

#include "app/main_window.h"
#include "net/news/service_dial.h"
#include "net/news/ui/chat_window.h"
#include "net/news/ui/menu_widgets.h"
#include "net/service/service_address.h"
#include "service_fixture.h"
#include "settings/game_folders.h"
#include "test_registry.h"

#include <QTemporaryDir>
#include <QTest>

using namespace vexlar;
using namespace vexlar::test;

namespace {

constexpr int kSettleMs = 60000;

// Pictures for a person to look at, when VEXLAR4_TEST_PICTURES names a folder.
void keepPicture(QWidget& w, const QString& name) {
    const QString dir = qEnvironmentVariable("VEXLAR4_TEST_PICTURES");
    if (!dir.isEmpty())
        w.grab().save(dir + QLatin1Char('/') + name + QStringLiteral(".png"));
}

} // namespace

class TestMainWindowNews : public QObject {
    Q_OBJECT

private slots:
    void sirensDialAndChat_data() {
        QTest::addColumn<int>("size");
        QTest::addColumn<int>("language");
        QTest::newRow("size 4, English") << 4 << int(lang::English);
        QTest::newRow("size 1, Russian") << 1 << int(lang::Russian);
    }
    void sirensDialAndChat() {
        QFETCH(int, size);
        QFETCH(int, language);
        QTemporaryDir dir;
        ServiceFixture service;
        QVERIFY(QDir().mkpath(dir.filePath("service")));
        QVERIFY(service.start(service::sqliteIn(dir.filePath("service")), dir.filePath("service"),
                              ServiceFixture::Locator::Real));
        qputenv(service::kServiceVariable, service.base().toString().toLatin1());
        QVERIFY(service::setNewsNumber(service.storage(), 3));
        for (int k = 1; k <= 2; ++k)
            QCOMPARE(service.world(chatLine(k)), "$" + QByteArray::number(k) + "*");

        const GameFolders folders(dir.filePath("game"));
        QVERIFY(folders.prepareFirstStart(false));
        LaunchOptions launch;
        launch.seed = 7;
        launch.windowSize = size;
        launch.language = language;
        launch.fast = true;
        TForm1 window(folders, launch);
        QList<QUrl> opened;
        window.openInBrowser = [&](const QUrl& url) {
            opened << url;
            return true;
        };
        window.show();
        QVERIFY(window.startUp());
        window.endSplash();

        // The chat file starts at message 1: message 2 is new. The news file is missing: news 3 is new.
        QTRY_VERIFY_WITH_TIMEOUT(window.newsSiren()->isVisible() && window.chatSiren()->isVisible(),
                                 kSettleMs);
        QCOMPARE(window.newsSiren()->toolTip(), QStringLiteral("Qiv News!"));
        QCOMPARE(window.chatSiren()->toolTip(), QStringLiteral("Qiv Chat!"));
        // The dial stands only in the large windows.
        QCOMPARE(window.serviceDialView()->isVisible(), size == 4);
        if (size == 4) {
            QTRY_VERIFY_WITH_TIMEOUT(!window.serviceDial().waiting(), kSettleMs);
            QVERIFY(!window.serviceDialView()->toolTip().isEmpty());
            QCOMPARE(window.serviceDialView()->geometry().topLeft(), window.menu().serviceDial.topLeft());
        }
        keepPicture(window, QStringLiteral("menu-%1-%2").arg(size).arg(language));

        // The news siren hands the news page to the browser and goes.
        QTest::mouseClick(window.newsSiren(), Qt::LeftButton);
        QCOMPARE(opened, QList<QUrl>{service.base().resolved(QUrl("/news/"))});
        QVERIFY(!window.newsSiren()->isVisible());
        QCOMPARE(window.liveNews().newsLatest(), 3);
        QVERIFY(!window.liveNews().newsNews());

        // The chat siren opens the chat; closing it clears the siren for good.
        QTest::mouseClick(window.chatSiren(), Qt::LeftButton);
        QVERIFY(window.chatWindow());
        QVERIFY(!window.chatSiren()->isVisible());
        QTRY_VERIFY_WITH_TIMEOUT(window.chatWindow()->messages(), kSettleMs);
        QVERIFY(window.chatWindow()->markedNew(0));
        QVERIFY(!window.chatWindow()->markedNew(1));
        keepPicture(*window.chatWindow(), QStringLiteral("chat-%1-%2").arg(size).arg(language));
        window.chatWindow()->close();
        QTRY_VERIFY(!window.chatWindow());
        QVERIFY(!window.liveNews().chatNews());
        QCOMPARE(window.liveNews().chatSeen(), 2);

        // During a game, with "open on a new message" on, the next chat check opens the chat by itself.
        window.liveNews().setChatOpenOnNew(true);
        QVERIFY(window.liveNews().writeChatFile());
        window.startGameAs({0, PlayerEntry{"Eve", 0, 0, 0, {}}});
        QVERIFY(!window.serviceDialView()->isVisible());
        QCOMPARE(service.world(chatLine(3)), QByteArray("$3*"));
        window.liveNewsTimer().start(1);
        QTRY_VERIFY_WITH_TIMEOUT(window.chatWindow(), kSettleMs);
        window.chatWindow()->close();
        qunsetenv(service::kServiceVariable);
    }
};

VEXLAR_REGISTER_TEST(TestMainWindowNews)
#include "test_main_window_news.moc"

// The chat window, the chat and news checks and the service dial against the real game service on 127.0.0.1
// with a fresh SQLite database for every test.

#include "i18n/phrase_rows.h"
#include "i18n/phrases.h"
#include "net/news/live_news.h"
#include "net/news/service_dial.h"
#include "net/news/ui/chat_window.h"
#include "net/news/ui/news_pictures.h"
#include "net/service/service_client.h"
#include "no_service.h"
#include "pack_fixture.h"
#include "presentation/side_window.h"
#include "service_fixture.h"
#include "settings/options.h"
#include "settings/text_file.h"
#include "test_registry.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

using namespace vexlar;
using namespace vexlar::news;
using namespace vexlar::service;
using namespace vexlar::test;

namespace {

constexpr int kSettleMs = 60000;

} // namespace

class NewsWithServiceTest : public QObject {
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> m_data;
    std::unique_ptr<ServiceFixture> m_service;
    std::unique_ptr<ServiceClient> m_client;
    std::unique_ptr<LiveNews> m_news;
    Options m_options;

    QList<QByteArray> chatFileLines() const {
        return readLines(m_news->chatFilePath()).value_or(QList<QByteArray>{});
    }

    // A chat window whose first read has arrived.
    std::unique_ptr<TFormChat> openChat() {
        auto window = std::make_unique<TFormChat>(*m_client, *m_news, m_options);
        window->show();
        [&] { QTRY_VERIFY_WITH_TIMEOUT(!window->reading(), kSettleMs); }();
        return window;
    }

private slots:
    void init() {
        m_data = std::make_unique<QTemporaryDir>();
        m_service = std::make_unique<ServiceFixture>();
        QVERIFY(m_service->start(sqliteIn(m_data->path()), m_data->path()));
        m_client = std::make_unique<ServiceClient>(m_service->base());
        m_news = std::make_unique<LiveNews>(*m_client, m_data->path());
        m_options = Options{};
    }
    void cleanup() {
        setSideWindowDesign({});
        m_news.reset();
        m_client.reset();
        m_service.reset();
        m_data.reset();
    }

    // Two messages sent from the window come back numbered 1 and 2, newest first, with blanks where the
    // message had a blank and a question mark; the player has seen his own messages.
    void twoMessagesNumberedInOrder() {
        auto chat = openChat();
        QVERIFY(chat->messages());
        QVERIFY(chat->edit()->isEnabled());
        QTest::keyClicks(chat->edit(), "two words?");
        QTest::keyClick(chat->edit(), Qt::Key_Return);
        QTRY_VERIFY_WITH_TIMEOUT(!chat->reading() && chat->messages() && (*chat->messages())[0].Score == 1,
                                 kSettleMs);
        QVERIFY(chat->edit()->text().isEmpty());
        QVERIFY(!chat->edit()->isEnabled()); // until the timer's next tick
        QCOMPARE((*chat->messages())[0].R10, QStringLiteral("two_words_"));
        QCOMPARE(chat->messageText(0), QStringLiteral("two words "));
        QVERIFY(chat->headerText(0).startsWith(QStringLiteral("Moscow : ")));
        QVERIFY(chat->headerText(0).endsWith(QStringLiteral(" 5.7f : Incognito")));
        QVERIFY(!chat->headerText(0).contains(u'_'));

        chat->Timer1Timer();
        QVERIFY(chat->edit()->isEnabled());
        QVERIFY(chat->refreshPicture()->isVisibleTo(chat.get()));
        QTest::keyClicks(chat->edit(), "second one");
        chat->sendButton()->click();
        QTRY_VERIFY_WITH_TIMEOUT(!chat->reading() && (*chat->messages())[0].Score == 2, kSettleMs);
        QCOMPARE((*chat->messages())[1].Score, 1);
        QCOMPARE(chat->messageText(0), QStringLiteral("second one"));
        QCOMPARE(chat->messageText(1), QStringLiteral("two words "));
        QCOMPARE((*chat->messages())[2].Nick, QStringLiteral("#"));
        QCOMPARE(m_news->chatSeen(), 2);
        QCOMPARE(m_news->chatLatest(), 2);
        QVERIFY(!chat->markedNew(0) && !chat->markedNew(1));
        QCOMPARE(chatFileLines().value(0), QByteArray("2"));
    }

    // Seen 40, newest 42: the check finds news, 41 and 42 carry the mark, closing the window makes 42 seen.
    void newMarksAndClosing() {
        for (int k = 1; k <= 42; ++k)
            QCOMPARE(m_service->world(chatLine(k)), "$" + QByteArray::number(k) + "*");
        QVERIFY(writeChatFile(m_news->chatFilePath(), {40, false, true}));
        m_news->CheckChat();
        QTRY_VERIFY_WITH_TIMEOUT(!m_news->chatCheckRunning(), kSettleMs);
        QCOMPARE(m_news->chatLatest(), 42);
        QCOMPARE(m_news->chatSeen(), 40);
        QVERIFY(m_news->chatNews());
        QVERIFY(m_news->chatOpenOnNew());

        auto chat = openChat();
        QCOMPARE((*chat->messages())[0].Score, 42);
        QVERIFY(chat->markedNew(0));
        QVERIFY(chat->markedNew(1));
        QVERIFY(!chat->markedNew(2));
        QCOMPARE(chat->messageText(2), QStringLiteral("message 40"));
        chat->close();
        QCOMPARE(m_news->chatSeen(), 42);
    }

    // The mark beside an unseen message is the window-graphics pack's "GNew" when the design's folders hold
    // the pack, the program's own without it.
    void newMarkFromThePack_data() {
        QTest::addColumn<bool>("withPack");
        QTest::newRow("pack") << true;
        QTest::newRow("no pack") << false;
    }
    void newMarkFromThePack() {
        QFETCH(bool, withPack);
        const QRgb packColour = fixtureColour(20, 1);
        QTemporaryDir packDir;
        if (withPack) {
            PackFixture pack(packs::Pack::WindowGraphics);
            pack.addPng(QLatin1String(packs::kNewMark), flatPicture(kNewMarkSize, packColour));
            QCOMPARE(pack.writeTo(packDir.path()), QString());
        }
        setSideWindowDesign({true, 2, true, packs::PackLocator({packDir.path()})});
        QCOMPARE(m_service->world(chatLine(1)), QByteArray("$1*"));
        QVERIFY(writeChatFile(m_news->chatFilePath(), {0, false, true}));
        auto chat = openChat();
        QVERIFY(chat->markedNew(0));
        const QImage sheet = chat->sheet()->grab().toImage();
        // The middle of the mark beside the message's first line.
        const QPoint mark(chat->sheet()->width() - 6 - kNewMarkSize.width() / 2,
                          chat->bandOf(0) * TFormChat::kBandHeight + 4 + kNewMarkSize.height() / 2);
        QCOMPARE(sheet.pixel(mark) == packColour, withPack);
    }

    // A window closed before its answer arrived: the answer changes nothing.
    void answerAfterClosing() {
        QCOMPARE(m_service->world(chatLine(1)), QByteArray("$1*"));
        auto chat = std::make_unique<TFormChat>(*m_client, *m_news, m_options);
        QVERIFY(chat->reading());
        chat.reset();
        QTRY_VERIFY_WITH_TIMEOUT(m_client->pendingRequests() == 0, kSettleMs);
        QCOMPARE(m_news->chatLatest(), 0);
    }

    // The order box turns the bands over, is written to the file and waits for the next tick.
    void newestAtBottom() {
        QCOMPARE(m_service->world(chatLine(1)), QByteArray("$1*"));
        auto chat = openChat();
        QCOMPARE(chat->bandOf(0), 0);
        chat->newestAtBottomBox()->click();
        QCOMPARE(chat->bandOf(0), TFormChat::kLines - 1);
        QVERIFY(!chat->newestAtBottomBox()->isEnabled());
        QCOMPARE(chatFileLines().value(1), QByteArray("1"));
        chat->openOnNewBox()->click();
        QCOMPARE(chatFileLines().value(2), QByteArray("1"));
        chat->Timer1Timer();
        QVERIFY(chat->newestAtBottomBox()->isEnabled());
    }

    // A paused chat refuses the message: the box says so and the text stays for another try.
    void sendRefused() {
        QVERIFY(setPause(m_service->storage(), true, true));
        auto chat = openChat();
        QTest::keyClicks(chat->edit(), "hello");
        chat->sendButton()->click();
        QTRY_VERIFY_WITH_TIMEOUT(chat->errorBox(), kSettleMs);
        QCOMPARE(chat->edit()->text(), QStringLiteral("hello"));
        QVERIFY(chat->sendButton()->isEnabled());
    }

    // Without a service the window says "No Connect" and the check counts the newest message as 0.
    void noService() {
        m_client = std::make_unique<ServiceClient>(QUrl(QString::fromLatin1(closedServiceAddress())));
        m_news = std::make_unique<LiveNews>(*m_client, m_data->path());
        auto chat = openChat();
        QVERIFY(chat->readFailed());
        QVERIFY(!chat->messages());
        m_news->CheckChat();
        QTRY_VERIFY_WITH_TIMEOUT(!m_news->chatCheckRunning(), kSettleMs);
        QCOMPARE(m_news->chatLatest(), 0);
        QVERIFY(!m_news->chatNews());
    }

    // The news number on the page against the news file: news until the player opens them.
    void newsCheck() {
        QVERIFY(setNewsNumber(m_service->storage(), 7));
        m_news->CheckNews();
        QTRY_VERIFY_WITH_TIMEOUT(!m_news->newsCheckRunning(), kSettleMs);
        QCOMPARE(m_news->newsLatest(), 7);
        QVERIFY(m_news->newsNews());
        m_news->newsOpened();
        QVERIFY(!m_news->newsNews());
        QCOMPARE(readNewsFile(m_news->newsFilePath()), 7);
        m_news->CheckNews();
        QTRY_VERIFY_WITH_TIMEOUT(!m_news->newsCheckRunning(), kSettleMs);
        QVERIFY(!m_news->newsNews());
    }

    // The dial: mode 1 from the statistics (300 won, 100 lost: 25), mode 6 without an account shows the
    // member count, an empty table names nobody, a late answer for a mode left behind changes nothing.
    void dial() {
        std::array<int, 12> game{};
        game[2] = 300;
        game[3] = 100;
        bool reported = false;
        m_client->ReportGame(game, [&](bool ok) { reported = ok; });
        QTRY_VERIFY_WITH_TIMEOUT(m_client->pendingRequests() == 0, kSettleMs);
        QVERIFY(reported);

        ServiceDial dial(*m_client);
        dial.show(0);
        QCOMPARE(dial.mode(), 1);
        QCOMPARE(dial.value(), QStringLiteral("00"));
        QTRY_VERIFY_WITH_TIMEOUT(!dial.waiting(), kSettleMs);
        QCOMPARE(dial.value(), QStringLiteral("25"));
        QCOMPARE(dial.label(), QStringLiteral("IQ"));
        QCOMPARE(dial.hint(), Phrase(phrase_row::dynamicIq));

        dial.show(5); // mode 6, nobody logged in
        QCOMPARE(dial.mode(), 7);
        QTRY_VERIFY_WITH_TIMEOUT(!dial.waiting(), kSettleMs);
        QCOMPARE(dial.value(), QStringLiteral("0"));

        QList<std::pair<int, QString>> shown;
        connect(&dial, &ServiceDial::changed, this, [&] { shown.append({dial.mode(), dial.value()}); });
        dial.show(0);
        dial.show(2); // the statistics' answer comes first and is dropped
        QTRY_VERIFY_WITH_TIMEOUT(!dial.waiting() && m_client->pendingRequests() == 0, kSettleMs);
        QCOMPARE(dial.mode(), 3);
        QCOMPARE(dial.value(), QStringLiteral("0"));
        QCOMPARE(dial.hint(), Phrase(phrase_row::bestWindowsPlayer) + Phrase(phrase_row::no));
        for (const auto& [mode, value] : shown)
            QVERIFY2(mode != 3 || value != u"25", "mode 1's late answer reached mode 3");

        // At second 01 of a new minute the dial turns, once.
        dial.tick(3, 0);
        QCOMPARE(dial.mode(), 3);
        dial.tick(3, 1);
        QCOMPARE(dial.mode(), 4);
        QTRY_VERIFY_WITH_TIMEOUT(!dial.waiting(), kSettleMs);
        dial.tick(3, 1);
        QVERIFY(!dial.waiting());
    }

    void dialWithoutService_data() {
        QTest::addColumn<int>("minute");
        QTest::addColumn<QString>("hint");
        QTest::newRow("mode 1") << 0 << Phrase(phrase_row::dynamicIq) + ": NO CONNECT";
        QTest::newRow("mode 3") << 2 << Phrase(phrase_row::bestWindowsPlayer) + "NO CONNECT";
        QTest::newRow("mode 7") << 6 << Phrase(phrase_row::clubMembers) + " NO CONNECT";
    }
    void dialWithoutService() {
        QFETCH(int, minute);
        QFETCH(QString, hint);
        ServiceClient client(QUrl(QString::fromLatin1(closedServiceAddress())));
        ServiceDial dial(client);
        dial.show(minute);
        QTRY_VERIFY_WITH_TIMEOUT(!dial.waiting(), kSettleMs);
        QCOMPARE(dial.value(), QStringLiteral("00"));
        QCOMPARE(dial.hint(), hint);
    }
};

VEXLAR_REGISTER_TEST(NewsWithServiceTest)

#include "test_news_with_service.moc"

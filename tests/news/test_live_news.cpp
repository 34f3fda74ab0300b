// The live news' rules without a service: the chat text both ways, the chat and news files, the indicator
// timing on the calendar's ticks and the dial's values.

#include "net/news/chat_text.h"
#include "net/news/live_news.h"
#include "net/news/news_files.h"
#include "net/news/service_dial.h"
#include "test_registry.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace vexlar::news;

namespace {

void writeRaw(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

} // namespace

class LiveNewsRulesTest : public QObject {
    Q_OBJECT

private slots:
    void chatTextBothWays_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("sent");
        QTest::addColumn<QString>("shown");
        QTest::newRow("blank and question mark") << "two words?"
                                                 << "two_words_"
                                                 << "two words ";
        QTest::newRow("chat signs kept") << "Hi!(me),-.@x"
                                         << "Hi!(me),-.@x"
                                         << "Hi!(me),-.@x";
        QTest::newRow("Cyrillic kept") << "Ёлка и ёж"
                                       << "Ёлка_и_ёж"
                                       << "Ёлка и ёж";
        QTest::newRow("underscore shown as a blank") << "a_b"
                                                     << "a_b"
                                                     << "a b";
        QTest::newRow("other letters") << "Grüße: 5%"
                                       << "Gr__e__5_"
                                       << "Gr  e  5 ";
        QTest::newRow("one sign beyond the first plane") << u"ok\U0001F600"_qs << "ok_"
                                                         << "ok ";
    }
    void chatTextBothWays() {
        QFETCH(QString, typed);
        QFETCH(QString, sent);
        QFETCH(QString, shown);
        QCOMPARE(chatTextToSend(typed), sent);
        QCOMPARE(chatTextShown(chatTextToSend(typed)), shown);
    }

    // R9: time, date and title, with the time's colons (and the title's blanks) as "_".
    void chatStampIsChatCharactersOnly() {
        const QDateTime at(QDate(2026, 12, 13), QTime(9, 5, 7));
        QCOMPARE(chatStamp(at, u"Vexlar-Quartet"), QStringLiteral("09_05_07_13.12.2026_Vexlar-Quartet"));
        QCOMPARE(chatStamp(at, u"Векслар Квартет"), QStringLiteral("09_05_07_13.12.2026_Векслар_Квартет"));
    }

    // A missing chat file is created with "1", "0", "0"; what is written is read back; a damaged number
    // counts as 0 and the options keep their lines.
    void chatFile() {
        QTemporaryDir dir;
        const QString path = QDir(dir.path()).filePath(kChatFileName);
        ChatFile fresh = readChatFile(path);
        QCOMPARE(fresh.seen, 1);
        QVERIFY(!fresh.newestAtBottom && !fresh.openOnNew);
        QVERIFY(QFile::exists(path));

        QVERIFY(writeChatFile(path, {42, true, false}));
        QFile f(path);
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(f.readAll(), QByteArray("42\r\n1\r\n0\r\n"));
        f.close();
        const ChatFile back = readChatFile(path);
        QCOMPARE(back.seen, 42);
        QVERIFY(back.newestAtBottom && !back.openOnNew);

        writeRaw(path, "4x2\r\n0\r\n1\r\n");
        const ChatFile damaged = readChatFile(path);
        QCOMPARE(damaged.seen, 0);
        QVERIFY(!damaged.newestAtBottom && damaged.openOnNew);
    }

    void newsFile_data() {
        QTest::addColumn<QByteArray>("content"); // empty: no file
        QTest::addColumn<int>("number");
        QTest::newRow("missing") << QByteArray() << 0;
        QTest::newRow("a number") << QByteArray("17\r\n") << 17;
        QTest::newRow("not a number") << QByteArray("seventeen\r\n") << 0;
        QTest::newRow("negative") << QByteArray("-3\r\n") << 0;
        QTest::newRow("beyond 32 bits") << QByteArray("99999999999\r\n") << 0;
    }
    void newsFile() {
        QFETCH(QByteArray, content);
        QFETCH(int, number);
        QTemporaryDir dir;
        const QString path = QDir(dir.path()).filePath(kNewsFileName);
        if (!content.isEmpty())
            writeRaw(path, content);
        QCOMPARE(readNewsFile(path), number);
        QVERIFY(writeNewsFile(path, 23));
        QCOMPARE(readNewsFile(path), 23);
    }

    void newMessageRule() {
        // Seen 40, newest 42: 41 and 42 are new, 40 and older are not.
        QVERIFY(!isNewMessage(39, 40));
        QVERIFY(!isNewMessage(40, 40));
        QVERIFY(isNewMessage(41, 40));
        QVERIFY(isNewMessage(42, 40));
    }

    // Over 270 ticks (45 minutes): the news every third tick only while the menu is shown and nothing waits,
    // the chat every ninetieth while no message waits, in the menu or not.
    void indicatorTiming_data() {
        QTest::addColumn<bool>("menu");
        QTest::addColumn<bool>("newsWaiting");
        QTest::addColumn<bool>("chatWaiting");
        QTest::addColumn<int>("newsChecks");
        QTest::addColumn<int>("chatChecks");
        QTest::newRow("menu, nothing waiting") << true << false << false << 90 << 3;
        QTest::newRow("in a game") << false << false << false << 0 << 3;
        QTest::newRow("news waiting") << true << true << false << 0 << 3;
        QTest::newRow("chat waiting") << true << false << true << 90 << 0;
    }
    void indicatorTiming() {
        QFETCH(bool, menu);
        QFETCH(bool, newsWaiting);
        QFETCH(bool, chatWaiting);
        QFETCH(int, newsChecks);
        QFETCH(int, chatChecks);
        IndicatorTiming timing;
        int news = 0, chat = 0, firstChat = 0;
        for (int tick = 1; tick <= 270; ++tick) {
            const IndicatorTiming::Checks c = timing.tick(menu, newsWaiting, chatWaiting);
            news += c.news;
            chat += c.chat;
            if (c.chat && !firstChat)
                firstChat = tick;
        }
        QCOMPARE(news, newsChecks);
        QCOMPARE(chat, chatChecks);
        if (chatChecks)
            QCOMPARE(firstChat, 90);
    }

    void dialValueText_data() {
        QTest::addColumn<qint64>("value");
        QTest::addColumn<QString>("text");
        QTest::newRow("0") << qint64(0) << "0";
        QTest::newRow("999") << qint64(999) << "999";
        QTest::newRow("1000") << qint64(1000) << "1K";
        QTest::newRow("1999 is cut") << qint64(1999) << "1K";
        QTest::newRow("999999") << qint64(999999) << "999K";
        QTest::newRow("1000000") << qint64(1000000) << "1M";
        QTest::newRow("999999999") << qint64(999999999) << "999M";
        QTest::newRow("1000000000") << qint64(1000000000) << "1G";
        QTest::newRow("beyond 32 bits") << qint64(5'000'000'000) << "5G";
        QTest::newRow("a 64-bit sum") << qint64(9'999'000'000'000) << "9999G";
    }
    void dialValueText() {
        QFETCH(qint64, value);
        QFETCH(QString, text);
        QCOMPARE(vexlar::news::dialValueText(value), text);
    }

    void dynamicIq_data() {
        QTest::addColumn<qint64>("won");
        QTest::addColumn<qint64>("lost");
        QTest::addColumn<qint64>("iq");
        QTest::newRow("300 won, 100 lost") << qint64(300) << qint64(100) << qint64(25);
        QTest::newRow("nothing yet") << qint64(0) << qint64(0) << qint64(0);
        QTest::newRow("two of three rounds up") << qint64(1) << qint64(2) << qint64(67);
        QTest::newRow("one of three rounds down") << qint64(2) << qint64(1) << qint64(33);
        QTest::newRow("half") << qint64(1) << qint64(1) << qint64(50);
        // Counters near the top of 32 bits: the sum and the product need 64.
        QTest::newRow("32-bit counters") << qint64(2'000'000'000) << qint64(2'000'000'000) << qint64(50);
    }
    void dynamicIq() {
        QFETCH(qint64, won);
        QFETCH(qint64, lost);
        QFETCH(qint64, iq);
        QCOMPARE(vexlar::news::dynamicIq(won, lost), iq);
    }

    void dialModes() {
        QCOMPARE(dialModeForMinute(0), 1);
        QCOMPARE(dialModeForMinute(6), 7);
        QCOMPARE(dialModeForMinute(7), 1);
        QCOMPARE(dialModeForMinute(59), 4);
        QCOMPARE(dialNoConnectSuffix(7), QStringLiteral(" NO CONNECT"));
        for (int mode : {1, 2, 6})
            QCOMPARE(dialNoConnectSuffix(mode), QStringLiteral(": NO CONNECT"));
        for (int mode : {3, 4, 5})
            QCOMPARE(dialNoConnectSuffix(mode), QStringLiteral("NO CONNECT"));
    }
};

VEXLAR_REGISTER_TEST(LiveNewsRulesTest)

#include "test_live_news.moc"

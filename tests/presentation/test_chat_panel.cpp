// The note panel's chat: four lines in the writers' colours, the oldest leaving when a fifth comes, and
// lines too wide for the panel cut (at most twelve characters) and marked with "...".
#include "presentation/chat_panel.h"

#include <QGuiApplication>
#include <QTest>

using namespace vexlar;

class TestChatPanel : public QObject {
    Q_OBJECT

private slots:
    void fifthLinePushesTheOldestOut() {
        const layout::Scale scale = layout::scaleForWindowSize(1, {});
        const FontRoles fonts;
        ChatPanel chat;
        const QStringList texts{"one", "two", "three", "four", "five"};
        for (int i = 0; i < texts.size(); ++i)
            chat.AddChatLine(i % 4 + 1, texts[i], scale, fonts);
        QCOMPARE(chat.lines()[0].text, QString("two"));
        QCOMPARE(chat.lines()[0].colour, QColor(0, 0, 128)); // network seat 2: navy
        QCOMPARE(chat.lines()[3].text, QString("five"));
        QCOMPARE(chat.lines()[3].colour, QColor(128, 0, 0)); // network seat 1: maroon
        chat.clear();
        chat.AddChatLine(3, "again", scale, fonts);
        QCOMPARE(chat.lines()[0].text, QString("again"));
        QCOMPARE(chat.lines()[0].colour, QColor(0, 128, 0));
        QVERIFY(chat.lines()[1].text.isEmpty());
    }

    void wideLinesAreCut_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("maxWidth"); // as wide as this many first characters of the text
        QTest::addColumn<QString>("expected");
        QTest::newRow("fits") << "hello" << 5 << "hello";
        QTest::newRow("exactly fits") << "abcdefghij" << 10 << "abcdefghij";
        QTest::newRow("cut to fit") << "abcdefghijklmno" << 10 << "abcdefghij...";
        QTest::newRow("at most twelve cut") << "abcdefghijklmno" << 1 << "abc...";
    }
    void wideLinesAreCut() {
        QFETCH(QString, text);
        QFETCH(int, maxWidth);
        QFETCH(QString, expected);
        QFont font("DejaVu Sans");
        font.setPixelSize(14);
        const QFontMetrics metrics(font);
        QCOMPARE(shortenChatLine(text, metrics, metrics.horizontalAdvance(text.left(maxWidth))), expected);
    }
};

QTEST_MAIN(TestChatPanel)
#include "test_chat_panel.moc"

// The wait window of a LAN game: what the host and a client see while the table fills.
#include "i18n/phrases.h"
#include "table_ui/wait_window.h"

#include <QPushButton>
#include <QTest>

using namespace vexlar;

class TestWaitWindow : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { SetLanguage(lang::English); }

    void hostSeesEachPlayerJoin() {
        TFormWait window(true);
        QCOMPARE(window.statusText(), PhraseIn(395, lang::English));
        QVERIFY(!window.okButton()->isEnabled());
        QVERIFY(window.cancelButton()->isEnabled());
        window.tick(); // the host never reports a failed join
        QCOMPARE(window.statusText(), PhraseIn(395, lang::English));
        window.playerJoined(1);
        QVERIFY(window.okButton()->isEnabled());
        QVERIFY(!window.cancelButton()->isEnabled());
        QVERIFY(window.isLineShown(2));
        QVERIFY(!window.isLineShown(3));
        window.playerJoined(3);
        QVERIFY(window.isLineShown(3) && window.isLineShown(4));
    }

    // Host and client alike ask to wait in the caption, in the chosen language.
    void captionAsksToWait() {
        for (bool host : {true, false}) {
            TFormWait window(host);
            QCOMPARE(window.windowTitle(), QStringLiteral("Please, wait..."));
            SetLanguage(lang::German);
            QCOMPARE(window.windowTitle(), PhraseIn(394, lang::German));
            SetLanguage(lang::English);
        }
    }

    void clientTellsWhenNoGameAnswers() {
        TFormWait window(false);
        QCOMPARE(window.statusText(), PhraseIn(396, lang::English));
        window.tick();
        QCOMPARE(window.statusText(), PhraseIn(400, lang::English));
        window.setJoinFailed(false);
        window.tick();
        QCOMPARE(window.statusText(), PhraseIn(396, lang::English));
        QVERIFY(!window.okButton()->isEnabled());
    }
};

QTEST_MAIN(TestWaitWindow)
#include "test_wait_window.moc"

// The end-of-series window: its texts and sound by place, and its picture's animation (once for a medal,
// without end for the rain).
#include "i18n/phrases.h"
#include "table_ui/end_game_window.h"

#include <QTest>

using namespace vexlar;

namespace {

QString english(int row) {
    return PhraseIn(row, lang::English);
}

} // namespace

class TestEndGameWindow : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { SetLanguage(lang::English); }

    void textsAndSound_data() {
        QTest::addColumn<int>("place");
        QTest::addColumn<int>("result");
        QTest::addColumn<bool>("lan");
        QTest::addColumn<QStringList>("lines");
        QTest::addColumn<QString>("sound");
        QTest::addColumn<bool>("medal");

        QTest::newRow("best, against the computer")
            << 1 << 420 << false << QStringList{english(50), english(51), "Result: 420", english(65)}
            << "WFiBest" << true;
        QTest::newRow("best, LAN") << 1 << 420 << true
                                   << QStringList{english(50), english(51), "Result: 420", english(66)}
                                   << "WFiBest" << true;
        QTest::newRow("second") << 2 << 300 << false
                                << QStringList{english(50), english(53), "Result: 300", english(54)}
                                << "WFiGood" << true;
        QTest::newRow("tenth, LAN: no title")
            << 10 << -15 << true << QStringList{english(50), english(53), "Result: -15", english(54)}
            << "WFiGood" << true;
        QTest::newRow("not in the top ten")
            << 0 << -120 << false << QStringList{english(55), english(56), "Result: -120", english(57)}
            << "WFiBads" << false;
        QTest::newRow("a place past ten counts as none")
            << 11 << 5 << false << QStringList{english(55), english(56), "Result: 5", english(57)}
            << "WFiBads" << false;
    }

    void textsAndSound() {
        QFETCH(int, place);
        QFETCH(int, result);
        QFETCH(bool, lan);
        QFETCH(QStringList, lines);
        QFETCH(QString, sound);
        QFETCH(bool, medal);
        TFormEndGame window(place, result, lan);
        QCOMPARE(window.windowTitle(), english(49));
        QStringList shown;
        for (int line = 0; line < TFormEndGame::kLines; ++line)
            shown << window.lineText(line);
        QCOMPARE(shown, lines);
        QCOMPARE(QString(TFormEndGame::soundFor(place)), sound);
        QCOMPARE(window.picture()->showsMedal(), medal);
    }

    void relabels() {
        TFormEndGame window(3, 77, false);
        SetLanguage(lang::Italian);
        QCOMPARE(window.windowTitle(), PhraseIn(49, lang::Italian));
        QCOMPARE(window.lineText(2), PhraseIn(58, lang::Italian) + "77");
        QCOMPARE(window.lineText(3), PhraseIn(54, lang::Italian));
        SetLanguage(lang::English);
    }

    // The medal swings in once and stays; the rain keeps falling for as long as the window is open.
    void animation() {
        TFormEndGame medal(4, 10, false);
        medal.show();
        QVERIFY(medal.picture()->isAnimating());
        for (int i = 0; i < EndGamePicture::kMedalFrames; ++i)
            medal.picture()->advance();
        QVERIFY(medal.picture()->isFinished());
        QVERIFY(!medal.picture()->isAnimating());
        medal.picture()->advance();
        QCOMPARE(medal.picture()->frame(), EndGamePicture::kMedalFrames);

        TFormEndGame rain(0, -10, false);
        rain.show();
        for (int i = 0; i < 5 * EndGamePicture::kMedalFrames; ++i)
            rain.picture()->advance();
        QVERIFY(!rain.picture()->isFinished());
        QVERIFY(rain.picture()->isAnimating());
        rain.hide();
        QVERIFY(!rain.picture()->isAnimating());
    }
};

QTEST_MAIN(TestEndGameWindow)
#include "test_end_game_window.moc"

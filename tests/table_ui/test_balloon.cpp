// The balloon hint: what the deal panel's balloon says, and where a balloon stands on the screen.
#include "i18n/phrases.h"
#include "table_ui/balloon.h"

#include <QGuiApplication>
#include <QScreen>
#include <QTest>

using namespace vexlar;

class TestBalloon : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { SetLanguage(lang::English); }

    void dealPanelText_data() {
        QTest::addColumn<int>("games");
        QTest::addColumn<int>("session");
        QTest::addColumn<QString>("series");    // the game of the series
        QTest::addColumn<QString>("ofSession"); // empty: no session line
        QTest::newRow("first game") << 1 << 0 << "1 / 30"
                                    << "";
        QTest::newRow("last of a series") << 30 << 0 << "30 / 30"
                                          << "";
        QTest::newRow("next series") << 31 << 0 << "1 / 30"
                                     << "";
        QTest::newRow("sixtieth") << 60 << 0 << "30 / 30"
                                  << "";
        QTest::newRow("session of 5, third game") << 33 << 5 << "3 / 30"
                                                  << "3 / 5";
        QTest::newRow("session of 5, its last game") << 35 << 5 << "5 / 30"
                                                     << "5 / 5";
        QTest::newRow("session of 5, next one") << 36 << 5 << "6 / 30"
                                                << "1 / 5";
        QTest::newRow("session of 1") << 7 << 1 << "7 / 30"
                                      << "1 / 1";
    }

    void dealPanelText() {
        QFETCH(int, games);
        QFETCH(int, session);
        QFETCH(QString, series);
        QFETCH(QString, ofSession);
        QStringList lines{PhraseIn(84, lang::English) + ' ' + QString::number(games),
                          PhraseIn(85, lang::English) + ' ' + series};
        if (!ofSession.isEmpty())
            lines << PhraseIn(86, lang::English) + ' ' + ofSession;
        const BalloonText text = dealPanelBalloon(games, session);
        QCOMPARE(text.title, PhraseIn(411, lang::English));
        QCOMPARE(text.lines, lines);
    }

    void dealPanelTextInTheLanguage() {
        SetLanguage(lang::Korean);
        const BalloonText text = dealPanelBalloon(2, 0);
        SetLanguage(lang::English);
        QCOMPARE(text.title, PhraseIn(411, lang::Korean));
        QCOMPARE(text.lines.value(0), PhraseIn(84, lang::Korean) + " 2");
    }

    // Wherever the anchor is, the tail ends on it and the body stays on the screen; the balloon stands above
    // the anchor unless the screen's top is in the way.
    void placement_data() {
        const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
        QTest::addColumn<QPoint>("anchor");
        QTest::addColumn<bool>("below");
        QTest::newRow("middle") << area.center() << false;
        QTest::newRow("near the top") << QPoint(area.center().x(), area.top() + 10) << true;
        QTest::newRow("near the right") << QPoint(area.right() - 15, area.center().y()) << false;
        QTest::newRow("near the left") << QPoint(area.left() + 12, area.center().y()) << false;
        QTest::newRow("top right corner") << QPoint(area.right() - 12, area.top() + 12) << true;
    }

    void placement() {
        QFETCH(QPoint, anchor);
        QFETCH(bool, below);
        const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
        Balloon balloon;
        balloon.showAt(anchor, "Current game",
                       {"General number of game: 123", "A rather longer second line"});
        QVERIFY(balloon.isVisible());
        QCOMPARE(balloon.tailTip(), anchor);
        QCOMPARE(balloon.isBelowAnchor(), below);
        QVERIFY2(area.contains(balloon.geometry()), qPrintable(QString("%1,%2 %3x%4")
                                                                   .arg(balloon.x())
                                                                   .arg(balloon.y())
                                                                   .arg(balloon.width())
                                                                   .arg(balloon.height())));
        if (below)
            QCOMPARE(balloon.geometry().top(), anchor.y());
        else
            QCOMPARE(balloon.geometry().bottom(), anchor.y());
        QCOMPARE(balloon.title(), QString("Current game"));
        QCOMPARE(balloon.lines().size(), 2);
        balloon.hide();
        QVERIFY(!balloon.isVisible());
    }
};

QTEST_MAIN(TestBalloon)
#include "test_balloon.moc"

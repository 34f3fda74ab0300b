// The start-up screen: where the title word's letters stand, how the icons travel, how the colours turn.
#include "presentation/splash.h"
#include "presentation/table_painter.h"
#include "test_registry.h"

#include <QPainter>
#include <QTest>

using namespace vexlar;

Q_DECLARE_METATYPE(std::vector<int>)

class TestSplash : public QObject {
    Q_OBJECT

private slots:
    void letterPlaces_data() {
        QTest::addColumn<QString>("word");
        QTest::addColumn<std::vector<int>>("lefts");
        // A hyphen pulls the letters after it 10 to the left and moves the start 6 right; it stands 3 right.
        QTest::newRow("VEXLAR-4") << QString("VEXLAR-4")
                                  << std::vector<int>{283, 309, 335, 361, 387, 413, 442, 455};
        // W and M push later letters 8 right and the start 5 left; I pulls them 12 left.
        QTest::newRow("WIM") << QString("WIM") << std::vector<int>{338, 375, 386};
        // At most ten letters are placed.
        QTest::newRow("long") << QString("ABCDEFGHJKLMN").remove('M')
                              << std::vector<int>{251, 277, 303, 329, 355, 381, 407, 433, 459, 485};
    }
    void letterPlaces() {
        QFETCH(QString, word);
        QFETCH(std::vector<int>, lefts);
        QCOMPARE(titleLetterLefts(word), lefts);
    }

    void iconsGoClockwiseRoundThePath() {
        QCOMPARE(nextIconPosition({155, 68}), QPoint(156, 68));
        QCOMPARE(nextIconPosition({550, 68}), QPoint(550, 69));
        QCOMPARE(nextIconPosition({550, 362}), QPoint(549, 362));
        QCOMPARE(nextIconPosition({155, 362}), QPoint(155, 361));
        // A whole round brings an icon back where it started.
        QPoint p(300, 68);
        for (int i = 0; i < 2 * (395 + 294); ++i)
            p = nextIconPosition(p);
        QCOMPARE(p, QPoint(300, 68));
    }

    // The title word's letters hang from y 175; the release date, the credit line and the version are
    // written in one font at height 24 from y 240, 265 and 315.
    void textsStandWhereTheScreenPutsThem() {
        const SplashScreen splash(0);
        const QImage frame = splash.frame();
        const QRgb panel = qRgb(192, 192, 192);
        // Rows between `from` and `to` with ink (neither the panel's grey nor the bevels' black or white) in
        // the middle of the inner panel, away from the logos.
        const auto inkRows = [&](int from, int to, int left, int right) {
            std::pair<int, int> rows{-1, -1};
            for (int y = from; y < to; ++y)
                for (int x = left; x < right; ++x) {
                    const QRgb c = frame.pixel(x, y);
                    if (c != panel && qGray(c) < 180) {
                        if (rows.first < 0)
                            rows.first = y;
                        rows.second = y;
                        break;
                    }
                }
            return rows;
        };
        const auto title = inkRows(158, 238, 240, 520); // below the inner panel's bevel
        QVERIFY2(title.first >= 175 && title.first < 185, qPrintable(QString::number(title.first)));
        const auto version = inkRows(312, 345, 330, 430);
        QVERIFY2(version.first >= 315, qPrintable(QString::number(version.first)));
        // The version stands as tall as the font at 24 draws it.
        QImage reference(200, 60, QImage::Format_RGB32);
        reference.fill(Qt::white);
        {
            QPainter p(&reference);
            p.setFont(FontRoles{}.font(TextRole::Decor, 24, false));
            p.setPen(Qt::black);
            p.drawText(10, 45, QString::fromLatin1(kVersionText));
        }
        int refTop = -1, refBottom = -1;
        for (int y = 0; y < reference.height(); ++y)
            for (int x = 0; x < reference.width(); ++x)
                if (qGray(reference.pixel(x, y)) < 180) {
                    refTop = refTop < 0 ? y : refTop;
                    refBottom = y;
                    break;
                }
        QVERIFY2(std::abs((version.second - version.first) - (refBottom - refTop)) <= 1,
                 qPrintable(QString("%1..%2 against %3..%4")
                                .arg(version.first)
                                .arg(version.second)
                                .arg(refTop)
                                .arg(refBottom)));
        // The version is blue, as the credit line before it.
        bool blue = false;
        for (int y = version.first; y <= version.second && !blue; ++y)
            for (int x = 330; x < 430 && !blue; ++x)
                blue = frame.pixelColor(x, y).blue() > 150 && frame.pixelColor(x, y).red() < 90;
        QVERIFY(blue);
    }

    void coloursTurnEveryTenTicks() {
        SplashScreen splash(0);
        const QColor first = splash.letterColour(1);
        const QColor second = splash.letterColour(2);
        while (splash.ticks() < 10)
            splash.tick();
        QCOMPARE(splash.letterColour(1), first);
        splash.tick();
        QCOMPARE(splash.letterColour(1), second);
        QCOMPARE(splash.letterColour(10), first);
        QCOMPARE(splash.frame().size(), QSize(760, 500));
    }
};

VEXLAR_REGISTER_TEST(TestSplash)
#include "test_splash.moc"

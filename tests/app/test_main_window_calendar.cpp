// The calendar on the main menu of the real window: its two images stand beside the title while the menu is
// shown, carry today's hints, and go when a game starts.
#include "app/main_window.h"
#include "catalogue/calendar_names.h"
#include "extras/calendar/holidays.h"
#include "pack_fixture.h"
#include "settings/game_folders.h"
#include "test_registry.h"

#include <QLabel>
#include <QTemporaryDir>
#include <QTest>

using namespace vexlar;

class TestMainWindowCalendar : public QObject {
    Q_OBJECT

private slots:
    void calendarStandsWithTheMenu() {
        QTemporaryDir dir;
        const GameFolders folders(dir.filePath("game"));
        QVERIFY(folders.prepareFirstStart(false));
        // A calendar pack in the shared folder, where the game looks before the build's own packs.
        test::PackFixture pack{QString::fromLatin1(calendar::kCalendarPackFile)};
        pack.addPng(QString::fromLatin1(calendar::kTileBase),
                    test::flatPicture(calendar::kTileSize, qRgb(250, 250, 240)));
        QCOMPARE(pack.writeTo(folders.sharedDir()), QString());

        LaunchOptions launch;
        launch.seed = 7;
        launch.windowSize = 3;
        launch.language = lang::English;
        launch.fast = true;
        TForm1 window(folders, launch);
        window.show();
        QVERIFY(window.startUp());
        auto* left = window.findChild<QLabel*>("ImCalL");
        auto* right = window.findChild<QLabel*>("ImCalR");
        QVERIFY(left && right);
        QVERIFY(!left->isVisible()); // not on the start-up screen

        window.endSplash();
        QVERIFY(left->isVisible() && right->isVisible());
        QCOMPARE(left->geometry(), QRect(204, 139, 60, 100));
        QCOMPARE(right->geometry(), QRect(724, 139, 60, 100));
        const QDate today = QDate::currentDate();
        QCOMPARE(left->toolTip(), calendar::zodiacName(calendar::zodiacSign(today), lang::English));
        QCOMPARE(right->toolTip(), calendar::yearName(calendar::yearAnimal(today.year()), lang::English));

        window.startGameAs({0, PlayerEntry{"Eve", 0, 0, 0, {}}});
        QVERIFY(!left->isVisible() && !right->isVisible());
    }
};

VEXLAR_REGISTER_TEST(TestMainWindowCalendar)
#include "test_main_window_calendar.moc"

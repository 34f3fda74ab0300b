// The radio on the real window: ImRadio waits out the start-up screen, then stands in the menu's bottom right
// corner and in the table's top right one; its left button plays and stops the current station with the
// pack's playing and stopped pictures, and the settings are written when the program closes.
#include "app/main_window.h"
#include "extras/music/music_player.h"
#include "extras/radio/radio.h"
#include "extras/radio/radio_files.h"
#include "i18n/languages.h"
#include "pack_fixture.h"
#include "recording_server.h"
#include "settings/game_folders.h"
#include "settings/options.h"
#include "settings/text_file.h"
#include "test_registry.h"
#include "tone_wave.h"

#include <QAction>
#include <QDir>
#include <QLabel>
#include <QMenu>
#include <QTemporaryDir>
#include <QTest>

using namespace vexlar;

class TestMainWindowRadio : public QObject {
    Q_OBJECT

private slots:
    void radioIconPlaysAndStops() {
        QTemporaryDir dir;
        const GameFolders folders(dir.filePath("game"));
        QVERIFY(folders.prepareFirstStart(false));
        // The list from disk (the shipped one, installed at start), and a radio pack in the shared folder
        // whose two icons tell playing from stopped.
        Options options = defaultOptions();
        options.general.radioSource = 1;
        QVERIFY(WriteOptions(folders.optionsFile(), options));
        const QRgb playing = test::fixtureColour(1), stopped = test::fixtureColour(2);
        test::PackFixture pack{QString::fromLatin1(catalogue::kRadioPackFile)};
        pack.addPng(radio::kPlayingPicture, test::flatPicture({32, 32}, playing));
        pack.addPng(radio::kStoppedPicture, test::flatPicture({32, 32}, stopped));
        QCOMPARE(pack.writeTo(folders.sharedDir()), QString());

        LaunchOptions launch;
        launch.seed = 7;
        launch.windowSize = 1;
        launch.language = lang::English;
        launch.fast = true;
        TForm1 window(folders, launch);
        window.show();
        QVERIFY(window.startUp());
        QLabel* icon = window.radioIcon();
        QVERIFY(!icon->isVisible());
        QVERIFY(window.radio().isAvailable());
        const QList<QAction*> items = window.popupMenu()->actions();
        const auto radioItem =
            std::find_if(items.begin(), items.end(), [](QAction* a) { return a->text() == "Radio"; });
        QVERIFY(radioItem != items.end() && (*radioItem)->isEnabled());

        window.endSplash();
        QVERIFY(icon->isVisible());
        QCOMPARE(icon->geometry().bottomRight(), QPoint(window.width() - 11, window.height() - 11));
        QCOMPARE(icon->toolTip(), QString("Qiv Internet-Radio: Vexlar Club Radio"));
        QCOMPARE(icon->pixmap().toImage().pixel(16, 16), stopped);

        QTest::mouseClick(icon, Qt::LeftButton);
        QVERIFY(window.radio().settings().playing);
        QCOMPARE(icon->pixmap().toImage().pixel(16, 16), playing);
        QTest::mouseClick(icon, Qt::LeftButton);
        QVERIFY(!window.radio().settings().playing);
        QCOMPARE(icon->pixmap().toImage().pixel(16, 16), stopped);
        QTest::mouseClick(icon, Qt::LeftButton);

        window.startGameAs({0, PlayerEntry{"Eve", 0, 0, 0, {}}});
        QVERIFY(icon->isVisible());
        QCOMPARE(icon->geometry().topRight(), QPoint(window.width() - 11, 10));

        window.confirm = [](const QString&) { return true; };
        window.close();
        const QList<QByteArray> ini =
            *readLines(QDir(folders.sharedDir()).filePath(radio::kSettingsFileName));
        QCOMPARE(ini.size(), 7);
        QCOMPARE(ini[0], QByteArray("Vexlar Club Radio"));
        QCOMPARE(ini[4], QByteArray("1")); // it played at exit: it plays again after the next start-up
    }

    // One stream at a time: the music player, playing its track, waits paused while the radio plays.
    void theMusicWaitsWhileTheRadioPlays() {
        QTemporaryDir dir;
        const GameFolders folders(dir.filePath("game"));
        QVERIFY(folders.prepareFirstStart(false));
        Options options = defaultOptions();
        options.general.radioSource = 1;
        QVERIFY(WriteOptions(folders.optionsFile(), options));
        test::PackFixture pack{QString::fromLatin1(catalogue::kRadioPackFile)};
        pack.addPng(radio::kPlayingPicture, test::flatPicture({32, 32}, test::fixtureColour(1)));
        QCOMPARE(pack.writeTo(folders.sharedDir()), QString());

        LaunchOptions launch;
        launch.windowSize = 1;
        launch.fast = true;
        TForm1 window(folders, launch);
        window.show();
        QVERIFY(window.startUp());
        window.endSplash();
        QVERIFY(window.radio().isAvailable() && !window.radio().settings().playing);

        test::RecordingServer server;
        QByteArray page;
        for (int k = 1; k <= 5; ++k) {
            const QByteArray line = "Band~Track_" + QByteArray::number(k) + ".mp3";
            server.answer("/musik/" + line, test::toneWave(20));
            page += line + "\n";
        }
        auto* tracks = window.findChild<music::MusicPlayer*>(QStringLiteral("MusicTracks"));
        QVERIFY(tracks);
        tracks->startWith(page, QUrl(server.base().toString() + "/musik/"));
        QTRY_VERIFY_WITH_TIMEOUT(tracks->isPlaying(), 20000);

        QTest::mouseClick(window.radioIcon(), Qt::LeftButton);
        QVERIFY(window.radio().settings().playing);
        QVERIFY(!tracks->isPlaying());
        QTest::mouseClick(window.radioIcon(), Qt::LeftButton); // the radio stops; the music stays paused
        window.confirm = [](const QString&) { return true; };
        window.close();
    }
};

VEXLAR_REGISTER_TEST(TestMainWindowRadio)
#include "test_main_window_radio.moc"

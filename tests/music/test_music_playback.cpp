// Playback from the real service on 127.0.0.1 with the music the build renders: the player reads the
// playlist page through the service client, plays a track and goes on to another when it ends; the demo
// station's endless stream plays too; and the buttons show the pictures of what a click does. No sound device
// is needed: the player's state and position are checked, never a sound.

#include "extras/music/music_buttons.h"
#include "extras/music/music_player.h"
#include "net/service/service_client.h"
#include "server/demo_station.h"
#include "service_fixture.h"
#include "test_registry.h"

#include <QAudioOutput>
#include <QDir>
#include <QFile>
#include <QMediaPlayer>
#include <QMouseEvent>
#include <QTest>
#include <algorithm>
#include <memory>

using namespace vexlar;
using namespace vexlar::test;
using music::MusicButtons;
using music::MusicPlayer;

class TestMusicPlayback : public QObject {
    Q_OBJECT

    QTemporaryDir m_data;
    std::unique_ptr<ServiceFixture> m_fixture;

private slots:
    void initTestCase() {
        QVERIFY(m_data.isValid());
        QDir().mkpath(m_data.filePath("musik"));
        // The build's tracks, each cut to its first hundred frames (2.6 s), so that one ends soon.
        const QDir music(VEXLAR_MUSIC_DIR);
        for (const QString& name : music.entryList(QDir::Files)) {
            QFile in(music.filePath(name)), out(m_data.filePath("musik/" + name));
            QVERIFY(in.open(QIODevice::ReadOnly) && out.open(QIODevice::WriteOnly));
            const QByteArray bytes = in.readAll();
            const auto frames = service::mp3Frames(bytes);
            if (!name.endsWith(".mp3"))
                out.write(bytes);
            else
                for (std::size_t i = 0; i < std::min<std::size_t>(frames.size(), 100); ++i)
                    out.write(bytes.mid(frames[i].offset, frames[i].size));
        }
        m_fixture = std::make_unique<ServiceFixture>();
        QVERIFY(m_fixture->start(service::sqliteIn(m_data.path()), m_data.path()));
    }
    void cleanupTestCase() { m_fixture.reset(); }

    // The service's playlist is read in the background; a track plays and its position advances; when it
    // ends another one plays.
    void playsTheServicesTracks() {
        service::ServiceClient client(m_fixture->base());
        MusicPlayer player;
        player.start(client);
        QVERIFY(!player.isStarted()); // nothing waited for the page
        QTRY_VERIFY_WITH_TIMEOUT(player.isStarted(), 30000);
        QVERIFY(player.tracks().size() >= 5);
        QCOMPARE(player.volume(), 50);
        QTRY_COMPARE_WITH_TIMEOUT(player.mediaPlayer().playbackState(), QMediaPlayer::PlayingState, 30000);
        QTRY_VERIFY_WITH_TIMEOUT(player.mediaPlayer().position() > 300, 30000);
        QCOMPARE(player.mediaPlayer().source(), player.tracks()[player.currentIndex()].url);

        // The track runs out, and another track begins.
        const int first = player.currentIndex();
        QTRY_VERIFY_WITH_TIMEOUT(player.currentIndex() != first, 60000);
        QTRY_COMPARE_WITH_TIMEOUT(player.mediaPlayer().playbackState(), QMediaPlayer::PlayingState, 30000);
        QTRY_VERIFY_WITH_TIMEOUT(player.mediaPlayer().position() > 300, 30000);
    }

    // The demo station's endless stream plays like any station.
    void playsTheDemoStation() {
        QMediaPlayer station;
        QAudioOutput output;
        station.setAudioOutput(&output);
        station.setSource(m_fixture->url("/radio/demo.mp3"));
        station.play();
        QTRY_COMPARE_WITH_TIMEOUT(station.playbackState(), QMediaPlayer::PlayingState, 30000);
        QTRY_VERIFY_WITH_TIMEOUT(station.position() > 1000, 30000);
        QCOMPARE(station.error(), QMediaPlayer::NoError);
        station.stop();
    }

    // The buttons sit at the lower-left corner whatever the window's size, show what a click does, and do it.
    void buttons() {
        MusicPlayer player;
        player.startWith(m_fixture->request("GET", "/musik/_playlist.html").body, m_fixture->url("/musik/"));
        QVERIFY(player.isStarted());
        QWidget window;
        window.resize(760, 500);
        MusicButtons buttons(player, &window);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QCOMPARE(buttons.geometry(), QRect(10, 430, 191, 61));
        window.resize(990, 650);
        QTRY_COMPARE(buttons.pos(), QPoint(10, 580));

        const QPoint playPause(30, 30), next(95, 30), volume(160, 30);
        QCOMPARE(buttons.buttonAt({63, 30}), MusicButtons::Button::None); // between two buttons
        QTRY_COMPARE_WITH_TIMEOUT(player.mediaPlayer().playbackState(), QMediaPlayer::PlayingState, 30000);
        QCOMPARE(buttons.pictureOf(buttons.buttonAt(playPause)), QStringLiteral("MP_Pause"));
        QTest::mouseClick(&buttons, Qt::LeftButton, {}, playPause);
        QTRY_COMPARE_WITH_TIMEOUT(player.mediaPlayer().playbackState(), QMediaPlayer::PausedState, 30000);
        QCOMPARE(buttons.pictureOf(buttons.buttonAt(playPause)), QStringLiteral("MP_Play"));

        const int track = player.currentIndex();
        QTest::mouseClick(&buttons, Qt::LeftButton, {}, next);
        QVERIFY(player.currentIndex() != track);
        QCOMPARE(buttons.toolTip(), player.hint());

        QTest::mouseClick(&buttons, Qt::LeftButton, {}, volume);
        QCOMPARE(player.volume(), 60);
        QTest::mouseClick(&buttons, Qt::RightButton, {}, volume);
        QTest::mouseClick(&buttons, Qt::RightButton, {}, volume);
        QCOMPARE(player.volume(), 40);
    }
};

VEXLAR_REGISTER_TEST(TestMusicPlayback)
#include "test_music_playback.moc"

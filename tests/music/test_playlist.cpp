// The playlist page's lines: artist and title with blanks for "_" and without ".mp3", the track's address in
// the music folder, the lines that are no track, and the rule that four tracks or fewer do not start the
// player.

#include "extras/music/music_player.h"
#include "extras/music/playlist.h"
#include "test_registry.h"

#include <QTest>

using namespace vexlar::music;

namespace {

const QUrl kFolder(QStringLiteral("http://club.test:8080/musik/"));

} // namespace

class TestPlaylist : public QObject {
    Q_OBJECT

private slots:
    void line_data() {
        QTest::addColumn<QByteArray>("line");
        QTest::addColumn<QString>("artist");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("url");

        QTest::newRow("underscores and .mp3")
            << QByteArray("Club_Ensemble~The_Last_Trick.mp3") << "Club Ensemble"
            << "The Last Trick"
            << "http://club.test:8080/musik/Club_Ensemble~The_Last_Trick.mp3";
        QTest::newRow("windows line end") << QByteArray("A~B.mp3\r") << "A"
                                          << "B"
                                          << "http://club.test:8080/musik/A~B.mp3";
        QTest::newRow("no .mp3") << QByteArray("A~B") << "A"
                                 << "B"
                                 << "http://club.test:8080/musik/A~B";
        QTest::newRow("a second ~ belongs to the title") << QByteArray("A~B~C.mp3") << "A"
                                                         << "B~C"
                                                         << "http://club.test:8080/musik/A~B~C.mp3";
        QTest::newRow("blanks, # and ? are escaped in the address")
            << QByteArray("Duo X~Hit #1?.mp3") << "Duo X"
            << "Hit #1?"
            << "http://club.test:8080/musik/Duo%20X~Hit%20%231%3F.mp3";
        QTest::newRow("UTF-8 text")
            << QByteArray("Квартет~Вальс.mp3") << "Квартет"
            << "Вальс"
            << "http://club.test:8080/musik/%D0%9A%D0%B2%D0%B0%D1%80%D1%82%D0%B5%D1%82~"
               "%D0%92%D0%B0%D0%BB%D1%8C%D1%81.mp3";
    }
    void line() {
        QFETCH(QByteArray, line);
        QFETCH(QString, artist);
        QFETCH(QString, title);
        QFETCH(QString, url);
        const QList<Track> tracks = parsePlaylist(line, kFolder);
        QCOMPARE(tracks.size(), 1);
        QCOMPARE(tracks[0].artist, artist);
        QCOMPARE(tracks[0].title, title);
        QCOMPARE(tracks[0].url.toString(QUrl::FullyEncoded), url);
        QCOMPARE(trackHint(tracks[0]), artist + "  :  " + title);
    }

    // Lines that are no track of the music folder never become one.
    void notATrack_data() {
        QTest::addColumn<QByteArray>("line");
        QTest::newRow("blank") << QByteArray("   ");
        QTest::newRow("no ~") << QByteArray("Just_a_title.mp3");
        QTest::newRow("another folder") << QByteArray("../secret~x.mp3");
        QTest::newRow("a path") << QByteArray("a/b~c.mp3");
        QTest::newRow("a backslash") << QByteArray("a\\b~c.mp3");
        QTest::newRow("hidden file") << QByteArray(".A~B.mp3");
        QTest::newRow("control character") << QByteArray("A~B\x01.mp3");
    }
    void notATrack() {
        QFETCH(QByteArray, line);
        QVERIFY(parsePlaylist(line, kFolder).isEmpty());
    }

    void atMostAThousandTracks() {
        QByteArray page;
        for (int i = 0; i < 1200; ++i)
            page += "A~T" + QByteArray::number(i) + ".mp3\n";
        const QList<Track> tracks = parsePlaylist(page, kFolder);
        QCOMPARE(tracks.size(), kMaxTracks);
        QCOMPARE(tracks.last().title, QStringLiteral("T999"));
    }

    // The player starts, picks a track among the page's and sets volume 50 only with more than four tracks;
    // blank lines and lines that are no track do not count.
    void startsWithMoreThanFourTracks_data() {
        QTest::addColumn<QByteArray>("page");
        QTest::addColumn<bool>("starts");
        QTest::newRow("empty page") << QByteArray() << false;
        QTest::newRow("four tracks") << QByteArray("A~1.mp3\nA~2.mp3\nA~3.mp3\nA~4.mp3\n") << false;
        QTest::newRow("four tracks, a blank line and a line without ~")
            << QByteArray("A~1.mp3\r\nA~2.mp3\r\n\r\nA~3.mp3\r\nnone.mp3\r\nA~4.mp3\r\n") << false;
        QTest::newRow("five tracks") << QByteArray("A~1.mp3\nA~2.mp3\nA~3.mp3\nA~4.mp3\nA~5.mp3") << true;
    }
    void startsWithMoreThanFourTracks() {
        QFETCH(QByteArray, page);
        QFETCH(bool, starts);
        MusicPlayer player;
        player.startWith(page, kFolder);
        QCOMPARE(player.isStarted(), starts);
        QCOMPARE(player.volume(), 50);
        if (starts) {
            QVERIFY(player.currentIndex() >= 0 && player.currentIndex() < player.tracks().size());
            QVERIFY(player.hint().startsWith("A  :  "));
        } else {
            QCOMPARE(player.currentIndex(), -1);
            QVERIFY(player.hint().isEmpty());
        }
    }

    // Every track is picked now and then, and "next" never repeats the track just heard.
    void randomTracks() {
        MusicPlayer player;
        player.setSeed(7);
        player.startWith("A~1.mp3\nA~2.mp3\nA~3.mp3\nA~4.mp3\nA~5.mp3\n", kFolder);
        QSet<int> heard{player.currentIndex()};
        for (int i = 0; i < 60; ++i) {
            const int before = player.currentIndex();
            player.next();
            QVERIFY(player.currentIndex() != before);
            heard << player.currentIndex();
        }
        QCOMPARE(heard.size(), 5);
    }

    void volumeStaysWithinItsBounds_data() {
        QTest::addColumn<QList<int>>("steps");
        QTest::addColumn<int>("volume");
        QTest::newRow("up five steps") << QList<int>{1, 1, 1, 1, 1} << 100;
        QTest::newRow("up past 100") << QList<int>{1, 1, 1, 1, 1, 1, 1} << 100;
        QTest::newRow("down past 0 and up again") << QList<int>{-1, -1, -1, -1, -1, -1, 1} << 10;
    }
    void volumeStaysWithinItsBounds() {
        QFETCH(QList<int>, steps);
        QFETCH(int, volume);
        MusicPlayer player;
        for (int step : steps)
            player.changeVolume(step);
        QCOMPARE(player.volume(), volume);
    }
};

VEXLAR_REGISTER_TEST(TestPlaylist)
#include "test_playlist.moc"

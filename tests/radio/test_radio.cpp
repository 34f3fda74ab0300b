// The radio: the settings file QivRadio.ini, the station list's lines and the country filter, the volume's
// bounds, the list fetched from the game service, and a stream played from 127.0.0.1 (no sound device
// needed: the player's state and position are watched, never a sound).

#include "catalogue/catalogue.h"
#include "extras/radio/radio.h"
#include "extras/radio/radio_files.h"
#include "extras/radio/radio_player.h"
#include "net/service/service_client.h"
#include "recording_server.h"
#include "settings/text_file.h"
#include "test_files.h"
#include "tone_wave.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <QtEndian>

using namespace vexlar;
using namespace vexlar::radio;
using vexlar::test::RecordingServer;
using vexlar::test::toneWave;

namespace {

const QUrl kBase(QStringLiteral("http://127.0.0.1:25680"));

void writeFile(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

// A small list: two Russian stations, one German, the comment lines and lines the reader must skip.
const QByteArray kList =
    "# the list\r\n"
    "RUS RROSSII#VGTRK#Radio Rossii#Russian Federation#http://r.test/a.mp3#RRADIO_LOGO_RR\r\n"
    "DE0 DDLF000#DLR#Deutschlandfunk#Deutschland#https://d.test/s.mp3#RRADIO_LOGO_DLF\r\n"
    "RUS RSHORT0#VGTRK#Cut off#Russian Federation\r\n"
    "RUS#VGTRK#Key missing#Russian Federation#http://r.test/k.mp3#L\r\n"
    "RUS RNOURL0#VGTRK#No address#Russian Federation#not an address#L\r\n"
    "\r\n"
    "RUS VXDEMO1#Vexlar#Vexlar Club Radio#Russian Federation#http://127.0.0.1:25680/radio/"
    "demo.mp3#RRADIO_LOGO_VEXLAR\r\n";

QStringList keys(const QList<Station>& stations) {
    QStringList out;
    for (const Station& s : stations)
        out << s.key;
    return out;
}

} // namespace

class TestRadio : public QObject {
    Q_OBJECT

private slots:
    // What is written is read back, the Cyrillic name through Windows-1251, in seven lines.
    void settingsRoundTrip() {
        QTemporaryDir dir;
        const QString path = dir.filePath(kSettingsFileName);
        RadioSettings s = defaultRadioSettings(kBase);
        s.station = QStringLiteral("Радио России");
        s.url = QStringLiteral("http://r.test/a.mp3");
        s.logo = QStringLiteral("RRADIO_LOGO_RR");
        s.playing = true;
        s.volume = 70;
        s.countryChoice = 16;
        QVERIFY(writeRadioSettings(path, s, kBase));
        QCOMPARE(readRadioSettings(path, kBase), s);
        const QList<QByteArray> lines = *readLines(path);
        QCOMPARE(lines.size(), 7);
        QCOMPARE(lines[0], toCp1251(u"Радио России"));
        QCOMPARE(lines.mid(4), (QList<QByteArray>{"1", "70", "16"}));
    }

    // Every line is checked before use: what is missing or out of range gives the default, a record
    // without a station's text starts over from the demo station.
    void settingsRead_data() {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<QString>("station");
        QTest::addColumn<bool>("playing");
        QTest::addColumn<int>("volume");
        QTest::addColumn<int>("countryChoice");
        const QByteArray head = "Mayak\r\nhttp://m.test/m.mp3\r\nRussian Federation\r\nL\r\n";
        QTest::newRow("missing file") << QByteArray() << "Vexlar Club Radio" << false << 30 << 0;
        QTest::newRow("whole") << head + "1\r\n50\r\n3\r\n"
                               << "Mayak" << true << 50 << 3;
        QTest::newRow("volume above 100") << head + "0\r\n250\r\n1\r\n"
                                          << "Mayak" << false << 100 << 1;
        QTest::newRow("volume below 0") << head + "0\r\n-5\r\n1\r\n"
                                        << "Mayak" << false << 0 << 1;
        QTest::newRow("volume between steps") << head + "0\r\n35\r\n1\r\n"
                                              << "Mayak" << false << 30 << 1;
        QTest::newRow("volume not a number") << head + "0\r\nloud\r\n1\r\n"
                                             << "Mayak" << false << 30 << 1;
        QTest::newRow("country past the list") << head + "1\r\n50\r\n28\r\n"
                                               << "Mayak" << true << 50 << 0;
        QTest::newRow("short file") << head + "1\r\n"
                                    << "Mayak" << true << 30 << 0;
        QTest::newRow("empty station")
            << QByteArray("\r\nhttp://m.test/m.mp3\r\nRussian Federation\r\nL\r\n0\r\n40\r\n2\r\n")
            << "Vexlar Club Radio" << false << 40 << 2;
        QTest::newRow("no address")
            << QByteArray("Mayak\r\nfile:///etc/passwd\r\nRussian Federation\r\nL\r\n0\r\n40\r\n2\r\n")
            << "Vexlar Club Radio" << false << 40 << 2;
    }
    void settingsRead() {
        QFETCH(QByteArray, file);
        QFETCH(QString, station);
        QFETCH(bool, playing);
        QFETCH(int, volume);
        QFETCH(int, countryChoice);
        QTemporaryDir dir;
        const QString path = dir.filePath(kSettingsFileName);
        if (!file.isEmpty())
            writeFile(path, file);
        const RadioSettings s = readRadioSettings(path, kBase);
        QCOMPARE(s.station, station);
        QCOMPARE(s.playing, playing);
        QCOMPARE(s.volume, volume);
        QCOMPARE(s.countryChoice, countryChoice);
        if (station == "Vexlar Club Radio") {
            QCOMPARE(s.url, QString("http://127.0.0.1:25680/radio/demo.mp3"));
            QCOMPARE(s.logo, QString("RRADIO_LOGO_VEXLAR"));
            QCOMPARE(s.country, QString("Russian Federation"));
        }
    }

    // At exit a record with an empty text field is written as the defaults, not as a station nobody can
    // tune back to; the file is rewritten whole.
    void emptyTextFieldWritesDefaults() {
        QTemporaryDir dir;
        const QString path = dir.filePath(kSettingsFileName);
        writeFile(path, "old\r\n");
        RadioSettings s = defaultRadioSettings(kBase);
        s.station = QStringLiteral("Mayak");
        s.logo.clear();
        s.volume = 90;
        QVERIFY(writeRadioSettings(path, s, kBase));
        QCOMPARE(readRadioSettings(path, kBase), defaultRadioSettings(kBase));
        QVERIFY(QDir(dir.path()).entryList(QDir::Files) == QStringList{kSettingsFileName});
    }

    void stationLine_data() {
        QTest::addColumn<QByteArray>("line");
        QTest::addColumn<QString>("read"); // code|key|name|country|url|logo, or empty when skipped
        QTest::newRow("station")
            << QByteArray(
                   "UK0 KBBCWS0#BBC#BBC World Service#United Kingdom#http://b.test/ws#RRADIO_LOGO_BBCWS")
            << "UK0|KBBCWS0|BBC World Service|United Kingdom|http://b.test/ws|RRADIO_LOGO_BBCWS";
        QTest::newRow("extra fields") << QByteArray("FRA FINTER0#RF#Inter#France#https://f.test/i#LOGO#more")
                                      << "FRA|FINTER0|Inter|France|https://f.test/i|LOGO";
        QTest::newRow("Windows-1251 name")
            << toCp1251(u"RUS RR00001#B#Маяк#Russian Federation#http://m.test#L")
            << "RUS|RR00001|Маяк|Russian Federation|http://m.test|L";
        QTest::newRow("comment") << QByteArray("#RUS RROSSII#V#Radio#Russia#http://r.test#L") << "";
        QTest::newRow("empty") << QByteArray() << "";
        QTest::newRow("five fields") << QByteArray("RUS RROSSII#V#Radio#Russia#http://r.test") << "";
        QTest::newRow("one field") << QByteArray("RUS RROSSII") << "";
        QTest::newRow("key cut short") << QByteArray("RUS RRO#V#Radio#Russia#http://r.test#L") << "";
        QTest::newRow("no name") << QByteArray("RUS RROSSII#V##Russia#http://r.test#L") << "";
        QTest::newRow("not http") << QByteArray("RUS RROSSII#V#Radio#Russia#ftp://r.test/a#L") << "";
    }
    void stationLine() {
        QFETCH(QByteArray, line);
        QFETCH(QString, read);
        const std::optional<Station> s = parseStationLine(line);
        QCOMPARE(s.has_value(), !read.isEmpty());
        if (s)
            QCOMPARE(QStringList({s->code, s->key, s->name, s->country, s->url, s->logo}).join(u'|'), read);
    }

    // Filter 0 takes every station, filter k the country of entry k - 1 of the country list, in the list's
    // order; a list of comments only gives no station at all.
    void filter_data() {
        QTest::addColumn<QByteArray>("list");
        QTest::addColumn<int>("filter");
        QTest::addColumn<QStringList>("keys");
        QTest::newRow("all") << kList << 0 << QStringList{"RROSSII", "DDLF000", "VXDEMO1"};
        QTest::newRow("Russia") << kList << 1 << QStringList{"RROSSII", "VXDEMO1"};
        QTest::newRow("Deutschland") << kList << 17 << QStringList{"DDLF000"};
        QTest::newRow("South Korea, none listed") << kList << 28 << QStringList{};
        QTest::newRow("past the countries") << kList << 29 << QStringList{};
        QTest::newRow("comments only")
            << QByteArray("# a\r\n#RUS RROSSII#V#R#R#http://r.test#L\r\n") << 1 << QStringList{};
    }
    void filter() {
        QFETCH(QByteArray, list);
        QFETCH(int, filter);
        QFETCH(QStringList, keys);
        QCOMPARE(::keys(filterStations(splitLines(list), filter)), keys);
    }

    void countries() {
        QCOMPARE(kRadioCountries.size(), std::size_t(28));
        QCOMPARE(QString(kRadioCountries[0].code), QString("RUS"));
        QCOMPARE(QString(kRadioCountries[16].code), QString("DE0"));
        QCOMPARE(QString(kRadioCountries[27].code), QString("SK0"));
    }

    void volume_data() {
        QTest::addColumn<int>("volume");
        QTest::addColumn<int>("direction");
        QTest::addColumn<int>("expected");
        QTest::newRow("up") << 30 << 1 << 40;
        QTest::newRow("down") << 30 << -1 << 20;
        QTest::newRow("up to the top") << 90 << 1 << 100;
        QTest::newRow("up at the top") << 100 << 1 << 100;
        QTest::newRow("down to silence") << 10 << -1 << 0;
        QTest::newRow("down at silence") << 0 << -1 << 0;
    }
    void volume() {
        QFETCH(int, volume);
        QFETCH(int, direction);
        QFETCH(int, expected);
        QCOMPARE(steppedVolume(volume, direction), expected);
    }

    // The shipped list names the service by the built-in address; the installed copy by the configured one.
    // A list already there is left alone.
    void installShippedList() {
        QTemporaryDir dir;
        Radio radio(dir.path(), QUrl("http://club.test:8080/"));
        QVERIFY(radio.installShippedList());
        const QList<QByteArray> lines = *readLines(dir.filePath(catalogue::kRadioListFile));
        const std::optional<Station> demo = stationByKey(lines, u"VXDEMO1");
        QVERIFY(demo);
        QCOMPARE(demo->url, QString("http://club.test:8080/radio/demo.mp3"));
        QVERIFY(filterStations(lines, 0).size() > 10);
        for (const Station& s : filterStations(lines, 0))
            QVERIFY2(s.logo.startsWith("RRADIO_LOGO_"), qPrintable(s.key));
        writeFile(dir.filePath(catalogue::kRadioListFile), kList);
        QVERIFY(radio.installShippedList());
        QCOMPARE(test::fileBytes(dir.filePath(catalogue::kRadioListFile)), kList);
    }

    // Without the pack, or without a list, the radio stays unavailable and cannot be switched on.
    void availability_data() {
        QTest::addColumn<bool>("pack");
        QTest::addColumn<bool>("list");
        QTest::newRow("pack and list") << true << true;
        QTest::newRow("no pack") << false << true;
        QTest::newRow("no list") << true << false;
    }
    void availability() {
        QFETCH(bool, pack);
        QFETCH(bool, list);
        QTemporaryDir dir;
        if (list)
            writeFile(dir.filePath(catalogue::kRadioListFile), kList);
        Radio radio(dir.path(), kBase);
        radio.checkAvailability(pack, false, nullptr);
        QCOMPARE(radio.isAvailable(), pack && list);
        radio.toggle();
        QCOMPARE(radio.settings().playing, pack && list);
        radio.toggle();
        QVERIFY(!radio.settings().playing);
    }

    // Read from the server: the check does not wait for the download, and the radio becomes available when
    // a whole list has arrived. A download cut off half-way, or a page that is no list, leaves the copy
    // already there untouched and the radio unavailable.
    void serverList_data() {
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<qsizetype>("sent");
        QTest::addColumn<bool>("available");
        QTest::newRow("whole") << kList << qsizetype(-1) << true;
        QTest::newRow("cut off") << kList << qsizetype(60) << false;
        QTest::newRow("not a list") << QByteArray("<html>Not found</html>") << qsizetype(-1) << false;
    }
    void serverList() {
        QFETCH(QByteArray, body);
        QFETCH(qsizetype, sent);
        QFETCH(bool, available);
        QTemporaryDir dir;
        const QString ser = dir.filePath(kServerListFileName);
        const QByteArray old = "# an older list\r\nRUS ROLD000#V#Old#Russian Federation#http://o.test#L\r\n";
        writeFile(ser, old);
        RecordingServer server;
        server.answer("/downloads/progr/cards/QivRadio.rad", {{200, body, sent}});
        service::ServiceClient client(server.base());
        Radio radio(dir.path(), kBase);
        int changes = 0;
        connect(&radio, &Radio::changed, this, [&changes] { ++changes; });
        radio.checkAvailability(true, true, &client);
        QVERIFY(!radio.isAvailable());
        QVERIFY(radio.isWaitingForList());
        QTRY_VERIFY(!radio.isWaitingForList());
        QCOMPARE(radio.isAvailable(), available);
        QVERIFY(changes > 0);
        QCOMPARE(test::fileBytes(ser), available ? body : old);
        QCOMPARE(radio.listPath(), ser);
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList{kServerListFileName});
    }

    // The radio tunes to a station of the list and plays it: a stream on 127.0.0.1 reaches the playing
    // state and its position advances. Stopping stops it; a station that cannot be played leaves the
    // player stopped and says why.
    void playsAStream() {
        RecordingServer server;
        server.answer("/radio/demo.wav", toneWave(20));
        QTemporaryDir dir;
        writeFile(dir.filePath(catalogue::kRadioListFile), kList);
        Radio radio(dir.path(), server.base());
        radio.checkAvailability(true, false, nullptr);
        QVERIFY(radio.isAvailable());
        Station demo = *stationByKey(radio.listLines(), u"VXDEMO1");
        demo.url = server.base().toString() + "/radio/demo.wav";
        radio.tune(demo);
        QVERIFY(!radio.player().isPlaying());
        radio.toggle();
        QTRY_VERIFY_WITH_TIMEOUT(radio.player().isPlaying(), 20000);
        const qint64 at = radio.player().positionMs();
        QTRY_VERIFY_WITH_TIMEOUT(radio.player().positionMs() > at + 200, 20000);
        radio.stepVolume(+1);
        QCOMPARE(radio.settings().volume, 40);
        radio.toggle();
        QVERIFY(!radio.player().isPlaying());
    }

    // Starting a stream returns at once: the window goes on while the station has not even answered.
    void startingAStreamDoesNotWait() {
        RecordingServer server;
        server.answer("/radio/slow.wav", toneWave(20));
        server.hold("/radio/slow.wav");
        RadioPlayer player;
        player.play(QUrl(server.base().toString() + "/radio/slow.wav"), 30);
        QTRY_COMPARE(server.requests.size(), 1); // asked, and waiting for its answer meanwhile
        QCOMPARE(player.positionMs(), 0);
        server.release();
        QTRY_VERIFY_WITH_TIMEOUT(player.isPlaying() && player.positionMs() > 200, 20000);
    }

    void failedStreamStaysSilent() {
        RecordingServer server;
        server.answer("/radio/gone.mp3", {{404, "gone"}});
        RadioPlayer player;
        QString why;
        connect(&player, &RadioPlayer::failed, this,
                [&why](const QString& w) { why = w.isEmpty() ? "?" : w; });
        player.play(QUrl(server.base().toString() + "/radio/gone.mp3"), 30);
        QTRY_VERIFY_WITH_TIMEOUT(!why.isEmpty(), 20000);
        QVERIFY(!player.isPlaying());
    }
};

QTEST_MAIN(TestRadio)
#include "test_radio.moc"

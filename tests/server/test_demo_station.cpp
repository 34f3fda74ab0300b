// The demo radio station and the station list: MP3 frames found among tags and stray bytes, a listener's
// stream paced to real time and looping without a seam, the listener limit, and the list naming this
// service by its public address. Over real HTTP on 127.0.0.1, with the music the build renders.

#include "server/demo_station.h"
#include "service_fixture.h"
#include "test_registry.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTcpSocket>
#include <QTest>
#include <memory>
#include <vector>

using namespace vexlar;
using namespace vexlar::test;
using service::DemoStation;
using service::StationCursor;

namespace {

// An MPEG-1 layer III frame header, 128 kbit/s at 44.1 kHz without padding: 417 bytes, 1152 samples.
constexpr int kFrameBytes = 417;
constexpr qint64 kFrameMicros = 1152LL * 1'000'000 / 44100;

QByteArray frame(char fill) {
    QByteArray bytes(kFrameBytes, fill);
    bytes[0] = char(0xFF);
    bytes[1] = char(0xFB);
    bytes[2] = char(0x90);
    bytes[3] = char(0x00);
    return bytes;
}

// An ID3v2 tag whose body holds bytes that look like a frame header.
QByteArray id3v2Tag() {
    QByteArray body(40, 'x');
    body.replace(10, 4, frame('t').left(4));
    QByteArray tag("ID3\x03\x00\x00", 6);
    tag += char(0) + QByteArray(1, char(0)) + char(0) + char(body.size());
    return tag + body;
}

bool copyFolder(const QString& from, const QString& to) {
    QDir().mkpath(to);
    const QStringList names = QDir(from).entryList(QDir::Files);
    for (const QString& name : names)
        if (!QFile::copy(QDir(from).filePath(name), QDir(to).filePath(name)))
            return false;
    return !names.isEmpty();
}

// One request over a plain socket, so that many listeners can be open at once; the status line's code.
int statusOf(QTcpSocket& socket, const QUrl& url) {
    socket.connectToHost(QHostAddress::LocalHost, quint16(url.port()));
    if (!socket.waitForConnected(10000))
        return 0;
    socket.write("GET " + url.path().toLatin1() + " HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n");
    while (!socket.canReadLine())
        if (!socket.waitForReadyRead(10000))
            return 0;
    return socket.readLine().split(' ').value(1).toInt();
}

} // namespace

class TestDemoStation : public QObject {
    Q_OBJECT

    QTemporaryDir m_data;
    std::unique_ptr<ServiceFixture> m_fixture;

private slots:
    void mp3Frames_data() {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<QList<char>>("fills"); // the frames found, by their fill byte

        const QByteArray a = frame('a'), b = frame('b'), c = frame('c');
        QTest::newRow("frames only") << a + b + c << QList<char>{'a', 'b', 'c'};
        QTest::newRow("ID3v2 tag with a false sync inside") << id3v2Tag() + a + b << QList<char>{'a', 'b'};
        QTest::newRow("ID3v1 tag at the end")
            << a + b + "TAG" + QByteArray(125, 'z') << QList<char>{'a', 'b'};
        QTest::newRow("stray bytes between runs of frames")
            << "junk" + a + b + "junk\xFF\xFB" + c + a << QList<char>{'a', 'b', 'c', 'a'};
        QTest::newRow("cut-off last frame") << a + b + c.left(200) << QList<char>{'a', 'b'};
        QByteArray info = frame('i');
        info.replace(36, 4, "Info");
        QTest::newRow("encoder's information frame") << info + a + b << QList<char>{'a', 'b'};
        QTest::newRow("no frames") << QByteArray("not an mp3 file at all") << QList<char>{};
    }
    void mp3Frames() {
        QFETCH(QByteArray, file);
        QFETCH(QList<char>, fills);
        const std::vector<service::Mp3Frame> frames = service::mp3Frames(file);
        QList<char> found;
        for (const service::Mp3Frame& f : frames) {
            QCOMPARE(f.size, kFrameBytes);
            QCOMPARE(f.micros, kFrameMicros);
            found << file[f.offset + 100];
        }
        QCOMPARE(found, fills);
    }

    // Whatever the pieces the network asks for, the listener never gets audio more than the head start
    // ahead of the time it has listened, falls behind by no more than a frame, and hears every frame of
    // every track in order, round after round.
    void cursorKeepsToRealTime_data() {
        QTest::addColumn<int>("room");
        QTest::newRow("large pieces") << 16 * 1024;
        QTest::newRow("pieces smaller than a frame") << 100;
    }
    void cursorKeepsToRealTime() {
        QFETCH(int, room);
        QTemporaryDir folder;
        QFile track(folder.filePath("track.mp3"));
        QVERIFY(track.open(QIODevice::WriteOnly));
        for (char fill : {'a', 'b', 'c', 'd', 'e'})
            track.write(frame(fill));
        track.close();
        DemoStation station;
        station.load(folder.path());
        QCOMPARE(station.frames().size(), 5u);
        QCOMPARE(station.loopMicros(), 5 * kFrameMicros);

        StationCursor cursor(station);
        QByteArray heard;
        std::vector<char> buffer(static_cast<std::size_t>(room));
        for (qint64 now = 0; now <= 3 * station.loopMicros() + StationCursor::kHeadStartMicros;
             now += 7'000) {
            qsizetype n;
            while ((n = cursor.read(buffer.data(), room, now)) > 0)
                heard.append(buffer.data(), n);
            QVERIFY2(cursor.sentMicros() <= now + StationCursor::kHeadStartMicros + kFrameMicros,
                     "ahead of real time");
            QVERIFY2(cursor.sentMicros() >= now + StationCursor::kHeadStartMicros, "behind real time");
            QCOMPARE(cursor.nextDueMicros() > now, true);
        }
        const QByteArray round = station.bytes();
        QVERIFY(heard.size() > 3 * round.size());
        for (qsizetype at = 0; at + round.size() <= heard.size(); at += round.size())
            QCOMPARE(heard.mid(at, round.size()), round);
    }

    void initTestCase() {
        QVERIFY(m_data.isValid());
        QVERIFY(copyFolder(VEXLAR_MUSIC_DIR, m_data.filePath("musik")));
        QDir().mkpath(m_data.filePath("downloads"));
        QVERIFY(QFile::copy(VEXLAR_STATION_LIST, m_data.filePath("downloads/QivRadio.rad")));
        m_fixture = std::make_unique<ServiceFixture>();
        QVERIFY(
            m_fixture->start(service::sqliteIn(m_data.path()), m_data.path(), ServiceFixture::Locator::Real));
    }
    void cleanupTestCase() { m_fixture.reset(); }

    void stationListNamesThisService() {
        const HttpAnswer answer = m_fixture->request("GET", "/downloads/progr/cards/QivRadio.rad");
        QCOMPARE(answer.status, 200);
        QVERIFY(!answer.body.contains("127.0.0.1:25680"));
        const QByteArray demo = m_fixture->base().toString().toLatin1() + "/radio/demo.mp3";
        QVERIFY2(answer.body.contains("#" + demo + "#"), answer.body.constData());
    }

    // The stream is MP3 from the music folder at its real pace, and the station takes its listeners up to
    // the limit and answers 503 beyond it.
    void demoStationStreamsAtItsPace() {
        QNetworkReply* reply = m_fixture->network().get(QNetworkRequest(m_fixture->url("/radio/demo.mp3")));
        QElapsedTimer clock;
        clock.start();
        QByteArray received;
        connect(reply, &QNetworkReply::readyRead, this, [&] { received += reply->readAll(); });
        // Three seconds of 128 kbit/s beyond the head start.
        QTRY_VERIFY_WITH_TIMEOUT(received.size() >= 5 * 16000, 60000);
        const double seconds = double(clock.elapsed()) / 1000.0;
        QVERIFY2(received.size() <= qint64((seconds + 2.0) * 16000) + 16 * 1024, "faster than real time");
        QCOMPARE(reply->header(QNetworkRequest::ContentTypeHeader).toByteArray(), QByteArray("audio/mpeg"));
        QVERIFY(!service::mp3Frames(received.left(64 * 1024)).empty());
        reply->abort();
        reply->deleteLater();
    }
    void demoStationRefusesListenersBeyondItsLimit() {
        const QUrl url = m_fixture->url("/radio/demo.mp3");
        // A listener that stays; the earlier tests' listeners may still be leaving, so a refusal is tried
        // again until they have gone.
        const auto listen = [&] {
            auto socket = std::make_unique<QTcpSocket>();
            return statusOf(*socket, url) == 200 ? std::move(socket) : nullptr;
        };
        std::vector<std::unique_ptr<QTcpSocket>> listeners;
        for (unsigned i = 0; i < service::HttpLimits{}.radioListeners; ++i) {
            std::unique_ptr<QTcpSocket> listener;
            QVERIFY(QTest::qWaitFor([&] { return (listener = listen()) != nullptr; }, 30000));
            listeners.push_back(std::move(listener));
        }
        QTcpSocket oneTooMany;
        QCOMPARE(statusOf(oneTooMany, url), 503);
        // A listener that leaves makes room for another.
        listeners.pop_back();
        QVERIFY(QTest::qWaitFor([&] { return listen() != nullptr; }, 30000));
    }
};

VEXLAR_REGISTER_TEST(TestDemoStation)
#include "test_demo_station.moc"

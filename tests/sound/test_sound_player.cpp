// The sound effects and their player: every effect the game names is compiled in at its length and starts
// and ends without a click; a waiting sound calls back after its length and never freezes the caller; the
// sound flag silences everything at once; the requests reach the sink; the real sink survives a machine
// without a sound device; and the WAVE reader refuses what it cannot play.
#include "presentation/sound/sound_names.h"
#include "presentation/sound/sound_player.h"
#include "presentation/sound/wave.h"
#include "recording_sink.h"

#include <QElapsedTimer>
#include <QSet>
#include <QTest>
#include <QTimer>
#include <QtEndian>

using namespace vexlar;
using namespace vexlar::sound;
using vexlar::test::RecordingSink;
using namespace std::chrono_literals;

namespace {

// Runs the event loop until every timer due within `delay` from now has fired: a timer started now for that
// long comes after all of them. The player's callbacks are such timers, so a callback that was still to come
// has come by then.
bool timersDueWithinHaveFired(std::chrono::milliseconds delay) {
    bool fired = false;
    QTimer::singleShot(delay, Qt::PreciseTimer, [&] { fired = true; });
    return QTest::qWaitFor([&] { return fired; }, int(delay.count()) + 5000);
}

// A WAVE file put together piece by piece, to feed the reader what other programs might write.
struct WaveParts {
    int format = 1;
    int channels = 1;
    int sampleRate = 22050;
    int bits = 16;
    int blockAlign = -1;        // -1: consistent with channels and bits
    QByteArray chunkBeforeData; // a whole chunk (id, size, body) between "fmt " and "data"
    qsizetype dataBytes = 1764;
    qint64 declaredData = -1; // -1: dataBytes
    bool dataFirst = false;
};

QByteArray le32(quint32 v) {
    QByteArray b(4, '\0');
    qToLittleEndian(v, b.data());
    return b;
}
QByteArray le16(quint16 v) {
    QByteArray b(2, '\0');
    qToLittleEndian(v, b.data());
    return b;
}

QByteArray makeWave(const WaveParts& p) {
    const int align = p.blockAlign >= 0 ? p.blockAlign : p.channels * p.bits / 8;
    const QByteArray format = "fmt " + le32(16) + le16(quint16(p.format)) + le16(quint16(p.channels)) +
                              le32(quint32(p.sampleRate)) + le32(quint32(p.sampleRate * align)) +
                              le16(quint16(align)) + le16(quint16(p.bits));
    const QByteArray data = "data" + le32(quint32(p.declaredData >= 0 ? p.declaredData : p.dataBytes)) +
                            QByteArray(p.dataBytes, '\x01');
    const QByteArray body = p.dataFirst ? data + format : format + p.chunkBeforeData + data;
    return "RIFF" + le32(quint32(4 + body.size())) + "WAVE" + body;
}

qint16 sampleAt(const QByteArray& wave, const WaveInfo& info, qsizetype frame) {
    return qFromLittleEndian<qint16>(wave.constData() + info.dataOffset + 2 * frame);
}

} // namespace

class TestSoundPlayer : public QObject {
    Q_OBJECT

private slots:
    void effectIsCompiledInAtItsLength_data();
    void effectIsCompiledInAtItsLength();
    void effectsAreDistinct();
    void onlyEffectsPlay_data();
    void onlyEffectsPlay();

    void waitingSoundCallsBackAfterItsLength_data();
    void waitingSoundCallsBackAfterItsLength();
    void withoutWaitingOrSoundTheCallbackComesAtOnce_data();
    void withoutWaitingOrSoundTheCallbackComesAtOnce();
    void requestsReachTheSink();
    void aReplacedSoundStillEndsItsWait();
    void noCallbackAfterThePlayerIsGone();
    void playsWithoutASoundDevice();

    void waveHeader_data();
    void waveHeader();
};

// The lengths the game is paced by, as the table of sounds gives them.
void TestSoundPlayer::effectIsCompiledInAtItsLength_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("milliseconds");
    const std::pair<const char*, int> table[] = {
        {"WOpenFo", 140},  {"WWrongs", 770},  {"WToMenK", 1960}, {"WDing_1", 40},   {"WHodsDo", 140},
        {"WTasoKo", 390},  {"WKoGutX", 600},  {"WKoBadX", 1290}, {"WKoGood", 1010}, {"WKoBads", 1330},
        {"WFiBest", 6930}, {"WFiGood", 4480}, {"WFiBads", 5540}, {"STimerA", 420},  {"STimerB", 420},
    };
    for (const auto& [name, ms] : table)
        QTest::newRow(name) << QString::fromLatin1(name) << ms;
}

void TestSoundPlayer::effectIsCompiledInAtItsLength() {
    QFETCH(QString, name);
    QFETCH(int, milliseconds);
    const QByteArray wave = SoundPlayer::effectWave(name);
    const std::optional<WaveInfo> info = readWaveHeader(wave);
    QVERIFY(info);
    QCOMPARE(info->channels, 1);
    QCOMPARE(info->bitsPerSample, 16);
    QVERIFY(qAbs(SoundPlayer::clipLength(name).count() - milliseconds) <= 2);

    // Heard, not clipped, and starting and ending at silence (a jump at either end is a click).
    int loudest = 0;
    for (qsizetype i = 0; i < info->frameCount(); ++i)
        loudest = qMax(loudest, qAbs(int(sampleAt(wave, *info, i))));
    QVERIFY2(loudest > 32767 / 5 && loudest < 32767 * 95 / 100, qPrintable(QString::number(loudest)));
    QVERIFY(qAbs(sampleAt(wave, *info, 0)) < 64);
    QVERIFY(qAbs(sampleAt(wave, *info, info->frameCount() - 1)) < 64);
}

void TestSoundPlayer::effectsAreDistinct() {
    QSet<QByteArray> samples;
    for (const EffectSpec& effect : kEffects) {
        const QByteArray wave =
            SoundPlayer::effectWave(QString::fromLatin1(effect.name.data(), effect.name.size()));
        const std::optional<WaveInfo> info = readWaveHeader(wave);
        QVERIFY(info);
        samples.insert(wave.sliced(info->dataOffset, info->dataSize));
    }
    QCOMPARE(samples.size(), qsizetype(kEffects.size()));
}

// Names outside the table of effects play nothing, even where a resource of that name exists.
void TestSoundPlayer::onlyEffectsPlay_data() {
    QTest::addColumn<QString>("name");
    QTest::newRow("unknown") << "WNoSuch";
    QTest::newRow("empty") << "";
    QTest::newRow("the melody") << "MidiSong";
    QTest::newRow("lower case") << "wding_1";
}

void TestSoundPlayer::onlyEffectsPlay() {
    QFETCH(QString, name);
    QCOMPARE(SoundPlayer::effectWave(name), QByteArray());
    QCOMPARE(SoundPlayer::clipLength(name), 0ms);
    RecordingSink sink;
    SoundPlayer player(sink);
    bool done = false;
    QVERIFY(!player.PlaySoundResource(name, true, true, [&] { done = true; }));
    QTRY_VERIFY_WITH_TIMEOUT(done, 100);
    QVERIFY(sink.requests.isEmpty());
}

void TestSoundPlayer::waitingSoundCallsBackAfterItsLength_data() {
    QTest::addColumn<QString>("name");
    QTest::newRow("order placed") << "WDing_1";
    QTest::newRow("card put down") << "WHodsDo";
    QTest::newRow("wrong") << "WWrongs";
}

void TestSoundPlayer::waitingSoundCallsBackAfterItsLength() {
    QFETCH(QString, name);
    RecordingSink sink;
    SoundPlayer player(sink);
    const auto length = SoundPlayer::clipLength(name);
    int calls = 0;
    qint64 calledAfter = -1;
    QElapsedTimer clock;
    clock.start();
    QVERIFY(player.PlaySoundResource(name, true, true, [&] {
        ++calls;
        calledAfter = clock.elapsed();
    }));
    QCOMPARE(calls, 0); // the caller is never held, nor called back from inside the call
    QTRY_COMPARE_WITH_TIMEOUT(calls, 1, int(length.count()) + 1000);
    QVERIFY2(calledAfter >= length.count() - 2, qPrintable(QString::number(calledAfter)));
    QVERIFY2(calledAfter < length.count() + 500, qPrintable(QString::number(calledAfter)));
    QVERIFY(timersDueWithinHaveFired(length)); // a second call would be due by then
    QCOMPARE(calls, 1);
}

// The longest effect, so that "at once" cannot be mistaken for its length.
void TestSoundPlayer::withoutWaitingOrSoundTheCallbackComesAtOnce_data() {
    QTest::addColumn<bool>("wait");
    QTest::addColumn<bool>("enabled");
    QTest::addColumn<int>("played");
    QTest::newRow("sound flag off, waiting") << true << false << 0;
    QTest::newRow("sound flag off") << false << false << 0;
    QTest::newRow("background sound") << false << true << 1;
}

void TestSoundPlayer::withoutWaitingOrSoundTheCallbackComesAtOnce() {
    QFETCH(bool, wait);
    QFETCH(bool, enabled);
    QFETCH(int, played);
    RecordingSink sink;
    SoundPlayer player(sink);
    int calls = 0;
    QElapsedTimer clock;
    clock.start();
    QCOMPARE(player.PlaySoundResource("WFiBest", wait, enabled, [&] { ++calls; }), played == 1);
    QCOMPARE(calls, 0);
    QTRY_COMPARE_WITH_TIMEOUT(calls, 1, 1000);
    QVERIFY(clock.elapsed() < 500); // far below the clip's 6.93 s, with room for a busy machine
    QCOMPARE(sink.requests.size(), played);
}

void TestSoundPlayer::requestsReachTheSink() {
    RecordingSink sink;
    SoundPlayer player(sink);
    player.PlaySoundResource("WTasoKo", false, true);
    player.PlaySoundResource("WHodsDo", true, false);
    player.PlaySoundResource("WDing_1", true, true, [] {});
    player.PlaySoundResource("WOpenFo", false, true);
    QCOMPARE(sink.names(), QStringList({"WTasoKo", "WDing_1", "WOpenFo"}));
    for (const RecordingSink::Request& r : sink.requests) {
        QCOMPARE(r.channel, AudioSink::Channel::Effect);
        QCOMPARE(r.wave, SoundPlayer::effectWave(r.name));
    }
}

// A background sound that replaces a waiting one cuts it short on the speaker, but the game still waits out
// the first clip's length: its pace never depends on what else is heard.
void TestSoundPlayer::aReplacedSoundStillEndsItsWait() {
    RecordingSink sink;
    SoundPlayer player(sink);
    int waited = 0;
    QElapsedTimer clock;
    clock.start();
    player.PlaySoundResource("WWrongs", true, true, [&] { ++waited; });
    player.PlaySoundResource("WToMenK", false, true);
    QTRY_COMPARE_WITH_TIMEOUT(waited, 1, 2000);
    QVERIFY(clock.elapsed() >= 768);
    QCOMPARE(sink.names(), QStringList({"WWrongs", "WToMenK"}));
}

void TestSoundPlayer::noCallbackAfterThePlayerIsGone() {
    RecordingSink sink;
    bool called = false;
    {
        SoundPlayer player(sink);
        player.PlaySoundResource("WDing_1", true, true, [&] { called = true; });
        player.PlaySoundResource("WDing_1", true, false, [&] { called = true; });
    }
    QVERIFY(timersDueWithinHaveFired(SoundPlayer::clipLength("WDing_1")));
    QVERIFY(!called);
}

// The real sink on whatever this machine has, usually no sound device at all: nothing crashes or hangs,
// and the waiting still follows the clip's length.
void TestSoundPlayer::playsWithoutASoundDevice() {
    SoundPlayer player;
    bool done = false;
    QElapsedTimer clock;
    clock.start();
    QVERIFY(player.PlaySoundResource("WHodsDo", true, true, [&] { done = true; }));
    QTRY_VERIFY_WITH_TIMEOUT(done, 3000);
    QVERIFY(clock.elapsed() >= 138);

    DeviceAudioSink sink;
    sink.play(AudioSink::Channel::Voice, "garbage", QByteArray("RIFF\xff\xff\xff\xffWAVEdata", 16));
    sink.play(AudioSink::Channel::Voice, "WDing_1", SoundPlayer::effectWave("WDing_1"));
    sink.play(AudioSink::Channel::Voice, "WOpenFo", SoundPlayer::effectWave("WOpenFo"));
    QTest::qWait(200);
}

void TestSoundPlayer::waveHeader_data() {
    QTest::addColumn<QByteArray>("wave");
    QTest::addColumn<bool>("valid");
    QTest::addColumn<qsizetype>("dataSize");
    QTest::addColumn<qint64>("milliseconds");

    QTest::newRow("canonical") << makeWave({}) << true << qsizetype(1764) << qint64(40);
    WaveParts stereo;
    stereo.channels = 2;
    QTest::newRow("stereo") << makeWave(stereo) << true << qsizetype(1764) << qint64(20);
    WaveParts list;
    list.chunkBeforeData = "LIST" + le32(3) + "abc" + QByteArray(1, '\0'); // odd length, padded
    QTest::newRow("odd chunk before the data") << makeWave(list) << true << qsizetype(1764) << qint64(40);
    WaveParts streamed;
    streamed.declaredData = 0x7fffffff;
    QTest::newRow("data size larger than the file")
        << makeWave(streamed) << true << qsizetype(1764) << qint64(40);
    WaveParts ragged;
    ragged.dataBytes = 1765;
    QTest::newRow("half a frame at the end") << makeWave(ragged) << true << qsizetype(1764) << qint64(40);

    WaveParts floats;
    floats.format = 3;
    floats.bits = 32;
    QTest::newRow("float samples") << makeWave(floats) << false << qsizetype(0) << qint64(0);
    WaveParts bits24;
    bits24.bits = 24;
    QTest::newRow("24-bit samples") << makeWave(bits24) << false << qsizetype(0) << qint64(0);
    WaveParts align;
    align.blockAlign = 4;
    QTest::newRow("frame size does not fit") << makeWave(align) << false << qsizetype(0) << qint64(0);
    WaveParts rate;
    rate.sampleRate = 0;
    QTest::newRow("no sample rate") << makeWave(rate) << false << qsizetype(0) << qint64(0);
    WaveParts first;
    first.dataFirst = true;
    QTest::newRow("data before the format") << makeWave(first) << false << qsizetype(0) << qint64(0);
    WaveParts huge;
    huge.chunkBeforeData = "LIST" + le32(0xfffffff0u);
    QTest::newRow("chunk past the end") << makeWave(huge) << false << qsizetype(0) << qint64(0);
    QTest::newRow("cut in the format") << makeWave({}).first(30) << false << qsizetype(0) << qint64(0);
    QTest::newRow("not a WAVE") << QByteArray("RIFF\x10\0\0\0AVI fmt ", 16) << false << qsizetype(0)
                                << qint64(0);
    QTest::newRow("empty") << QByteArray() << false << qsizetype(0) << qint64(0);
}

void TestSoundPlayer::waveHeader() {
    QFETCH(QByteArray, wave);
    QFETCH(bool, valid);
    QFETCH(qsizetype, dataSize);
    QFETCH(qint64, milliseconds);
    const std::optional<WaveInfo> info = readWaveHeader(wave);
    QCOMPARE(info.has_value(), valid);
    if (!valid)
        return;
    QCOMPARE(info->dataSize, dataSize);
    QVERIFY(info->dataOffset + info->dataSize <= wave.size());
    QCOMPARE(info->length().count(), milliseconds);
}

QTEST_GUILESS_MAIN(TestSoundPlayer)
#include "test_sound_player.moc"

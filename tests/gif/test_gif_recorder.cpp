// The deal recorder: equal pictures are dropped, 250 frames at most, the last frame stays 5000 ms, files are
// named by the moment of saving and never overwrite one another, and a recording is under its name only
// when it is complete.
#include "gif_reading.h"
#include "presentation/gif/gif_recorder.h"
#include "test_registry.h"

#include <QDir>
#include <QFileInfo>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

using namespace vexlar;
using namespace vexlar::test;
using Capture = gif::GifRecorder::Capture;

namespace {

const QDateTime kMoment(QDate(2026, 4, 12), QTime(21, 5, 9));

// Hands a picture to the recorder; a picture the busy worker skipped is handed again, as the next tick's
// picture would be.
Capture add(gif::GifRecorder& recorder, const QImage& picture) {
    Capture result = Capture::Busy;
    (void)QTest::qWaitFor([&] { return (result = recorder.addFrame(picture)) != Capture::Busy; }, 20000);
    return result;
}

// Saves and waits for the file: its path, empty when it could not be written.
QString saveAndWait(gif::GifRecorder& recorder, const QDateTime& at = kMoment) {
    QSignalSpy saved(&recorder, &gif::GifRecorder::saved);
    if (!recorder.save(at))
        return {};
    if (!saved.wait(20000))
        return {};
    return saved.first().first().toString();
}

QStringList filesIn(const QString& folder) {
    return QDir(folder).entryList(QDir::Files | QDir::Hidden, QDir::Name);
}

// The picture of tick `k`: a card one step further along the table.
QImage tick(int k) {
    return tablePicture(QSize(160, 100), QPoint(k % 120, 10 + k / 120 * 20));
}

} // namespace

class TestGifRecorder : public QObject {
    Q_OBJECT

private slots:
    void fileNames_data() {
        QTest::addColumn<QDateTime>("savedAt");
        QTest::addColumn<QString>("name");
        QTest::newRow("evening") << kMoment << "2026.04.12-21.05.09.gif";
        QTest::newRow("small hours") << QDateTime(QDate(2027, 1, 2), QTime(3, 4, 5))
                                     << "2027.01.02-03.04.05.gif";
        QTest::newRow("noon") << QDateTime(QDate(2026, 12, 31), QTime(12, 0, 0)) << "2026.12.31-12.00.00.gif";
    }
    void fileNames() {
        QFETCH(QDateTime, savedAt);
        QFETCH(QString, name);
        QCOMPARE(gif::recordingFileName(savedAt), name);
    }

    // A deal in which nothing moves after the first picture: one frame, shown 5000 ms, as it was taken.
    void aStillDealIsOneFrame() {
        QTemporaryDir dir;
        const QString folder = dir.filePath("GIFGame");
        gif::GifRecorder recorder;
        recorder.start(folder, 1000);
        const QImage picture = tablePicture(QSize(760, 500), QPoint(300, 200));
        QCOMPARE(add(recorder, picture), Capture::Stored);
        for (int i = 0; i < 20; ++i)
            QCOMPARE(add(recorder, picture.copy()), Capture::Unchanged);
        QCOMPARE(recorder.frameCount(), 1);
        const QString path = saveAndWait(recorder);
        QCOMPARE(path, QDir(folder).filePath("2026.04.12-21.05.09.gif"));
        const DecodedGif gif = decodeGifFile(path);
        QCOMPARE(gif.frames.size(), 1);
        QCOMPARE(gif.delaysMs, QList<int>{gif::kLastFrameMs});
        QVERIFY(meanDifference(gif.frames[0], picture) < 2.0);
        // Readable as any new file is, not private as the temporary file it was written in.
        QFile plain(dir.filePath("plain"));
        QVERIFY(plain.open(QIODevice::WriteOnly));
        QCOMPARE(QFileInfo(path).permissions(), plain.permissions());
    }

    // 250 changed pictures are stored, the 251st and later are not; the file holds the first 250, each
    // shown for the frame delay but the last.
    void theRecordingStopsAt250Frames() {
        QTemporaryDir dir;
        gif::GifRecorder recorder;
        recorder.start(dir.path(), 40);
        for (int k = 0; k < gif::kMaxFrames + 10; ++k)
            QCOMPARE(add(recorder, tick(k)), k < gif::kMaxFrames ? Capture::Stored : Capture::Full);
        QCOMPARE(recorder.frameCount(), gif::kMaxFrames);
        const DecodedGif gif = decodeGifFile(saveAndWait(recorder));
        QCOMPARE(gif.frames.size(), gif::kMaxFrames);
        QList<int> delays(gif::kMaxFrames - 1, 40);
        delays << gif::kLastFrameMs;
        QCOMPARE(gif.delaysMs, delays);
        for (const int k : {0, 1, 120, gif::kMaxFrames - 1})
            QVERIFY2(meanDifference(gif.frames[k], tick(k)) < 2.0, qPrintable(QString::number(k)));
    }

    // Pictures come faster than the worker encodes them: those taken during the deal are skipped while too
    // many wait, but the first picture of a recording and the closing one are always kept.
    void theFirstAndTheClosingPictureAreKept() {
        QTemporaryDir dir;
        gif::GifRecorder recorder;
        const auto big = [](int k) { return tablePicture(QSize(760, 500), QPoint(10 + 7 * k, 10 + 5 * k)); };
        QSignalSpy saved(&recorder, &gif::GifRecorder::saved);
        recorder.start(dir.path(), 100);
        int skipped = 0;
        for (int k = 0; k < 40; ++k)
            skipped += recorder.addFrame(big(k)) == Capture::Busy;
        QCOMPARE(recorder.frameCount(), 40 - skipped);
        QVERIFY(recorder.save(kMoment));
        recorder.start(dir.path(), 100);
        QCOMPARE(recorder.addFrame(big(50)), Capture::Stored);
        for (int k = 51; k < 60; ++k)
            recorder.addFrame(big(k));
        QCOMPARE(recorder.addFrame(big(60), gif::GifRecorder::Moment::Closing), Capture::Stored);
        const int stored = recorder.frameCount();
        QVERIFY(recorder.save(kMoment.addSecs(1)));
        QTRY_COMPARE_WITH_TIMEOUT(saved.size(), 2, 20000);
        const DecodedGif gif = decodeGifFile(saved[1].first().toString());
        QCOMPARE(gif.frames.size(), stored);
        QVERIFY(meanDifference(gif.frames.first(), big(50)) < 2.0);
        QVERIFY(meanDifference(gif.frames.last(), big(60)) < 2.0);
    }

    // Deals ending within one second: each keeps its own file, the later ones numbered.
    void dealsInOneSecondKeepTheirFiles() {
        QTemporaryDir dir;
        gif::GifRecorder recorder;
        QStringList paths;
        for (int deal = 0; deal < 3; ++deal) {
            recorder.start(dir.path(), 1000);
            add(recorder, tick(deal * 30));
            paths << saveAndWait(recorder);
        }
        QCOMPARE(filesIn(dir.path()), (QStringList{"2026.04.12-21.05.09-2.gif", "2026.04.12-21.05.09-3.gif",
                                                   "2026.04.12-21.05.09.gif"}));
        for (int deal = 0; deal < 3; ++deal) {
            const DecodedGif gif = decodeGifFile(paths[deal]);
            QCOMPARE(gif.frames.size(), 1);
            QVERIFY2(meanDifference(gif.frames[0], tick(deal * 30)) < 2.0, qPrintable(paths[deal]));
        }
    }

    // While a deal is filmed (its frames written as they come) no file bears a recording's name; a
    // recording dropped, or left open when the recorder goes, leaves nothing behind.
    void aRecordingIsNamedOnlyWhenComplete() {
        QTemporaryDir dir;
        const auto recordings = [&] {
            return QDir(dir.path()).entryList({"*.gif"}, QDir::Files | QDir::Hidden);
        };
        {
            gif::GifRecorder recorder;
            recorder.start(dir.path(), 100);
            for (int k = 0; k < 30; ++k) // more than may wait: most of them are in the file by now
                add(recorder, tick(k));
            QVERIFY(recordings().isEmpty());
            recorder.discard();
            QTRY_VERIFY(filesIn(dir.path()).isEmpty());
            recorder.start(dir.path(), 100);
            for (int k = 0; k < 30; ++k)
                add(recorder, tick(k));
        }
        QVERIFY(filesIn(dir.path()).isEmpty());
    }

    // Saving runs on the worker: the recorder says so until the file is there, and films the next deal
    // meanwhile.
    void savingGoesOnWhileTheNextDealIsFilmed() {
        QTemporaryDir dir;
        gif::GifRecorder recorder;
        QSignalSpy saving(&recorder, &gif::GifRecorder::savingChanged);
        recorder.start(dir.path(), 100);
        add(recorder, tick(1));
        QVERIFY(recorder.save(kMoment));
        QVERIFY(recorder.isSaving());
        QVERIFY(!recorder.isRecording());
        recorder.start(dir.path(), 100);
        QCOMPARE(add(recorder, tick(2)), Capture::Stored);
        QTRY_VERIFY(!recorder.isSaving());
        QCOMPARE(saving.size(), 2);
        QCOMPARE(saving[0].first().toBool(), true);
        QCOMPARE(saving[1].first().toBool(), false);
        QCOMPARE(saveAndWait(recorder, kMoment.addSecs(1)), dir.filePath("2026.04.12-21.05.10.gif"));
        QCOMPARE(filesIn(dir.path()).size(), 2);
    }

    // The folder is made when it is missing; where it cannot be made the save says so, and the next
    // recording into a good folder works.
    void theFolderIsMadeOrTheFailureReported() {
        QTemporaryDir dir;
        const QString nested = dir.filePath("game/GIFGame");
        gif::GifRecorder recorder;
        recorder.start(nested, 100);
        add(recorder, tick(3));
        QVERIFY(QFile::exists(saveAndWait(recorder)));

        QFile blocker(dir.filePath("blocked"));
        QVERIFY(blocker.open(QIODevice::WriteOnly));
        blocker.close();
        recorder.start(dir.filePath("blocked/GIFGame"), 100);
        add(recorder, tick(4));
        QCOMPARE(saveAndWait(recorder), QString());

        recorder.start(nested, 100);
        add(recorder, tick(5));
        QCOMPARE(saveAndWait(recorder), QDir(nested).filePath("2026.04.12-21.05.09-2.gif"));
    }

    void withoutARecordingNothingIsTaken() {
        gif::GifRecorder recorder;
        QCOMPARE(recorder.addFrame(tick(0)), Capture::NotRecording);
        QVERIFY(!recorder.save(kMoment));
        QVERIFY(!recorder.isSaving());
    }
};

VEXLAR_REGISTER_TEST(TestGifRecorder)
#include "test_gif_recorder.moc"

// The main window films deals with "Save games as GIFs" on: one file per deal in the game folder's GIFGame,
// each readable, its last frame held 5000 ms; leaving a deal or closing the program writes what was filmed;
// the option works in the smallest window only; a screen capture the platform does not allow falls back to
// the window's own picture.
#include "../gif/gif_reading.h"
#include "app/main_window.h"
#include "settings/game_folders.h"
#include "test_registry.h"

#include <QApplication>
#include <QDir>
#include <QPushButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

using namespace vexlar;
using namespace vexlar::test;

namespace {

// A game folder whose options film the deals.
struct RecordingFolder {
    QTemporaryDir dir;
    GameFolders folders{dir.filePath("game")};
    explicit RecordingFolder(int capture = 1, int delayMs = 300) {
        QVERIFY(folders.prepareFirstStart(false));
        Options options = defaultOptions();
        options.gifRecording = true;
        options.gifCapture = capture;
        options.gifDelayMs = delayMs;
        QVERIFY(WriteOptions(folders.optionsFile(), options));
    }
    QStringList recordings() const {
        return QDir(folders.gifDir()).entryList({"*.gif"}, QDir::Files, QDir::Name);
    }
};

LaunchOptions launchAt(int windowSize, bool autoplay) {
    LaunchOptions launch;
    launch.seed = 5;
    launch.windowSize = windowSize;
    launch.language = 0;
    launch.autoplay = autoplay;
    launch.fast = true;
    return launch;
}

// A new player sits down and begins deal 1; the table runs until the recording holds `frames` pictures.
void beginFilmedDeal(TForm1& window, int frames) {
    window.startGameAs({0, PlayerEntry{"Eve", 0, 0, 0, {}}});
    QVERIFY(window.gifRecorder().isRecording());
    window.tableButton(TableButton::First)->click();
    QTRY_VERIFY_WITH_TIMEOUT(window.gifRecorder().frameCount() >= frames, 20000);
}

} // namespace

class TestMainWindowGif : public QObject {
    Q_OBJECT

private slots:
    // A whole game played by itself: 16 deals, 16 files, each a readable animation of the table's size whose
    // frames show for the chosen delay, the last one for 5000 ms.
    void aFilmedGameLeavesOneFilePerDeal() {
        RecordingFolder g(1, 300);
        {
            LaunchOptions launch = launchAt(1, true);
            launch.quitAfterGames = 1;
            TForm1 window(g.folders, launch);
            window.show();
            QVERIFY(window.startUp());
            QTRY_COMPARE_WITH_TIMEOUT(window.gamesFinished(), 1, 180000);
            QTRY_VERIFY(!window.isVisible());
        } // the window waits for the files still being written
        const QStringList files = g.recordings();
        QCOMPARE(files.size(), 16);
        for (const QString& name : files) {
            QVERIFY2(QRegularExpression(R"(^\d{4}\.\d\d\.\d\d-\d\d\.\d\d\.\d\d(-\d+)?\.gif$)")
                         .match(name)
                         .hasMatch(),
                     qPrintable(name));
            const DecodedGif gif = decodeGifFile(QDir(g.folders.gifDir()).filePath(name));
            QVERIFY2(!gif.frames.isEmpty() && gif.frames.size() <= 250, qPrintable(name));
            QCOMPARE(gif.frames.first().size(), QSize(760, 500));
            QCOMPARE(gif.delaysMs.last(), 5000);
            for (int i = 0; i + 1 < gif.delaysMs.size(); ++i)
                QCOMPARE(gif.delaysMs[i], 300);
        }
        QCOMPARE(QDir(g.folders.gifDir()).entryList(QDir::Files | QDir::Hidden).size(), 16);
    }

    // Leaving a deal, to the menu or by closing the program, writes what was filmed of it.
    void leavingADealWritesWhatWasFilmed_data() {
        QTest::addColumn<bool>("closing");
        QTest::newRow("exit to menu") << false;
        QTest::newRow("closing the program") << true;
    }
    void leavingADealWritesWhatWasFilmed() {
        QFETCH(bool, closing);
        RecordingFolder g;
        int frames = 0;
        {
            TForm1 window(g.folders, launchAt(1, false));
            window.show();
            QVERIFY(window.startUp());
            window.endSplash();
            window.confirm = [](const QString&) { return true; };
            beginFilmedDeal(window, 2);
            frames = window.gifRecorder().frameCount();
            if (closing)
                QVERIFY(window.close());
            else
                window.quitToMenu();
            QVERIFY(!window.gifRecorder().isRecording());
        }
        QCOMPARE(g.recordings().size(), 1);
        const DecodedGif gif = decodeGifFile(QDir(g.folders.gifDir()).filePath(g.recordings().first()));
        QVERIFY2(gif.frames.size() >= frames, qPrintable(QString::number(gif.frames.size())));
        QCOMPARE(gif.delaysMs.last(), 5000);
    }

    // The option is kept only in the smallest window: in a larger one it is off and no deal is filmed.
    void onlyTheSmallestWindowFilms_data() {
        QTest::addColumn<int>("windowSize");
        QTest::addColumn<bool>("films");
        QTest::newRow("760 x 500") << 1 << true;
        QTest::newRow("990 x 650") << 3 << false;
        QTest::newRow("1290 x 850") << 4 << false;
    }
    void onlyTheSmallestWindowFilms() {
        QFETCH(int, windowSize);
        QFETCH(bool, films);
        RecordingFolder g;
        TForm1 window(g.folders, launchAt(windowSize, false));
        window.show();
        QVERIFY(window.startUp());
        window.endSplash();
        QCOMPARE(window.options().gifRecording, films);
        window.startGameAs({0, PlayerEntry{"Eve", 0, 0, 0, {}}});
        QCOMPARE(window.gifRecorder().isRecording(), films);
    }

    // Capturing the window with its frame needs a platform that lets a program read the screen; offscreen
    // the frames are the window's own picture, and the program says so once.
    void aScreenCaptureFallsBackToTheWindow() {
        RecordingFolder g(2);
        TForm1 window(g.folders, launchAt(1, false));
        window.show();
        QVERIFY(window.startUp());
        window.endSplash();
        window.confirm = [](const QString&) { return true; };
        const QRegularExpression told("GIF recording: the offscreen platform does not let a program read");
        QTest::ignoreMessage(QtWarningMsg, told);
        QTest::failOnWarning(told);
        beginFilmedDeal(window, 2);
        window.quitToMenu();
        QTRY_VERIFY(!window.gifRecorder().isSaving());
        QCOMPARE(g.recordings().size(), 1);
        const DecodedGif gif = decodeGifFile(QDir(g.folders.gifDir()).filePath(g.recordings().first()));
        QVERIFY(gif.frames.size() >= 2);
        QCOMPARE(gif.frames.first().size(), window.size());
    }

    // While a recording is being finished the banner stands in the middle of the table; the pictures taken
    // meanwhile leave it out.
    void theBannerShowsWhileAFileIsFinished() {
        RecordingFolder g;
        TForm1 window(g.folders, launchAt(1, false));
        window.show();
        QVERIFY(window.startUp());
        window.endSplash();
        window.startGameAs({0, PlayerEntry{"Eve", 0, 0, 0, {}}});
        const QRect banner(292, 230, 175, 40); // centred, halves rounded to even
        const QImage before = window.grab(banner).toImage();
        QImage during;
        connect(&window.gifRecorder(), &gif::GifRecorder::savingChanged, &window, [&](bool saving) {
            if (saving)
                during = window.grab(banner).toImage();
        });
        window.confirm = [](const QString&) { return true; };
        window.quitToMenu();
        QVERIFY(!during.isNull());
        QVERIFY(meanDifference(during, before) > 10);
        QTRY_VERIFY(!window.gifRecorder().isSaving());
        const DecodedGif gif = decodeGifFile(QDir(g.folders.gifDir()).filePath(g.recordings().first()));
        QVERIFY(meanDifference(gif.frames.last().copy(banner), before) < 3);
    }
};

VEXLAR_REGISTER_TEST(TestMainWindowGif)
#include "test_main_window_gif.moc"

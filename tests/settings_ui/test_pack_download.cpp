// Pack downloads against a tiny HTTP server on 127.0.0.1: a pack that arrives whole lands in the shared
// folder; a missing one (404) and one whose connection is cut short leave nothing behind, not even a
// temporary file, and never spoil a copy that was already there. Through the options window: the sounds of
// success and failure, and the buttons afterwards.
#include "net/service/service_address.h"
#include "options_fixture.h"
#include "presentation/skinned_button.h"
#include "recording_server.h"
#include "settings/ui/pack_download.h"
#include "test_files.h"
#include "test_registry.h"

#include <QSignalSpy>
#include <QTest>

using namespace vexlar;
using vexlar::test::OptionsFolders;
using vexlar::test::QuietOptionsWindow;
using vexlar::test::RecordingServer;

namespace {

QByteArray packBytes(int size, char seed) {
    QByteArray bytes(size, 0);
    for (int i = 0; i < size; ++i)
        bytes[i] = char(seed + i * 7);
    return bytes;
}

// Waits for the downloader's one report.
PackDownloadResult waitFor(QSignalSpy& spy) {
    if (spy.isEmpty() && !spy.wait(10000))
        qFatal("the download never finished");
    return spy.takeFirst().first().value<PackDownloadResult>();
}

} // namespace

class TestPackDownload : public QObject {
    Q_OBJECT

private slots:
    void addresses() {
        QCOMPARE(PackDownloader::packUrl(QUrl("http://host.example"), "QivBackG03.dll"),
                 QUrl("http://host.example/downloads/progr/cards/QivBackG03.dll"));
        QCOMPARE(PackDownloader::packUrl(QUrl("http://host.example/games/"), "QivRadio.rad"),
                 QUrl("http://host.example/games/downloads/progr/cards/QivRadio.rad"));
        // Packs come from the game service's base address.
        qputenv(service::kServiceVariable, "http://127.0.0.1:1");
        QCOMPARE(PackDownloader(QDir::tempPath()).webBase(), QUrl("http://127.0.0.1:1"));
        qunsetenv(service::kServiceVariable);
        QCOMPARE(PackDownloader(QDir::tempPath()).webBase(), service::builtInServiceBase());
    }

    void downloads_data() {
        QTest::addColumn<int>("status");
        QTest::addColumn<int>("size");
        QTest::addColumn<int>("sent");
        QTest::addColumn<bool>("ok");
        QTest::newRow("whole") << 200 << 300000 << -1 << true;
        QTest::newRow("not found") << 404 << 500 << -1 << false;
        QTest::newRow("server error") << 500 << 500 << -1 << false;
        QTest::newRow("cut short") << 200 << 300000 << 120000 << false;
        QTest::newRow("empty") << 200 << 0 << -1 << false;
    }

    // Only a whole download replaces the file; anything else leaves the folder as it was.
    void downloads() {
        QFETCH(int, status);
        QFETCH(int, size);
        QFETCH(int, sent);
        QFETCH(bool, ok);
        for (const bool oldCopy : {false, true}) {
            OptionsFolders folders;
            const QString target = QDir(folders.shared).filePath("QivCards06A.dll");
            if (oldCopy) {
                QDir().mkpath(folders.shared);
                QFile old(target);
                QVERIFY(old.open(QIODevice::WriteOnly));
                old.write("the old pack");
            }
            RecordingServer server;
            const QByteArray body = packBytes(size, 3);
            server.answer("/downloads/progr/cards/QivCards06A.dll", {{status, body, sent}});
            PackDownloader downloader(folders.shared);
            downloader.setWebBase(server.base());
            QSignalSpy finished(&downloader, &PackDownloader::finished);
            QVERIFY(downloader.DownloadPack("QivCards06A.dll"));
            QVERIFY(downloader.isBusy());
            QVERIFY(!downloader.DownloadPack("QivCards06B.dll")); // one at a time
            const PackDownloadResult result = waitFor(finished);
            QCOMPARE(result.fileName, QString("QivCards06A.dll"));
            QVERIFY2(result.ok == ok, qPrintable(result.errorString));
            QVERIFY(!downloader.isBusy());
            QTest::qWait(50);
            QCOMPARE(finished.count(), 0);
            // (Qt may ask again once when a connection breaks off.)
            QVERIFY(!server.requests.isEmpty());
            for (const auto& request : server.requests)
                QCOMPARE(request.path, QByteArray("/downloads/progr/cards/QivCards06A.dll"));
            if (ok)
                QCOMPARE(test::fileBytes(target), body);
            else if (oldCopy)
                QCOMPARE(test::fileBytes(target), QByteArray("the old pack"));
            else
                QVERIFY(!QFile::exists(target));
            // No temporary file is left behind.
            QCOMPARE(QDir(folders.shared).entryList(QDir::Files).size(), ok || oldCopy ? 1 : 0);
        }
    }

    // A name with a path never leaves the shared folder.
    void refusesPaths() {
        OptionsFolders folders;
        PackDownloader downloader(folders.shared);
        downloader.setWebBase(QUrl("http://127.0.0.1:1"));
        QSignalSpy finished(&downloader, &PackDownloader::finished);
        QVERIFY(downloader.DownloadPack("../evil.dll"));
        QCOMPARE(finished.count(), 0); // reported later, from the event loop
        QVERIFY(!waitFor(finished).ok);
        QVERIFY(!QFile::exists(QDir(folders.shared).filePath("../evil.dll")));
    }

    // A click on a pack button: the wait cursor while the download runs, the sound of the result, and the
    // buttons afterwards (a pack that arrived is installed; a failed one can be tried again).
    void fromTheWindow_data() {
        QTest::addColumn<bool>("served");
        QTest::addColumn<QString>("sound");
        QTest::newRow("success") << true << "WToMenK";
        QTest::newRow("failure") << false << "WWrongs";
    }

    void fromTheWindow() {
        QFETCH(bool, served);
        QFETCH(QString, sound);
        OptionsFolders folders;
        RecordingServer server;
        if (served)
            server.answer("/downloads/progr/cards/QivBackG03.dll", {{200, packBytes(4000, 9), -1}});
        Options options = defaultOptions();
        OptionsWindowMemory memory;
        QuietOptionsWindow window(options, memory, folders);
        window.downloader().setWebBase(server.base());
        window.syncFromOptions();
        QSignalSpy sounds(&window, &TFormOptions::soundRequested);
        QSignalSpy downloaded(&window, &TFormOptions::packDownloaded);
        TQivCardsButton* button = window.findChild<TQivCardsButton*>("ButtonDLLBackG_1");
        QVERIFY(button->isEnabled());
        button->click();
        QVERIFY(QApplication::overrideCursor() != nullptr);
        QVERIFY(!button->isEnabled()); // no second download meanwhile
        QVERIFY(downloaded.wait(10000));
        QCOMPARE(downloaded.first().at(0).toString(), QString("QivBackG03.dll"));
        QCOMPARE(downloaded.first().at(1).toBool(), served);
        QCOMPARE(sounds.count(), 1);
        QCOMPARE(sounds.first().first().toString(), sound);
        QVERIFY(QApplication::overrideCursor() == nullptr);
        for (TQivCardsButton* b : window.packButtons("QivBackG03.dll")) {
            QCOMPARE(b->isEnabled(), !served);
            QCOMPARE(b->kLightSB(), served ? 50 : 0);
        }
        QVERIFY(window.findChild<TQivCardsButton*>("ButtonDLLCardsA")->isEnabled());
    }
};

VEXLAR_REGISTER_TEST(TestPackDownload)
#include "test_pack_download.moc"

// The card voice: the names of the clips, the voice pack the build makes (every card in every language, each
// a playable clip, under the pack's own root), and SpeakCard's search for the pack: the first folder that
// has it wins, a folder with a broken file is passed over, no pack means false, and the pack is released
// once the clip is copied.
#include "presentation/packs/pack_locator.h"
#include "presentation/sound/sound_player.h"
#include "presentation/sound/voice_names.h"
#include "presentation/sound/wave.h"
#include "recording_sink.h"

#include <QFile>
#include <QResource>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>

Q_DECLARE_METATYPE(vexlar::Card)

using namespace vexlar;
using namespace vexlar::sound;
using vexlar::test::RecordingSink;

namespace {

const QString kBuiltPack = QStringLiteral(VEXLAR_VOICE_PACK);
const Card kQueenOfSpades{4, Suit::Spades};

// Three folders in the order the game searches them: game folder, shared folder, installed packs.
struct PackFolders {
    QTemporaryDir game, shared, installed;
    QStringList list() const { return {game.path(), shared.path(), installed.path()}; }
    QString at(int i) const { return list().at(i); }
};

bool putPack(const QString& folder) {
    return QFile::copy(kBuiltPack, folder + "/" + kVoicePackFile);
}

} // namespace

class TestCardVoice : public QObject {
    Q_OBJECT

private slots:
    void voiceNames_data();
    void voiceNames();
    void packHoldsEveryCardInEveryLanguage();
    void speakCardFindsThePack_data();
    void speakCardFindsThePack();
    void speakCardWithoutAPack_data();
    void speakCardWithoutAPack();
    void thePackIsReleasedAfterSpeaking();
};

void TestCardVoice::voiceNames_data() {
    QTest::addColumn<Card>("card");
    QTest::addColumn<int>("language");
    QTest::addColumn<QString>("name");
    QTest::newRow("queen of spades, German") << kQueenOfSpades << 2 << "Pi3QVoiceDeu";
    QTest::newRow("jack of hearts, English") << Card(3, Suit::Hearts) << 0 << "Ch2JVoiceEng";
    QTest::newRow("nine of diamonds, Russian") << Card(1, Suit::Diamonds) << 1 << "Bu09VoiceRus";
    QTest::newRow("ten of clubs, French") << Card(2, Suit::Clubs) << 3 << "Kr10VoiceFra";
    QTest::newRow("king of hearts, Spanish") << Card(5, Suit::Hearts) << 4 << "Ch4KVoiceSpa";
    QTest::newRow("ace of spades, Chinese") << Card(6, Suit::Spades) << 5 << "Pi5AVoiceChi";
    QTest::newRow("nine of clubs, Italian") << Card(1, Suit::Clubs) << 6 << "Kr09VoiceIta";
    QTest::newRow("ace of diamonds, Czech") << Card(6, Suit::Diamonds) << 7 << "Bu5AVoiceCze";
    QTest::newRow("ten of hearts, Japanese") << Card(2, Suit::Hearts) << 8 << "Ch10VoiceJap";
    QTest::newRow("queen of clubs, Korean") << Card(4, Suit::Clubs) << 9 << "Kr3QVoiceKor";
    QTest::newRow("no card") << Card() << 0 << "";
    QTest::newRow("language past the last") << kQueenOfSpades << 10 << "";
    QTest::newRow("negative language") << kQueenOfSpades << -1 << "";
}

void TestCardVoice::voiceNames() {
    QFETCH(Card, card);
    QFETCH(int, language);
    QFETCH(QString, name);
    QCOMPARE(voiceName(card, language), name);
}

void TestCardVoice::packHoldsEveryCardInEveryLanguage() {
    QVERIFY2(QFile::exists(kBuiltPack), qPrintable(kBuiltPack));
    QVERIFY(QResource::registerResource(kBuiltPack));
    QSet<QByteArray> clips;
    for (int language = 0; language < kLanguageCount; ++language) {
        for (int index = 1; index <= kDeckSize; ++index) {
            const QString name = voiceName(Card::fromIndex(index), language);
            QFile file(voiceResourcePath(name));
            QVERIFY2(file.open(QIODevice::ReadOnly), qPrintable(name));
            const QByteArray clip = file.readAll();
            const std::optional<WaveInfo> info = readWaveHeader(clip);
            QVERIFY2(info, qPrintable(name));
            // A card's name takes a moment to say: neither a blip nor a sentence.
            QVERIFY2(info->length().count() > 300 && info->length().count() < 2500, qPrintable(name));
            clips.insert(clip);
        }
    }
    QCOMPARE(clips.size(), kLanguageCount * kDeckSize);
    // Everything sits under the pack's own folder, none at the root where another pack could shadow it.
    QVERIFY(!QFile::exists(":/Pi3QVoiceDeu"));
    QVERIFY(QResource::unregisterResource(kBuiltPack));
}

void TestCardVoice::speakCardFindsThePack_data() {
    QTest::addColumn<int>("folder");
    QTest::addColumn<bool>("brokenFileBefore");
    QTest::newRow("game folder") << 0 << false;
    QTest::newRow("shared folder") << 1 << false;
    QTest::newRow("installed packs") << 2 << false;
    QTest::newRow("after a broken file") << 2 << true;
}

void TestCardVoice::speakCardFindsThePack() {
    QFETCH(int, folder);
    QFETCH(bool, brokenFileBefore);
    PackFolders folders;
    QVERIFY(putPack(folders.at(folder)));
    if (brokenFileBefore) {
        QFile broken(folders.at(folder - 1) + "/" + kVoicePackFile);
        QVERIFY(broken.open(QIODevice::WriteOnly));
        broken.write("not a resource file");
    }
    RecordingSink sink;
    SoundPlayer player(sink);
    player.setPacks(packs::PackLocator(folders.list()));

    QVERIFY(player.SpeakCard(kQueenOfSpades, 2));
    QCOMPARE(sink.requests.size(), 1);
    QCOMPARE(sink.requests[0].channel, AudioSink::Channel::Voice);
    QCOMPARE(sink.requests[0].name, "Pi3QVoiceDeu");
    const QByteArray clip =
        packs::PackLocator(folders.list()).open(QString::fromLatin1(kVoicePackFile)).file(u"Pi3QVoiceDeu");
    QVERIFY(!clip.isEmpty());
    QCOMPARE(sink.requests[0].wave, clip);
}

void TestCardVoice::speakCardWithoutAPack_data() {
    QTest::addColumn<bool>("brokenFile");
    QTest::newRow("no file") << false;
    QTest::newRow("a file that is no pack") << true;
}

void TestCardVoice::speakCardWithoutAPack() {
    QFETCH(bool, brokenFile);
    PackFolders folders;
    if (brokenFile) {
        QFile broken(folders.at(0) + "/" + kVoicePackFile);
        QVERIFY(broken.open(QIODevice::WriteOnly));
        broken.write(QByteArray(4096, 'x'));
    }
    RecordingSink sink;
    SoundPlayer player(sink);
    player.setPacks(packs::PackLocator(folders.list()));
    QVERIFY(!player.SpeakCard(kQueenOfSpades, 2));
    QVERIFY(sink.requests.isEmpty());
}

void TestCardVoice::thePackIsReleasedAfterSpeaking() {
    PackFolders folders;
    QVERIFY(putPack(folders.at(0)));
    RecordingSink sink;
    SoundPlayer player(sink);
    player.setPacks(packs::PackLocator(folders.list()));
    QVERIFY(player.SpeakCard(kQueenOfSpades, 2));
    QVERIFY(!QFile::exists(voiceResourcePath("Pi3QVoiceDeu")));
    // A language outside the ten, or no card, says nothing even with the pack there.
    QVERIFY(!player.SpeakCard(kQueenOfSpades, 10));
    QVERIFY(!player.SpeakCard(Card(), 0));
    QCOMPARE(sink.requests.size(), 1);
    // The clip handed on is a copy that stays whole after the release.
    QVERIFY(readWaveHeader(sink.requests[0].wave));
}

QTEST_GUILESS_MAIN(TestCardVoice)
#include "test_card_voice.moc"

// Loading from packs the test writes with rcc: the search order of the folders, decks and backs in every
// image mode with their slot sizes, the fall-backs when a pack or one of its pictures is missing (one
// message per pack, settings back to the program's own, every pack released), the background, the single
// picture loaders and the choice of the back for a new game.
#include "i18n/phrases.h"
#include "pack_fixture.h"
#include "presentation/artwork/artwork.h"
#include "presentation/packs/packs.h"
#include "test_registry.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <map>
#include <set>

using namespace vexlar;
using namespace vexlar::packs;
using vexlar::test::PackFixture;
using ImageMode = layout::ImageMode;

// Declaring the metatype lets ImageMode serve as a QTest data column in slotSizes.
Q_DECLARE_METATYPE(vexlar::layout::ImageMode)

namespace {

// The colour key the loader writes into small signs, where they are transparent or where their
// grey surround is. It equals qRgb(192, 192, 192) and is opaque.
constexpr QRgb kKey = 0xffc0c0c0;

QSize clientSize(int windowSize) {
    // In the background rows, index 1 gives 760 x 500 and index 4 gives 1290 x 850.
    const layout::Scale s = layout::scaleForWindowSize(windowSize);
    return {s.width, s.height};
}

// Compares only red, green and blue, each within `tolerance`. Alpha is ignored. It is used for
// pictures that went through JPEG or stretching, where exact values shift.
bool near(QRgb a, QRgb b, int tolerance = 4) {
    return qAbs(qRed(a) - qRed(b)) <= tolerance && qAbs(qGreen(a) - qGreen(b)) <= tolerance &&
           qAbs(qBlue(a) - qBlue(b)) <= tolerance;
}

// The first pixel that is not `colour`, or (-1, -1).
QPoint firstOtherPixel(const QImage& image, QRgb colour) {
    // Scans row by row, so the result is the first differing pixel in reading order.
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixel(x, y) != colour)
                return {x, y};
    return {-1, -1};
}

// Packs still registered with the resource system, seen from outside the loaders' own count.
QStringList mappedPacks() {
    // Counts directory entries under the resource root. Two open copies of one file show up as two
    // entries, which openAndRelease relies on.
    return QDir(QStringLiteral(":/")).entryList({QStringLiteral("vexlar-pack-*")});
}

// A minimal GIF file: one 1 x 1 frame.
const QByteArray kGif =
    QByteArray::fromHex("47494638396101000100800000000000ffffff21f90401000000002c00000000010001"
                        "000002024401003b");

// initTestCase builds the five fixtures once. Every test then writes copies of them into fresh
// folders under m_root, which lives as long as the test object.
class PackLoadingTest : public QObject {
    Q_OBJECT

    QTemporaryDir m_root;
    // The fixture packs by the letters the tables use: A, B, C (cards), G (backgrounds), W (window graphics).
    std::map<char, PackFixture> m_packs;
    // Numbers the folders f1, f2, ... in m_root. A folder is never reused, so no test sees another
    // test's packs.
    int m_folders = 0;

    // A new folder holding the packs of `specs`: a letter for a whole pack, "A-Pi5AMed" for pack A without
    // that picture (of the PNG kind, or "G-jpeg:Fon05Ye" for another kind).
    QString folderWith(const QStringList& specs) {
        const QString folder = m_root.filePath(QStringLiteral("f%1").arg(++m_folders));
        QDir().mkpath(folder);
        for (const QString& spec : specs) {
            // The fixture is copied, so the remove below changes only this folder's pack and not
            // the shared one. An unknown letter makes at() throw.
            PackFixture pack = m_packs.at(spec.at(0).toLatin1());
            // A bare letter has size 1. For "A-Pi5AMed", mid(2) skips the letter and the dash and
            // leaves "Pi5AMed".
            if (spec.size() > 2) {
                QString name = spec.mid(2);
                ResourceKind kind = ResourceKind::Png;
                // "G-jpeg:Fon05Ye" yields "jpeg:Fon05Ye", and mid(5) strips the prefix, leaving
                // kind Jpeg and name "Fon05Ye".
                if (name.startsWith(QLatin1String("jpeg:"))) {
                    kind = ResourceKind::Jpeg;
                    name = name.mid(5);
                }
                pack.remove(kind, name);
            }
            const QString error = pack.writeTo(folder);
            // A pack that cannot be written stops the whole run with rcc's message.
            if (!error.isEmpty())
                qFatal("%s", qPrintable(error));
        }
        return folder;
    }
    PackLocator locatorWith(const QStringList& specs) { return PackLocator({folderWith(specs)}); }

    void verifyReleased() {
        // Checks both the loaders' own count and the resource system, so a pack released in one
        // but still present in the other fails.
        QCOMPARE(openPackCount(), 0);
        QCOMPARE(mappedPacks(), QStringList());
    }

private slots:
    void initTestCase() {
        QVERIFY(m_root.isValid());
        // Language 0 gives the texts that missingFileMessageText compares literally.
        SetLanguage(0);
        PackFixture a(Pack::CardsA), b(Pack::CardsB), c(Pack::CardsC), g(Pack::Backgrounds),
            w(Pack::WindowGraphics);
        // Pack A holds decks 1, 26 and 28, B holds deck 33 and back sets 0, 3 and 9, and C holds
        // decks 40 and 45.
        for (int deck : {1, 26, 28})
            test::addDeck(a, deck);
        // Deck 26's small diamonds sign: a grey surround around a red middle.
        QImage diamonds = test::flatPicture({20, 20}, qRgb(195, 195, 195));
        diamonds.setPixel(10, 10, qRgb(255, 0, 0));
        // Suit 2 is the diamonds sign (greySignSurround reads it as Suit::Diamonds). Adding it
        // replaces the sign addDeck stored under the same name.
        a.addPng(suitSignName(26, 2, false), diamonds);
        test::addDeck(b, 33);
        for (int set : {0, 3, 9})
            test::addBacks(b, set);
        for (int deck : {40, 45})
            test::addDeck(c, deck);
        // The first hash parts 200..204 keep the background and window pictures apart from deck
        // colours and from back colours (100 + set).
        g.addJpeg(QStringLiteral("Fon05Ye"), test::flatPicture({76, 50}, test::fixtureColour(200, 5)));
        g.addJpeg(QStringLiteral("Fon05YeB"), test::flatPicture({129, 85}, test::fixtureColour(201, 5)));
        w.addJpeg(QStringLiteral("BGLilu"), test::flatPicture({64, 40}, test::fixtureColour(202)));
        w.addJpeg(QStringLiteral("GFormOpt"), test::flatPicture({40, 30}, test::fixtureColour(203)));
        w.addPng(QStringLiteral("GIcon48Opt"), test::flatPicture({480, 48}, test::fixtureColour(204)));
        w.add(ResourceKind::Gif, QStringLiteral("GifA"), kGif);
        m_packs = {{'A', a}, {'B', b}, {'C', c}, {'G', g}, {'W', w}};
    }

    // ---- finding a pack ----

    void searchOrder_data() {
        QTest::addColumn<QStringList>("places"); // game, shared, installed: "good", "corrupt", "bare" or ""
        QTest::addColumn<int>("expected");       // the place whose picture comes back; -1 for none
        QTest::newRow("all three") << QStringList{"good", "good", "good"} << 0;
        QTest::newRow("shared folder") << QStringList{"", "good", "good"} << 1;
        QTest::newRow("installed folder") << QStringList{"", "", "good"} << 2;
        QTest::newRow("nowhere") << QStringList{"", "", ""} << -1;
        QTest::newRow("a damaged copy is passed over") << QStringList{"corrupt", "good", "good"} << 1;
        QTest::newRow("the first copy that opens is used") << QStringList{"bare", "good", "good"} << -1;
    }
    void searchOrder() {
        QFETCH(QStringList, places);
        QFETCH(int, expected);
        QStringList folders;
        // Places 0, 1 and 2 stand for the game, shared and installed folders. A "good" pack's
        // picture is coloured by its place, so the pixel shows which folder answered. Other packs
        // hold only a different picture, so they open but lack the requested one.
        for (int place = 0; place < 3; ++place) {
            const QString folder = folderWith({});
            folders << folder;
            PackFixture pack(Pack::WindowGraphics);
            if (places[place] == QLatin1String("good"))
                pack.addPng(QStringLiteral("GIcon48Opt"),
                            test::flatPicture({96, 48}, test::fixtureColour(300, place)));
            else
                pack.addPng(QStringLiteral("GIcon48Chat"), test::flatPicture({96, 48}, Qt::black));
            // Writes bytes that are not a resource file under the pack's file name, so opening
            // that copy fails and the search must move on. An empty place leaves the folder empty.
            if (places[place] == QLatin1String("corrupt")) {
                QFile file(QDir(folder).filePath(QStringLiteral("QivCGraph1.dll")));
                QVERIFY(file.open(QIODevice::WriteOnly));
                file.write("MZ this is not a resource file");
            } else if (!places[place].isEmpty()) {
                QCOMPARE(pack.writeTo(folder), QString());
            }
        }
        const PackLocator locator(folders);
        // The 1 x 1 black target shows by its size whether a failed load left it untouched.
        QImage picture(1, 1, QImage::Format_RGB32);
        picture.fill(Qt::black);
        const bool ok = LoadPngFromPack(locator, u"GIcon48Opt", u"QivCGraph1.dll", picture);
        // In the "bare" row the result is a failure even though later folders hold the picture:
        // the first copy that opens ends the search.
        QCOMPARE(ok, expected >= 0);
        if (ok)
            QCOMPARE(picture.pixel(0, 0), test::fixtureColour(300, expected));
        else
            QCOMPARE(picture.size(), QSize(1, 1)); // untouched
        verifyReleased();
    }

    // An open pack is visible under its own map root until it is released; two open copies of one file do
    // not shadow each other.
    void openAndRelease() {
        const PackLocator locator({folderWith({"W"})});
        {
            OpenPack first = locator.open(Pack::WindowGraphics);
            OpenPack second = locator.open(Pack::WindowGraphics);
            QVERIFY(first.isOpen() && second.isOpen());
            QCOMPARE(mappedPacks().size(), 2);
            QCOMPARE(openPackCount(), 2);
            // Releasing one copy leaves the other mapped and readable. contains also checks the
            // kind, so the same name asked for as a JPEG is absent.
            first.release();
            QVERIFY(second.contains(ResourceKind::Png, u"GIcon48Opt"));
            QVERIFY(!second.contains(ResourceKind::Jpeg, u"GIcon48Opt"));
        }
        // Leaving the scope destroys both handles, which must release the second copy as well.
        verifyReleased();
    }

    // ---- decks and backs ----

    void deckPictures_data() {
        QTest::addColumn<int>("deck");
        QTest::addColumn<int>("windowSize");
        // Window size 1 is the small mode, 3 and 4 are scaled and 5 is large, as the slotSizes
        // rows show.
        QTest::newRow("deck 1 small") << 1 << 1;
        QTest::newRow("deck 1 large") << 1 << 5;
        QTest::newRow("narrow deck 33 scaled") << 33 << 4;
        QTest::newRow("deck 45 from the third pack") << 45 << 3;
    }
    // Faces come out unmasked at the mode's size; small signs get the colour key where the pack's sign is
    // transparent, large signs stay as they are.
    void deckPictures() {
        QFETCH(int, deck);
        QFETCH(int, windowSize);
        const DeckLoad load = LoadFaceDeck(locatorWith({"A", "B", "C"}), deck, 0,
                                           layout::scaleForWindowSize(windowSize), windowSize);
        QVERIFY(load.ok);
        QCOMPARE(load.missingPacks, QStringList());
        QCOMPARE(load.faceDeck, deck);
        // Every window size other than 1 loads the large faces.
        const bool large = windowSize != 1;
        const QSize faceSize = large ? QSize(deckInfo(deck).wide ? 146 : 126, 198) : QSize(69, 94);
        for (int i = 1; i <= kFacesPerDeck; ++i) {
            const QImage& face = load.deck.face(Card::fromIndex(i));
            QCOMPARE(face.size(), faceSize);
            // Flat all over: the whole ellipse, and nothing outside it, was restored.
            QCOMPARE(firstOtherPixel(face, test::faceColour(deck, i, large)), QPoint(-1, -1));
        }
        for (const Suit suit : kAllSuits) {
            const QImage& small = load.deck.sign(suit, false);
            QCOMPARE(small.size(), QSize(20, 20));
            // (2, 2) lies in the 10 x 10 corner that addDeck made transparent, so the key shows
            // there, while (15, 15) keeps the sign colour. Large signs have no cleared corner.
            QCOMPARE(small.pixel(2, 2), kKey);
            QCOMPARE(small.pixel(15, 15), test::signColour(deck, int(suit), false));
            QCOMPARE(load.deck.sign(suit, true).pixel(5, 5), test::signColour(deck, int(suit), true));
        }
        verifyReleased();
    }

    // Deck 26's grey surround of the small diamonds sign becomes the colour key.
    void greySignSurround() {
        // Pack A alone is enough, because deck 26 is in it and back set 0 in the small mode needs
        // no pack.
        const DeckLoad load = LoadFaceDeck(locatorWith({"A"}), 26, 0, layout::scaleForWindowSize(1), 1);
        QVERIFY(load.ok);
        const QImage& diamonds = load.deck.sign(Suit::Diamonds, false);
        // Both corners are grey pixels connected to the surround and become the key. The red
        // middle stays, and hearts (suit 1) keeps the plain sign from addDeck.
        QCOMPARE(diamonds.pixel(0, 0), kKey);
        QCOMPARE(diamonds.pixel(19, 19), kKey);
        QCOMPARE(diamonds.pixel(10, 10), qRgb(255, 0, 0));
        QCOMPARE(load.deck.sign(Suit::Hearts, false).pixel(15, 15), test::signColour(26, 1, false));
    }

    void slotSizes_data() {
        QTest::addColumn<int>("deck");
        QTest::addColumn<int>("windowSize");
        QTest::addColumn<QSize>("slot");
        QTest::addColumn<ImageMode>("mode");
        QTest::addColumn<int>("shift");
        QTest::newRow("760x500 wide") << 1 << 1 << QSize(71, 96) << ImageMode::Small << 0;
        // In the small mode a narrow deck keeps the wide slot with no shift. In the scaled and
        // large modes it gets a narrower slot and a shift of 5.
        QTest::newRow("760x500 narrow: no shift") << 33 << 1 << QSize(71, 96) << ImageMode::Small << 0;
        QTest::newRow("990x650 wide") << 1 << 3 << QSize(92, 125) << ImageMode::Scaled << 0;
        QTest::newRow("990x650 narrow") << 28 << 3 << QSize(79, 125) << ImageMode::Scaled << 5;
        QTest::newRow("1290x850 deck 40 is wide") << 40 << 4 << QSize(121, 163) << ImageMode::Scaled << 0;
        QTest::newRow("1290x850 deck 45 is wide") << 45 << 4 << QSize(121, 163) << ImageMode::Scaled << 0;
        QTest::newRow("1290x850 narrow") << 33 << 4 << QSize(104, 163) << ImageMode::Scaled << 5;
        QTest::newRow("1520x1000 wide") << 1 << 5 << QSize(146, 198) << ImageMode::Large << 0;
        QTest::newRow("1520x1000 narrow") << 33 << 5 << QSize(126, 198) << ImageMode::Large << 5;
    }
    void slotSizes() {
        QFETCH(int, deck);
        QFETCH(int, windowSize);
        QFETCH(QSize, slot);
        QFETCH(ImageMode, mode);
        QFETCH(int, shift);
        // All three card packs are present, so every deck in the rows loads as asked.
        const DeckLoad load = LoadFaceDeck(locatorWith({"A", "B", "C"}), deck, 0,
                                           layout::scaleForWindowSize(windowSize), windowSize);
        QCOMPARE(load.faceDeck, deck);
        QCOMPARE(QSize(load.deck.metrics.width, load.deck.metrics.height), slot);
        QCOMPARE(load.deck.metrics.mode, mode);
        QCOMPARE(load.deck.metrics.narrowDeckShift, shift);
    }

    // At 1520 x 1000 a wide deck with the program's backs, then a narrow one whose set-0 backs come from
    // the card pack B with the suffix "U": the slot narrows from 146 to 126 and cards shift 5 pixels.
    void wideToNarrowAtLargestWindow() {
        const PackLocator locator({folderWith({"A", "B"})});
        const layout::Scale scale = layout::scaleForWindowSize(5);
        const DeckLoad wide = LoadFaceDeck(locator, 1, 0, scale, 5);
        QCOMPARE(QSize(wide.deck.metrics.width, wide.deck.metrics.height), QSize(146, 198));
        QCOMPARE(wide.deck.metrics.narrowDeckShift, 0);
        QCOMPARE(wide.backs.count(), 7);
        // A wide deck with set 0 uses the program's own large backs.
        QCOMPARE(wide.backs.back(3), artwork::cardBack(3, true));

        const DeckLoad narrow = LoadFaceDeck(locator, 33, 0, scale, 5);
        QVERIFY(narrow.ok);
        QCOMPARE(QSize(narrow.deck.metrics.width, narrow.deck.metrics.height), QSize(126, 198));
        QCOMPARE(narrow.deck.metrics.narrowDeckShift, 5);
        QCOMPARE(narrow.backs.count(), 7);
        // A narrow deck with set 0 reads its backs from pack B in the LargeNarrow size. (60, 100)
        // lies inside 126 x 198.
        QCOMPARE(narrow.backs.back(3).pixel(60, 100), test::backColour(0, 3, BackSize::LargeNarrow));
        verifyReleased();
    }

    void backSets_data() {
        QTest::addColumn<int>("deck");
        QTest::addColumn<int>("backSet");
        QTest::addColumn<int>("windowSize");
        QTest::addColumn<int>("backs");
        QTest::addColumn<int>("size"); // BackSize, or -1 for the program's own
        QTest::newRow("own set, small") << 1 << 0 << 1 << 7 << -1;
        QTest::newRow("own set, narrow deck, small") << 33 << 0 << 1 << 7 << -1;
        QTest::newRow("set 3 small") << 1 << 3 << 1 << 7 << int(BackSize::Small);
        QTest::newRow("set 3 for a narrow deck") << 28 << 3 << 4 << 7 << int(BackSize::LargeNarrow);
        QTest::newRow("set 9 has ten backs") << 1 << 9 << 4 << 10 << int(BackSize::LargeWide);
    }
    void backSets() {
        QFETCH(int, deck);
        QFETCH(int, backSet);
        QFETCH(int, windowSize);
        QFETCH(int, backs);
        QFETCH(int, size);
        const DeckLoad load = LoadFaceDeck(locatorWith({"A", "B"}), deck, backSet,
                                           layout::scaleForWindowSize(windowSize), windowSize);
        QVERIFY(load.ok);
        QCOMPARE(load.backSet, backSet);
        QCOMPARE(load.backs.count(), backs);
        // Backs are numbered from 1, so index 0 and count + 1 give null pictures.
        QVERIFY(load.backs.back(0).isNull());
        QVERIFY(load.backs.back(backs + 1).isNull());
        for (int i = 1; i <= backs; ++i) {
            const QImage& back = load.backs.back(i);
            if (size < 0) {
                // The program's own backs, in the large variant whenever the mode is not small.
                QCOMPARE(back, artwork::cardBack(i, windowSize != 1));
                continue;
            }
            const QSize largeBack(size == int(BackSize::LargeNarrow) ? 126 : 146, 198);
            // In the small mode a pack's backs arrive at 69 x 94, whatever the set; otherwise they
            // arrive at the large width for the row's size.
            QCOMPARE(back.size(), windowSize == 1 ? QSize(69, 94) : largeBack);
            QCOMPARE(back.pixel(30, 40), test::backColour(backSet, i, BackSize(size)));
        }
    }

    // ---- fall-backs ----

    void missingPacks_data() {
        QTest::addColumn<QStringList>("present");
        QTest::addColumn<int>("deck");
        QTest::addColumn<int>("backSet");
        QTest::addColumn<int>("windowSize");
        QTest::addColumn<int>("faceDeck"); // what is loaded instead
        QTest::addColumn<int>("loadedSet");
        QTest::addColumn<QStringList>("missing");
        // The file names of card packs A and B, as missingFileMessage reports them.
        const QString a = QStringLiteral("QivCards06A.dll"), b = QStringLiteral("QivCards06B.dll");
        QTest::newRow("narrow deck 33, no packs, 1290x850")
            << QStringList{} << 33 << 0 << 4 << 0 << 0 << QStringList{b};
        QTest::newRow("narrow deck 33 without its pack")
            << QStringList{"A", "C"} << 33 << 0 << 4 << 0 << 0 << QStringList{b};
        // In a scaled mode narrow deck 28 needs its set-0 narrow backs from pack B. Without B the
        // deck falls back to 0 as well.
        QTest::newRow("narrow deck's own-set backs missing: the deck falls back too")
            << QStringList{"A"} << 28 << 0 << 4 << 0 << 0 << QStringList{b};
        QTest::newRow("small mode needs no pack for set 0")
            << QStringList{"A"} << 28 << 0 << 1 << 28 << 0 << QStringList{};
        QTest::newRow("back set without its pack")
            << QStringList{"A"} << 1 << 3 << 1 << 1 << 0 << QStringList{b};
        QTest::newRow("two packs missing, two messages")
            << QStringList{} << 1 << 3 << 3 << 0 << 0 << QStringList{a, b};
        // Deck 33 and set 3 both need pack B, yet B is named only once.
        QTest::newRow("one pack missing twice, one message")
            << QStringList{"A"} << 33 << 3 << 1 << 0 << 0 << QStringList{b};
        QTest::newRow("a face missing in the pack")
            << QStringList{"A-Pi5AMed", "B"} << 1 << 3 << 1 << 0 << 3 << QStringList{a};
        QTest::newRow("a large face missing in the pack")
            << QStringList{"A-Ch2JMedB", "B"} << 1 << 0 << 5 << 0 << 0 << QStringList{a};
        QTest::newRow("a large sign missing, needed in the small mode too")
            << QStringList{"A-PikiMedB", "B"} << 1 << 0 << 1 << 0 << 0 << QStringList{a};
        QTest::newRow("the tenth back missing in the pack")
            << QStringList{"A", "B-Ob10XXFlo"} << 1 << 9 << 1 << 1 << 0 << QStringList{b};
        QTest::newRow("a narrow own-set back missing in the pack")
            << QStringList{"A", "B-Ob07SuU"} << 28 << 0 << 5 << 0 << 0 << QStringList{b};
    }
    // The program's own pictures stand in, the settings fall back to 0, each missing pack is named once,
    // and no pack stays open.
    void missingPacks() {
        QFETCH(QStringList, present);
        QFETCH(int, deck);
        QFETCH(int, backSet);
        QFETCH(int, windowSize);
        QFETCH(int, faceDeck);
        QFETCH(int, loadedSet);
        QFETCH(QStringList, missing);
        const DeckLoad load = LoadFaceDeck(locatorWith(present), deck, backSet,
                                           layout::scaleForWindowSize(windowSize), windowSize);
        // ok holds exactly when no pack is named.
        QCOMPARE(load.ok, missing.isEmpty());
        QCOMPARE(load.missingPacks, missing);
        QCOMPARE(load.faceDeck, faceDeck);
        QCOMPARE(load.backSet, loadedSet);
        verifyReleased();

        // The mode comes from metrics for a wide deck, because the fall-back deck 0 is wide.
        const ImageMode mode =
            layout::cardMetrics(layout::scaleForWindowSize(windowSize), true, windowSize).mode;
        if (faceDeck == 0) {
            QCOMPARE(load.deck.deck, 0);
            QVERIFY(load.deck.wide);
            QCOMPARE(load.deck.metrics.narrowDeckShift, 0);
            for (int i = 1; i <= kFacesPerDeck; ++i)
                QCOMPARE(load.deck.face(Card::fromIndex(i)), artwork::cardFace(Card::fromIndex(i), mode));
            QCOMPARE(load.deck.sign(Suit::Spades, true), artwork::suitSign(Suit::Spades, true));
        }
        if (loadedSet == 0) {
            QCOMPARE(load.backs.count(), 7);
            // Set 0 has seven backs, in the large variant unless the mode is small.
            QCOMPARE(load.backs.back(7), artwork::cardBack(7, mode != ImageMode::Small));
        }
    }

    void missingFileMessageText() {
        QCOMPARE(missingFileMessage(u"QivCards06B.dll"),
                 QStringLiteral("Can`t find the file QivCards06B.dll"));
        SetLanguage(1);
        // In language 1 the text is phrase 93 of that language, a space and the file name.
        // Switching back to 0 keeps later tests on the default texts.
        QCOMPARE(missingFileMessage(u"QivBackG03.dll"), PhraseIn(93, 1) + QStringLiteral(" QivBackG03.dll"));
        SetLanguage(0);
    }

    // LoadBacks on its own tells its caller to reload the faces when a narrow deck's own set is missing.
    void backsAloneAskForTheDeckToFallBack() {
        // An empty folder, set 0 and false for the deck's width make a narrow deck whose own backs
        // are missing. LoadBacks then asks for the deck to fall back and names pack B.
        const BackLoad load = LoadBacks(PackLocator({folderWith({})}), 0, false, ImageMode::Large);
        QVERIFY(!load.ok);
        QVERIFY(load.deckFallsBack);
        QCOMPARE(load.missingPacks, QStringList{QStringLiteral("QivCards06B.dll")});
        // Set 5 is not the own set, so its absence only resets the set to 0 and leaves the deck
        // alone.
        const BackLoad other = LoadBacks(PackLocator({folderWith({})}), 5, false, ImageMode::Large);
        QVERIFY(!other.deckFallsBack);
        QCOMPARE(other.backSet, 0);
    }

    // ---- the background ----

    void background_data() {
        QTest::addColumn<QStringList>("present");
        QTest::addColumn<int>("pattern");
        QTest::addColumn<int>("colour");
        QTest::addColumn<bool>("special");
        QTest::addColumn<int>("windowSize");
        QTest::addColumn<QString>("shows"); // the picture's name, "own" for the cloth, "" for none
        QTest::addColumn<QSize>("size");
        QTest::addColumn<QStringList>("missing");
        QTest::addColumn<bool>("designsOff");
        const QString g = QStringLiteral("QivBackG03.dll"), w = QStringLiteral("QivCGraph1.dll");
        // Pattern 0 gives no picture, a null image of size 0 x 0.
        QTest::newRow("no picture") << QStringList{} << 0 << 3 << false << 4 << "" << QSize(0, 0)
                                    << QStringList{} << false;
        // Pattern 2 with colour 0 is the program's own cloth, used at its own size at 760 x 500
        // and stretched to the client size otherwise.
        QTest::newRow("own cloth needs no pack")
            << QStringList{} << 2 << 0 << false << 1 << "own" << QSize(760, 500) << QStringList{} << false;
        QTest::newRow("own cloth stretched")
            << QStringList{} << 2 << 0 << false << 4 << "own" << QSize(1290, 850) << QStringList{} << false;
        // At 760 x 500 the small pattern comes back at its stored 76 x 50; larger windows take the
        // "B" variant stretched.
        QTest::newRow("pattern at 760x500, as it is") << QStringList{"G"} << 5 << 3 << false << 1 << "Fon05Ye"
                                                      << QSize(76, 50) << QStringList{} << false;
        QTest::newRow("large pattern stretched") << QStringList{"G"} << 5 << 3 << false << 4 << "Fon05YeB"
                                                 << QSize(1290, 850) << QStringList{} << false;
        // When the pattern's pack or picture is missing, the result is the own cloth and the
        // settings are reset to pattern 2, colour 0.
        QTest::newRow("pack missing") << QStringList{"W"} << 5 << 3 << false << 3 << "own" << QSize(990, 650)
                                      << QStringList{g} << false;
        QTest::newRow("pattern missing in the pack") << QStringList{"G-jpeg:Fon05YeB"} << 5 << 3 << false << 3
                                                     << "own" << QSize(990, 650) << QStringList{g} << false;
        // The special picture comes from the window graphics pack and is stretched to the client
        // size even at 760 x 500.
        QTest::newRow("special, even at 760x500 stretched")
            << QStringList{"W"} << 5 << 3 << true << 1 << "BGLilu" << QSize(760, 500) << QStringList{}
            << false;
        // Without the window graphics pack, special falls back to the pattern and sets
        // packDesignsOff.
        QTest::newRow("special without its pack") << QStringList{"G"} << 5 << 3 << true << 4 << "Fon05YeB"
                                                  << QSize(1290, 850) << QStringList{w} << true;
        QTest::newRow("special and pattern without packs")
            << QStringList{} << 5 << 3 << true << 1 << "own" << QSize(760, 500) << QStringList{w, g} << true;
        // Pattern 11 is out of range: the own cloth is used and no pack is named.
        QTest::newRow("pattern out of range") << QStringList{"G"} << 11 << 3 << false << 1 << "own"
                                              << QSize(760, 500) << QStringList{} << false;
    }
    void background() {
        QFETCH(QStringList, present);
        QFETCH(int, pattern);
        QFETCH(int, colour);
        QFETCH(bool, special);
        QFETCH(int, windowSize);
        QFETCH(QString, shows);
        QFETCH(QSize, size);
        QFETCH(QStringList, missing);
        QFETCH(bool, designsOff);
        const BackgroundLoad load = LoadBackground(locatorWith(present), pattern, colour, special, windowSize,
                                                   clientSize(windowSize));
        QCOMPARE(load.ok, missing.isEmpty());
        QCOMPARE(load.missingPacks, missing);
        QCOMPARE(load.packDesignsOff, designsOff);
        QCOMPARE(load.picture.size(), size);
        verifyReleased();
        const std::map<QString, QRgb> colours{{"Fon05Ye", test::fixtureColour(200, 5)},
                                              {"Fon05YeB", test::fixtureColour(201, 5)},
                                              {"BGLilu", test::fixtureColour(202)}};
        // Stretching a flat picture keeps its colour everywhere, so the middle and the corner must
        // both be near the source colour.
        const QPoint middle(size.width() / 2, size.height() / 2);
        if (shows == QLatin1String("own")) {
            QCOMPARE(load.pattern, 2);
            QCOMPARE(load.colour, 0);
            // In the small mode the own cloth is compared at its own size, otherwise at the client
            // size.
            const QImage cloth = artwork::picture(u"FonG", windowSize == 1 ? QSize() : size);
            QCOMPARE(load.picture.pixel(middle), cloth.pixel(middle));
        } else if (!shows.isEmpty()) {
            QVERIFY(near(load.picture.pixel(middle), colours.at(shows)));
            QVERIFY(near(load.picture.pixel(0, 0), colours.at(shows)));
            // For special the stored pattern and colour are not compared.
            if (!special) {
                QCOMPARE(load.pattern, pattern);
                QCOMPARE(load.colour, colour);
            }
        }
    }

    // ---- single pictures ----

    void singlePictures() {
        const PackLocator locator({folderWith({"W"})});
        QImage picture;
        QVERIFY(LoadPngFromPack(locator, u"GIcon48Opt", u"QivCGraph1.dll", picture));
        // The 480 x 48 strip holds ten frames. (100, 20) falls in the third frame, and all of them
        // share one colour here.
        QCOMPARE(stripFrameCount(picture, kWindowIconFrameSize), 10);
        QCOMPARE(picture.pixel(100, 20), test::fixtureColour(204));

        QImage untouched(2, 2, QImage::Format_RGB32);
        untouched.fill(Qt::red);
        const QImage before = untouched;
        // A wrong kind, a wrong name or a wrong pack all fail and leave the target as it was.
        QVERIFY(!LoadJpegFromPack(locator, u"GIcon48Opt", u"QivCGraph1.dll", untouched)); // a PNG, not a JPEG
        QVERIFY(!LoadPngFromPack(locator, u"GIcon48Chat", u"QivCGraph1.dll", untouched));
        QVERIFY(!LoadPngFromPack(locator, u"GIcon48Opt", u"QivCGraph2.dll", untouched));
        QCOMPARE(untouched, before);

        QVERIFY(LoadJpegFromPack(locator, u"GFormOpt", u"QivCGraph1.dll", picture));
        QVERIFY(near(picture.pixel(20, 15), test::fixtureColour(203)));

        // An empty pack name loads the program's own picture instead of reading a pack.
        QVERIFY(LoadPngFromPack(locator, u"TabloSm", u"", picture)); // the program's own
        QCOMPARE(picture.size(), QSize(155, 95));

        QByteArray gif;
        QVERIFY(LoadGifFromPack(locator, u"GifA", u"QivCGraph1.dll", gif));
        // A GIF comes back byte for byte as stored.
        QCOMPARE(gif, kGif);
        QByteArray none("keep");
        QVERIFY(!LoadGifFromPack(locator, u"GifB", u"QivCGraph1.dll", none));
        QVERIFY(!LoadGifFromPack(locator, u"GifA", u"", none));
        // Failed GIF loads leave the target bytes as they were.
        QCOMPARE(none, QByteArray("keep"));
        verifyReleased();
    }

    // ---- the back of a new game ----

    void backForNewGame_data() {
        QTest::addColumn<QDate>("today");
        QTest::addColumn<bool>("alwaysOne");
        QTest::addColumn<int>("backSet");
        QTest::addColumn<int>("back");
        // In the rows without "always one", the back follows the weekday: Monday gives 1, Thursday
        // 4, Saturday 6, Sunday 7, whatever the set. With "always one" and set 0 the pick is 7.
        QTest::newRow("Monday") << QDate(2024, 1, 1) << false << 0 << 1;
        QTest::newRow("Thursday") << QDate(2024, 1, 4) << false << 3 << 4;
        QTest::newRow("Saturday") << QDate(2024, 1, 6) << false << 12 << 6;
        QTest::newRow("Sunday") << QDate(2024, 1, 7) << false << 7 << 7;
        QTest::newRow("always one") << QDate(2024, 1, 1) << true << 0 << 7;
    }
    void backForNewGame() {
        QFETCH(QDate, today);
        QFETCH(bool, alwaysOne);
        QFETCH(int, backSet);
        QFETCH(int, back);
        // Both generators share a seed, so equal next values after the pick prove that picking
        // drew nothing from the game's sequence.
        Random random(42), untouched(42);
        QCOMPARE(PickBackForNewGame(alwaysOne, backSet, today, random), back);
        QCOMPARE(random.next(), untouched.next()); // the game's random sequence is not disturbed
    }

    // Sets 8..11 pick any of their ten backs, "always one" or not.
    void randomBackForTenBackSets() {
        // Three hundred picks per set with a fixed seed must land in 1..10 and reach all ten
        // backs.
        Random random(7);
        for (int set = 8; set <= 11; ++set) {
            std::set<int> seen;
            for (int game = 0; game < 300; ++game) {
                const int back = PickBackForNewGame(true, set, QDate(2024, 1, 1), random);
                QVERIFY(back >= 1 && back <= 10);
                seen.insert(back);
            }
            QCOMPARE(int(seen.size()), 10);
        }
    }
};

} // namespace

VEXLAR_REGISTER_TEST(PackLoadingTest)
#include "test_pack_loading.moc"

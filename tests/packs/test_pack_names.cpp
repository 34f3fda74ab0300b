// The names the packs use: faces, signs, backs and backgrounds built from the deck catalogue and the back
// sets, the catalogue's agreement with the table layout and the phrase table, and where a resource sits
// inside a pack file.
#include "i18n/phrases.h"
#include "presentation/geometry.h"
#include "presentation/packs/pack_names.h"
#include "test_registry.h"

#include <QTest>
#include <algorithm>

using namespace vexlar;
using namespace vexlar::packs;

// Registering BackSize as a metatype lets backNames_data use it as a column type and lets
// backNames read it back with QFETCH.
Q_DECLARE_METATYPE(vexlar::packs::BackSize)

namespace {

// Packs ranks 1 to 6 and suits 1 to 4 into one face index, rank-major. For example, face(1, 1) = 1
// and face(6, 4) = 4 * 5 + 4 = 24, the top index.
int face(int rankValue, int suit) {
    return 4 * (rankValue - 1) + suit;
}

// Each xxx_data slot builds named rows, and QtTest then runs the slot of the same name once per
// row. QFETCH reads each column by the name and type that addColumn gave it.
class PackNamesTest : public QObject {
    Q_OBJECT

private slots:
    // Jacks, queens and kings take the deck's own code, nines and tens its number code, aces its ace code.
    void faceNames_data() {
        // A face name is the suit part, then the rank part (09, 10, 2J, 3Q, 4K, 5A), then a deck
        // code, then B when the picture is large.
        QTest::addColumn<int>("deck");
        QTest::addColumn<int>("faceIndex");
        QTest::addColumn<bool>("large");
        QTest::addColumn<QString>("name");
        // Deck 0's codes are empty, so the name ends right after the rank part.
        QTest::newRow("own deck, small") << 0 << face(1, 1) << false << "Ch09";
        // The large flag only appends B, after the empty code: "Pi5A" becomes "Pi5AB".
        QTest::newRow("own deck, large ace of spades") << 0 << face(6, 4) << true << "Pi5AB";
        QTest::newRow("deck 1 large nine of hearts") << 1 << face(1, 1) << true << "Ch09MedB";
        QTest::newRow("deck 1 small ten of diamonds") << 1 << face(2, 2) << false << "Bu10Med";
        // In deck 6 the nine takes the number code "Mod" and not the deck's own "Cor", which the
        // jack in the next row uses.
        QTest::newRow("Corona nine: number code") << 6 << face(1, 3) << false << "Kr09Mod";
        QTest::newRow("Corona jack: own code") << 6 << face(3, 3) << false << "Kr2JCor";
        // When a deck's ace code equals its own code, the ace reads like a court card of that
        // deck.
        QTest::newRow("Corona ace: ace code is its own") << 6 << face(6, 3) << true << "Kr5ACorB";
        // Deck 7 takes its ace code from elsewhere ("Mod"), while its king keeps "Cro".
        QTest::newRow("Crown ace: ace code Mod") << 7 << face(6, 2) << false << "Bu5AMod";
        QTest::newRow("Crown king") << 7 << face(5, 2) << false << "Bu4KCro";
        QTest::newRow("Classical-2 ten") << 19 << face(2, 4) << false << "Pi10Sea";
        QTest::newRow("Classical-2 queen") << 19 << face(4, 4) << true << "Pi3QCl2B";
        QTest::newRow("Playboy nine") << 25 << face(1, 1) << false << "Ch09Rhi";
        QTest::newRow("Playboy ace") << 25 << face(6, 1) << false << "Ch5ABoy";
        QTest::newRow("USSR ten") << 27 << face(2, 1) << false << "Ch10Big";
        QTest::newRow("USSR jack") << 27 << face(3, 1) << false << "Ch2JUSR";
        // Deck 40's number code repeats another deck's own code. The second loop of deckCatalogue
        // requires that such a lender sit in the same pack.
        QTest::newRow("deck 40 shares Frankfurt's code") << 40 << face(1, 1) << false << "Ch09Fra";
        // Deck 47 with face index 24 and the large flag covers the highest inputs these rows use.
        QTest::newRow("last deck, last card") << 47 << face(6, 4) << true << "Pi5ACzeB";
    }
    void faceNames() {
        QFETCH(int, deck);
        QFETCH(int, faceIndex);
        QFETCH(bool, large);
        QFETCH(QString, name);
        QCOMPARE(faceName(deck, faceIndex, large), name);
    }

    void suitSignNames_data() {
        QTest::addColumn<int>("deck");
        QTest::addColumn<int>("suit");
        QTest::addColumn<bool>("large");
        QTest::addColumn<QString>("name");
        // Sign names use a four-letter suit word, then the deck's sign code, then B when large.
        // Deck 0's empty code leaves just the word.
        QTest::newRow("own") << 0 << 4 << false << "Piki";
        QTest::newRow("own large") << 0 << 1 << true << "CherB";
        QTest::newRow("deck 1") << 1 << 2 << false << "BubiMed";
        QTest::newRow("number code") << 6 << 3 << false << "KresMod";
        QTest::newRow("Playboy number code") << 25 << 1 << true << "CherRhiB";
        // Deck 11's sign code is "Mod" rather than its own code, as deck 6's is.
        QTest::newRow("deck 11 signs are Modern's") << 11 << 1 << false << "CherMod";
        QTest::newRow("deck 11 large") << 11 << 4 << true << "PikiModB";
    }
    void suitSignNames() {
        QFETCH(int, deck);
        QFETCH(int, suit);
        QFETCH(bool, large);
        QFETCH(QString, name);
        QCOMPARE(suitSignName(deck, suit, large), name);
    }

    // The catalogue's sources, widths and names agree with the table layout and the phrase table.
    void deckCatalogue() {
        // Checks every deck index from 0 up to, but not including, kDeckCount.
        for (int deck = 0; deck < kDeckCount; ++deck) {
            const DeckInfo& d = deckInfo(deck);
            // The pack follows the deck index: 0 is Program, 1–31 CardsA, 32–39 CardsB, and from
            // 40 on CardsC.
            const Pack expected = deck == 0    ? Pack::Program
                                  : deck <= 31 ? Pack::CardsA
                                  : deck <= 39 ? Pack::CardsB
                                               : Pack::CardsC;
            QVERIFY2(d.pack == expected, qPrintable(QString::number(deck)));
            QVERIFY2(d.wide == layout::isWideDeck(deck), qPrintable(QString::number(deck)));
            // Name rows run consecutively, so deck n's name sits at row 304 + n.
            QCOMPARE(d.nameRow, 304 + deck);
            // Column 0 of the phrase table must hold the same text as the catalogue's English
            // name.
            QCOMPARE(PhraseIn(d.nameRow, 0), QString::fromLatin1(d.englishName));
            // Deck 0 has an empty own code and every other deck a three-letter one. The loop below
            // forces the number, ace and sign codes to the same length, so deck 0's are all empty
            // too.
            QCOMPARE(qstrlen(d.ownCode), deck == 0 ? 0u : 3u);
            for (const char* code : {d.numberCode, d.aceCode, d.signCode})
                QCOMPARE(qstrlen(code), qstrlen(d.ownCode));
        }
        // A borrowed code names pictures another deck of the same pack brings, so the pack holds them once.
        for (int deck = 1; deck < kDeckCount; ++deck) {
            const DeckInfo& d = deckInfo(deck);
            for (const char* code : {d.numberCode, d.aceCode, d.signCode}) {
                // The search includes the deck itself, so a code equal to the deck's own code
                // passes.
                const bool lent = std::any_of(kDecks.begin(), kDecks.end(), [&](const DeckInfo& other) {
                    // Building a QByteArray compares the code texts rather than the char pointers.
                    return other.pack == d.pack && QByteArray(other.ownCode) == code;
                });
                QVERIFY2(lent,
                         qPrintable(QStringLiteral("deck %1 borrows %2").arg(deck).arg(QLatin1String(code))));
            }
        }
    }

    void backNames_data() {
        QTest::addColumn<int>("index");
        QTest::addColumn<int>("backSet");
        QTest::addColumn<BackSize>("size");
        QTest::addColumn<QString>("name");
        // A back name is "Ob", the two-digit index, a two-letter day part, the set code, and a
        // size suffix. The suffix is nothing for Small, U for LargeNarrow and B for LargeWide.
        QTest::newRow("own Monday") << 1 << 0 << BackSize::Small << "Ob01Mo";
        QTest::newRow("own Sunday") << 7 << 0 << BackSize::Small << "Ob07Su";
        // Indexes 6 and 7 share the day part "Su", so a set's own names differ only by the number.
        QTest::newRow("Saturday is Su too") << 6 << 0 << BackSize::Small << "Ob06Su";
        QTest::newRow("own set for a narrow deck") << 1 << 0 << BackSize::LargeNarrow << "Ob01MoU";
        QTest::newRow("set 1 large") << 3 << 1 << BackSize::LargeWide << "Ob03WeCl1B";
        // Indexes 8 and 10 get "XX". Only sets 8 to 11 reach past 7 backs, as backSets checks.
        QTest::newRow("tenth back") << 10 << 8 << BackSize::LargeNarrow << "Ob10XXAniU";
        QTest::newRow("eighth back") << 8 << 11 << BackSize::Small << "Ob08XXOth";
        QTest::newRow("Russian") << 5 << 12 << BackSize::LargeWide << "Ob05FrRusB";
    }
    void backNames() {
        QFETCH(int, index);
        QFETCH(int, backSet);
        QFETCH(BackSize, size);
        QFETCH(QString, name);
        QCOMPARE(backName(index, backSet, size), name);
    }

    void backSets() {
        for (int set = 0; set < kBackSetCount; ++set) {
            const BackSetInfo& b = backSetInfo(set);
            // Sets 8 through 11 hold 10 backs and every other set holds 7.
            QCOMPARE(b.backs, set >= 8 && set <= 11 ? 10 : 7);
            QCOMPARE(PhraseIn(b.nameRow, 0), QString::fromLatin1(b.englishName));
        }
    }

    void backgroundNames() {
        // The second argument picks the two-letter part, the number is zero-padded to two digits,
        // and true appends B.
        QCOMPARE(backgroundName(1, 0, false), QStringLiteral("Fon01Gr"));
        QCOMPARE(backgroundName(10, 6, false), QStringLiteral("Fon10Fi"));
        QCOMPARE(backgroundName(4, 4, true), QStringLiteral("Fon04B1B"));
        for (const NamedPart& p : kBackgroundPatternNames)
            QCOMPARE(PhraseIn(p.nameRow, 0), QString::fromLatin1(p.englishName));
        for (const NamedPart& c : kBackgroundColourParts)
            QCOMPARE(PhraseIn(c.nameRow, 0), QString::fromLatin1(c.englishName));
    }

    void windowGraphicsNames() {
        QCOMPARE(formBackgroundName(u"About"), QStringLiteral("GFormAbout"));
        QCOMPARE(windowIconName(u"Opt"), QStringLiteral("GIcon48Opt"));
        QCOMPARE(titleStripName(u"TopTen"), QStringLiteral("GFormTopTenL"));
        QCOMPARE(titleOverlayName(u"Opt", u"Eng"), QStringLiteral("GFormOptEng"));
        QCOMPARE(optionsHeadingName(u"Rus"), QStringLiteral("OptionsRus"));
        // The name ends in a letter chosen by the animation index: 0 gives A, and the last index
        // gives G.
        QCOMPARE(animationName(0), QStringLiteral("GifA"));
        QCOMPARE(animationName(kAnimationCount - 1), QStringLiteral("GifG"));
    }

    // Every pack keeps its pictures under a root of its own, one folder per kind; a file name outside the
    // table (the voice pack) gets a root by the same rule.
    void resourcePaths() {
        // Starts at 1, leaving out kPacks[0]. The loop then checks that kPacks is in the same
        // order as the Pack enum, since Pack(i) must round-trip through the file name.
        for (std::size_t i = 1; i < kPacks.size(); ++i) {
            const QString file = QLatin1String(kPacks[i].fileName);
            QCOMPARE(packRoot(file), QLatin1String(kPacks[i].root));
            QCOMPARE(packByFileName(file), Pack(i));
        }
        // An empty name, or a file name missing from the table, falls back to Program rather than
        // failing.
        QCOMPARE(packByFileName(u""), Pack::Program);
        QCOMPARE(packByFileName(u"QivCVoice3.dll"), Pack::Program);
        // Paths take the form "/root/kind/name", with the kind in lower case.
        QCOMPARE(resourcePath(Pack::CardsA, ResourceKind::Png, u"Ch09Med"),
                 QStringLiteral("/QivCards06A/png/Ch09Med"));
        QCOMPARE(resourcePath(Pack::Backgrounds, ResourceKind::Jpeg, u"Fon01Gr"),
                 QStringLiteral("/QivBackG03/jpeg/Fon01Gr"));
        // Given a bare file name, the root is the name without its ".dll" extension, the same rule
        // that the table's roots follow.
        QCOMPARE(resourcePath(u"QivCVoice3.dll", ResourceKind::Gif, u"X"),
                 QStringLiteral("/QivCVoice3/gif/X"));
    }
};

} // namespace

// The class is declared with Q_OBJECT inside this .cpp file, so the moc output included next has
// to be compiled together with it.
VEXLAR_REGISTER_TEST(PackNamesTest)
#include "test_pack_names.moc"

// The options file: byte-exact writing, the staged reading and its defaults.
#include "i18n/phrases.h"
#include "settings/options.h"
#include "settings/scrambler.h"
#include "settings/text_file.h"
#include "test_files.h"
#include "test_registry.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace vexlar;
using vexlar::test::fileBytes;

namespace {

// Tests the options file both through the file system and through line lists. WriteOptions and
// ReadOptions take a path, while formatOptions and parseOptions work on the split lines, so most
// cases load a test-data file with fixture, overwrite one line by its zero-based index and parse
// the result. Results are compared with defaultOptions(). chainComplete is set after a full read
// of the later line chain and stays false when the file is missing, too short, or stopped by a
// short line. Data-driven slots pair a _data table with the slot of the same name that fetches its
// columns.
QList<QByteArray> fixture(const char* name) {
    return splitLines(fileBytes(QString(VEXLAR_TEST_DATA) + '/' + name));
}

} // namespace

// QTest runs each private slot as one test. A slot ending in _data fills the rows for the slot
// with the same name minus the suffix, and that slot then runs once per row.
class TestOptions : public QObject {
    Q_OBJECT

private slots:
    void defaultsAreWrittenByteForByte() {
        // QTemporaryDir removes its directory and everything written into it when it goes out of
        // scope, so every test starts with an empty folder.
        QTemporaryDir dir;
        const QString path = dir.filePath("Vexlar4.ini");
        QVERIFY(WriteOptions(path, defaultOptions()));
        // Byte-exact comparison with the default.ini fixture means any change to field order,
        // padding or line endings in formatOptions fails here.
        QCOMPARE(fileBytes(path), fileBytes(QString(VEXLAR_TEST_DATA) + "/default.ini"));
        // And read back unchanged.
        Options read = ReadOptions(path);
        // A full read sets chainComplete, which defaultOptions() leaves false, so the flag is
        // checked and then cleared before the two are compared as wholes.
        QVERIFY(read.chainComplete);
        read.chainComplete = false;
        QCOMPARE(read, defaultOptions());
    }

    void aMissingFileGivesTheDefaults() {
        QTemporaryDir dir;
        // The file does not exist in the fresh directory, so the result must be the defaults
        // exactly, including a false chainComplete.
        QCOMPARE(ReadOptions(dir.filePath("none.ini")), defaultOptions());
    }

    void aPlayersFileIsReadItemByItem() {
        // parseOptions works on the fixture's lines directly, so this test writes no file.
        const Options o = parseOptions(fixture("custom.ini"));
        const GeneralFlags& g = o.general;
        // Line 2 "352001062##117213100": unknown characters keep their defaults.
        QCOMPARE(g.language, 3);
        QCOMPARE(g.soundMusic, 1);      // "5"
        QCOMPARE(g.gifAnimation, true); // "2"
        QCOMPARE(g.flyCards, false);
        QCOMPARE(g.clubColumn, 1); // "0"
        QCOMPARE(g.lanMode, true);
        QCOMPARE(g.ownCursors, false);
        QCOMPARE(g.flightSpeed, 6);
        QCOMPARE(g.windowSize, 2);
        QCOMPARE(g.statsRegistered, false);
        QCOMPARE(g.statsListed, false);
        QCOMPARE(g.radioSource, 1);
        QCOMPARE(g.newButtons, false); // "7"
        QCOMPARE(g.sideTitleStyle, 1);
        QCOMPARE(g.menuDesign2, false); // "3"
        QCOMPARE(g.tableDesign2, true);
        QCOMPARE(g.touchButtons, false);
        QCOMPARE(g.touchCards, false);
        // The fields from here on come from lines after the general flags. With chainComplete
        // true, they show that the whole chain was read.
        QCOMPARE(o.faceDeck, 33);
        QCOMPARE(o.backSet, 7);
        QCOMPARE(o.backAlwaysOne, true);
        QCOMPARE(o.rules.doubleDarkScore, true);
        QCOMPARE(o.rules.showCardsAtEnd, false);
        QCOMPARE(o.fontNames[0], QString("DejaVu Sans"));
        QCOMPARE(o.fontSizes[0], 120);
        QCOMPARE(o.lanAddress, QString("192.168.1.20"));
        QCOMPARE(o.lanPort, 26000);
        QCOMPARE(o.backgroundPattern, 10);
        QCOMPARE(o.backgroundColour, 6);
        QCOMPARE(o.playerName, QString("Пётр"));
        QCOMPARE(o.nickname, QString("Nick"));
        QCOMPARE(o.countryCode, QString("3-035"));
        QCOMPARE(o.city, QString("Tula"));
        QCOMPARE(o.gender, QChar('W'));
        QCOMPARE(o.gifRecording, true);
        QCOMPARE(o.gifCapture, 2);
        QCOMPARE(o.gifDelayMs, 250);
        QVERIFY(o.chainComplete);
        // What is written reads back the same.
        QCOMPARE(parseOptions(formatOptions(o)), o);
    }

    // A file shorter than 35 lines changes nothing, not even the flags of line 2.
    void thirtyFourLinesGiveTheDefaults() {
        QList<QByteArray> lines = fixture("custom.ini");
        // Removing the final line leaves 34 lines. The parser then rejects the whole file, so even
        // the general flags that precede the chain stay at their defaults.
        lines.removeLast();
        QCOMPARE(parseOptions(lines), defaultOptions());
    }

    void aShortBackSetLineStopsTheReading() {
        // The expected player name when its line is not read is PhraseIn(74, 3). If that phrase
        // were empty, the playerName comparison below could pass without proving anything.
        QVERIFY(!PhraseIn(74, 3).isEmpty());
        QList<QByteArray> lines = fixture("custom.ini");
        // Index 5 is the file's back-set line. One character is too short for it, so the staged
        // reading stops at this line.
        lines[5] = "5";
        const Options o = parseOptions(lines);
        QCOMPARE(o.general.language, 3); // read before the back-set line
        QCOMPARE(o.faceDeck, 33);
        // From the back-set line on, nothing is taken: backSet is 0, and the rules, fonts, LAN
        // address and player name keep their unread values, while language and faceDeck were read
        // earlier.
        QCOMPARE(o.backSet, 0);
        QCOMPARE(o.rules, GameOptions{});
        QCOMPARE(o.fontNames, defaultOptions().fontNames);
        QCOMPARE(o.lanAddress, QString("127.0.0.1"));
        QCOMPARE(o.playerName, PhraseIn(74, 3));
        QVERIFY(!o.chainComplete);
    }

    // Lines 10 to 35 are one chain: the first line that is too short stops it there.
    void theChainStopsAtTheFirstShortLine_data() {
        QTest::addColumn<int>("line");
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<bool>("fontTaken");    // line 10
        QTest::addColumn<bool>("addressTaken"); // line 19
        QTest::addColumn<bool>("nameTaken");    // line 24
        QTest::addColumn<bool>("cityTaken");    // line 29
        QTest::newRow("a one-letter font name") << 10 << QByteArray("X") << false << false << false << false;
        QTest::newRow("an empty port") << 20 << QByteArray() << true << true << false << false;
        QTest::newRow("an empty name") << 24 << QByteArray() << true << true << false << false;
        QTest::newRow("a four-letter country code")
            << 28 << QByteArray("1-01") << true << true << true << false;
        QTest::newRow("an empty gender") << 30 << QByteArray() << true << true << true << true;
    }
    void theChainStopsAtTheFirstShortLine() {
        QFETCH(int, line);
        QFETCH(QByteArray, content);
        QFETCH(bool, fontTaken);
        QFETCH(bool, addressTaken);
        QFETCH(bool, nameTaken);
        QFETCH(bool, cityTaken);
        QList<QByteArray> lines = fixture("custom.ini");
        // Rows count file lines from one, but the list is indexed from zero.
        lines[line - 1] = content;
        const Options o = parseOptions(lines);
        const Options d = defaultOptions();
        QCOMPARE(o.fontNames[0] != d.fontNames[0], fontTaken);
        QCOMPARE(o.lanAddress != d.lanAddress, addressTaken);
        // An unread player name holds PhraseIn(74, 3) rather than a field of d, so it is compared
        // with that phrase.
        QCOMPARE(o.playerName != PhraseIn(74, 3), nameTaken);
        QCOMPARE(o.city != d.city, cityTaken);
        // Every row stops the chain before the GIF delay, so gifDelayMs keeps its default in each
        // case.
        QCOMPARE(o.gifDelayMs, d.gifDelayMs);
        QVERIFY(!o.chainComplete);
    }

    void badValuesKeepTheirDefaults_data() {
        QTest::addColumn<int>("line");
        QTest::addColumn<QByteArray>("content");
        // Each row puts one out-of-range or malformed value into the default file. That value must
        // be ignored without stopping the chain, so every other field still matches the defaults.
        QTest::newRow("country index above the region") << 28 << QByteArray("3-036");
        QTest::newRow("region 7") << 28 << QByteArray("7-001");
        QTest::newRow("no dash") << 28 << QByteArray("1x001");
        QTest::newRow("gender X") << 30 << QByteArray("X");
        QTest::newRow("port 0") << 20 << QByteArray("0");
        QTest::newRow("port not a number") << 20 << QByteArray("http");
        QTest::newRow("deck 48") << 4 << QByteArray("48");
        QTest::newRow("background colour 7") << 22 << QByteArray("027");
        QTest::newRow("background too short") << 22 << QByteArray("2");
        QTest::newRow("back set 13") << 6 << QByteArray("130");
    }
    void badValuesKeepTheirDefaults() {
        QFETCH(int, line);
        QFETCH(QByteArray, content);
        QList<QByteArray> lines = fixture("default.ini");
        lines[line - 1] = content;
        const Options o = parseOptions(lines);
        Options expected = defaultOptions();
        // The bad value does not stop the chain, so the reading still completes, unlike the
        // defaultOptions() value, which has chainComplete false.
        expected.chainComplete = true;
        QCOMPARE(o, expected);
    }

    void longTextsAreCut() {
        QList<QByteArray> lines = fixture("default.ini");
        // Over-long texts are truncated to their limit. They are not rejected, and the chain is
        // not stopped.
        lines[26] = "ABCDEFGHIJKLMNOP";      // nickname: 12 kept
        lines[28] = "Saint Petersburg City"; // city: 15 kept
        const Options o = parseOptions(lines);
        QCOMPARE(o.nickname, QString("ABCDEFGHIJKL"));
        QCOMPARE(o.city, QString("Saint Petersbur"));
    }

    // The automatic collection lives in the rule line's third character, which is "#" otherwise: a file
    // without it, or with anything else there, leaves it off, and the two rule flags keep their places.
    void autoCollectInTheRuleLine_data() {
        QTest::addColumn<QByteArray>("rules");
        QTest::addColumn<bool>("autoCollect");
        QTest::addColumn<bool>("showCards");
        // Rule line layout as the written form shows: character one is double dark score, two is
        // show cards at end, three is auto collect, and three level places follow.
        QTest::newRow("as written without it") << QByteArray("01####") << false << true;
        QTest::newRow("on") << QByteArray("011###") << true << true;
        QTest::newRow("on beside cards hidden") << QByteArray("001###") << true << false;
        QTest::newRow("zero is off") << QByteArray("010###") << false << true;
        // A two-character line still supplies both rule flags, and the absent third character
        // reads as off.
        QTest::newRow("line of two characters") << QByteArray("01") << false << true;
        QTest::newRow("line of three characters") << QByteArray("011") << true << true;
    }
    void autoCollectInTheRuleLine() {
        QFETCH(QByteArray, rules);
        QFETCH(bool, autoCollect);
        QFETCH(bool, showCards);
        QList<QByteArray> lines = fixture("default.ini");
        lines[7] = rules;
        const Options o = parseOptions(lines);
        QCOMPARE(o.autoCollect, autoCollect);
        QCOMPARE(o.rules.showCardsAtEnd, showCards);
        // The default file's first rule character is 0, and no row changes it, so double dark must
        // stay off throughout.
        QVERIFY(!o.rules.doubleDarkScore);
        const QByteArray written = formatOptions(o)[7];
        // Writing always produces six characters, and auto collect off is written as "#", never
        // "0". Example: "010###" reads as off and is written back as "01####".
        QCOMPARE(written, QByteArray("0") + (showCards ? "1" : "0") + (autoCollect ? "1" : "#") + "###");
        QCOMPARE(parseOptions(formatOptions(o)), o);
    }

    // The computer seats' levels live in characters 4 to 6 of the rule line (left, top, right), which older
    // files fill with "#": those read as classic players, and only "E" makes an expert. The characters
    // before them keep their meaning whatever the levels say.
    void levelsInTheRuleLine_data() {
        QTest::addColumn<QByteArray>("rules");
        QTest::addColumn<QString>("levels"); // left, top, right: C classic, E expert
        QTest::addColumn<QByteArray>("written");
        // The levels column lists left, top and right. The written column is the normalised form
        // that formatOptions produces after reading.
        QTest::newRow("older file") << QByteArray("01####") << "CCC" << QByteArray("01####");
        QTest::newRow("all three experts") << QByteArray("01#EEE") << "EEE" << QByteArray("01#EEE");
        QTest::newRow("the top seat only") << QByteArray("01##E#") << "CEC" << QByteArray("01##E#");
        QTest::newRow("beside automatic collection and double dark")
            << QByteArray("101E#E") << "ECE" << QByteArray("101E#E");
        // Only an upper-case E makes an expert, and every other character at those places is
        // written back as "#". Example: "01#eEe" becomes "01##E#".
        QTest::newRow("lower case is not an expert") << QByteArray("01#eEe") << "CEC" << QByteArray("01##E#");
        // A digit, an arbitrary byte and the letter C all read as classic.
        QTest::newRow("digits and strangers are classic") << QByteArray("01#1\xE8"
                                                                        "C")
                                                          << "CCC" << QByteArray("01####");
        // A line that ends after the left seat reads the absent seats as classic. On writing it is
        // padded to six characters.
        QTest::newRow("line cut after the left seat") << QByteArray("01#E") << "ECC" << QByteArray("01#E##");
        QTest::newRow("line of two characters") << QByteArray("01") << "CCC" << QByteArray("01####");
        // Characters past the sixth are ignored when reading and dropped when writing.
        QTest::newRow("a seventh character belongs to nobody")
            << QByteArray("01####E") << "CCC" << QByteArray("01####");
    }
    void levelsInTheRuleLine() {
        QFETCH(QByteArray, rules);
        QFETCH(QString, levels);
        QFETCH(QByteArray, written);
        QList<QByteArray> lines = fixture("default.ini");
        lines[7] = rules;
        const Options o = parseOptions(lines);
        // levels is indexed by Seat from one. Seats 1 to 3 map to the left, top and right places
        // of the rule line.
        for (Seat seat = 1; seat <= 3; ++seat) {
            const bool expert = levels[seat - 1] == 'E';
            QCOMPARE(o.rules.levels[seat], expert ? PlayerLevel::Expert : PlayerLevel::Classic);
        }
        // Seat 4 has no place in the rule line, so it always reads as classic.
        QCOMPARE(o.rules.levels[4], PlayerLevel::Classic);
        QCOMPARE(formatOptions(o)[7], written);
        QCOMPARE(parseOptions(formatOptions(o)), o);
    }

    // Choosing levels changes three characters of the file and nothing else: every other line, and the rule
    // line's own first three characters, stay byte for byte what they were, and the file reads back the
    // levels.
    void levelsChangeNothingElseInTheFile() {
        QTemporaryDir dir;
        const QString plain = dir.filePath("plain.ini");
        const QString withLevels = dir.filePath("levels.ini");
        Options o = parseOptions(fixture("custom.ini"));
        // Setting autoCollect makes the third rule character "1" in both files, so the check below
        // also shows that the level places leave it alone.
        o.autoCollect = true;
        QVERIFY(WriteOptions(plain, o));
        o.rules.levels[1] = PlayerLevel::Expert;
        o.rules.levels[3] = PlayerLevel::Expert;
        // The second file differs from the first only in the levels of seats 1 and 3.
        QVERIFY(WriteOptions(withLevels, o));

        const QList<QByteArray> before = splitLines(fileBytes(plain));
        const QList<QByteArray> after = splitLines(fileBytes(withLevels));
        QCOMPARE(after.size(), kOptionsLines);
        QCOMPARE(before.size(), kOptionsLines);
        for (int i = 0; i < kOptionsLines; ++i) {
            if (i != 7)
                QCOMPARE(after[i], before[i]);
        }
        // custom.ini sets double dark, and autoCollect was set above. That gives "101" followed by
        // three "#" places before any levels are chosen.
        QCOMPARE(before[7], QByteArray("101###"));
        QCOMPARE(after[7], QByteArray("101E#E"));
        // The count of CR LF pairs equals the line count, so every line, the last one included,
        // ends in CR LF.
        QCOMPARE(fileBytes(withLevels).count("\r\n"), kOptionsLines);

        const Options read = ReadOptions(withLevels);
        QCOMPARE(read.rules.levels, (PerSeat<PlayerLevel>{PlayerLevel::Expert, PlayerLevel::Classic,
                                                          PlayerLevel::Expert, PlayerLevel::Classic}));
        QCOMPARE(read, o);
        // The plain file's levels must equal a value-initialised PerSeat.
        QCOMPARE(ReadOptions(plain).rules.levels, PerSeat<PlayerLevel>{});
    }

    void writtenForms_data() {
        QTest::addColumn<int>("speed");
        QTest::addColumn<int>("pattern");
        QTest::addColumn<int>("colour");
        QTest::addColumn<QByteArray>("flags");
        QTest::addColumn<QByteArray>("background");
        // Speed 0 is written as 4 at the flags line's eighth character. The background line is the
        // pattern in two digits followed by the colour in one digit. Example: pattern 10 and
        // colour 6 give "106".
        QTest::newRow("speed 0 is written as 4") << 0 << 2 << 0 << QByteArray("4") << QByteArray("020");
        QTest::newRow("pattern 10, colour 6") << 6 << 10 << 6 << QByteArray("6") << QByteArray("106");
        QTest::newRow("no pattern") << 1 << 0 << 0 << QByteArray("1") << QByteArray("000");
    }
    void writtenForms() {
        QFETCH(int, speed);
        QFETCH(int, pattern);
        QFETCH(int, colour);
        QFETCH(QByteArray, flags);
        QFETCH(QByteArray, background);
        Options o = defaultOptions();
        o.general.flightSpeed = speed;
        o.backgroundPattern = pattern;
        o.backgroundColour = colour;
        const QList<QByteArray> lines = formatOptions(o);
        QCOMPARE(lines.size(), kOptionsLines);
        QCOMPARE(lines[1].mid(7, 1), flags);
        QCOMPARE(lines[21], background);
    }

    void theScramblerReadsBack() {
        // The sample holds slashes, a query, an ampersand and quotes, all of which must come out
        // within the printable single-line range checked below.
        const QString path = "http://example.org/a?b=c&d=\"e\"";
        const QString scrambled = scramble(path, kWorldTopTenKey);
        QVERIFY(scrambled != path);
        for (QChar c : scrambled)
            QVERIFY(c.unicode() >= 0x20 && c.unicode() < 0x7F); // printable, one line
        QCOMPARE(unscramble(scrambled, kWorldTopTenKey), path);
        // Unscrambling with a different key must not recover the text, so the two keys must give
        // different results.
        QVERIFY(unscramble(scrambled, kStatisticsKey) != path);
        // The built-in path is held in scrambled form, and with its key it must open to an http
        // address.
        QVERIFY(unscramble(builtInWorldTopTenPath(), kWorldTopTenKey).startsWith("http://"));
    }
};

VEXLAR_REGISTER_TEST(TestOptions)
#include "test_options.moc"

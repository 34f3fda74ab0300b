// The player files: their check at start, the records, the top ten and the integrity line.
#include "settings/player_file.h"
#include "settings/text_file.h"
#include "test_files.h"
#include "test_registry.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace vexlar;
using vexlar::test::fileBytes;

namespace {

// Joins the build-defined test data folder and a fixture file name into the path that the loaders
// and byte comparisons read.
QString data(const char* name) {
    return QString(VEXLAR_TEST_DATA) + '/' + name;
}

QList<QByteArray> clubLines() {
    return splitLines(fileBytes(data("club.clb")));
}

// The fixture must load for any record test to mean anything, so a failure stops the whole run.
// The returned copy is the test's own to change.
PlayerFile club() {
    auto f = PlayerFile::load(data("club.clb"));
    if (!f)
        qFatal("club.clb does not load");
    return *f;
}

// Lists one entry per slot from 1 to kClubSize, with "-" for an empty slot. One comparison then
// checks both the order and where the gaps are.
QStringList names(const PlayerFile& f) {
    QStringList out;
    for (int slot = 1; slot <= kClubSize; ++slot)
        out << (f.player(slot) ? f.player(slot)->name : QString("-"));
    return out;
}

} // namespace

class TestPlayerFile : public QObject {
    Q_OBJECT

private slots:
    // A file built from nothing must match the stored fixture byte for byte. Saving it must also
    // leave something the start check accepts, so writer and checker agree.
    void aFreshFileIsWrittenByteForByte() {
        QTemporaryDir dir;
        PlayerFile f = PlayerFile::fresh(false);
        QVERIFY(f.save(dir.filePath("Vexlar4.clb")));
        QCOMPARE(fileBytes(dir.filePath("Vexlar4.clb")), fileBytes(data("fresh.clb")));
        QCOMPARE(CheckPlayerFile(dir.filePath("Vexlar4.clb")).status, PlayerFileCheck::Status::Correct);
    }

    // The sums are taken over the sixteen lines above the integrity line. That is five
    // 59-character records, ten 26-character top-ten lines (a 20-character name plus 6 for the
    // score) and one 28-character marker line.
    void checksumsOfSpaces() {
        const QList<QByteArray> lines = QList<QByteArray>(5, QByteArray(59, ' ')) +
                                        QList<QByteArray>(10, QByteArray(26, ' ')) +
                                        QList<QByteArray>{QByteArray(28, ' ')};
        // Pins the three sums of an all-space file, so any change in how a line feeds a sum shows
        // up here.
        QCOMPARE(playerFileChecksums(lines), (std::array<int, 3>{18656, 9312, 6208}));
    }

    void theStartCheck_data() {
        QTest::addColumn<int>("line"); // 1-based line to replace, 0: none
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<int>("status");
        const QList<QByteArray> lines = clubLines();
        // Changes one character inside the third record. The line keeps its shape, so only the
        // checksums can catch it.
        QByteArray tampered = lines[2];
        tampered[5] = 'x';
        // Puts a letter into a digit position of the integrity line, so that sum no longer reads
        // as a number.
        QByteArray notANumber = lines[16];
        notANumber[15] = 'x';
        // Overwrites the first byte of the marker line. The row's name says which byte the check
        // expects there.
        QByteArray noMarker = lines[15];
        noMarker[0] = '$';
        QTest::newRow("as written") << 0 << QByteArray() << int(PlayerFileCheck::Status::Correct);
        // A top-ten line one character short of its 26.
        QTest::newRow("line 9 of 25 characters")
            << 9 << lines[8].left(25) << int(PlayerFileCheck::Status::Incorrect);
        QTest::newRow("a name changed by hand") << 3 << tampered << int(PlayerFileCheck::Status::Incorrect);
        QTest::newRow("a checksum that is no number")
            << 17 << notANumber << int(PlayerFileCheck::Status::Incorrect);
        QTest::newRow("no 0xA9 marker") << 16 << noMarker << int(PlayerFileCheck::Status::Incorrect);
    }
    void theStartCheck() {
        QFETCH(int, line);
        QFETCH(QByteArray, content);
        QFETCH(int, status);
        QList<QByteArray> lines = clubLines();
        // Only the one line chosen by the row is swapped. Every other line stays as the fixture
        // has it.
        if (line > 0)
            lines[line - 1] = content;
        QTemporaryDir dir;
        const QString path = dir.filePath("Vexlar4.clb");
        // The altered lines go to disk first, because CheckPlayerFile reads a path, not lines in
        // memory.
        QVERIFY(writeLinesAtomically(path, lines));
        const PlayerFileCheck check = CheckPlayerFile(path);
        QCOMPARE(int(check.status), status);
        // The label and the Russian flag are only filled in for a file that passed, so they are
        // read only then.
        if (check.status == PlayerFileCheck::Status::Correct) {
            QCOMPARE(check.label, QByteArray("VQ4"));
            QVERIFY(check.russian);
        }
    }

    void filesOfTheWrongShapeAreIncorrect() {
        QTemporaryDir dir;
        const QString path = dir.filePath("Vexlar4.net");
        // No file at the path counts as Missing, which is kept apart from Incorrect.
        QCOMPARE(CheckPlayerFile(path).status, PlayerFileCheck::Status::Missing);
        // Each case rewrites the same path: sixteen lines, eighteen lines and no lines at all. The
        // file's shape alone, whatever the checksums, makes each one Incorrect.
        for (const QList<QByteArray>& lines :
             {clubLines().mid(0, 16), clubLines() + QList<QByteArray>{"x"}, QList<QByteArray>{}}) {
            QVERIFY(writeLinesAtomically(path, lines));
            QCOMPARE(CheckPlayerFile(path).status, PlayerFileCheck::Status::Incorrect);
        }
    }

    void recordsAreReadAndWritten() {
        const PlayerFile f = club();
        const PlayerEntry ann{"Ann", 12.5, 40, 120, "pw"};
        // Slot 1 holds the whole record: name, rating, games, cycle score and password.
        QCOMPARE(f.player(1), std::optional<PlayerEntry>(ann));
        // A Cyrillic name and its password come back as written, so the record's encoding holds
        // text beyond ASCII.
        QCOMPARE(f.player(3)->name, QString("Вера"));
        QCOMPARE(f.player(3)->password, QString("abc"));
        // A player without a password reads back as an empty string, not as a missing record.
        QCOMPARE(f.player(2)->password, QString());
        // Slot 4 is empty in the fixture. Slot 6 lies past kClubSize, which the tests elsewhere
        // use as "a new player". Both give no record.
        QVERIFY(!f.player(4));
        QVERIFY(!f.player(6));
        // Formatting the parsed record gives back the fixture's first line exactly.
        QCOMPARE(formatPlayerEntry(ann), clubLines()[0]);
        // Even an empty password fills the field's full 15 characters.
        QCOMPARE(encodePassword(""), QByteArray("266266266266266"));
        // Only the padding at the end goes: a password may begin with a space.
        QCOMPARE(decodePassword(encodePassword(" ab")), QString(" ab"));
        // Columns 20 to 29 hold the rating. -5.5 is written as " -5,500000": the sign sits next to
        // the digits, with a decimal comma and six decimals.
        QCOMPARE(formatPlayerEntry({"Zed", -5.5, 1, -3, ""}).mid(20, 10), QByteArray(" -5,500000"));
    }

    // The rating field: a sign or a space, the integer part right-aligned in two characters, a comma and six
    // decimals. The sign may stand apart from the digits; the writer always puts it next to them.
    void ratingFields_data() {
        QTest::addColumn<QByteArray>("field");
        QTest::addColumn<double>("rating");
        QTest::newRow("sign apart") << QByteArray("- 2,650000") << -2.65;
        QTest::newRow("sign beside") << QByteArray(" -2,650000") << -2.65;
        QTest::newRow("two digits") << QByteArray("-12,500000") << -12.5;
        QTest::newRow("positive") << QByteArray("  2,650000") << 2.65;
        QTest::newRow("plus apart") << QByteArray("+ 2,650000") << 2.65;
        QTest::newRow("zero") << QByteArray("  0,000000") << 0.0;
        QTest::newRow("letters") << QByteArray("  x,650000") << 0.0;
        QTest::newRow("two signs") << QByteArray("--2,650000") << 0.0;
        QTest::newRow("blank") << QByteArray("          ") << 0.0;
    }
    void ratingFields() {
        QFETCH(QByteArray, field);
        QFETCH(double, rating);
        // A real record is built first and only its ten rating columns are replaced. Any parse
        // difference then comes from the field alone.
        QByteArray line = formatPlayerEntry({"Ann", 1.0, 7, 3, "pw"});
        // The rating field is 10 characters starting at column 20.
        line.replace(20, 10, field);
        const auto entry = parsePlayerEntry(line);
        // Even the "letters", "two signs" and "blank" rows still parse. Their rating just reads as
        // 0.
        QVERIFY(entry);
        QCOMPARE(entry->rating, rating);
        // Games keeps its 7, so a bad rating field does not shift the fields after it.
        QCOMPARE(entry->games, 7);
        // Written back in the program's own form.
        QCOMPARE(formatPlayerEntry(*entry).mid(20, 10),
                 rating == 0 ? QByteArray("  0,000000")
                             : rightAligned(QByteArray::number(rating, 'f', 6).replace('.', ','), 10));
    }

    // Each checksum of the integrity line is six digits: a field that reads as the right number some other
    // way (a sign, blanks) is a file altered by hand.
    void checksumFieldsAreSixDigits_data() {
        // Field n of the integrity line starts at column 10 + 6n: columns 10, 16 and 22.
        QTest::addColumn<int>("field");              // 0..2
        QTest::addColumn<QByteArray>("replacement"); // for the field's first character when it is "0"
        QTest::newRow("plus in sum 1") << 0 << QByteArray("+");
        QTest::newRow("blank in sum 1") << 0 << QByteArray(" ");
        QTest::newRow("plus in sum 2") << 1 << QByteArray("+");
        QTest::newRow("blank in sum 3") << 2 << QByteArray(" ");
    }
    void checksumFieldsAreSixDigits() {
        QFETCH(int, field);
        QFETCH(QByteArray, replacement);
        QList<QByteArray> lines = PlayerFile::fresh(false).lines(); // sums below 100000: a leading "0"
        QVERIFY(PlayerFile::isCorrect(lines));
        // Checks that the row really replaces a leading '0', so the change only alters the field's
        // form, not the number it would read as.
        QCOMPARE(lines[16][10 + 6 * field], '0');
        lines[16].replace(10 + 6 * field, 1, replacement);
        // Both checks must reject it: isCorrect on the lines in memory, and CheckPlayerFile on the
        // written file.
        QVERIFY(!PlayerFile::isCorrect(lines));
        QTemporaryDir dir;
        QVERIFY(writeLinesAtomically(dir.filePath("Vexlar4.clb"), lines));
        QCOMPARE(CheckPlayerFile(dir.filePath("Vexlar4.clb")).status, PlayerFileCheck::Status::Incorrect);
    }

    void anEqualRatingGoesAbove() {
        PlayerFile f = club();
        PlayerEntry dan{"Dan", 3.25, 3, 10, ""};
        // 0 means no top-ten place, since three games are too few. Dan still enters the club.
        QCOMPARE(f.recordGameResult(dan), 0);
        // Dan lands in slot 2, ahead of Boris rather than behind him.
        QCOMPARE(names(f), (QStringList{"Ann", "Dan", "Boris", "Вера", "-"}));
        // After the records move, the lines' checksums are rebuilt and still pass.
        QVERIFY(PlayerFile::isCorrect(f.lines()));
    }

    void theLowestPlayerDropsOutOfAFullClub() {
        PlayerFile f = club();
        // Two players at rating 50 go to the top. With equal ratings the later one, E, goes above
        // D.
        for (const char* name : {"D", "E"}) {
            PlayerEntry e{name, 50, 2, 0, ""};
            f.recordGameResult(e);
        }
        PlayerEntry low{"Low", -50, 2, 0, ""};
        // The club now holds five players and Low rates below all of them, so Low is not added.
        f.recordGameResult(low);
        QCOMPARE(names(f), (QStringList{"E", "D", "Ann", "Boris", "Вера"})); // "Low" found no place
    }

    void removingAPlayerMovesTheOthersUp() {
        PlayerFile f = club();
        // Removing slot 1 moves each later player up one slot.
        f.removePlayer(1);
        QCOMPARE(names(f), (QStringList{"Boris", "Вера", "-", "-", "-"}));
        // The freed last slot holds the blank record line, not leftover text.
        QCOMPARE(f.lines()[4], unusedRecordLine());
        const QList<QByteArray> before = f.lines();
        // Slot 6 is past kClubSize. Removing it changes no line.
        f.removePlayer(6); // a new player: nothing to remove
        QCOMPARE(f.lines(), before);
        QVERIFY(PlayerFile::isCorrect(f.lines()));
    }

    void theCycleScoreEntersTheTopTenAfterThirtyGames_data() {
        QTest::addColumn<int>("games");
        QTest::addColumn<int>("cycleScore");
        QTest::addColumn<int>("place");
        QTest::addColumn<int>("scoreKept");
        // At 29 games the cycle score stays with the player. At 30 and 60 games it goes to the top
        // ten and restarts at 0. A score of 90 equal to the second entry takes place 2. -40 falls
        // below the fixture's two entries into the free place 3.
        QTest::newRow("game 29: no top ten") << 29 << 500 << 0 << 500;
        QTest::newRow("game 30: first place") << 30 << 500 << 1 << 0;
        QTest::newRow("game 60: equal to second goes above it") << 60 << 90 << 2 << 0;
        QTest::newRow("game 30: below the entries, into a free place") << 30 << -40 << 3 << 0;
    }
    void theCycleScoreEntersTheTopTenAfterThirtyGames() {
        QFETCH(int, games);
        QFETCH(int, cycleScore);
        QFETCH(int, place);
        QFETCH(int, scoreKept);
        PlayerFile f = club();
        PlayerEntry e{"Eve", 1, games, cycleScore, ""};
        // recordGameResult returns the place (0 for none) and changes e's cycle score through the
        // reference.
        QCOMPARE(f.recordGameResult(e), place);
        QCOMPARE(e.cycleScore, scoreKept);
        if (place > 0) {
            // The top ten follows the club records: place 1 is lines()[5] when kClubSize is 5.
            const QByteArray line = f.lines()[kClubSize + place - 1];
            // A top-ten line is the name left-justified in 20 characters plus the score
            // right-justified in 6. "Eve" with 500 gives "Eve", 17 spaces, then "   500".
            QCOMPARE(line,
                     QByteArray("Eve").leftJustified(20) + QByteArray::number(cycleScore).rightJustified(6));
        }
        // Whatever happened, the club holds Eve with her (possibly restarted) cycle score.
        QCOMPARE(f.player(3)->cycleScore, scoreKept);
        QVERIFY(PlayerFile::isCorrect(f.lines()));
    }

    void savedFilesPassTheirOwnCheck() {
        QTemporaryDir dir;
        const QString path = dir.filePath("Vexlar4.clb");
        PlayerFile f = club();
        // Boris is removed and then recorded again with new values, so the save covers both a
        // removal and an insertion.
        f.removePlayer(2);
        PlayerEntry boris{"Boris", 3.4, 11, -10, "pw2"};
        f.recordGameResult(boris);
        QVERIFY(f.save(path));
        const auto back = PlayerFile::load(path);
        QVERIFY(back);
        // Boris goes back to slot 2, by his rating, not to the end.
        QCOMPARE(names(*back), (QStringList{"Ann", "Boris", "Вера", "-", "-"}));
        // Every field of the re-entered record survives the save and the load.
        QCOMPARE(back->player(2), std::optional<PlayerEntry>(boris));
        QCOMPARE(back->lines()[15], clubLines()[15]); // the marker line travels unchanged
    }
};

// Adds the class to the suites that the test runner executes.
VEXLAR_REGISTER_TEST(TestPlayerFile)
#include "test_player_file.moc"

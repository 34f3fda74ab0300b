// History files: the game line byte for byte, validation, the choice of file, and the window's data.
#include "disk_faults.h"
#include "records/history.h"
#include "settings/text_file.h"
#include "test_files.h"

#include <QDir>
#include <QFile>
#include <QLocale>
#include <QTemporaryDir>
#include <QTest>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace vexlar;
using vexlar::test::fileBytes;

namespace {

// A fixed moment for every written game. It keeps the written lines equal to the stored fixture
// byte for byte, and it keeps the time and date read back the same on each run.
const QDateTime kWhen(QDate(2026, 12, 12), QTime(17, 5));

// A local game in which only the name and the result vary. The second field is stored as "  1" in
// the three columns from offset 66, and the rating of 0.5 is stored as "      0,50".
HisStr game(const QString& name = "Ivan", int result = 10) {
    return {name, 1, result, 0.5, GameKind::Local};
}

// Writes `count` games into a fresh history folder.
void writeGames(const QString& dir, int count) {
    // Game i is named "P<i>" and has result i. Any failed append stops the test program through
    // qFatal, because each check after it counts on these games being on disk.
    for (int i = 0; i < count; ++i)
        if (!appendToHistory(dir, game("P" + QString::number(i), i), kWhen).ok)
            qFatal("cannot write history");
}

// The file is opened read-write so that every other byte stays as it was. Exactly one byte is
// overwritten at the offset, and any failure to open, seek or write is fatal.
void replaceByte(const QString& path, qsizetype offset, char byte) {
    QFile f(path);
    if (!f.open(QIODevice::ReadWrite) || !f.seek(offset) || f.write(&byte, 1) != 1)
        qFatal("cannot change %s", qPrintable(path));
}

} // namespace

class TestHistory : public QObject {
    Q_OBJECT

private slots:
    // The Russian locale gives the decimal comma ("-1,50") and the dotted date ("12.12.2026") that
    // the expected bytes hold. Tests that change the locale set it back to this one.
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::Russian, QLocale::Russia)); }

    // The "History" folder does not exist yet: the first append must create it and number the file
    // 1. The file must match the stored one_game.hst byte for byte, and it must validate as
    // holding one game.
    void theFirstGameMakesTheFolderAndFileOne() {
        QTemporaryDir root;
        const QString dir = root.filePath("History");
        // A Cyrillic name with a negative result and rating. The byte comparison below pins how
        // such a name and the minus signs are written.
        const HistoryWriteResult r = appendToHistory(dir, {"Иван", 1, -35, -1.5, GameKind::Local}, kWhen);
        QVERIFY(r.ok);
        QCOMPARE(r.fileNumber, 1);
        QCOMPARE(QFileInfo(r.path).fileName(), QString("Vexlar4_I0001.hst"));
        QCOMPARE(fileBytes(r.path), fileBytes(QString(VEXLAR_TEST_DATA) + "/one_game.hst"));
        const HistoryFileInfo info = validateHistoryFile(r.path);
        QVERIFY(info.valid);
        QCOMPARE(info.games, 1);
    }

    // A rating is written as ten right-aligned characters with two decimals. For example, 0.004
    // and -0.004 both round to 0,00 and show no minus sign, and 0.125 becomes 0,12, as the row
    // name says.
    void ratings_data() {
        QTest::addColumn<double>("rating");
        QTest::addColumn<QByteArray>("written");
        QTest::newRow("negative") << -1.5 << QByteArray("     -1,50");
        QTest::newRow("rounds to zero, no sign") << 0.004 << QByteArray("      0,00");
        QTest::newRow("tiny negative, no sign") << -0.004 << QByteArray("      0,00");
        QTest::newRow("one digit") << 0.05 << QByteArray("      0,05");
        QTest::newRow("two digits") << 0.42 << QByteArray("      0,42");
        QTest::newRow("four digits") << 12.34 << QByteArray("     12,34");
        QTest::newRow("half a hundredth to even") << 0.125 << QByteArray("      0,12");
        QTest::newRow("large") << -99.99 << QByteArray("    -99,99");
    }
    void ratings() {
        QFETCH(double, rating);
        QFETCH(QByteArray, written);
        QCOMPARE(formatHistoryRating(rating), written);
    }

    // Each game kind has the one letter that marks it in the line.
    void fieldsAreCutAndMarked_data() {
        QTest::addColumn<int>("kind");
        QTest::addColumn<char>("letter");
        QTest::newRow("local") << int(GameKind::Local) << 'L';
        QTest::newRow("account") << int(GameKind::ClubAccount) << 'A';
        QTest::newRow("tournament") << int(GameKind::Tournament) << 'T';
        QTest::newRow("lan") << int(GameKind::Lan) << 'N';
    }
    // A 60-character name keeps only its first 51 characters, at offsets 15 to 65. The games count
    // follows in three columns from offset 66, and the result 123456 is right-aligned in ten
    // columns from offset 69. From offset 89 come the kind's letter and nine '#'. The whole line
    // is exactly kGameLineWidth long.
    void fieldsAreCutAndMarked() {
        QFETCH(int, kind);
        QFETCH(char, letter);
        const QString longName(60, 'x');
        const QByteArray line = formatGameLine({longName, 1, 123456, 2, GameKind(kind)}, kWhen);
        QCOMPARE(line.size(), qsizetype(kGameLineWidth));
        QCOMPARE(line.mid(15, 51), QByteArray(51, 'x'));
        QCOMPARE(line.mid(66, 3), QByteArray("  1"));
        QCOMPARE(line.mid(69, 10), QByteArray("    123456"));
        QCOMPARE(line.mid(89, 10), letter + QByteArray(9, '#'));
    }

    // The C locale's short date is eleven characters, so the expected "12.12.2026" shows that a
    // longer form gives way to day, month and four-digit year. The US date "3/4/26" fits and is
    // padded on the left to ten characters.
    void aLongLocaleDateKeepsItsYear() {
        QLocale::setDefault(QLocale::c()); // writes "12 Dec 2026", eleven characters
        QCOMPARE(historyDate(QDate(2026, 12, 12)), QByteArray("12.12.2026"));
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        QCOMPARE(historyDate(QDate(2026, 3, 4)), QByteArray("    3/4/26"));
        // The Russian locale is restored so that the tests after this one see the bytes they
        // expect.
        QLocale::setDefault(QLocale(QLocale::Russian, QLocale::Russia));
    }

    // File 1 is full at 840 games, so game 841 opens file 2. The list then names both files,
    // numbered 1 and 2.
    void game841GoesToTheSecondFile() {
        QTemporaryDir dir;
        writeGames(dir.path(), 841);
        QCOMPARE(validateHistoryFile(historyFilePath(dir.path(), 1)).games, 840);
        QCOMPARE(validateHistoryFile(historyFilePath(dir.path(), 2)).games, 1);
        const QList<HistoryFileEntry> files = listHistoryFiles(dir.path());
        QCOMPARE(files.size(), 2);
        QCOMPARE(files[1].number, 2);
    }

    // Any byte of columns 1 to 99 changed by hand makes the file invalid; it ends the list and the next game
    // replaces it with a one-game file.
    void aChangedByteInvalidatesTheFile_data() {
        QTest::addColumn<int>("line");
        QTest::addColumn<int>("column");
        QTest::newRow("name of the first game") << 0 << 20;
        QTest::newRow("result of the last game") << 2 << 75;
        QTest::newRow("trailer") << 3 << 50;
        QTest::newRow("checksum line") << 4 << 5;
    }
    void aChangedByteInvalidatesTheFile() {
        QFETCH(int, line);
        QFETCH(int, column);
        QTemporaryDir dir;
        writeGames(dir.path(), 3);
        const QString first = historyFilePath(dir.path(), 1);
        // No games are written here; this writeGames call returns at once.
        writeGames(dir.path(), 0);
        // A valid file 2 follows the damaged file 1. The empty list shows that listing stops at
        // the first invalid file instead of skipping it.
        QFile::copy(first, historyFilePath(dir.path(), 2)); // a valid file after the damaged one
        replaceByte(first, qsizetype(line) * (kGameLineWidth + 2) + column - 1, line == 4 ? 'x' : '7');
        QVERIFY(!validateHistoryFile(first).valid);
        QVERIFY(listHistoryFiles(dir.path()).isEmpty());
        // The append writes file 1 again, now as a one-game file.
        const HistoryWriteResult r = appendToHistory(dir.path(), game(), kWhen);
        QCOMPARE(r.fileNumber, 1);
        QCOMPARE(validateHistoryFile(first).games, 1);
    }

    void aGapEndsTheList() {
        QTemporaryDir dir;
        writeGames(dir.path(), 1);
        QFile::copy(historyFilePath(dir.path(), 1), historyFilePath(dir.path(), 3));
        // An empty file 2 is invalid, so file 3, a valid copy, is not listed after it.
        QVERIFY(QFile(historyFilePath(dir.path(), 2)).open(QIODevice::WriteOnly)); // empty: not valid
        QCOMPARE(listHistoryFiles(dir.path()).size(), 1);
        // File 1 has room, so the next game joins it, not file 2.
        QCOMPARE(appendToHistory(dir.path(), game(), kWhen).fileNumber, 1);
    }

    // The writes fill two whole files. With 2 as the last argument, the append must fail, leave
    // file 2 byte for byte as it was and create no file 3.
    void noRoomLeftIsAFailure() {
        QTemporaryDir dir;
        writeGames(dir.path(), 2 * kGamesPerHistoryFile);
        const QByteArray before = fileBytes(historyFilePath(dir.path(), 2));
        const HistoryWriteResult r = appendToHistory(dir.path(), game(), kWhen, 2);
        QVERIFY(!r.ok);
        QCOMPARE(fileBytes(historyFilePath(dir.path(), 2)), before);
        QVERIFY(!QFile::exists(historyFilePath(dir.path(), 3)));
    }

    // A control character in a name (a line feed above all) would cut its line in two and invalidate the
    // whole file: the writer refuses the game and leaves the history as it was.
    void aNameThatWouldCutTheLineIsRefused_data() {
        QTest::addColumn<QString>("name");
        QTest::newRow("line feed") << "Ann\nBob";
        QTest::newRow("carriage return") << "Ann\r";
        QTest::newRow("tab") << "Ann\tBob";
        QTest::newRow("unit separator") << QString("Ann") + QChar(0x1F);
    }
    // After a refused name, file 1 still holds the same two games byte for byte and no file 2 is
    // started.
    void aNameThatWouldCutTheLineIsRefused() {
        QFETCH(QString, name);
        QTemporaryDir dir;
        writeGames(dir.path(), 2);
        const QByteArray before = fileBytes(historyFilePath(dir.path(), 1));
        QVERIFY(!appendToHistory(dir.path(), game(name), kWhen).ok);
        QCOMPARE(fileBytes(historyFilePath(dir.path(), 1)), before);
        QVERIFY(!QFile::exists(historyFilePath(dir.path(), 2)));
    }

    // A file that can be written but not read may hold good games: saving fails ("Cann`t save history!")
    // instead of replacing it with a one-game file.
    void anUnreadableFileIsNeverReplaced() {
        QTemporaryDir dir;
        const QString first = historyFilePath(dir.path(), 1);
        // The owner's permission bits do not stop the root user, so the lambda runs through
        // test::runWithoutPrivileges. It returns true only if the file was made write-only, the
        // append failed and the mode was restored.
        const auto refused = test::runWithoutPrivileges(dir.path(), [&] {
            writeGames(dir.path(), 4);
            const QByteArray path = QFile::encodeName(first);
            // Mode 0200 lets the owner write the file but not read it.
            if (::chmod(path.constData(), 0200) != 0)
                return false;
            const bool failed = !appendToHistory(dir.path(), game(), kWhen).ok;
            // Mode 0644 is restored even when the append did not fail, so the checks below can
            // read the file.
            return ::chmod(path.constData(), 0644) == 0 && failed;
        });
        QVERIFY(refused.has_value());
        QVERIFY(*refused);
        // The four games written before the failed append are still there.
        QCOMPARE(validateHistoryFile(first).games, 4);
        QVERIFY(!QFile::exists(historyFilePath(dir.path(), 2)));
    }

    // A named pipe where a history file belongs is not a history file: reading it does not wait for a writer,
    // and the next game replaces it.
    void aPipeInPlaceOfAFileIsNotValid() {
        QTemporaryDir dir;
        const QString first = historyFilePath(dir.path(), 1);
        // A named pipe takes the place of file 1 at its exact path.
        QCOMPARE(mkfifo(QFile::encodeName(first).constData(), 0644), 0);
        QVERIFY(!validateHistoryFile(first).valid);
        QVERIFY(listHistoryFiles(dir.path()).isEmpty());
        // Reading the rows of a pipe returns nothing and does not wait for a writer.
        QVERIFY(readHistoryRows(first).isEmpty());
        const HistoryWriteResult r = appendToHistory(dir.path(), game(), kWhen);
        QVERIFY(r.ok);
        QCOMPARE(r.fileNumber, 1);
        QCOMPARE(validateHistoryFile(first).games, 1);
    }

    // Programs appending at the same time (the game and the command-line tool, or several tools) take
    // turns: every game arrives.
    void writersAtOnceLoseNoGames() {
        // Four forked children each append 12 games at the same time. Each child leaves with
        // _exit, which skips the exit handlers and stdio flushing that it copied from the parent.
        QTemporaryDir dir;
        constexpr int kWriters = 4;
        constexpr int kGamesEach = 12;
        QList<pid_t> children;
        for (int w = 0; w < kWriters; ++w) {
            const pid_t child = fork();
            QVERIFY(child >= 0);
            if (child == 0) {
                bool ok = true;
                for (int g = 0; g < kGamesEach; ++g)
                    ok = appendToHistory(dir.path(), game("W" + QString::number(w), g), kWhen).ok && ok;
                _exit(ok ? 0 : 1);
            }
            children << child;
        }
        for (pid_t child : children) {
            int status = 0;
            // The parent waits for each child in turn and requires a normal exit with status 0.
            QCOMPARE(waitpid(child, &status, 0), child);
            QVERIFY(WIFEXITED(status));
            QCOMPARE(WEXITSTATUS(status), 0);
        }
        const QList<HistoryFileEntry> files = listHistoryFiles(dir.path());
        // The 48 games fit in one file of 840. If any game were lost or overwritten, the count
        // would fall short.
        QCOMPARE(files.size(), 1);
        QCOMPARE(files[0].games, kWriters * kGamesEach);
    }

    // Rewrites killed before their rename leave "Vexlar4_I0001.hst.XXXXXX"; only such files go.
    void leftoverTemporariesAreRemoved() {
        QTemporaryDir dir;
        writeGames(dir.path(), 1);
        // Only a name of the form "Vexlar4_I" plus four digits plus ".hst." plus six characters
        // counts as a leftover. The other names fail that form through a two-digit number, a
        // different stem or a four-character suffix.
        const QStringList ours{"Vexlar4_I0001.hst.Ab12Cd", "Vexlar4_I0002.hst.xyz789"};
        const QStringList notOurs{"Vexlar4_I01.hst.Ab12Cd", "Vexlar4.clb.Ab12Cd", "Vexlar4_I0001.hst.Ab12"};
        for (const QString& name : ours + notOurs)
            QVERIFY(QFile(dir.filePath(name)).open(QIODevice::WriteOnly));
        QCOMPARE(removeLeftoverHistoryTemporaries(dir.path()), 2);
        QStringList expected = notOurs;
        expected << "Vexlar4_I0001.hst";
        expected.sort();
        // QDir::Hidden is included so that hidden files would show too. Only the real history file
        // and the names that are not leftovers may remain.
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), expected);
        // A folder that does not exist yields 0 removals.
        QCOMPARE(removeLeftoverHistoryTemporaries(dir.filePath("nowhere")), 0);
    }

    // On a full disk a game cannot be saved, and the file it was to join keeps its games (a small tmpfs;
    // needs root, else the test skips).
    void aFullDiskKeepsTheHistory() {
        QTemporaryDir root;
        test::TinyFilesystem disk(root.filePath("disk"));
        if (!disk.mounted())
            QSKIP("cannot mount a tmpfs here (needs root)");
        const QString dir = root.filePath("disk/History");
        writeGames(dir, 4);
        const QByteArray before = fileBytes(historyFilePath(dir, 1));
        // The tiny filesystem is filled after the four games, so the next append has no space.
        QVERIFY(disk.fill());
        QVERIFY(!appendToHistory(dir, game(), kWhen).ok);
        QCOMPARE(fileBytes(historyFilePath(dir, 1)), before);
        // No temporary file from the failed write is left beside the history file.
        QCOMPARE(QDir(dir).entryList(QDir::Files | QDir::Hidden), QStringList{"Vexlar4_I0001.hst"});
    }

    // Rows keep the stored field text. The player is padded, so it needs trimming, while the
    // result ("        42") and the rating ("      1,25") are compared with their leading spaces.
    void theWindowReadsTheRows() {
        QTemporaryDir dir;
        appendToHistory(dir.path(), {"Ann", 1, 42, 1.25, GameKind::Local}, kWhen);
        // The slash in "Ann/Bob" must come back unchanged, and this row's kind must read back as
        // Lan.
        appendToHistory(dir.path(), {"Ann/Bob", 1, -7, -0.5, GameKind::Lan}, kWhen);
        const QList<HistoryRow> rows = readHistoryRows(historyFilePath(dir.path(), 1));
        QCOMPARE(rows.size(), 2);
        QCOMPARE(rows[0].time, QString("17:05"));
        QCOMPARE(rows[0].date, QString("12.12.2026"));
        QCOMPARE(rows[0].player.trimmed(), QString("Ann"));
        QCOMPARE(rows[0].result, QString("        42"));
        QCOMPARE(rows[0].rating, QString("      1,25"));
        QCOMPARE(rows[1].kind, GameKind::Lan);
        QCOMPARE(rows[1].player.trimmed(), QString("Ann/Bob"));
    }
};

// No application object is created, since these tests use no widgets.
QTEST_APPLESS_MAIN(TestHistory)
#include "test_history.moc"

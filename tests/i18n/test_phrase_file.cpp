// Reading the text form of the phrase table: names and texts come through unchanged, and a malformed line
// stops the reading at that line instead of moving the texts of later rows.
#include "i18n/phrase_file.h"
#include "test_registry.h"

#include <QTest>

using namespace vexlar;

namespace {

// One line of the file: the row number, the name and ten texts.
QByteArray line(const QByteArray& row, const QByteArrayList& texts, const QByteArray& name = {}) {
    // Columns go row, name, then the texts, all tab-separated, and the line ends in '\n'. With the
    // default empty name the name column is still there as two adjacent tabs: line("1", {"a","b"})
    // gives "1\t\ta\tb\n".
    return row + '\t' + name + '\t' + texts.join('\t') + '\n';
}

QByteArray line(int row, const QByteArray& text = "x") {
    // Every language column gets the same text, "x" by default, so the line is well-formed unless
    // the test means otherwise.
    return line(QByteArray::number(row), QByteArrayList(kLanguageCount, text));
}

QByteArray namedLine(int row, const QByteArray& name) {
    return line(QByteArray::number(row), QByteArrayList(kLanguageCount, "x"), name);
}

} // namespace

class TestPhraseFile : public QObject {
    Q_OBJECT

private slots:
    // In the file, backslash-n backslash-r must become LF CR, and a doubled backslash must become
    // one backslash. Inner and edge spaces are kept, and an empty column reads back as an empty
    // string.
    void textsComeThroughUnchanged() {
        QByteArrayList texts(kLanguageCount, "");
        texts[lang::English] = " The members of club    Games ";
        texts[lang::Russian] = "Внимание!\\n\\rПрочтите";
        texts[lang::Korean] = "C:\\\\Games\\\\";
        // The "# comment" line is not a row, so only rows 0 and 1 are counted below.
        const QByteArray input = "# comment\n" + line(0) + line("1", texts, "clubHeader");

        const PhraseFile file = parsePhraseFile(input);
        QVERIFY2(file.ok(), qPrintable(file.error));
        QCOMPARE(file.rows.size(), std::size_t(2));
        // There is one name per row; an unnamed row gets an empty string, not a missing entry.
        QCOMPARE(file.names, (std::vector<QString>{QString(), QStringLiteral("clubHeader")}));
        const PhraseRow& row = file.rows[1];
        QCOMPARE(row[lang::English], QStringLiteral(" The members of club    Games "));
        QCOMPARE(row[lang::Russian], QStringLiteral("Внимание!\n\rПрочтите"));
        QCOMPARE(row[lang::Korean], QStringLiteral("C:\\Games\\"));
        QCOMPARE(row[lang::German], QString());
    }

    void lastLineNeedsNoNewline() {
        // chopped(1) drops the final '\n', so the file ends mid-line.
        const QByteArray input = line(0) + line(1).chopped(1);
        const PhraseFile file = parsePhraseFile(input);
        QVERIFY2(file.ok(), qPrintable(file.error));
        QCOMPARE(file.rows.size(), std::size_t(2));
    }

    void malformedLine_data() {
        QTest::addColumn<QByteArray>("input");
        QTest::addColumn<int>("errorLine");

        const QByteArray start = line(0) + line(1); // lines 1 and 2 are sound
        QByteArrayList nine(kLanguageCount - 1, "x");
        QByteArrayList eleven(kLanguageCount + 1, "x");
        QTest::newRow("nine texts") << start + line("2", nine) << 3;
        QTest::newRow("eleven texts") << start + line("2", eleven) << 3;
        QTest::newRow("no name column")
            << start + "2\t" + QByteArrayList(kLanguageCount, "x").join('\t') + "\n"
            << 3;
        // Row numbers must rise by exactly one; here row 3 follows row 1.
        QTest::newRow("row skipped") << start + line(3) << 3;
        QTest::newRow("row twice") << start + line(1) << 3;
        QTest::newRow("row not a number") << start + line("two", QByteArrayList(kLanguageCount, "x")) << 3;
        QTest::newRow("signed row") << start + line("+2", QByteArrayList(kLanguageCount, "x")) << 3;
        QTest::newRow("row with blank") << start + line("2 ", QByteArrayList(kLanguageCount, "x")) << 3;
        // Only the pair backslash-n backslash-r is a line break, so a lone escape or the reversed
        // pair is rejected.
        QTest::newRow("lone \\n") << start + line(2, "a\\nb") << 3;
        QTest::newRow("lone \\r") << start + line(2, "a\\rb") << 3;
        QTest::newRow("\\r\\n reversed") << start + line(2, "a\\r\\nb") << 3;
        QTest::newRow("unknown escape") << start + line(2, "a\\tb") << 3;
        QTest::newRow("backslash at end") << start + line(2, "a\\") << 3;
        QTest::newRow("CRLF line end") << line(0) + line(1).chopped(1) + "\r\n" << 2;
        QTest::newRow("control character") << start + line(2, "a\x01") << 3;
        QTest::newRow("invalid UTF-8") << start + line(2, "\xD0") << 3;
        QTest::newRow("empty line") << start + "\n" + line(2) << 3;
        QTest::newRow("first row not 0") << line(1) << 1;

        // A name becomes a C++ constant: it must compile, and mean one row only.
        const QByteArray named = namedLine(0, "newPlayer") + namedLine(1, "exitToMenu");
        QTest::newRow("name twice") << named + namedLine(2, "newPlayer") << 3;
        QTest::newRow("capital first") << named + namedLine(2, "NewGame") << 3;
        QTest::newRow("digit first") << named + namedLine(2, "2ndPlayer") << 3;
        QTest::newRow("underscore") << named + namedLine(2, "new_game") << 3;
        QTest::newRow("blank inside") << named + namedLine(2, "new game") << 3;
        QTest::newRow("non-ASCII letter") << named + namedLine(2, "spieler\xC3\xA4") << 3;
        QTest::newRow("C++ keyword") << named + namedLine(2, "default") << 3;
        QTest::newRow("Qt keyword") << named + namedLine(2, "emit") << 3;
    }

    // Names that are fine as constants, next to unnamed rows; a name differing only in case is another name.
    void soundNames() {
        // "defaultFonts" only begins with a keyword and is accepted. "newplayer" differs from
        // "newPlayer" only in case and is accepted as a separate name.
        const QByteArray input = namedLine(0, "newPlayer") + line(1) + namedLine(2, "averageWindow1") +
                                 namedLine(3, "defaultFonts") + namedLine(4, "newplayer");
        const PhraseFile file = parsePhraseFile(input);
        QVERIFY2(file.ok(), qPrintable(file.error));
        QCOMPARE(file.names,
                 (std::vector<QString>{"newPlayer", "", "averageWindow1", "defaultFonts", "newplayer"}));
    }

    void malformedLine() {
        QFETCH(QByteArray, input);
        QFETCH(int, errorLine);
        const PhraseFile file = parsePhraseFile(input);
        // On any fault, nothing read before the bad line is kept: both rows and names come back
        // empty, along with an error text and its line.
        QVERIFY(!file.ok());
        QCOMPARE(file.errorLine, errorLine);
        QVERIFY(!file.error.isEmpty());
        QVERIFY(file.rows.empty());
        QVERIFY(file.names.empty());
    }
};

VEXLAR_REGISTER_TEST(TestPhraseFile)
#include "test_phrase_file.moc"

// Reading the text form of the phrase table: texts come through unchanged, and a malformed line stops the
// reading at that line instead of moving the texts of later rows.
#include "i18n/phrase_file.h"
#include "test_registry.h"

#include <QTest>

using namespace vexlar;

namespace {

// One line of the file: the row number and ten texts.
QByteArray line(const QByteArray& row, const QByteArrayList& texts) {
    return row + '\t' + texts.join('\t') + '\n';
}

QByteArray line(int row, const QByteArray& text = "x") {
    return line(QByteArray::number(row), QByteArrayList(kLanguageCount, text));
}

} // namespace

class TestPhraseFile : public QObject {
    Q_OBJECT

private slots:
    void textsComeThroughUnchanged() {
        QByteArrayList texts(kLanguageCount, "");
        texts[lang::English] = " The members of club    Games ";
        texts[lang::Russian] = "Внимание!\\n\\rПрочтите";
        texts[lang::Korean] = "C:\\\\Games\\\\";
        const QByteArray input = "# comment\n" + line(0) + line("1", texts);

        const PhraseFile file = parsePhraseFile(input);
        QVERIFY2(file.ok(), qPrintable(file.error));
        QCOMPARE(file.rows.size(), std::size_t(2));
        const PhraseRow& row = file.rows[1];
        QCOMPARE(row[lang::English], QStringLiteral(" The members of club    Games "));
        QCOMPARE(row[lang::Russian], QStringLiteral("Внимание!\n\rПрочтите"));
        QCOMPARE(row[lang::Korean], QStringLiteral("C:\\Games\\"));
        QCOMPARE(row[lang::German], QString());
    }

    void lastLineNeedsNoNewline() {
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
        QTest::newRow("row skipped") << start + line(3) << 3;
        QTest::newRow("row twice") << start + line(1) << 3;
        QTest::newRow("row not a number") << start + line("two", QByteArrayList(kLanguageCount, "x")) << 3;
        QTest::newRow("signed row") << start + line("+2", QByteArrayList(kLanguageCount, "x")) << 3;
        QTest::newRow("row with blank") << start + line("2 ", QByteArrayList(kLanguageCount, "x")) << 3;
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
    }

    void malformedLine() {
        QFETCH(QByteArray, input);
        QFETCH(int, errorLine);
        const PhraseFile file = parsePhraseFile(input);
        QVERIFY(!file.ok());
        QCOMPARE(file.errorLine, errorLine);
        QVERIFY(!file.error.isEmpty());
        QVERIFY(file.rows.empty());
    }
};

VEXLAR_REGISTER_TEST(TestPhraseFile)
#include "test_phrase_file.moc"

// The compiled phrase table: lookups, the language switch, and a check of the whole table against the list of
// rows the program names (named_rows.txt).
#include "i18n/phrases.h"
#include "test_registry.h"

#include <QFile>
#include <QSignalSpy>
#include <QTest>
#include <map>

using namespace vexlar;

namespace {

// Row -> English text, read from named_rows.txt ("row<TAB>[text]", \n\r for a line break).
std::map<int, QString> readNamedRows() {
    QFile file(QStringLiteral(VEXLAR_I18N_TEST_DIR "/named_rows.txt"));
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        qFatal("cannot open %s", qPrintable(file.fileName()));
    std::map<int, QString> rows;
    int lineNo = 0;
    while (!file.atEnd()) {
        ++lineNo;
        const QString line = QString::fromUtf8(file.readLine()).chopped(1);
        if (line.isEmpty() || line.startsWith(u'#'))
            continue;
        const qsizetype tab = line.indexOf(u'\t');
        bool isNumber = false;
        const int row = line.left(tab).toInt(&isNumber);
        const QString text = line.mid(tab + 1);
        if (tab < 0 || !isNumber || !text.startsWith(u'[') || !text.endsWith(u']') || rows.count(row))
            qFatal("named_rows.txt:%d is malformed", lineNo);
        rows[row] = text.mid(1, text.size() - 2).replace(QStringLiteral("\\n\\r"), QStringLiteral("\n\r"));
    }
    return rows;
}

const std::map<int, QString>& namedRows() {
    static const std::map<int, QString> rows = readNamedRows();
    return rows;
}

bool isKoreanPlayerHeader(int row, int language) {
    return row == 404 && language == lang::Korean;
}

// Restores the language a test changed.
struct LanguageGuard {
    int saved = Language();
    ~LanguageGuard() { SetLanguage(saved); }
};

} // namespace

class TestPhrases : public QObject {
    Q_OBJECT

private slots:
    void lookup_data() {
        QTest::addColumn<int>("row");
        QTest::addColumn<int>("language");
        QTest::addColumn<QString>("text");

        QTest::newRow("first row") << 0 << int(lang::English) << QStringLiteral("New Player");
        QTest::newRow("Russian") << 21 << int(lang::Russian) << QStringLiteral("Выход в меню");
        QTest::newRow("trailing space kept") << 540 << int(lang::English) << QStringLiteral("I Take ");
        QTest::newRow("line break is LF CR")
            << 291 << int(lang::English)
            << QStringLiteral("Attention!\n\rThese installations should be "
                              "changed only in case of incorrect map of fonts!");
        QTest::newRow("last language") << 1053 << int(lang::Korean) << QStringLiteral("나가기");
        QTest::newRow("Korean player header is empty") << 404 << int(lang::Korean) << QString();
        QTest::newRow("unused row is empty") << 1 << int(lang::German) << QString();
        QTest::newRow("row below the table") << -1 << int(lang::English) << QString();
        QTest::newRow("row past the table") << PhraseRowCount() << int(lang::English) << QString();
        QTest::newRow("language below 0") << 0 << -1 << QString();
        QTest::newRow("language past 9") << 0 << kLanguageCount << QString();
    }

    void lookup() {
        QFETCH(int, row);
        QFETCH(int, language);
        QFETCH(QString, text);
        QCOMPARE(PhraseIn(row, language), text);
    }

    void phraseUsesCurrentLanguage() {
        LanguageGuard guard;
        QVERIFY(SetLanguage(lang::French));
        QCOMPARE(Phrase(2), PhraseIn(2, lang::French));
        QVERIFY(SetLanguage(lang::Korean));
        QCOMPARE(Phrase(404), QString()); // the one empty cell stays empty: no fall-back to English
    }

    void setLanguageNotifiesOnlyChanges() {
        LanguageGuard guard;
        QVERIFY(SetLanguage(lang::English));
        QSignalSpy spy(&LanguageNotifier::instance(), &LanguageNotifier::languageChanged);

        QVERIFY(SetLanguage(lang::Czech));
        QCOMPARE(spy.count(), 1);
        QCOMPARE(spy.takeFirst().at(0).toInt(), int(lang::Czech));
        QCOMPARE(Language(), int(lang::Czech));

        QVERIFY(SetLanguage(lang::Czech));
        QCOMPARE(spy.count(), 0);

        QVERIFY(!SetLanguage(kLanguageCount));
        QVERIFY(!SetLanguage(-1));
        QCOMPARE(spy.count(), 0);
        QCOMPARE(Language(), int(lang::Czech));
    }

    // Every language has all its per-language texts; the start-up screen draws at most ten title letters.
    void languageEntries() {
        for (int language = 0; language < kLanguageCount; ++language) {
            const LanguageEntry& e = languageEntry(language);
            for (const QStringView text : {e.column, e.name, e.pictureCode, e.flagPicture, e.productTitle,
                                           e.titleWord, e.releaseDate, e.creditLine})
                QVERIFY2(!text.isEmpty(), qPrintable(e.column.toString()));
            QVERIFY(e.titleWord.size() <= 10);
        }
        QVERIFY(languageEntry(kLanguageCount).name.isEmpty());
        QVERIFY(languageEntry(-1).productTitle.isEmpty());
    }

    void tableCoversTheWholeVocabulary() { QVERIFY(PhraseRowCount() >= kPhraseRowCount); }

    // Every named row holds the English text the program expects and a text in every other language.
    void namedRow_data() {
        QTest::addColumn<int>("row");
        QTest::addColumn<QString>("english");
        for (const auto& [row, english] : namedRows())
            QTest::addRow("row %d", row) << row << english;
    }

    void namedRow() {
        QFETCH(int, row);
        QFETCH(QString, english);
        QCOMPARE(PhraseIn(row, lang::English), english);
        for (int language = 0; language < kLanguageCount; ++language) {
            const bool expectEmpty = isKoreanPlayerHeader(row, language);
            QVERIFY2(PhraseIn(row, language).isEmpty() == expectEmpty,
                     qPrintable(QStringLiteral("%1 text").arg(languageEntry(language).column)));
        }
    }

    void rowsNobodyNamesStayEmpty() {
        for (int row = 0; row < PhraseRowCount(); ++row) {
            if (namedRows().count(row))
                continue;
            for (int language = 0; language < kLanguageCount; ++language)
                QVERIFY2(
                    PhraseIn(row, language).isEmpty(),
                    qPrintable(QStringLiteral("row %1, %2").arg(row).arg(languageEntry(language).column)));
        }
    }

    // Chinese and Japanese set their texts with full-width marks. The one half-width mark allowed is the
    // colon of a label that ends in ": " and runs straight into a value the program appends (the trailing
    // blank already keeps the two apart).
    void chineseAndJapaneseUseFullWidthMarks() {
        const QString halfWidth = QStringLiteral(":()!?,;");
        for (int language : {lang::Chinese, lang::Japanese}) {
            for (int row = 0; row < PhraseRowCount(); ++row) {
                QString text = PhraseIn(row, language);
                if (text.endsWith(QStringLiteral(": ")))
                    text.chop(2);
                for (QChar mark : halfWidth)
                    QVERIFY2(!text.contains(mark),
                             qPrintable(QStringLiteral("row %1, %2: \"%3\"")
                                            .arg(row)
                                            .arg(languageEntry(language).column, PhraseIn(row, language))));
            }
        }
    }

    // The parts of one message meet with a blank where the language puts blanks between words; Chinese and
    // Japanese join them directly, so no blank falls before a Japanese particle.
    void joinedMessage_data() {
        QTest::addColumn<int>("language");
        QTest::addColumn<QString>("message");
        QTest::newRow("Eng") << int(lang::English) << QStringLiteral("One of player has interrupted game!");
        QTest::newRow("Rus") << int(lang::Russian) << QStringLiteral("Один из игроков прервал игру!");
        QTest::newRow("Chi") << int(lang::Chinese) << QStringLiteral("有一位玩家中断了对局！");
        QTest::newRow("Jap") << int(lang::Japanese)
                             << QStringLiteral("プレイヤーの一人がゲームを中断しました！");
        QTest::newRow("Kor") << int(lang::Korean)
                             << QStringLiteral("플레이어 중 한 명이 게임을 중단했습니다!");
    }

    void joinedMessage() {
        QFETCH(int, language);
        QFETCH(QString, message);
        QCOMPARE(joinedPhrases({112, 101}, language), message);
    }

    // Messages are built by joining rows, so a translation must begin and end with a space exactly where the
    // English text does and keep its line breaks; an editor that trims lines would break the layout silently.
    void translationsKeepEdgeSpacesAndLineBreaks() {
        for (int row = 0; row < PhraseRowCount(); ++row) {
            const QString english = PhraseIn(row, lang::English);
            for (int language = 1; language < kLanguageCount; ++language) {
                const QString text = PhraseIn(row, language);
                if (text.isEmpty())
                    continue;
                const QString where =
                    QStringLiteral("row %1, %2: \"%3\"").arg(row).arg(languageEntry(language).column, text);
                QVERIFY2(text.startsWith(u' ') == english.startsWith(u' '), qPrintable(where));
                QVERIFY2(text.endsWith(u' ') == english.endsWith(u' '), qPrintable(where));
                QVERIFY2(text.count(QStringLiteral("\n\r")) == english.count(QStringLiteral("\n\r")),
                         qPrintable(where));
            }
        }
    }
};

VEXLAR_REGISTER_TEST(TestPhrases)
#include "test_phrases.moc"

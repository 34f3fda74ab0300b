// The compiled phrase table: lookups, the language switch, the row names the code uses, and a check of the
// whole table against its name column.
#include "i18n/phrase_file.h"
#include "i18n/phrase_rows.h"
#include "i18n/phrases.h"
#include "test_registry.h"

#include <QFile>
#include <QSignalSpy>
#include <QTest>

using namespace vexlar;

namespace {

// The name column of the table compiled into the program: index = row, empty for a row without a name.
const std::vector<QString>& rowNames() {
    static const std::vector<QString> names = [] {
        QFile resource(QStringLiteral(":/vexlar/i18n/phrases.tsv"));
        if (!resource.open(QIODevice::ReadOnly))
            qFatal("the phrase table is not in the program");
        return parsePhraseFile(resource.readAll()).names;
    }();
    return names;
}

bool isNamed(int row) {
    return row < int(rowNames().size()) && !rowNames()[std::size_t(row)].isEmpty();
}

bool isKoreanPlayerHeader(int row, int language) {
    return row == phrase_row::historyPlayer && language == lang::Korean;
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

    // The names the code uses stand for the texts it means. Where the code counts on from a named row (the
    // wait window's joined players, the history headers, the back-change choices, the continents) the rows
    // after it must follow in that order; texts joined into messages keep their spaces and quotes.
    void namedRowEnglish_data() {
        QTest::addColumn<int>("row");
        QTest::addColumn<QString>("english");
        const auto add = [](const char* tag, int row, const char* english) {
            QTest::newRow(tag) << row << QString::fromUtf8(english);
        };
        add("newPlayer", phrase_row::newPlayer, "New Player");
        add("clubHeaderScore", phrase_row::clubHeaderScore, " The members of club    Games    Score ");
        add("clubHeaderRating", phrase_row::clubHeaderRating, " The members of club    Games   Rating ");
        add("exitToMenu", phrase_row::exitToMenu, "Exit to menu");
        add("leaveGame", phrase_row::leaveGame, "You want to leave from game?");
        add("dataLost", phrase_row::dataLost, "All datas for want of it will be lost!");
        add("result", phrase_row::result, "Result: ");
        add("mrX", phrase_row::mrX, "Mr.X");
        add("incorrectAttributes1", phrase_row::incorrectAttributes1, "The file \"");
        add("incorrectAttributes2", phrase_row::incorrectAttributes2,
            "\" has incorrect attributes!\n\rThe work of the program will be incorrect!");
        add("cannotFindFile", phrase_row::cannotFindFile, "Can`t find the file");
        add("incorrectPort", phrase_row::incorrectPort, "Incorrect Port!");
        add("toBeginOfRound", phrase_row::toBeginOfRound, "To Begin of Round");
        add("iTake", phrase_row::iTake, "I Take ");
        add("alreadyRunning", phrase_row::alreadyRunning, "The game is already running with the folder");
        add("toChangeDecks + 2", phrase_row::toChangeDecks + 2, "Random");
        add("secondPlayerJoined + 2", phrase_row::secondPlayerJoined + 2,
            "The fourth player was connected...");
        add("historyTime + 2", phrase_row::historyTime + 2, "Player");
        add("historyTime + 6", phrase_row::historyTime + 6, "Type");
        add("europe + 5", phrase_row::europe + 5, "Africa");
    }

    void namedRowEnglish() {
        QFETCH(int, row);
        QFETCH(QString, english);
        QCOMPARE(PhraseIn(row, lang::English), english);
    }

    // A row has a name exactly when it has texts, and then it has all ten: a new row the code names cannot go
    // without a translation, and a text nobody can name is a row slipped out of place.
    void namedRowsHaveAllTexts() {
        QCOMPARE(int(rowNames().size()), PhraseRowCount());
        for (int row = 0; row < PhraseRowCount(); ++row) {
            for (int language = 0; language < kLanguageCount; ++language) {
                const bool expectText = isNamed(row) && !isKoreanPlayerHeader(row, language);
                QVERIFY2(PhraseIn(row, language).isEmpty() != expectText,
                         qPrintable(
                             QStringLiteral("row %1 (%2), %3")
                                 .arg(row)
                                 .arg(isNamed(row) ? rowNames()[std::size_t(row)] : QStringLiteral("no name"),
                                      languageEntry(language).column)));
            }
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

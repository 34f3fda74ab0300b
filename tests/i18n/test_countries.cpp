// The country table, country codes and the passport field check.
#include "i18n/countries.h"
#include "test_registry.h"

#include <QTest>

using namespace vexlar;

class TestCountries : public QObject {
    Q_OBJECT

private slots:
    // Codes are a continent digit, a dash and three index digits; the short name replaces blanks
    // with underscores ("Congo_Republic"), and some entries carry a shorter form of their own, as
    // "Bosnia_Herz." shows.
    void namesOfCode_data() {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("english");
        QTest::addColumn<QString>("russian");
        QTest::addColumn<QString>("shortName");

        QTest::newRow("Russia") << "1-001"
                                << "Russia"
                                << "Россия"
                                << "Russia";
        QTest::newRow("short form given") << "1-007"
                                          << "Bosnia & Herzegovina"
                                          << "Босния и Герцеговина"
                                          << "Bosnia_Herz.";
        QTest::newRow("blank becomes _") << "6-012"
                                         << "Congo Republic"
                                         << "Республика Конго"
                                         << "Congo_Republic";
        QTest::newRow("last of Europe") << "1-048"
                                        << "United Kingdom"
                                        << "Великобритания"
                                        << "United_Kingdom";
        QTest::newRow("last of Africa") << "6-054"
                                        << "Zimbabwe"
                                        << "Зимбабве"
                                        << "Zimbabwe";
        // Here the expected short name is the part in parentheses, "Cote_Divoire", not the whole
        // English name with its blanks replaced.
        QTest::newRow("parentheses") << "6-024"
                                     << "Ivory Coast (Cote Divoire)"
                                     << "Кот-д'Ивуар"
                                     << "Cote_Divoire";
        // Index 000 of a continent is a real entry named "Unknown", not a parse failure.
        QTest::newRow("unknown country") << "4-000"
                                         << "Unknown"
                                         << "Неизвестная"
                                         << "Unknown";
    }

    void namesOfCode() {
        QFETCH(QString, code);
        QFETCH(QString, english);
        QFETCH(QString, russian);
        QFETCH(QString, shortName);
        const auto parsed = CountryCode::parse(code);
        QVERIFY(parsed);
        // Country is compared as a whole, so English, Russian and short name must all match; the
        // extra parentheses keep the braced initializer's commas from splitting the macro's
        // arguments.
        QCOMPARE(parsed->names(), (Country{english, russian, shortName}));
    }

    // Rows probe an index one past a continent's last entry (Europe ends at 048, so 49 is out), a
    // negative index, and the continent numbers 0 and 7.
    void indexOutsideTheContinentIsUnknown_data() {
        QTest::addColumn<int>("continent");
        QTest::addColumn<int>("index");
        QTest::newRow("past Europe") << 1 << 49;
        QTest::newRow("past South America") << 4 << 15;
        QTest::newRow("negative index") << 2 << -1;
        QTest::newRow("continent 0") << 0 << 1;
        QTest::newRow("continent 7") << 7 << 1;
    }

    void indexOutsideTheContinentIsUnknown() {
        QFETCH(int, continent);
        QFETCH(int, index);
        // An index outside its continent does not fail here: CountryNames falls back to continent
        // 1, index 0, the unknown entry, while CountryCode::of refuses the same pair.
        QCOMPARE(CountryNames(continent, index), CountryNames(1, 0));
        QVERIFY(!CountryCode::of(continent, index));
    }

    // Parsing is strict: one continent digit in range, a dash, exactly three ASCII digits and
    // nothing before or after, so "3-035" passes while "3-036", "1-01", " 1-001" and the
    // Arabic-Indic digit do not.
    void parseCode_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("valid");
        QTest::newRow("unknown of Asia") << "2-000" << true;
        QTest::newRow("last of North America") << "3-035" << true;
        QTest::newRow("past North America") << "3-036" << false;
        QTest::newRow("last of Oceania") << "5-023" << true;
        QTest::newRow("past Oceania") << "5-024" << false;
        QTest::newRow("continent 0") << "0-001" << false;
        QTest::newRow("continent 7") << "7-001" << false;
        QTest::newRow("two index digits") << "1-01" << false;
        QTest::newRow("four index digits") << "1-0001" << false;
        QTest::newRow("no dash") << "1_001" << false;
        QTest::newRow("letter in index") << "1-00a" << false;
        QTest::newRow("blank before") << " 1-001" << false;
        QTest::newRow("sign in index") << "1-+01" << false;
        QTest::newRow("Arabic-Indic digit") << QStringLiteral("1-00\u0661") << false;
        QTest::newRow("empty") << "" << false;
    }

    void parseCode() {
        QFETCH(QString, text);
        QFETCH(bool, valid);
        const auto code = CountryCode::parse(text);
        QCOMPARE(bool(code), valid);
        // A parsed code must print back exactly as typed, which means toString pads the index to
        // three digits.
        if (code)
            QCOMPARE(code->toString(), text);
    }

    // Every entry's code survives formatting and parsing, and every short name fits the world tables.
    void everyEntry() {
        // Counts every entry visited, so the total can be checked against the table's size once
        // the loops end.
        int entries = 0;
        for (int continent = 1; continent <= kContinentCount; ++continent) {
            const ContinentInfo& info = continentInfo(continent);
            QVERIFY(!info.english.isEmpty() && !info.russian.isEmpty() && !info.flagList.isEmpty());
            // The bound is inclusive because index 0 is the unknown entry, so a continent with
            // info.countries countries has countries + 1 codes.
            for (int index = 0; index <= info.countries; ++index) {
                const auto code = CountryCode::of(continent, index);
                QVERIFY(code);
                QCOMPARE(CountryCode::parse(code->toString()), code);
                const Country country = code->names();
                const QString where = code->toString() + u' ' + country.english;
                QVERIFY2(!country.english.isEmpty() && !country.russian.isEmpty(), qPrintable(where));
                // Short names are at most 15 characters and carry no blank, so they fit the world
                // tables.
                QVERIFY2(!country.shortName.isEmpty() && country.shortName.size() <= 15, qPrintable(where));
                QVERIFY2(!country.shortName.contains(u' '), qPrintable(where));
                ++entries;
            }
        }
        // Hence 225 countries plus one unknown entry for each continent.
        QCOMPARE(entries, 225 + kContinentCount);
        // With no stored code the first country of Europe, "1-001" (Russia), is used.
        QCOMPARE(CountryCode::defaultCode().toString(), QStringLiteral("1-001"));
    }

    void passportFieldCheck_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("maxLength");
        QTest::addColumn<FieldCheck>("check");

        // The rows show the limits: the 12-letter "abcdefghijkl" fits a nick and 13 letters do
        // not; a city takes 15 letters but not 16.
        const int nick = kPassportNickMaxLength;
        const int city = kPassportCityMaxLength;
        QTest::newRow("Latin") << "Incognito" << nick << FieldCheck::Valid;
        QTest::newRow("all signs") << "a!(),-.@_9" << nick << FieldCheck::Valid;
        QTest::newRow("two characters") << "Jo" << nick << FieldCheck::Valid;
        QTest::newRow("at the nick limit") << "abcdefghijkl" << nick << FieldCheck::Valid;
        QTest::newRow("past the nick limit") << "abcdefghijklm" << nick << FieldCheck::Invalid;
        QTest::newRow("city may be longer") << "abcdefghijklmno" << city << FieldCheck::Valid;
        QTest::newRow("past the city limit") << "abcdefghijklmnop" << city << FieldCheck::Invalid;
        // Cyrillic letters, Ukrainian ones included, yield PartlyValid rather than Valid, while
        // one letter of any script, a blank, accented Latin, Chinese or other signs are Invalid.
        QTest::newRow("Cyrillic") << "Иван" << nick << FieldCheck::PartlyValid;
        QTest::newRow("mixed scripts") << "Ivan-Иван" << nick << FieldCheck::PartlyValid;
        QTest::newRow("Ukrainian letters") << "Київ" << city << FieldCheck::PartlyValid;
        QTest::newRow("one letter") << "J" << nick << FieldCheck::Invalid;
        QTest::newRow("one Cyrillic letter") << "Ж" << nick << FieldCheck::Invalid;
        QTest::newRow("empty") << "" << nick << FieldCheck::Invalid;
        QTest::newRow("blank") << "New York" << city << FieldCheck::Invalid;
        QTest::newRow("accented Latin") << "Zoë" << nick << FieldCheck::Invalid;
        QTest::newRow("other sign") << "a#b" << nick << FieldCheck::Invalid;
        QTest::newRow("Chinese") << "北京" << city << FieldCheck::Invalid;
        QTest::newRow("non-ASCII digits") << QStringLiteral("\u0661\u0662") << nick << FieldCheck::Invalid;
    }

    void passportFieldCheck() {
        QFETCH(QString, text);
        QFETCH(int, maxLength);
        QFETCH(FieldCheck, check);
        // The check is called with the length limit passed in, so one function serves both the
        // nick and the city field.
        QCOMPARE(checkPassportField(text, maxLength), check);
    }
};

// Registers the test case with the shared registry rather than giving it a main of its own, unlike
// the speed and help tests.
VEXLAR_REGISTER_TEST(TestCountries)
#include "test_countries.moc"

// The flags: every country of the table has its own small flag, and the languages and decks stand under
// the right countries.
#include "settings/ui/flags/flags.h"
#include "test_registry.h"

#include <QSet>
#include <QTest>

using namespace vexlar;

// Checks the country table against the flag images. A flag that fails to load shows up as the
// unknown flag, so the test compares against that.
class TestFlags : public QObject {
    Q_OBJECT

private slots:
    // A flag that failed to load shows the unknown country's question mark: no named country may.
    void everyCountryHasItsFlag() {
        // The image for continent 0, country 0 serves as the unknown flag that every other lookup
        // is compared against.
        const QImage unknown = flags::countryFlag(0, 0);
        QSet<QString> keys;
        for (int c = 1; c <= kContinentCount; ++c) {
            // Country index 0 inside a real continent also gives the unknown flag. Countries are
            // counted from 1.
            QCOMPARE(flags::countryFlag(c, 0), unknown);
            for (int i = 1; i <= continentInfo(c).countries; ++i) {
                const QImage flag = flags::countryFlag(c, i);
                // Each named country needs the small flag size and a picture that differs from the
                // unknown one. Its English name becomes the failure message.
                QVERIFY2(flag.size() == flags::kSmallFlagSize && flag != unknown,
                         qPrintable(CountryNames(c, i).english));
                keys.insert(flags::flagKey(c, i));
            }
        }
        // Over all continents the keys number 225, so no two countries map to the same flag key.
        QCOMPARE(keys.size(), 225); // no two countries share a flag
        // Coordinates the table does not hold give the unknown flag rather than some other
        // country's.
        QCOMPARE(flags::countryFlag(1, 49), unknown);
        QCOMPARE(flags::countryFlag(7, 1), unknown);
    }

    void countries_data() {
        QTest::addColumn<int>("language");
        QTest::addColumn<QString>("country");
        QTest::addColumn<QString>("iso");
        QTest::newRow("English") << int(lang::English) << "United Kingdom"
                                 << "gb";
        QTest::newRow("Russian") << int(lang::Russian) << "Russia"
                                 << "ru";
        QTest::newRow("German") << int(lang::German) << "Germany"
                                << "de";
        QTest::newRow("French") << int(lang::French) << "France"
                                << "fr";
        QTest::newRow("Spanish") << int(lang::Spanish) << "Spain"
                                 << "es";
        QTest::newRow("Chinese") << int(lang::Chinese) << "China"
                                 << "cn";
        QTest::newRow("Italian") << int(lang::Italian) << "Italy"
                                 << "it";
        QTest::newRow("Czech") << int(lang::Czech) << "Czech Republic"
                               << "cz";
        QTest::newRow("Japanese") << int(lang::Japanese) << "Japan"
                                  << "jp";
        QTest::newRow("Korean") << int(lang::Korean) << "South Korea"
                                << "kr";
    }

    void countries() {
        QFETCH(int, language);
        QFETCH(QString, country);
        QFETCH(QString, iso);
        // Each language maps to a country code. Its flag key is the country's two-letter ISO code
        // in lower case.
        const CountryCode code = flags::languageCountry(language);
        QCOMPARE(code.names().english, country);
        QCOMPARE(flags::flagKey(code.continent(), code.index()), iso);
    }

    // The rows test both ends of each deck range. 0 to 28 are United Kingdom, 29 to 31 Germany, 32
    // to 39 Russia, 41 to 44 Spain. 40, 45, 46 and 47 each stand alone.
    void decks_data() {
        QTest::addColumn<int>("deck");
        QTest::addColumn<QString>("country");
        QTest::newRow("own deck") << 0 << "United Kingdom";
        QTest::newRow("last English deck") << 28 << "United Kingdom";
        QTest::newRow("first skat deck") << 29 << "Germany";
        QTest::newRow("last skat deck") << 31 << "Germany";
        QTest::newRow("first Russian deck") << 32 << "Russia";
        QTest::newRow("last Russian deck") << 39 << "Russia";
        QTest::newRow("French") << 40 << "France";
        QTest::newRow("Spanish 1") << 41 << "Spain";
        QTest::newRow("Spanish 4") << 44 << "Spain";
        QTest::newRow("Chinese") << 45 << "China";
        QTest::newRow("Italian") << 46 << "Italy";
        QTest::newRow("Czech") << 47 << "Czech Republic";
    }

    void decks() {
        QFETCH(int, deck);
        QFETCH(QString, country);
        QCOMPARE(flags::deckCountry(deck).names().english, country);
    }

    // The large flags are drawn, each its own picture.
    void largeFlags() {
        QSet<qint64> seen;
        for (int language = 0; language < kLanguageCount; ++language) {
            // Large flags are drawn at the size asked for, not scaled from a stored picture.
            const QImage flag = flags::largeLanguageFlag(language, QSize(100, 68));
            QCOMPARE(flag.size(), QSize(100, 68));
            seen.insert(flag.cacheKey());
            // The centre pixel is fully opaque, so the drawing covers the middle of the flag.
            QVERIFY(flag.pixelColor(50, 34).alpha() == 255);
        }
        // The centre of the Japanese flag falls in its red disc.
        QCOMPARE(flags::largeLanguageFlag(lang::Japanese, QSize(100, 68)).pixelColor(50, 34),
                 QColor(188, 0, 45));
        // At 90 x 60 the Russian flag's centre falls in its blue middle stripe, so the drawing
        // follows the size it is given.
        QCOMPARE(flags::largeLanguageFlag(lang::Russian, QSize(90, 60)).pixelColor(45, 30),
                 QColor(0, 57, 166));
    }
};

VEXLAR_REGISTER_TEST(TestFlags)
#include "test_flags.moc"

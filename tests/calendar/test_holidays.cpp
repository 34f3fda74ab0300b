// The calendar's days: the two Easters, the weekday rules, the leap-year move of Programmer's day, the
// zodiac and the Chinese years, the hints, and the holiday table itself.
#include "catalogue/calendar_names.h"
#include "extras/calendar/holidays.h"

#include <QSet>
#include <QTest>

using namespace vexlar;
using namespace vexlar::calendar;

namespace {

// The English names of the holidays that fall on a day, in table order.
QStringList englishHolidays(QDate date) {
    // Maps each index that holidaysOn returns to its English name, so rows can compare plain
    // string lists; a day with no entries gives an empty list.
    QStringList names;
    for (const int index : holidaysOn(date))
        names << holidayName(index, lang::English);
    return names;
}

} // namespace

// Each _data slot fills a table of rows, and the slot of the same name without the suffix runs
// once per row, fetching the columns by name; QTEST_APPLESS_MAIN runs them all without creating an
// application object.
class TestHolidays : public QObject {
    Q_OBJECT

private slots:
    // Published Easter dates of both churches, among them the earliest and the latest a Western Easter can
    // fall on, and years where the two coincide.
    void easters_data() {
        QTest::addColumn<int>("year");
        QTest::addColumn<QDate>("western");
        QTest::addColumn<QDate>("orthodox");
        QTest::newRow("2026") << 2026 << QDate(2026, 4, 5) << QDate(2026, 4, 12);
        QTest::newRow("2025, both on one day") << 2025 << QDate(2025, 4, 20) << QDate(2025, 4, 20);
        QTest::newRow("2024, five weeks apart") << 2024 << QDate(2024, 3, 31) << QDate(2024, 5, 5);
        QTest::newRow("2021, Orthodox in May") << 2021 << QDate(2021, 4, 4) << QDate(2021, 5, 2);
        QTest::newRow("2019") << 2019 << QDate(2019, 4, 21) << QDate(2019, 4, 28);
        QTest::newRow("2010, both on one day") << 2010 << QDate(2010, 4, 4) << QDate(2010, 4, 4);
        QTest::newRow("2008") << 2008 << QDate(2008, 3, 23) << QDate(2008, 4, 27);
        QTest::newRow("2000, a leap century") << 2000 << QDate(2000, 4, 23) << QDate(2000, 4, 30);
        QTest::newRow("1943, latest Western") << 1943 << QDate(1943, 4, 25) << QDate(1943, 4, 25);
        // The invalid QDate leaves this year's Orthodox date unchecked, but easters() still
        // requires it to be a Sunday.
        QTest::newRow("2285, earliest Western") << 2285 << QDate(2285, 3, 22) << QDate();
        QTest::newRow("1818, earliest Western") << 1818 << QDate(1818, 3, 22) << QDate();
    }
    void easters() {
        QFETCH(int, year);
        QFETCH(QDate, western);
        QFETCH(QDate, orthodox);
        QCOMPARE(westernEaster(year), western);
        // Qt numbers weekdays from Monday 1 to Sunday 7, so int(Qt::Sunday) is 7; this holds for
        // every row, including the earliest and latest dates.
        QCOMPARE(westernEaster(year).dayOfWeek(), int(Qt::Sunday));
        // Skipped for rows whose orthodox column is an invalid QDate; the weekday check after it
        // still runs for every year.
        if (orthodox.isValid())
            QCOMPARE(orthodoxEaster(year), orthodox);
        QCOMPARE(orthodoxEaster(year).dayOfWeek(), int(Qt::Sunday));
    }

    // Rules the table does not hold, for the edges of the weekday rules.
    void weekdayRules_data() {
        QTest::addColumn<QString>("rule");
        QTest::addColumn<int>("year");
        QTest::addColumn<QDate>("date");
        // 2028 opens on a Saturday, so 29 February, 59 days later, is a Tuesday and the month's
        // last; in 2027 the 28th is a Sunday, which puts the last Tuesday on the 23rd.
        QTest::newRow("29 February is the last Tuesday of a leap February")
            << "****l.3.02" << 2028 << QDate(2028, 2, 29);
        QTest::newRow("the last Tuesday of a common February") << "****l.3.02" << 2027 << QDate(2027, 2, 23);
        QTest::newRow("last Saturday on the month's last day") << "****l.7.01" << 2026 << QDate(2026, 1, 31);
        QTest::newRow("last Monday of a 30-day month") << "****l.2.11" << 2026 << QDate(2026, 11, 30);
        // March 2026 begins on a Sunday, so its Mondays are the 2nd, 9th, 16th, 23rd and 30th;
        // February 2026 has only four, and then ruleDate must give an invalid QDate.
        QTest::newRow("a fifth Monday") << "****5.2.03" << 2026 << QDate(2026, 3, 30);
        QTest::newRow("no fifth Monday") << "****5.2.02" << 2026 << QDate();
        QTest::newRow("first Sunday on the 1st") << "****1.1.02" << 2026 << QDate(2026, 2, 1);
    }
    void weekdayRules() {
        QFETCH(QString, rule);
        QFETCH(int, year);
        QFETCH(QDate, date);
        // A rule that fails to parse stops the row at the QVERIFY, so ruleDate is never called
        // with an empty optional.
        const std::optional<DateRule> parsed = parseDateRule(rule.toStdString());
        QVERIFY(parsed);
        QCOMPARE(ruleDate(*parsed, year), date);
    }

    // Every row must make parseDateRule return an empty optional: wrong length, unknown church
    // letter, unsigned offset, weekday or week out of range, month 13, letters among digits, or
    // other separators.
    void malformedRules_data() {
        QTest::addColumn<QString>("rule");
        QTest::newRow("too short") << "pasha.p+4";
        QTest::newRow("unknown church") << "pasha.x000";
        QTest::newRow("offset without a sign") << "pasha.p040";
        QTest::newRow("weekday 8") << "****1.8.01";
        QTest::newRow("sixth weekday") << "****6.1.01";
        QTest::newRow("month 13") << "01.13.0000";
        QTest::newRow("letters in a year") << "01.01.19a5";
        QTest::newRow("other separators") << "01-01-0000";
    }
    void malformedRules() {
        QFETCH(QString, rule);
        QVERIFY(!parseDateRule(rule.toStdString()));
    }

    // The table's days, in table order; the Orthodox Ascension is a Thursday and Trinity a Sunday.
    void holidaysOfADay_data() {
        QTest::addColumn<QDate>("date");
        QTest::addColumn<QStringList>("names");
        // Where entries share a day the list follows table order, which is why the day of
        // cosmonautics comes before Easter and Inauguration day before Martin Luther King Day.
        QTest::newRow("Orthodox Easter 2026, after the day of cosmonautics")
            << QDate(2026, 4, 12) << QStringList{"Day of cosmonautics", "Easter"};
        QTest::newRow("Western Easter 2026, a week before the Orthodox one")
            << QDate(2026, 4, 5) << QStringList{"The entry into Jerusalem", "Easter"};
        // Orthodox Easter 2026 is 12 April; 39 days later is Thursday 21 May, and 49 days later
        // Sunday 31 May for Trinity.
        QTest::newRow("Orthodox Ascension 2026, a Thursday")
            << QDate(2026, 5, 21) << QStringList{"Ascension Of Our Lord"};
        QTest::newRow("Trinity Sunday 2026") << QDate(2026, 5, 31) << QStringList{"Trinity Sunday"};
        // Orthodox Easter 2024 is 5 May, and 39 days on gives 13 June.
        QTest::newRow("Orthodox Ascension 2024")
            << QDate(2024, 6, 13) << QStringList{"Ascension Of Our Lord"};
        // November 2026 begins on a Sunday, so its Thursdays are the 5th, 12th, 19th and 26th.
        QTest::newRow("Thanksgiving 2026, fourth Thursday of November")
            << QDate(2026, 11, 26) << QStringList{"Thanksgiving"};
        // November 2024 begins on a Friday, so its Thursdays are the 7th, 14th, 21st and 28th, and
        // the fourth is the 28th.
        QTest::newRow("Thanksgiving 2024") << QDate(2024, 11, 28) << QStringList{"Thanksgiving"};
        QTest::newRow("no Thanksgiving on the last Thursday of 2024") << QDate(2024, 11, 21) << QStringList{};
        QTest::newRow("Martin Luther King Day 2026, with the Orthodox Epiphany")
            << QDate(2026, 1, 19) << QStringList{"Martin Luther King Day", "Epiphany"};
        QTest::newRow("Martin Luther King Day 2025 on Inauguration day")
            << QDate(2025, 1, 20) << QStringList{"Inauguration day", "Martin Luther King Day"};
        // Programmer's day is the 256th day of the year: January to August hold 243 days in a
        // common year, leaving 13 September, and 244 in a leap year, leaving the 12th.
        QTest::newRow("Programmer's day, leap year") << QDate(2028, 9, 12) << QStringList{"Programmer`s day"};
        QTest::newRow("no Programmer's day on 13 September of a leap year")
            << QDate(2028, 9, 13) << QStringList{};
        QTest::newRow("Programmer's day, common year")
            << QDate(2026, 9, 13) << QStringList{"Programmer`s day"};
        QTest::newRow("no Programmer's day on 12 September of a common year")
            << QDate(2026, 9, 12) << QStringList{};
        QTest::newRow("a day without holidays") << QDate(2026, 3, 3) << QStringList{};
    }
    void holidaysOfADay() {
        QFETCH(QDate, date);
        QFETCH(QStringList, names);
        // QStringList comparison checks names and order together, so the right names in another
        // order fail.
        QCOMPARE(englishHolidays(date), names);
    }

    void hints_data() {
        QTest::addColumn<QDate>("date");
        QTest::addColumn<int>("language");
        QTest::addColumn<QStringList>("hints");
        // The count is the year minus the base year, 2026 − 1945 = 81; the 1945 row below gives no
        // count at all, and the bracketed set name follows the count.
        QTest::newRow("anniversary and set")
            << QDate(2026, 5, 9) << int(lang::English)
            << QStringList{"Victory day in Great Patriotic war (81-th anniversary, Russian Festival)"};
        QTest::newRow("in Russian") << QDate(2026, 5, 9) << int(lang::Russian)
                                    << QStringList{
                                           "День Победы в Великой Отечественной войне (81-я годовщина, "
                                           "Праздник России)"};
        // 2026 − 1038 leaves 988, a base year of only three digits.
        QTest::newRow("a three-digit year")
            << QDate(2026, 7, 28) << int(lang::English)
            << QStringList{"The day of the baptism of RUS` (1038-th anniversary, "
                           "Russian Festival)"};
        QTest::newRow("set only") << QDate(2026, 4, 12) << int(lang::German)
                                  << QStringList{"Tag der Kosmonautik (Russischer Feiertag)",
                                                 "Ostern (Orthodoxer Feiertag)"};
        // This entry's set code has no name, so the hint is the bare holiday name with no
        // brackets.
        QTest::newRow("a set code without a name, and no set")
            << QDate(2026, 6, 22) << int(lang::English) << QStringList{"Day of remembrance and mourning"};
        QTest::newRow("no set") << QDate(2026, 1, 1) << int(lang::French) << QStringList{"Jour de l'An"};
        QTest::newRow("the anniversary's own year counts nothing")
            << QDate(1945, 5, 9) << int(lang::English)
            << QStringList{"Victory day in Great Patriotic war (Russian Festival)"};
    }
    void hints() {
        QFETCH(QDate, date);
        QFETCH(int, language);
        QFETCH(QStringList, hints);
        QStringList got;
        // Each hint is asked with the date's own year, which drives the anniversary count, and
        // with the row's language passed as a plain int.
        for (const int index : holidaysOn(date))
            got << holidayHint(index, date.year(), language);
        QCOMPARE(got, hints);
    }

    // The first day of each sign, and the last day of the sign before it.
    void zodiac_data() {
        QTest::addColumn<QDate>("date");
        QTest::addColumn<QString>("sign");
        // firsts[s] and names[s] line up by index, starting at Aries, so the January and February
        // signs, Aquarius and Pisces, come last.
        const QDate firsts[] = {{2026, 3, 21},  {2026, 4, 21},  {2026, 5, 21}, {2026, 6, 22},
                                {2026, 7, 23},  {2026, 8, 24},  {2026, 9, 24}, {2026, 10, 24},
                                {2026, 11, 23}, {2026, 12, 22}, {2026, 1, 21}, {2026, 2, 21}};
        const char* const names[] = {"Aries", "Taurus",  "Gemini",      "Cancer",    "Leo",      "Virgo",
                                     "Libra", "Scorpio", "Sagittarius", "Capricorn", "Aquarius", "Pisces"};
        for (int s = 0; s < 12; ++s) {
            const QDate first = firsts[s];
            QTest::addRow("%s begins", names[s]) << first << QString(names[s]);
            // (s + 11) % 12 is the sign before s, wrapping around: for Aries, s = 0, it gives 11,
            // Pisces, so 20 March must be Pisces.
            QTest::addRow("%s ends", names[(s + 11) % 12])
                << first.addDays(-1) << QString(names[(s + 11) % 12]);
        }
        // Capricorn starts on 22 December and runs across the year's end; 29 February, a day only
        // a leap year has, is checked in 2028.
        QTest::newRow("New Year's Eve") << QDate(2026, 12, 31) << "Capricorn";
        QTest::newRow("29 February") << QDate(2028, 2, 29) << "Pisces";
    }
    void zodiac() {
        QFETCH(QDate, date);
        QFETCH(QString, sign);
        QCOMPARE(zodiacName(zodiacSign(date), lang::English), sign);
    }

    void chineseYears_data() {
        QTest::addColumn<int>("year");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("picture");
        // The rows follow the twelve-year cycle: 2020 Rat, 2024 Dragon four years on, 2026 Horse
        // two more, 2016 Monkey four before 2020, and 2031 Pig eleven after it.
        QTest::newRow("2026") << 2026 << "Year Of The Horse"
                              << "R_VOSHORS";
        QTest::newRow("2020") << 2020 << "Year Of The Rat"
                              << "R_VOSKRIS";
        QTest::newRow("2024") << 2024 << "Year Of The Dragon"
                              << "R_VOSDRAG";
        QTest::newRow("2016") << 2016 << "Year Of The Monkey"
                              << "R_VOSMONK";
        QTest::newRow("2031") << 2031 << "Year Of The Pig"
                              << "R_VOSPIG0";
    }
    void chineseYears() {
        QFETCH(int, year);
        QFETCH(QString, name);
        QFETCH(QString, picture);
        // One index picks both the name from yearName and the picture from kAnimalPictures, so
        // both lists must keep the same animal order.
        const int animal = yearAnimal(year);
        QCOMPARE(yearName(animal, lang::English), name);
        QCOMPARE(QString::fromLatin1(kAnimalPictures[std::size_t(animal)]), picture);
    }

    // Every entry can be read and shown: its rule parses, its picture has a proper name, and every language
    // has its name, as every word list has all its words.
    void everyEntryIsComplete() {
        const auto& table = holidayTable();
        int programmersDays = 0;
        for (int i = 0; i < kHolidayCount; ++i) {
            const HolidayEntry& e = table[std::size_t(i)];
            // QVERIFY2 prints the rule text when it fails to parse; the set code must then be
            // exactly three characters and the picture nine, starting with R_.
            QVERIFY2(parseDateRule(e.rule), e.rule);
            QCOMPARE(int(qstrlen(e.set)), 3);
            QVERIFY2(qstrlen(e.picture) == 9 && QByteArray(e.picture).startsWith("R_"), e.picture);
            // Counts the entries whose picture equals kProgrammersDayPicture; exactly one may use
            // it.
            programmersDays += QByteArray(e.picture) == kProgrammersDayPicture;
            // trimmed() makes a name made only of spaces count as missing.
            for (int language = 0; language < kLanguageCount; ++language)
                QVERIFY2(!holidayName(i, language).trimmed().isEmpty(),
                         qPrintable(QString("entry %1, language %2").arg(i).arg(language)));
        }
        QCOMPARE(programmersDays, 1);
        for (int language = 0; language < kLanguageCount; ++language) {
            QVERIFY(!anniversarySuffix(language).isEmpty());
            QSet<QString> months, signs, years;
            for (int k = 1; k <= 12; ++k) {
                months << monthName(k, language);
                signs << zodiacName(k, language);
                // Months and signs are numbered 1 to 12 but year animals 0 to 11, hence k - 1.
                years << yearName(k - 1, language);
            }
            // Twelve different words each; an empty one would count as a word too, so check it apart.
            QCOMPARE(months.size(), 12);
            QCOMPARE(signs.size(), 12);
            QCOMPARE(years.size(), 12);
            QVERIFY(!months.contains(QString()) && !signs.contains(QString()) && !years.contains(QString()));
            // Each of these eight set codes must have a name in every language, while ALL below
            // has none in English.
            for (const char* set : {"ENG", "RUS", "DEU", "FRA", "ISP", "USA", "PRA", "KAT"})
                QVERIFY2(!setName(QString::fromLatin1(set), language).isEmpty(), set);
        }
        QCOMPARE(setName(u"ALL", lang::English), QString());
    }

    // Each day of the year has at most the six holidays the tiles can show, and every entry falls on some
    // day of a leap and a common year.
    void everyEntryHasItsDay() {
        // 2026 is a common year and 2028 a leap one, so rules that depend on 29 February or on the
        // leap-year shift are walked both ways.
        for (const int year : {2026, 2028}) {
            QSet<int> seen;
            // addDays(1) from 31 December lands in the next year, which ends the loop after 365 or
            // 366 days.
            for (QDate d(year, 1, 1); d.year() == year; d = d.addDays(1)) {
                const std::vector<int> found = holidaysOn(d);
                QVERIFY(found.size() <= std::size_t(kMaxHolidayTiles));
                // An index already seen on an earlier day of the same year fails, and the message
                // is that day's ISO date.
                for (const int index : found)
                    QVERIFY2(!seen.contains(index), qPrintable(d.toString(Qt::ISODate)));
                seen.unite(QSet<int>(found.begin(), found.end()));
            }
            // With no index seen twice, a count equal to kHolidayCount means each entry falls on
            // exactly one day of each year.
            QCOMPARE(seen.size(), kHolidayCount);
        }
    }
};

QTEST_APPLESS_MAIN(TestHolidays)
#include "test_holidays.moc"

#pragma once
// The holiday calendar of the main menu: which holidays fall on a day, the sign of the zodiac and the animal
// of the Chinese year, and the texts of their hints in the ten languages. QtCore only.
//
// Terminology:
//  - holiday table: 82 entries in a fixed order, the order the tiles show them in. An entry has a date rule,
//    a country set, the name of its picture in the calendar pack and its name in the ten languages.
//  - date rule: ten characters, one of
//      "DD.MM.0000"  every year on that day;
//      "DD.MM.YYYY"  every year on that day, the anniversary of something that happened in year YYYY: the
//                    hint counts the years;
//      "pasha.p000"  Orthodox Easter; "pasha.p-07", "pasha.p+39": that many days before or after it;
//      "pasha.k000"  Western Easter, and "pasha.k+NN" likewise;
//      "****N.D.MM"  the N-th weekday D of month MM, D counted 1 Sunday .. 7 Saturday;
//      "****l.D.MM"  the last weekday D of month MM.
//  - country set: three letters. Eight sets add their name to the hint ("RUS": "Russian Festival"); "ALL"
//    and any other code add nothing.
//  - the day's holidays: the entries whose rule gives that day, in table order. Programmer's day is the
//    256th day of the year: 13 September, and 12 September in a leap year.
//  - tiles: what the menu shows. The date tile (day, month and sign of the zodiac; its hint names the sign),
//    the year tile (the animal; its hint names the year) and at most six holiday tiles.

#include "i18n/languages.h"

#include <QDate>
#include <QString>
#include <array>
#include <optional>
#include <string_view>
#include <vector>

namespace vexlar::calendar {

inline constexpr int kHolidayCount = 82;
inline constexpr int kMaxHolidayTiles = 6;

struct HolidayEntry {
    const char* rule;    // ten characters, see above
    const char* set;     // three letters
    const char* picture; // nine characters, "R_NEWYEAR"
    // UTF-8, by language 0..9 (English, Russian, German, ...: the program's order of languages).
    std::array<const char*, kLanguageCount> names;
};

const std::array<HolidayEntry, kHolidayCount>& holidayTable();

// The one entry that moves to 12 September in a leap year.
inline constexpr char kProgrammersDayPicture[] = "R_ALLPROG";

// The holiday pictures the table names, each once, in table order.
std::vector<QString> holidayPictures();

// ---------------------------------------------------------------------------------------------------------
// Date rules

enum class RuleKind { Fixed, Anniversary, OrthodoxEaster, WesternEaster, NthWeekday, LastWeekday };

struct DateRule {
    RuleKind kind = RuleKind::Fixed;
    int day = 0;     // Fixed, Anniversary
    int month = 0;   // Fixed, Anniversary and both weekday rules
    int year = 0;    // Anniversary: the year it counts from
    int offset = 0;  // the Easters: days after Easter, negative before
    int nth = 0;     // NthWeekday: 1..5
    int weekday = 0; // both weekday rules: 1 Sunday .. 7 Saturday
    friend bool operator==(const DateRule&, const DateRule&) = default;
};

// The rule of a ten-character text; nothing when the text is none of the forms above.
std::optional<DateRule> parseDateRule(std::string_view text);

// The day of `year` the rule gives: an invalid date when it gives none (a fifth weekday the month lacks, a
// 29 February in a common year).
QDate ruleDate(const DateRule& rule, int year);

// Easter Sunday of `year` (1583 and later) as a Gregorian date: the Orthodox one computed in the Julian
// calendar, and the Western one.
QDate orthodoxEaster(int year);
QDate westernEaster(int year);

// 1 Sunday .. 7 Saturday, as the weekday rules count.
int ruleWeekday(QDate date);

// ---------------------------------------------------------------------------------------------------------
// The day

// Indexes into the holiday table of every entry that falls on `date`, in table order.
std::vector<int> holidaysOn(QDate date);

// The sign of the zodiac, 1 Aries .. 12 Pisces.
int zodiacSign(QDate date);
// The animal of the Chinese year, 0 Rat .. 11 Pig (2020 a Rat, 2026 a Horse), taken by calendar year.
int yearAnimal(int year);

struct CalendarDay {
    QDate date;
    int zodiac = 1;
    int animal = 0;
    std::vector<int> holidays; // table indexes, at most kMaxHolidayTiles: further ones are dropped
};
CalendarDay calendarDay(QDate date);

// ---------------------------------------------------------------------------------------------------------
// Texts. A language outside 0..9 gives empty texts.

QString monthName(int month, int language); // 1..12; Russian and Czech in the genitive ("12 Апреля")
QString zodiacName(int sign, int language); // 1..12
QString yearName(int animal, int language); // 0..11, "Year Of The Horse"
QString setName(QStringView code, int language); // empty for a set without a name
QString anniversarySuffix(int language);         // "-th anniversary", written after the count

// The name of entry `index` in a language.
QString holidayName(int index, int language);
// The hint of entry `index` in `year`: its name, then in brackets the anniversary count with its suffix
// and the set's name, separated by ", " when both are there: "Victory day in Great Patriotic war
// (81-th anniversary, Russian Festival)". In the anniversary's own year and before it there is no count.
QString holidayHint(int index, int year, int language);

} // namespace vexlar::calendar

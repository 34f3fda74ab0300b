#include "holidays.h"

#include <QCalendar>
#include <algorithm>
#include <charconv>

namespace vexlar::calendar {

namespace {

// A field of digits only, as a number; nothing when any character is not a digit.
std::optional<int> digits(std::string_view text) {
    if (text.empty() || !std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return std::nullopt;
    int value = 0;
    std::from_chars(text.data(), text.data() + text.size(), value);
    return value;
}

// "000", "+39", "-07": the Easter rules' offset.
std::optional<int> easterOffset(std::string_view text) {
    if (text == "000")
        return 0;
    if (text.size() != 3 || (text[0] != '+' && text[0] != '-'))
        return std::nullopt;
    const std::optional<int> days = digits(text.substr(1));
    if (!days)
        return std::nullopt;
    return text[0] == '-' ? -*days : *days;
}

std::optional<DateRule> weekdayRule(std::string_view text) {
    // "N.D.MM" or "l.D.MM"
    if (text.size() != 6 || text[1] != '.' || text[3] != '.')
        return std::nullopt;
    const std::optional<int> weekday = digits(text.substr(2, 1));
    const std::optional<int> month = digits(text.substr(4, 2));
    if (!weekday || !month || *weekday < 1 || *weekday > 7 || *month < 1 || *month > 12)
        return std::nullopt;
    DateRule rule;
    rule.weekday = *weekday;
    rule.month = *month;
    if (text[0] == 'l') {
        rule.kind = RuleKind::LastWeekday;
        return rule;
    }
    const std::optional<int> nth = digits(text.substr(0, 1));
    if (!nth || *nth < 1 || *nth > 5)
        return std::nullopt;
    rule.kind = RuleKind::NthWeekday;
    rule.nth = *nth;
    return rule;
}

} // namespace

std::optional<DateRule> parseDateRule(std::string_view text) {
    if (text.size() != 10)
        return std::nullopt;
    if (text.substr(0, 7) == "pasha.p" || text.substr(0, 7) == "pasha.k") {
        const std::optional<int> offset = easterOffset(text.substr(7));
        if (!offset)
            return std::nullopt;
        DateRule rule;
        rule.kind = text[6] == 'p' ? RuleKind::OrthodoxEaster : RuleKind::WesternEaster;
        rule.offset = *offset;
        return rule;
    }
    if (text.substr(0, 4) == "****")
        return weekdayRule(text.substr(4));
    if (text[2] != '.' || text[5] != '.')
        return std::nullopt;
    const std::optional<int> day = digits(text.substr(0, 2));
    const std::optional<int> month = digits(text.substr(3, 2));
    const std::optional<int> year = digits(text.substr(6, 4));
    if (!day || !month || !year || *month < 1 || *month > 12 || *day < 1 || *day > 31)
        return std::nullopt;
    DateRule rule;
    rule.kind = *year == 0 ? RuleKind::Fixed : RuleKind::Anniversary;
    rule.day = *day;
    rule.month = *month;
    rule.year = *year;
    return rule;
}

int ruleWeekday(QDate date) {
    return date.dayOfWeek() % 7 + 1; // Qt counts Monday 1 .. Sunday 7
}

// Gauss's rule in the Julian calendar: the Paschal full moon falls d days after 21 March, Easter on the
// Sunday e days after it. The Julian date is then read in the Gregorian calendar (13 days later from 1900
// to 2099, 14 in the 22nd century).
QDate orthodoxEaster(int year) {
    const int d = (19 * (year % 19) + 15) % 30;
    const int e = (2 * (year % 4) + 4 * (year % 7) + 6 * d + 6) % 7;
    const QCalendar julian(QCalendar::System::Julian);
    return d + e <= 9 ? QDate(year, 3, 22 + d + e, julian) : QDate(year, 4, d + e - 9, julian);
}

// The Gregorian computus: g the golden number, c the century, x the dropped leap days, z the moon's
// correction, ep the epact; Easter is the Sunday after the full moon on March n.
QDate westernEaster(int year) {
    const int g = year % 19 + 1;
    const int c = year / 100 + 1;
    const int x = 3 * c / 4 - 12;
    const int z = (8 * c + 5) / 25 - 5;
    const int dd = 5 * year / 4 - x - 10;
    int ep = ((11 * g + 20 + z - x) % 30 + 30) % 30;
    if ((ep == 25 && g > 11) || ep == 24)
        ++ep;
    int n = 44 - ep;
    if (n < 21)
        n += 30;
    n = n + 7 - (dd + n) % 7;
    return QDate(year, 3, 1).addDays(n - 1); // March n; above 31 it runs into April
}

QDate ruleDate(const DateRule& rule, int year) {
    switch (rule.kind) {
    case RuleKind::Fixed:
    case RuleKind::Anniversary:
        return QDate(year, rule.month, rule.day);
    case RuleKind::OrthodoxEaster:
        return orthodoxEaster(year).addDays(rule.offset);
    case RuleKind::WesternEaster:
        return westernEaster(year).addDays(rule.offset);
    case RuleKind::NthWeekday: {
        const QDate first(year, rule.month, 1);
        const int toWeekday = (rule.weekday - ruleWeekday(first) + 7) % 7;
        const QDate date = first.addDays(toWeekday + 7 * (rule.nth - 1));
        return date.month() == rule.month ? date : QDate();
    }
    case RuleKind::LastWeekday: {
        const QDate last(year, rule.month, QDate(year, rule.month, 1).daysInMonth());
        return last.addDays(-((ruleWeekday(last) - rule.weekday + 7) % 7));
    }
    }
    return {};
}

std::vector<int> holidaysOn(QDate date) {
    std::vector<int> found;
    if (!date.isValid())
        return found;
    const auto& table = holidayTable();
    for (int i = 0; i < kHolidayCount; ++i) {
        const HolidayEntry& entry = table[std::size_t(i)];
        const std::optional<DateRule> rule = parseDateRule(entry.rule);
        if (!rule)
            continue;
        QDate day = ruleDate(*rule, date.year());
        if (day.isValid() && std::string_view(entry.picture) == kProgrammersDayPicture)
            day = QDate(date.year(), 1, 1).addDays(255);
        if (day == date)
            found.push_back(i);
    }
    return found;
}

std::vector<QString> holidayPictures() {
    std::vector<QString> pictures;
    for (const HolidayEntry& entry : holidayTable()) {
        const QString name = QString::fromLatin1(entry.picture);
        if (std::find(pictures.begin(), pictures.end(), name) == pictures.end())
            pictures.push_back(name);
    }
    return pictures;
}

// The first day of each sign, Aries to Pisces, as month and day.
int zodiacSign(QDate date) {
    // clang-format off
    static constexpr std::array<std::array<int, 2>, 12> kFirstDays{{
        {3, 21}, {4, 21}, {5, 21}, {6, 22}, {7, 23}, {8, 24},
        {9, 24}, {10, 24}, {11, 23}, {12, 22}, {1, 21}, {2, 21},
    }};
    // clang-format on
    const int today = date.month() * 100 + date.day();
    // The sign whose first day is the latest one not after today; before 21 January it is still Capricorn.
    int sign = 10;
    int best = 0;
    for (int s = 0; s < 12; ++s) {
        const int first = kFirstDays[std::size_t(s)][0] * 100 + kFirstDays[std::size_t(s)][1];
        if (first <= today && first > best) {
            best = first;
            sign = s + 1;
        }
    }
    return sign;
}

// Year 0 mod 12 is a Monkey, 4 a Rat.
int yearAnimal(int year) {
    return ((year % 12 + 12) % 12 + 8) % 12;
}

CalendarDay calendarDay(QDate date) {
    CalendarDay day;
    day.date = date;
    day.zodiac = zodiacSign(date);
    day.animal = yearAnimal(date.year());
    day.holidays = holidaysOn(date);
    if (day.holidays.size() > std::size_t(kMaxHolidayTiles))
        day.holidays.resize(std::size_t(kMaxHolidayTiles));
    return day;
}

QString holidayName(int index, int language) {
    if (index < 0 || index >= kHolidayCount || !isLanguage(language))
        return {};
    return QString::fromUtf8(holidayTable()[std::size_t(index)].names[std::size_t(language)]);
}

QString holidayHint(int index, int year, int language) {
    if (index < 0 || index >= kHolidayCount || !isLanguage(language))
        return {};
    const HolidayEntry& entry = holidayTable()[std::size_t(index)];
    QString hint = holidayName(index, language);
    QString bracket;
    const std::optional<DateRule> rule = parseDateRule(entry.rule);
    if (rule && rule->kind == RuleKind::Anniversary && year > rule->year)
        bracket = QString::number(year - rule->year) + anniversarySuffix(language);
    const QString set = setName(QString::fromLatin1(entry.set), language);
    if (!set.isEmpty())
        bracket += (bracket.isEmpty() ? QString() : QStringLiteral(", ")) + set;
    if (!bracket.isEmpty())
        hint += QStringLiteral(" (") + bracket + QLatin1Char(')');
    return hint;
}

} // namespace vexlar::calendar

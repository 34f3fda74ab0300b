/*
 * Writes one JSON line with a day's calendar tiles. It first checks --date and --language, then
 * gets the day's zodiac sign, year animal and holiday indices from calendarDay. From these it
 * writes a date tile, a year tile and one holiday tile per index, each with a picture and a hint
 * in the chosen language.
 */
#include "calendar_command.h"

#include "catalogue/calendar_names.h"
#include "extras/calendar/holidays.h"
#include "json_writer.h"

#include <QDate>
#include <QString>
#include <ostream>
#include <string_view>

namespace vexlar::cli {

namespace {

// The Gregorian calendar's Easter rule holds from its first full year.
constexpr int kFirstYear = 1583;

// toStdString yields UTF-8 bytes, and those are what the JSON writer receives.
std::string utf8(const QString& text) {
    return text.toStdString();
}

} // namespace

int calendarCommand(Args& args, std::ostream& out) {
    const auto dateText = args.text("date");
    const auto languageText = args.text("language");
    // finish runs before the --date check, so an unknown option is reported even when --date is
    // missing.
    args.finish();
    if (!dateText)
        throw UsageError("calendar needs --date YYYY-MM-DD");
    const QDate date = QDate::fromString(QString::fromStdString(*dateText), QStringLiteral("yyyy-MM-dd"));
    // Both 2024-02-30, which fromString rejects, and 1582-12-31, which falls before the first
    // year, are usage errors.
    if (!date.isValid() || date.year() < kFirstYear)
        throw UsageError("--date needs a day from " + std::to_string(kFirstYear) +
                         " on as YYYY-MM-DD, not '" + *dateText + "'");
    int language = lang::English;
    if (languageText) {
        language = languageByName(QString::fromStdString(*languageText));
        // languageByName signals an unknown name with a negative result.
        if (language < 0)
            throw UsageError(
                "--language needs 0..9 or Eng, Rus, Deu, Fra, Spa, Chi, Ita, Cze, Jap, Kor, not '" +
                *languageText + "'");
    }

    using namespace vexlar::calendar;
    using namespace std::string_view_literals;
    const CalendarDay day = calendarDay(date);
    JsonWriter json;
    json.beginObject().key("date").value(*dateText);
    json.key("language").value(utf8(languageEntry(language).column.toString()));
    json.key("tiles").beginArray();
    // The zodiac number is taken as 1-based, hence the minus one to index kZodiacPictures, while
    // day.animal indexes kAnimalPictures directly.
    json.beginObject()
        .key("tile")
        .value("date"sv)
        .key("day")
        .value(date.day())
        .key("month")
        .value(utf8(monthName(date.month(), language)))
        .key("sunday")
        .value(date.dayOfWeek() == Qt::Sunday)
        .key("picture")
        .value(std::string_view(kZodiacPictures[std::size_t(day.zodiac - 1)]))
        .key("hint")
        .value(utf8(zodiacName(day.zodiac, language)))
        .endObject();
    json.beginObject()
        .key("tile")
        .value("year"sv)
        .key("picture")
        .value(std::string_view(kAnimalPictures[std::size_t(day.animal)]))
        .key("hint")
        .value(utf8(yearName(day.animal, language)))
        .endObject();
    // Holiday tiles follow in the order of day.holidays, with none when the list is empty; the
    // hint also depends on the year.
    for (const int index : day.holidays)
        json.beginObject()
            .key("tile")
            .value("holiday"sv)
            .key("picture")
            .value(std::string_view(holidayTable()[std::size_t(index)].picture))
            .key("hint")
            .value(utf8(holidayHint(index, date.year(), language)))
            .endObject();
    json.endArray().endObject();
    out << json.str() << '\n';
    return 0;
}

} // namespace vexlar::cli

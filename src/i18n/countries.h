#pragma once
// The country table: where players say they come from, for the passport, the club account and the world
// tables.
//
// Countries are grouped by continent, numbered 1 to 6 (Europe, Asia, North America, South America, Oceania,
// Africa). Within a continent a country has an index; index 0 of every continent is the unknown country. A
// country code is the continent digit, "-" and the index in three digits: "1-001" is Russia. The code is what
// the settings file, the account and the service store.
//
// Every country has an English name, a Russian name and a short name of at most 15 characters without blanks,
// which the world tables use (they separate their fields with blanks).

#include <QString>
#include <QStringView>
#include <optional>

namespace vexlar {

inline constexpr int kContinentCount = 6;

namespace continent {
enum : int { Europe = 1, Asia, NorthAmerica, SouthAmerica, Oceania, Africa };
} // namespace continent

struct ContinentInfo {
    QStringView english;
    QStringView russian;
    QStringView flagList; // the picture list with one 14 x 12 flag per country, in index order
    int countries = 0;    // named countries; valid indexes are 0 (unknown) to this number
};

// Continent 1..6; any other number gives an entry with no countries and empty names.
const ContinentInfo& continentInfo(int continent);

struct Country {
    QString english;
    QString russian;
    QString shortName;

    friend bool operator==(const Country&, const Country&) = default;
};

// The names of country `index` of `continent`. An index outside the continent, or a continent outside 1..6,
// gives the unknown country.
Country CountryNames(int continent, int index);

// A country code that names an existing entry of the table (the unknown countries "k-000" included).
class CountryCode {
public:
    // The default of the passport and of a fresh account: Russia.
    static constexpr CountryCode defaultCode() { return CountryCode(continent::Europe, 1); }

    // The code of a table entry, or nothing when there is no such entry.
    static std::optional<CountryCode> of(int continent, int index);
    // Reads "d-iii": exactly five characters, a continent digit 1..6, "-", three decimal digits naming an
    // entry of that continent. Anything else gives nothing.
    static std::optional<CountryCode> parse(QStringView text);

    constexpr int continent() const { return m_continent; }
    constexpr int index() const { return m_index; }
    QString toString() const;
    Country names() const { return CountryNames(m_continent, m_index); }

    friend constexpr bool operator==(CountryCode, CountryCode) = default;

private:
    constexpr CountryCode(int continent, int index)
        : m_continent(continent)
        , m_index(index) {}

    int m_continent;
    int m_index;
};

// The passport: the name, country, city and sex under which results appear in the world tables.
inline constexpr int kPassportNickMaxLength = 12;
inline constexpr int kPassportCityMaxLength = 15;

struct Passport {
    QString nick = QStringLiteral("Incognito");
    CountryCode country = CountryCode::defaultCode();
    QString city = QStringLiteral("Moscow");
    QChar sex = u'M'; // 'M' man, 'W' woman
};

// Result of the check of a passport field, shown by a lamp beside it.
enum class FieldCheck {
    Invalid,     // red lamp: empty, one character, too long, or a character the service does not take
    PartlyValid, // yellow lamp: holds Cyrillic letters
    Valid,       // green lamp
};

// Checks a nick or city: Latin letters, Cyrillic letters, digits and the signs ! ( ) , - . @ _ are taken, two
// to `maxLength` characters. Blanks are not taken: the world tables separate fields with them.
FieldCheck checkPassportField(QStringView text, int maxLength);

// One character of that set: a Latin or Cyrillic letter, a digit, or one of ! ( ) , - . @ _.
bool isPassportCharacter(QChar ch);

// The lamp picture of a check result: "LampR24", "LampY24" or "LampG24".
QStringView lampPicture(FieldCheck check);

} // namespace vexlar

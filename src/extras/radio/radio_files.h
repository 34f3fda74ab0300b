#pragma once
// The radio's files in the shared folder: its settings (QivRadio.ini) and the station lists (QivRadio.rad
// shipped with the program, QivRadio.ser fetched from the game service).
//
// Settings: seven Windows-1251 lines, in order the station's name, its stream address, its country, the name
// of its logo in the radio pack, "1" or "0" for playing, the volume and the chosen country (0..27).
//
// Station list: one station a line, fields separated by "#"; a line starting with "#" is a comment.
//   RUS VXDEMO1#Vexlar#Vexlar Club Radio#Russian
//   Federation#http://127.0.0.1:25680/radio/demo.mp3#RRADIO_LOGO_VEXLAR
// Field 1 holds the country code in its first three characters and the station's seven-character key in
// characters 5 to 11; field 2 is the broadcaster; then the name shown, the country, the stream address and
// the logo's name.

#include <QByteArray>
#include <QList>
#include <QString>
#include <QUrl>
#include <array>
#include <optional>

namespace vexlar::radio {

inline constexpr char kSettingsFileName[] = "QivRadio.ini";
inline constexpr char kServerListFileName[] = "QivRadio.ser"; // the list as last fetched from the service
// The service's demo station, an endless stream of the club's own music.
inline constexpr char kDemoStationPath[] = "/radio/demo.mp3";
// The shipped list names the service by the program's built-in address; installing it puts the configured
// address in its place.
inline constexpr char kShippedServiceBase[] = "http://127.0.0.1:25680";

// The radio pack's own pictures besides the stations' logos (PNG): the logo of a station without one, the
// radio's picture playing (green) and stopped (red), the volume scale "00".."10" (tenths of the volume),
// the volume's sign and the frame around the station's logo.
inline constexpr char kFallbackLogo[] = "RRADIO_LOGO_RADIOUN";
inline constexpr char kPlayingPicture[] = "RRADIO_MAING";
inline constexpr char kStoppedPicture[] = "RRADIO_MAINR";
inline constexpr char kVolumePicture[] = "RRADIO_VOLUME";
inline constexpr char kLogoFrame[] = "RRADIO_RAMKA";
inline QString volumeScaleName(int volume) {
    return QString::number(volume / 10).rightJustified(2, u'0');
}

inline constexpr int kVolumeStep = 10;
inline constexpr int kMaxVolume = 100;
inline constexpr int kDefaultVolume = 30;

// The countries the radio window offers, in the order of its country list; entry k selects the stations
// whose code is kRadioCountries[k].code.
struct RadioCountry {
    const char* code;
    const char* name;
    const char* iso; // the ISO 3166 code of its flag
};
// clang-format off
inline constexpr std::array<RadioCountry, 28> kRadioCountries{{
    {"RUS", "Russian Federation", "ru"}, {"UA0", "Ukraine", "ua"},     {"BEL", "Belarus", "by"},
    {"MOL", "Moldova", "md"},            {"EST", "Estonia", "ee"},     {"LAT", "Latvia", "lv"},
    {"LIT", "Lithuania", "lt"},          {"ARM", "Armenia", "am"},     {"GEO", "Georgia", "ge"},
    {"AZE", "Azerbaijan", "az"},         {"KZ0", "Kazakhstan", "kz"},  {"UZ0", "Uzbekistan", "uz"},
    {"USA", "USA", "us"},                {"CAN", "Canada", "ca"},      {"UK0", "United Kingdom", "gb"},
    {"AUS", "Australia", "au"},          {"DE0", "Deutschland", "de"}, {"FRA", "France", "fr"},
    {"ITA", "Italy", "it"},              {"NED", "Netherlands", "nl"}, {"SWE", "Sweden", "se"},
    {"CZ0", "Czech Republic", "cz"},     {"ESP", "Spain", "es"},       {"BRA", "Brazil", "br"},
    {"IND", "India", "in"},              {"CHI", "China", "cn"},       {"JAP", "Japan", "jp"},
    {"SK0", "South Korea", "kr"},
}};
// clang-format on

struct RadioSettings {
    QString station;
    QString url;
    QString country;
    QString logo;
    bool playing = false;
    int volume = kDefaultVolume;
    int countryChoice = 0; // index into kRadioCountries

    bool operator==(const RadioSettings&) const = default;
};

// The service's demo station at `serviceBase`, stopped, at the default volume, Russia chosen.
RadioSettings defaultRadioSettings(const QUrl& serviceBase);
// The settings file's values; the defaults for a file that is missing or unreadable. Numbers outside their
// range are brought into it (the volume also onto its steps of ten).
RadioSettings readRadioSettings(const QString& path, const QUrl& serviceBase);
// Rewrites the file atomically; a settings record with an empty text field is written as the defaults.
bool writeRadioSettings(const QString& path, const RadioSettings& settings, const QUrl& serviceBase);

// One step of the volume up (+1) or down (-1), never past 0 or 100.
int steppedVolume(int volume, int direction);

struct Station {
    QString code; // the country's three characters
    QString key;  // seven characters, unique in a list
    QString name;
    QString country;
    QString url;
    QString logo;
};

// A station line read; nullopt for a comment, an empty line, a line with fewer than six fields or a first
// field too short for its key, and a line whose stream is not an http or https address.
std::optional<Station> parseStationLine(QByteArrayView line);

// The stations of a list whose country is entry `filter` - 1 of kRadioCountries, in the list's order;
// filter 0 takes every station.
QList<Station> filterStations(const QList<QByteArray>& lines, int filter);
std::optional<Station> stationByKey(const QList<QByteArray>& lines, QStringView key);

// The shipped list with the service's built-in address replaced by `serviceBase` in every station line.
QByteArray rebasedStationList(const QByteArray& list, const QUrl& serviceBase);

} // namespace vexlar::radio

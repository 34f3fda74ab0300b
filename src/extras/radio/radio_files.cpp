#include "extras/radio/radio_files.h"

#include "settings/text_file.h"

#include <QStringList>
#include <algorithm>

namespace vexlar::radio {

namespace {

// The base address without its trailing "/", ready for a path.
QString baseText(const QUrl& serviceBase) {
    QString base = serviceBase.toString();
    while (base.endsWith(u'/'))
        base.chop(1);
    return base;
}

QString demoUrl(const QUrl& serviceBase) {
    return baseText(serviceBase) + QLatin1String(kDemoStationPath);
}

bool isStreamAddress(const QString& text) {
    const QUrl url(text, QUrl::StrictMode);
    return url.isValid() && !url.host().isEmpty() &&
           (url.scheme() == QLatin1String("http") || url.scheme() == QLatin1String("https"));
}

} // namespace

RadioSettings defaultRadioSettings(const QUrl& serviceBase) {
    RadioSettings s;
    s.station = QStringLiteral("Vexlar Club Radio");
    s.url = demoUrl(serviceBase);
    s.country = QLatin1String(kRadioCountries[0].name);
    s.logo = QStringLiteral("RRADIO_LOGO_VEXLAR");
    return s;
}

RadioSettings readRadioSettings(const QString& path, const QUrl& serviceBase) {
    RadioSettings s = defaultRadioSettings(serviceBase);
    const std::optional<QList<QByteArray>> lines = readLines(path, 64 * 1024);
    if (!lines)
        return s;
    const auto text = [&](int i) { return fromCp1251(lines->value(i)).trimmed(); };
    if (lines->size() > 3) {
        s.station = text(0);
        s.url = text(1);
        s.country = text(2);
        s.logo = text(3);
    }
    s.playing = text(4) == QLatin1String("1");
    if (const auto volume = parseDecimal(lines->value(5)))
        s.volume = int(std::clamp<long long>(*volume, 0, kMaxVolume)) / kVolumeStep * kVolumeStep;
    if (const auto choice = parseDecimal(lines->value(6)); choice && *choice >= 0 && *choice < 28)
        s.countryChoice = int(*choice);
    // A record that lost a text field, or names no stream we can play, is no station: start over.
    if (s.station.isEmpty() || s.country.isEmpty() || s.logo.isEmpty() || !isStreamAddress(s.url)) {
        const RadioSettings d = defaultRadioSettings(serviceBase);
        s.station = d.station;
        s.url = d.url;
        s.country = d.country;
        s.logo = d.logo;
    }
    return s;
}

bool writeRadioSettings(const QString& path, const RadioSettings& settings, const QUrl& serviceBase) {
    const bool whole = !settings.station.isEmpty() && !settings.url.isEmpty() &&
                       !settings.country.isEmpty() && !settings.logo.isEmpty();
    const RadioSettings& s = whole ? settings : defaultRadioSettings(serviceBase);
    return writeLinesAtomically(path, {toCp1251(s.station), toCp1251(s.url), toCp1251(s.country),
                                       toCp1251(s.logo), s.playing ? "1" : "0", QByteArray::number(s.volume),
                                       QByteArray::number(s.countryChoice)});
}

int steppedVolume(int volume, int direction) {
    return std::clamp(volume + (direction > 0 ? kVolumeStep : -kVolumeStep), 0, kMaxVolume);
}

std::optional<Station> parseStationLine(QByteArrayView line) {
    if (line.isEmpty() || line.front() == '#')
        return std::nullopt;
    const QStringList fields = fromCp1251(line).split(u'#');
    if (fields.size() < 6 || fields[0].size() < 11)
        return std::nullopt;
    Station s;
    s.code = fields[0].left(3);
    s.key = fields[0].mid(4, 7);
    s.name = fields[2].trimmed();
    s.country = fields[3].trimmed();
    s.url = fields[4].trimmed();
    s.logo = fields[5].trimmed();
    if (s.name.isEmpty() || !isStreamAddress(s.url))
        return std::nullopt;
    return s;
}

QList<Station> filterStations(const QList<QByteArray>& lines, int filter) {
    QList<Station> out;
    if (filter < 0 || filter > int(kRadioCountries.size()))
        return out;
    for (const QByteArray& line : lines) {
        std::optional<Station> s = parseStationLine(line);
        if (s && (filter == 0 || s->code == QLatin1String(kRadioCountries[std::size_t(filter - 1)].code)))
            out << std::move(*s);
    }
    return out;
}

std::optional<Station> stationByKey(const QList<QByteArray>& lines, QStringView key) {
    for (const QByteArray& line : lines)
        if (std::optional<Station> s = parseStationLine(line); s && s->key == key)
            return s;
    return std::nullopt;
}

QByteArray rebasedStationList(const QByteArray& list, const QUrl& serviceBase) {
    QByteArray out = list;
    const QByteArray base = baseText(serviceBase).toUtf8();
    return out.replace(QByteArray(kShippedServiceBase), base);
}

} // namespace vexlar::radio

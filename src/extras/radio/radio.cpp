#include "extras/radio/radio.h"

#include "catalogue/catalogue.h"
#include "extras/radio/radio_player.h"
#include "net/service/service_client.h"
#include "settings/text_file.h"

#include <QDir>
#include <QFile>
#include <QSaveFile>

namespace vexlar::radio {

namespace {

// Writes `bytes` beside `path` and renames them into place; false leaves the old file as it was.
bool saveWhole(const QString& path, const QByteArray& bytes) {
    QDir().mkpath(QFileInfo(path).absolutePath());
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    if (file.write(bytes) != bytes.size()) {
        file.cancelWriting();
        return false;
    }
    return file.commit();
}

// A fetched list is used only when it reads as one: text lines, at least one of them a station.
bool looksLikeStationList(const QByteArray& bytes) {
    if (bytes.contains('\0'))
        return false;
    const QList<QByteArray> lines = splitLines(bytes);
    return std::any_of(lines.begin(), lines.end(),
                       [](const QByteArray& line) { return parseStationLine(line).has_value(); });
}

} // namespace

Radio::Radio(QString sharedDir, QUrl serviceBase, QObject* parent)
    : QObject(parent)
    , m_sharedDir(std::move(sharedDir))
    , m_serviceBase(std::move(serviceBase))
    , m_player(new RadioPlayer(this)) {
    m_settings = readRadioSettings(QDir(m_sharedDir).filePath(kSettingsFileName), m_serviceBase);
}

Radio::~Radio() = default;

bool Radio::installShippedList() const {
    const QString target = QDir(m_sharedDir).filePath(catalogue::kRadioListFile);
    if (QFileInfo::exists(target))
        return true;
    QFile shipped(QStringLiteral(":/vexlar/radio/QivRadio.rad"));
    if (!shipped.open(QIODevice::ReadOnly))
        return false;
    return saveWhole(target, rebasedStationList(shipped.readAll(), m_serviceBase));
}

QString Radio::listPath() const {
    return QDir(m_sharedDir)
        .filePath(m_fromServer ? QString::fromLatin1(kServerListFileName)
                               : QString::fromLatin1(catalogue::kRadioListFile));
}

QList<QByteArray> Radio::listLines() const {
    return readLines(listPath()).value_or(QList<QByteArray>{});
}

void Radio::checkAvailability(bool packFound, bool fromServer, service::ServiceClient* client) {
    const int check = ++m_check;
    m_fromServer = fromServer;
    m_waitingForList = false;
    const bool wasAvailable = m_available;
    m_available = packFound && !fromServer && QFileInfo(listPath()).isFile();
    if (packFound && fromServer && client) {
        m_waitingForList = true;
        const QString target = listPath();
        QPointer<Radio> self(this);
        client->DownloadFile(QString::fromLatin1(catalogue::kRadioListFile),
                             [self, check, target](std::optional<QByteArray> bytes) {
                                 if (!self || self->m_check != check)
                                     return;
                                 self->m_waitingForList = false;
                                 self->m_available =
                                     bytes && looksLikeStationList(*bytes) && saveWhole(target, *bytes);
                                 if (!self->m_available)
                                     self->setPlaying(false);
                                 emit self->changed();
                             });
    }
    // While the list is on its way the radio keeps its wish to play, and plays once the list is there.
    if (m_waitingForList)
        m_player->stop();
    else if (!m_available)
        setPlaying(false);
    if (wasAvailable != m_available)
        emit changed();
}

void Radio::toggle() {
    setPlaying(!m_settings.playing);
}

void Radio::setPlaying(bool on) {
    if (on && !m_available)
        return;
    const bool was = m_settings.playing;
    m_settings.playing = on;
    if (on)
        startStream();
    else
        m_player->stop();
    if (was != on)
        emit changed();
}

void Radio::tune(const Station& station) {
    m_settings.station = station.name;
    m_settings.country = station.country;
    m_settings.url = station.url;
    m_settings.logo = station.logo.isEmpty() ? QString::fromLatin1(kFallbackLogo) : station.logo;
    m_player->stop();
    if (m_settings.playing)
        startStream();
    emit changed();
}

void Radio::stepVolume(int direction) {
    m_settings.volume = steppedVolume(m_settings.volume, direction);
    m_player->setVolume(m_settings.volume);
    emit changed();
}

void Radio::setCountryChoice(int choice) {
    if (choice >= 0 && choice < int(kRadioCountries.size()))
        m_settings.countryChoice = choice;
}

bool Radio::saveSettings() const {
    return writeRadioSettings(QDir(m_sharedDir).filePath(kSettingsFileName), m_settings, m_serviceBase);
}

void Radio::startStream() {
    m_player->play(QUrl(m_settings.url), m_settings.volume);
}

} // namespace vexlar::radio

#pragma once
// The radio of the main window: its settings, the station list it reads, whether it can play at all, and
// the stream that plays.
//
// The radio is available when the radio pack is there and a station list is: the shipped list in the shared
// folder, or, when the options say the list comes from the server first, the list as fetched from the game
// service. The fetch runs in the background: the radio becomes available when the list has arrived, and the
// list lands in a temporary file renamed into place, so a fetch cut off half-way never replaces a good one.

#include "extras/radio/radio_files.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QUrl>

namespace vexlar::service {
class ServiceClient;
}

namespace vexlar::radio {

class RadioPlayer;

class Radio : public QObject {
    Q_OBJECT

public:
    // Reads the settings from `sharedDir`; nothing plays yet.
    Radio(QString sharedDir, QUrl serviceBase, QObject* parent = nullptr);
    ~Radio() override;

    // Puts the list shipped with the program into the shared folder when no list is there yet, with the
    // service's address as configured. Returns false when it could not be written.
    bool installShippedList() const;

    // The availability check. `packFound`: the radio pack can be found. `fromServer`: read the service's
    // list; its download goes through `client`, and the radio is unavailable until it has arrived.
    void checkAvailability(bool packFound, bool fromServer, service::ServiceClient* client);
    bool isAvailable() const { return m_available; }
    bool isWaitingForList() const { return m_waitingForList; }

    QString sharedDir() const { return m_sharedDir; }
    QString listPath() const;
    QList<QByteArray> listLines() const;

    const RadioSettings& settings() const { return m_settings; }
    // Plays or stops the current station.
    void toggle();
    void setPlaying(bool on);
    // Makes `station` the current one, playing it when the radio plays.
    void tune(const Station& station);
    void stepVolume(int direction);
    void setCountryChoice(int choice);
    // Writes QivRadio.ini (at exit).
    bool saveSettings() const;

    RadioPlayer& player() { return *m_player; }

signals:
    // Availability, playing, station or volume changed.
    void changed();

private:
    void startStream();

    QString m_sharedDir;
    QUrl m_serviceBase;
    RadioSettings m_settings;
    bool m_available = false;
    bool m_fromServer = false;
    bool m_waitingForList = false;
    int m_check = 0; // numbers the checks: a late download answers only its own
    RadioPlayer* m_player;
};

} // namespace vexlar::radio

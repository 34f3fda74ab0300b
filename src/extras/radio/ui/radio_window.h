#pragma once
// The radio window (TFormRadio): the country list (ComboBox1) with the flags of the 28 countries, the list
// of that country's stations (ComboBox2) with their logos, the chosen station's logo in its frame, the volume
// with its scale and the two buttons that move it in steps of ten, and Ok. Choosing a country refills the
// station list; choosing a station tunes the radio to it.

#include "extras/radio/ui/radio_pictures.h"

#include <QDialog>
#include <QList>

class QComboBox;
class QLabel;

namespace vexlar {
class TQivCardsButton;
}

namespace vexlar::radio {

class Radio;
struct Station;

class TFormRadio : public QDialog {
    Q_OBJECT

public:
    TFormRadio(Radio& radio, RadioPictures pictures, QWidget* parent = nullptr);

    QComboBox* countries() const { return m_countries; }
    QComboBox* stations() const { return m_stations; }
    TQivCardsButton* plusButton() const { return m_plus; }
    TQivCardsButton* minusButton() const { return m_minus; }
    // The keys of the stations listed, in list order.
    const QStringList& stationKeys() const { return m_keys; }

    // Fills the station list with the stations of entry `filter` - 1 of the countries (0: all of them) and
    // selects the current station; when it is not among them, the first one, tuned to.
    void fillStations(int filter);

private:
    void chooseCountry(int index);
    void chooseStation(int index);
    void showState();
    void relabel();

    Radio& m_radio;
    RadioPictures m_pictures;
    QComboBox* m_countries = nullptr;
    QComboBox* m_stations = nullptr;
    QLabel* m_radioIcon = nullptr;
    QLabel* m_logo = nullptr;
    QLabel* m_volumeSign = nullptr;
    QLabel* m_scale = nullptr;
    TQivCardsButton* m_plus = nullptr;
    TQivCardsButton* m_minus = nullptr;
    QStringList m_keys;
    bool m_filling = false;
};

} // namespace vexlar::radio

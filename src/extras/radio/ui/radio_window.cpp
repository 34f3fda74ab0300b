#include "extras/radio/ui/radio_window.h"

#include "extras/radio/radio.h"
#include "extras/radio/radio_files.h"
#include "i18n/countries.h"
#include "i18n/phrase_rows.h"
#include "i18n/phrases.h"
#include "presentation/dialog_buttons.h"
#include "presentation/side_window.h"
#include "settings/ui/flags/flags.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListView>
#include <QPainter>
#include <QPixmap>
#include <QStyledItemDelegate>
#include <QVBoxLayout>

namespace vexlar::radio {

namespace {

constexpr int kItemHeight = 15;        // the rows of both lists
constexpr QSize kListLogoSize{26, 13}; // a station's logo beside its name
constexpr int kListWidth = 260;

// Rows of a fixed height, the picture beside the text.
class RowDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        return {QStyledItemDelegate::sizeHint(option, index).width(), kItemHeight};
    }
};

// The small flag of a country of the radio's list, found by its ISO code among the countries' flags.
QImage radioCountryFlag(const RadioCountry& country) {
    for (int continent = 1; continent <= 6; ++continent)
        for (int index = 1; index <= continentInfo(continent).countries; ++index)
            if (flags::flagKey(continent, index) == QLatin1String(country.iso))
                return flags::countryFlag(continent, index);
    return flags::countryFlag(0, 0);
}

QComboBox* listBox(const char* name, QSize iconSize, QWidget* parent) {
    auto* box = new QComboBox(parent);
    box->setObjectName(QLatin1String(name));
    box->setIconSize(iconSize);
    box->setView(new QListView(box));
    box->view()->setItemDelegate(new RowDelegate(box));
    box->setMaxVisibleItems(20);
    box->setMinimumWidth(kListWidth);
    return box;
}

} // namespace

TFormRadio::TFormRadio(Radio& radio, RadioPictures pictures, QWidget* parent)
    : QDialog(parent)
    , m_radio(radio)
    , m_pictures(std::move(pictures)) {
    setObjectName(QStringLiteral("FormRadio"));
    auto* column = new QVBoxLayout(this);

    // The radio's picture and the station's logo in its frame.
    auto* top = new QHBoxLayout;
    m_radioIcon = new QLabel(this);
    m_radioIcon->setFixedSize(RadioPictures::kIconSize * 2);
    m_radioIcon->setAlignment(Qt::AlignCenter);
    m_logo = new QLabel(this);
    m_logo->setObjectName(QStringLiteral("ImageLogo"));
    m_logo->setAlignment(Qt::AlignCenter);
    m_logo->setFixedSize(RadioPictures::kLogoSize + QSize(16, 16));
    top->addWidget(m_radioIcon);
    top->addStretch();
    top->addWidget(m_logo);
    top->addStretch();
    column->addLayout(top);

    m_countries = listBox("ComboBox1", flags::kSmallFlagSize, this);
    for (const RadioCountry& country : kRadioCountries)
        m_countries->addItem(QPixmap::fromImage(radioCountryFlag(country)), QLatin1String(country.name));
    column->addWidget(m_countries);
    m_stations = listBox("ComboBox2", kListLogoSize, this);
    column->addWidget(m_stations);

    // The volume: its sign, minus, the scale, plus.
    auto* volume = new QHBoxLayout;
    m_volumeSign = new QLabel(this);
    m_volumeSign->setPixmap(QPixmap::fromImage(m_pictures.volumeSign()));
    m_minus = dialogButton(QStringLiteral("-"), this);
    m_minus->setObjectName(QStringLiteral("ButtonMinus"));
    m_plus = dialogButton(QStringLiteral("+"), this);
    m_plus->setObjectName(QStringLiteral("ButtonPlus"));
    for (auto* button : {m_minus, m_plus})
        button->setFixedWidth(36);
    m_scale = new QLabel(this);
    m_scale->setObjectName(QStringLiteral("ImageVolume"));
    m_scale->setAlignment(Qt::AlignCenter);
    volume->addStretch();
    volume->addWidget(m_volumeSign);
    volume->addWidget(m_minus);
    volume->addWidget(m_scale);
    volume->addWidget(m_plus);
    volume->addStretch();
    column->addLayout(volume);

    addOkButton(this, column);
    layout()->setSizeConstraint(QLayout::SetFixedSize);

    connect(m_plus, &QAbstractButton::clicked, this, [this] { m_radio.stepVolume(+1); });
    connect(m_minus, &QAbstractButton::clicked, this, [this] { m_radio.stepVolume(-1); });
    connect(m_countries, &QComboBox::activated, this, &TFormRadio::chooseCountry);
    connect(m_stations, &QComboBox::activated, this, &TFormRadio::chooseStation);
    connect(&m_radio, &Radio::changed, this, &TFormRadio::showState);

    const int choice = m_radio.settings().countryChoice;
    m_countries->setCurrentIndex(choice);
    fillStations(choice + 1);
    showState();
    relabel();
    connect(&LanguageNotifier::instance(), &LanguageNotifier::languageChanged, this, &TFormRadio::relabel);
    SideWindowDecor::dress(this, {QStringLiteral("Radio"), {}, -1});
}

void TFormRadio::fillStations(int filter) {
    m_filling = true;
    m_stations->clear();
    m_keys.clear();
    const QList<Station> stations = filterStations(m_radio.listLines(), filter);
    int current = -1;
    for (const Station& s : stations) {
        if (s.name == m_radio.settings().station && current < 0)
            current = int(m_keys.size());
        m_stations->addItem(QPixmap::fromImage(m_pictures.logo(s.logo).scaled(
                                kListLogoSize, Qt::KeepAspectRatio, Qt::SmoothTransformation)),
                            s.name);
        m_keys << s.key;
    }
    m_filling = false;
    if (stations.isEmpty())
        return; // nothing to tune to
    if (current >= 0) {
        m_stations->setCurrentIndex(current);
    } else {
        m_stations->setCurrentIndex(0);
        chooseStation(0);
    }
    m_stations->setToolTip(m_radio.settings().station);
}

void TFormRadio::chooseCountry(int index) {
    m_radio.setCountryChoice(index);
    fillStations(index + 1);
}

void TFormRadio::chooseStation(int index) {
    if (m_filling || index < 0 || index >= m_keys.size())
        return;
    // The list is read again: the station's line may have changed on disk since the list was filled.
    if (const std::optional<Station> s = stationByKey(m_radio.listLines(), m_keys[index]))
        m_radio.tune(*s);
}

void TFormRadio::showState() {
    const RadioSettings& s = m_radio.settings();
    m_radioIcon->setPixmap(QPixmap::fromImage(m_pictures.radioIcon(s.playing).scaled(
        m_radioIcon->size(), Qt::KeepAspectRatio, Qt::SmoothTransformation)));
    QImage logo(m_logo->size(), QImage::Format_ARGB32_Premultiplied);
    logo.fill(Qt::transparent);
    {
        QPainter p(&logo);
        const QImage frame = m_pictures.frame();
        if (!frame.isNull())
            p.drawImage(logo.rect(), frame);
        const QImage station = m_pictures.logo(s.logo).scaled(RadioPictures::kLogoSize, Qt::KeepAspectRatio,
                                                              Qt::SmoothTransformation);
        p.drawImage(QPoint((logo.width() - station.width()) / 2, (logo.height() - station.height()) / 2),
                    station);
    }
    m_logo->setPixmap(QPixmap::fromImage(logo));
    m_logo->setToolTip(s.station);
    m_stations->setToolTip(s.station);
    m_scale->setPixmap(QPixmap::fromImage(m_pictures.volumeScale(s.volume)));
    m_plus->setEnabled(s.volume < kMaxVolume);
    m_minus->setEnabled(s.volume > 0);
}

void TFormRadio::relabel() {
    setWindowTitle(Phrase(phrase_row::radio));
}

} // namespace vexlar::radio

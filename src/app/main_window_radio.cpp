// The internet radio on the main window: the radio's icon ImRadio (bottom right of the menu, top right of
// the table) plays or stops the current station with the left button and opens the radio window with the
// right one, as the pop-up menu's "Radio" does. Without the radio pack or a station list the icon only says
// what is missing. The radio starts by itself at the end of the start-up screen when it played at the last
// exit, and its settings are written when the program closes.

#include "app/main_window.h"
#include "catalogue/catalogue.h"
#include "extras/radio/radio.h"
#include "extras/radio/radio_player.h"
#include "extras/radio/ui/radio_window.h"
#include "i18n/phrase_rows.h"
#include "i18n/phrases.h"
#include "net/service/service_client.h"

#include <QAction>
#include <QDir>
#include <QLabel>
#include <QMouseEvent>
#include <QTimer>

namespace vexlar {

namespace {

constexpr int kRadioIconMargin = 10;

// The icon: a picture that answers both mouse buttons.
class RadioIcon : public QLabel {
public:
    RadioIcon(QWidget* parent, std::function<void(Qt::MouseButton)> clicked)
        : QLabel(parent)
        , m_clicked(std::move(clicked)) {
        setObjectName(QStringLiteral("ImRadio"));
        setFixedSize(radio::RadioPictures::kIconSize);
        setCursor(Qt::PointingHandCursor);
        setContextMenuPolicy(Qt::PreventContextMenu);
    }

protected:
    void mouseReleaseEvent(QMouseEvent* event) override {
        if (rect().contains(event->position().toPoint()))
            m_clicked(event->button());
        event->accept();
    }
    void mousePressEvent(QMouseEvent* event) override { event->accept(); }

private:
    std::function<void(Qt::MouseButton)> m_clicked;
};

} // namespace

void TForm1::setUpRadio() {
    m_radioState = std::make_unique<radio::Radio>(m_folders.sharedDir(), m_session->service().baseAddress());
    m_radioState->installShippedList();
    m_radioIcon = new RadioIcon(this, [this](Qt::MouseButton button) {
        if (button == Qt::LeftButton)
            toggleRadio();
        else if (button == Qt::RightButton)
            openRadio();
    });
    connect(m_radioState.get(), &radio::Radio::changed, this, &TForm1::showRadioState);
    connect(m_radio, &QAction::triggered, this, &TForm1::openRadio);
    m_radio->setEnabled(true);
    showRadioState(); // the availability check follows in startUp, once the options are read
}

// The availability check: at start and whenever the options change where the list comes from.
void TForm1::checkRadio() {
    const bool packFound = !m_packs.find(QString::fromLatin1(catalogue::kRadioPackFile)).isEmpty();
    m_radioState->checkAvailability(packFound, m_options.general.radioSource == 0, &m_session->service());
    showRadioState();
}

void TForm1::showRadioState() {
    const radio::RadioSettings& s = m_radioState->settings();
    m_radioIcon->setPixmap(QPixmap::fromImage(radio::RadioPictures(m_packs).radioIcon(s.playing)));
    m_radioIcon->setToolTip(Phrase(phrase_row::qivInternetRadio) + ": " + s.station);
    placeRadioIcon();
    if (m_radioState->isWaitingForList())
        return;
    if (m_radioStartPending) {
        m_radioStartPending = false;
        startRadioAfterSplash();
    }
    if (m_radioWindowPending) {
        m_radioWindowPending = false;
        QTimer::singleShot(0, this, &TForm1::openRadio);
    }
}

void TForm1::placeRadioIcon() {
    if (!m_radioIcon)
        return;
    const int x = width() - m_radioIcon->width() - kRadioIconMargin;
    const int y =
        m_screen == Screen::Table ? kRadioIconMargin : height() - m_radioIcon->height() - kRadioIconMargin;
    m_radioIcon->move(x, y);
    m_radioIcon->setVisible(m_screen != Screen::Splash);
    m_radioIcon->raise();
}

// Says what is missing when the radio cannot play; true when it can.
bool TForm1::radioReady() {
    if (m_radioState->isAvailable())
        return true;
    showMessage(Phrase(phrase_row::cannotFind) + QLatin1String(catalogue::kRadioListFile) + " + " +
                QLatin1String(catalogue::kRadioPackFile));
    return false;
}

void TForm1::toggleRadio() {
    if (!radioReady())
        return;
    m_radioState->toggle();
    pauseTracksForRadio();
}

void TForm1::openRadio() {
    if (m_launch.radioWindow && !m_radioState->isAvailable()) {
        qWarning("The radio is not available: no radio pack or no station list");
        close();
        return;
    }
    if (!radioReady())
        return;
    radio::TFormRadio window(*m_radioState, radio::RadioPictures(m_packs), this);
    if (m_launch.radioWindow) {
        // Automation: picture the window and quit.
        QTimer::singleShot(200, &window, [this, &window] {
            if (!m_launch.screenshotDir.isEmpty()) {
                QDir().mkpath(m_launch.screenshotDir);
                window.grab().save(QDir(m_launch.screenshotDir).filePath(QStringLiteral("radio.png")));
            }
            window.close();
            QTimer::singleShot(0, this, &QWidget::close);
        });
    }
    window.exec();
}

// At the end of the start-up screen: the radio plays again if it played at the last exit, and the melody
// gives way to it.
void TForm1::startRadioAfterSplash() {
    if (!m_radioState->settings().playing)
        return;
    if (m_radioState->isWaitingForList()) {
        m_radioStartPending = true; // showRadioState starts it when the list has come
        return;
    }
    if (!m_radioState->isAvailable())
        return;
    m_radioState->setPlaying(true);
    pauseTracksForRadio();
    if (m_options.general.musicOn()) {
        m_options.general.soundMusic = m_options.general.soundMusic == 1 ? 2 : 0;
        m_music->StopMusic();
    }
}

void TForm1::closeRadio() {
    m_radioState->player().stop();
    m_radioState->saveSettings();
}

} // namespace vexlar

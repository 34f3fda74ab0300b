// The general tab: sound, music, animation, cursors and buttons, the speed and the passport, LAN mode, the
// window size and the language.
#include "flags/flags.h"
#include "i18n/phrase_rows.h"
#include "i18n/phrases.h"
#include "options_window.h"
#include "options_window_parts.h"
#include "passport_window.h"
#include "presentation/packs/packs.h"
#include "presentation/skinned_button.h"
#include "settings/options.h"
#include "tab_rows.h"
#include "table_ui/speed_window.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QTimer>
#include <QVBoxLayout>

namespace vexlar {

using namespace options_parts;

// The multimedia box is a two-column grid of six check boxes, with the speed and passport buttons
// on a fourth row spanning both columns. The language list gets a flag and a name for each
// language, so its index is the language number. The window size list is left empty here;
// fillWindowSizes fills it.
void TFormOptions::buildGeneralTab() {
    auto* page = new QWidget;
    auto* column = new QVBoxLayout(page);
    column->setContentsMargins(6, 4, 6, 4);
    column->setSpacing(6);

    m_multimedia = groupBox("GroupBox1", page);
    auto* grid = new QGridLayout(m_multimedia);
    grid->setContentsMargins(8, 4, 8, 6);
    grid->setVerticalSpacing(2);
    m_sound = checkBox("CheckBox1", m_multimedia);
    m_music = checkBox("CheckBox2", m_multimedia);
    m_gif = checkBox("CheckBox3", m_multimedia);
    m_fly = checkBox("CheckBox4", m_multimedia);
    m_cursors = checkBox("CheckBoxCur", m_multimedia);
    m_newButtons = checkBox("CheckBoxBut", m_multimedia);
    grid->addWidget(m_sound, 0, 0);
    grid->addWidget(m_music, 1, 0);
    grid->addWidget(m_cursors, 2, 0);
    grid->addWidget(m_gif, 0, 1);
    grid->addWidget(m_fly, 1, 1);
    grid->addWidget(m_newButtons, 2, 1);
    auto* buttons = new QHBoxLayout;
    m_speed = new TQivCardsButton(m_multimedia);
    m_speed->setObjectName(QStringLiteral("Button3"));
    m_passport = new TQivCardsButton(m_multimedia);
    m_passport->setObjectName(QStringLiteral("Button4"));
    for (TQivCardsButton* b : {m_speed, m_passport}) {
        b->setFixedHeight(30);
        b->setMinimumWidth(120);
        buttons->addWidget(b);
    }
    buttons->addStretch(1);
    grid->addLayout(buttons, 3, 0, 1, 2);
    column->addWidget(m_multimedia);

    m_lan = checkBox("CheckBoxNet", page);
    column->addWidget(m_lan);
    auto* lists = new QHBoxLayout;
    m_windowSize = comboBox("ComboBoxWSize", page);
    m_language = comboBox("ComboBoxLan", page);
    m_language->setIconSize(flags::kSmallFlagSize);
    for (int language = 0; language < kLanguageCount; ++language)
        m_language->addItem(QIcon(QPixmap::fromImage(flags::languageFlag(language))),
                            languageEntry(language).name.toString());
    lists->addWidget(m_windowSize, 1);
    lists->addWidget(m_language, 1);
    column->addLayout(lists);
    column->addStretch(1);
    m_tabs->addTab(page, {});

    // All handlers are connected after the lists are filled, so filling them does not reach the
    // editor.
    connect(m_sound, &QCheckBox::toggled, this, &TFormOptions::soundToggled);
    connect(m_music, &QCheckBox::toggled, this, &TFormOptions::musicToggled);
    connect(m_gif, &QCheckBox::toggled, this, &TFormOptions::gifToggled);
    connect(m_fly, &QCheckBox::toggled, this, [this](bool on) {
        if (!syncing())
            carryOut(m_editor.flyCards(m_options, on));
    });
    connect(m_cursors, &QCheckBox::toggled, this, &TFormOptions::cursorsToggled);
    connect(m_newButtons, &QCheckBox::toggled, this, &TFormOptions::newButtonsToggled);
    connect(m_lan, &QCheckBox::toggled, this, &TFormOptions::lanToggled);
    connect(m_speed, &QPushButton::clicked, this, &TFormOptions::openSpeed);
    connect(m_passport, &QPushButton::clicked, this, &TFormOptions::openPassport);
    connect(m_windowSize, &QComboBox::currentIndexChanged, this, &TFormOptions::windowSizeChosen);
    connect(m_language, &QComboBox::currentIndexChanged, this, &TFormOptions::languageChosen);
}

void TFormOptions::soundToggled(bool on) {
    if (!syncing())
        carryOut(m_editor.sound(m_options, on));
}

void TFormOptions::musicToggled(bool on) {
    if (!syncing())
        carryOut(m_editor.music(m_options, on));
}

void TFormOptions::gifToggled(bool on) {
    if (syncing())
        return;
    // Switching on restarts the animation from frame 0. Switching off stops the timer and shows
    // kAnimationStillFrame, so the label does not freeze on a random frame.
    m_animationFrame = on ? 0 : kAnimationStillFrame;
    m_animationLabel->setPixmap(QPixmap::fromImage(optionsAnimation()[m_animationFrame]));
    if (on)
        m_animationTimer.start();
    else
        m_animationTimer.stop();
    carryOut(m_editor.gifAnimation(m_options, on));
}

void TFormOptions::cursorsToggled(bool on) {
    if (syncing())
        return;
    // takeSettings and the emit are split so the cursors are applied in this window before the
    // main window hears of the change.
    const OptionsChange change = m_editor.ownCursors(m_options, on);
    takeSettings(change);
    ApplyCursors();
    emit optionsChanged(change.effects);
}

void TFormOptions::newButtonsToggled(bool on) {
    if (syncing())
        return;
    // Every TQivCardsButton under this window is switched, including the pack buttons on the other
    // tabs.
    for (TQivCardsButton* b : findChildren<TQivCardsButton*>())
        b->setNata(on);
    carryOut(m_editor.newButtons(m_options, on));
}

void TFormOptions::lanToggled(bool on) {
    if (!syncing())
        carryOut(m_editor.lanMode(m_options, on));
}

void TFormOptions::fillWindowSizes() {
    // m_sizes holds only the size numbers this screen can show. Size n is labelled with row n − 1
    // of kWindowSizeRows, e.g. sizes {1, 2} use rows 0 and 1.
    m_sizes = options_ui::windowSizesFor(m_screen);
    m_windowSize->clear();
    for (const int size : m_sizes)
        m_windowSize->addItem(Phrase(kWindowSizeRows[std::size_t(size - 1)]));
    // A stored size this screen cannot show is replaced by the small window (syncFromOptions tells the main
    // window).
    const OptionsChange fitted = m_editor.fitWindowSize(m_options, m_screen);
    // A non-zero effects value means the editor replaced the stored size. The change is taken in
    // here, and m_sizeFellBack records it.
    if (fitted.effects) {
        takeSettings(fitted);
        m_sizeFellBack = true;
    }
    // If the stored size is not among m_sizes, indexOf gives −1 and the list shows no selection.
    m_windowSize->setCurrentIndex(int(m_sizes.indexOf(m_options.general.windowSize)));
}

void TFormOptions::windowSizeChosen(int entry) {
    // The guards drop an empty selection and any index beyond m_sizes.
    if (syncing() || entry < 0 || entry >= m_sizes.size())
        return;
    carryOut(m_editor.windowSize(m_options, m_sizes[entry]));
    // The main window may have had to fall back to the program's own deck or backs in the new size.
    {
        const SyncScope scope(m_syncDepth);
        m_deck->setCurrentIndex(std::clamp(m_options.faceDeck, 0, packs::kDeckCount - 1));
        m_backSet->setCurrentIndex(std::clamp(m_options.backSet, 0, packs::kBackSetCount - 1));
    }
    // The back-change radios, the saved-games state and the preview all depend on the decks that
    // may have changed, so they follow the list updates.
    syncBackChange();
    syncSaveGames();
    drawPreview();
}

void TFormOptions::languageChosen(int entry) {
    if (syncing())
        return;
    const OptionsChange change = m_editor.language(m_options, entry);
    // A choice that the editor reports as having no effect is dropped, so SetLanguage does not
    // relabel everything for nothing.
    if (!change.effects)
        return;
    takeSettings(change);
    SetLanguage(m_options.general.language); // relabels this window and the main window
    emit optionsChanged(change.effects);
}

void TFormOptions::updateSpeedCaption() {
    // The caption is the speed phrase, "=" and the number, e.g. "…=5" for flight speed 5.
    m_speed->setText(Phrase(phrase_row::speed) + QStringLiteral("=") +
                     QString::number(m_options.general.flightSpeed));
}

void TFormOptions::openSpeed() {
    touch(m_speed);
    // The speed window starts from the current flight speed and deletes itself when closed.
    auto* window = new TFormSpeed(m_options.general.flightSpeed, this);
    window->setAttribute(Qt::WA_DeleteOnClose);
    // Each speedChanged signal is written into the options at once and the caption updated, so
    // changes count even before the window closes.
    connect(window, &TFormSpeed::speedChanged, this, [this](int speed) {
        carryOut(m_editor.flightSpeed(m_options, speed));
        updateSpeedCaption();
    });
    // open() shows the window without blocking this handler.
    window->open();
}

void TFormOptions::openPassport() {
    // The sound request is emitted before the passport window is made.
    emit soundRequested(QStringLiteral("WOpenFo"));
    touch(m_passport);
    // The passport window is given m_options.
    auto* window = new TFormServerInfo(m_options, this);
    window->setAttribute(Qt::WA_DeleteOnClose);
    window->open();
}

} // namespace vexlar

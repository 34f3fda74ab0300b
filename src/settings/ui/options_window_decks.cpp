// The decks tab: the back set and how the backs change.
#include "catalogue/catalogue.h"
#include "options_window.h"
#include "options_window_parts.h"
#include "presentation/packs/packs.h"
#include "presentation/skinned_button.h"
#include "settings/options.h"
#include "tab_rows.h"

#include <QButtonGroup>
#include <QRadioButton>
#include <QVBoxLayout>

namespace vexlar {

using namespace options_parts;

// The back set list index is the back set number. The three radios get ids 0 to 2, which
// backChangeChosen casts to options_ui::BackChange. They are also kept in m_backChangeButtons so
// syncBackChange can enable and check them by id.
void TFormOptions::buildDecksTab() {
    auto* page = new QWidget;
    auto* column = new QVBoxLayout(page);
    column->setContentsMargins(6, 6, 6, 6);
    column->setSpacing(8);
    m_backSet = comboBox("ComboBox2", page);
    for (int set = 0; set < packs::kBackSetCount; ++set)
        m_backSet->addItem(QString());
    column->addWidget(m_backSet);
    m_backChangeBox = groupBox("RadioGroup2", page);
    auto* radios = new QVBoxLayout(m_backChangeBox);
    radios->setSpacing(2);
    m_backChange = new QButtonGroup(this);
    for (int id = 0; id < 3; ++id) {
        auto* radio = new QRadioButton(m_backChangeBox);
        radio->setObjectName(QStringLiteral("RadioGroup2_%1").arg(id));
        m_backChange->addButton(radio, id);
        m_backChangeButtons[std::size_t(id)] = radio;
        radios->addWidget(radio);
    }
    column->addWidget(m_backChangeBox);
    TQivCardsButton* b =
        makePackButton(QLatin1String(catalogue::kCardsBPackFile), QStringLiteral("QivCards06B"), false, page);
    b->setObjectName(QStringLiteral("ButtonDLLCardsB_2"));
    b->setFixedSize(130, 28);
    column->addWidget(b, 0, Qt::AlignHCenter);
    column->addStretch(1);
    m_tabs->addTab(page, {});
    connect(m_backSet, &QComboBox::currentIndexChanged, this, &TFormOptions::backSetChosen);
    // idToggled fires both for the radio turned off and for the one turned on, so only the one
    // turned on is passed on, giving one change per click.
    connect(m_backChange, &QButtonGroup::idToggled, this, [this](int id, bool on) {
        if (on)
            backChangeChosen(id);
    });
}

// The back set and the face deck are re-read from m_options after the editor runs, each clamped
// into its list's range.
void TFormOptions::backSetChosen(int entry) {
    if (syncing())
        return;
    carryOut(m_editor.backSet(m_options, entry));
    {
        const SyncScope scope(m_syncDepth);
        m_backSet->setCurrentIndex(std::clamp(m_options.backSet, 0, packs::kBackSetCount - 1));
        m_deck->setCurrentIndex(std::clamp(m_options.faceDeck, 0, packs::kDeckCount - 1));
    }
    syncBackChange();
}

// The radios are not re-synced here; only a direct click reaches this, because syncBackChange
// checks radios inside a SyncScope.
void TFormOptions::backChangeChosen(int id) {
    if (!syncing())
        carryOut(m_editor.backChange(m_options, options_ui::BackChange(id)));
}

void TFormOptions::syncBackChange() {
    const SyncScope scope(m_syncDepth);
    // options_ui::backChangeGroup works out from the back set and backAlwaysOne which of the three
    // modes may be chosen and which one is selected.
    const options_ui::BackChangeGroup group =
        options_ui::backChangeGroup(m_options.backSet, m_options.backAlwaysOne);
    m_backChangeButtons[0]->setEnabled(group.weekdayEnabled);
    m_backChangeButtons[1]->setEnabled(group.alwaysOneEnabled);
    m_backChangeButtons[2]->setEnabled(group.randomEnabled);
    // Checking the selected radio inside the scope unchecks the others in the exclusive group
    // without sending a change to the editor.
    m_backChangeButtons[std::size_t(group.selected)]->setChecked(true);
}

} // namespace vexlar

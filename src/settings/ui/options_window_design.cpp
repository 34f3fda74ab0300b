// The design tab: the main-menu, game-table and side-window designs and the salutes.
#include "catalogue/catalogue.h"
#include "options_window.h"
#include "options_window_parts.h"
#include "presentation/skinned_button.h"
#include "settings/options.h"
#include "tab_rows.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

namespace vexlar {

using namespace options_parts;

// Three group boxes, each holding one list, are made in a loop from the parallel name arrays. The
// lists are then taken by position: menu, table, side window. The menu and table lists have two
// entries each, where index 1 means design 2; the side-window list has four.
void TFormOptions::buildDesignTab() {
    auto* page = new QWidget;
    auto* column = new QVBoxLayout(page);
    column->setContentsMargins(6, 0, 6, 0);
    column->setSpacing(1);
    const std::array<const char*, 3> boxNames{"GroupBoxD1", "GroupBoxD2", "GroupBoxD3"};
    const std::array<const char*, 3> listNames{"ComboBoxD1", "ComboBoxD2", "ComboBoxD3"};
    std::array<QComboBox*, 3> lists{};
    for (std::size_t i = 0; i < 3; ++i) {
        m_designBoxes[i] = groupBox(boxNames[i], page);
        auto* inner = new QHBoxLayout(m_designBoxes[i]);
        inner->setContentsMargins(8, 2, 8, 4);
        lists[i] = comboBox(listNames[i], m_designBoxes[i]);
        inner->addWidget(lists[i]);
        column->addWidget(m_designBoxes[i]);
    }
    m_menuDesign = lists[0];
    m_tableDesign = lists[1];
    m_windowDesign = lists[2];
    for (QComboBox* list : {m_menuDesign, m_tableDesign})
        for (int i = 0; i < 2; ++i)
            list->addItem(QString());
    for (int i = 0; i < 4; ++i)
        m_windowDesign->addItem(QString());

    // The salute box stretches across the bottom row, and the pack button keeps its fixed size at
    // the bottom edge.
    auto* bottom = new QHBoxLayout;
    m_designBoxes[3] = groupBox("GroupBoxD4", page);
    auto* salute = new QHBoxLayout(m_designBoxes[3]);
    salute->setContentsMargins(8, 2, 8, 4);
    m_touchButtons = checkBox("CheckBoxD1", m_designBoxes[3]);
    m_touchCards = checkBox("CheckBoxD2", m_designBoxes[3]);
    salute->addWidget(m_touchButtons);
    salute->addWidget(m_touchCards);
    bottom->addWidget(m_designBoxes[3], 1);
    TQivCardsButton* b = makePackButton(QLatin1String(catalogue::kWindowGraphicsPackFile),
                                        QStringLiteral("QivCGraph01"), false, page);
    b->setObjectName(QStringLiteral("ButtonDLLGraph_1"));
    b->setFixedSize(120, 28);
    bottom->addWidget(b, 0, Qt::AlignBottom);
    column->addLayout(bottom);
    column->addStretch(1);
    m_tabs->addTab(page, {});
    connect(m_menuDesign, &QComboBox::currentIndexChanged, this, &TFormOptions::menuDesignChosen);
    connect(m_tableDesign, &QComboBox::currentIndexChanged, this, &TFormOptions::tableDesignChosen);
    connect(m_windowDesign, &QComboBox::currentIndexChanged, this, &TFormOptions::windowDesignChosen);
    connect(m_touchButtons, &QCheckBox::toggled, this, [this](bool on) {
        if (!syncing())
            carryOut(m_editor.touchButtons(m_options, on));
    });
    connect(m_touchCards, &QCheckBox::toggled, this, [this](bool on) {
        if (!syncing())
            carryOut(m_editor.touchCards(m_options, on));
    });
}

// The designs' lists show what the rules left of the choice; a side-window design that changed with it is
// shown at once.
void TFormOptions::syncDesigns() {
    {
        const SyncScope scope(m_syncDepth);
        m_menuDesign->setCurrentIndex(m_options.general.menuDesign2 ? 1 : 0);
        m_tableDesign->setCurrentIndex(m_options.general.tableDesign2 ? 1 : 0);
    }
    // followDesign runs only when the side-window design derived from the options no longer
    // matches m_design, so an unchanged design is not loaded again. It sits outside the scope
    // above because it opens its own.
    if (windowDesignOf(m_options.general) != m_design)
        followDesign();
    // The background lists are re-synced because design 2 on both the menu and the table locks
    // them.
    syncBackgroundLists();
}

void TFormOptions::menuDesignChosen(int entry) {
    if (syncing() || entry < 0)
        return;
    // Entry 1 selects design 2. syncDesigns follows because the editor may have changed more than
    // the one choice.
    carryOut(m_editor.menuDesign(m_options, entry == 1));
    syncDesigns();
}

void TFormOptions::tableDesignChosen(int entry) {
    if (syncing() || entry < 0)
        return;
    carryOut(m_editor.tableDesign(m_options, entry == 1));
    syncDesigns();
}

// The design's pictures may still be missing from the pack: the fall-back is settled before the main window
// hears of the change.
void TFormOptions::windowDesignChosen(int entry) {
    if (syncing() || entry < 0)
        return;
    const OptionsChange change = m_editor.windowDesign(m_options, WindowDesign(entry));
    // takeSettings and the emit are split here, unlike carryOut, so that followDesign can run
    // between them.
    takeSettings(change);
    followDesign();
    emit optionsChanged(change.effects);
}

// m_design is recorded first, so the comparison in syncDesigns matches from now on. The list is
// set inside a scope so windowDesignChosen is not re-entered, and applyDesign runs last.
void TFormOptions::followDesign() {
    m_design = windowDesignOf(m_options.general);
    loadDesignPictures(); // falls back by itself when a picture is missing
    {
        const SyncScope scope(m_syncDepth);
        m_windowDesign->setCurrentIndex(int(m_design));
    }
    applyDesign();
}

} // namespace vexlar

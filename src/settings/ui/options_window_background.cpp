// The background tab: the pattern and its colour.
#include "catalogue/catalogue.h"
#include "options_window.h"
#include "options_window_parts.h"
#include "presentation/packs/packs.h"
#include "presentation/skinned_button.h"
#include "settings/options.h"
#include "tab_rows.h"

#include <QVBoxLayout>

namespace vexlar {

using namespace options_parts;

// Each pattern number from 1 to kBackgroundPatterns gets one entry, so list index = pattern − 1;
// the colour list index is the colour number itself. The entries are added with empty text.
void TFormOptions::buildBackgroundTab() {
    auto* page = new QWidget;
    auto* column = new QVBoxLayout(page);
    column->setContentsMargins(6, 6, 6, 6);
    column->setSpacing(8);
    m_backgroundBox = groupBox("GroupBoxBG", page);
    auto* lists = new QVBoxLayout(m_backgroundBox);
    m_pattern = comboBox("ComboBoxBG1", m_backgroundBox);
    m_colour = comboBox("ComboBoxBG2", m_backgroundBox);
    for (int pattern = 1; pattern <= packs::kBackgroundPatterns; ++pattern)
        m_pattern->addItem(QString());
    for (int colour = 0; colour < packs::kBackgroundColours; ++colour)
        m_colour->addItem(QString());
    lists->addWidget(m_pattern);
    lists->addWidget(m_colour);
    column->addWidget(m_backgroundBox);
    TQivCardsButton* b = makePackButton(QLatin1String(catalogue::kBackgroundsPackFile),
                                        QStringLiteral("QivBackG03"), false, page);
    b->setObjectName(QStringLiteral("ButtonDLLBackG_1"));
    b->setFixedSize(130, 28);
    column->addWidget(b, 0, Qt::AlignHCenter);
    column->addStretch(1);
    m_tabs->addTab(page, {});
    // The handlers are connected only after the lists are filled, because the first addItem makes
    // index 0 current and emits currentIndexChanged.
    connect(m_pattern, &QComboBox::currentIndexChanged, this, &TFormOptions::patternChosen);
    connect(m_colour, &QComboBox::currentIndexChanged, this, &TFormOptions::colourChosen);
}

// An entry of −1 means the list has no selection and is ignored. The entry is turned back into a
// pattern number before it reaches the editor, e.g. entry 2 → pattern 3.
void TFormOptions::patternChosen(int entry) {
    if (syncing() || entry < 0)
        return;
    carryOut(m_editor.backgroundPattern(m_options, entry + 1));
    // The lists are set again from m_options, since the stored values are what count after the
    // editor has run.
    syncBackgroundLists();
}

void TFormOptions::colourChosen(int entry) {
    if (syncing() || entry < 0)
        return;
    carryOut(m_editor.backgroundColour(m_options, entry));
    syncBackgroundLists();
}

// The SyncScope raises m_syncDepth, so the setCurrentIndex calls below do not reach patternChosen
// or colourChosen again.
void TFormOptions::syncBackgroundLists() {
    const SyncScope scope(m_syncDepth);
    m_pattern->setCurrentIndex(m_options.backgroundPattern - 1); // pattern 0 selects nothing
    // A stored colour outside the list is clamped onto it, e.g. colour 9 with 4 colours selects
    // index 3.
    m_colour->setCurrentIndex(std::clamp(m_options.backgroundColour, 0, packs::kBackgroundColours - 1));
    const bool bothPurple = m_options.general.menuDesign2 && m_options.general.tableDesign2;
    m_pattern->setEnabled(!bothPurple);
    // When both the menu and the table use design 2, both lists are locked. The colour list is
    // also locked while pattern 0 is set.
    m_colour->setEnabled(!bothPurple && m_options.backgroundPattern != 0);
}

} // namespace vexlar

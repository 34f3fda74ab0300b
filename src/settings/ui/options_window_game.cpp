// The game tab: the minor rules.
#include "options_window.h"
#include "options_window_parts.h"
#include "settings/options.h"
#include "tab_rows.h"

#include <QVBoxLayout>

namespace vexlar {

using namespace options_parts;

void TFormOptions::buildGameTab() {
    auto* page = new QWidget;
    auto* column = new QVBoxLayout(page);
    column->setContentsMargins(6, 34, 6, 6);
    m_minor = groupBox("GroupBox2", page);
    m_minor->setFixedHeight(130);
    auto* boxes = new QVBoxLayout(m_minor);
    boxes->setSpacing(8);
    m_doubleDark = checkBox("CheckBox5", m_minor);
    m_showCards = checkBox("CheckBox6", m_minor);
    m_autoCollect = checkBox("CheckBox7", m_minor);
    boxes->addWidget(m_doubleDark);
    boxes->addWidget(m_showCards);
    boxes->addWidget(m_autoCollect);
    column->addWidget(m_minor);
    column->addStretch(1);
    m_tabs->addTab(page, {});
    connect(m_doubleDark, &QCheckBox::toggled, this, [this](bool on) {
        if (!syncing())
            carryOut(m_editor.doubleDarkScore(m_options, on));
    });
    connect(m_showCards, &QCheckBox::toggled, this, [this](bool on) {
        if (!syncing())
            carryOut(m_editor.showCardsAtEnd(m_options, on));
    });
    connect(m_autoCollect, &QCheckBox::toggled, this, [this](bool on) {
        if (!syncing())
            carryOut(m_editor.autoCollect(m_options, on));
    });
}

} // namespace vexlar

// The fonts tab: four font roles, each a family and a percentage.
#include "options_window.h"
#include "options_window_parts.h"
#include "presentation/skinned_button.h"
#include "settings/options.h"
#include "tab_rows.h"

#include <QFontComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QSpinBox>
#include <QVBoxLayout>

namespace vexlar {

using namespace options_parts;

// The role list has four entries. The font combo and the spin box show and edit the settings of
// whichever role is selected. The spin box range comes from the editor's own limits, so it cannot
// offer a percentage the editor would refuse.
void TFormOptions::buildFontsTab() {
    auto* page = new QWidget;
    auto* column = new QVBoxLayout(page);
    column->setContentsMargins(6, 6, 6, 6);
    column->setSpacing(6);
    m_fontRole = comboBox("ComboBoxFont", page);
    for (int role = 0; role < 4; ++role)
        m_fontRole->addItem(QString());
    m_font = new QFontComboBox(page);
    m_font->setObjectName(QStringLiteral("FontComboBox1"));
    m_font->setMaxVisibleItems(16);
    column->addWidget(m_fontRole);
    column->addWidget(m_font);
    auto* line = new QHBoxLayout;
    m_percentLabel = new QLabel(page);
    m_percentLabel->setObjectName(QStringLiteral("Label2"));
    m_percent = new QSpinBox(page);
    m_percent->setObjectName(QStringLiteral("SpinEdit1"));
    m_percent->setRange(OptionsEditor::kFontPercentMin, OptionsEditor::kFontPercentMax);
    m_percent->setMinimumWidth(70);
    m_percentLabel->setBuddy(m_percent);
    m_defaultFonts = new TQivCardsButton(page);
    m_defaultFonts->setObjectName(QStringLiteral("Button2"));
    m_defaultFonts->setFixedHeight(28);
    m_defaultFonts->setMinimumWidth(120);
    line->addWidget(m_percentLabel);
    line->addWidget(m_percent);
    line->addStretch(1);
    line->addWidget(m_defaultFonts);
    column->addLayout(line);
    m_fontWarning = new QLabel(page);
    m_fontWarning->setObjectName(QStringLiteral("Label1"));
    m_fontWarning->setWordWrap(true);
    // The label's palette is copied and its text colour set to dark red before it is put back.
    QPalette warning = m_fontWarning->palette();
    warning.setColor(QPalette::WindowText, QColor(160, 0, 0));
    m_fontWarning->setPalette(warning);
    column->addWidget(m_fontWarning);
    column->addStretch(1);
    m_tabs->addTab(page, {});
    connect(m_fontRole, &QComboBox::currentIndexChanged, this, &TFormOptions::fontRoleChosen);
    connect(m_font, &QFontComboBox::currentFontChanged, this, &TFormOptions::fontChosen);
    connect(m_percent, &QSpinBox::valueChanged, this, &TFormOptions::fontPercentChosen);
    connect(m_defaultFonts, &QPushButton::clicked, this, &TFormOptions::defaultFonts);
}

// Choosing a role changes no options; it only loads that role's family and percentage into the
// controls.
void TFormOptions::fontRoleChosen(int) {
    if (!syncing())
        showFontRole();
}

// The family is stored for the role currently selected in m_fontRole. applyFonts then brings the
// window's text up to date.
void TFormOptions::fontChosen(const QFont& font) {
    if (syncing())
        return;
    carryOut(m_editor.fontName(m_options, m_fontRole->currentIndex(), font.family()));
    applyFonts();
}

void TFormOptions::fontPercentChosen(int percent) {
    if (syncing())
        return;
    carryOut(m_editor.fontPercent(m_options, m_fontRole->currentIndex(), percent));
    applyFonts();
}

// showFontRole runs last, so the controls show the restored values of the selected role.
void TFormOptions::defaultFonts() {
    touch(m_defaultFonts);
    carryOut(m_editor.defaultFonts(m_options));
    applyFonts();
    showFontRole();
}

void TFormOptions::showFontRole() {
    const SyncScope scope(m_syncDepth);
    // The role index is clamped to 0–3, so a list with no selection (−1) shows role 0.
    const auto role = std::size_t(std::clamp(m_fontRole->currentIndex(), 0, 3));
    m_font->setCurrentFont(QFont(m_options.fontNames[role]));
    // The edit text is also set to the stored name, so the field shows that name itself and not
    // just the entry setCurrentFont matched.
    m_font->setEditText(m_options.fontNames[role]);
    m_percent->setValue(m_options.fontSizes[role]);
}

} // namespace vexlar

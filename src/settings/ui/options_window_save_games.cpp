// The save-games tab: recording games as GIF pictures.
#include "options_window.h"
#include "options_window_parts.h"
#include "settings/options.h"
#include "tab_rows.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QSpinBox>
#include <QVBoxLayout>

namespace vexlar {

using namespace options_parts;

void TFormOptions::buildSaveGamesTab() {
    auto* page = new QWidget;
    auto* column = new QVBoxLayout(page);
    column->setContentsMargins(6, 6, 6, 6);
    m_saveGamesBox = groupBox("GroupBoxSG", page);
    auto* inner = new QVBoxLayout(m_saveGamesBox);
    inner->setSpacing(6);
    m_gifRecording = checkBox("CheckBoxSG1", m_saveGamesBox);
    m_capture = comboBox("ComboBoxSG1", m_saveGamesBox);
    m_capture->addItem(QString());
    m_capture->addItem(QString());
    auto* delay = new QHBoxLayout;
    m_delayLabel = new QLabel(m_saveGamesBox);
    m_delayLabel->setObjectName(QStringLiteral("LabelSG1"));
    m_delay = new QSpinBox(m_saveGamesBox);
    m_delay->setObjectName(QStringLiteral("SpinEditSG1"));
    m_delay->setRange(OptionsEditor::kGifDelayMinMs, OptionsEditor::kGifDelayMaxMs);
    m_delay->setSingleStep(10);
    m_delay->setMinimumWidth(80);
    m_delayLabel->setBuddy(m_delay);
    delay->addWidget(m_delayLabel, 1);
    delay->addWidget(m_delay);
    inner->addWidget(m_gifRecording);
    inner->addWidget(m_capture);
    inner->addLayout(delay);
    column->addWidget(m_saveGamesBox);
    column->addStretch(1);
    m_tabs->addTab(page, {});
    connect(m_gifRecording, &QCheckBox::toggled, this, &TFormOptions::gifRecordingToggled);
    connect(m_capture, &QComboBox::currentIndexChanged, this, [this](int entry) {
        if (!syncing() && entry >= 0)
            carryOut(m_editor.gifCapture(m_options, entry + 1));
    });
    connect(m_delay, &QSpinBox::valueChanged, this, [this](int ms) {
        if (!syncing())
            carryOut(m_editor.gifDelay(m_options, ms));
    });
}

void TFormOptions::gifRecordingToggled(bool on) {
    if (syncing())
        return;
    carryOut(m_editor.gifRecording(m_options, on));
    syncSaveGames();
}

void TFormOptions::syncSaveGames() {
    const SyncScope scope(m_syncDepth);
    takeSettings(m_editor.gifRecording(m_options, m_options.gifRecording));
    m_gifRecording->setEnabled(OptionsEditor::gifRecordingPossible(m_options));
    m_gifRecording->setChecked(m_options.gifRecording);
    for (QWidget* w : std::initializer_list<QWidget*>{m_capture, m_delay, m_delayLabel})
        w->setEnabled(m_options.gifRecording);
}

} // namespace vexlar

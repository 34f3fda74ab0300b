// The DLL tab: a download button for every pack, and where the radio list is read first.
#include "catalogue/catalogue.h"
#include "options_window.h"
#include "options_window_parts.h"
#include "presentation/skinned_button.h"
#include "settings/options.h"
#include "settings/options_choices.h"
#include "tab_rows.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QRadioButton>
#include <QVBoxLayout>

namespace vexlar {

using namespace options_parts;

// The nine pack buttons fill a grid three columns wide, and their captions are looked up from
// options_ui::kPackFiles. Below them a two-radio group chooses the radio source, with ids 0 and 1
// passed straight to the editor.
void TFormOptions::buildDllTab() {
    auto* page = new QWidget;
    auto* column = new QVBoxLayout(page);
    column->setContentsMargins(6, 6, 6, 6);
    column->setSpacing(8);
    auto* grid = new QGridLayout;
    grid->setSpacing(6);
    // clang-format off
    const std::array<std::pair<const char*, const char*>, 9> buttons{{
        {catalogue::kCardsAPackFile, "ButtonDLLCardsA"}, {catalogue::kCardsBPackFile, "ButtonDLLCardsB"},
        {catalogue::kCardsCPackFile, "ButtonDLLCardsC"}, {catalogue::kBackgroundsPackFile, "ButtonDLLBackG"},
        {catalogue::kCalendarPackFile, "ButtonDLLCalendar"}, {catalogue::kRadioListFile, "ButtonRADRadio"},
        {catalogue::kRadioPackFile, "ButtonDLLRadio"}, {catalogue::kVoicePackFile, "ButtonDLLVoice"},
        {catalogue::kWindowGraphicsPackFile, "ButtonDLLGraph"},
    }};
    // clang-format on
    int k = 0;
    for (const auto& [file, name] : buttons) {
        const QString fileName = QLatin1String(file);
        QString caption;
        // The caption comes from the entry whose file name matches. With no match it stays empty;
        // with several matches the last one wins.
        for (const options_ui::PackFile& pack : options_ui::kPackFiles)
            if (fileName == QLatin1String(pack.fileName))
                caption = options_ui::packCaption(pack);
        // These buttons get true as the third argument, while the pack buttons on the other tabs
        // get false.
        TQivCardsButton* b = makePackButton(fileName, caption, true, page);
        b->setObjectName(QLatin1String(name));
        b->setFixedHeight(28);
        b->setMinimumWidth(kDllCaptionRoom + 8); // the font gives way instead (applyFonts)
        // Buttons are placed row by row, e.g. k = 5 goes to row 1, column 2.
        grid->addWidget(b, k / 3, k % 3);
        ++k;
    }
    column->addLayout(grid);
    m_radioBox = groupBox("RGRadio", page);
    auto* radios = new QVBoxLayout(m_radioBox);
    radios->setSpacing(2);
    m_radioSource = new QButtonGroup(this);
    for (int id = 0; id < 2; ++id) {
        auto* radio = new QRadioButton(m_radioBox);
        radio->setObjectName(QStringLiteral("RGRadio_%1").arg(id));
        m_radioSource->addButton(radio, id);
        m_radioButtons[std::size_t(id)] = radio;
        radios->addWidget(radio);
    }
    column->addWidget(m_radioBox);
    column->addStretch(1);
    m_tabs->addTab(page, QStringLiteral("DLL"));
    // Only the radio turned on is passed on, and not while the window is syncing.
    connect(m_radioSource, &QButtonGroup::idToggled, this, [this](int id, bool on) {
        if (on && !syncing())
            carryOut(m_editor.radioSource(m_options, id));
    });
}

} // namespace vexlar

// The game tab: the minor rules and the computer players' levels.
#include "options_window.h"
#include "options_window_parts.h"
#include "settings/options.h"
#include "tab_rows.h"

#include <QGridLayout>
#include <QVBoxLayout>
#include <array>
#include <string>

namespace vexlar {

using namespace options_parts;

void TFormOptions::buildGameTab() {
    auto* page = new QWidget;
    auto* column = new QVBoxLayout(page);
    column->setContentsMargins(6, 6, 6, 6);
    column->setSpacing(6);
    m_minor = groupBox("GroupBox2", page);
    auto* boxes = new QVBoxLayout(m_minor);
    boxes->setContentsMargins(8, 2, 8, 4);
    boxes->setSpacing(4);
    m_doubleDark = checkBox("CheckBox5", m_minor);
    m_showCards = checkBox("CheckBox6", m_minor);
    m_autoCollect = checkBox("CheckBox7", m_minor);
    boxes->addWidget(m_doubleDark);
    boxes->addWidget(m_showCards);
    boxes->addWidget(m_autoCollect);
    column->addWidget(m_minor);

    // The three computer players' levels stand where the players sit at the table: the one at the top
    // above, the ones on the left and on the right below at the sides.
    m_levelBox = groupBox("GroupBoxLevel", page);
    auto* seats = new QGridLayout(m_levelBox);
    seats->setContentsMargins(8, 2, 8, 4);
    seats->setSpacing(2);
    struct Place {
        int row, column, columns;
        Qt::Alignment alignment;
    };
    const std::array<Place, 3> places{{{1, 0, 1, Qt::AlignLeft},    // left
                                       {0, 0, 2, Qt::AlignHCenter}, // top
                                       {1, 1, 1, Qt::AlignRight}}}; // right
    for (Seat seat = 1; seat < kPersonSeat; ++seat) {
        const std::string name = "ComboBoxLevel" + std::to_string(seat);
        QComboBox* level = comboBox(name.c_str(), m_levelBox);
        level->addItems({QString(), QString()}); // classic, expert: named when the window is labelled
        level->setSizeAdjustPolicy(QComboBox::AdjustToContents);
        const Place& place = places[std::size_t(seat - 1)];
        seats->addWidget(level, place.row, place.column, 1, place.columns, place.alignment);
        m_levels[std::size_t(seat - 1)] = level;
        connect(level, &QComboBox::currentIndexChanged, this, [this, seat](int entry) {
            if (!syncing() && entry >= 0)
                carryOut(m_editor.playerLevel(m_options, seat, PlayerLevel(entry)));
        });
    }
    column->addWidget(m_levelBox);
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

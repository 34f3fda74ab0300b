// The cards tab: the face deck and its preview.
#include "catalogue/catalogue.h"
#include "flags/flags.h"
#include "options_window.h"
#include "options_window_parts.h"
#include "presentation/card_painter.h"
#include "presentation/packs/packs.h"
#include "presentation/skinned_button.h"
#include "presentation/table_painter.h"
#include "settings/options.h"
#include "tab_rows.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

namespace vexlar {

using namespace options_parts;

// The deck list holds one entry per deck, with a flag icon, so the list index is the deck number.
// Three pack buttons sit centred in a row below the preview label.
void TFormOptions::buildCardsTab() {
    auto* page = new QWidget;
    auto* column = new QVBoxLayout(page);
    column->setContentsMargins(6, 6, 6, 6);
    column->setSpacing(8);
    m_deck = comboBox("ComboBox1", page);
    m_deck->setIconSize(flags::kSmallFlagSize);
    for (int deck = 0; deck < packs::kDeckCount; ++deck) {
        m_deck->addItem(QIcon(QPixmap::fromImage(flags::deckFlag(deck))), QString());
        // A size hint of width 0 leaves the width to the list and fixes each row's height at
        // kDeckItemHeight.
        m_deck->setItemData(deck, QSize(0, kDeckItemHeight), Qt::SizeHintRole);
    }
    column->addWidget(m_deck);
    m_previewLabel = new QLabel(page);
    m_previewLabel->setObjectName(QStringLiteral("Image1"));
    m_previewLabel->setFixedSize(kPreviewSize);
    column->addWidget(m_previewLabel, 0, Qt::AlignHCenter);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    const std::array<std::pair<const char*, const char*>, 3> packsOfDecks{{
        {catalogue::kCardsAPackFile, "ButtonDLLCardsA_1"},
        {catalogue::kCardsBPackFile, "ButtonDLLCardsB_1"},
        {catalogue::kCardsCPackFile, "ButtonDLLCardsC_1"},
    }};
    for (const auto& [file, name] : packsOfDecks) {
        const QString fileName = QLatin1String(file);
        TQivCardsButton* b = makePackButton(fileName, fileName.mid(8, 3), false, page); // "06A"
        b->setObjectName(QLatin1String(name));
        b->setFixedSize(64, 28);
        buttons->addWidget(b);
    }
    buttons->addStretch(1);
    column->addLayout(buttons);
    column->addStretch(1);
    m_tabs->addTab(page, {});
    connect(m_deck, &QComboBox::currentIndexChanged, this, &TFormOptions::deckChosen);
}

// After the editor has run, both lists are set from m_options and not from entry, so any deck or
// back set the editor settled on is what the lists show. The back set list is re-set too, because
// it can change along with the deck.
void TFormOptions::deckChosen(int entry) {
    if (syncing())
        return;
    carryOut(m_editor.faceDeck(m_options, entry));
    {
        const SyncScope scope(m_syncDepth);
        m_deck->setCurrentIndex(m_options.faceDeck);
        m_backSet->setCurrentIndex(std::clamp(m_options.backSet, 0, packs::kBackSetCount - 1));
    }
    // The back-change radios and the preview depend on the new deck and back set, so they are
    // refreshed last.
    syncBackChange();
    drawPreview();
}

// The jack of hearts, the queen of diamonds, the king of clubs and the ace of spades of the chosen deck,
// always as the small window shows them.
void TFormOptions::drawPreview() {
    const packs::DeckLoad load =
        packs::LoadFaceDeck(m_packs, m_options.faceDeck, m_options.backSet, layout::Scale{}, 1);
    // The image is rebuilt on each call and cleared to transparent, so nothing from the previous
    // deck remains.
    m_preview = QImage(kPreviewSize, QImage::Format_ARGB32_Premultiplied);
    m_preview.fill(Qt::transparent);
    QPainter p(&m_preview);
    const std::array<Card, 4> cards{Card(3, Suit::Hearts), Card(4, Suit::Diamonds), Card(5, Suit::Clubs),
                                    Card(6, Suit::Spades)};
    for (std::size_t i = 0; i < cards.size(); ++i) {
        // Each card gets a slot 63 px wide, e.g. the fourth card (i = 3) starts at x = 189. Its
        // face is drawn 1 px inside the outline.
        const QPoint at(int(i) * 63, 0);
        drawSlotOutline(p, at);
        p.drawImage(at + QPoint(1, 1), load.deck.face(cards[i]));
    }
    // The painter is ended before the image is turned into a pixmap, so all drawing is finished.
    p.end();
    m_previewLabel->setPixmap(QPixmap::fromImage(m_preview));
}

} // namespace vexlar

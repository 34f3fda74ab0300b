#include "order_dialog.h"

#include "engine/deal.h"
#include "engine/table_state.h"
#include "i18n/phrases.h"
#include "presentation/artwork/artwork.h"
#include "presentation/dialog_buttons.h"

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace vexlar {
namespace {

constexpr int kPhraseCaption = 478; // "The order:"
constexpr int kPhraseLabel = 534;   // "Order number of tricks"
constexpr int kClientHeight = 85;
constexpr int kButtonSize = 34;
// A title bar without border icons: no close, no minimise, no maximise; and a frame that cannot be resized.
constexpr Qt::WindowFlags kWindowFlags =
    Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::MSWindowsFixedSizeDialogHint;

} // namespace

TFormZakaz::TFormZakaz(int dealNo, QWidget* parent)
    : QDialog(parent, kWindowFlags)
    , m_dealNo(dealNo)
    , m_reply(kOrderReplyPending) {
    setModal(true);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(8, 6, 8, 6);

    // The label between two arrows: up in the rising half of the game, down in the falling half.
    auto* labelRow = new QHBoxLayout;
    const QImage arrow = artwork::picture(dealNo <= 8 ? u"ArrowYUp" : u"ArrowBDown", QSize(24, 24));
    for (QLabel*& a : m_arrows) {
        a = new QLabel(this);
        a->setPixmap(QPixmap::fromImage(arrow));
    }
    m_label = new QLabel(this);
    m_label->setAlignment(Qt::AlignCenter);
    labelRow->addWidget(m_arrows[0]);
    labelRow->addWidget(m_label, 1);
    labelRow->addWidget(m_arrows[1]);
    column->addLayout(labelRow);

    auto* buttonRow = new QHBoxLayout;
    buttonRow->setSpacing(4);
    for (int order = 0; order <= 8; ++order) {
        auto* button = dialogButton(QString::number(order), this);
        button->setMinimumWidth(0);
        button->setFixedSize(kButtonSize, kButtonSize);
        button->setCursor(Qt::PointingHandCursor);
        button->setAutoDefault(false);
        connect(button, &QPushButton::clicked, this, [this, order] { choose(order); });
        m_buttons[std::size_t(order)] = button;
        buttonRow->addWidget(button);
    }
    column->addLayout(buttonRow);

    relabel();
    connect(&LanguageNotifier::instance(), &LanguageNotifier::languageChanged, this, &TFormZakaz::relabel);
}

void TFormZakaz::relabel() {
    setWindowTitle(Phrase(kPhraseCaption));
    m_label->setText(Phrase(kPhraseLabel));
    // The row of buttons or the label decides the width; the dialog has that one size, which a window
    // manager cannot change.
    setFixedSize(layout()->sizeHint().width(), kClientHeight);
}

void TFormZakaz::showEvent(QShowEvent* event) {
    // Only 0 up to the cards dealt can be chosen; 7 and 8 never in this game.
    const int most = m_dealNo >= 1 && m_dealNo <= kDealsPerGame ? cardsInDeal(m_dealNo) : 0;
    for (int order = 0; order <= 8; ++order)
        m_buttons[std::size_t(order)]->setEnabled(order <= most);
    if (parentWidget())
        move(parentWidget()->geometry().center() - rect().center());
    QDialog::showEvent(event);
}

void TFormZakaz::choose(int order) {
    if (m_reply != kOrderReplyPending)
        return;
    m_reply = order;
    emit orderChosen(order);
    accept();
}

void TFormZakaz::breakOff() {
    if (m_reply == kOrderReplyPending)
        m_reply = kOrderReplyBrokenOff;
    done(QDialog::Rejected);
}

void TFormZakaz::closeEvent(QCloseEvent* event) {
    if (m_reply == kOrderReplyPending)
        event->ignore();
    else
        QDialog::closeEvent(event);
}

void TFormZakaz::reject() {
    if (m_reply != kOrderReplyPending)
        QDialog::reject();
}

} // namespace vexlar

#include "order_dialog.h"

#include "engine/deal.h"
#include "engine/table_state.h"
#include "i18n/phrase_rows.h"
#include "i18n/phrases.h"
#include "presentation/artwork/artwork.h"
#include "presentation/dialog_buttons.h"

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>
#include <cmath>

namespace vexlar {
namespace {

constexpr int kClientHeight = 85;
constexpr int kButtonSize = 34;
constexpr QSize kArrowBox{24, 32}; // the arrow's 24 x 24 picture and room to move
constexpr int kArrowSide = 24;

// A title bar without border icons: no close, no minimise, no maximise; and a frame that cannot be resized.
constexpr Qt::WindowFlags kWindowFlags =
    Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::MSWindowsFixedSizeDialogHint;

} // namespace

QImage TFormZakaz::arrowPicture(bool up, bool newButtons, int frame) {
    frame = ((frame % kArrowFrames) + kArrowFrames) % kArrowFrames;
    const double phase = 2 * M_PI * frame / kArrowFrames;
    QImage image(kArrowBox, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    const QImage arrow = artwork::picture(up ? u"ArrowYUp" : u"ArrowBDown", QSize(kArrowSide, kArrowSide));
    QPainter p(&image);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    const int room = kArrowBox.height() - kArrowSide;
    if (!newButtons) {
        // Classic: the arrow travels the way it points and springs back, a little further each frame.
        const int step = frame * room / (kArrowFrames - 1);
        p.drawImage(0, up ? room - step : step, arrow);
    } else {
        // New look: the arrow stands in the middle and pulses, swelling and fading with the beat.
        const double beat = (1 - std::cos(phase)) / 2;
        const double side = kArrowSide * (0.75 + 0.25 * beat);
        p.setOpacity(0.55 + 0.45 * beat);
        p.drawImage(QRectF((kArrowBox.width() - side) / 2, (kArrowBox.height() - side) / 2, side, side),
                    arrow);
    }
    p.end();
    return image;
}

TFormZakaz::TFormZakaz(int dealNo, QWidget* parent, bool newButtons)
    : QDialog(parent, kWindowFlags)
    , m_dealNo(dealNo)
    , m_reply(kOrderReplyPending)
    , m_newButtons(newButtons) {
    setModal(true);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(8, 6, 8, 6);

    // The label between two arrows: up in the rising half of the game, down in the falling half.
    auto* labelRow = new QHBoxLayout;
    for (QLabel*& a : m_arrows) {
        a = new QLabel(this);
        a->setFixedSize(kArrowBox);
    }
    m_arrowTimer.setInterval(kArrowFrameMs);
    connect(&m_arrowTimer, &QTimer::timeout, this, &TFormZakaz::arrowTick);
    arrowTick();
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
        button->setNata(newButtons);
        connect(button, &QPushButton::clicked, this, [this, order] { choose(order); });
        m_buttons[std::size_t(order)] = button;
        buttonRow->addWidget(button);
    }
    column->addLayout(buttonRow);

    relabel();
    connect(&LanguageNotifier::instance(), &LanguageNotifier::languageChanged, this, &TFormZakaz::relabel);
}

void TFormZakaz::relabel() {
    setWindowTitle(Phrase(phrase_row::orderCaption));
    m_label->setText(Phrase(phrase_row::orderNumberOfTricks));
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
    m_arrowFrame = 0;
    arrowTick();
    m_arrowTimer.start();
    QDialog::showEvent(event);
}

void TFormZakaz::arrowTick() {
    const QPixmap frame = QPixmap::fromImage(arrowPicture(m_dealNo <= 8, m_newButtons, m_arrowFrame));
    for (QLabel* a : m_arrows)
        a->setPixmap(frame);
    m_arrowFrame = (m_arrowFrame + 1) % kArrowFrames;
}

void TFormZakaz::stopArrows() {
    m_arrowTimer.stop();
}

void TFormZakaz::choose(int order) {
    if (m_reply != kOrderReplyPending)
        return;
    m_reply = order;
    stopArrows();
    emit orderChosen(order);
    accept();
}

void TFormZakaz::breakOff() {
    if (m_reply == kOrderReplyPending)
        m_reply = kOrderReplyBrokenOff;
    stopArrows();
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

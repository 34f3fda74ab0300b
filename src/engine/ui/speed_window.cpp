/*
 * Dialog for choosing how fast the cards fly: a slider from 1 to 6 with its numbers below it, and
 * an OK button. Each move of the slider is passed on at once through speedChanged, and speed()
 * reads the current value. The title and text are set again whenever the language changes.
 */
#include "speed_window.h"

#include "i18n/phrases.h"
#include "presentation/dialog_buttons.h"
#include "presentation/side_window.h"

#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QSlider>
#include <QVBoxLayout>

namespace vexlar {
namespace {

constexpr int kPhraseCaption = 298; // "Speed"
constexpr int kPhraseText = 300;    // "Select a flight speed of cards:"
constexpr int kSlowest = 1;
constexpr int kFastest = 6;

} // namespace

TFormSpeed::TFormSpeed(int speed, QWidget* parent)
    : QDialog(parent) {
    auto* column = new QVBoxLayout(this);
    m_text = new QLabel(this);
    column->addWidget(m_text);

    // The slider with the numbers 1 to 6 under its marks.
    auto* scale = new QGridLayout;
    m_slider = new QSlider(Qt::Horizontal, this);
    m_slider->setObjectName(QStringLiteral("TrackBar1"));
    // Page steps and ticks of 1 make every position a whole speed.
    m_slider->setRange(kSlowest, kFastest);
    m_slider->setPageStep(1);
    m_slider->setTickPosition(QSlider::TicksBelow);
    m_slider->setTickInterval(1);
    // A stored speed outside 1..6 is clamped before it is shown.
    m_slider->setValue(std::clamp(speed, kSlowest, kFastest));
    // The slider spans all six columns of the grid, so each number lines up under its own tick.
    scale->addWidget(m_slider, 0, 0, 1, kFastest);
    for (int k = kSlowest; k <= kFastest; ++k) {
        auto* mark = new QLabel(QString::number(k), this);
        mark->setAlignment(k == kSlowest ? Qt::AlignLeft : k == kFastest ? Qt::AlignRight : Qt::AlignHCenter);
        scale->addWidget(mark, 1, k - 1);
    }
    column->addLayout(scale);
    // Listeners hear each change before OK is pressed.
    connect(m_slider, &QSlider::valueChanged, this, &TFormSpeed::speedChanged);

    addOkButton(this, column);
    setMinimumWidth(280);
    // The layout fixes the dialog at its size hint, which is at least 280 wide.
    layout()->setSizeConstraint(QLayout::SetFixedSize);

    relabel();
    connect(&LanguageNotifier::instance(), &LanguageNotifier::languageChanged, this, &TFormSpeed::relabel);
    SideWindowDecor::dress(this, {QStringLiteral("Speed"), {}, 5});
}

int TFormSpeed::speed() const {
    return m_slider->value();
}

void TFormSpeed::relabel() {
    setWindowTitle(Phrase(kPhraseCaption));
    m_text->setText(Phrase(kPhraseText));
}

} // namespace vexlar

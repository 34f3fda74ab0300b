/*
 * Builds the flight-speed window: a text line, a NumberedSlider limited to 1..6 with a tick at
 * every step and its number painted under it, and an Ok button. Every slider move is passed
 * straight out through speedChanged, so the caller sees the new speed before the window closes.
 * speed() reads the slider's current value, and relabel resets the title and text when the
 * language changes.
 */
#include "speed_window.h"

#include "i18n/phrase_rows.h"
#include "i18n/phrases.h"
#include "presentation/dialog_buttons.h"
#include "presentation/side_window.h"

#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QSlider>
#include <QStyle>
#include <QStyleOptionSlider>
#include <QVBoxLayout>
#include <algorithm>

namespace vexlar {
namespace {

constexpr int kSlowest = 1;
constexpr int kFastest = 6;
constexpr int kNumberGap = 2; // between the tick marks and the numbers under them

// A slider with its values written under its tick marks, each number centred on its own mark (where the
// handle's middle stands at that value), so the numbers line up with the marks in every style and width.
class NumberedSlider : public QSlider {
public:
    explicit NumberedSlider(QWidget* parent)
        : QSlider(Qt::Horizontal, parent) {}

    // Both hints add the band for the numbers (gap plus one text line), so a layout never squeezes
    // the numbers off the bottom.
    QSize sizeHint() const override { return QSlider::sizeHint() + QSize(0, numbersHeight()); }
    QSize minimumSizeHint() const override { return QSlider::minimumSizeHint() + QSize(0, numbersHeight()); }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        QStyleOptionSlider option;
        initStyleOption(&option);
        // The style draws groove, handle and ticks only in the upper part; the band left below is
        // painted by hand with the numbers.
        option.rect.setHeight(height() - numbersHeight());
        option.subControls = QStyle::SC_SliderGroove | QStyle::SC_SliderHandle | QStyle::SC_SliderTickmarks;
        style()->drawComplexControl(QStyle::CC_Slider, &option, &painter, this);

        const QFontMetrics metrics(font());
        const QRect band(0, option.rect.bottom() + 1 + kNumberGap, width(), metrics.height());
        painter.setPen(
            palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::WindowText));
        // For each value the option is moved to that value and the style is asked where the handle
        // would stand; the handle's centre x is the tick's position. max(1, ...) keeps the loop
        // moving if the tick interval is 0.
        for (int value = minimum(); value <= maximum(); value += std::max(1, tickInterval())) {
            option.sliderPosition = value;
            option.sliderValue = value;
            const int mark = style()
                                 ->subControlRect(QStyle::CC_Slider, &option, QStyle::SC_SliderHandle, this)
                                 .center()
                                 .x();
            const QString number = QString::number(value);
            const int w = metrics.horizontalAdvance(number);
            // Clamping keeps the end numbers inside the widget: width 280, a number 8 wide and a
            // mark at x 3 give left = clamp(-1, 0, 272) = 0.
            const int left = std::clamp(mark - w / 2, 0, width() - w);
            painter.drawText(QRect(left, band.top(), w, band.height()), Qt::AlignCenter, number);
        }
    }

private:
    int numbersHeight() const { return kNumberGap + fontMetrics().height(); }
};

} // namespace

TFormSpeed::TFormSpeed(int speed, QWidget* parent)
    : QDialog(parent) {
    auto* column = new QVBoxLayout(this);
    m_text = new QLabel(this);
    column->addWidget(m_text);

    // The slider with the numbers 1 to 6 under its marks.
    m_slider = new NumberedSlider(this);
    m_slider->setObjectName(QStringLiteral("TrackBar1"));
    m_slider->setRange(kSlowest, kFastest);
    m_slider->setPageStep(1);
    m_slider->setTickPosition(QSlider::TicksBelow);
    m_slider->setTickInterval(1);
    // An out-of-range speed is pulled to the nearest end (0 becomes 1, 9 becomes 6). The value is
    // set before the connection below, so construction emits no speedChanged.
    m_slider->setValue(std::clamp(speed, kSlowest, kFastest));
    column->addWidget(m_slider);
    connect(m_slider, &QSlider::valueChanged, this, &TFormSpeed::speedChanged);

    addOkButton(this, column);
    setMinimumWidth(280);
    // The layout fixes the window to its size hint, so it cannot be resized.
    layout()->setSizeConstraint(QLayout::SetFixedSize);

    relabel();
    connect(&LanguageNotifier::instance(), &LanguageNotifier::languageChanged, this, &TFormSpeed::relabel);
    SideWindowDecor::dress(this, {QStringLiteral("Speed"), {}, 5});
}

int TFormSpeed::speed() const {
    return m_slider->value();
}

void TFormSpeed::relabel() {
    setWindowTitle(Phrase(phrase_row::speed));
    m_text->setText(Phrase(phrase_row::selectFlightSpeed));
}

} // namespace vexlar

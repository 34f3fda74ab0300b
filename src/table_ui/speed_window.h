#pragma once
// The flight-speed window: a slider from 1 (slow) to 6 (fast) for the cards that fly across the table. The
// speed changes as the slider moves; Ok closes the window.

#include <QDialog>

class QLabel;
class QSlider;

namespace vexlar {

class TFormSpeed : public QDialog {
    Q_OBJECT
public:
    explicit TFormSpeed(int speed, QWidget* parent = nullptr);
    int speed() const;
    QSlider* slider() const { return m_slider; }

signals:
    void speedChanged(int speed);

private:
    void relabel();

    QLabel* m_text = nullptr;
    QSlider* m_slider = nullptr;
};

} // namespace vexlar

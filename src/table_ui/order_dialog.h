#pragma once
// The order dialog: before a deal is played the person orders how many tricks he will take.
//
// Nine buttons 0 to 8 stand in one row; only 0 up to the number of cards dealt can be pressed. The dialog
// cannot be dismissed without a choice. It does not block: the window opens it, and its answer goes to
// Engine::orderChosen when the person clicks.
//
// Two arrows beside the label move while the dialog is open: up in deals 1 to 8, down in 9 to 16. The
// buttons wear the classic or the "new buttons" look; each look has its own arrow animation (the classic
// arrows rise or sink, the new ones pulse).

#include <QDialog>
#include <QImage>
#include <QTimer>
#include <array>

class QLabel;
class QPushButton;

namespace vexlar {

class TFormZakaz : public QDialog {
    Q_OBJECT

public:
    explicit TFormZakaz(int dealNo, QWidget* parent = nullptr, bool newButtons = false);

    // 0..8 once chosen; 10 while no choice has been made; 9 when the game broke off while it was open.
    int orderReply() const { return m_reply; }
    QPushButton* orderButton(int order) const { return m_buttons[std::size_t(order)]; }

    // The arrows' animation: running while the dialog is open, and the frame it shows now.
    bool arrowsRunning() const { return m_arrowTimer.isActive(); }
    int arrowFrame() const { return m_arrowFrame; }
    // Frame `frame` of the arrow animation, for an upward or downward arrow in the classic or new look.
    static QImage arrowPicture(bool up, bool newButtons, int frame);
    static constexpr int kArrowFrames = 12;
    static constexpr int kArrowFrameMs = 70;

    // A LAN game broke off while the dialog was open: close it without a choice that could be scored.
    void breakOff();

signals:
    void orderChosen(int order);

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void reject() override; // Esc: refused like closing

private:
    void choose(int order);
    void relabel();
    void arrowTick();
    void stopArrows();

    int m_dealNo;
    int m_reply;
    bool m_newButtons;
    QTimer m_arrowTimer;
    int m_arrowFrame = 0;
    QLabel* m_label = nullptr;
    std::array<QLabel*, 2> m_arrows{};
    std::array<QPushButton*, 9> m_buttons{};
};

} // namespace vexlar

#pragma once
// The order dialog: before a deal is played the person orders how many tricks he will take.
//
// Nine buttons 0 to 8 stand in one row; only 0 up to the number of cards dealt can be pressed. The dialog
// cannot be dismissed without a choice. It does not block: the window opens it, and its answer goes to
// Engine::orderChosen when the person clicks.

#include <QDialog>
#include <array>

class QLabel;
class QPushButton;

namespace vexlar {

class TFormZakaz : public QDialog {
    Q_OBJECT

public:
    explicit TFormZakaz(int dealNo, QWidget* parent = nullptr);

    // 0..8 once chosen; 10 while no choice has been made; 9 when the game broke off while it was open.
    int orderReply() const { return m_reply; }
    QPushButton* orderButton(int order) const { return m_buttons[std::size_t(order)]; }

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

    int m_dealNo;
    int m_reply;
    QLabel* m_label = nullptr;
    std::array<QLabel*, 2> m_arrows{};
    std::array<QPushButton*, 9> m_buttons{};
};

} // namespace vexlar

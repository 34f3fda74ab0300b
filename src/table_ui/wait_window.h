#pragma once
// The wait window of a LAN game: the host waits here for the others to join, a client for its seat.
//
// The host's status line says it expects the other players; each player who joins gets a line of his own
// and makes Ok available (Ok starts the game with the players there). A client's line says it expects the
// game; while its join has not been answered, a one-second check tells that no game can be reached. The
// window closes by itself with the start result when the client gets its seat. Cancel gives up.

#include <QDialog>
#include <QTimer>
#include <array>

class QLabel;
class QPushButton;

namespace vexlar {

class TFormWait : public QDialog {
    Q_OBJECT
public:
    TFormWait(bool host, QWidget* parent = nullptr);

    // The host: a client joined; `clients` counts them now (1 to 3).
    void playerJoined(int clients);
    // A client: the host's game answered (or failed to, when `failed`).
    void setJoinFailed(bool failed);

    QString statusText() const;
    bool isLineShown(int player) const; // players 2..4
    QPushButton* okButton() const { return m_ok; }
    QPushButton* cancelButton() const { return m_cancel; }
    // One tick of the one-second check, as the timer gives it.
    void tick();

private:
    void relabel();

    bool m_host;
    bool m_joinFailed;
    int m_statusRow;
    QLabel* m_status = nullptr;
    std::array<QLabel*, 3> m_joined{}; // players 2, 3 and 4
    QPushButton* m_ok = nullptr;
    QPushButton* m_cancel = nullptr;
    QTimer m_timer;
};

} // namespace vexlar

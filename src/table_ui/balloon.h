#pragma once
// The balloon hint: a small pale-yellow note with a bold title and a few lines of text, whose pointed tail
// points at the thing it explains. The table shows one over the deal panel while the mouse rests on it.
//
// The balloon is its own frameless top-level window that never takes the focus or the mouse. It prefers to
// stand above its anchor, stretching to the right; near the edges of the screen it moves below the anchor or
// to the left, and its tail still ends on the anchor. hide() closes it.

#include <QStringList>
#include <QWidget>

class QPainterPath;

namespace vexlar {

// What the deal-panel balloon says: "Current game", the games played, the game of the 30-game series and,
// in a LAN or club-account game, the game of the session.
struct BalloonText {
    QString title;
    QStringList lines;

    friend bool operator==(const BalloonText&, const BalloonText&) = default;
};

// `sessionGames` is the number of games chosen for the session, 0 when the game is not a LAN or club game.
BalloonText dealPanelBalloon(int gamesPlayed, int sessionGames);

class Balloon : public QWidget {
    Q_OBJECT

public:
    explicit Balloon(QWidget* parent = nullptr);

    void showAt(QPoint globalAnchor, const QString& title, const QStringList& lines);

    QString title() const { return m_title; }
    QStringList lines() const { return m_lines; }
    // The end of the tail, in global coordinates: the anchor it was shown at.
    QPoint tailTip() const;
    // True when the balloon stands below its anchor (too little room above it).
    bool isBelowAnchor() const { return m_below; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QPainterPath outline() const;
    QRectF bodyRect() const;

    QString m_title;
    QStringList m_lines;
    QPoint m_tip;         // the tail's end, in the balloon's coordinates
    bool m_below = false; // the tail points up
};

} // namespace vexlar

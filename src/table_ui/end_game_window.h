#pragma once
// The end-of-series window: shown when a game completes a series of 30 games, with the series result and
// the place it reached in the top ten of the player file.
//
// Place 1 to 10 is a place in the top ten; 0 means the result did not reach it. Four lines of text say how
// it went, and a picture painted here celebrates or consoles: a medal with the place number that swings in
// on its ribbon (once), or a small rain cloud whose rain keeps falling. The window plays no sound; the
// caller plays soundFor(place) when it opens the window.

#include <QDialog>
#include <QTimer>
#include <array>

class QLabel;

namespace vexlar {

// The picture of the window. It animates while shown, one frame per timer tick; advance() steps it by hand.
class EndGamePicture : public QWidget {
    Q_OBJECT

public:
    static constexpr int kFrameMs = 30;
    static constexpr int kMedalFrames = 100; // the medal's swing and sparkles, played once
    static constexpr int kRainFrames = 44;   // one round of the falling rain, repeated

    explicit EndGamePicture(int place, QWidget* parent = nullptr);

    bool showsMedal() const { return m_place >= 1 && m_place <= 10; }
    // The rain repeats without end; the medal stops on its last frame.
    bool repeats() const { return !showsMedal(); }
    int frame() const { return m_frame; }
    bool isFinished() const { return !repeats() && m_frame >= kMedalFrames; }
    bool isAnimating() const { return m_timer.isActive(); }

    void restart();
    void advance();

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    int m_place;
    int m_frame = 0;
    QTimer m_timer;
};

class TFormEndGame : public QDialog {
    Q_OBJECT

public:
    static constexpr int kLines = 4;

    // `place` 0 (not in the top ten) or 1..10; `result` the score of the series; `lanGame` for a series of
    // LAN games, whose best player earns another title.
    TFormEndGame(int place, int result, bool lanGame, QWidget* parent = nullptr);

    // The sound of the window: "WFiBest" for place 1, "WFiGood" for 2 to 10, "WFiBads" otherwise.
    static const char* soundFor(int place);

    // The four lines as shown.
    QString lineText(int line) const;
    EndGamePicture* picture() const { return m_picture; }

private:
    void relabel();

    int m_place;
    int m_result;
    bool m_lanGame;
    EndGamePicture* m_picture = nullptr;
    std::array<QLabel*, kLines> m_lines{};
};

} // namespace vexlar

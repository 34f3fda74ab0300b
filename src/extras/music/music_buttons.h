#pragma once
// The music player's three buttons at the lower-left corner of a window: play or pause, the next track, and
// the volume (a left click raises it a step, a right click or the wheel turned down lowers it). They stay out
// of sight until the pointer comes over their place, and keep to that corner when the window changes size.

#include <QWidget>

namespace vexlar::music {

class MusicPlayer;

class MusicButtons : public QWidget {
    Q_OBJECT

public:
    static constexpr int kSide = 61;
    static constexpr int kLeft = 10;
    static constexpr int kStride = 65;     // from one button's left edge to the next one's
    static constexpr int kFromBottom = 70; // the buttons' top is this far above the window's bottom

    MusicButtons(MusicPlayer& player, QWidget* window);

    enum class Button { None, PlayPause, Next, Volume };
    Button buttonAt(QPoint point) const;
    // The picture a button shows now ("MP_Play", "MP_Pause", "MP_Next", "MP_Volume").
    QString pictureOf(Button button) const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;

private:
    void place();
    void follow();

    MusicPlayer& m_player;
};

} // namespace vexlar::music

#pragma once
// The touch animation: when the person clicks a button or a card, a ripple of 30 frames of 100 x 100 (the
// strip "GTouch" of the window-graphics pack) plays centred on the mouse pointer, 12 ms a frame, over
// whatever lies there, and goes. Without the pack nothing happens.
//
// The ripple is drawn in a small frameless window of its own that lets the mouse through and never takes
// the focus, so it can stand over any window of the program and leaves nothing behind.

#include "presentation/packs/pack_locator.h"

#include <QImage>
#include <QObject>
#include <QPointer>
#include <QTimer>

class QLabel;
class QWidget;

namespace vexlar {

class TouchAnimation : public QObject {
    Q_OBJECT
public:
    explicit TouchAnimation(QObject* parent = nullptr);
    ~TouchAnimation() override;

    // Loads the strip from the window-graphics pack. False (and no animation) when the pack or the strip is
    // missing.
    bool load(const packs::PackLocator& packs);
    bool isLoaded() const { return m_frames > 0; }

    // Plays the ripple centred on `globalPosition`; a ripple still playing starts again there.
    void play(QPoint globalPosition);

    bool isPlaying() const { return m_timer.isActive(); }
    int frame() const { return m_frame; } // 0-based: the frame shown now, or shown last
    QWidget* surface() const;

    static constexpr int kFrameMs = 12;

private:
    void tick();
    void showFrame();

    QImage m_strip;
    int m_frames = 0;
    int m_frame = 0;
    QTimer m_timer;
    QLabel* m_surface = nullptr;
};

} // namespace vexlar

/*
 * Plays a frame strip as a short ripple at the pointer. load reads the strip from the pack and
 * caps its frame count. play creates a frameless label on first use, centres it, shows frame 0 and
 * starts the timer. Each timeout then advances one frame and, after the last, stops the timer and
 * hides the label. The label has no parent, so the destructor deletes it. play does nothing until
 * a load has found frames.
 */
#include "touch_animation.h"

#include "presentation/packs/packs.h"

#include <QLabel>

namespace vexlar {

TouchAnimation::TouchAnimation(QObject* parent)
    : QObject(parent) {
    m_timer.setInterval(kFrameMs);
    connect(&m_timer, &QTimer::timeout, this, &TouchAnimation::tick);
}

TouchAnimation::~TouchAnimation() {
    delete m_surface;
}

bool TouchAnimation::load(const packs::PackLocator& packs) {
    QImage strip;
    const bool ok = packs::LoadPngFromPack(packs, QString::fromLatin1(packs::kTouchStrip),
                                           packs::packFileName(packs::Pack::WindowGraphics), strip);
    // A failed load leaves an empty strip, so the frame count below comes out as zero and play
    // stays silent.
    m_strip = ok ? strip : QImage();
    // A strip with fewer frames plays what it has; one with more plays the first 30.
    m_frames = std::min(packs::stripFrameCount(m_strip, packs::kTouchFrameSize), packs::kTouchFrames);
    return m_frames > 0;
}

QWidget* TouchAnimation::surface() const {
    return m_surface;
}

void TouchAnimation::play(QPoint globalPosition) {
    if (m_frames <= 0)
        return;
    if (!m_surface) {
        m_surface = new QLabel(nullptr, Qt::ToolTip | Qt::FramelessWindowHint | Qt::WindowDoesNotAcceptFocus);
        m_surface->setObjectName(QStringLiteral("GTouch"));
        m_surface->setAttribute(Qt::WA_TranslucentBackground);
        m_surface->setAttribute(Qt::WA_TransparentForMouseEvents);
        m_surface->setAttribute(Qt::WA_ShowWithoutActivating);
        m_surface->setFixedSize(packs::kTouchFrameSize, packs::kTouchFrameSize);
    }
    const int half = packs::kTouchFrameSize / 2;
    // The label's top-left corner goes half a frame up and left, so its centre is the pointer.
    m_surface->move(globalPosition - QPoint(half, half));
    // Restarting from frame 0 lets a ripple that is still playing begin again at the new point.
    m_frame = 0;
    showFrame();
    m_surface->show();
    m_surface->raise();
    m_timer.start();
}

void TouchAnimation::tick() {
    // The last frame stays on screen for one full interval before the label is hidden.
    if (m_frame + 1 >= m_frames) {
        m_timer.stop();
        if (m_surface)
            m_surface->hide();
        return;
    }
    ++m_frame;
    showFrame();
}

void TouchAnimation::showFrame() {
    const int size = packs::kTouchFrameSize;
    // Frame k is the square at x = k x size. With frames of 100, frame 3 is cut from x 300.
    m_surface->setPixmap(QPixmap::fromImage(m_strip.copy(m_frame * size, 0, size, size)));
}

} // namespace vexlar

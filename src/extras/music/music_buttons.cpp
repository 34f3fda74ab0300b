#include "extras/music/music_buttons.h"

#include "extras/music/music_player.h"
#include "presentation/artwork/artwork.h"

#include <QEnterEvent>
#include <QEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QWheelEvent>
#include <array>

namespace vexlar::music {

MusicButtons::MusicButtons(MusicPlayer& player, QWidget* window)
    : QWidget(window)
    , m_player(player) {
    setObjectName(QStringLiteral("MusicButtons"));
    setAttribute(Qt::WA_Hover);
    resize(2 * kStride + kSide, kSide);
    window->installEventFilter(this);
    connect(&m_player, &MusicPlayer::changed, this, &MusicButtons::follow);
    place();
    follow();
}

MusicButtons::Button MusicButtons::buttonAt(QPoint point) const {
    if (point.y() < 0 || point.y() >= kSide || point.x() < 0)
        return Button::None;
    const int index = point.x() / kStride;
    if (index > 2 || point.x() - index * kStride >= kSide)
        return Button::None;
    return std::array{Button::PlayPause, Button::Next, Button::Volume}[std::size_t(index)];
}

QString MusicButtons::pictureOf(Button button) const {
    switch (button) {
    case Button::PlayPause:
        // The picture says what a click does: pause what plays, play what is paused.
        return m_player.isPlaying() ? QStringLiteral("MP_Pause") : QStringLiteral("MP_Play");
    case Button::Next:
        return QStringLiteral("MP_Next");
    case Button::Volume:
        return QStringLiteral("MP_Volume");
    case Button::None:
        break;
    }
    return {};
}

bool MusicButtons::eventFilter(QObject* watched, QEvent* event) {
    if (watched == parent() && event->type() == QEvent::Resize)
        place();
    return QWidget::eventFilter(watched, event);
}

void MusicButtons::paintEvent(QPaintEvent*) {
    if (!underMouse())
        return;
    QPainter p(this);
    for (int i = 0; i < 3; ++i) {
        const QString name = pictureOf(buttonAt({i * kStride, 0}));
        p.drawImage(QPoint(i * kStride, 0), artwork::picture(name, {kSide, kSide}));
    }
}

void MusicButtons::enterEvent(QEnterEvent*) {
    update();
}

void MusicButtons::leaveEvent(QEvent*) {
    update();
}

void MusicButtons::mousePressEvent(QMouseEvent* event) {
    switch (buttonAt(event->position().toPoint())) {
    case Button::PlayPause:
        m_player.togglePause();
        break;
    case Button::Next:
        m_player.next();
        break;
    case Button::Volume:
        m_player.changeVolume(event->button() == Qt::RightButton ? -1 : 1);
        break;
    case Button::None:
        event->ignore();
        return;
    }
    update();
}

void MusicButtons::wheelEvent(QWheelEvent* event) {
    if (buttonAt(event->position().toPoint()) != Button::Volume || event->angleDelta().y() == 0) {
        event->ignore();
        return;
    }
    m_player.changeVolume(event->angleDelta().y() > 0 ? 1 : -1);
}

void MusicButtons::place() {
    const auto* window = parentWidget();
    move(kLeft, window->height() - kFromBottom);
}

void MusicButtons::follow() {
    setToolTip(m_player.hint());
    update();
}

} // namespace vexlar::music

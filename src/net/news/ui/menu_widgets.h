#pragma once
// The main menu's live-news widgets: the service dial ImClock2 and the two sirens, "GSirenaB" for unread
// news and "GSirenaR" for an unseen chat message. Each carries its hint as a tool tip; a siren turns while it
// is shown and reports a click.

#include "net/news/service_dial.h"

#include <QTimer>
#include <QWidget>

namespace vexlar::news {

inline constexpr QSize kDialSize{115, 64};

// Paints the dial's face: the background "GClockBG", the value in clock digits (letters in the same amber),
// the mode's label and icon.
void paintServiceDial(QPainter& p, QPoint at, const ServiceDial& dial);

class ServiceDialView : public QWidget {
    Q_OBJECT
public:
    ServiceDialView(ServiceDial& dial, QWidget* parent);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    ServiceDial& m_dial;
};

class NewsSiren : public QWidget {
    Q_OBJECT
public:
    // `red`: the chat's siren; otherwise the news'.
    NewsSiren(bool red, QWidget* parent);
    bool red() const { return m_red; }
    // Shows the siren turning, or hides it.
    void setRunning(bool on);
    int frame() const { return m_frame; }

signals:
    void clicked();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    bool m_red;
    int m_frame = 0;
    QTimer m_turn;
};

} // namespace vexlar::news

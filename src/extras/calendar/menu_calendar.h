#pragma once
// The calendar on the main menu: two small images on the window, ImCalL with the date tile and ImCalR where
// the year tile and the day's holidays take turns, each turn ten seconds long (the timer TimerCal). Each
// image carries the hint of the tile it shows.
//
// The window shows the calendar with the menu and hides it when the menu goes. The tiles are built when the
// calendar is shown, again when the language changes, and again when the date changes under a running menu
// (at midnight, within one turn). Without the calendar pack both images stay hidden and the timer stopped.

#include "extras/calendar/calendar_tiles.h"
#include "presentation/packs/pack_locator.h"

#include <QDateTime>
#include <QObject>
#include <QRect>
#include <QTimer>
#include <functional>

class QLabel;
class QWidget;

namespace vexlar::calendar {

// The length of one turn of the images.
inline constexpr int kCalendarTurnMs = 10000;

class MenuCalendar : public QObject {
    Q_OBJECT
public:
    using Clock = std::function<QDateTime()>;

    // The images become children of `window`, hidden.
    MenuCalendar(QWidget* window, packs::PackLocator packs);

    // Builds today's tiles over `background` (the window's background picture, at the window's size) and
    // shows them at `left` and `right`. False when the calendar pack is missing.
    bool show(QRect left, QRect right, const QImage& background, const QString& fontFamily);
    void hide();

    bool isShown() const { return m_shown; }
    QLabel* leftImage() const { return m_left; }
    QLabel* rightImage() const { return m_right; }
    const CalendarBuild& tiles() const { return m_build; }
    int rightTile() const { return m_rightTile; } // 2..count: the tile ImCalR shows
    QTimer& timer() { return m_timer; }

    // Where the time of day comes from; the machine's clock unless a test sets another.
    void setClock(Clock clock) { m_clock = std::move(clock); }

    // One turn: rebuilds when the date has changed, then shows the next tile on the right, from the last one
    // back to tile 2.
    void TimerCalTimer();

private:
    bool build();
    void showRightTile(int tile);

    packs::PackLocator m_packs;
    QLabel* m_left = nullptr;
    QLabel* m_right = nullptr;
    QTimer m_timer;
    Clock m_clock;
    bool m_shown = false;
    QImage m_background;
    QString m_fontFamily;
    QDate m_builtFor;
    CalendarBuild m_build;
    int m_rightTile = 2;
};

} // namespace vexlar::calendar

#include "menu_calendar.h"

#include "catalogue/calendar_names.h"
#include "i18n/phrases.h"

#include <QLabel>
#include <QPixmap>

namespace vexlar::calendar {

MenuCalendar::MenuCalendar(QWidget* window, packs::PackLocator packs)
    : QObject(window)
    , m_packs(std::move(packs))
    , m_left(new QLabel(window))
    , m_right(new QLabel(window))
    , m_clock([] { return QDateTime::currentDateTime(); }) {
    m_left->setObjectName(QStringLiteral("ImCalL"));
    m_right->setObjectName(QStringLiteral("ImCalR"));
    for (QLabel* image : {m_left, m_right}) {
        image->setFixedSize(kTileSize);
        image->hide();
    }
    m_timer.setObjectName(QStringLiteral("TimerCal"));
    m_timer.setInterval(kCalendarTurnMs);
    connect(&m_timer, &QTimer::timeout, this, &MenuCalendar::TimerCalTimer);
    // The hints and the month name follow the language at once.
    connect(&LanguageNotifier::instance(), &LanguageNotifier::languageChanged, this, [this] {
        if (m_shown)
            build();
    });
}

bool MenuCalendar::show(QRect left, QRect right, const QImage& background, const QString& fontFamily) {
    m_left->move(left.topLeft());
    m_right->move(right.topLeft());
    m_background = background;
    m_fontFamily = fontFamily;
    m_shown = true;
    return build();
}

void MenuCalendar::hide() {
    m_shown = false;
    m_timer.stop();
    m_left->hide();
    m_right->hide();
}

bool MenuCalendar::build() {
    m_builtFor = m_clock().date();
    const QRect under(QPoint(), kTileSize);
    m_build = BuildCalendar(m_packs, m_builtFor, Language(), CalendarFonts{m_fontFamily},
                            m_background.copy(under.translated(m_left->pos())),
                            m_background.copy(under.translated(m_right->pos())));
    if (!m_build.ok) {
        hide();
        return false;
    }
    m_left->setPixmap(QPixmap::fromImage(m_build.tiles[0].image));
    m_left->setToolTip(m_build.tiles[0].hint);
    showRightTile(2);
    m_left->show();
    m_right->show();
    m_timer.start();
    return true;
}

void MenuCalendar::showRightTile(int tile) {
    m_rightTile = tile;
    const CalendarTile& shown = m_build.tiles[std::size_t(tile - 1)];
    m_right->setPixmap(QPixmap::fromImage(shown.image));
    m_right->setToolTip(shown.hint);
}

void MenuCalendar::TimerCalTimer() {
    if (!m_shown) {
        hide();
        return;
    }
    // Past midnight the tiles are those of the new day.
    if (m_clock().date() != m_builtFor) {
        build();
        return;
    }
    showRightTile(m_rightTile < m_build.count() ? m_rightTile + 1 : 2);
}

} // namespace vexlar::calendar

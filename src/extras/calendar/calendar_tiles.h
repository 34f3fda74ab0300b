#pragma once
// The calendar's tiles: small 60 x 100 pictures composed from the calendar pack for one day, each with its
// hint in the chosen language.
//
// Tile 1 is the date tile (the day number in red on Sundays and black otherwise, the month's name, the sign
// of the zodiac; hint: the sign's name), tile 2 the year tile (the animal; hint: the year's name), tiles 3
// and up the day's holidays in table order (hint: the holiday's name with its anniversary and set). Every
// tile is the pack's tile page drawn over the piece of the window's background it will stand on, so it
// blends with the window.

#include "extras/calendar/holidays.h"
#include "presentation/packs/pack_locator.h"

#include <QImage>
#include <QString>
#include <vector>

namespace vexlar::calendar {

struct CalendarTile {
    QImage image; // kTileSize, opaque
    QString hint;
};

struct CalendarFonts {
    QString family;      // the font of the day number and the month name
    int dayPoints = 0;   // 0: 12 points
    int monthPoints = 0; // 0: 8 points, 7 for a month name longer than eight characters
};

struct CalendarBuild {
    bool ok = false;                 // false: the calendar pack is missing, and there are no tiles
    std::vector<CalendarTile> tiles; // 2 to 8 when ok
    int count() const { return int(tiles.size()); }
};

// Opens the calendar pack, composes every tile of `date` and releases the pack. `underLeft` is the piece of
// the window's background under the date tile, `underRight` the one under the tiles that take turns on the
// right; null pieces leave the tiles' free corners transparent black. A picture the pack lacks leaves its
// tile with the page alone.
CalendarBuild BuildCalendar(const packs::PackLocator& packs, QDate date, int language,
                            const CalendarFonts& fonts, const QImage& underLeft, const QImage& underRight);

} // namespace vexlar::calendar

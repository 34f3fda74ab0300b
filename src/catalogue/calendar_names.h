#pragma once
// The calendar pack and the tiles' geometry, in one place, so that the pack builder (tools/packbuilder) draws
// its pictures at the sizes the tiles place them at and the main menu keeps room for the tiles. QtCore only.
//
// The pack QivCalendar01.dll keeps PNG pictures (pack_names.h: "/QivCalendar01/png/<name>"):
//  - "R_BASE": the tile, a small tear-off calendar page; every tile is drawn on it;
//  - "R_01" .. "R_12": the signs of the zodiac, Aries to Pisces, small, under the date;
//  - "R_VOSKRIS" .. "R_VOSPIG0": the twelve animals of the Chinese years, Rat to Pig;
//  - the holiday pictures the holiday table names ("R_NEWYEAR", "R_PRAKRES", ...).
// The animals and the holiday pictures share one size and one place on the page.

#include "catalogue/catalogue.h"

#include <QPoint>
#include <QSize>
#include <array>

namespace vexlar::calendar {

using catalogue::kCalendarPackFile;

inline constexpr char kTileBase[] = "R_BASE";

// By sign 1..12 at [sign - 1].
inline constexpr std::array<const char*, 12> kZodiacPictures{"R_01", "R_02", "R_03", "R_04", "R_05", "R_06",
                                                             "R_07", "R_08", "R_09", "R_10", "R_11", "R_12"};

// By animal 0..11 (Rat, Ox, Tiger, Rabbit, Dragon, Snake, Horse, Goat, Monkey, Rooster, Dog, Pig).
inline constexpr std::array<const char*, 12> kAnimalPictures{
    "R_VOSKRIS", "R_VOSBULL", "R_VOSTIGR", "R_VOSRABB", "R_VOSDRAG", "R_VOSSNAK",
    "R_VOSHORS", "R_VOSKOZA", "R_VOSMONK", "R_VOSPETU", "R_VOSDOG0", "R_VOSPIG0"};

// A tile, and where its parts stand on it. Tiles keep this size in every window size.
inline constexpr QSize kTileSize{60, 100};
// The date tile: the day number written from y 22 and the month name from y 42, both centred across the
// tile, and the sign of the zodiac under them.
inline constexpr int kDayNumberTop = 22;
inline constexpr int kMonthNameTop = 42;
inline constexpr QPoint kZodiacAt{17, 65};
inline constexpr QSize kZodiacSize{26, 26};
// The year tile and the holiday tiles: one picture on the page, under the page's top band.
inline constexpr QPoint kPictureAt{3, 27};
inline constexpr QSize kPictureSize{54, 70};

// Font sizes in points when the caller leaves them to the tile (0).
inline constexpr int kDayNumberPoints = 12;
inline constexpr int kMonthNamePoints = 8;

} // namespace vexlar::calendar

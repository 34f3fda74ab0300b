#pragma once
// The main menu's geometry and the captions of its club list.
//
// The menu stands on the table's background: the big title at the top, the club title, the club list of
// five members with its header, the "New Player" button under it, and two columns of buttons on the sides.
// Rows are u = rnd(30 x CardScale) pixels high; horizontal places scale with ScaleX, vertical with ScaleY.

#include "geometry.h"

#include <QRect>
#include <QString>
#include <array>

class QFontMetrics;

namespace vexlar {

struct MenuLayout {
    int row = 30;    // u
    QRect title;     // the decorative picture ImTitle
    QRect caption;   // the product title ImCaption
    QRect clubTitle; // ImElite: the club or network club strip
    QRect clubHeader;
    std::array<QRect, 5> members;
    QRect newPlayer;
    QRect topTen;
    QRect history;
    QRect options;
    QRect mode;
    QRect exit;
    // The two animations at the sides, 160 x 200 in every window size.
    QRect animationLeft;
    QRect animationRight;
    // The calendar's two images, 60 x 100 in every window size: the date on the left, the animal of the year
    // and the day's holidays on the right, each beside the picture under the big title.
    QRect calendarLeft;
    QRect calendarRight;
    // The side pictures ImageSvLeft and ImageSvRight, 100 x 200 in every window size, in the upper corners.
    // They step outwards while the calendar's images stand beside the title.
    QRect sideLeft;
    QRect sideRight;
    // The clocks stand only in windows of 1290 x 850 and larger, each under a side picture: 7 pixels left
    // of it and half way down the room between it and the buttons below.
    bool clocksShown = false;
    QRect clock;
    QRect serviceDial;
};

MenuLayout menuLayout(const layout::Scale& scale, bool calendarShown = false);

inline constexpr QSize kSidePictureSize{100, 200};

// The club list's second column: 1 the games of the cycle and the cycle score, 2 the games and the rating.
enum class ClubColumn { Score = 1, Rating = 2 };

// The caption of a member button from a record line of the player file (its 59 characters, decoded; an
// unused line shows its "#" pattern). `fits` tells whether a caption is narrow enough (361 pixels in the
// "fixed" font at height 11); while it is not, the name loses characters from its end, down to five, and a
// name that lost more than blanks ends in "...".
QString clubCaption(const QString& recordLine, ClubColumn column, const QFontMetrics& metrics);
QString clubCaptionUnshortened(const QString& recordLine, ClubColumn column);

inline constexpr int kClubCaptionMaxWidth = 361;

} // namespace vexlar

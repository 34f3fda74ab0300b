#pragma once
// The main menu's geometry and the captions of its club list.
//
// The menu stands on the table's background: the big title at the top, the club title, the club list of
// five members with its header, the "New Player" button under it, and two columns of buttons on the sides.
// Rows are u = rnd(30 x CardScale) pixels high; horizontal places scale with ScaleX, vertical with ScaleY.

#include "presentation/geometry.h"

#include <QRect>
#include <QString>
#include <array>

class QColor;
class QFont;
class QFontMetrics;
class QPainter;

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

// The club list's header (phrase_row::clubHeaderScore or clubHeaderRating) as its three headings: the
// members, the games and the score or rating. The phrase spaces them out for a fixed-width Latin font; they
// are taken apart at the runs of blanks between them and each is put over its own column, so they line up in
// every language.
struct ClubHeadings {
    QString members;
    QString games;
    QString last;
};
ClubHeadings splitClubHeader(const QString& header);

// Where the columns of a member caption stand when it is centred on a button `width` pixels wide: the left
// edge of the names and the centres of the games and of the score or rating.
struct ClubColumnPlaces {
    int namesLeft = 0;
    int gamesCentre = 0;
    int lastCentre = 0;
};
ClubColumnPlaces clubColumnPlaces(const QString& caption, ClubColumn column, const QFontMetrics& metrics,
                                  int width);

// The rectangles of the three headings in a header `size` big: the members' heading from the names' left
// edge, the other two centred over their columns; a heading that would run into its neighbour or out of
// the header is moved back in.
struct ClubHeadingRects {
    QRect members;
    QRect games;
    QRect last;
};
ClubHeadingRects clubHeadingRects(const ClubHeadings& headings, const ClubColumnPlaces& places,
                                  const QFontMetrics& metrics, QSize size);

// Paints the headings into the header `rect` in `font` and `colour`.
void paintClubHeader(QPainter& painter, const QRect& rect, const ClubHeadings& headings,
                     const ClubColumnPlaces& places, const QFont& font, const QColor& colour);

} // namespace vexlar

#pragma once
// The table's geometry: every element has a rectangle in a base coordinate system of 760 x 500 pixels, and
// the chosen window size scales it. An element keeps its own proportions, scaled by CardScale, while its
// centre moves with ScaleX and ScaleY, so in a window that is wider than it is tall the table spreads out
// without stretching the cards.
//
// All rounding is to the nearest integer with halves to even (rnd).

#include "engine/table_state.h"

#include <QPoint>
#include <QRect>
#include <QSize>
#include <vector>

namespace vexlar::layout {

inline constexpr int kBaseWidth = 760;
inline constexpr int kBaseHeight = 500;
inline constexpr int kWindowSizeCount = 5;

// Nearest integer, an exact half to the even one.
int rnd(double x);

struct Scale {
    double x = 1.0;
    double y = 1.0;
    double card = 1.0; // CardScale
    int width = kBaseWidth;
    int height = kBaseHeight;
    friend bool operator==(const Scale&, const Scale&) = default;
};

// Window size 1..5: 760 x 500, the whole work area, 990 x 650, 1290 x 850, 1520 x 1000. Size 2 takes the
// client size it is given (the maximised work area) and scales each axis to it, the cards by the smaller.
Scale scaleForWindowSize(int windowSize, QSize workArea = {});

// The placement rule: an element given in base coordinates (left, top, right, bottom).
QRect place(const Scale& scale, int left, int top, int right, int bottom);

enum class ImageMode { Small, Scaled, Large };

struct CardMetrics {
    int width = 71;
    int height = 96;
    ImageMode mode = ImageMode::Small;
    int narrowDeckShift = 0; // added to card positions of a narrow deck in larger windows
    friend bool operator==(const CardMetrics&, const CardMetrics&) = default;
};

// Decks 0..27, 40 and 45 are wide; the others are narrow.
bool isWideDeck(int faceDeck);
CardMetrics cardMetrics(const Scale& scale, bool wideDeck, int windowSize);

// Rectangles of the seat elements.
QRect handPicture(const Scale& scale, Seat seat, int cardHeight);
QRect scorePanel(const Scale& scale, Seat seat);
QRect speechPlate(const Scale& scale, Seat seat);
QRect trickArea(const Scale& scale);
// Top-left corner of a seat's card inside the trick area.
QPoint trickSpot(const Scale& scale, Seat seat);
QRect dealPanel(const Scale& scale);
QRect noteArea(const Scale& scale);
// Button7 (first) and Button8 (second): placed by ScaleX and ScaleY, their height by CardScale.
QRect tableButton(const Scale& scale, bool second);
// The move clock of a seat at an online table (ImTimer1..4), beside its hand towards the table's middle.
QRect turnTimer(const Scale& scale, Seat seat);

// Left edges of the cards of a hand spread over a hand picture `pictureWidth` pixels wide: side by side with
// a 3-pixel gap and centred when they fit, otherwise overlapping evenly from the left edge.
std::vector<int> spreadHand(int pictureWidth, int cards, int cardWidth);

// The slot 1..cards under x in a spread hand (later cards cover the right part of earlier ones), or 0.
int hitSlot(const std::vector<int>& lefts, int cardWidth, int x);

} // namespace vexlar::layout

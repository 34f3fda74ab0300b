/*
 * Maps the table's elements from base coordinates to window rectangles for a given Scale, and
 * works out card sizes and how a hand's cards spread and are hit. The per-seat tables of base
 * rectangles pass through place, which scales each rectangle's position by the axis scales and its
 * size by the card scale. scaleForWindowSize chooses the Scale that every other function here
 * takes.
 */
#include "geometry.h"

#include <cmath>

namespace vexlar::layout {
namespace {

struct BaseRect {
    int left, top, right, bottom;
};

// Seats 1 left, 2 top, 3 right, 4 bottom.
constexpr PerSeat<BaseRect> kHands{
    {10, 178, 200, 274}, {285, 8, 475, 104}, {560, 178, 750, 274}, {250, 395, 510, 491}};
constexpr PerSeat<BaseRect> kPanels{
    {28, 300, 183, 395}, {123, 18, 278, 113}, {578, 300, 733, 395}, {83, 402, 238, 497}};
constexpr PerSeat<BaseRect> kPlates{
    {23, 278, 183, 298}, {299, 108, 459, 128}, {574, 278, 734, 298}, {299, 372, 459, 392}};
constexpr PerSeat<QPoint> kTrickSpots{{0, 50}, {77, 0}, {154, 50}, {77, 100}};
constexpr PerSeat<BaseRect> kTurnTimers{
    {205, 212, 245, 238}, {480, 40, 520, 66}, {515, 212, 555, 238}, {520, 440, 560, 466}};

constexpr int kCardGap = 3;

// Lets the per-seat tables above go straight through the placement rule.
QRect place(const Scale& s, const BaseRect& r) {
    return place(s, r.left, r.top, r.right, r.bottom);
}

} // namespace

int rnd(double x) {
    return int(std::nearbyint(x));
}

Scale scaleForWindowSize(int windowSize, QSize workArea) {
    switch (windowSize) {
    case 2: {
        Scale s;
        // An invalid or empty work area falls back to the base size, so every scale comes out 1.
        s.width = workArea.isValid() && !workArea.isEmpty() ? workArea.width() : kBaseWidth;
        s.height = workArea.isValid() && !workArea.isEmpty() ? workArea.height() : kBaseHeight;
        s.x = double(s.width) / kBaseWidth;
        s.y = double(s.height) / kBaseHeight;
        s.card = std::min(s.x, s.y);
        return s;
    }
    case 3:
        return {1.3, 1.3, 1.3, 990, 650};
    case 4:
        return {1.7, 1.7, 1.7, 1290, 850};
    case 5:
        return {2.0, 2.0, 2.0, 1520, 1000};
    // Size 1 and any unknown size give the base scale.
    default:
        return {};
    }
}

// The offset moves the corner by half the gap between the axis-scaled and card-scaled size, so the
// centre follows the axis scale: with x 2, card 1.5, left 10 and width 100, the left is 20 + 25 =
// 45 and the width 150, which centres it at 120 = 2 × 60.
QRect place(const Scale& s, int left, int top, int right, int bottom) {
    const int w = right - left;
    const int h = bottom - top;
    return QRect(rnd(s.x * left) + rnd((s.x - s.card) * w / 2), rnd(s.y * top) + rnd((s.y - s.card) * h / 2),
                 rnd(s.card * w), rnd(s.card * h));
}

bool isWideDeck(int faceDeck) {
    return (faceDeck >= 0 && faceDeck <= 27) || faceDeck == 40 || faceDeck == 45;
}

CardMetrics cardMetrics(const Scale& scale, bool wideDeck, int windowSize) {
    CardMetrics m;
    // From 1.3 the base sizes scale, for example wide at 1.7 gives rnd(120.7) = 121 by rnd(163.2)
    // = 163; from 2.0 fixed pixel sizes replace them.
    if (scale.card >= 1.3) {
        m.width = rnd((wideDeck ? 71 : 61) * scale.card);
        m.height = rnd(96 * scale.card);
        m.mode = ImageMode::Scaled;
    }
    if (scale.card >= 2.0) {
        m.width = wideDeck ? 146 : 126;
        m.height = 198;
        m.mode = ImageMode::Large;
    }
    m.narrowDeckShift = wideDeck || windowSize == 1 ? 0 : 5;
    return m;
}

QRect handPicture(const Scale& scale, Seat seat, int cardHeight) {
    QRect r = place(scale, kHands[seat]);
    r.setHeight(cardHeight);
    return r;
}

QRect scorePanel(const Scale& scale, Seat seat) {
    return place(scale, kPanels[seat]);
}

QRect speechPlate(const Scale& scale, Seat seat) {
    return place(scale, kPlates[seat]);
}

QRect trickArea(const Scale& scale) {
    return place(scale, 250, 140, 250 + 262, 140 + 220);
}

QPoint trickSpot(const Scale& scale, Seat seat) {
    return {rnd(scale.card * kTrickSpots[seat].x()), rnd(scale.card * kTrickSpots[seat].y())};
}

QRect dealPanel(const Scale& scale) {
    return place(scale, 10, 5, 10 + 110, 5 + 160);
}

QRect noteArea(const Scale& scale) {
    return place(scale, 615, 30, 615 + 130, 30 + 90);
}

QRect turnTimer(const Scale& scale, Seat seat) {
    return place(scale, kTurnTimers[seat]);
}

QRect tableButton(const Scale& scale, bool second) {
    const int top = rnd(scale.y * 400) + (second ? rnd(30 * scale.y) : 0);
    return QRect(rnd(scale.x * 570), top, rnd(scale.x * 170), rnd(scale.card * 30));
}

std::vector<int> spreadHand(int pictureWidth, int cards, int cardWidth) {
    std::vector<int> lefts;
    if (cards <= 0)
        return lefts;
    const int pitch = cardWidth + kCardGap;
    // Three 71-pixel cards (pitch 74) fit 260 pixels and get lefts 19, 93, 167; ten do not and
    // overlap at (260 − 74) / 9 = 20 pixels.
    if (double(pictureWidth) / cards >= pitch) {
        const int centre = rnd(pictureWidth / 2.0);
        for (int i = 1; i <= cards; ++i)
            lefts.push_back(rnd(centre - cards * pitch / 2.0 + (i - 1) * pitch));
    } else {
        const int step = (pictureWidth - pitch) / (cards - 1); // truncated towards zero
        for (int i = 1; i <= cards; ++i)
            lefts.push_back((i - 1) * step);
    }
    return lefts;
}

int hitSlot(const std::vector<int>& lefts, int cardWidth, int x) {
    const int n = int(lefts.size());
    int hit = 0;
    // Each slot runs up to one pixel before the next card's left, the last over its whole width; x
    // outside every slot leaves 0.
    for (int i = 1; i <= n; ++i) {
        const int left = lefts[std::size_t(i - 1)];
        const int right = i < n ? lefts[std::size_t(i)] - 1 : left + cardWidth - 1;
        if (x >= left && x <= right)
            hit = i;
    }
    return hit;
}

} // namespace vexlar::layout

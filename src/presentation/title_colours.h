#pragma once
// The main menu's title colours. The title pictures ("Cap…", "Elite…", "Net__…") are drawn in red; the menu
// shows them in one of seven colours, chosen by clicking the title, by moving each pixel's red into other
// channels. Whites, greys and blacks have equal channels and stay as they are.

#include <QImage>

namespace vexlar {

inline constexpr int kTitleColourCount = 7;

// The title colour variants, 1..7. Any other number shows the picture as drawn.
enum TitleColour {
    kTitleRed = 1,   // as drawn
    kTitleOrange,    // where green and blue are both below red: blue := 0.7 x the smaller of the two, then
                     // green := the new blue + 0.4 x (red - the new blue); other pixels as drawn
    kTitleYellow,    // green := red
    kTitleGreen,     // red and green swapped
    kTitleLightBlue, // red := blue, then green and blue := the old red
    kTitleBlue,      // red and blue swapped
    kTitleViolet,    // blue := red
};

// One pixel of the red artwork in colour `variant` (alpha kept). Rounding is to the nearest integer, an
// exact half to the even one.
QRgb recolourTitlePixel(QRgb red, int variant);

// The red artwork in colour `variant`, every pixel recoloured, alpha kept. The result is straight ARGB32.
QImage recolourTitle(const QImage& red, int variant);

// The variant after `variant` in the menu's round, from 7 back to 1.
int nextTitleColour(int variant);

} // namespace vexlar

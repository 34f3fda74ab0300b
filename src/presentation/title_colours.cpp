/*
 * Recolours the red title artwork pixel by pixel. recolourTitle converts the picture to ARGB32 and
 * passes each scan line's pixels through recolourTitlePixel, which moves or copies red into the
 * other channels for the chosen variant and keeps alpha. nextTitleColour steps the variants round
 * from 1 to 7.
 */
#include "title_colours.h"

#include "geometry.h"

#include <algorithm>
#include <utility>

namespace vexlar {

using layout::rnd;

QRgb recolourTitlePixel(QRgb c, int variant) {
    int r = qRed(c), g = qGreen(c), b = qBlue(c);
    switch (variant) {
    case kTitleOrange:
        if (g < r && b < r) {
            // Tenths as exact quotients, so that a half such as 0.7 x 15 = 10.5 is a true half.
            b = rnd(7.0 * std::min(b, g) / 10.0);
            // Example: r 200, g 50, b 100 gives b = 0.7 x 50 = 35, then g = 35 + 0.4 x 165 = 101.
            g = b + rnd(4.0 * (r - b) / 10.0);
        }
        break;
    case kTitleYellow:
        g = r;
        break;
    case kTitleGreen:
        std::swap(r, g);
        break;
    case kTitleLightBlue: {
        const int oldRed = r;
        r = b;
        g = b = oldRed;
        break;
    }
    case kTitleBlue:
        std::swap(r, b);
        break;
    case kTitleViolet:
        b = r;
        break;
    default:
        return c;
    }
    return qRgba(r, g, b, qAlpha(c));
}

QImage recolourTitle(const QImage& red, int variant) {
    QImage out = red.convertToFormat(QImage::Format_ARGB32);
    // Red and numbers outside 1..7 return the converted copy unchanged.
    if (variant <= kTitleRed || variant > kTitleColourCount)
        return out;
    for (int y = 0; y < out.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(out.scanLine(y));
        std::transform(line, line + out.width(), line,
                       [&](QRgb c) { return recolourTitlePixel(c, variant); });
    }
    return out;
}

int nextTitleColour(int variant) {
    // Any variant outside 1..6, including 7, 0 or a negative, goes back to red.
    return variant >= 1 && variant < kTitleColourCount ? variant + 1 : kTitleRed;
}

} // namespace vexlar

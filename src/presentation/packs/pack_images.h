#pragma once
// Pixel work on pictures that come out of packs (and that the pack builder prepares for them).
//
//  - Face masking: a pack stores every face of a deck with the colours inside one ellipse inverted (bitwise
//    NOT of red, green and blue; alpha stays), so a face copied out of a pack is useless until it is
//    unmasked. Inverting twice restores the picture, so masking and unmasking are the same operation; the
//    builder calls maskFaceForPack, the loader unmaskFace.
//  - ScalePng: the bilinear resize the table uses for plates and titles of larger windows. It reproduces the
//    game's own arithmetic pixel for pixel (including its slight shift towards the top-left).
//  - floodFillSurface: the paint-bucket fill that turns one deck's grey sign surround into the colour key.

#include "presentation/geometry.h"

#include <QImage>

namespace vexlar::packs {

// An ellipse given by its bounding box as a painter would draw it: the box spans left .. right - 1 and
// top .. bottom - 1. A pixel belongs to the ellipse when its centre lies inside or on it.
struct EllipseBox {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
    friend bool operator==(const EllipseBox&, const EllipseBox&) = default;
};

// The masked ellipse of a face, on the picture at its own size: (10, 10, 59, 84) on a 69 x 94 small face;
// (10, 10, 136, 188) on a large face of a wide deck, (10, 10, 116, 188) of a narrow one.
EllipseBox faceMaskEllipse(bool large, bool wideDeck);
bool insideEllipse(const EllipseBox& box, int x, int y);

// Inverts red, green and blue of every pixel inside the box's ellipse (pixels outside the picture are
// skipped). The result is ARGB32 when the picture has an alpha channel, else RGB32.
QImage invertEllipse(QImage image, const EllipseBox& box);

// A face as a pack stores it, and a face out of a pack restored. `large`: the scaled and large image modes.
QImage maskFaceForPack(QImage face, bool large, bool wideDeck);
QImage unmaskFace(QImage face, bool large, bool wideDeck);

enum class ScaleOutcome {
    Scaled,
    TooSmall,          // the picture or the target is at most 1 pixel wide or high: left as it was
    UnsupportedFormat, // not an RGB or RGBA picture (grey, paletted, one-bit): left as it was
};

// The text the game reports for a picture ScalePng refuses.
inline constexpr char kUnsupportedScaleFormat[] = "Only COLOR_RGBALPHA and COLOR_RGB formats are supported";

// Resizes `image` in place to newWidth x newHeight by bilinear interpolation. Target pixel (tx, ty) reads
// the source at sx = tx / (newWidth / (oldWidth - 1)), sy likewise; with ix, fx the integer part and the
// fraction of sx (iy, fy of sy) each of blue, green, red and alpha is the weighted sum of the four source
// pixels (ix + i, iy + j), i, j in {0, 1}, with weights (1 - fx or fx) x (1 - fy or fy), rounded halves to
// even. An RGB picture counts as opaque. The result is ARGB32 (not premultiplied).
ScaleOutcome ScalePng(QImage& image, int newWidth, int newHeight);

// Paint-bucket fill: every pixel connected to `start` through its four neighbours whose colour (red, green,
// blue) equals `surface` becomes `replacement`. Nothing happens when the start pixel has another colour.
void floodFillSurface(QImage& image, QPoint start, QRgb surface, QRgb replacement);

} // namespace vexlar::packs

#pragma once
// The skin pieces of the game's push buttons, and the measures that go with them.
//
// Terminology. A button is painted from three pieces of red art: a left end, a right end and a middle strip
// two pixels wide that is stretched across the rest. There are two looks ("R", the classic glass look, and
// "Q", the "new buttons" look with a grey and white frame) and three height classes, named after the height
// of their pieces: "29" for buttons up to 30 pixels high, "44" for 31 to 45 and "59" above that. A piece is
// one pixel shorter than its class's nominal height (30, 45, 60): the bottom row of a button shows whatever
// lies behind it. Pieces are named look + class + "_L", "_R" or "_2", for example "R29_L" or "Q44_2".
//
// The pieces are drawn by this code once, on first use, as straight (not premultiplied) ARGB32 images. The
// classic middle strips are exact vertical colour profiles; the end pieces continue the middle's rows up to
// their last column, so that the joins cannot be seen.

#include <QImage>
#include <QRgb>
#include <QString>
#include <vector>

namespace vexlar::skin {

enum class Look { Classic, New };
enum class HeightClass { H29, H44, H59 };
enum class Piece { Left, Right, Middle };

struct ClassMetrics {
    int nominalHeight; // 30, 45, 60
    int endWidth;      // w0: the width of the end pieces
    int glyphOffset;   // a glyph's distance from its side of the button
    int captionShift;  // how far a left-aligned caption starts beyond the glyph
    int focusInsetX;   // the classic focus rectangle: insets from the sides and top and its corner size
    int focusInsetY;
    int focusCorner;
    int dotInset; // the new look's focus dots: inset from each side
};

HeightClass heightClassFor(int buttonHeight);
const ClassMetrics& classMetrics(HeightClass heightClass);

// 30, 45 and 60 are the nominal heights; the pieces are stretched (or resized) at every other height.
bool isNominalHeight(int buttonHeight);

// The width the ends take at a button height: rnd(w0 x H / N) with N the class's nominal height.
int endWidth(int buttonHeight);

QString pieceName(Look look, HeightClass heightClass, Piece piece);

// The piece as drawn, in red. The images are shared; they never change.
const QImage& piece(Look look, HeightClass heightClass, Piece piece);

// The classic middle strip's rows, top to bottom (the class's nominal height - 1 of them).
const std::vector<QRgb>& classicProfile(HeightClass heightClass);

// Bilinear resize of a straight-alpha ARGB32 image: target pixel (tx, ty) samples the source at
// tx x (w - 1) / newWidth, ty x (h - 1) / newHeight, blending the four neighbours in each of the four
// channels and rounding each sum. An image or a target that is not larger than one pixel both ways is
// returned unchanged.
QImage scalePng(const QImage& image, int newWidth, int newHeight);

} // namespace vexlar::skin

#pragma once
// The program's own pictures: deck 0's 24 faces, its seven backs and the four suit signs, each in the small
// and the large size, and the table's other pictures (plates, frames, arrows, pointers, cloth, clock,
// cursors, the main menu's titles, emblem and animations). They are rendered at build time by tools/cardart
// and compiled into this library; artwork_names.h and picture_names.h list the names and sizes.

#include "presentation/artwork/artwork_names.h"
#include "presentation/artwork/picture_names.h"
#include "presentation/geometry.h"

#include <QImage>
#include <QList>

namespace vexlar::artwork {

// The face of a card of deck 0: 69 x 94 and opaque in the small mode; 146 x 198 with alpha in the scaled and
// large modes (the scaled mode resizes it when drawing). A null image for an empty card.
QImage cardFace(Card card, layout::ImageMode mode);

// Back 1..7 (see kBackDayParts): 69 x 94 opaque, or 146 x 198 with alpha. A null image for another index.
QImage cardBack(int index, bool large);

// 20 x 20 with the light grey colour key, or 48 x 48 with alpha.
QImage suitSign(Suit suit, bool large);

// One of the table's other pictures by its name in kPictures, kLetterings or kComposedPictures ("TabloSm",
// "SPBlueB", "FonG", "CapRus", "GTitle", ...), at its rendered size or smoothly stretched to `size`. An
// animation comes as its whole strip. A null image for a name outside the set.
QImage picture(QStringView name, QSize size = {});

// The number of frames of a picture: more than 1 for an animation strip ("GifMenu1"), 1 for a still picture,
// 0 for a name outside the set.
int frameCount(QStringView name);

// Frame `frame` (0 .. frameCount - 1) of a picture, at its frame size; frame 0 of a still picture is the
// picture itself. A null image for a name outside the set or a frame outside the strip.
QImage pictureFrame(QStringView name, int frame);

// How long a frame of an animation stays on the screen, in milliseconds; 0 for a still picture.
int frameDuration(QStringView name);
// Every frame of a picture, cut from its strip once (a still picture gives one frame).
QList<QImage> animationFrames(QStringView name);

} // namespace vexlar::artwork

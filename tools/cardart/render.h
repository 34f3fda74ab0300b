#pragma once
// Rendering helpers shared by the parts of the card picture tool.

#include <QImage>
#include <QString>
#include <QSvgRenderer>

namespace cardart {

// The deck's card element `id` drawn to fill an image of `size` (ARGB, transparent around the rounded
// corners).
QImage renderElement(QSvgRenderer& deck, const QString& id, QSize size);

// The small picture of a whole card: the 69 x 94 inside of its 71 x 96 rendering, on white and opaque. The
// card's own 1-pixel outline is dropped because the table draws the slot's frame there.
QImage smallInside(const QImage& card71x96);

// One of the seven backs, 1..7, as a whole card of `size`. Back 1 is the deck's own; the others are drawn
// here.
QImage paintBack(int index, QSvgRenderer& deck, QSize size);

// A picture of every file in `folder`, for looking the set over: on a green table, each picture under its
// name.
QImage contactSheet(const QString& folder);

} // namespace cardart

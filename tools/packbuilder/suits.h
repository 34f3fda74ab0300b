#pragma once
// The suit signs the generated decks draw their pips, indices and suit pictures with. All are drawn here as
// outlines, so they stay sharp at every size:
//  - French signs (hearts, diamonds, clubs, spades) in three cuts: classic, slender and bold;
//  - German signs (hearts, bells, acorns, leaves), which stand in for hearts, diamonds, clubs and spades as
//    on German-suited skat cards;
//  - Spanish signs (cups, coins, clubs, swords), standing in for hearts, diamonds, clubs and spades.
// Suits are numbered as the game numbers them: 1 hearts, 2 diamonds, 3 clubs, 4 spades.

#include <QColor>
#include <QPainter>
#include <QRectF>
#include <array>

namespace packbuilder {

enum class SuitShapes { Classic, Slender, Bold, German, Spanish };

struct SuitLook {
    SuitShapes shapes = SuitShapes::Classic;
    std::array<QColor, 4> colours{QColor(210, 16, 32), QColor(210, 16, 32), QColor(20, 20, 24),
                                  QColor(20, 20, 24)};
    bool shaded = true; // a soft highlight over the sign and a darker rim
};

// Draws the sign of `suit` into `box` (in the painter's current coordinates), centred and as large as its
// proportions allow.
void paintSuit(QPainter& p, const SuitLook& look, int suit, const QRectF& box);

// The sign alone on a transparent picture of `size` with `margin` pixels around it.
QImage suitPicture(const SuitLook& look, int suit, QSize size, double margin);

// The small sign of the table: 20 x 20, opaque, light grey (192,192,192) wherever the sign does not cover a
// pixel at least half, since the table keys that colour out exactly.
QImage keyedSuitSign(const SuitLook& look, int suit, QRgb key);

} // namespace packbuilder

#pragma once
// Contact sheets for looking the packs over: every deck in a row of cards, and the other pictures in a grid
// under their names, on the table's green.

#include "decks.h"

#include <QImage>
#include <QString>
#include <vector>

namespace packbuilder {

// One row per deck: its number and name, a few large faces, the same cards small in their 71 x 96 slots,
// and the small and large suit signs.
QImage deckSheet(const std::vector<DeckSample>& samples);

struct Labelled {
    QString label;
    QImage image;
};

// The pictures in rows of `columns`, each shrunk to at most `cell` and labelled under it.
QImage gridSheet(const std::vector<Labelled>& pictures, int columns, QSize cell);

} // namespace packbuilder

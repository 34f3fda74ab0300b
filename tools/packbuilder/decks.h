#pragma once
// The 47 pack decks: what each looks like, and writing their faces and suit signs into a card pack.

#include "faces.h"
#include "pack_writer.h"

#include <QSize>
#include <vector>

namespace packbuilder {

// The look of pack deck 1..47 (see decks.cpp for the catalogue and where each comes from).
FaceDesign deckDesign(int deck);

// The picture size of a large face: the card slot of the largest window, 146 x 198 for a wide deck and
// 126 x 198 for a narrow one.
QSize largeFaceSize(bool wideDeck);

// Face 1..24 (rank-major, as the engine numbers cards) of pack deck `deck` as the loader sees it once
// unmasked: small (69 x 94, opaque) or large. A face named with another deck's code is that deck's.
QImage deckFace(int deck, int faceIndex, bool large, SourceDecks& sources);
// Suit sign 1..4 (hearts, diamonds, clubs, spades) of `deck`: small 20 x 20 with the colour key, or large.
QImage deckSuitSign(int deck, int suit, bool large);

// Writes the faces (small and large, masked as the packs store them) and the suit signs (small and large)
// of `decks` into the card pack `writer` makes. A picture that several decks share by their codes (the
// number cards "Mod" of decks 2, 6, 7, 10 and 13) is written once, from the deck that owns the code.
bool writeDecks(PackWriter& writer, const std::vector<int>& decks, SourceDecks& sources);

// One picture of each deck: the faces of a few cards and its large suit signs, for looking the decks over.
struct DeckSample {
    int deck;
    std::vector<QImage> faces; // large, unmasked
    std::vector<QImage> smallFaces;
    std::vector<QImage> signs; // small then large
};
DeckSample sampleDeck(int deck, SourceDecks& sources);

} // namespace packbuilder

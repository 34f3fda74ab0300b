#pragma once
// The picture loaders: the faces and suit signs of the chosen deck, the backs of the chosen back set, the
// table background, and single pictures for the side windows.
//
// Deck 0, back set 0 and the green cloth are the program's own pictures (vexlar_artwork); everything else
// comes from a pack (pack_names.h). A pack that cannot be found, or that lacks one of the pictures asked
// of it, is never fatal: the loader releases it, uses the program's own pictures, reports the setting's
// fall-back value and names the pack, and the caller shows one missing-file message for it
// (missingFileMessage). Nothing here throws or shows a window.
//
// Image modes (layout::ImageMode): the 760 x 500 window uses the small pictures (69 x 94 faces and backs
// inside a 71 x 96 slot, 20 x 20 suit signs with a light grey colour key); every larger window uses the
// large pictures (suffix "B", backs of narrow decks "U"), kept at their own size and fitted to the slot
// when drawn.

#include "engine/card.h"
#include "engine/random.h"
#include "pack_locator.h"
#include "presentation/geometry.h"

#include <QByteArray>
#include <QDate>
#include <QImage>
#include <QSize>
#include <QStringList>
#include <array>
#include <vector>

namespace vexlar::packs {

// The attention message for a missing pack: "Can`t find the file" (phrase_row::cannotFindFile), a space, the
// pack's file name.
QString missingFileMessage(QStringView packFileName);

// The pack names of `missing` that are not yet in `into`, appended in order (one message per pack).
void addMissingPacks(QStringList& into, const QStringList& missing);

// ---------------------------------------------------------------------------------------------------------
// Faces, suit signs and backs

struct DeckPictures {
    int deck = 0;
    bool wide = true;
    layout::CardMetrics metrics; // slot size, image mode and the narrow-deck shift
    // Faces by card index 1..24 (engine/card.h); [0] stays null. Small mode: 69 x 94, opaque; otherwise the
    // pack's large picture at its own size.
    std::array<QImage, kFacesPerDeck + 1> faces;
    // By suit 1..4 at [suit - 1]: 20 x 20 opaque with light grey (192,192,192) as colour key, and large.
    std::array<QImage, 4> smallSigns;
    std::array<QImage, 4> largeSigns;

    const QImage& face(Card card) const { return faces[card.isEmpty() ? 0 : card.index()]; }
    const QImage& sign(Suit suit, bool large) const {
        return (large ? largeSigns : smallSigns)[static_cast<std::size_t>(suit) - 1];
    }
};

struct BackPictures {
    int backSet = 0;
    std::vector<QImage> backs; // back i (1..7, or 1..10 for sets 8..11) at [i - 1]

    int count() const { return int(backs.size()); }
    // Back `index`, or a null picture outside 1..count.
    const QImage& back(int index) const;
};

struct BackLoad {
    bool ok = true; // false: a pack was missing and the backs fell back to the program's set 0
    QStringList missingPacks;
    int backSet = 0; // the set actually loaded: the one asked for, or 0 after a fall-back
    // Back set 0 of a narrow deck in a large mode lives in a pack. When that pack is missing the faces have
    // to fall back to deck 0 too, so that faces and backs match: LoadFaceDeck does it, a caller of LoadBacks
    // alone has to reload the faces with deck 0.
    bool deckFallsBack = false;
    BackPictures pictures;
};

struct DeckLoad {
    bool ok = true; // false: a pack was missing; faceDeck and backSet say what was loaded instead
    QStringList missingPacks;
    int faceDeck = 0; // the deck actually loaded: the one asked for, or 0 after a fall-back
    int backSet = 0;  // likewise
    DeckPictures deck;
    BackPictures backs;
};

// Loads the faces and both sizes of suit signs of `faceDeck` for the image mode of `scale` and `windowSize`,
// works out the slot size, then loads the backs of `backSet` (LoadBacks). Decks outside 0..47 and sets
// outside 0..12 count as 0.
DeckLoad LoadFaceDeck(const PackLocator& packs, int faceDeck, int backSet, const layout::Scale& scale,
                      int windowSize);

// The backs of `backSet` for a deck of the given width in the given image mode.
BackLoad LoadBacks(const PackLocator& packs, int backSet, bool wideDeck, layout::ImageMode mode);

// The back 1..10 shown on this game's face-down cards: by weekday (Monday 1 .. Sunday 7), 7 every game with
// `alwaysOne`, and for back sets 8..11, which have ten backs, a random one each game whatever the choice.
int PickBackForNewGame(bool alwaysOne, int backSet, QDate today, Random& random);

// ---------------------------------------------------------------------------------------------------------
// Table background

struct BackgroundLoad {
    bool ok = true; // false: a pack was missing
    QStringList missingPacks;
    QImage picture;  // the background at the window's size; null for pattern 0 (no picture)
    int pattern = 0; // the pattern and colour actually shown: the ones asked for, or the program's own
    int colour = 0;  // cloth (pattern 2, colour 0) after a fall-back
    // The special background could not be loaded: the caller switches off the window backgrounds and both
    // special-background designs of the settings.
    bool packDesignsOff = false;
};

// The table background for pattern 0..10 (0: no picture) and colour 0..6, or the special background "BGLilu"
// of the window-graphics pack. Window size 1 (760 x 500) takes the small picture as it is; every other size
// the large one, stretched to `clientSize`. The special background is always stretched to `clientSize`.
// A pattern or colour outside its range counts as the program's own cloth.
BackgroundLoad LoadBackground(const PackLocator& packs, int pattern, int colour, bool special, int windowSize,
                              QSize clientSize);

// ---------------------------------------------------------------------------------------------------------
// Single pictures for the side windows

// Each copies one resource out of the pack named `packFileName` (an empty name means the program's own
// pictures) and returns true; when the pack or the picture is missing it returns false and leaves `target`
// as it was, and the window keeps its built-in look. No message is shown.
bool LoadPngFromPack(const PackLocator& packs, QStringView name, QStringView packFileName, QImage& target);
bool LoadJpegFromPack(const PackLocator& packs, QStringView name, QStringView packFileName, QImage& target);
// The GIF file's bytes, for a QMovie over a QBuffer. The program keeps no GIF of its own: an empty pack
// name gives false.
bool LoadGifFromPack(const PackLocator& packs, QStringView name, QStringView packFileName,
                     QByteArray& target);

// Frames in a horizontal strip of square frames of `frameSize` pixels ("GIcon48..." 48, "GTouch" 100).
int stripFrameCount(const QImage& strip, int frameSize);

} // namespace vexlar::packs

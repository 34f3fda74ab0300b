#pragma once
// How the faces of one pack deck are made, and the painter that makes them.
//
// A deck comes out of the SVG decks in one of two ways:
//  - whole: every card is the source deck's own card, rendered at the pack's size, optionally recoloured or
//    put on other paper;
//  - composed: the card is drawn here from parts: card stock (paper colour, grain, border), corner indices
//    in a chosen typeface and rank letters, pips of one of the sign sets of suits.h laid out as on a
//    classic deck, an ace of its own style, and court pictures. A court picture is either cut out of a
//    source deck's court card (recoloured, framed as a panel or an oval cameo) or drawn here (a big
//    ornate letter, a crown emblem, a chess piece, a cartoon face, a feather headdress, a parrot).
// Composed decks draw at any size, so wide and narrow versions come out equally well.

#include "deck_sources.h"
#include "image_tools.h"
#include "suits.h"

#include <QColor>
#include <QImage>
#include <QRectF>
#include <QString>
#include <array>
#include <optional>

namespace packbuilder {

enum class Paper { Plain, Linen, Parchment, Silk, Marble };
enum class Border { None, Line, Double, Inset, Corners, Band };
enum class AceStyle { Plain, Ring, Wreath, Sunburst, Crowned, Medallion, Framed };
enum class CourtArt { Source, Letter, Emblem, Chess, Cartoon, Feathers, Parrot };
enum class CourtFrame { None, Panel, Oval, Arch, Heart };

struct CourtDesign {
    CourtArt art = CourtArt::Source;
    Source source = Source::Standard;
    Recolour recolour;
    // The part of the source card shown, as fractions of its width and height.
    QRectF crop{0.18, 0.1, 0.64, 0.8};
    CourtFrame frame = CourtFrame::Panel;
    QColor frameColour{40, 40, 40};
    QColor panelColour{0, 0, 0, 0}; // behind drawn and framed pictures; transparent: the paper
    double panelSuitTint = 0;       // above 0: the panel is the paper tinted with the suit's colour
    QString font;                   // drawn letters
};

struct FaceDesign {
    std::optional<Source> whole; // set: every card is the source's own
    Recolour wholeRecolour;
    bool wholeOnOwnPaper = false; // whole cards moved onto this design's paper
    // Whole cards whose source prints its index in the top right corner only get one of this design's
    // indices in the top left too, where a hand fanned from the left shows it. A halo colour with alpha
    // rings its letters, so they stay legible over whatever the source drew there.
    bool wholeLeftIndex = false;
    QColor indexHalo{0, 0, 0, 0};
    // Per-suit extra recolouring of whole cards (tournament colours): hue band and shift per suit.
    std::array<Recolour, 4> suitRecolour{};

    Paper paper = Paper::Plain;
    QColor paperTop{255, 255, 255};
    QColor paperBottom{255, 255, 255};
    QColor edge{60, 60, 60};
    Border border = Border::None;
    QColor borderColour{60, 60, 60};
    QColor borderColour2{200, 160, 60};

    QString indexFont = QStringLiteral("DejaVu Serif");
    bool indexBold = true;
    bool indexItalic = false;
    double indexScale = 1.0; // 1: the usual corner index size
    std::array<QString, 6> rankLabels{QStringLiteral("9"), QStringLiteral("10"), QStringLiteral("J"),
                                      QStringLiteral("Q"), QStringLiteral("K"),  QStringLiteral("A")};
    bool fourCorners = false;          // indices in all four corners, as on many continental decks
    std::optional<QColor> indexColour; // one colour for every index; none: the suit's colour

    SuitLook suits;
    double pipScale = 1.0;
    AceStyle ace = AceStyle::Plain;
    QColor accent{200, 160, 60}; // ornaments of aces and frames
    CourtDesign court;
};

// The face of the card of `suit` (1..4: hearts, diamonds, clubs, spades) and `rank` (1..6: nine .. ace) as a
// whole card of `size`: the large card (146 x 198 or 126 x 198), or 71 x 96 for the small face before its
// 1-pixel edge is cut off. Transparent outside the rounded corners.
QImage paintFace(const FaceDesign& design, int suit, int rank, QSize size, SourceDecks& sources);

} // namespace packbuilder

// The deck catalogue's looks. Five decks are KDE decks as they are (Ancient Egypt, Royal, the two skat decks
// and Italian), two more are KDE decks recoloured (Celtic, Skat with tournament colours) or put on other
// paper (Epic); every other deck is composed, with court pictures cut from a KDE deck or drawn here, so that
// no two decks in the list look alike. Decks that share their number cards by code (Modern with Corona,
// Crown, Historical costumes and Parrots; Seasons with Classical-2 and Hearts; Rhine Style with Playboy;
// Big Ben with USSR) share their paper, typeface and pips, so the borrowed cards sit well in each.

#include "decks.h"

#include "presentation/artwork/artwork_names.h"
#include "presentation/geometry.h"
#include "presentation/packs/pack_images.h"
#include "render.h"

#include <QPainter>
#include <cstdio>
#include <set>

namespace packbuilder {

namespace packs = vexlar::packs;

namespace {

const QColor kRed(206, 18, 32);
const QColor kBlack(22, 22, 28);
const QColor kGold(214, 168, 52);

std::array<QString, 6> labels(const char* j, const char* q, const char* k, const char* a) {
    return {QStringLiteral("9"),  QStringLiteral("10"), QString::fromUtf8(j),
            QString::fromUtf8(q), QString::fromUtf8(k), QString::fromUtf8(a)};
}
const std::array<QString, 6> kRussian = labels("В", "Д", "К", "Т");
const std::array<QString, 6> kGerman = labels("B", "D", "K", "A");
const std::array<QString, 6> kFrench = labels("V", "D", "R", "A");
const std::array<QString, 6> kSpanish = labels("S", "C", "R", "A");
const std::array<QString, 6> kCzech = labels("S", "V", "K", "E");

SuitLook colours(SuitShapes shapes, QColor hearts, QColor diamonds, QColor clubs, QColor spades,
                 bool shaded = true) {
    SuitLook look;
    look.shapes = shapes;
    look.colours = {hearts, diamonds, clubs, spades};
    look.shaded = shaded;
    return look;
}

SuitLook redBlack(SuitShapes shapes = SuitShapes::Classic, QColor red = kRed, QColor black = kBlack) {
    return colours(shapes, red, red, black, black);
}

Recolour duotone(QColor dark, QColor light) {
    Recolour r;
    r.kind = Recolour::Kind::Duotone;
    r.dark = dark;
    r.light = light;
    return r;
}
Recolour multiply(QColor tint) {
    Recolour r;
    r.kind = Recolour::Kind::Multiply;
    r.light = tint;
    return r;
}
Recolour hueShift(int from, int to, double by) {
    Recolour r;
    r.kind = Recolour::Kind::HueShift;
    r.hueFrom = from;
    r.hueTo = to;
    r.amount = by;
    return r;
}
Recolour saturate(double by) {
    Recolour r;
    r.kind = Recolour::Kind::Saturate;
    r.amount = by;
    return r;
}
Recolour darkTo(QColor ink) {
    Recolour r;
    r.kind = Recolour::Kind::DarkTo;
    r.dark = ink;
    return r;
}

// Crops of the source decks' court cards: the double-ended picture without the corner indices, and its
// upper figure alone (for cameos and arches).
QRectF fullCrop(Source s) {
    switch (s) {
    case Source::Standard:
        return {0.2, 0.125, 0.6, 0.75};
    case Source::Dondorf:
        return {0.21, 0.1, 0.58, 0.8};
    case Source::Paris:
        return {0.16, 0.05, 0.68, 0.9};
    case Source::Tigullio:
        return {0.21, 0.08, 0.58, 0.84};
    case Source::XSkatFrench:
    case Source::XSkatGerman:
        return {0.15, 0.08, 0.7, 0.84};
    case Source::Penguins:
        return {0.2, 0.12, 0.6, 0.76};
    case Source::NicuWhite:
    case Source::NicuOrnamental:
        return {0.2, 0.22, 0.6, 0.5};
    case Source::Egyptians:
        return {0.18, 0.12, 0.64, 0.76};
    case Source::Oxygen:
    case Source::OxygenWhite:
        return {0.24, 0.16, 0.62, 0.76};
    case Source::JollyRoyal:
        return {0.16, 0.12, 0.68, 0.76};
    default:
        return {0.14, 0.08, 0.72, 0.84};
    }
}
QRectF upperCrop(Source s) {
    const QRectF f = fullCrop(s);
    return {f.left() + f.width() * 0.1, f.top(), f.width() * 0.8, f.height() * 0.5};
}

CourtDesign sourceCourt(Source s, bool upper, CourtFrame frame, QColor frameColour, Recolour recolour = {}) {
    CourtDesign c;
    c.art = CourtArt::Source;
    c.source = s;
    c.crop = upper ? upperCrop(s) : fullCrop(s);
    c.frame = frame;
    c.frameColour = frameColour;
    c.recolour = recolour;
    return c;
}

CourtDesign drawnCourt(CourtArt art, CourtFrame frame, QColor frameColour, QColor panel, QString font = {}) {
    CourtDesign c;
    c.art = art;
    c.frame = frame;
    c.frameColour = frameColour;
    c.panelColour = panel;
    c.font = std::move(font);
    return c;
}

FaceDesign whole(Source s) {
    FaceDesign d;
    d.whole = s;
    return d;
}

// The family of "Modern": bright white card, sans-serif indices, bold flat signs.
FaceDesign modernFamily() {
    FaceDesign d;
    d.paperTop = QColor(255, 255, 255);
    d.paperBottom = QColor(238, 241, 246);
    d.edge = QColor(90, 96, 110);
    d.indexFont = QStringLiteral("DejaVu Sans");
    d.suits = colours(SuitShapes::Bold, QColor(228, 28, 58), QColor(228, 28, 58), QColor(34, 36, 48),
                      QColor(34, 36, 48));
    d.accent = QColor(250, 196, 40);
    d.court = drawnCourt(CourtArt::Letter, CourtFrame::None, Qt::black, QColor(0, 0, 0, 0),
                         QStringLiteral("DejaVu Sans"));
    return d;
}

// The family of "Seasons": each suit in the colour of a season (hearts summer, diamonds autumn, clubs
// spring, spades winter) on pale paper.
FaceDesign seasonsFamily() {
    FaceDesign d;
    d.paperTop = QColor(253, 252, 246);
    d.paperBottom = QColor(240, 246, 248);
    d.border = Border::Line;
    d.borderColour = QColor(120, 150, 140);
    d.indexFont = QStringLiteral("DejaVu Serif");
    d.suits = colours(SuitShapes::Classic, QColor(222, 58, 28), QColor(214, 140, 16), QColor(46, 146, 62),
                      QColor(38, 84, 168));
    d.ace = AceStyle::Wreath;
    d.accent = QColor(110, 160, 90);
    d.court = sourceCourt(Source::NicuOrnamental, false, CourtFrame::Arch, QColor(120, 150, 140));
    d.court.panelSuitTint = 0.14;
    return d;
}

// The family of "Rhine Style": white card, double-ended Rhenish courts, indices in all four corners.
FaceDesign rhineFamily() {
    FaceDesign d;
    d.edge = QColor(40, 40, 40);
    d.indexFont = QStringLiteral("Liberation Serif");
    d.fourCorners = true;
    d.suits = redBlack(SuitShapes::Classic, QColor(220, 20, 24), QColor(10, 10, 10));
    d.court = sourceCourt(Source::XSkatFrench, false, CourtFrame::Panel, QColor(30, 30, 30));
    return d;
}

// The family of "Big Ben": white card in a navy margin with a gold line, crowned letters under arches.
FaceDesign bigBenFamily() {
    FaceDesign d;
    d.border = Border::Inset;
    d.borderColour = QColor(24, 36, 84);
    d.borderColour2 = QColor(206, 168, 70);
    d.edge = QColor(20, 26, 60);
    d.indexFont = QStringLiteral("Liberation Sans");
    d.suits = redBlack(SuitShapes::Classic, QColor(200, 16, 36), QColor(16, 24, 56));
    d.accent = QColor(206, 168, 70);
    d.ace = AceStyle::Ring;
    d.court = sourceCourt(Source::JollyRoyal, false, CourtFrame::Arch, QColor(24, 36, 84));
    return d;
}

// Russian-lettered composed decks (В, Д, К, Т).
FaceDesign russian(FaceDesign d) {
    d.rankLabels = kRussian;
    return d;
}

FaceDesign spanish(FaceDesign d) {
    d.rankLabels = kSpanish;
    d.suits = colours(SuitShapes::Spanish, QColor(196, 34, 30), QColor(232, 178, 36), QColor(86, 124, 40),
                      QColor(44, 84, 164));
    d.indexColour = QColor(30, 30, 30);
    d.pipScale = 1.2; // the Spanish signs are tall and slender
    return d;
}

} // namespace

FaceDesign deckDesign(int deck) {
    FaceDesign d;
    switch (deck) {
    case 1: // Medieval-1: aged parchment, Paris courts under Gothic arches
        d.paper = Paper::Parchment;
        d.paperTop = QColor(246, 232, 198);
        d.paperBottom = QColor(234, 214, 170);
        d.edge = QColor(90, 60, 30);
        d.border = Border::Double;
        d.borderColour = QColor(112, 62, 22);
        d.borderColour2 = QColor(176, 126, 52);
        d.indexFont = QStringLiteral("DejaVu Serif");
        d.suits = redBlack(SuitShapes::Classic, QColor(158, 22, 18), QColor(42, 28, 18));
        d.ace = AceStyle::Wreath;
        d.accent = QColor(140, 104, 36);
        d.court = sourceCourt(Source::Paris, false, CourtFrame::Arch, QColor(112, 62, 22),
                              multiply(QColor(246, 226, 186)));
        return d;
    case 2: // Modern: big letters for the courts
        return modernFamily();
    case 3:
        return whole(Source::Egyptians);
    case 4: // Baronesse: silk paper, costume portraits in gold-rimmed cameos
        d.paper = Paper::Silk;
        d.paperTop = QColor(253, 247, 238);
        d.paperBottom = QColor(240, 226, 210);
        d.border = Border::Corners;
        d.borderColour = QColor(160, 118, 52);
        d.borderColour2 = QColor(176, 34, 66);
        d.indexFont = QStringLiteral("Liberation Serif");
        d.indexItalic = true;
        d.suits = redBlack(SuitShapes::Slender, QColor(176, 20, 62), QColor(34, 30, 64));
        d.ace = AceStyle::Ring;
        d.accent = QColor(190, 150, 72);
        d.court = sourceCourt(Source::Dondorf, true, CourtFrame::Oval, QColor(170, 128, 56));
        d.court.panelColour = QColor(252, 244, 230);
        return d;
    case 5: { // Celtic: the ornamental silhouettes in green and gold on a green-grey card
        d = whole(Source::OxygenAir);
        d.wholeRecolour = hueShift(250, 335, -150);
        d.suitRecolour.fill(multiply(QColor(232, 246, 234)));
        // The source's index stands top right only: a serif index of the deck's colours top left too.
        d.wholeLeftIndex = true;
        d.indexFont = QStringLiteral("DejaVu Serif");
        d.suits = colours(SuitShapes::Slender, QColor(150, 24, 44), QColor(150, 24, 44), QColor(24, 70, 44),
                          QColor(24, 70, 44));
        d.indexHalo = QColor(232, 240, 232, 220);
        return d;
    }
    case 6: // Corona: Italian courts in the Modern style, the aces crowned
        d = modernFamily();
        d.ace = AceStyle::Crowned;
        d.accent = QColor(222, 172, 40);
        d.court = sourceCourt(Source::Tigullio, false, CourtFrame::Panel, QColor(60, 60, 70));
        return d;
    case 7: // Crown: crowns, coronets and plumed caps in gold
        d = modernFamily();
        d.accent = QColor(216, 166, 38);
        d.court =
            drawnCourt(CourtArt::Emblem, CourtFrame::Panel, QColor(170, 130, 40), QColor(250, 246, 232));
        return d;
    case 8: // English Pattern: the classic English courts on ivory
        d.paperTop = QColor(255, 253, 244);
        d.paperBottom = QColor(248, 242, 226);
        d.border = Border::Line;
        d.borderColour = QColor(30, 34, 84);
        d.indexFont = QStringLiteral("Liberation Serif");
        d.suits = redBlack(SuitShapes::Classic);
        d.ace = AceStyle::Framed;
        d.accent = QColor(34, 44, 104);
        d.court = sourceCourt(Source::Standard, false, CourtFrame::Panel, QColor(30, 34, 84), saturate(1.15));
        return d;
    case 9: // Frankfurt: Dondorf's costumed courts, German letters in all four corners
        d.edge = QColor(30, 30, 30);
        d.indexFont = QStringLiteral("DejaVu Serif");
        d.rankLabels = kGerman;
        d.fourCorners = true;
        d.suits = redBlack(SuitShapes::Classic, QColor(214, 20, 20), QColor(8, 8, 8));
        d.pipScale = 0.95;
        d.court = sourceCourt(Source::Dondorf, false, CourtFrame::Panel, QColor(20, 20, 20));
        return d;
    case 10: // Historical costumes: the German folk courts on the Modern card
        d = modernFamily();
        d.court = sourceCourt(Source::XSkatGerman, false, CourtFrame::Panel, QColor(60, 60, 70));
        return d;
    case 11: // Native Americans: tan card, turquoise and terracotta, feather headdresses, zigzag band
        d.paper = Paper::Linen;
        d.paperTop = QColor(238, 222, 190);
        d.paperBottom = QColor(222, 200, 160);
        d.edge = QColor(100, 60, 30);
        d.border = Border::Band;
        d.borderColour = QColor(150, 70, 36);
        d.borderColour2 = QColor(38, 150, 150);
        d.indexFont = QStringLiteral("DejaVu Sans");
        d.suits = colours(SuitShapes::Bold, QColor(186, 70, 34), QColor(186, 70, 34), QColor(26, 110, 116),
                          QColor(26, 110, 116));
        d.ace = AceStyle::Sunburst;
        d.accent = QColor(196, 120, 40);
        d.court =
            drawnCourt(CourtArt::Feathers, CourtFrame::Arch, QColor(120, 56, 28), QColor(236, 214, 176));
        return d;
    case 12: // Old Garden Roses: rose-pink card, silhouettes in rose cameos
        d.paper = Paper::Silk;
        d.paperTop = QColor(255, 240, 242);
        d.paperBottom = QColor(246, 222, 228);
        d.edge = QColor(120, 60, 80);
        d.border = Border::Corners;
        d.borderColour = QColor(70, 130, 70);
        d.borderColour2 = QColor(206, 60, 100);
        d.indexFont = QStringLiteral("DejaVu Serif");
        d.indexItalic = true;
        d.suits = colours(SuitShapes::Slender, QColor(200, 40, 90), QColor(200, 40, 90), QColor(40, 90, 50),
                          QColor(40, 90, 50));
        d.ace = AceStyle::Wreath;
        d.accent = QColor(90, 150, 80);
        d.court = sourceCourt(Source::OxygenWhite, false, CourtFrame::Oval, QColor(200, 70, 110),
                              duotone(QColor(120, 20, 60), QColor(255, 236, 240)));
        return d;
    case 13: // Parrots: a macaw's head for every court, in the suit's plumage, on the Modern card
        d = modernFamily();
        d.court = drawnCourt(CourtArt::Parrot, CourtFrame::Panel, QColor(40, 120, 60), QColor(214, 244, 206));
        return d;
    case 14:
        return whole(Source::JollyRoyal);
    case 15: // Shakespeare: sepia portraits in oval frames on parchment
        d.paper = Paper::Parchment;
        d.paperTop = QColor(248, 238, 214);
        d.paperBottom = QColor(236, 222, 192);
        d.edge = QColor(80, 56, 30);
        d.border = Border::Line;
        d.borderColour = QColor(96, 64, 30);
        d.indexFont = QStringLiteral("Liberation Serif");
        d.indexItalic = true;
        d.suits = redBlack(SuitShapes::Slender, QColor(150, 30, 24), QColor(40, 30, 22));
        d.ace = AceStyle::Ring;
        d.accent = QColor(110, 80, 40);
        d.court = sourceCourt(Source::Paris, true, CourtFrame::Oval, QColor(96, 64, 30),
                              duotone(QColor(50, 30, 14), QColor(250, 238, 212)));
        return d;
    case 16: // Big Ben: navy margin, crowned letters under clock-tower arches
        return bigBenFamily();
    case 17: // Four Reigns of English History: a colour for each suit, portraits in cameos
        d.paperTop = QColor(254, 252, 246);
        d.paperBottom = QColor(244, 240, 230);
        d.border = Border::Double;
        d.borderColour = QColor(60, 50, 40);
        d.borderColour2 = QColor(180, 150, 90);
        d.indexFont = QStringLiteral("DejaVu Serif");
        d.suits = colours(SuitShapes::Classic, QColor(176, 20, 40), QColor(196, 120, 10), QColor(30, 100, 50),
                          QColor(30, 50, 140));
        d.ace = AceStyle::Crowned;
        d.accent = QColor(200, 160, 60);
        d.court = sourceCourt(Source::Tigullio, true, CourtFrame::Oval, QColor(60, 50, 40));
        d.court.panelSuitTint = 0.12;
        return d;
    case 18: // Large Print London: big indices, clear silhouettes
        d.paperTop = QColor(255, 255, 255);
        d.paperBottom = QColor(246, 246, 246);
        d.edge = QColor(20, 20, 20);
        d.indexFont = QStringLiteral("Liberation Sans");
        d.indexScale = 1.75;
        d.suits = redBlack(SuitShapes::Bold, QColor(220, 0, 0), QColor(0, 0, 0));
        d.pipScale = 0.85;
        d.court = sourceCourt(Source::OxygenWhite, false, CourtFrame::None, Qt::black);
        d.court.crop = QRectF(0.22, 0.12, 0.7, 0.84);
        return d;
    case 19: // Classical-2: the Paris courts on the Seasons card
        d = seasonsFamily();
        d.court = sourceCourt(Source::Paris, false, CourtFrame::Panel, QColor(120, 150, 140));
        return d;
    case 20: // Hearts: costume portraits in heart-shaped frames on pink
        d = seasonsFamily();
        d.court = sourceCourt(Source::Dondorf, true, CourtFrame::Heart, QColor(210, 60, 100));
        d.court.panelColour = QColor(255, 226, 234);
        return d;
    case 21: // Seasons
        return seasonsFamily();
    case 22: // Rhine Style
        return rhineFamily();
    case 23: // Medieval-2: woodcut courts on parchment, lozenge band
        d.paper = Paper::Parchment;
        d.paperTop = QColor(240, 228, 200);
        d.paperBottom = QColor(226, 208, 170);
        d.edge = QColor(80, 50, 24);
        d.border = Border::Band;
        d.borderColour = QColor(96, 58, 24);
        d.borderColour2 = QColor(150, 40, 24);
        d.indexFont = QStringLiteral("DejaVu Serif");
        d.suits = redBlack(SuitShapes::Classic, QColor(150, 36, 20), QColor(50, 36, 20));
        d.ace = AceStyle::Medallion;
        d.accent = QColor(160, 110, 50);
        d.court = sourceCourt(Source::Tigullio, false, CourtFrame::Arch, QColor(96, 58, 24),
                              duotone(QColor(52, 30, 12), QColor(242, 226, 190)));
        return d;
    case 24: // Doods: doodled faces, round letters
        d.paperTop = QColor(255, 255, 250);
        d.paperBottom = QColor(250, 248, 236);
        d.edge = QColor(60, 60, 60);
        d.indexFont = QStringLiteral("Comic Neue");
        d.suits = colours(SuitShapes::Bold, QColor(236, 60, 60), QColor(250, 140, 20), QColor(40, 40, 60),
                          QColor(60, 80, 200));
        d.ace = AceStyle::Sunburst;
        d.accent = QColor(250, 196, 40);
        d.court = drawnCourt(CourtArt::Cartoon, CourtFrame::None, Qt::black, QColor(0, 0, 0, 0));
        d.court.panelSuitTint = 0.1;
        return d;
    case 25: // Playboy: night-dark silhouettes in ovals on the Rhine card, pink-and-black aces
        d = rhineFamily();
        d.ace = AceStyle::Medallion;
        d.accent = QColor(232, 90, 150);
        d.court = sourceCourt(Source::Oxygen, false, CourtFrame::Oval, QColor(232, 90, 150));
        d.court.panelColour = QColor(30, 24, 30);
        return d;
    case 26: { // Epic: the dark glossy deck with a warmer paper
        d = whole(Source::Oxygen);
        d.wholeRecolour = saturate(1.2);
        // The source's index stands top right only: a silver index, as its own letters, top left too.
        d.wholeLeftIndex = true;
        d.indexFont = QStringLiteral("DejaVu Serif");
        d.suits = colours(SuitShapes::Classic, QColor(236, 236, 240), QColor(236, 236, 240),
                          QColor(236, 236, 240), QColor(236, 236, 240));
        d.indexHalo = QColor(20, 10, 10, 200);
        return d;
    }
    case 27: // USSR: red silhouettes on the Big Ben card, sunburst aces
        d = bigBenFamily();
        d.ace = AceStyle::Sunburst;
        d.accent = QColor(214, 30, 24);
        d.court = sourceCourt(Source::OxygenWhite, false, CourtFrame::Panel, QColor(206, 168, 70),
                              duotone(QColor(150, 0, 0), QColor(255, 226, 170)));
        d.court.panelColour = QColor(255, 226, 170);
        return d;
    case 28: // Plastic: glossy pale-blue card, chess-piece courts
        d.paper = Paper::Silk;
        d.paperTop = QColor(248, 252, 255);
        d.paperBottom = QColor(216, 230, 244);
        d.edge = QColor(70, 90, 120);
        d.indexFont = QStringLiteral("DejaVu Sans");
        d.suits = colours(SuitShapes::Bold, QColor(232, 36, 60), QColor(240, 120, 20), QColor(30, 40, 70),
                          QColor(40, 110, 200));
        d.ace = AceStyle::Medallion;
        d.accent = QColor(120, 170, 220);
        d.court = drawnCourt(CourtArt::Chess, CourtFrame::Panel, QColor(70, 90, 120), QColor(236, 244, 252));
        return d;
    case 29:
        return whole(Source::XSkatGerman);
    case 30: { // Skat with tournament colours: diamonds yellow, spades green
        d = whole(Source::XSkatFrench);
        d.suitRecolour[1] = hueShift(0, 20, 42);
        d.suitRecolour[3] = darkTo(QColor(0, 128, 40));
        return d;
    }
    case 31:
        return whole(Source::XSkatFrench);
    case 32: // White palekh: white card, gold flourishes, vivid courts under gold arches
        d = russian(d);
        d.border = Border::Corners;
        d.borderColour = QColor(196, 150, 40);
        d.borderColour2 = QColor(200, 30, 30);
        d.indexFont = QStringLiteral("DejaVu Serif");
        d.suits = redBlack(SuitShapes::Classic, QColor(206, 20, 20), QColor(20, 20, 20));
        d.ace = AceStyle::Wreath;
        d.accent = QColor(200, 150, 40);
        d.court = sourceCourt(Source::Tigullio, false, CourtFrame::Arch, QColor(196, 150, 40), saturate(1.3));
        return d;
    case 33: // Diana: the huntress's greens and browns, silhouettes in ornamental frames
        d = russian(d);
        d.paperTop = QColor(250, 248, 238);
        d.paperBottom = QColor(232, 236, 220);
        d.border = Border::Line;
        d.borderColour = QColor(70, 100, 60);
        d.indexFont = QStringLiteral("Liberation Serif");
        d.suits = redBlack(SuitShapes::Slender, QColor(170, 40, 30), QColor(40, 60, 30));
        d.ace = AceStyle::Wreath;
        d.accent = QColor(90, 130, 60);
        d.court =
            sourceCourt(Source::OxygenAir, false, CourtFrame::None, Qt::black, hueShift(250, 335, -200));
        d.court.crop = QRectF(0.12, 0.1, 0.76, 0.8);
        return d;
    case 34: // Princely: portraits in cameos, gold double frame, crowned aces
        d = russian(d);
        d.paper = Paper::Silk;
        d.paperTop = QColor(255, 250, 236);
        d.paperBottom = QColor(244, 232, 206);
        d.border = Border::Double;
        d.borderColour = QColor(150, 110, 40);
        d.borderColour2 = QColor(120, 30, 40);
        d.indexFont = QStringLiteral("DejaVu Serif");
        d.suits = redBlack(SuitShapes::Classic, QColor(170, 20, 40), QColor(30, 24, 40));
        d.ace = AceStyle::Crowned;
        d.accent = QColor(210, 164, 50);
        d.court = sourceCourt(Source::Paris, true, CourtFrame::Oval, QColor(150, 110, 40));
        d.court.panelColour = QColor(250, 238, 214);
        return d;
    case 35: // For solitaires: plain and clear, big letters for the courts
        d = russian(d);
        d.border = Border::Line;
        d.borderColour = QColor(150, 150, 160);
        d.indexFont = QStringLiteral("Liberation Sans");
        d.suits = redBlack(SuitShapes::Slender, QColor(210, 20, 30), QColor(20, 20, 30));
        d.accent = QColor(60, 60, 70);
        d.court = drawnCourt(CourtArt::Letter, CourtFrame::Panel, QColor(150, 150, 160),
                             QColor(246, 246, 250), QStringLiteral("Liberation Serif"));
        return d;
    case 36: // Satin: lilac satin card, costume courts in soft colours
        d = russian(d);
        d.paper = Paper::Silk;
        d.paperTop = QColor(250, 246, 255);
        d.paperBottom = QColor(228, 220, 240);
        d.edge = QColor(90, 80, 110);
        d.indexFont = QStringLiteral("Liberation Serif");
        d.suits = redBlack(SuitShapes::Slender, QColor(190, 30, 80), QColor(50, 40, 80));
        d.ace = AceStyle::Ring;
        d.accent = QColor(150, 120, 190);
        d.court = sourceCourt(Source::Dondorf, false, CourtFrame::Panel, QColor(150, 120, 190),
                              multiply(QColor(246, 238, 255)));
        return d;
    case 37: // Slavic: linen, embroidered red band, golden sun aces, crown emblems
        d = russian(d);
        d.paper = Paper::Linen;
        d.paperTop = QColor(250, 246, 234);
        d.paperBottom = QColor(240, 232, 214);
        d.border = Border::Band;
        d.borderColour = QColor(180, 24, 24);
        d.borderColour2 = QColor(180, 24, 24);
        d.indexFont = QStringLiteral("DejaVu Serif");
        d.suits = redBlack(SuitShapes::Bold, QColor(196, 24, 24), QColor(30, 30, 30));
        d.ace = AceStyle::Sunburst;
        d.accent = QColor(224, 168, 30);
        d.court = drawnCourt(CourtArt::Emblem, CourtFrame::Arch, QColor(180, 24, 24), QColor(252, 240, 214));
        return d;
    case 38: // Maya: quetzal-feather headdresses on stone, jade and gold
        d = russian(d);
        d.paper = Paper::Marble;
        d.paperTop = QColor(232, 232, 218);
        d.paperBottom = QColor(214, 216, 198);
        d.edge = QColor(50, 70, 60);
        d.border = Border::Band;
        d.borderColour = QColor(30, 96, 76);
        d.borderColour2 = QColor(196, 150, 50);
        d.indexFont = QStringLiteral("DejaVu Sans Mono");
        d.suits = colours(SuitShapes::Bold, QColor(170, 50, 30), QColor(170, 50, 30), QColor(24, 90, 70),
                          QColor(24, 90, 70));
        d.ace = AceStyle::Sunburst;
        d.accent = QColor(196, 150, 50);
        d.court =
            drawnCourt(CourtArt::Feathers, CourtFrame::Panel, QColor(30, 96, 76), QColor(206, 226, 204));
        return d;
    case 39: // Bast: birch-bark card, bright folk-print courts
        d = russian(d);
        d.paper = Paper::Parchment;
        d.paperTop = QColor(240, 226, 190);
        d.paperBottom = QColor(226, 206, 160);
        d.edge = QColor(100, 70, 30);
        d.border = Border::Line;
        d.borderColour = QColor(140, 40, 20);
        d.indexFont = QStringLiteral("DejaVu Serif");
        d.suits = colours(SuitShapes::Bold, QColor(200, 40, 20), QColor(200, 40, 20), QColor(40, 70, 30),
                          QColor(40, 70, 30));
        d.ace = AceStyle::Medallion;
        d.accent = QColor(200, 60, 30);
        d.court =
            sourceCourt(Source::XSkatGerman, true, CourtFrame::Arch, QColor(140, 40, 20), saturate(1.4));
        return d;
    case 40: // French: the Paris courts, French letters, blue and red lines
        d.border = Border::Double;
        d.borderColour = QColor(20, 40, 130);
        d.borderColour2 = QColor(200, 20, 40);
        d.indexFont = QStringLiteral("Liberation Serif");
        d.rankLabels = kFrench;
        d.suits = redBlack(SuitShapes::Classic, QColor(210, 16, 40), QColor(16, 20, 60));
        d.ace = AceStyle::Ring;
        d.accent = QColor(20, 40, 130);
        d.court = sourceCourt(Source::Paris, false, CourtFrame::Panel, QColor(20, 40, 130));
        return d;
    case 41: // Spanish 1: Spanish signs, costume portraits in ovals
        d = spanish(d);
        d.paperTop = QColor(255, 252, 240);
        d.paperBottom = QColor(246, 238, 216);
        d.border = Border::Line;
        d.borderColour = QColor(170, 40, 30);
        d.indexFont = QStringLiteral("DejaVu Serif");
        d.ace = AceStyle::Ring;
        d.accent = QColor(200, 150, 40);
        d.court = sourceCourt(Source::Dondorf, true, CourtFrame::Oval, QColor(170, 40, 30));
        return d;
    case 42: // Spanish 2: Italian courts on linen, red and gold band
        d = spanish(d);
        d.paper = Paper::Linen;
        d.paperTop = QColor(252, 246, 232);
        d.paperBottom = QColor(240, 230, 208);
        d.border = Border::Band;
        d.borderColour = QColor(180, 30, 30);
        d.borderColour2 = QColor(220, 170, 40);
        d.indexFont = QStringLiteral("Liberation Serif");
        d.ace = AceStyle::Framed;
        d.accent = QColor(180, 30, 30);
        d.court = sourceCourt(Source::Tigullio, false, CourtFrame::Panel, QColor(180, 30, 30));
        return d;
    case 43: // Spanish 3: gold emblems on warm panels
        d = spanish(d);
        d.border = Border::Double;
        d.borderColour = QColor(120, 60, 20);
        d.borderColour2 = QColor(220, 170, 40);
        d.indexFont = QStringLiteral("DejaVu Sans");
        d.ace = AceStyle::Sunburst;
        d.accent = QColor(222, 170, 40);
        d.court = drawnCourt(CourtArt::Emblem, CourtFrame::Panel, QColor(120, 60, 20), QColor(252, 236, 204));
        return d;
    case 44: // Spanish 4: sepia Paris figures under arches on parchment
        d = spanish(d);
        d.paper = Paper::Parchment;
        d.paperTop = QColor(244, 232, 206);
        d.paperBottom = QColor(230, 212, 176);
        d.edge = QColor(90, 60, 30);
        d.border = Border::Corners;
        d.borderColour = QColor(110, 70, 30);
        d.borderColour2 = QColor(170, 40, 30);
        d.indexFont = QStringLiteral("DejaVu Serif");
        d.indexItalic = true;
        d.ace = AceStyle::Medallion;
        d.accent = QColor(190, 140, 50);
        d.court = sourceCourt(Source::Paris, true, CourtFrame::Arch, QColor(110, 70, 30),
                              duotone(QColor(70, 34, 14), QColor(250, 232, 200)));
        return d;
    case 45: // Chinese: red paper-cut portraits on gold, Chinese rank signs
        d.paperTop = QColor(255, 248, 232);
        d.paperBottom = QColor(250, 234, 204);
        d.edge = QColor(120, 20, 20);
        d.border = Border::Inset;
        d.borderColour = QColor(178, 20, 24);
        d.borderColour2 = QColor(230, 180, 60);
        d.indexFont = QStringLiteral("WenQuanYi Micro Hei");
        d.rankLabels = {QString::fromUtf8("九"), QString::fromUtf8("十"), QString::fromUtf8("侍"),
                        QString::fromUtf8("后"), QString::fromUtf8("王"), QStringLiteral("A")};
        d.suits = redBlack(SuitShapes::Classic, QColor(200, 20, 24), QColor(30, 20, 20));
        d.ace = AceStyle::Medallion;
        d.accent = QColor(230, 180, 60);
        d.court = sourceCourt(Source::OxygenWhite, false, CourtFrame::Oval, QColor(230, 180, 60),
                              duotone(QColor(178, 10, 16), QColor(252, 214, 120)));
        d.court.panelColour = QColor(252, 214, 120);
        return d;
    case 46:
        return whole(Source::Tigullio);
    case 47: // Czech: German signs, Czech rank letters, the German folk courts
        d.paper = Paper::Linen;
        d.paperTop = QColor(255, 252, 242);
        d.paperBottom = QColor(244, 238, 222);
        d.border = Border::Line;
        d.borderColour = QColor(60, 90, 40);
        d.indexFont = QStringLiteral("DejaVu Sans");
        d.rankLabels = kCzech;
        d.indexColour = QColor(30, 30, 30);
        d.suits = colours(SuitShapes::German, QColor(206, 24, 30), QColor(232, 184, 40), QColor(150, 88, 30),
                          QColor(50, 140, 40));
        d.ace = AceStyle::Framed;
        d.accent = QColor(60, 90, 40);
        d.court = sourceCourt(Source::XSkatGerman, false, CourtFrame::Panel, QColor(60, 90, 40));
        return d;
    default:
        return modernFamily();
    }
}

QSize largeFaceSize(bool wideDeck) {
    const vexlar::layout::CardMetrics m =
        vexlar::layout::cardMetrics(vexlar::layout::scaleForWindowSize(5), wideDeck, 5);
    return {m.width, m.height};
}

namespace {

// The suit signs of whole decks use the classic French signs in the deck's own red and black, German signs
// for the German-suited deck.
SuitLook signLook(const FaceDesign& d, int deck) {
    if (!d.whole)
        return d.suits;
    switch (deck) {
    case 29:
        return colours(SuitShapes::German, QColor(206, 24, 30), QColor(232, 184, 40), QColor(150, 88, 30),
                       QColor(50, 140, 40));
    case 30:
        return colours(SuitShapes::Classic, QColor(220, 0, 0), QColor(236, 176, 0), QColor(0, 0, 0),
                       QColor(0, 128, 40));
    case 5:
        return colours(SuitShapes::Slender, QColor(190, 30, 50), QColor(190, 30, 50), QColor(30, 80, 50),
                       QColor(30, 80, 50));
    default:
        return redBlack(SuitShapes::Classic);
    }
}

// The deck of `pack` whose own code is `code`: the one that draws the pictures named with it.
int ownerOf(packs::Pack pack, QLatin1String code) {
    for (int deck = 1; deck < packs::kDeckCount; ++deck)
        if (packs::deckInfo(deck).pack == pack && QLatin1String(packs::deckInfo(deck).ownCode) == code)
            return deck;
    return 0;
}

QImage smallFace(const FaceDesign& d, int suit, int rank, SourceDecks& sources) {
    const QSize slot(vexlar::artwork::kSmallFaceSize.width() + 2,
                     vexlar::artwork::kSmallFaceSize.height() + 2);
    return cardart::smallInside(paintFace(d, suit, rank, slot, sources));
}

} // namespace

QImage deckFace(int deck, int faceIndex, bool large, SourceDecks& sources) {
    const int suit = packs::suitOfFace(faceIndex), rank = packs::rankOfFace(faceIndex);
    const int owner = ownerOf(packs::deckInfo(deck).pack, packs::deckPart(deck, rank));
    const FaceDesign design = deckDesign(owner);
    return large ? paintFace(design, suit, rank, largeFaceSize(packs::deckInfo(owner).wide), sources)
                 : smallFace(design, suit, rank, sources);
}

QImage deckSuitSign(int deck, int suit, bool large) {
    const int owner = ownerOf(packs::deckInfo(deck).pack, QLatin1String(packs::deckInfo(deck).signCode));
    const SuitLook look = signLook(deckDesign(owner), owner);
    return large ? suitPicture(look, suit, vexlar::artwork::kLargeSignSize, 3)
                 : keyedSuitSign(look, suit, vexlar::artwork::kSignKeyColour);
}

bool writeDecks(PackWriter& writer, const std::vector<int>& decks, SourceDecks& sources) {
    const packs::Pack pack = packs::packByFileName(writer.packFileName());
    std::set<QString> written;
    bool ok = true;
    for (const int deck : decks) {
        if (deck < 1 || deck >= packs::kDeckCount || packs::deckInfo(deck).pack != pack) {
            std::fprintf(stderr, "vexlar_packbuilder: deck %d does not belong in %s\n", deck,
                         qPrintable(writer.packFileName()));
            return false;
        }
        const bool wide = packs::deckInfo(deck).wide;
        for (int face = 1; face <= packs::kFacesPerDeck; ++face) {
            // Several decks name some of their faces with another deck's code; those are made once.
            if (!written.insert(packs::faceName(deck, face, false)).second)
                continue;
            for (const bool large : {false, true})
                ok &=
                    writer.addPng(packs::faceName(deck, face, large),
                                  packs::maskFaceForPack(deckFace(deck, face, large, sources), large, wide));
        }
        for (int suit = 1; suit <= 4; ++suit) {
            if (!written.insert(packs::suitSignName(deck, suit, false)).second)
                continue;
            for (const bool large : {false, true})
                ok &= writer.addPng(packs::suitSignName(deck, suit, large), deckSuitSign(deck, suit, large));
        }
    }
    return ok && sources.ok();
}

DeckSample sampleDeck(int deck, SourceDecks& sources) {
    DeckSample sample{deck, {}, {}, {}};
    const packs::Pack pack = packs::deckInfo(deck).pack;
    const std::pair<int, int> cards[] = {{1, 1}, {3, 2}, {1, 3}, {2, 4}, {3, 5}, {4, 6}, {2, 6}};
    for (const auto& [suit, rank] : cards) {
        const int owner = ownerOf(pack, packs::deckPart(deck, rank));
        const FaceDesign design = deckDesign(owner);
        const bool wide = packs::deckInfo(owner).wide;
        sample.faces.push_back(paintFace(design, suit, rank, largeFaceSize(wide), sources));
        sample.smallFaces.push_back(smallFace(design, suit, rank, sources));
    }
    const int signOwner = ownerOf(pack, QLatin1String(packs::deckInfo(deck).signCode));
    const SuitLook look = signLook(deckDesign(signOwner), signOwner);
    for (int suit = 1; suit <= 4; ++suit)
        sample.signs.push_back(keyedSuitSign(look, suit, vexlar::artwork::kSignKeyColour));
    for (int suit = 1; suit <= 4; ++suit)
        sample.signs.push_back(suitPicture(look, suit, vexlar::artwork::kLargeSignSize, 3));
    return sample;
}

} // namespace packbuilder

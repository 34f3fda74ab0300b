#pragma once
// Names and sizes of the program's own card pictures, shared by the build-time renderer (tools/cardart) and
// the loader (artwork.h), so that both sides always agree.
//
// Terminology:
//  - face name: suit part + rank part + deck part + size suffix. Suit parts "Ch", "Bu", "Kr", "Pi" (hearts,
//    diamonds, clubs, spades), rank parts "09", "10", "2J", "3Q", "4K", "5A" (nine to ace). Deck 0, the
//    program's own deck, has no deck part, so its faces are "Ch09" (small) and "Ch09B" (large); a pack deck
//    inserts its three-letter code before the suffix ("Ch09MedB").
//  - back name: "Ob" + two-digit index + day part ("Ob01Mo" .. "Ob07Su"), "B" appended for the large size.
//  - suit sign name: "Cher", "Bubi", "Kres", "Piki", "B" appended for the large picture.
//  - small pictures: faces and backs fill the 69 x 94 inside of a 71 x 96 card slot whose 1-pixel frame the
//    table draws; they are opaque. Small suit signs are 20 x 20 and opaque too, with light grey (192,192,192)
//    standing for "transparent", the colour key the table drawing expects.
//  - large pictures: faces and backs of a whole 146 x 198 card (rounded corners transparent), suit signs
//    48 x 48; all with an alpha channel.

#include "engine/card.h"

#include <QColor>
#include <QSize>
#include <QString>
#include <QStringView>
#include <array>

namespace vexlar::artwork {

inline constexpr std::array<const char*, 4> kSuitParts{"Ch", "Bu", "Kr", "Pi"}; // by suit number 1..4
inline constexpr std::array<const char*, 6> kRankParts{"09", "10", "2J", "3Q", "4K", "5A"}; // rank value 1..6
inline constexpr std::array<const char*, 4> kSuitSignParts{"Cher", "Bubi", "Kres", "Piki"};
// Backs 1..7 by weekday; 6 and 7 share "Su" (7 is also the back of the "always one" choice).
inline constexpr std::array<const char*, 7> kBackDayParts{"Mo", "Tu", "We", "Th", "Fr", "Su", "Su"};
inline constexpr int kOwnBackCount = 7;
inline constexpr char kLargeSuffix[] = "B";

inline constexpr QSize kSmallFaceSize{69, 94};
inline constexpr QSize kLargeFaceSize{146, 198};
inline constexpr QSize kSmallSignSize{20, 20};
inline constexpr QSize kLargeSignSize{48, 48};
inline constexpr QRgb kSignKeyColour = 0xffc0c0c0; // light grey 192,192,192

// Folder of the compiled-in pictures; the resource of a name is kResourceFolder + name.
inline constexpr char kResourceFolder[] = ":/vexlar/cards/";

inline QString faceName(Card card, bool large, QStringView deckPart = {}) {
    QString name =
        QLatin1String(kSuitParts[int(card.suit()) - 1]) + QLatin1String(kRankParts[card.rankValue() - 1]);
    name += deckPart;
    if (large)
        name += QLatin1String(kLargeSuffix);
    return name;
}

// index 1..kOwnBackCount
inline QString backName(int index, bool large) {
    QString name =
        QStringLiteral("Ob%1").arg(index, 2, 10, QLatin1Char('0')) + QLatin1String(kBackDayParts[index - 1]);
    if (large)
        name += QLatin1String(kLargeSuffix);
    return name;
}

inline QString suitSignName(Suit suit, bool large) {
    QString name = QLatin1String(kSuitSignParts[int(suit) - 1]);
    if (large)
        name += QLatin1String(kLargeSuffix);
    return name;
}

} // namespace vexlar::artwork

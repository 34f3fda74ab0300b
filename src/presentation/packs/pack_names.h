#pragma once
// Every name the picture packs use, in one place, so that the pack builder (tools/packbuilder) and the
// loaders (packs.h) always agree. QtCore only.
//
// Terminology:
//  - pack: a Qt binary resource file (rcc --binary) under its historical file name ("QivCards06A.dll").
//    Each pack keeps its pictures under its own root folder ("/QivCards06A/"), and inside that under one
//    folder per resource kind, so a resource's path is root + kind folder + "/" + name
//    ("/QivCards06A/png/Ch09Med"). The names carry no file extension.
//  - resource kind: how a picture is stored. PNG for faces, suit signs, backs and window strips; JPEG for
//    table and window backgrounds; GIF for animations. A loader asks for a kind and never finds a picture
//    of another kind under the same name.
//  - deck: 0..47; 0 is the program's own deck (vexlar_artwork), the others come from the three card packs.
//    A deck is wide (71 : 96 card slots) or narrow (61 : 96).
//  - deck part: the three-letter code inserted into a face name before its size suffix. Jacks, queens and
//    kings use the deck's own code, nines and tens its number code, aces its ace code; the suit signs use
//    the number code (except deck 11). Most decks use their own code for all of them.
//  - size suffix: none for the small pictures (the 760 x 500 window), "B" for the large ones. Backs for a
//    narrow deck in the large modes end in "U" instead.
//  - back set: 0..12; set 0 is the program's own seven backs, which the card pack B also holds for narrow
//    decks ("Ob01MoU" ..). Sets 8..11 have ten backs, the others seven.
//  - background: "Fon" + two-digit pattern 01..10 + colour part; pattern 2 with colour 0 is the program's own
//    cloth "FonG". Pattern 0 means no picture.
//  - phrase row: the row of the phrase table (i18n/phrases.h) with the name shown in the options window.

#include "catalogue/catalogue.h"
#include "i18n/phrase_rows.h"

#include <QLatin1String>
#include <QString>
#include <array>

namespace vexlar::packs {

// ---------------------------------------------------------------------------------------------------------
// Packs

enum class Pack {
    Program,        // the program's own pictures; no file
    CardsA,         // faces and suit signs of decks 1..31
    CardsB,         // faces and suit signs of decks 32..39; back sets 1..12 and set 0 for narrow decks
    CardsC,         // faces and suit signs of decks 40..47
    Backgrounds,    // table backgrounds "Fon01Gr" .. "Fon10Fi"
    WindowGraphics, // the side windows' pictures and the special background "BGLilu"
    Calendar,       // the holiday calendar's tiles and pictures (catalogue/calendar_names.h)
    Radio,          // the radio's station logos and pictures (extras/radio/radio_files.h)
};

struct PackInfo {
    const char* fileName; // empty for the program
    const char* root;     // the root folder inside the rcc file
};

inline constexpr std::array<PackInfo, 8> kPacks{{
    {"", ""},
    {catalogue::kCardsAPackFile, "/QivCards06A/"},
    {catalogue::kCardsBPackFile, "/QivCards06B/"},
    {catalogue::kCardsCPackFile, "/QivCards06C/"},
    {catalogue::kBackgroundsPackFile, "/QivBackG03/"},
    {catalogue::kWindowGraphicsPackFile, "/QivCGraph1/"},
    {catalogue::kCalendarPackFile, "/QivCalendar01/"},
    {catalogue::kRadioPackFile, "/QivRadio02/"},
}};

inline const PackInfo& packInfo(Pack pack) {
    return kPacks[static_cast<std::size_t>(pack)];
}
inline QString packFileName(Pack pack) {
    return QLatin1String(packInfo(pack).fileName);
}
// The root folder inside any pack file: "/" + the file name up to its extension + "/" ("/QivCards06A/").
// The table's roots follow it; so do the packs of the voice and the radio.
inline QString packRoot(QStringView fileName) {
    const qsizetype dot = fileName.lastIndexOf(QLatin1Char('.'));
    QString root = QStringLiteral("/");
    root += dot < 0 ? fileName : fileName.left(dot);
    root += QLatin1Char('/');
    return root;
}

// The pack with this file name; Pack::Program for an empty name or a name outside the table.
inline Pack packByFileName(QStringView fileName) {
    for (std::size_t i = 1; i < kPacks.size(); ++i)
        if (fileName == QLatin1String(kPacks[i].fileName))
            return static_cast<Pack>(i);
    return Pack::Program;
}

// ---------------------------------------------------------------------------------------------------------
// Resource kinds

enum class ResourceKind { Png, Jpeg, Gif };

inline constexpr std::array<const char*, 3> kKindFolders{"png", "jpeg", "gif"};

inline QLatin1String kindFolder(ResourceKind kind) {
    return QLatin1String(kKindFolders[static_cast<std::size_t>(kind)]);
}

// The path of a resource inside a pack file, as the builder writes it (the .qrc prefix + alias) and before
// the loader's map root: "/QivCards06A/png/Ch09Med".
inline QString resourcePath(QStringView packFile, ResourceKind kind, QStringView name) {
    QString path = packRoot(packFile) + kindFolder(kind) + QLatin1Char('/');
    path += name;
    return path;
}
inline QString resourcePath(Pack pack, ResourceKind kind, QStringView name) {
    return resourcePath(packFileName(pack), kind, name);
}

// ---------------------------------------------------------------------------------------------------------
// Decks and faces

using catalogue::kDeckCount;
inline constexpr int kFacesPerDeck = 24;
inline constexpr char kLargeSuffix[] = "B";
inline constexpr char kNarrowBackSuffix[] = "U";

struct DeckInfo {
    const char* ownCode;    // jacks, queens, kings; empty for deck 0
    const char* numberCode; // nines and tens
    const char* aceCode;
    const char* signCode; // the suit signs
    Pack pack;
    bool wide;
    int nameRow;             // phrase row of the name in the options window
    const char* englishName; // the same name, for reading this table
};

namespace detail {
// A deck whose number cards, aces and suit signs all use its own code.
constexpr DeckInfo plain(const char* code, Pack pack, bool wide, int row, const char* name) {
    return {code, code, code, code, pack, wide, row, name};
}
constexpr DeckInfo mixed(const char* code, const char* number, const char* ace, Pack pack, bool wide, int row,
                         const char* name) {
    return {code, number, ace, number, pack, wide, row, name};
}
} // namespace detail

// clang-format off
inline constexpr std::array<DeckInfo, kDeckCount> kDecks{{
    detail::plain("",    Pack::Program, true,  phrase_row::deckClassical1, "Classical-1"),
    detail::plain("Med", Pack::CardsA,  true,  phrase_row::deckMedieval1, "Medieval-1"),
    detail::plain("Mod", Pack::CardsA,  true,  phrase_row::deckModern, "Modern"),
    detail::plain("Anc", Pack::CardsA,  true,  phrase_row::deckAncientEgypt, "Ancient Egypt"),
    detail::plain("Bar", Pack::CardsA,  true,  phrase_row::deckBaronesse, "Baronesse"),
    detail::plain("Cel", Pack::CardsA,  true,  phrase_row::deckCeltic, "Celtic"),
    detail::mixed("Cor", "Mod", "Cor", Pack::CardsA, true, phrase_row::deckCorona, "Corona"),
    detail::mixed("Cro", "Mod", "Mod", Pack::CardsA, true, phrase_row::deckCrown, "Crown"),
    detail::plain("Eng", Pack::CardsA,  true,  phrase_row::deckEnglishPattern, "English Pattern"),
    detail::plain("Fra", Pack::CardsA,  true,  phrase_row::deckFrankfurt, "Frankfurt"),
    detail::mixed("His", "Mod", "Mod", Pack::CardsA, true, phrase_row::deckHistoricalCostumes, "Historical costumes"),
    // Deck 11's suit signs are those of deck 2.
    DeckInfo{"Nat", "Nat", "Nat", "Mod", Pack::CardsA, true, phrase_row::deckNativeAmericans, "Native Americans"},
    detail::plain("Old", Pack::CardsA,  true,  phrase_row::deckOldGardenRoses, "Old Garden Roses"),
    detail::mixed("Par", "Mod", "Mod", Pack::CardsA, true, phrase_row::deckParrots, "Parrots"),
    detail::plain("Roy", Pack::CardsA,  true,  phrase_row::deckRoyal, "Royal"),
    detail::plain("Sha", Pack::CardsA,  true,  phrase_row::deckShakespeare, "Shakespeare"),
    detail::plain("Big", Pack::CardsA,  true,  phrase_row::deckBigBen, "Big Ben"),
    detail::plain("004", Pack::CardsA,  true,  phrase_row::deckFourReigns, "Four Reigns of English History"),
    detail::plain("Lon", Pack::CardsA,  true,  phrase_row::deckLargePrintLondon, "Large Print London"),
    detail::mixed("Cl2", "Sea", "Sea", Pack::CardsA, true, phrase_row::deckClassical2, "Classical-2"),
    detail::mixed("Hea", "Sea", "Sea", Pack::CardsA, true, phrase_row::deckHearts, "Hearts"),
    detail::plain("Sea", Pack::CardsA,  true,  phrase_row::deckSeasons, "Seasons"),
    detail::plain("Rhi", Pack::CardsA,  true,  phrase_row::deckRhineStyle, "Rhine Style"),
    detail::plain("Me2", Pack::CardsA,  true,  phrase_row::deckMedieval2, "Medieval-2"),
    detail::plain("Doo", Pack::CardsA,  true,  phrase_row::deckDoods, "Doods"),
    detail::mixed("Boy", "Rhi", "Boy", Pack::CardsA, true, phrase_row::deckPlayboy, "Playboy"),
    detail::plain("Epi", Pack::CardsA,  true,  phrase_row::deckEpic, "Epic"),
    detail::mixed("USR", "Big", "USR", Pack::CardsA, true, phrase_row::deckUssr, "USSR"),
    detail::plain("Pla", Pack::CardsA,  false, phrase_row::deckPlastic, "Plastic"),
    detail::plain("SkN", Pack::CardsA,  false, phrase_row::deckSkatGerman, "Skat - German suits"),
    detail::plain("SkT", Pack::CardsA,  false, phrase_row::deckSkatTournament, "Skat - Tournament suits"),
    detail::plain("SkF", Pack::CardsA,  false, phrase_row::deckSkatFrench, "Skat - French suits"),
    detail::plain("Bel", Pack::CardsB,  false, phrase_row::deckWhitePalekh, "White palekh"),
    detail::plain("Dia", Pack::CardsB,  false, phrase_row::deckDiana, "Diana"),
    detail::plain("Kny", Pack::CardsB,  false, phrase_row::deckPrincely, "Princely"),
    detail::plain("Pas", Pack::CardsB,  false, phrase_row::deckForSolitaires, "For solitaires"),
    detail::plain("Rus", Pack::CardsB,  false, phrase_row::deckSatin, "Satin"),
    detail::plain("Sla", Pack::CardsB,  false, phrase_row::deckSlavic, "Slavic"),
    detail::plain("May", Pack::CardsB,  false, phrase_row::deckMaya, "Maya"),
    detail::plain("Lub", Pack::CardsB,  false, phrase_row::deckBast, "Bast"),
    // Deck 40 shares the code of deck 9; the pack tells them apart.
    detail::plain("Fra", Pack::CardsC,  true,  phrase_row::deckFrench, "French"),
    detail::plain("Mus", Pack::CardsC,  false, phrase_row::deckSpanish1, "Spanish 1"),
    detail::plain("BS1", Pack::CardsC,  false, phrase_row::deckSpanish2, "Spanish 2"),
    detail::plain("BS2", Pack::CardsC,  false, phrase_row::deckSpanish3, "Spanish 3"),
    detail::plain("BS3", Pack::CardsC,  false, phrase_row::deckSpanish4, "Spanish 4"),
    detail::plain("Chi", Pack::CardsC,  true,  phrase_row::deckChinese, "Chinese"),
    detail::plain("BIt", Pack::CardsC,  false, phrase_row::deckItalian, "Italian"),
    detail::plain("Cze", Pack::CardsC,  false, phrase_row::deckCzech, "Czech"),
}};
// clang-format on

// Decks outside 0..47 count as deck 0.
inline const DeckInfo& deckInfo(int deck) {
    return kDecks[deck >= 0 && deck < kDeckCount ? static_cast<std::size_t>(deck) : 0];
}

// Face names: suit part + rank part + deck part + size suffix. Suit parts by suit 1..4 (hearts, diamonds,
// clubs, spades), rank parts by rank value 1..6 (nine to ace); the same as the program's own pictures use
// (artwork_names.h).
inline constexpr std::array<const char*, 4> kSuitParts{"Ch", "Bu", "Kr", "Pi"};
inline constexpr std::array<const char*, 6> kRankParts{"09", "10", "2J", "3Q", "4K", "5A"};
inline constexpr std::array<const char*, 4> kSuitSignParts{"Cher", "Bubi", "Kres", "Piki"};

// The deck part of a card of rank value 1..6 (nine .. ace).
inline QLatin1String deckPart(int deck, int rankValue) {
    const DeckInfo& d = deckInfo(deck);
    if (rankValue <= 2)
        return QLatin1String(d.numberCode);
    return QLatin1String(rankValue == 6 ? d.aceCode : d.ownCode);
}

// Faces are indexed like the cards of the engine (engine/card.h): index 1..24 in rank-major order, nine of
// hearts, nine of diamonds, nine of clubs, nine of spades, ten of hearts, ..., ace of spades.
inline constexpr int suitOfFace(int faceIndex) {
    return (faceIndex - 1) % 4 + 1;
}
inline constexpr int rankOfFace(int faceIndex) {
    return (faceIndex - 1) / 4 + 1;
}

// "Ch09" (deck 0, small), "Ch09B" (deck 0, large), "Ch09Med" (deck 1, small), "Ch09MedB" (deck 1, large).
inline QString faceName(int deck, int faceIndex, bool large) {
    const int rank = rankOfFace(faceIndex);
    QString name = QLatin1String(kSuitParts[static_cast<std::size_t>(suitOfFace(faceIndex) - 1)]) +
                   QLatin1String(kRankParts[static_cast<std::size_t>(rank - 1)]) + deckPart(deck, rank);
    if (large)
        name += QLatin1String(kLargeSuffix);
    return name;
}

// Suit sign of suit 1..4: "Cher" (deck 0), "CherMed" (deck 1, small, 20 x 20), "CherMedB" (large).
inline QString suitSignName(int deck, int suit, bool large) {
    QString name = QLatin1String(kSuitSignParts[static_cast<std::size_t>(suit - 1)]) +
                   QLatin1String(deckInfo(deck).signCode);
    if (large)
        name += QLatin1String(kLargeSuffix);
    return name;
}

// The one deck whose small diamonds sign has a grey surround (RGB 195,195,195) that the loader turns into
// the light grey colour key.
inline constexpr int kGreySurroundSignDeck = 26;

// ---------------------------------------------------------------------------------------------------------
// Backs

using catalogue::kBackSetCount;
inline constexpr int kMaxBacks = 10;
inline constexpr int kWeekdayBacks = 7;

struct BackSetInfo {
    const char* part; // empty for set 0
    int backs;        // 7, or 10 for sets 8..11
    int nameRow;
    const char* englishName;
};

// clang-format off
inline constexpr std::array<BackSetInfo, kBackSetCount> kBackSets{{
    {"",    7,  phrase_row::deckClassical1, "Classical-1"},
    {"Cl1", 7,  phrase_row::deckMedieval1, "Medieval-1"},
    {"Cl2", 7,  phrase_row::deckMedieval2, "Medieval-2"},
    {"Car", 7,  phrase_row::backsCarpet, "Carpet"},
    {"Cro", 7,  phrase_row::backsCross, "Cross"},
    {"Che", 7,  phrase_row::backsChess, "Chess"},
    {"Dia", 7,  phrase_row::backsDiamond, "Diamond"},
    {"Kni", 7,  phrase_row::backsKnightly, "Knightly"},
    {"Ani", 10, phrase_row::backsAnimals, "Animals"},
    {"Flo", 10, phrase_row::backsFlowers, "Flowers"},
    {"Pla", 10, phrase_row::backsPlaces, "Places"},
    {"Oth", 10, phrase_row::backsOther, "Other"},
    {"Rus", 7,  phrase_row::backsRussian, "Russian"},
}};
// clang-format on

// Sets outside 0..12 count as set 0.
inline const BackSetInfo& backSetInfo(int backSet) {
    return kBackSets[backSet >= 0 && backSet < kBackSetCount ? static_cast<std::size_t>(backSet) : 0];
}

// Day parts of backs 1..10: Monday .. Sunday for the weekday backs (6 and 7 both "Su"), "XX" for 8..10.
inline constexpr std::array<const char*, kMaxBacks> kBackDayParts{"Mo", "Tu", "We", "Th", "Fr",
                                                                  "Su", "Su", "XX", "XX", "XX"};

enum class BackSize {
    Small,       // no suffix
    LargeWide,   // "B"
    LargeNarrow, // "U"
};

// "Ob" + two-digit index 1..10 + day part + set part + size suffix: "Ob01Mo", "Ob07SuCl1B", "Ob10XXAniU",
// and for set 0 with a narrow deck "Ob01MoU". An index outside 1..10 counts as 1.
inline QString backName(int index, int backSet, BackSize size) {
    if (index < 1 || index > kMaxBacks)
        index = 1;
    QString name = QStringLiteral("Ob%1").arg(index, 2, 10, QLatin1Char('0')) +
                   QLatin1String(kBackDayParts[static_cast<std::size_t>(index - 1)]) +
                   QLatin1String(backSetInfo(backSet).part);
    if (size == BackSize::LargeWide)
        name += QLatin1String(kLargeSuffix);
    else if (size == BackSize::LargeNarrow)
        name += QLatin1String(kNarrowBackSuffix);
    return name;
}

// ---------------------------------------------------------------------------------------------------------
// Table backgrounds

using catalogue::kBackgroundColours;  // 0..6
using catalogue::kBackgroundPatterns; // 1..10; 0 is no picture

struct NamedPart {
    const char* part;
    int nameRow;
    const char* englishName;
};

// Pattern k is entry k - 1 of the options window's first list.
// clang-format off
inline constexpr std::array<NamedPart, kBackgroundPatterns> kBackgroundPatternNames{{
    {"01", phrase_row::backgroundSun,      "Sun"},
    {"02", phrase_row::backgroundFelt,     "Felt"},
    {"03", phrase_row::backgroundGradient, "Gradient"},
    {"04", phrase_row::backgroundCloth,    "Cloth"},
    {"05", phrase_row::backgroundCarpet,   "Carpet"},
    {"06", phrase_row::backgroundTree,     "Tree"},
    {"07", phrase_row::backgroundCasino,   "Casino"},
    {"08", phrase_row::backgroundPattern,  "Pattern"},
    {"09", phrase_row::backgroundSilk,     "Silk"},
    {"10", phrase_row::backgroundOrnament, "Ornament"},
}};
inline constexpr std::array<NamedPart, kBackgroundColours> kBackgroundColourParts{{
    {"Gr", phrase_row::colourGreen,     "Green"},
    {"Re", phrase_row::colourRed,       "Red"},
    {"Or", phrase_row::colourOrange,    "Orang"},
    {"Ye", phrase_row::colourYellow,    "Yellow"},
    {"B1", phrase_row::colourLightBlue, "Light-Blue"},
    {"B2", phrase_row::colourDarkBlue,  "Dark Blue"},
    {"Fi", phrase_row::colourViolet,    "Violet"},
}};
// clang-format on

// The program's own cloth stands in for pattern 2 ("Felt") in colour 0 ("Green").
inline constexpr int kOwnBackgroundPattern = 2;
inline constexpr int kOwnBackgroundColour = 0;
inline constexpr char kOwnBackground[] = "FonG"; // one picture, stretched for the larger windows

// "Fon01Gr" .. "Fon10Fi", "B" appended for every window larger than 760 x 500. A colour outside 0..6 counts
// as 0.
inline QString backgroundName(int pattern, int colour, bool large) {
    const std::size_t c = colour >= 0 && colour < kBackgroundColours ? static_cast<std::size_t>(colour) : 0;
    QString name = QStringLiteral("Fon%1").arg(pattern, 2, 10, QLatin1Char('0')) +
                   QLatin1String(kBackgroundColourParts[c].part);
    if (large)
        name += QLatin1String(kLargeSuffix);
    return name;
}

namespace detail {
inline QString joined(const char* head, QStringView middle, QStringView tail = {}) {
    QString name = QLatin1String(head);
    name += middle;
    name += tail;
    return name;
}
} // namespace detail

// ---------------------------------------------------------------------------------------------------------
// Window graphics (all in Pack::WindowGraphics)

// JPEG, the table background of the "special background" option and of the second main-menu design.
inline constexpr char kSpecialBackground[] = "BGLilu";

// Side windows by their tag. Each may have a JPEG form background "GForm" + tag, a PNG icon strip
// "GIcon48" + tag of 48 x 48 frames side by side, a PNG title strip "GForm" + tag + "L" and PNG title
// overlays "GForm" + tag + language picture code ("GFormOptEng").
struct WindowTag {
    const char* tag;
    int iconFrames; // frames of the icon strip where the window fixes them; 0: as many as the strip holds
};

// clang-format off
inline constexpr std::array<WindowTag, 18> kWindowTags{{
    {"About", 0}, {"Acc1", 0},    {"Adv", 0},   {"Chat", 0},  {"Count", 0},   {"EndG", 0},
    {"History", 0}, {"Opt", 10},  {"Pass", 0},  {"Pw", 0},    {"Radio", 0},   {"ServerW", 0},
    {"Speed", 0}, {"Stat", 0},    {"Thank", 0}, {"TopTen", 0}, {"Tour", 0},   {"Wait", 0},
}};
// clang-format on

inline constexpr int kWindowIconFrameSize = 48;
inline constexpr int kMinIconFrames = 10;
inline constexpr int kMaxIconFrames = 60;

inline QString formBackgroundName(QStringView tag) { // JPEG
    return detail::joined("GForm", tag);
}
inline QString windowIconName(QStringView tag) { // PNG strip
    return detail::joined("GIcon48", tag);
}
inline QString titleStripName(QStringView tag) { // PNG
    return detail::joined("GForm", tag, u"L");
}
// pictureCode: the language's picture code, "Eng", "Rus", ... (i18n/languages.h).
inline QString titleOverlayName(QStringView tag, QStringView pictureCode) { // PNG
    return detail::joined("GForm", tag, pictureCode);
}

// The options window's heading in its first title style: "Options" + picture code (PNG).
inline QString optionsHeadingName(QStringView pictureCode) {
    return detail::joined("Options", pictureCode);
}
// The history window's heading ribbon in its pack design (PNG).
inline constexpr char kHistoryRibbon[] = "GLenta590x116";

// Animations "GifA" .. "GifG" (GIF).
inline constexpr int kAnimationCount = 7;
inline QString animationName(int index) { // index 0..6
    return QLatin1String("Gif") + QLatin1Char(static_cast<char>('A' + index));
}

// The touch animation: a PNG strip of 30 frames of 100 x 100, drawn centred on the mouse pointer.
inline constexpr char kTouchStrip[] = "GTouch";
inline constexpr int kTouchFrames = 30;
inline constexpr int kTouchFrameSize = 100;

// The club account's pictures (PNG): the frame drawn round a member's photo, the faces shown without one (a
// man, a woman), the icons of the contact card's fields, and the main menu's account state stars (logged
// out, logged in, playing for the global rating).
inline constexpr char kAccountPhotoFrame[] = "GAcFrame";
inline constexpr char kAccountNoPhotoMan[] = "GAcNoM";
inline constexpr char kAccountNoPhotoWoman[] = "GAcNoF";
// In the order of the contact card's fields (Name1 .. YouTube).
inline constexpr std::array<const char*, 14> kAccountContactIcons{
    "GAcName1", "GAcName2", "GAcAbout",    "GAcTelephone", "GAcEMail",   "GAcSkype",      "GAcWebSite",
    "GAcOK",    "GAcVK",    "GAcTelegram", "GAcFaceBook",  "GAcTwitter", "GAcInstagramm", "GAcYouTube"};
inline constexpr std::array<const char*, 3> kAccountStateStars{"StarR0", "StarY0", "StarG0"};

// The move clocks of an online table (PNG, 80 x 52, stretched to the clock): the plate under red digits
// (8 seconds and more) and under yellow ones (fewer).
inline constexpr char kTurnTimerCalm[] = "GTimerY";
inline constexpr char kTurnTimerUrgent[] = "GTimerR";
inline constexpr int kTurnTimerWidth = 80;
inline constexpr int kTurnTimerHeight = 52;
// Their sizes: the frame is square and holds the photo's square in its middle; the faces fill that square.
inline constexpr int kAccountFrameSize = 180;
inline constexpr int kAccountPhotoSize = 160;
inline constexpr int kAccountContactIconSize = 24;
inline constexpr int kAccountStarSize = 32;

// The live news's pictures (PNG): the mark "GNew" beside an unseen chat message; the menu's sirens, blue for
// news and red for chat, each a strip of frames side by side that turns once round; the service dial's face
// and the icons in its corner, in the order of the dial's icons (Windows, Android, account, Qivs).
inline constexpr char kNewMark[] = "GNew";
inline constexpr int kNewMarkWidth = 28;
inline constexpr int kNewMarkHeight = 14;
inline constexpr char kNewsSiren[] = "GSirenaB";
inline constexpr char kChatSiren[] = "GSirenaR";
inline constexpr int kSirenFrames = 8;
inline constexpr int kSirenFrameSize = 40;
inline constexpr char kDialFace[] = "GClockBG";
inline constexpr int kDialFaceWidth = 115;
inline constexpr int kDialFaceHeight = 64;
inline constexpr std::array<const char*, 4> kDialIcons{"Windows", "Android", "Account48", "Qivs"};
inline constexpr int kDialIconSize = 14;

// The online tournament's pictures (PNG): the lobby's server picture, lit when the tournament server is on
// and dark when it is off, and the places of the tournament's top ten, 1 to 10.
inline constexpr char kTourServerOn[] = "GTourOn";
inline constexpr char kTourServerOff[] = "GTourOff";
inline constexpr int kTourServerWidth = 96;
inline constexpr int kTourServerHeight = 72;
inline constexpr std::array<const char*, 10> kTourPlaces{"GPlace01", "GPlace02", "GPlace03", "GPlace04",
                                                         "GPlace05", "GPlace06", "GPlace07", "GPlace08",
                                                         "GPlace09", "GPlace10"};
inline constexpr int kTourPlaceSize = 26;

} // namespace vexlar::packs

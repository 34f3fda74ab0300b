#pragma once
// Names and sizes of the program's own pictures other than cards (plates, frames, arrows, pointers, the
// table cloth, the clock, the cursors, the main menu's titles and animations), shared by the build-time
// renderer (tools/cardart) and the loader (artwork.h). Three tables, by how the renderer makes a picture:
// kPictures from hand-drawn SVG, kLetterings from words, kComposedPictures from the card pictures.
//
// Terminology:
//  - source: an SVG file in src/presentation/artwork/svg/, drawn by hand. One source may give several
//    pictures: a small one at the base table size and a large one ("…B", "…Bg") for larger windows.
//  - size: the size the picture is rendered at; the table stretches it to its element when they differ.
//    Pictures that the table always resizes (the titles) are rendered at twice their base size, so that
//    they are scaled down smoothly in the small windows.
//  - strip: an animation, its frames side by side from left to right in one picture.
//  - every picture has an alpha channel except the table cloth, which covers the whole window.

#include <QSize>
#include <array>

namespace vexlar::artwork {

struct PictureSpec {
    const char* name;   // resource name, as the table drawing asks for it
    const char* source; // file stem in svg/
    QSize size;
    bool cloth = false; // opaque, with the cloth's woven grain added after rendering
};

// clang-format off
inline constexpr std::array kPictures{
    // The score panel's plate; its six cells are calm areas the values are written into.
    PictureSpec{"TabloSm", "score-plate", {155, 95}},
    PictureSpec{"TabloBg", "score-plate", {310, 190}},
    // Speech plates, white bold text is written over them.
    PictureSpec{"SPBlue", "speech-blue", {160, 20}},
    PictureSpec{"SPGreen", "speech-green", {160, 20}},
    PictureSpec{"SPRed", "speech-red", {160, 20}},
    PictureSpec{"SPYellow", "speech-yellow", {160, 20}},
    PictureSpec{"SPFiolet", "speech-violet", {160, 20}},
    PictureSpec{"SPBlueB", "speech-blue", {320, 40}},
    PictureSpec{"SPGreenB", "speech-green", {320, 40}},
    PictureSpec{"SPRedB", "speech-red", {320, 40}},
    PictureSpec{"SPYellowB", "speech-yellow", {320, 40}},
    PictureSpec{"SPFioletB", "speech-violet", {320, 40}},
    // The deal panel: its frame and the arrow of the rising (1-8) or falling (9-16) half of the game.
    PictureSpec{"RamkaABSm", "deal-frame", {110, 160}},
    PictureSpec{"RamkaABBg", "deal-frame", {220, 320}},
    // The note panel of a shared table, where the chat lines are written.
    PictureSpec{"RamkaERSm", "note-frame", {130, 90}},
    PictureSpec{"RamkaERBg", "note-frame", {260, 180}},
    PictureSpec{"ArrowYUp", "arrow-up", {48, 48}},
    PictureSpec{"ArrowBDown", "arrow-down", {48, 48}},
    // Whose turn it is, and who orders first.
    // The small pointers are drawn on their own pixel grid; the large ones serve every larger window.
    PictureSpec{"Hand_Up", "hand-up-small", {20, 30}},
    PictureSpec{"Hand_Right", "hand-right-small", {30, 20}},
    PictureSpec{"Hand_UpB", "hand-up", {60, 90}},
    PictureSpec{"Hand_RightB", "hand-right", {90, 60}},
    PictureSpec{"ZvezdaBSm", "star", {26, 26}},
    PictureSpec{"FonG", "cloth", {760, 500}, true},
    // The waiting banner's plate and the start-up screen's logo.
    PictureSpec{"AdvBar3", "banner", {350, 80}},
    PictureSpec{"Logo", "logo", {60, 40}},
    // The clock: a dial with room for four digits and the blinking separator.
    PictureSpec{"GClockBG", "clock-dial", {115, 64}},
    PictureSpec{"GBClock0", "clock-0", {18, 34}},
    PictureSpec{"GBClock1", "clock-1", {18, 34}},
    PictureSpec{"GBClock2", "clock-2", {18, 34}},
    PictureSpec{"GBClock3", "clock-3", {18, 34}},
    PictureSpec{"GBClock4", "clock-4", {18, 34}},
    PictureSpec{"GBClock5", "clock-5", {18, 34}},
    PictureSpec{"GBClock6", "clock-6", {18, 34}},
    PictureSpec{"GBClock7", "clock-7", {18, 34}},
    PictureSpec{"GBClock8", "clock-8", {18, 34}},
    PictureSpec{"GBClock9", "clock-9", {18, 34}},
    PictureSpec{"GBClockP", "clock-separator", {6, 16}},
    // The heading plate and the ribbon of two side-window designs (the options window draws its own title).
    PictureSpec{"GCap300", "cap-plate", {300, 64}},
    PictureSpec{"GLenta280x090", "ribbon", {280, 90}},
    // The mouse cursors (their hot spots are in presentation/cursors.h).
    PictureSpec{"CURARROW", "cursor-arrow", {32, 32}},
    PictureSpec{"CURHAND", "cursor-hand", {32, 32}},
    PictureSpec{"CURWAIT", "cursor-wait", {32, 32}},
    PictureSpec{"CUREDIT", "cursor-edit", {32, 32}},
    // The music player's three buttons at the lower left of the table.
    PictureSpec{"MP_Play", "music-play", {61, 61}},
    PictureSpec{"MP_Pause", "music-pause", {61, 61}},
    PictureSpec{"MP_Next", "music-next", {61, 61}},
    PictureSpec{"MP_Volume", "music-volume", {61, 61}},
};
// clang-format on

// Pictures with words, lettered by the renderer in red with a dark outline, a light rim and a shadow. The
// main menu recolours them into the title colour variants, so red, white and black are their only colours.
enum class Lettering {
    Title,   // the main menu's big title: the product title of the language
    Order,   // the strip over the club list: "Club of the Order", between two ornaments
    Network, // the same strip in LAN mode: "Network Club"
};

struct LetteringSpec {
    const char* name;  // "Cap", "Elite" or "Net__" + the language's picture code
    const char* words; // UTF-8
    QSize size;
    Lettering kind;
};

inline constexpr QSize kTitleSize{800, 140}; // base 400 x 70
inline constexpr QSize kStripSize{700, 80};  // base 350 x 40

// clang-format off
inline constexpr std::array kLetterings{
    LetteringSpec{"CapEng", "Vexlar-Quartet", kTitleSize, Lettering::Title},
    LetteringSpec{"CapRus", "Vexlar-Квартет", kTitleSize, Lettering::Title},
    LetteringSpec{"CapDeu", "Vexlar-Quartett", kTitleSize, Lettering::Title},
    LetteringSpec{"CapFra", "Vexlar-Quatuor", kTitleSize, Lettering::Title},
    LetteringSpec{"CapSpa", "Vexlar-Cuarteto", kTitleSize, Lettering::Title},
    LetteringSpec{"CapChi", "Vexlar-四重奏", kTitleSize, Lettering::Title},
    LetteringSpec{"CapIta", "Vexlar-Quartetto", kTitleSize, Lettering::Title},
    LetteringSpec{"CapCze", "Vexlar-Kvartet", kTitleSize, Lettering::Title},
    LetteringSpec{"EliteEng", "Club of the Order", kStripSize, Lettering::Order},
    LetteringSpec{"EliteRus", "Клуб Ордена", kStripSize, Lettering::Order},
    LetteringSpec{"EliteDeu", "Club des Ordens", kStripSize, Lettering::Order},
    LetteringSpec{"EliteFra", "Club de l’Ordre", kStripSize, Lettering::Order},
    LetteringSpec{"EliteSpa", "Club de la Orden", kStripSize, Lettering::Order},
    LetteringSpec{"EliteChi", "骑士团俱乐部", kStripSize, Lettering::Order},
    LetteringSpec{"EliteIta", "Club dell’Ordine", kStripSize, Lettering::Order},
    LetteringSpec{"EliteCze", "Klub Řádu", kStripSize, Lettering::Order},
    LetteringSpec{"Net__Eng", "Network Club", kStripSize, Lettering::Network},
    LetteringSpec{"Net__Rus", "Сетевой клуб", kStripSize, Lettering::Network},
    LetteringSpec{"Net__Deu", "Netzwerk-Club", kStripSize, Lettering::Network},
    LetteringSpec{"Net__Fra", "Club en réseau", kStripSize, Lettering::Network},
    LetteringSpec{"Net__Spa", "Club en red", kStripSize, Lettering::Network},
    LetteringSpec{"Net__Chi", "网络俱乐部", kStripSize, Lettering::Network},
    LetteringSpec{"Net__Ita", "Club in rete", kStripSize, Lettering::Network},
    LetteringSpec{"Net__Cze", "Síťový klub", kStripSize, Lettering::Network},
};
// clang-format on

// Pictures the renderer composes from the program's card pictures (artwork_names.h).
enum class Composition {
    Emblem,      // the fan of the four aces with the four suit signs, between the title and the club list
    TurningCard, // a card turning over and back, beside the main menu
    Cut,         // a small stack of cards split in two and put together again, beside the main menu
    RedCourt,    // the king and queen of hearts fanned, the main menu's left side picture
    BlackCourt,  // the king and queen of spades fanned, the main menu's right side picture
    AceFan,      // the four aces fanning out and closing again, the options window's animation
};

struct ComposedSpec {
    const char* name;
    Composition kind;
    QSize frameSize;
    int frames = 1;  // more than one: a strip of that many frames
    int frameMs = 0; // how long a frame of a strip stays on the screen
};

// clang-format off
inline constexpr std::array kComposedPictures{
    ComposedSpec{"GTitle", Composition::Emblem, {600, 180}},
    ComposedSpec{"GifMenu1", Composition::TurningCard, {160, 200}, 24, 90},
    ComposedSpec{"GifMenu2", Composition::Cut, {160, 200}, 32, 90},
    ComposedSpec{"SvLeft", Composition::RedCourt, {100, 200}},
    ComposedSpec{"SvRight", Composition::BlackCourt, {100, 200}},
    ComposedSpec{"GOpt", Composition::AceFan, {90, 120}, 40, 90},
};
// The frame of "GOpt" with the fan wide open: the picture that stands when animations are off.
inline constexpr int kAceFanOpenFrame = 35;
// clang-format on

// Folder of the compiled-in pictures; the resource of a name is kPictureFolder + name.
inline constexpr char kPictureFolder[] = ":/vexlar/pictures/";

} // namespace vexlar::artwork

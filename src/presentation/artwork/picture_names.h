#pragma once
// Names and sizes of the program's own pictures other than cards (plates, frames, arrows, pointers, the
// table cloth, the clock), shared by the build-time renderer (tools/cardart) and the loader (artwork.h).
//
// Terminology:
//  - source: an SVG file in src/presentation/artwork/svg/, drawn by hand. One source may give several
//    pictures: a small one at the base table size and a large one ("…B", "…Bg") for larger windows.
//  - size: the size the picture is rendered at; the table stretches it to its element when they differ.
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
    PictureSpec{"ArrowYUp", "arrow-up", {48, 48}},
    PictureSpec{"ArrowBDown", "arrow-down", {48, 48}},
    // Whose turn it is, and who orders first.
    PictureSpec{"Hand_Up", "hand-up", {20, 30}},
    PictureSpec{"Hand_Right", "hand-right", {30, 20}},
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
};
// clang-format on

// Folder of the compiled-in pictures; the resource of a name is kPictureFolder + name.
inline constexpr char kPictureFolder[] = ":/vexlar/pictures/";

} // namespace vexlar::artwork

#pragma once
// The choices behind the options window that do not need a window: which window sizes a screen can show,
// how the back-change group follows the back set, which pack files a button stands for, and the sound and
// music flags packed into one setting. The window (options_window.h) shows what these say.

#include "catalogue/catalogue.h"

#include <QList>
#include <QSize>
#include <QString>
#include <QStringList>
#include <array>

namespace vexlar {

namespace options_ui {

// --- Window sizes -----------------------------------------------------------------------------------------

// The window sizes (WindowSize 1..5) the size list offers on a screen of `screen` pixels, in list order:
// small (1) and full screen (2) always; then 990 x 650 (3) on a screen of at least 990 x 670, 1290 x 850 (4)
// from 1290 x 870 and 1520 x 1000 (5) from 1520 x 1020. A screen too small in either direction for one size
// loses it and every size after it.
QList<int> windowSizesFor(QSize screen);

// The list entry that shows `windowSize` on that screen. A stored size the screen cannot show (the options
// file came from a bigger screen) falls back to size 1, entry 0.
int windowSizeEntry(int windowSize, QSize screen);

// --- Backs
// --------------------------------------------------------------------------------------------------

// Back sets 8..11 have ten backs and always change at random.
constexpr bool isRandomBackSet(int backSet) {
    return backSet >= 8 && backSet <= 11;
}

// The three entries of the back-change group.
enum class BackChange { ByWeekday, AlwaysOne, Random };

struct BackChangeGroup {
    BackChange selected = BackChange::ByWeekday;
    bool weekdayEnabled = true;
    bool alwaysOneEnabled = true;
    bool randomEnabled = false;
    friend bool operator==(const BackChangeGroup&, const BackChangeGroup&) = default;
};

// The random sets select "Random" and disable the other two; every other set disables "Random" and selects
// "Always one" or "To change decks" from the stored flag.
BackChangeGroup backChangeGroup(int backSet, bool alwaysOne);

// --- Sound and music
// ----------------------------------------------------------------------------------------

// The settings' one character for both flags: 0 both off, 1 both on, 2 sound only, 3 music only.
int soundMusicCode(bool sound, bool music);

// --- Pack buttons
// -------------------------------------------------------------------------------------------

// The files the pack buttons download, by download number 1..9.
struct PackFile {
    int number;
    const char* fileName;
};

// clang-format off
inline constexpr std::array<PackFile, 9> kPackFiles{{
    {1, catalogue::kCardsAPackFile},
    {2, catalogue::kCardsBPackFile},
    {3, catalogue::kBackgroundsPackFile},
    {4, catalogue::kCalendarPackFile},
    {5, catalogue::kRadioListFile},
    {6, catalogue::kRadioPackFile},
    {7, catalogue::kVoicePackFile},
    {8, catalogue::kCardsCPackFile},
    {9, catalogue::kWindowGraphicsPackFile},
}};
// clang-format on

// The pack button's caption: the file name without ".dll" ("QivCards06A", "QivRadio.rad"). The window
// graphics keep the historic caption "QivCGraph01" of a file named QivCGraph1.dll.
QString packCaption(const PackFile& file);

// Light factor of a pack button: installed packs (buttons disabled) are dimmed.
inline constexpr int kInstalledPackLight = 50;

// The window backgrounds and the special backgrounds need this pack.
inline constexpr const char* kWindowGraphicsPack = catalogue::kWindowGraphicsPackFile;

} // namespace options_ui
} // namespace vexlar

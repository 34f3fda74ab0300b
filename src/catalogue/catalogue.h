#pragma once
// What the program's packs hold and what their files are called: how many decks, back sets and table
// backgrounds there are, and the file name of every pack. The options file, the pack loaders, the calendar,
// the sound and the pack builder all take these numbers and names from here. Plain C++.

namespace vexlar::catalogue {

// Decks 0..47: deck 0 is the program's own, the others come from the three card packs.
inline constexpr int kDeckCount = 48;
// Back sets 0..12: set 0 is the program's own seven backs.
inline constexpr int kBackSetCount = 13;
// Table backgrounds: patterns 1..10 (pattern 0 means no picture), each in colours 0..6.
inline constexpr int kBackgroundPatterns = 10;
inline constexpr int kBackgroundColours = 7;

// The pack files, under their historical names.
inline constexpr char kCardsAPackFile[] = "QivCards06A.dll";
inline constexpr char kCardsBPackFile[] = "QivCards06B.dll";
inline constexpr char kCardsCPackFile[] = "QivCards06C.dll";
inline constexpr char kBackgroundsPackFile[] = "QivBackG03.dll";
inline constexpr char kWindowGraphicsPackFile[] = "QivCGraph1.dll";
inline constexpr char kCalendarPackFile[] = "QivCalendar01.dll";
inline constexpr char kVoicePackFile[] = "QivCVoice3.dll";
inline constexpr char kRadioPackFile[] = "QivRadio02.dll";
// The radio's station list, downloaded beside the packs.
inline constexpr char kRadioListFile[] = "QivRadio.rad";

} // namespace vexlar::catalogue

#pragma once
// Every pace of the game in one place: the timer's beat on each screen, the pauses of the table and how long
// the automatic player lets a window stay open before it answers.

namespace vexlar {

inline constexpr int kMenuTickMs = 20;          // the start-up screen and the menu animate at this beat
inline constexpr int kGameTickMs = 200;         // the game's sequencer: one step per beat at most
inline constexpr int kMusicCheckMs = 55;        // how often the menu looks whether the melody has ended
inline constexpr int kFlightFrameMs = 10;       // a flying card is redrawn at this beat
inline constexpr int kAfterTrickFlightMs = 200; // the pause after a trick flew off the table
inline constexpr int kAutoCollectMs = 1000;     // a complete trick stays this long before it goes by itself
inline constexpr int kAutoplaySplashMs = 1500;
inline constexpr int kAutoplayDialogMs = 1500;
// Automation: a client that has found no table to join after this long gives up.
inline constexpr int kLanJoinGiveUpMs = 20000;

} // namespace vexlar

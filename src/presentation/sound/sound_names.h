#pragma once
// Names and lengths of the program's own sounds, shared by the build-time generator (tools/soundgen) and the
// player (sound_player.h), so that both sides always agree. Plain C++: the generator needs nothing else.
//
// Terminology:
//  - effect: a short WAVE clip, 16-bit mono PCM at kEffectSampleRate, compiled into the program under its
//    name ("WHodsDo"). W names are the table's and windows' sounds, S names the clock of an online table.
//  - waiting sound: an effect whose caller goes on only when it is over ("WDing_1" after an order,
//    "WHodsDo" after a card); the length below is how long the game pauses for it.
//  - melody: the background tune of the start-up screen and the main menu, a standard MIDI file compiled in
//    as kMelodyName and played from a temporary file.

#include <array>
#include <string_view>

namespace vexlar::sound {

struct EffectSpec {
    std::string_view name;
    int milliseconds; // the clip's exact length
};

inline constexpr std::array<EffectSpec, 15> kEffects{{
    {"WOpenFo", 140},  // a window or dialog opens: a soft wooden click
    {"WWrongs", 770},  // a refused action or an error: a low double buzz
    {"WToMenK", 1960}, // a positive notice (a pack arrived, a chat line): a rising chime
    {"WDing_1", 40},   // an order announced: a tiny bell
    {"WHodsDo", 140},  // a card put on the table: a card's snap on the cloth
    {"WTasoKo", 390},  // the deal: a riffle of the deck
    {"WKoGutX", 600},  // a deal ended well for the person: a short rising jingle
    {"WKoBadX", 1290}, // a deal ended badly: a short falling jingle
    {"WKoGood", 1010}, // a game ended with a positive total: a bright arpeggio
    {"WKoBads", 1330}, // a game ended with a negative total: a sad trombone
    {"WFiBest", 6930}, // end of a series, first place of the top ten: a fanfare
    {"WFiGood", 4480}, // end of a series, places 2 to 10: a cheerful tune
    {"WFiBads", 5540}, // end of a series, no place: a melancholy tune
    {"STimerA", 420},  // a second of the own clock, more than 7 left: a calm tick-tock
    {"STimerB", 420},  // a second of the own clock, 7 or fewer left: an urgent double tick and beep
}};

inline constexpr int kEffectSampleRate = 22050;

// The number of samples of a clip of `milliseconds`, rounded to the nearest sample.
constexpr int effectSamples(int milliseconds) {
    return (milliseconds * kEffectSampleRate + 500) / 1000;
}

inline constexpr std::string_view kMelodyName = "MidiSong";

// Where the compiled-in sounds live: the resource of a name is kResourceFolder + name.
inline constexpr char kResourceFolder[] = ":/vexlar/sounds/";

} // namespace vexlar::sound

#include "melody.h"

#include "midi.h"

#include <algorithm>
#include <array>

namespace soundgen {

namespace {

// --- The tune ----------------------------------------------------------------------------------------------
//
// A waltz in F major at 132 crotchets a minute, form A A' B A' and a closing bar: 33 bars of 3/4. The melody
// is played on the piano; the left hand of a second piano gives the waltz's "oom-pah-pah" (bass on the
// first beat, the chord on the second and third), doubled by an acoustic bass on the first beat and
// a soft string chord held through each bar.

constexpr int kTicksPerBeat = 480;
constexpr int kBeatsPerBar = 3;
constexpr int kTempo = 132; // beats a minute

enum : int {
    G1 = 31,
    A1 = 33,
    C2 = 36,
    D2 = 38,
    E2 = 40,
    F2 = 41,
    G2 = 43,
    A2 = 45,
    Bb2 = 46,
    E3 = 52,
    F3 = 53,
    Fs3 = 54,
    G3 = 55,
    A3 = 57,
    Bb3 = 58,
    C4 = 60,
    D4 = 62,
    E4 = 64,
    F4 = 65,
    Fs4 = 66,
    G4 = 67,
    A4 = 69,
    Bb4 = 70,
    C5 = 72,
    D5 = 74,
    E5 = 76,
    F5 = 77,
};

struct MelodyNote {
    int key;
    int beats;
};

// One bar: its chord and the melody's notes (filling the bar's three beats).
struct Bar {
    char chord;
    std::array<MelodyNote, 3> notes; // beats 0 marks the end of a bar with fewer notes
};

// Chords by letter: F, a (A minor), B (B flat), g (G minor), C (C seventh), d (D minor), D (D seventh).
struct Chord {
    char letter;
    int bass;                 // the root for the bass
    int fifth;                // the bass when the chord goes on into the next bar
    std::array<int, 3> hands; // the piano's and the strings' chord
};

constexpr std::array<Chord, 7> kChords{{
    {'F', F2, C2, {F3, A3, C4}},
    {'a', A2, E2, {A3, C4, E4}},
    {'B', Bb2, F2, {F3, Bb3, D4}},
    {'g', G2, D2, {G3, Bb3, D4}},
    {'C', C2, G1, {Bb3, C4, E4}},
    {'d', D2, A1, {F3, A3, D4}},
    {'D', D2, A1, {Fs3, A3, C4}},
}};

const Chord& chordOf(char letter) {
    return *std::find_if(kChords.begin(), kChords.end(),
                         [letter](const Chord& c) { return c.letter == letter; });
}

// The first eight bars, with the two endings that lead on (A) and that close (A').
constexpr Bar kA[] = {
    {'F', {{{A4, 2}, {C5, 1}}}}, {'a', {{{E5, 2}, {C5, 1}}}},           {'B', {{{D5, 2}, {Bb4, 1}}}},
    {'F', {{{C5, 3}}}},          {'g', {{{Bb4, 1}, {A4, 1}, {G4, 1}}}}, {'C', {{{G4, 2}, {E4, 1}}}},
};
constexpr Bar kOpenEnding[] = {{'F', {{{F4, 1}, {A4, 1}, {C5, 1}}}}, {'C', {{{Bb4, 2}, {G4, 1}}}}};
constexpr Bar kCloseEnding[] = {{'F', {{{A4, 1}, {G4, 1}, {F4, 1}}}}, {'F', {{{F4, 3}}}}};
// The middle eight, in D minor and back.
constexpr Bar kB[] = {
    {'d', {{{F5, 2}, {E5, 1}}}},           {'d', {{{D5, 2}, {A4, 1}}}},
    {'B', {{{D5, 2}, {C5, 1}}}},           {'F', {{{A4, 3}}}},
    {'g', {{{Bb4, 2}, {A4, 1}}}},          {'D', {{{Fs4, 2}, {A4, 1}}}},
    {'g', {{{G4, 1}, {Bb4, 1}, {D5, 1}}}}, {'C', {{{E5, 1}, {D5, 1}, {C5, 1}}}},
};
// The last bar: only the accompaniment, a held F chord.
constexpr Bar kClose{'F', {}};

std::vector<Bar> score() {
    std::vector<Bar> bars;
    auto add = [&bars](const auto& part) { bars.insert(bars.end(), std::begin(part), std::end(part)); };
    add(kA);
    add(kOpenEnding);
    add(kA);
    add(kCloseEnding);
    add(kB);
    add(kA);
    add(kCloseEnding);
    bars.push_back(kClose);
    return bars;
}

// General MIDI programs.
constexpr int kPiano = 0;
constexpr int kAcousticBass = 32;
constexpr int kStrings = 48;

} // namespace

Melody waltz() {
    const std::vector<Bar> bars = score();
    constexpr int kBar = kTicksPerBeat * kBeatsPerBar;

    MidiTrack conductor("Vexlar waltz");
    conductor.tempo(0, kTempo);
    conductor.meta(0, 0x58, {3, 2, 24, 8}); // 3/4
    conductor.meta(0, 0x59, {0xFF, 0});     // one flat: F major

    MidiTrack melody(0, kPiano, 100, 64);
    MidiTrack accompaniment(1, kPiano, 72, 48);
    MidiTrack bass(2, kAcousticBass, 90, 64);
    MidiTrack strings(3, kStrings, 58, 84);

    for (std::size_t b = 0; b < bars.size(); ++b) {
        const Bar& bar = bars[b];
        const int start = int(b) * kBar;
        const bool last = b + 1 == bars.size();
        int beat = 0;
        for (const MelodyNote& n : bar.notes) {
            if (n.beats == 0)
                break;
            // A little stress on the bar's first beat; notes slightly detached so the piano breathes.
            melody.note(start + beat * kTicksPerBeat, n.beats * kTicksPerBeat - 24, n.key,
                        beat == 0 ? 86 : 74);
            beat += n.beats;
        }
        const Chord& chord = chordOf(bar.chord);
        const bool sameAsBefore = b > 0 && bars[b - 1].chord == bar.chord && !last;
        const int root = sameAsBefore ? chord.fifth : chord.bass;
        if (last) {
            // The close: the whole chord held for the bar, the bass low.
            for (int key : chord.hands)
                accompaniment.note(start, kBar, key, 56);
            accompaniment.note(start, kBar, root, 64);
            bass.note(start, kBar, root, 80);
            for (int key : chord.hands)
                strings.note(start, kBar + kTicksPerBeat, key, 50);
            continue;
        }
        accompaniment.note(start, kTicksPerBeat - 40, root + 12, 66);
        for (int beatNo : {1, 2})
            for (int key : chord.hands)
                accompaniment.note(start + beatNo * kTicksPerBeat, kTicksPerBeat - 120, key, 48);
        bass.note(start, 2 * kTicksPerBeat, root, 78);
        for (int key : chord.hands)
            strings.note(start, kBar - 10, key, 38);
    }

    Melody out;
    out.midi = midiFile({&conductor, &melody, &accompaniment, &bass, &strings}, kTicksPerBeat);
    out.seconds = (double(bars.size()) * kBeatsPerBar + 1) * 60.0 / kTempo;
    return out;
}

} // namespace soundgen

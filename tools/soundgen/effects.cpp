#include "effects.h"

#include "presentation/sound/sound_names.h"
#include "synth.h"

#include <cmath>
#include <functional>
#include <numbers>
#include <utility>

namespace soundgen {

namespace {

using vexlar::sound::effectSamples;
using vexlar::sound::kEffects;

// MIDI note numbers of the pitches used below.
enum : int {
    D2 = 38,
    E2 = 40,
    F2 = 41,
    G2 = 43,
    A2 = 45,
    C3 = 48,
    D3 = 50,
    E3 = 52,
    F3 = 53,
    G3 = 55,
    Gs3 = 56,
    Ab3 = 56,
    A3 = 57,
    Bb3 = 58,
    B3 = 59,
    C4 = 60,
    D4 = 62,
    Eb4 = 63,
    E4 = 64,
    F4 = 65,
    G4 = 67,
    Gs4 = 68,
    A4 = 69,
    B4 = 71,
    C5 = 72,
    D5 = 74,
    Eb5 = 75,
    E5 = 76,
    F5 = 77,
    G5 = 79,
    A5 = 81,
    B5 = 83,
    C6 = 84,
    D6 = 86,
    E6 = 88,
    G6 = 91,
    C7 = 96,
};

double hz(int note) {
    return midiFrequency(note);
}

// --- Timbres -------------------------------------------------------------------------------------------

// A struck wooden block: two inharmonic modes that die within a few hundredths of a second, a little higher
// at the strike.
Timbre woodblock() {
    Timbre t;
    t.partials = {{1, 1, 0.022}, {2.72, 0.3, 0.007}, {4.16, 0.1, 0.004}};
    t.attack = 0.0008;
    t.release = 0.01;
    t.pitchDrop = 0.06;
    t.pitchDropTime = 0.006;
    return t;
}

// A small bell: the inharmonic partials of a bell, the high ones fading first.
Timbre bell(double length) {
    Timbre t;
    t.partials = {{1, 1, length},
                  {2.0, 0.35, length * 0.5},
                  {2.76, 0.3, length * 0.35},
                  {5.4, 0.12, length * 0.15},
                  {8.93, 0.05, length * 0.08}};
    t.attack = 0.0015;
    t.release = 0.012;
    return t;
}

// A celesta: a sweet, nearly harmonic bell-piano.
Timbre celesta() {
    Timbre t;
    t.partials = {{1, 1, 0.7}, {2, 0.28, 0.25}, {3, 0.07, 0.12}, {4.2, 0.04, 0.05}};
    t.attack = 0.003;
    t.release = 0.08;
    return t;
}

// A marimba bar: the fundamental and its bar modes near 4 and 10 times, which fall away quickly.
Timbre marimba() {
    Timbre t;
    t.partials = {{1, 1, 0.32}, {3.93, 0.25, 0.05}, {9.2, 0.05, 0.012}};
    t.attack = 0.002;
    t.release = 0.05;
    return t;
}

// A vibraphone: long metal bars with the motor's slow loudness wobble.
Timbre vibraphone() {
    Timbre t;
    t.partials = {{1, 1, 1.1}, {4.0, 0.22, 0.2}, {10.0, 0.04, 0.05}};
    t.attack = 0.003;
    t.release = 0.12;
    t.tremoloHz = 5.5;
    t.tremoloDepth = 0.3;
    return t;
}

// A soft electric piano for the sad tune.
Timbre electricPiano() {
    Timbre t;
    t.partials = {{1, 1, 1.4}, {2, 0.3, 0.5}, {3, 0.06, 0.3}, {7.1, 0.03, 0.03}};
    t.attack = 0.004;
    t.release = 0.15;
    return t;
}

// Harmonic partials 1..count with gains falling as 1 / n^slope.
std::vector<Partial> harmonics(int count, double slope) {
    std::vector<Partial> partials;
    for (int n = 1; n <= count; ++n)
        partials.push_back({double(n), 1 / std::pow(n, slope), 0});
    return partials;
}

// A trumpet-like brass tone: bright, with a swell at the attack and a late vibrato on held notes.
Timbre brass() {
    Timbre t;
    t.partials = harmonics(12, 1.1);
    t.attack = 0.03;
    t.release = 0.07;
    t.vibratoHz = 5.5;
    t.vibratoDepth = 0.004;
    t.vibratoDelay = 0.3;
    t.wah = 0.35;
    return t;
}

// A muted trombone: dark, each note opening and closing like a "wah".
Timbre mutedTrombone(double vibrato) {
    Timbre t;
    t.partials = harmonics(10, 1.4);
    t.attack = 0.04;
    t.release = 0.08;
    t.vibratoHz = 5;
    t.vibratoDepth = vibrato;
    t.vibratoDelay = 0.18;
    t.wah = 0.9;
    return t;
}

// A buzzer: odd harmonics strong, even ones weak, as a square wave with its edges rounded off.
Timbre buzzer() {
    Timbre t;
    for (int n = 1; n <= 20; ++n)
        t.partials.push_back({double(n), (n % 2 ? 1.0 : 0.3) / std::pow(n, 1.1), 0});
    t.attack = 0.012;
    t.release = 0.05;
    return t;
}

// A string pad: slow rise and fall, a gentle vibrato.
Timbre pad() {
    Timbre t;
    t.partials = harmonics(8, 1.6);
    t.attack = 0.25;
    t.release = 0.35;
    t.vibratoHz = 4.5;
    t.vibratoDepth = 0.003;
    t.vibratoDelay = 0.3;
    return t;
}

// The low thud of a card or a deck landing on the cloth.
Timbre thud() {
    Timbre t;
    t.partials = {{1, 1, 0.022}, {2.3, 0.2, 0.008}};
    t.attack = 0.001;
    t.release = 0.02;
    t.pitchDrop = 0.3;
    t.pitchDropTime = 0.01;
    return t;
}

// A timpani stroke.
Timbre timpani() {
    Timbre t;
    t.partials = {{1, 1, 0.5}, {1.5, 0.45, 0.3}, {1.99, 0.3, 0.2}, {2.44, 0.15, 0.1}};
    t.attack = 0.004;
    t.release = 0.2;
    return t;
}

// A plain beep with a little edge.
Timbre beep() {
    Timbre t;
    t.partials = {{1, 1, 0}, {3, 0.12, 0}};
    t.attack = 0.004;
    t.release = 0.025;
    return t;
}

// A few notes as (start, MIDI note, duration).
struct Note {
    double start;
    int key;
    double duration;
};

void play(Clip& clip, std::initializer_list<Note> notes, double amplitude, const Timbre& timbre) {
    for (const Note& n : notes)
        clip.note(n.start, n.duration, hz(n.key), amplitude, timbre);
}

// A chord held from `start` for `duration`.
void chord(Clip& clip, double start, double duration, std::initializer_list<int> keys, double amplitude,
           const Timbre& timbre) {
    for (int key : keys)
        clip.note(start, duration, hz(key), amplitude, timbre);
}

// --- The effects -----------------------------------------------------------------------------------------

// A window opens: a soft tap on wood, with a breath of noise for the touch.
std::vector<std::int16_t> openWindow(Clip c) {
    c.note(0.002, 0.11, 1350, 0.8, woodblock());
    Timbre body = woodblock();
    body.partials = {{1, 1, 0.03}};
    c.note(0.002, 0.1, 680, 0.35, body);
    c.noise(0.001, 0.15, 3500, 1.2, 0.0008, 0.003);
    return c.finish(0.45);
}

// Wrong: two low buzzes, the second a step lower ("uh-uh"); a twin a little sharp makes them throb.
std::vector<std::int16_t> wrong(Clip c) {
    const Timbre t = buzzer();
    c.note(0.0, 0.33, 110, 1, t);
    c.note(0.0, 0.33, 111.6, 0.6, t);
    c.note(0.40, 0.37, 98, 1, t);
    c.note(0.40, 0.37, 99.4, 0.6, t);
    return c.finish(0.55, 0.0015, 0.02);
}

// Good news: a chime climbing a major chord and ringing out.
std::vector<std::int16_t> notice(Clip c) {
    play(c, {{0.0, G5, 1.9}, {0.1, C6, 1.8}, {0.2, E6, 1.7}, {0.3, G6, 1.6}}, 0.6, celesta());
    c.note(0.3, 1.6, hz(C5), 0.25, vibraphone());
    return c.finish(0.6, 0.0015, 0.15);
}

// An order placed: the shortest of bells.
std::vector<std::int16_t> ding(Clip c) {
    c.note(0, 0.04, hz(A5) * 2, 1, bell(0.03));
    return c.finish(0.55, 0.0015, 0.004);
}

// A card put down: the snap of its edge, the rustle of its face, the thud on the cloth.
std::vector<std::int16_t> cardSnap(Clip c) {
    c.noise(0.002, 1.0, 2200, 0.8, 0.0006, 0.012);
    c.noise(0.003, 0.4, 6000, 0.9, 0.0004, 0.004);
    c.note(0.002, 0.1, 170, 0.6, thud());
    return c.finish(0.7);
}

// The deal: a riffle of 28 cards flicking past, fastest and loudest in the middle, and the deck landing.
std::vector<std::int16_t> riffle(Clip c) {
    constexpr int kFlicks = 28;
    std::uint32_t seed = 12345;
    auto random = [&seed] {
        seed = seed * 1664525u + 1013904223u;
        return double(seed >> 8) / double(1u << 24);
    };
    for (int k = 0; k < kFlicks; ++k) {
        const double p = double(k) / (kFlicks - 1);
        // Bunched in the middle: the thumb lets the cards go fastest there.
        const double t = 0.015 + 0.30 * (p - 0.1 * std::sin(2 * std::numbers::pi * p)) + 0.003 * random();
        const double amplitude = 0.35 + 0.65 * std::sin(std::numbers::pi * p);
        c.noise(t, amplitude, 2800 + 2000 * random(), 1.5, 0.0004, 0.0025);
    }
    c.noise(0.335, 0.5, 700, 0.7, 0.001, 0.012);
    c.note(0.335, 0.05, 140, 0.3, thud());
    return c.finish(0.6);
}

// A deal went well: three marimba notes up to the tonic, with a glint of celesta.
std::vector<std::int16_t> dealWon(Clip c) {
    play(c, {{0.0, E5, 0.58}, {0.1, G5, 0.48}, {0.2, C6, 0.38}}, 0.8, marimba());
    c.note(0.2, 0.38, hz(C7), 0.15, celesta());
    return c.finish(0.6, 0.0015, 0.05);
}

// A deal went badly: three vibraphone notes falling through a minor chord.
std::vector<std::int16_t> dealLost(Clip c) {
    play(c, {{0.0, G4, 0.6}, {0.3, Eb4, 0.6}, {0.6, C4, 0.67}}, 0.8, vibraphone());
    return c.finish(0.55, 0.0015, 0.1);
}

// A game won: a quick arpeggio up and the whole chord ringing.
std::vector<std::int16_t> gameWon(Clip c) {
    play(c, {{0.0, C5, 0.3}, {0.08, E5, 0.22}, {0.16, G5, 0.14}}, 0.6, celesta());
    chord(c, 0.26, 0.74, {C5, E5, G5, C6}, 0.45, celesta());
    c.note(0.26, 0.74, hz(C4), 0.5, marimba());
    return c.finish(0.65, 0.0015, 0.08);
}

// A game lost: the sad trombone, three steps down and a long wobbling last note.
std::vector<std::int16_t> gameLost(Clip c) {
    play(c, {{0.0, Bb3, 0.26}, {0.28, A3, 0.26}, {0.56, Ab3, 0.26}}, 1, mutedTrombone(0.004));
    c.note(0.84, 0.48, hz(G3), 1, mutedTrombone(0.015));
    return c.finish(0.6, 0.0015, 0.06);
}

// First place: a brass fanfare ("ta-ta-ta-taaa"), a climbing answer and a final chord over timpani and a
// cymbal.
std::vector<std::int16_t> fanfare(Clip c) {
    const Timbre t = brass();
    play(c,
         {{0.00, G4, 0.14},
          {0.16, G4, 0.14},
          {0.32, G4, 0.14},
          {0.48, C5, 0.66},
          {1.20, E5, 0.22},
          {1.44, D5, 0.22},
          {1.68, C5, 0.22},
          {1.92, E5, 0.22},
          {2.16, G5, 0.86},
          {3.10, A5, 0.22},
          {3.34, G5, 0.22},
          {3.58, E5, 0.22},
          {3.82, D5, 0.22}},
         0.5, t);
    // The second trumpet on the long notes, and the final chord.
    play(c, {{0.48, E4, 0.66}, {2.16, B4, 0.86}}, 0.3, t);
    Timbre last = t;
    last.release = 0.8;
    for (Partial& partial : last.partials) // the held chord mellows: its upper harmonics fade first
        if (partial.ratio >= 3)
            partial.decay = 2.4 / partial.ratio;
    chord(c, 4.08, 2.75, {C5, E5, G5, C6}, 0.35, last);
    // Low brass underneath.
    play(c, {{0.48, C3, 0.66}, {2.16, G2, 0.86}, {3.10, F2, 0.46}, {3.58, G2, 0.46}}, 0.4, t);
    c.note(4.08, 2.75, hz(C3), 0.4, last);
    for (double at : {0.48, 2.16, 4.08})
        c.note(at, 1.2, at == 2.16 ? hz(G2) / 2 : hz(C3) / 2, 0.6, timpani());
    c.noise(4.08, 0.12, 7000, 0.5, 0.002, 0.9);
    return c.finish(0.75, 0.0015, 0.3);
}

// Places 2 to 10: a light marimba tune with a celesta shadow over a string pad (C, G, C).
std::vector<std::int16_t> goodPlace(Clip c) {
    const std::initializer_list<Note> tune{{0.00, E5, 0.24}, {0.25, G5, 0.24}, {0.50, C6, 0.45},
                                           {1.00, B5, 0.24}, {1.25, G5, 0.24}, {1.50, D6, 0.45},
                                           {2.00, C6, 0.24}, {2.25, E6, 0.24}, {2.50, G6, 0.24},
                                           {2.75, E6, 0.24}, {3.00, C6, 1.3}};
    play(c, tune, 0.7, marimba());
    play(c, tune, 0.2, celesta());
    const Timbre strings = pad();
    chord(c, 0.0, 1.1, {C4, E4, G4}, 0.12, strings);
    chord(c, 0.95, 1.15, {B3, D4, G4}, 0.12, strings);
    chord(c, 1.95, 2.45, {C4, E4, G4, C5}, 0.12, strings);
    play(c, {{0.0, C3, 0.9}, {1.0, G2, 0.9}, {2.0, C3, 0.9}, {3.0, C3, 1.4}}, 0.5, marimba());
    return c.finish(0.65, 0.0015, 0.25);
}

// No place: a slow falling tune in A minor on an electric piano over strings (Am, F, Dm, E, Am).
std::vector<std::int16_t> noPlace(Clip c) {
    play(c,
         {{0.00, E5, 0.55},
          {0.60, D5, 0.55},
          {1.20, C5, 0.55},
          {1.80, B4, 0.85},
          {2.70, C5, 0.4},
          {3.10, A4, 0.4},
          {3.50, Gs4, 0.5},
          {4.00, A4, 1.45}},
         0.6, electricPiano());
    const Timbre strings = pad();
    chord(c, 0.0, 1.3, {A3, C4, E4}, 0.13, strings);
    chord(c, 1.2, 1.6, {F3, A3, C4}, 0.13, strings);
    chord(c, 2.7, 0.9, {D4, F4, A4}, 0.13, strings);
    chord(c, 3.5, 0.6, {E3, Gs3, B3}, 0.13, strings);
    chord(c, 4.0, 1.5, {A3, C4, E4}, 0.13, strings);
    play(c, {{0.0, A2, 1.3}, {1.2, F2, 1.6}, {2.7, D2, 0.9}, {3.5, E2, 0.6}, {4.0, A2, 1.5}}, 0.3, strings);
    return c.finish(0.55, 0.0015, 0.4);
}

// The clock with time to spare: a calm tick and a lower tock.
std::vector<std::int16_t> calmClock(Clip c) {
    c.note(0.003, 0.08, 1500, 1, woodblock());
    c.note(0.213, 0.09, 1000, 0.85, woodblock());
    return c.finish(0.45);
}

// The clock running out: two sharp ticks and a high beep.
std::vector<std::int16_t> urgentClock(Clip c) {
    c.note(0.003, 0.07, 2200, 1, woodblock());
    c.note(0.09, 0.07, 2200, 1, woodblock());
    c.note(0.2, 0.14, hz(A5) * 2, 0.7, beep());
    return c.finish(0.7);
}

const std::pair<std::string_view, std::function<std::vector<std::int16_t>(Clip)>> kRecipes[] = {
    {"WOpenFo", openWindow}, {"WWrongs", wrong},     {"WToMenK", notice},      {"WDing_1", ding},
    {"WHodsDo", cardSnap},   {"WTasoKo", riffle},    {"WKoGutX", dealWon},     {"WKoBadX", dealLost},
    {"WKoGood", gameWon},    {"WKoBads", gameLost},  {"WFiBest", fanfare},     {"WFiGood", goodPlace},
    {"WFiBads", noPlace},    {"STimerA", calmClock}, {"STimerB", urgentClock},
};

} // namespace

std::vector<std::int16_t> renderEffect(std::string_view name) {
    for (const auto& effect : kEffects) {
        if (effect.name != name)
            continue;
        for (const auto& [recipeName, recipe] : kRecipes)
            if (recipeName == name)
                return recipe(Clip(effectSamples(effect.milliseconds)));
    }
    return {};
}

} // namespace soundgen

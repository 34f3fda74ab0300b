#include "melody.h"

#include <algorithm>
#include <array>
#include <string_view>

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

// --- The MIDI file -----------------------------------------------------------------------------------------

struct Event {
    int tick;
    std::vector<std::uint8_t> bytes;
};

class Track {
public:
    Track(int channel, int program, int volume, int pan)
        : m_channel(channel) {
        add(0, {std::uint8_t(0xC0 | channel), std::uint8_t(program)});
        controller(7, volume);
        controller(10, pan);
        controller(91, 50); // reverb: a room, not a hall
    }
    explicit Track(std::string_view name)
        : m_channel(-1) {
        meta(0, 0x03, std::vector<std::uint8_t>(name.begin(), name.end()));
    }

    void note(int tick, int length, int key, int velocity) {
        add(tick, {std::uint8_t(0x90 | m_channel), std::uint8_t(key), std::uint8_t(velocity)});
        add(tick + length, {std::uint8_t(0x80 | m_channel), std::uint8_t(key), 64});
    }
    void meta(int tick, std::uint8_t type, const std::vector<std::uint8_t>& data) {
        std::vector<std::uint8_t> bytes{0xFF, type, std::uint8_t(data.size())};
        bytes.insert(bytes.end(), data.begin(), data.end());
        add(tick, std::move(bytes));
    }

    // The MTrk chunk: events in time order (a note's end before another's start at the same tick) with
    // delta times, then the end-of-track event.
    std::vector<std::uint8_t> chunk() const {
        std::vector<Event> events = m_events;
        std::stable_sort(events.begin(), events.end(), [](const Event& a, const Event& b) {
            if (a.tick != b.tick)
                return a.tick < b.tick;
            return isNoteOff(a) && !isNoteOff(b);
        });
        std::vector<std::uint8_t> body;
        int last = 0;
        for (const Event& e : events) {
            putVariable(body, std::uint32_t(e.tick - last));
            body.insert(body.end(), e.bytes.begin(), e.bytes.end());
            last = e.tick;
        }
        body.insert(body.end(), {0x00, 0xFF, 0x2F, 0x00});
        std::vector<std::uint8_t> out{'M', 'T', 'r', 'k'};
        putBig(out, std::uint32_t(body.size()), 4);
        out.insert(out.end(), body.begin(), body.end());
        return out;
    }

    static void putBig(std::vector<std::uint8_t>& out, std::uint32_t value, int bytes) {
        for (int i = bytes - 1; i >= 0; --i)
            out.push_back(std::uint8_t(value >> (8 * i)));
    }

private:
    void controller(int number, int value) {
        add(0, {std::uint8_t(0xB0 | m_channel), std::uint8_t(number), std::uint8_t(value)});
    }
    void add(int tick, std::vector<std::uint8_t> bytes) { m_events.push_back({tick, std::move(bytes)}); }
    static bool isNoteOff(const Event& e) { return (e.bytes[0] & 0xF0) == 0x80; }
    // A MIDI variable-length number: seven bits a byte, the high bit set on all but the last.
    static void putVariable(std::vector<std::uint8_t>& out, std::uint32_t value) {
        std::uint8_t bytes[5];
        int n = 0;
        do {
            bytes[n++] = std::uint8_t(value & 0x7F);
            value >>= 7;
        } while (value);
        while (n > 1)
            out.push_back(bytes[--n] | 0x80);
        out.push_back(bytes[0]);
    }

    int m_channel;
    std::vector<Event> m_events;
};

// General MIDI programs.
constexpr int kPiano = 0;
constexpr int kAcousticBass = 32;
constexpr int kStrings = 48;

} // namespace

Melody waltz() {
    const std::vector<Bar> bars = score();
    constexpr int kBar = kTicksPerBeat * kBeatsPerBar;

    Track conductor("Vexlar waltz");
    const std::uint32_t microsPerBeat = 60'000'000 / kTempo;
    conductor.meta(
        0, 0x51,
        {std::uint8_t(microsPerBeat >> 16), std::uint8_t(microsPerBeat >> 8), std::uint8_t(microsPerBeat)});
    conductor.meta(0, 0x58, {3, 2, 24, 8}); // 3/4
    conductor.meta(0, 0x59, {0xFF, 0});     // one flat: F major

    Track melody(0, kPiano, 100, 64);
    Track accompaniment(1, kPiano, 72, 48);
    Track bass(2, kAcousticBass, 90, 64);
    Track strings(3, kStrings, 58, 84);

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
    out.midi = {'M', 'T', 'h', 'd', 0, 0, 0, 6, 0, 1}; // format 1
    Track::putBig(out.midi, 5, 2);                     // tracks
    Track::putBig(out.midi, kTicksPerBeat, 2);
    for (const Track* track : {&conductor, &melody, &accompaniment, &bass, &strings}) {
        const std::vector<std::uint8_t> chunk = track->chunk();
        out.midi.insert(out.midi.end(), chunk.begin(), chunk.end());
    }
    out.seconds = (double(bars.size()) * kBeatsPerBar + 1) * 60.0 / kTempo;
    return out;
}

} // namespace soundgen

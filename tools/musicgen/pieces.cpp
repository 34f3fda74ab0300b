#include "pieces.h"

#include "midi.h"

#include <sstream>
#include <stdexcept>

namespace musicgen {

namespace {

using soundgen::MidiTrack;

constexpr int kTicksPerBeat = 480;
constexpr int kTicksPerEighth = kTicksPerBeat / 2;

// General MIDI programs.
enum Program : int {
    kPiano = 0,
    kElectricPiano = 4,
    kCelesta = 8,
    kVibraphone = 11,
    kMarimba = 12,
    kNylonGuitar = 24,
    kAcousticBass = 32,
    kFingeredBass = 33,
    kStrings = 48,
    kHarp = 46,
    kOboe = 68,
    kClarinet = 71,
    kFlute = 73,
};

// A note name and octave ("C4" is middle C, "Bb3", "F#5") as a MIDI key.
int key(const std::string& name) {
    static const int kSteps[] = {9, 11, 0, 2, 4, 5, 7}; // A B C D E F G
    if (name.size() < 2 || name[0] < 'A' || name[0] > 'G')
        throw std::invalid_argument("bad note " + name);
    int value = kSteps[name[0] - 'A'];
    std::size_t at = 1;
    if (name[at] == 'b')
        --value, ++at;
    else if (name[at] == '#')
        ++value, ++at;
    return value + 12 * (std::stoi(name.substr(at)) + 1);
}

// A chord symbol ("C", "Am", "G7", "Bb", "Dm7", "F#m") as its root (octave 2, for the bass) and its three or
// four tones above the root.
struct Chord {
    int root;
    std::vector<int> tones;
};

Chord chord(const std::string& symbol) {
    std::size_t at = 1;
    if (at < symbol.size() && (symbol[at] == 'b' || symbol[at] == '#'))
        ++at;
    const int root = key(symbol.substr(0, at) + "2");
    const std::string kind = symbol.substr(at);
    const bool minor = !kind.empty() && kind[0] == 'm';
    const bool seventh = kind.find('7') != std::string::npos;
    std::vector<int> tones{0, minor ? 3 : 4, 7};
    if (seventh)
        tones.push_back(minor ? 10 : 10);
    return {root, tones};
}

std::vector<std::string> words(const std::string& text) {
    std::istringstream in(text);
    std::vector<std::string> out;
    for (std::string word; in >> word;)
        out.push_back(word);
    return out;
}

// How the left hand and the bass fill a bar under the tune.
enum class Accompaniment {
    Arpeggio, // broken chord in eighths, bass on the first beat
    Waltz,    // bass on one, the chord on two and three
    Stride,   // bass on one and three, the chord on two and four
    Pad,      // the chord held through the bar, bass on one
};

struct Score {
    const char* fileName;
    int tempo; // crotchets a minute
    int beatsPerBar;
    const char* chords; // one symbol a bar
    const char* tune;   // "E5:2" = E5 for two eighths, "r:4" a rest of four eighths
    int tuneProgram;
    int chordProgram;
    int bassProgram;
    int padProgram; // -1: none
    Accompaniment accompaniment;
    int repeats; // how often the whole score is played
};

Piece render(const Score& s) {
    const std::vector<std::string> chords = words(s.chords);
    const std::vector<std::string> tune = words(s.tune);
    const int bar = s.beatsPerBar * kTicksPerBeat;
    const int length = int(chords.size()) * bar;

    MidiTrack conductor(s.fileName);
    conductor.tempo(0, s.tempo);
    conductor.meta(0, 0x58, {std::uint8_t(s.beatsPerBar), 2, 24, 8});
    MidiTrack melody(0, s.tuneProgram, 100, 64);
    MidiTrack hands(1, s.chordProgram, 78, 44);
    MidiTrack bass(2, s.bassProgram, 92, 64);
    MidiTrack pad(3, s.padProgram < 0 ? 0 : s.padProgram, 52, 88);

    for (int round = 0; round < s.repeats; ++round) {
        const int offset = round * length;
        // A second time through the tune goes an octave up on its last round, for a lift at the end.
        const int lift = s.repeats > 1 && round == s.repeats - 1 ? 12 : 0;
        int tick = offset;
        for (const std::string& word : tune) {
            const auto colon = word.find(':');
            const int eighths = std::stoi(word.substr(colon + 1));
            const std::string name = word.substr(0, colon);
            if (name != "r")
                melody.note(tick, eighths * kTicksPerEighth - 30, key(name) + lift,
                            tick % bar == 0 ? 92 : 80);
            tick += eighths * kTicksPerEighth;
        }
        if (tick - offset != length)
            throw std::logic_error(std::string("tune and chords differ in length: ") + s.fileName);

        for (std::size_t b = 0; b < chords.size(); ++b) {
            const Chord c = chord(chords[b]);
            const int start = offset + int(b) * bar;
            const int hand = c.root + 24; // the chord around middle C
            bass.note(start, kTicksPerBeat * 2 - 40, c.root, 84);
            if (s.padProgram >= 0)
                for (int t : c.tones)
                    pad.note(start, bar - 20, hand + 12 + t, 44);
            switch (s.accompaniment) {
            case Accompaniment::Arpeggio:
                for (int e = 0; e < s.beatsPerBar * 2; ++e) {
                    const int t =
                        c.tones[std::size_t(e) % c.tones.size()] + (e / int(c.tones.size())) % 2 * 12;
                    hands.note(start + e * kTicksPerEighth, kTicksPerEighth * 2, hand + t, e % 2 ? 52 : 62);
                }
                break;
            case Accompaniment::Waltz:
                for (int beat = 1; beat < s.beatsPerBar; ++beat)
                    for (int t : c.tones)
                        hands.note(start + beat * kTicksPerBeat, kTicksPerBeat - 100, hand + t, 50);
                break;
            case Accompaniment::Stride:
                bass.note(start + 2 * kTicksPerBeat, kTicksPerBeat - 40, c.root + 7, 76);
                for (int beat : {1, 3})
                    for (int t : c.tones)
                        hands.note(start + beat * kTicksPerBeat, kTicksPerBeat - 140, hand + t, 58);
                break;
            case Accompaniment::Pad:
                for (int t : c.tones)
                    hands.note(start, bar - 30, hand + t, 46);
                break;
            }
        }
    }
    // The close: the home chord (the first bar's) held for a bar under the last note.
    const int end = s.repeats * length;
    const Chord home = chord(chords.front());
    bass.note(end, bar, home.root, 80);
    for (int t : home.tones)
        hands.note(end, bar, home.root + 24 + t, 56);
    melody.note(end, bar, key(tune.front().substr(0, tune.front().find(':'))), 70);

    Piece piece;
    piece.fileName = s.fileName;
    piece.midi = soundgen::midiFile({&conductor, &melody, &hands, &bass, &pad}, kTicksPerBeat);
    piece.seconds = double(end + bar) / kTicksPerBeat * 60.0 / s.tempo;
    return piece;
}

// The tunes. Each line of a tune is a bar; lengths are in eighths.
const Score kScores[] = {
    {"Vexlar_Quartet~Morning_Trump.mp3", 126, 4, "C Am F G7 C Am Dm G7 F G7 Em Am Dm G7 C C",
     "E5:2 G5:2 E5:2 C5:2  A4:3 C5:1 E5:4  F5:2 A5:2 F5:2 C5:2  D5:6 B4:2 "
     "C5:2 E5:2 G5:2 C6:2  A5:4 E5:4  F5:2 E5:2 D5:2 C5:2  B4:6 G4:2 "
     "A4:2 C5:2 F5:2 A5:2  G5:4 D5:4  E5:2 G5:2 B5:2 G5:2  A5:6 E5:2 "
     "F5:2 E5:2 D5:2 C5:2  D5:2 F5:2 B4:4  C5:8  r:8",
     kPiano, kPiano, kAcousticBass, kStrings, Accompaniment::Arpeggio, 2},
    {"Vexlar_Quartet~Night_at_the_Table.mp3", 76, 4, "Am Dm7 G C F Dm E7 Am",
     "A4:4 C5:2 E5:2  D5:6 F5:2  D5:3 C5:1 B4:4  C5:6 E5:2 "
     "F5:4 A4:2 C5:2  F5:3 E5:1 D5:4  B4:2 G#4:2 B4:2 E5:2  A4:8",
     kVibraphone, kElectricPiano, kFingeredBass, kStrings, Accompaniment::Pad, 3},
    {"Club_Ensemble~Four_Suits_Rag.mp3", 152, 4, "F D7 G7 C7 F D7 G7 C7 Bb Bbm F D7 G7 C7 F F",
     "A4:1 C5:1 F5:2 A5:2 F5:2  F#5:2 A5:2 D6:2 C6:2  B5:2 G5:2 D5:2 F5:2  E5:2 G5:1 E5:1 C5:4 "
     "A4:1 C5:1 F5:2 A5:2 C6:2  C6:2 A5:2 F#5:2 D5:2  G5:3 F5:1 D5:2 B4:2  C5:2 Bb4:2 G4:2 E4:2 "
     "D5:2 F5:2 Bb5:4  Db5:2 F5:2 Bb5:4  A5:2 F5:2 C5:2 A4:2  F#4:2 A4:2 C5:2 D5:2 "
     "G5:2 F5:2 D5:2 B4:2  C5:2 E5:2 G5:2 Bb5:2  A5:4 F5:4  F5:4 r:4",
     kPiano, kPiano, kAcousticBass, -1, Accompaniment::Stride, 2},
    {"Club_Ensemble~The_Last_Trick.mp3", 96, 3, "Dm Dm Gm A7 Dm F C A7 Bb Gm A7 Dm",
     "D5:4 F5:2  A5:4 G5:2  Bb5:4 A5:1 G5:1  E5:6 "
     "F5:4 D5:2  C5:3 D5:1 F5:2  E5:4 C5:2  C#5:6 "
     "D5:2 F5:2 Bb5:2  G5:4 Bb4:2  A4:2 C#5:2 E5:2  D5:6",
     kOboe, kHarp, kAcousticBass, kStrings, Accompaniment::Waltz, 3},
    {"Quiet_Partners~Snow_over_the_Cards.mp3", 100, 4, "Eb Cm Ab Bb Eb Gm Ab Bb7 Cm Ab Eb Bb Ab Bb7 Eb Eb",
     "G5:4 Bb5:4  G5:2 Eb5:2 C5:4  Ab4:2 C5:2 Eb5:4  D5:6 F5:2 "
     "Eb5:4 G5:4  Bb5:2 G5:2 D5:4  C5:2 Eb5:2 Ab5:4  F5:8 "
     "G5:4 Eb5:2 C5:2  C5:2 Ab4:2 Eb5:4  Bb4:4 G4:4  F5:6 D5:2 "
     "C5:2 Eb5:2 Ab5:2 C6:2  Bb5:4 Ab5:2 F5:2  Eb5:8  r:8",
     kCelesta, kNylonGuitar, kFingeredBass, kFlute, Accompaniment::Arpeggio, 2},
};

} // namespace

std::vector<Piece> pieces() {
    std::vector<Piece> out;
    for (const Score& score : kScores)
        out.push_back(render(score));
    return out;
}

} // namespace musicgen

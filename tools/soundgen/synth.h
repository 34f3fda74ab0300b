#pragma once
// A small additive synthesiser for the program's sound effects: notes made of partials (sine waves at
// multiples of the note's frequency, each with its own level and decay), band-passed noise bursts, and the
// envelopes that keep every clip free of clicks.
//
// Terminology:
//  - clip: the samples of one effect, floats in -1..1 at kEffectSampleRate; `finish` turns it into the
//    16-bit samples of the WAVE file.
//  - partial: one sine of a note at `ratio` times its frequency. Ratio 1, 2, 3 ... gives a harmonic tone
//    (strings, brass); inharmonic ratios (2.76, 5.4) give bells and bars.
//  - decay: the time constant of a partial's exponential fall; 0 keeps it level (a held tone).
//  - attack, release: raised-cosine ramps at the start and the end of a note. Every sound starts and ends on
//    such a ramp, so no sample ever jumps.

#include <cstdint>
#include <vector>

namespace soundgen {

struct Partial {
    double ratio = 1;
    double gain = 1;
    double decay = 0; // seconds to fall to 1/e; 0 holds the level
};

struct Timbre {
    std::vector<Partial> partials;
    double attack = 0.005;   // seconds
    double release = 0.03;   // seconds, taken from the end of the note
    double vibratoHz = 0;    // pitch wobble, starting after vibratoDelay
    double vibratoDepth = 0; // as a fraction of the frequency (0.004 is a gentle vibrato)
    double vibratoDelay = 0.15;
    double tremoloHz = 0;    // loudness wobble (a vibraphone's motor)
    double tremoloDepth = 0; // 0..1
    double pitchDrop = 0;    // start this fraction higher and glide down (struck wood, a card hitting cloth)
    double pitchDropTime = 0.01;
    double wah = 0; // >0: the upper partials open in the middle of the note and close at its end
};

class Clip {
public:
    explicit Clip(int samples);

    int size() const { return int(m_samples.size()); }
    double seconds() const;

    // A note from `start` for `duration` seconds (its release included) at `frequency` Hz.
    void note(double start, double duration, double frequency, double amplitude, const Timbre& timbre);
    // White noise through a band-pass filter around `centre` Hz (q: its sharpness), rising over `attack`
    // seconds and then falling with time constant `decay`; it lasts until it has faded (or `length`).
    void noise(double start, double amplitude, double centre, double q, double attack, double decay,
               double length = 0);

    // Fades the ends of the clip (fadeIn and fadeOut seconds), scales its loudest sample to `peak` and
    // returns the 16-bit samples.
    std::vector<std::int16_t> finish(double peak, double fadeIn = 0.0015, double fadeOut = 0.01);

private:
    std::vector<double> m_samples;
    std::uint32_t m_seed = 0x9e3779b9u; // noise is the same at every build
};

// The frequency of a MIDI note number (69 = A4 = 440 Hz).
double midiFrequency(int note);

} // namespace soundgen

#include "synth.h"

#include "presentation/sound/sound_names.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace soundgen {

namespace {

constexpr double kRate = vexlar::sound::kEffectSampleRate;
constexpr double kTwoPi = 2 * std::numbers::pi;

// 0 at x <= 0, 1 at x >= 1, a half cosine between: a ramp whose slope is zero at both ends.
double smoothRamp(double x) {
    if (x <= 0)
        return 0;
    if (x >= 1)
        return 1;
    return 0.5 - 0.5 * std::cos(std::numbers::pi * x);
}

// The RBJ band-pass biquad (constant 0 dB peak gain).
class BandPass {
public:
    BandPass(double centre, double q) {
        const double w = kTwoPi * centre / kRate;
        const double alpha = std::sin(w) / (2 * q);
        const double a0 = 1 + alpha;
        m_b0 = alpha / a0;
        m_b2 = -alpha / a0;
        m_a1 = -2 * std::cos(w) / a0;
        m_a2 = (1 - alpha) / a0;
    }
    double operator()(double x) {
        const double y = m_b0 * x + m_b2 * m_x2 - m_a1 * m_y1 - m_a2 * m_y2;
        m_x2 = m_x1;
        m_x1 = x;
        m_y2 = m_y1;
        m_y1 = y;
        return y;
    }

private:
    double m_b0, m_b2, m_a1, m_a2;
    double m_x1 = 0, m_x2 = 0, m_y1 = 0, m_y2 = 0;
};

} // namespace

Clip::Clip(int samples)
    : m_samples(std::size_t(samples), 0.0) {}

double Clip::seconds() const {
    return double(m_samples.size()) / kRate;
}

void Clip::note(double start, double duration, double frequency, double amplitude, const Timbre& timbre) {
    const int first = int(std::lround(start * kRate));
    const int count = int(std::lround(duration * kRate));
    const double attack = std::min(timbre.attack, duration / 2);
    const double release = std::min(timbre.release, duration - attack);
    std::vector<double> phases(timbre.partials.size(), 0.0);
    for (int i = 0; i < count && first + i < size(); ++i) {
        const double t = i / kRate;
        double envelope = smoothRamp(t / attack) * smoothRamp((duration - t) / release);
        if (timbre.tremoloDepth > 0)
            envelope *= 1 - timbre.tremoloDepth * (0.5 - 0.5 * std::cos(kTwoPi * timbre.tremoloHz * t));
        double pitch = 1;
        if (timbre.pitchDrop > 0)
            pitch += timbre.pitchDrop * std::exp(-t / timbre.pitchDropTime);
        if (timbre.vibratoDepth > 0) {
            const double onset = smoothRamp((t - timbre.vibratoDelay) / 0.2);
            pitch *= 1 + timbre.vibratoDepth * onset * std::sin(kTwoPi * timbre.vibratoHz * t);
        }
        // The wah: how far the upper partials are held back, most at both ends of the note.
        const double closed =
            timbre.wah > 0 ? timbre.wah * (1 - std::sin(std::numbers::pi * t / duration)) : 0;
        double sum = 0;
        for (std::size_t p = 0; p < timbre.partials.size(); ++p) {
            const Partial& partial = timbre.partials[p];
            const double f = frequency * partial.ratio * pitch;
            if (f > kRate * 0.45) // above what the clip can hold: it would fold back as noise
                continue;
            phases[p] += kTwoPi * f / kRate;
            double gain = partial.gain;
            if (partial.decay > 0)
                gain *= std::exp(-t / partial.decay);
            if (closed > 0)
                gain *= std::exp(-(partial.ratio - 1) * closed);
            sum += gain * std::sin(phases[p]);
        }
        m_samples[std::size_t(first + i)] += amplitude * envelope * sum;
    }
}

void Clip::noise(double start, double amplitude, double centre, double q, double attack, double decay,
                 double length) {
    const int first = int(std::lround(start * kRate));
    if (length <= 0)
        length = attack + 7 * decay; // down by 60 dB
    const int count = int(std::lround(length * kRate));
    BandPass filter(centre, q);
    for (int i = 0; i < count && first + i < size(); ++i) {
        const double t = i / kRate;
        m_seed = m_seed * 1664525u + 1013904223u;
        const double white = double(m_seed >> 8) / double(1u << 24) * 2 - 1;
        const double envelope = smoothRamp(t / attack) * std::exp(-std::max(0.0, t - attack) / decay) *
                                smoothRamp((length - t) / std::min(length / 4, 0.01));
        m_samples[std::size_t(first + i)] += amplitude * envelope * filter(white);
    }
}

std::vector<std::int16_t> Clip::finish(double peak, double fadeIn, double fadeOut) {
    const double total = seconds();
    double loudest = 0;
    for (double s : m_samples)
        loudest = std::max(loudest, std::abs(s));
    const double scale = loudest > 0 ? peak / loudest : 0;
    std::vector<std::int16_t> out(m_samples.size());
    for (std::size_t i = 0; i < m_samples.size(); ++i) {
        const double t = double(i) / kRate;
        // The last sample sits exactly on the end of the fade, at zero.
        const double fade = smoothRamp(t / fadeIn) * smoothRamp((total - 1 / kRate - t) / fadeOut);
        out[i] = std::int16_t(std::lround(std::clamp(m_samples[i] * scale * fade, -1.0, 1.0) * 32767));
    }
    return out;
}

double midiFrequency(int note) {
    return 440.0 * std::pow(2.0, (note - 69) / 12.0);
}

} // namespace soundgen

#pragma once
// The program's one source of randomness. Seeded once from the system's entropy source, or from a fixed seed
// so that games and tests are reproducible. It is never reseeded from the clock: clock seeds repeat within a
// second and make deals predictable.

#include <cstdint>
#include <random>

namespace vexlar {

class Random {
public:
    explicit Random(std::uint64_t seed)
        : m_engine(seed) {}
    static Random fromEntropy();

    std::uint64_t next() { return m_engine(); }
    // Uniform integer in [0, n), n > 0. Written out (not std::uniform_int_distribution) so that a seed gives
    // the same games with every standard library.
    int below(int n);
    // Uniform integer in [lo, hi].
    int between(int lo, int hi) { return lo + below(hi - lo + 1); }

private:
    std::mt19937_64 m_engine;
};

} // namespace vexlar

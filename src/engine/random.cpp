#include "random.h"

namespace vexlar {

Random Random::fromEntropy() {
    std::random_device device;
    const std::uint64_t seed = (std::uint64_t(device()) << 32) ^ device();
    return Random(seed);
}

int Random::below(int n) {
    // Rejection sampling: discard the top slice of the 64-bit range that would bias the remainder.
    const auto range = std::uint64_t(n);
    const std::uint64_t limit = UINT64_MAX - UINT64_MAX % range;
    std::uint64_t x = 0;
    do {
        x = m_engine();
    } while (x >= limit);
    return int(x % range);
}

} // namespace vexlar

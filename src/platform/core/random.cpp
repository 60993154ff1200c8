/*
 * Keeps four words of state, which reseed fills from one seed and next advances. Both range
 * overloads map draws from next, so the order of calls decides the results.
 */
#include "platform/core/random.h"

namespace platform {

namespace {
std::uint64_t splitmix(std::uint64_t& x) {
    std::uint64_t z = (x += 0x9e3779b97f4a7c15ull);
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ull;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebull;
    return z ^ (z >> 31);
}
std::uint32_t rotl(std::uint32_t x, int k) {
    return (x << k) | (x >> (32 - k));
}
}  // namespace

void Random::reseed(std::uint64_t seed) {
    // Each call advances the local seed, so the two halves of the state differ.
    std::uint64_t a = splitmix(seed), b = splitmix(seed);
    s_[0] = static_cast<std::uint32_t>(a);
    s_[1] = static_cast<std::uint32_t>(a >> 32);
    s_[2] = static_cast<std::uint32_t>(b);
    s_[3] = static_cast<std::uint32_t>(b >> 32);
}

std::uint32_t Random::next() {
    std::uint32_t result = rotl(s_[1] * 5, 7) * 9;
    std::uint32_t t = s_[1] << 9;
    s_[2] ^= s_[0];
    s_[3] ^= s_[1];
    s_[1] ^= s_[2];
    s_[0] ^= s_[3];
    s_[2] ^= t;
    s_[3] = rotl(s_[3], 11);
    return result;
}

int Random::range(int a, int b) {
    // An empty range returns without advancing the sequence.
    if (b <= a) return a;
    // Lemire's unbiased bounded draw.
    std::uint32_t span = static_cast<std::uint32_t>(static_cast<std::int64_t>(b) - a);
    std::uint64_t m = static_cast<std::uint64_t>(next()) * span;
    auto low = static_cast<std::uint32_t>(m);
    if (low < span) {
        // This is 2^32 mod span: for span 6 it is 4, so low values 0 to 3 are redrawn. It is below
        // span, hence the cheaper test first.
        std::uint32_t threshold = (0u - span) % span;
        while (low < threshold) {
            m = static_cast<std::uint64_t>(next()) * span;
            low = static_cast<std::uint32_t>(m);
        }
    }
    return static_cast<int>(a + static_cast<std::int64_t>(m >> 32));
}

float Random::range(float a, float b) {
    // 24 bits fit a float exactly, so unit stays below 1.
    float unit = static_cast<float>(next() >> 8) * (1.0f / 16777216.0f);
    return a + (b - a) * unit;
}

}  // namespace platform

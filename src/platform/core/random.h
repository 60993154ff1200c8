// The engine's seedable random generator (xoshiro128**), identical on every platform.
#pragma once

#include <cstdint>

namespace platform {

class Random {
public:
    explicit Random(std::uint64_t seed = 0x1badb002u) { reseed(seed); }
    void reseed(std::uint64_t seed);
    std::uint32_t next();
    // A whole number uniform in [a, b); a itself when b <= a.
    int range(int a, int b);
    // A fraction uniform in [a, b).
    float range(float a, float b);

private:
    std::uint32_t s_[4];
};

}  // namespace platform

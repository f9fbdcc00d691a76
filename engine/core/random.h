#pragma once
#include <cstdint>
#include <random>

namespace eng {

// The one seeded random source. Whole-number ranges exclude their top, float ranges include both ends.
class Random {
public:
    explicit Random(std::uint32_t seed = 0) : gen_(seed) {}
    void seed(std::uint32_t s) { gen_.seed(s); }
    int range(int minInclusive, int maxExclusive);
    float range(float minInclusive, float maxInclusive);
    float value(); // [0, 1]
    std::uint32_t next() { return static_cast<std::uint32_t>(gen_()); }

private:
    std::mt19937 gen_;
};

} // namespace eng

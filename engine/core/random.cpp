#include "engine/core/random.h"

namespace eng {

// Mapped by hand: the standard distributions differ between library versions, and a run
// must replay identically from its seed.
int Random::range(int lo, int hi) {
    if (hi <= lo) return lo;
    auto span = static_cast<std::uint64_t>(static_cast<std::int64_t>(hi) - lo);
    // Two draws in a fixed order: the operands of | are the compiler's to order.
    const std::uint64_t high = next(), low = next();
    const std::uint64_t r = (high << 32) | low;
    return static_cast<int>(lo + static_cast<std::int64_t>(r % span));
}

float Random::value() {
    return static_cast<float>(next() / 4294967295.0);
}

float Random::range(float lo, float hi) {
    return lo + (hi - lo) * value();
}

} // namespace eng

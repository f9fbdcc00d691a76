/*
 * Draws random numbers for the two shuffles. mShuffleDraw feeds the mShuffle template from a
 * private generator, while mGetNumberMixer uses the engine's shared source.
 */
#include "util/clShuffle.h"

#include <chrono>
#include <cstdint>
#include <random>

#include "engine/core/context.h"

double clShuffle::mShuffleDraw() {
    // Static, so the clock seeds it only on the first call and later draws continue one sequence.
    static std::mt19937_64 gen(
        static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count()));
    return std::uniform_real_distribution<double>(0.0, 1.0)(gen);
}

void clShuffle::mGetNumberMixer(std::vector<int>& aArray, int aMaxNumber) {
    eng::random().seed(static_cast<std::uint32_t>(
        std::chrono::system_clock::now().time_since_epoch().count() & 0xFFFFFFFFu));
    std::vector<int> pool;
    for (int i = 0; i <= aMaxNumber; ++i)
        pool.push_back(i);
    for (int i = 0; i <= aMaxNumber; ++i) {
        const int at = eng::random().range(0, static_cast<int>(pool.size()));
        // aArray must already hold aMaxNumber + 1 elements; at() throws if it is shorter.
        aArray.at(static_cast<std::size_t>(i)) = pool[static_cast<std::size_t>(at)];
        // Removing the drawn number keeps it from coming up twice: taking index 1 of 0, 1, 2, 3
        // leaves 0, 2, 3.
        pool.erase(pool.begin() + at);
    }
}

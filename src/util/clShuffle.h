#pragma once
// Shuffles seeded from the clock: not repeatable, so gameplay never uses them.
#include <cstddef>
#include <utility>
#include <vector>

class clShuffle {
public:
    template <class T> static void mShuffle(std::vector<T>& aArray);
    // Fills aArray[0..aMaxNumber] with 0..aMaxNumber in random order, reseeding the engine's
    // random source from the clock first.
    static void mGetNumberMixer(std::vector<int>& aArray, int aMaxNumber);

private:
    static double mShuffleDraw();
};

template <class T> void clShuffle::mShuffle(std::vector<T>& aArray) {
    const std::size_t n = aArray.size();
    for (std::size_t i = 0; i < n; ++i) {
        std::size_t r = i + static_cast<std::size_t>(mShuffleDraw() * static_cast<double>(n - i));
        if (r >= n) r = n - 1;
        std::swap(aArray[i], aArray[r]);
    }
}

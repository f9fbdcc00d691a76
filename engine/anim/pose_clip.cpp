/*
 * Finds the keyframe segment that holds a fraction of the cycle, then passes its two keys and one
 * neighbour on each side to a Catmull-Rom curve.
 */
#include "engine/anim/pose_clip.h"

#include <cmath>

namespace eng {
namespace {
Vec3 catmullRom(const Vec3& p0, const Vec3& p1, const Vec3& p2, const Vec3& p3, float u) {
    float u2 = u * u, u3 = u2 * u;
    return 0.5f * (2.0f * p1 + (p2 - p0) * u + (2.0f * p0 - 5.0f * p1 + 4.0f * p2 - p3) * u2 +
                   (3.0f * p1 - p0 - 3.0f * p2 + p3) * u3);
}
} // namespace

Vec3 sampleKeys(const std::vector<PoseKey>& keys, float f, bool loop) {
    int n = static_cast<int>(keys.size());
    if (n == 0) return Vec3(0);
    if (n == 1) return keys[0].value;
    auto at = [&](int i) -> const PoseKey& { return keys[static_cast<std::size_t>(i)]; };
    if (!loop) {
        if (f <= at(0).time) return at(0).value;
        if (f >= at(n - 1).time) return at(n - 1).value;
        int i = 0;
        // Needs keys in rising time order; stopping at n - 2 keeps key j in range.
        while (i + 1 < n - 1 && at(i + 1).time <= f)
            ++i;
        int j = i + 1;
        float span = at(j).time - at(i).time;
        float u = span > 0 ? (f - at(i).time) / span : 1.0f;
        return catmullRom(at(i > 0 ? i - 1 : 0).value, at(i).value, at(j).value,
                          at(j + 1 < n ? j + 1 : j).value, u);
    }
    // Drops whole cycles: 2.25 becomes 0.25 and -0.25 becomes 0.75.
    f -= std::floor(f);
    int i = n - 1; // the last key at or before f; before the first key we are in the wrap segment
    for (int k = 0; k < n; ++k)
        if (at(k).time <= f) i = k;
    int j = (i + 1) % n;
    float t0 = at(i).time, t1 = at(j).time;
    // Across the wrap the end lies in the next cycle: with keys at 0.2 and 0.8, f = 0.1 becomes
    // 1.1 between 0.8 and 1.2, so u = 0.75.
    if (j <= i) t1 += 1.0f;
    if (f < t0) f += 1.0f;
    float span = t1 - t0;
    float u = span > 0 ? (f - t0) / span : 0.0f;
    return catmullRom(at((i - 1 + n) % n).value, at(i).value, at(j).value, at((j + 1) % n).value, u);
}

} // namespace eng
